/*
 * Shared helpers for the bench programs: rerunning under a virtual X server, waiting on a
 * condition while the event loop runs, CPU time per process and per thread, summaries of samples,
 * ROW lines for scripts, fields of /proc status files, and a procsim child process. Processors
 * starts procsim with a JSON-lines log, waits for it to be ready, and stops it when destroyed; the
 * other helpers stand alone.
 */
#include "BenchUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace Bench {

// Replaces this process with xvfb-run running the same arguments, unless a display exists or a
// rerun is already under way; setting LEDZ_BENCH_XVFB before exec keeps the rerun from looping,
// and a failed exec exits with 1.
void RerunUnderXvfb(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("LEDZ_BENCH_XVFB"))
        return;
    setenv("LEDZ_BENCH_XVFB", "1", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                               const_cast<char*>("-s"),
                               const_cast<char*>("-screen 0 1920x1080x24")};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    std::exit(1);
}

// Runs a local event loop so the program's timers and sockets keep being served, checking done
// every 20 ms; the timeout can overshoot by one check, and the result is done() at the end, so a
// condition met late still counts.
bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done() || t.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start(20);
    // Skipping the loop when done already holds returns at once.
    if (!done())
        loop.exec();
    return done();
}

double ProcessCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

std::map<QString, double> ThreadCpuMs()
{
    std::map<QString, double> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        QFile sched(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (!comm.open(QIODevice::ReadOnly) || !sched.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll().trimmed());
        // The first field: time spent running, in ns.
        const double ns = sched.readAll().split(' ').value(0).toDouble();
        // The tid is part of the key because threads can share a name.
        out[QStringLiteral("%1 (%2)").arg(name, tid)] = ns / 1e6;
    }
    return out;
}

// Index q × size, clamped to the last: 10 samples, q 0.95 gives index 9; q 0.5 gives index 5.
double Percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// Expects at least one sample; the median is element size/2, the upper middle one for an even
// count (4 samples: index 2).
Spread SpreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void Row(const QString& measure, const QString& figure, const QString& goal, bool met)
{
    // Pipe-separated for scripts, flushed so rows arrive in order through a pipe.
    std::printf("ROW|%s|%s|%s|%s\n", qPrintable(measure), qPrintable(figure), qPrintable(goal),
                met ? "yes" : "NO");
    std::fflush(stdout);
}

// The first word after the first line starting with field, e.g. "VmRSS:   5120 kB" gives 5120; -1
// when the file or field is missing.
long long StatusField(const QString& path, const char* field)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

long StatusKb(const char* field, qint64 pid)
{
    // A pid of 0 means this process.
    const QString path =
        pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status");
    return long(StatusField(path, field));
}

long ResidentKb(qint64 pid)
{
    return StatusKb("VmRSS:", pid);
}

QString StateFile()
{
    return qEnvironmentVariable("LEDZ_SOURCE_DIR", QStringLiteral(".")) +
           QStringLiteral("/tools/procsim/states/z7050-1.json");
}

QStringList ProcessorArgs(int count)
{
    QStringList args;
    for (int i = 0; i < count; ++i) {
        // One or two processors get .20 and .21, more get .100 up; the MAC's last byte is the
        // index in hex, i = 10 giving "0a".
        const int host = count <= 2 ? 20 + i : 100 + i;
        args << QStringLiteral("--device")
             << QStringLiteral("192.168.1.%1,02:4b:53:00:01:%2")
                    .arg(host)
                    .arg(i, 2, 16, QLatin1Char('0'));
    }
    return args << QStringLiteral("--state") << StateFile();
}

Processors::Processors(const QStringList& args, const QString& log)
    : log_(log.isEmpty() ? dir_.filePath(QStringLiteral("log.jsonl")) : log)
{
    // procsim inherits no descriptor of this process: a socket of the
    // program's would stay bound in it and keep the program from binding its
    // address again (a second search).
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& name : fds.entryList(QDir::Files | QDir::System)) {
        const int fd = name.toInt();
        if (fd > 2)
            ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    }
    // PROCSIM overrides the procsim beside this executable.
    const QString procsim = qEnvironmentVariable(
        "PROCSIM", QCoreApplication::applicationDirPath() + QStringLiteral("/procsim"));
    p_.setProcessChannelMode(QProcess::MergedChannels);
    p_.start(procsim, args + QStringList{QStringLiteral("--log"), log_});
    QElapsedTimer t;
    t.start();
    QByteArray out;
    // Ends on procsim's ready line, after 10 s, or when it exits; ready_ is false in the last two
    // cases.
    while (!out.contains("procsim ready") && t.elapsed() < 10000 &&
           p_.state() != QProcess::NotRunning) {
        p_.waitForReadyRead(200);
        out += p_.readAll();
    }
    ready_ = out.contains("procsim ready");
}

Processors::~Processors()
{
    // Asks procsim to stop, killing it after 5 s.
    p_.terminate();
    if (!p_.waitForFinished(5000))
        p_.kill();
}

}  // namespace Bench
