// Benchmark of a discovery storm, reported, never asserted. The program's main
// window (every page, offscreen) has found and read back one simulated
// processor; then other devices announce themselves, at a steady rate, from a
// thread of their own as a network does: the storm goes on while the GUI
// thread is busy. Printed: the set-IP broadcasts per new device, the peak
// resident memory, the CPU time used over the wall time of the storm, the
// longest stall of the GUI thread (and when it came), what the pages list
// afterwards and which processor is selected, and how long a read-back of the
// selected device takes when started right after the last announcement.
//
//   bench_storm [--count N] [--rate PER_SECOND] [--claim pc|device|many]
//               [--devices N] [--comm-page]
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
// window starts). Runs inside the private test network (scripts/bench sets it
// up), with 192.168.1.10, .20 and .21 on loopback; the search frames the
// program answers other claimed addresses with stay on loopback there too.
#include "Announcer.h"
#include "AppPaths.h"
#include "BenchUtil.h"
#include "BenchWindow.h"
#include "DestinationDlg.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "SendCommand.h"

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
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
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
    // Frame i leaves i / rate seconds after the start.
    void start(std::vector<QByteArray> frames, int rate)
    {
        thread_ = std::thread([this, frames = std::move(frames), rate] {
            using Clock = std::chrono::steady_clock;
            const Clock::time_point begin = Clock::now();
            for (size_t i = 0; i < frames.size(); ++i) {
                std::this_thread::sleep_until(
                    begin + std::chrono::microseconds(int64_t(i) * 1000000 / rate));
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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LEDZ_NO_SEARCH", "1");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption countOpt("count", "Announcing devices (default 300).", "N", "300");
    const QCommandLineOption rateOpt("rate", "Announcements per second (default 20).", "PER_SECOND", "20");
    const QCommandLineOption claimOpt("claim", "Address the devices claim: pc, device or many.",
                                      "WHAT", "pc");
    const QCommandLineOption devicesOpt(
        "devices", "Devices announcing in turn (default: each announcement a new one).", "N");
    const QCommandLineOption commOpt("comm-page", "The communication page on screen.");
    parser.addOptions({countOpt, rateOpt, claimOpt, devicesOpt, commOpt});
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
    }
    const long rssBefore = StatusKb("VmRSS:");

    // The GUI thread's stalls: the longest gap between two ticks of a 10 ms timer.
    // Also how many gaps were longer than 100 ms, and when the longest ended.
    QElapsedTimer wall;
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    qint64 longestAtMs = 0;
    int stallsOver100 = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.restart();
        stallsOver100 += gap > 100;
        if (gap > longestStall) {
            longestStall = gap;
            longestAtMs = wall.elapsed();
        }
    });

    StormSender flood(kFloodFrom, kPc);
    if (!flood.isBound()) {
        std::fprintf(stderr, "cannot bind %s\n", qPrintable(kFloodFrom));
        return 1;
    }
    std::vector<QByteArray> frames;
    frames.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        frames.push_back(Announce::Frame(Announce::FloodMac(i % devices), claimOf(i % devices)));
    const double cpuStart = ProcessCpuMs() / 1e3;
    wall.start();
    sinceTick.start();
    ticker.start(10);
    flood.start(std::move(frames), rate);
    WaitFor([&] { return flood.done(); }, 3600 * 1000);
    const qint64 floodMs = wall.elapsed();
    const int readBacksBefore = readBacks;
    QElapsedTimer readBackTime;
    readBackTime.start();
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    const bool readBack = WaitFor([&] { return readBacks > readBacksBefore; }, 300 * 1000);
    const double readBackMs = double(readBackTime.nsecsElapsed()) / 1e6;
    // Three more seconds: the repeats of the last set-IP requests.
    WaitFor([] { return false; }, 3000);
    const double cpu = ProcessCpuMs() / 1e3 - cpuStart;
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    ticker.stop();

    // A marker behind every set-IP broadcast, then count them per MAC.
    Payload marker;
    marker.set8(0, 0xEE);
    h->SendBroadcastFrame(0x0580, marker.data(), Frame::kHeaderA, Frame::kHeaderB);
    WaitFor([&] {
        const QList<QJsonObject> lines = LogLines(log);
        return std::any_of(lines.begin(), lines.end(),
                           [](const QJsonObject& l) { return BroadcastRx(l, 0x0580); });
    }, 30000);
    // The polish of cells out of sight is not merely put off to the moment a
    // page comes into sight: opening the pages now.
    const auto opening = [](const std::function<void()>& open) {
        QElapsedTimer t;
        t.start();
        open();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return t.elapsed();
    };
    QStringList openMs;
    if (!parser.isSet(commOpt))
        openMs << QString::number(opening([&] { CommPageButton(window)->click(); }));
    if (auto* tabs = comm->findChild<QTabWidget*>(QStringLiteral("tabWidget")))
        for (int i : {1, 2, 3, 4, 0})
            openMs << QString::number(opening([tabs, i] { tabs->setCurrentIndex(i); }));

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
        "storm: %d announcements of %d devices at %d/s claiming %s, sent in %.1f s "
        "(%d not sent); main window with all pages, %s page on screen\n",
        count, devices, rate, qPrintable(claimText), double(floodMs) / 1000.0, flood.failed(),
        parser.isSet(commOpt) ? "communication" : "output");
    QStringList cellCounts;
    for (int i = 0; i < DestinationDlg::kPageCount; ++i)
        cellCounts << QString::number(
            comm->findChild<MachinePageDlg*>(QString::number(i))->cells().size());
    std::printf("devices listed: %d (cells on the five device pages: %s); selected: %s\n",
                h->GetMachineCount(), qPrintable(cellCounts.join(' ')),
                qPrintable(h->GetCurrentIp()));
    std::printf("set-IP broadcasts: %d in all, to %d devices: %.2f per new device, at most %d\n",
                total, int(perMac.size()), perMac.empty() ? 0.0 : double(total) / double(perMac.size()),
                most);
    std::printf("peak RSS (VmHWM): %.1f MB (RSS before the storm %.1f MB, after %.1f MB)\n",
                double(StatusKb("VmHWM:")) / 1024.0, double(rssBefore) / 1024.0,
                double(StatusKb("VmRSS:")) / 1024.0);
    std::printf("CPU: %.2f s over %.1f s wall = %.0f %% of one core (storm, read-back, 3 s after)\n",
                cpu, seconds, 100.0 * cpu / seconds);
    std::printf(
        "longest GUI-thread stall: %lld ms, ending %.1f s into the storm; gaps over 100 ms: %d\n",
        longestStall, double(longestAtMs) / 1000.0, stallsOver100);
    std::printf("opening after the storm (ms): %s%s\n",
                parser.isSet(commOpt) ? "" : "the communication page, then ",
                qPrintable("its tabs 1 to 4 and 0: " + openMs.join(' ')));
    if (readBack)
        std::printf("read-back started after the last announcement: ended in %.0f ms\n", readBackMs);
    else
        std::printf("read-back started after the last announcement: not ended within 300 s\n");
    std::fflush(stdout);

    h->ShutdownForTest();
    return 0;
}
