// The real main window with every page built, on a real X server, against
// two simulated processors (procsim), reported, never asserted. Every
// processor time is the whole process's (all threads: the link's, the
// painting's), less what the process spends at rest over the same time:
//
// - per whole read-back of the selected processor, to the window's last
//   repaint; goal under 2 ms; and against a bare program that receives the
//   same read-back the same way (BareReadBack.h, in this process, from the
//   other processor, each of its read-backs just before one of the
//   program's and waited for in the same way): goal at most 1.5 times its
//   time;
// - per heartbeat at rest, with 2, 8 and 32 processors heartbeating every
//   25 ms (enough heartbeats to count): what the heartbeats add to the process at rest (the same
//   window over the same time with the processors paused); goal: it does not grow with the number
//   of processors (32's and 8's at most 1.5 times 2's);
// - per mouse move of a layer dragged on the canvas, painted; goal under 1 ms;
// - the output and layer page's redraw (its whole refresh from the record and
//   the repaint), p95 of either view; goal inside one 16 ms frame;
// - the first read-back, from the search's start until the window has caught
//   up (quiet for 500 ms): the GUI thread's longest stall, how late a 10 ms
//   timer of it came; goal none over 50 ms.
//
//   bench_program [--readbacks N] [--moves N] [--redraws N]
//
// Runs inside the private test network (scripts/bench sets it up); without a
// display it runs itself again under xvfb-run. Prints lines
// "ROW|measure|figure|goal|met" for scripts/bench's table.
#include "AppPaths.h"
#include "BareReadBack.h"
#include "BenchUtil.h"
#include "BenchWindow.h"
#include "DestinationDlg.h"
#include "KSV_OpSetDlg.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MouseEvents.h"
#include "OpSetParts.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "SendCommand.h"
#include "TestNet.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

using namespace Bench;

namespace {

// The processors' heartbeat period in the measure at rest, and its length.
constexpr int kBeatMs = 25;
constexpr int kRestMs = 4000;

// Notes the time of every paint in the window.
class PaintWatch : public QObject {
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    qint64 sinceLastPaintMs() const { return last_.isValid() ? last_.elapsed() : 1 << 30; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            last_.start();
        return false;
    }

private:
    QElapsedTimer last_;
};

// A timer of the GUI thread that should fire every 10 ms: how late a tick
// comes is how long the thread did something else.
class StallProbe : public QObject {
public:
    static constexpr int kTickMs = 10;
    StallProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            longestMs_ = std::max(longestMs_, double(last_.nsecsElapsed()) / 1e6 - kTickMs);
            last_.start();
        });
        last_.start();
        timer_.start(kTickMs);
    }
    double longestMs() const { return longestMs_; }

private:
    QTimer timer_;
    QElapsedTimer last_;
    double longestMs_ = 0;
};

// Under valgrind --tool=callgrind --collect-atstart=no, each read-back's
// instructions, the bare program's and the program's, are collected alone
// and dumped as a part of the profile named after it; elsewhere nothing.
class Profiled {
public:
    explicit Profiled(const char* name) : name_(name) { CALLGRIND_TOGGLE_COLLECT; }
    ~Profiled()
    {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name_);
    }

private:
    const char* name_;
};

