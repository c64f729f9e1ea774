// Benchmarks of the output preview against procsim's video board, reported,
// never asserted (scripts/bench runs them in the private network):
//  - from ConnectVideoShow to the first decoded picture in each widget
//    (goal: under 1.5 s with the 300 ms jitter latency);
//  - how long stopping the streams against a board that has frozen holds
//    the GUI thread (goal: under 100 ms);
//  - the program's CPU while both 1080p test streams play, against
//    gst-launch-1.0 decoding the same two streams into fake sinks (goal:
//    a ratio of at most 1.2: no needless copies or conversions).
#include "AppPaths.h"
#include "BenchUtil.h"
#include "KSV_ShowVideoDlg.h"
#include "PreviewParts.h"
#include "VideoBoardSim.h"
#include "VideoPlayer.h"
#include "VideoWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLoggingCategory>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

const QString kBoard = VideoBoardSim::kBoardIp;
constexpr int kRuns = 5;
constexpr int kCpuSeconds = 10;

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for ms of wall time (the players keep drawing).
void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// utime + stime of another process, from /proc.
double ProcessCpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // Fields after the command name (which may hold blanks) start after ')'.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

bool Plays(KSV_ShowVideoDlg* dlg, int k)
{
    return Player(dlg, k)->state() == Video::Playing;
}

bool BothPlaying(KSV_ShowVideoDlg* dlg)
{
    return Plays(dlg, 0) && Plays(dlg, 1);
}

// Counts the pictures the preview's stream widgets paint.
class PaintCount : public QObject {
public:
    explicit PaintCount(KSV_ShowVideoDlg* dlg)
    {
        for (VideoWidget* w : dlg->findChildren<VideoWidget*>())
            w->installEventFilter(this);
    }
    quint64 count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitAppResources();
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    ProcSim sim;
    if (!VideoBoardSim::Start(sim)) {
        std::fprintf(stderr, "bench_preview: procsim did not start: %s\n",
                     qPrintable(sim.errors()));
        return 1;
    }
    // The selected processor, so that the quality switch reaches it.
    MiddleHandler* h = MiddleHandler::GetInstance();
    if (!VideoBoardSim::SelectDevice(h))
        return 1;

    std::printf("== output preview (procsim's board, 480p test streams)\n");
    QList<qint64> first, both;
    for (int run = 0; run < kRuns; ++run) {
        auto dlg = std::make_unique<KSV_ShowVideoDlg>(nullptr);
        dlg->setGeometry(683, 50, 683, 359);
        dlg->show();
        QElapsedTimer t;
        t.start();
        dlg->ConnectVideoShow(kBoard, true);
        if (!WaitFor([&] { return Plays(dlg.get(), 0) || Plays(dlg.get(), 1); }, 10000) ||
            (first.append(t.elapsed()), !WaitFor([&] { return BothPlaying(dlg.get()); }, 10000))) {
            std::fprintf(stderr, "bench_preview: the streams did not play\n");
            return 1;
        }
        both.append(t.elapsed());
    }
    std::sort(first.begin(), first.end());
    std::sort(both.begin(), both.end());
    std::printf(
        "connect to first picture: median %lld ms, worst %lld ms (%d runs; goal < 1500 ms)\n",
        first[kRuns / 2], first.last(), kRuns);
    std::printf("connect to a picture in both widgets: median %lld ms, worst %lld ms\n",
                both[kRuns / 2], both.last());

    // Stopping against a board that has frozen (procsim stopped): how long
    // StopVideo holds the GUI thread. The pipelines' teardown waits for the
    // board's answer; it must not do so on the GUI thread.
    {
        QList<double> stalls;
        for (int run = 0; run < kRuns; ++run) {
            auto dlg = std::make_unique<KSV_ShowVideoDlg>(nullptr);
            dlg->show();
            dlg->ConnectVideoShow(kBoard, true);
            if (!WaitFor([&] { return BothPlaying(dlg.get()); }, 10000)) {
                std::fprintf(stderr, "bench_preview: the streams did not play\n");
                return 1;
            }
            if (!VideoBoardSim::Signal(sim.logPath(), SIGSTOP))
                return 1;
            QElapsedTimer t;
            t.start();
            dlg->StopVideo();
            stalls.append(double(t.nsecsElapsed()) / 1e6);
            VideoBoardSim::Signal(sim.logPath(), SIGCONT);
            dlg.reset();
        }
        std::sort(stalls.begin(), stalls.end());
        std::printf(
            "StopVideo against a frozen board, GUI thread held: median %.1f ms, worst "
            "%.1f ms (%d runs; goal < 100 ms)\n",
            stalls[kRuns / 2], stalls.last(), kRuns);
    }

    // 1080p: the quality switch asks the processor, whose board then serves
    // 1080p to every stream started after it.
    {
        KSV_ShowVideoDlg dlg(nullptr);
        dlg.show();
        dlg.ConnectVideoShow(kBoard, true);
        if (!WaitFor([&] { return BothPlaying(&dlg); }, 10000))
            return 1;
        dlg.findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(2);
        if (!WaitFor([&] { return BothPlaying(&dlg); }, 15000)) {
            std::fprintf(stderr, "bench_preview: the 1080p streams did not play\n");
            return 1;
        }
    }
    // The program and gst-launch-1.0 take turns, twice, so that a change of
    // the machine's load between them weighs on both.
    double ours = 0, theirs = 0;
    quint64 shown = 0;
    for (int round = 0; round < 2; ++round) {
        {
            KSV_ShowVideoDlg dlg(nullptr);
            dlg.setGeometry(683, 50, 683, 359);
            dlg.show();
            dlg.ConnectVideoShow(kBoard, true);
            if (!WaitFor([&] { return BothPlaying(&dlg); }, 10000))
                return 1;
            RunFor(3000);  // past the start-up of decoders and jitter buffers
            PaintCount painted(&dlg);
            const double cpu0 = Bench::ProcessCpuMs() / 1e3;
            RunFor(kCpuSeconds * 1000);
            ours += Bench::ProcessCpuMs() / 1e3 - cpu0;
            shown += painted.count;
        }
        QProcess gst;
        gst.setProgram(QStringLiteral("gst-launch-1.0"));
        QStringList args{QStringLiteral("-q")};
        for (const char* port : {"654", "554"})
            args << QStringLiteral("rtspsrc")
                 << QStringLiteral("location=rtsp://%1:%2/h264").arg(kBoard, QLatin1String(port))
                 << QStringLiteral("latency=300") << QStringLiteral("!")
                 << QStringLiteral("rtph264depay") << QStringLiteral("!")
                 << QStringLiteral("avdec_h264") << QStringLiteral("!")
                 << QStringLiteral("fakesink");
        gst.setArguments(args);
        gst.start();
        if (!gst.waitForStarted(5000)) {
            std::fprintf(stderr, "bench_preview: gst-launch-1.0 did not start\n");
            return 1;
        }
        RunFor(4000);
        const double g0 = ProcessCpuSeconds(gst.processId());
        RunFor(kCpuSeconds * 1000);
        theirs += ProcessCpuSeconds(gst.processId()) - g0;
        gst.terminate();
        gst.waitForFinished(3000);
    }

    std::printf(
        "CPU with both 1080p streams: program %.2f s, gst-launch-1.0 (fake sinks) %.2f s "
        "over 2 x %d s; ratio %.2f (goal <= 1.2); pictures shown %.0f per second\n",
        ours, theirs, kCpuSeconds, theirs > 0 ? ours / theirs : 0.0,
        double(shown) / (2.0 * kCpuSeconds));
    h->ShutdownForTest();
    return 0;
}
