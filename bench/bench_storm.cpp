// Benchmark of a discovery storm, reported, never asserted. The program's main
// window (every page) on a real X server, as the operator sees it, has found
// and read back one simulated processor; then other devices announce
// themselves, at a steady rate, from a thread of their own as a network does:
// the storm goes on while the GUI thread is busy. Printed: the set-IP
// broadcasts per new device, the peak resident memory, the CPU time used over
// the wall time of the storm, the GUI thread's stalls (the longest, the
// longest at the storm's start and after it, and the long ones with when they
// came), what the pages list afterwards and which processor is selected, the
// longest stall while the silent crowd's cells go offline and while each tab
// of the communication page is opened after the storm, and how long a
// read-back of the selected device takes when started right after the last
// announcement.
//
//   bench_storm [--count N] [--rate PER_SECOND] [--claim pc|device|many]
//               [--devices N] [--comm-page] [--burst]
//
// --claim pc: every device claims the PC's own address (each must be given
// another one); --claim device: every device claims 192.168.1.21 (each
// newcomer displaces the one before it); --claim many: each device claims an
// address of its own in the PC's network, 192.168.1.2 and up (the PC's and
// the selected processor's left out), as a crowded network does.
// --devices: how many devices the announcements come from, in turn, so that
// each announces itself again and again (default: every announcement is a
// new device; 250 with --claim many). --comm-page: the communication page is
// the one on screen during the storm (default: the output page, as the
// window starts). --burst: every device's first announcement leaves at once
// (a rack of processors switched on together), the rest at the rate after. Runs inside the private
// test network (scripts/bench sets it up), with 192.168.1.10, .20 and .21 on loopback; the search
// frames the program answers other claimed addresses with stay on loopback there too. Without a
// display it runs itself again under xvfb-run.
#include "Announcer.h"
#include "AppPaths.h"
#include "BenchUtil.h"
#include "BenchWindow.h"
#include "DestinationDlg.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "SendCommand.h"
#include "TestNet.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Bench;

namespace {

const QString kPc = QStringLiteral("192.168.1.10");
const QString kDevice = QStringLiteral("192.168.1.20");
const QString kFloodFrom = QStringLiteral("192.168.1.21");
const QString kDeviceMac = QStringLiteral("00:1c:88:00:00:01");

QList<QJsonObject> LogLines(const QString& path)
{
    QList<QJsonObject> lines;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                lines << QJsonDocument::fromJson(line).object();
    return lines;
}

bool BroadcastRx(const QJsonObject& l, int code)
{
    return l.value("dir").toString() == "rx" && l.value("dev").toString() == "255.255.255.255" &&
           l.value("code").toInt() == code;
}

// The addresses that --claim many hands out: the PC's network from .2 up,
// without the PC and the selected processor.
QStringList OwnAddresses()
{
    QStringList out;
    for (int octet = 2; octet <= 254; ++octet) {
        const QString ip = QStringLiteral("192.168.1.%1").arg(octet);
        if (ip != kPc && ip != kDevice)
            out << ip;
    }
    return out;
}

// The announcing devices, on a thread of their own: the frames leave on
// schedule whatever the GUI thread does, and what the program has not taken
// in meanwhile waits in its socket, or is dropped there when that is full,
// as on a real network.
class StormSender {
public:
    StormSender(const QString& from, const QString& to)
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, qPrintable(from), &local.sin_addr);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
        to_.sin_family = AF_INET;
        to_.sin_port = htons(kBroadcastLocalPort);
        inet_pton(AF_INET, qPrintable(to), &to_.sin_addr);
    }
    ~StormSender()
    {
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    StormSender(const StormSender&) = delete;
    StormSender& operator=(const StormSender&) = delete;

    bool isBound() const { return bound_; }
    // The first burst frames leave at once, then frame i leaves
    // (i - burst) / rate seconds after the start.
    void start(std::vector<QByteArray> frames, int rate, int burst)
    {
        thread_ = std::thread([this, frames = std::move(frames), rate, burst] {
            using Clock = std::chrono::steady_clock;
            const Clock::time_point begin = Clock::now();
            for (size_t i = 0; i < frames.size(); ++i) {
                const int64_t after = std::max<int64_t>(0, int64_t(i) - burst);
                std::this_thread::sleep_until(begin +
                                              std::chrono::microseconds(after * 1000000 / rate));
                if (::sendto(fd_, frames[i].constData(), size_t(frames[i].size()), 0,
                             reinterpret_cast<const sockaddr*>(&to_),
                             sizeof to_) != frames[i].size())
                    failed_.fetch_add(1);
            }
            done_.store(true);
        });
    }
    bool done() const { return done_.load(); }
    int failed() const { return failed_.load(); }

private:
    int fd_ = -1;
    bool bound_ = false;
    sockaddr_in to_{};
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<int> failed_{0};
};