// One whole read-back of the selected processor, to the window's last
// repaint (quiet for 300 ms).
bool ProgramReadBack(const int& readBacksEnded, const PaintWatch& paints)
{
    const Profiled profile("program");
    MiddleHandler* h = MiddleHandler::GetInstance();
    const int before = readBacksEnded;
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    if (!WaitFor([&] { return readBacksEnded > before; }, 10000))
        return false;
    WaitFor(
        [&] {
            return h->PendingShortFrames() == 0 && h->PendingLongFrames() == 0 &&
                   paints.sinceLastPaintMs() > 300;
        },
        5000);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    RerunUnderXvfb(argc, argv);
    if (!TestNet::InPrivateNetwork()) {
        std::fprintf(stderr, "bench_program: run it inside scripts/netns\n");
        return 2;
    }
    // The search is started below, on the private network's PC address only.
    qputenv("LEDZ_NO_SEARCH", "1");
    PrepareX11Display();  // as the program does
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption readbacksOpt(QStringLiteral("readbacks"),
                                          QStringLiteral("Read-backs (default 30)."),
                                          QStringLiteral("N"), QStringLiteral("30"));
    const QCommandLineOption movesOpt(QStringLiteral("moves"),
                                      QStringLiteral("Mouse moves of the drag (default 300)."),
                                      QStringLiteral("N"), QStringLiteral("300"));
    const QCommandLineOption redrawsOpt(QStringLiteral("redraws"),
                                        QStringLiteral("Redraws of either view (default 100)."),
                                        QStringLiteral("N"), QStringLiteral("100"));
    parser.addOptions({readbacksOpt, movesOpt, redrawsOpt});
    parser.addHelpOption();
    parser.process(app);
    const int readbacks = std::max(1, parser.value(readbacksOpt).toInt());
    const int moves = std::max(10, parser.value(movesOpt).toInt());
    const int redraws = std::max(1, parser.value(redrawsOpt).toInt());

    auto sim = std::make_unique<Processors>(ProcessorArgs(2));
    if (!sim->ready()) {
        std::fprintf(stderr, "procsim did not start\n");
        return 1;
    }

    InitAppResources();
    MiddleHandler* h = MiddleHandler::GetInstance();
    auto* window = new MainWindow;  // the program leaves it to the end of the process too
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    int readBacksEnded = 0;
    QObject::connect(h, &MiddleHandler::SigUIRefreshRequstCmdEnd, [&] { ++readBacksEnded; });
    const auto idle = [&] { return h->PendingShortFrames() == 0 && h->PendingLongFrames() == 0; };
    PaintWatch paints;
    double firstStallMs = 0;
    {
        StallProbe stalls;
        DestinationDlg* comm = SearchAndReadBack(window, TestNet::kPcIp, 20000);
        if (!comm) {
            std::fprintf(stderr, "no processor was found and read back\n");
            return 1;
        }
        auto* search = comm->findChild<QTimer*>(QStringLiteral("searchTimer"));
        WaitFor([&] { return !search->isActive(); }, 10000);
        WaitFor([&] { return paints.sinceLastPaintMs() > 500; }, 10000);
        firstStallMs = stalls.longestMs();
    }
    std::printf("first read-back: longest GUI-thread stall %.1f ms\n", firstStallMs);

    // Every page shown once, so all of them are laid out; then the
    // layer view of the output and layer page.
    for (const char* name : {"PicSet_Btn", "Output_Btn", "pushButton_3", "pushButton_5",
                             "pushButton_6", "pushButton_8", "pushButton_4"}) {
        auto* b = window->findChild<QPushButton*>(QLatin1String(name));
        if (!b) {
            std::fprintf(stderr, "no page button %s\n", name);
            return 1;
        }
        b->click();
        WaitFor([] { return false; }, 300);
    }
    auto* page = window->findChild<KSV_OpSetDlg*>();
    WaitFor([&] { return paints.sinceLastPaintMs() > 500; }, 5000);

    // The bare program's read-backs come from the processor the window has
    // not selected, which then sends its status frames to the bare program.
    BareReadBack bare(TestNet::kPcIp, TestNet::kDeviceIp2);
    if (!bare.ready() || !bare.run()) {
        std::fprintf(stderr, "the bare program's read-back did not end\n");
        return 1;
    }

    // The process at rest: the status timer, the heartbeats.
    double restMsPerMs = 0;
    {
        QElapsedTimer t;
        t.start();
        const double cpu = ProcessCpuMs();
        WaitFor([] { return false; }, 3000);
        restMsPerMs = (ProcessCpuMs() - cpu) / double(t.elapsed());
    }

    std::vector<double> readBackCpu;
    std::vector<double> bareCpu;
    std::map<QString, double> programThreads;
    qint64 readBacksMs = 0;
    for (int i = 0; i < readbacks; ++i) {
        {
            QElapsedTimer t;
            t.start();
            const double cpu = ProcessCpuMs();
            bool ended;
            {
                const Profiled profile("bare");
                ended = bare.run();
                // Waited for as the program's: the window at rest in
                // between costs both the same.
                WaitFor([&] { return paints.sinceLastPaintMs() > 300; }, 5000);
            }
            if (!ended) {
                std::fprintf(stderr, "bare read-back %d did not end\n", i);
                return 1;
            }
            bareCpu.push_back(ProcessCpuMs() - cpu - restMsPerMs * double(t.elapsed()));
        }
        QElapsedTimer t;
        t.start();
        const std::map<QString, double> threads = ThreadCpuMs();
        const double cpu = ProcessCpuMs();
        if (!ProgramReadBack(readBacksEnded, paints)) {
            std::fprintf(stderr, "read-back %d did not end\n", i);
            return 1;
        }
        readBackCpu.push_back(ProcessCpuMs() - cpu - restMsPerMs * double(t.elapsed()));
        // Only the program's read-backs, thread by thread.
        for (const auto& [name, ms] : ThreadCpuMs()) {
            const auto was = threads.find(name);
            programThreads[name] += ms - (was == threads.end() ? 0.0 : was->second);
        }
        readBacksMs += t.elapsed();
    }

    // Where the read-backs' time went, thread by thread (at rest included).
    {
        std::printf("read-backs by thread (ms per read-back, rest included; rest %.2f ms):\n",
                    restMsPerMs * double(readBacksMs) / readbacks);
        for (const auto& [name, spent] : programThreads)
            if (spent > 0.005 * readbacks)
                std::printf("  %-32s %.2f\n", qPrintable(name), spent / readbacks);
    }

    // A layer dragged about the canvas, each move painted before the next.
    PicVideoCell* cell = nullptr;
    for (PicVideoCell* c : LayerCells(Canvas(page)))
        if (c->isVisible() && !cell)
            cell = c;
    if (!cell) {
        std::fprintf(stderr, "no layer on the canvas\n");
        return 1;
    }
    const QPoint start(cell->width() / 2, cell->height() / 2);
    const QPoint startGlobal = cell->mapToGlobal(start);
    QElapsedTimer dragTime;
    dragTime.start();
    const double dragCpu0 = ProcessCpuMs();
    MouseEvents::press(cell, start);
    QCoreApplication::processEvents();
    for (int i = 0; i < moves; ++i) {
        const int k = i % 40;
        const int d = 3 * (k < 20 ? k + 1 : 40 - k);
        MouseEvents::moveGlobal(cell, startGlobal + QPoint(d, d / 3));
        QCoreApplication::processEvents();
    }
    MouseEvents::release(cell, cell->mapFromGlobal(startGlobal));
    QCoreApplication::processEvents();
    const double dragCpu =
        (ProcessCpuMs() - dragCpu0 - restMsPerMs * double(dragTime.elapsed())) / moves;
    WaitFor(idle, 5000);

    // The page's redraw in either view.
    double worstP95 = 0;
    QString redrawText;
    for (int mode : {1, 0}) {
        if (mode == 0)
            window->findChild<QPushButton*>(QStringLiteral("Output_Btn"))->click();
        WaitFor([&] { return paints.sinceLastPaintMs() > 300; }, 5000);
        std::vector<double> redraw;
        for (int r = 0; r < redraws; ++r) {
            QElapsedTimer t;
            t.start();
            page->UiRefreshAll();
            page->repaint();
            redraw.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double p95 = Percentile(redraw, 0.95);
        worstP95 = std::max(worstP95, p95);
        std::printf(
            "output and layer page redraw, %s view: median %.2f ms, p95 %.2f ms, max "
            "%.2f ms\n",
            mode == 1 ? "layer" : "output", Percentile(redraw, 0.5), p95, Percentile(redraw, 1.0));
        redrawText += QStringLiteral("%1%2 %3").arg(redrawText.isEmpty() ? QString() : ", ",
                                                    mode == 1 ? "layers" : "outputs",
                                                    QString::number(p95, 'f', 1));
    }

    // At rest with more and more processors heartbeating.
    sim.reset();
    int heard = 0;
    QObject::connect(h, &MiddleHandler::SigHpsEvent, [&heard] { ++heard; });
    struct AtRest {
        double cpuMs;
        int beats;
    };
    const auto atRest = [&] {
        QElapsedTimer t;
        t.start();
        const double cpu = ProcessCpuMs();
        const int before = heard;
        WaitFor([] { return false; }, kRestMs);
        return AtRest{ProcessCpuMs() - cpu, heard - before};
    };
    std::vector<double> perBeat;
    QString perBeatText;
    for (int n : {2, 8, 32}) {
        Processors many(ProcessorArgs(n)
                        << QStringLiteral("--status-interval") << QString::number(kBeatMs));
        DestinationDlg* comm =
            many.ready() ? SearchAndReadBack(window, TestNet::kPcIp, 20000) : nullptr;
        if (!comm) {
            std::fprintf(stderr, "%d processors: no read-back after the search\n", n);
            return 1;
        }
        // "All Destinations", the device page that lists every processor.
        const auto* all = comm->findChild<MachinePageDlg*>(QStringLiteral("0"));
        const auto found = [all] { return int(all->findChildren<MachineCell*>().size()); };
        if (!WaitFor([&] { return found() == n; }, 10000)) {
            std::fprintf(stderr, "%d processors: %d found\n", n, found());
            return 1;
        }
        WaitFor([&] { return idle() && paints.sinceLastPaintMs() > 300; }, 5000);
        const AtRest beating = atRest();
        ::kill(pid_t(many.pid()), SIGSTOP);
        WaitFor([] { return false; }, 2 * kBeatMs);
        const AtRest paused = atRest();
        ::kill(pid_t(many.pid()), SIGCONT);
        const double ms = (beating.cpuMs - paused.cpuMs) / std::max(1, beating.beats);
        std::printf(
            "at rest, %d processors heartbeating: %d heartbeats in %d ms, %.1f ms CPU (paused: "
            "%d, %.1f ms): %.1f us per heartbeat\n",
            n, beating.beats, kRestMs, beating.cpuMs, paused.beats, paused.cpuMs, ms * 1000);
        perBeat.push_back(ms);
        perBeatText += QStringLiteral("%1%2: %3 us")
                           .arg(perBeatText.isEmpty() ? QString() : QStringLiteral(", "))
                           .arg(n)
                           .arg(ms * 1000, 0, 'f', 1);
    }

    std::printf("at rest: %.2f %% CPU\n", restMsPerMs * 100.0);
    std::printf("whole read-back (%d): processor min %.2f ms, median %.2f ms\n", readbacks,
                Percentile(readBackCpu, 0), Percentile(readBackCpu, 0.5));
    std::printf("bare read-back (%d): processor min %.2f ms, median %.2f ms\n", readbacks,
                Percentile(bareCpu, 0), Percentile(bareCpu, 0.5));
    std::printf("canvas drag (%d moves): processor %.3f ms per move\n", moves, dragCpu);
    const double rb = Percentile(readBackCpu, 0.5);
    const double bareRb = Percentile(bareCpu, 0.5);
    Row("CPU per whole read-back, whole process (median)",
        QStringLiteral("%1 ms").arg(rb, 0, 'f', 2), "< 2 ms", rb < 2);
    Row("CPU per whole read-back, x bare receiver (medians)",
        QStringLiteral("%1x (bare %2 ms)").arg(rb / bareRb, 0, 'f', 2).arg(bareRb, 0, 'f', 2),
        "<= 1.5x", rb <= 1.5 * bareRb);
    Row("CPU per heartbeat at rest, by processors", perBeatText, "32, 8 <= 1.5x 2",
        perBeat[2] <= 1.5 * perBeat[0] && perBeat[1] <= 1.5 * perBeat[0]);
    Row("Canvas drag, CPU per mouse move, whole process",
        QStringLiteral("%1 ms").arg(dragCpu, 0, 'f', 3), "< 1 ms", dragCpu < 1);
    Row("Output and layer page redraw, p95", QStringLiteral("%1 ms").arg(redrawText), "< 16 ms",
        worstP95 < 16);
    Row("First read-back, longest GUI-thread stall",
        QStringLiteral("%1 ms").arg(firstStallMs, 0, 'f', 1), "<= 50 ms", firstStallMs <= 50);

    h->ShutdownForTest();
    return 0;
}
