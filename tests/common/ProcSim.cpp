/*
 * Starts the simulated processor as a child process, with its frame log and state dump written
 * into the object's temporary directory, and reads its stdout until the ready line. Whatever
 * stdout follows a matched line stays in out, so dropNext searches only output printed after the
 * last match. Stderr builds up in err for errors(). The log and dump are read back from their
 * files on every call, and waitForLog rereads the whole log each round. Both start() and the
 * destructor stop a running process first.
 */
#include "ProcSim.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

ProcSim::ProcSim(QObject* parent) : QObject(parent) {}

ProcSim::~ProcSim()
{
    stop();
}

bool ProcSim::start(const QStringList& args)
{
    // A second start first ends the process the first one left running.
    stop();
    const QString program = qEnvironmentVariable("PROCSIM");
    // Without $PROCSIM or a usable temporary directory nothing is launched.
    if (program.isEmpty() || !dir.isValid())
        return false;
    proc.setProgram(program);
    // A keyboard test runs under umockdev's preload library (and, in the
    // checked build, AddressSanitizer's runtime before it); the simulated
    // processor touches no USB device and starts without them.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing LD_PRELOAD only changes the child's copy of the environment; the test process keeps
    // its own.
    env.remove(QStringLiteral("LD_PRELOAD"));
    proc.setProcessEnvironment(env);
    proc.setArguments(args + QStringList{QStringLiteral("--log"), logPath(),
                                         QStringLiteral("--dump"), dumpPath()});
    proc.start();
    if (!proc.waitForStarted(20000))
        return false;
    // A fresh 20000 ms deadline for the ready line, separate from the start wait above.
    QDeadlineTimer deadline(20000);
    out.clear();
    while (!deadline.hasExpired() && proc.state() == QProcess::Running) {
        // The wait is at least 1 ms, so a nearly expired deadline still blocks briefly instead of
        // spinning.
        proc.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        out += proc.readAllStandardOutput();
        const int ready = out.indexOf("procsim ready\n");
        if (ready >= 0) {
            // Drops everything up to and including the ready line.
            out.remove(0, ready + int(qstrlen("procsim ready\n")));
            return true;
        }
    }
    return false;
}

bool ProcSim::dropNext(int n, const QString& ip)
{
    // procsim echoes the line once it holds: the frames sent after that are
    // the ones it loses.
    QByteArray line = "drop " + QByteArray::number(n);
    if (!ip.isEmpty())
        line += ' ' + ip.toLatin1();
    line += '\n';
    // A short write counts as failure, as does a process that is not running.
    if (proc.state() != QProcess::Running || proc.write(line) != line.size())
        return false;
    QDeadlineTimer deadline(5000);
    for (;;) {
        out += proc.readAllStandardOutput();
        const int at = out.indexOf(line);
        if (at >= 0) {
            out.remove(0, at + line.size());
            return true;
        }
        if (deadline.hasExpired() || proc.state() != QProcess::Running)
            return false;
        // Lets the queued command go out without blocking before the wait for its echo.
        proc.waitForBytesWritten(0);
        proc.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

void ProcSim::stop()
{
    if (proc.state() == QProcess::NotRunning)
        return;
    proc.terminate();
    // Terminate first, and kill only if it is still alive after 3 s.
    if (!proc.waitForFinished(3000)) {
        proc.kill();
        proc.waitForFinished(3000);
    }
}

QList<QJsonObject> ProcSim::logLines() const
{
    QList<QJsonObject> lines;
    QFile f(logPath());
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    // Blank lines, such as the one after the final newline, are skipped. A line that is not a JSON
    // object adds an empty object.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    return lines;
}

bool ProcSim::waitForLog(const std::function<bool(const QJsonObject&)>& match, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        for (const QJsonObject& line : logLines())
            if (match(line))
                return true;
        if (deadline.hasExpired())
            return false;
        // Polls every 20 ms or so and runs the test's own events in between.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
}

QJsonObject ProcSim::dump() const
{
    QFile f(dumpPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A missing or unparsable dump gives an empty object.
    return QJsonDocument::fromJson(f.readAll()).object();
}

QJsonObject ProcSim::dumpedState(const QString& ip) const
{
    // The first entry in "devices" whose "ip" matches wins.
    for (const QJsonValue& d : dump().value(QStringLiteral("devices")).toArray())
        if (d.toObject().value(QStringLiteral("ip")).toString() == ip)
            return d.toObject().value(QStringLiteral("state")).toObject();
    return {};
}

QString ProcSim::logPath() const
{
    return dir.filePath(QStringLiteral("procsim.jsonl"));
}

QString ProcSim::dumpPath() const
{
    return dir.filePath(QStringLiteral("procsim-dump.json"));
}

QString ProcSim::errors()
{
    // Appends to what was read before, so each call returns all stderr seen so far.
    err += proc.readAllStandardError();
    return QString::fromLocal8Bit(err);
}

QString ProcSim::stateFile(const QString& name)
{
    return qEnvironmentVariable("LEDZ_SOURCE_DIR") + QStringLiteral("/tools/procsim/states/") +
           name;
}