// The main window's own button to the communication page (the pages in its
// stack name buttons pushButton_6 too).
QPushButton* CommPageButton(QWidget* window)
{
    auto* stack = window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    for (QPushButton* b : window->findChildren<QPushButton*>(QStringLiteral("pushButton_6")))
        if (!stack || !stack->isAncestorOf(b))
            return b;
    return nullptr;
}

// The GUI thread's stalls: a timer of that thread due every 5 ms; how late
// a tick comes is how long the thread was busy without a break. Each stall
// of more than kNotedMs is noted with when it ended.
class StallProbe : public QObject {
public:
    static constexpr int kTickMs = 5;
    static constexpr double kNotedMs = 50;

    struct Stall {
        double endMs;  // since the probe started
        double ms;
    };

    StallProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const double now = double(since_.nsecsElapsed()) / 1e6;
            const double late = now - lastMs_ - kTickMs;
            lastMs_ = now;
            longest_ = std::max(longest_, late);
            const size_t second = size_t(now / 1000);
            if (perSecond_.size() <= second)
                perSecond_.resize(second + 1, 0.0);
            perSecond_[second] = std::max(perSecond_[second], late);
            if (late > kNotedMs)
                stalls_.push_back({now, late});
        });
        since_.start();
        timer_.start(kTickMs);
    }

    // The longest stall since the last call, and starts the next span.
    double takeLongest()
    {
        const double out = longest_;
        longest_ = 0;
        return out;
    }
    // The longest stall that ended within [fromMs, toMs).
    double longestBetween(double fromMs, double toMs) const
    {
        double out = 0;
        for (size_t second = size_t(std::max(0.0, fromMs) / 1000);
             second < perSecond_.size() && double(second) * 1000 < toMs; ++second)
            out = std::max(out, perSecond_[second]);
        return out;
    }
    double nowMs() const { return double(since_.nsecsElapsed()) / 1e6; }
    const std::vector<Stall>& stalls() const { return stalls_; }
    const std::vector<double>& perSecond() const { return perSecond_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    double lastMs_ = 0;
    double longest_ = 0;
    std::vector<Stall> stalls_;
    // The longest stall that ended in each second since the start.
    std::vector<double> perSecond_;
};

MachinePageDlg* DevicePage(DestinationDlg* comm, int index)
{
    return comm->findChild<MachinePageDlg*>(QString::number(index));
}

// The cells a device page shows; and those it holds.
int ShownCells(MachinePageDlg* page)
{
    int n = 0;
    for (const MachineCell* cell : page->findChildren<MachineCell*>())
        n += cell->isVisible();
    return n;
}

int HeldCells(MachinePageDlg* page)
{
    return page->findChildren<MachineCell*>().size();
}

}  // namespace

int main(int argc, char** argv)
{
    RerunUnderXvfb(argc, argv);
    if (!TestNet::InPrivateNetwork()) {
        std::fprintf(stderr, "bench_storm: run it inside scripts/netns\n");
        return 2;
    }
    qputenv("LEDZ_NO_SEARCH", "1");
    PrepareX11Display();  // as the program does
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption countOpt("count", "Announcing devices (default 300).", "N", "300");
    const QCommandLineOption rateOpt("rate", "Announcements per second (default 20).", "PER_SECOND",
                                     "20");
    const QCommandLineOption claimOpt("claim", "Address the devices claim: pc, device or many.",
                                      "WHAT", "pc");
    const QCommandLineOption devicesOpt(
        "devices", "Devices announcing in turn (default: each announcement a new one).", "N");
    const QCommandLineOption commOpt("comm-page", "The communication page on screen.");
    const QCommandLineOption burstOpt("burst",
                                      "Every device's first announcement at once, then the rate.");
    parser.addOptions({countOpt, rateOpt, claimOpt, devicesOpt, commOpt, burstOpt});
    parser.addHelpOption();
    parser.process(app);
    const int count = parser.value(countOpt).toInt();
    const int rate = std::max(1, parser.value(rateOpt).toInt());
    const QString claim = parser.value(claimOpt);
    const QStringList own = OwnAddresses();
    int devices = count;
    if (parser.isSet(devicesOpt))
        devices = parser.value(devicesOpt).toInt();
    else if (claim == "many")
        devices = 250;
    devices = std::max(1, std::min(devices, count));
    if (claim == "many" && devices > own.size()) {
        std::fprintf(stderr, "--claim many: at most %d devices\n", int(own.size()));
        return 2;
    }
    const auto claimOf = [&](int device) {
        if (claim == "many")
            return own.at(device);
        return claim == "device" ? kFloodFrom : kPc;
    };

    // Logging off, as an operator runs the program.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    Processors sim({"--device", kDevice + "," + kDeviceMac, "--state", StateFile(),
                    "--status-interval", "2000"});
    const QString log = sim.logPath();
    if (!sim.ready()) {
        std::fprintf(stderr, "procsim did not start (inside the test namespace?)\n");
        return 1;
    }

    InitAppResources();
    MiddleHandler* h = MiddleHandler::GetInstance();
    auto* window = new MainWindow;
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    int readBacks = 0;
    QObject::connect(h, &MiddleHandler::SigUIRefreshRequstCmdEnd, [&] { ++readBacks; });
    DestinationDlg* comm = SearchAndReadBack(window, kPc, 10000);
    if (!comm) {
        std::fprintf(stderr, "the processor was not found and read back\n");
        return 1;
    }
    if (parser.isSet(commOpt)) {
        QPushButton* button = CommPageButton(window);
        if (!button) {
            std::fprintf(stderr, "the communication page's button was not found\n");
            return 1;
        }
        button->click();
        // The page painted, and the window at rest again.
        WaitFor([] { return false; }, 1000);
    }
    const long rssBefore = StatusKb("VmRSS:");

    StormSender flood(kFloodFrom, kPc);
    if (!flood.isBound()) {
        std::fprintf(stderr, "cannot bind %s\n", qPrintable(kFloodFrom));
        return 1;
    }
    std::vector<QByteArray> frames;
    frames.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        frames.push_back(Announce::Frame(Announce::FloodMac(i % devices), claimOf(i % devices)));
    const double cpuStart = ProcessCpuMs();
    StallProbe probe;
    flood.start(std::move(frames), rate, parser.isSet(burstOpt) ? devices : 0);
    WaitFor([&] { return flood.done(); }, 3600 * 1000);
    const double floodMs = probe.nowMs();
    const int readBacksBefore = readBacks;
    QElapsedTimer readBackTime;
    readBackTime.start();
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    const bool readBack = WaitFor([&] { return readBacks > readBacksBefore; }, 300 * 1000);
    const double readBackMs = double(readBackTime.nsecsElapsed()) / 1e6;
    // Three more seconds: the repeats of the last set-IP requests.
    WaitFor([] { return false; }, 3000);
    const double cpu = ProcessCpuMs() - cpuStart;
    const double stormMs = probe.nowMs();
    const double longestStall = probe.takeLongest();

    // The crowd falls silent: its cells go offline on every page, each at
    // its second run-out of the heartbeat period (at most 20 s). The longest
    // stall meanwhile.
    const auto onlineCells = [comm] {
        int n = 0;
        for (const MachineCell* cell : DevicePage(comm, 0)->findChildren<MachineCell*>())
            n += cell->isOnline();
        return n;
    };
    const bool wentOffline = WaitFor([&] { return onlineCells() <= 1; }, 20000);
    const double offlineAtMs = probe.nowMs() - floodMs;
    WaitFor([] { return false; }, 1000);
    const double offlineStall = probe.takeLongest();

    // A marker behind every set-IP broadcast, then count them per MAC.
    Payload marker;
    marker.set8(0, 0xEE);
    h->SendBroadcastFrame(0x0580, marker.data(), Frame::kHeaderA, Frame::kHeaderB);
    WaitFor(
        [&] {
            const QList<QJsonObject> lines = LogLines(log);
            return std::any_of(lines.begin(), lines.end(),
                               [](const QJsonObject& l) { return BroadcastRx(l, 0x0580); });
        },
        30000);

    // The tabs opened after the storm, each until the cells it shows have
    // not changed for 300 ms (at most 10 s): the longest stall meanwhile, and
    // the cells shown.
    const int listed = h->GetMachineCount();
    QStringList openStalls;
    QStringList shownCounts;
    const auto opening = [&](const std::function<void()>& open, MachinePageDlg* page) {
        probe.takeLongest();
        open();
        int shown = -1;
        QElapsedTimer same;
        WaitFor(
            [&] {
                const int now = ShownCells(page);
                if (now != shown) {
                    shown = now;
                    same.start();
                }
                return same.elapsed() >= 300;
            },
            10000);
        openStalls << QString::number(probe.takeLongest(), 'f', 0);
        shownCounts << QStringLiteral("%1/%2").arg(shown).arg(HeldCells(page));
    };
    if (!parser.isSet(commOpt))
        opening([&] { CommPageButton(window)->click(); }, DevicePage(comm, 0));
    if (auto* tabs = comm->findChild<QTabWidget*>(QStringLiteral("tabWidget")))
        for (int i : {1, 2, 3, 4, 0})
            opening([tabs, i] { tabs->setCurrentIndex(i); }, DevicePage(comm, i));

    std::map<QString, int> perMac;
    int total = 0;
    for (const QJsonObject& l : LogLines(log))
        if (BroadcastRx(l, 0x8100)) {
            ++perMac[l.value("payload").toString().left(12)];
            ++total;
        }
    int most = 0;
    for (const auto& m : perMac)
        most = std::max(most, m.second);

    const QString claimText = claim == "many" ? QStringLiteral("an address each") : claimOf(0);
    std::printf(
        "storm: %d announcements of %d devices at %d/s%s claiming %s, sent in %.1f s "
        "(%d not sent); main window with all pages on %s, %s page on screen\n",
        count, devices, rate, parser.isSet(burstOpt) ? " (each device's first at once)" : "",
        qPrintable(claimText), floodMs / 1000.0, flood.failed(),
        qPrintable(QGuiApplication::platformName()),
        parser.isSet(commOpt) ? "communication" : "output");
    std::printf("devices listed: %d; selected: %s\n", listed, qPrintable(h->GetCurrentIp()));
    std::printf("set-IP broadcasts: %d in all, to %d devices: %.2f per new device, at most %d\n",
                total, int(perMac.size()),
                perMac.empty() ? 0.0 : double(total) / double(perMac.size()), most);
    std::printf("peak RSS (VmHWM): %.1f MB (RSS before the storm %.1f MB, after %.1f MB)\n",
                double(StatusKb("VmHWM:")) / 1024.0, double(rssBefore) / 1024.0,
                double(StatusKb("VmRSS:")) / 1024.0);
    std::printf(
        "CPU: %.2f s over %.1f s wall = %.0f %% of one core (storm, read-back, 3 s after)\n",
        cpu / 1000.0, stormMs / 1000.0, 100.0 * cpu / stormMs);
    std::printf(
        "longest GUI-thread stall: %.0f ms; in the storm's first 3 s: %.0f ms, after: %.0f ms\n",
        longestStall, probe.longestBetween(0, 3000), probe.longestBetween(3000, stormMs));
    QStringList seconds;
    for (size_t i = 0; i < probe.perSecond().size() && double(i) * 1000 < stormMs; ++i)
        seconds << QString::number(probe.perSecond()[i], 'f', 0);
    std::printf("longest stall in each second of the storm (ms): %s\n",
                qPrintable(seconds.join(' ')));
    QStringList noted;
    for (const StallProbe::Stall& s : probe.stalls())
        if (s.endMs < stormMs)
            noted << QStringLiteral("%1 ms at %2 s")
                         .arg(s.ms, 0, 'f', 0)
                         .arg(s.endMs / 1000.0, 0, 'f', 1);
    std::printf("stalls over %.0f ms: %d%s%s\n", StallProbe::kNotedMs, int(noted.size()),
                noted.isEmpty() ? "" : ": ", qPrintable(noted.mid(0, 20).join(", ")));
    std::printf("opening after the storm: %s%s; longest stall (ms): %s; cells shown/held: %s\n",
                parser.isSet(commOpt) ? "" : "the communication page, then ",
                "its tabs 1 to 4 and 0", qPrintable(openStalls.join(' ')),
                qPrintable(shownCounts.join(' ')));
    if (wentOffline)
        std::printf(
            "the crowd silent: its cells offline %.1f s after its last announcement; "
            "longest stall meanwhile: %.0f ms\n",
            offlineAtMs / 1000.0, offlineStall);
    else
        std::printf("the crowd silent: %d cells still online after 20 s\n", onlineCells());
    if (readBack)
        std::printf("read-back started after the last announcement: ended in %.0f ms\n",
                    readBackMs);
    else
        std::printf("read-back started after the last announcement: not ended within 300 s\n");
    std::fflush(stdout);

    h->ShutdownForTest();
    return 0;
}
