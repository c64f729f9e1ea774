// The take controls of the layer panel against procsim in the private
// network, reported, never asserted:
// - the quick take's pause: from the take to the restored duration as the
//   processor received them (procsim logs each frame at its arrival), with 0,
//   10 and 25 frames queued ahead of it (goal: at least 200 ms, and at most
//   200 ms plus one frame's round trip, the backlog's own time apart);
// - a take end to end: from the Take button's click until the processor's
//   report that the take began (status 1) has reached the panel, and until
//   the report that it ended (status 0);
// - a group's take (backup mode, a group tab current): the gap between its
//   two broadcasts as the processors received them (goal: the pause, within
//   a round trip) and from the click to the first, with the selected
//   processor answering (goal: within a round trip) and with it silent
//   behind 1, 3 and 10 changes asked just before the click, the first of
//   which it never answers (goal: within a round trip behind one; behind
//   more, within the answer wait plus the pacing, never the give-up).
#include "BenchUtil.h"
#include "ChromaKeyDlg.h"
#include "LayerSettingDlg.h"
#include "LinkedDevice.h"
#include "MiddleHandler.h"
#include "NeoSliderComb.h"
#include "ProgressHelper.h"
#include "SearchGroups.h"
#include "TakeControl.h"
#include "TestNet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Bench;

namespace {

constexpr int kRuns = 20;
// A silent run lasts until the link gives its frames up.
constexpr int kSilentRuns = 10;

// The processor's time of the first frame since the mark whose text starts
// with prefix; -1 when none came.
double TimeOf(const FrameLog& log, const QString& prefix, double after = -1)
{
    for (const LoggedFrame& f : log.received(QString(), true))
        if (f.t > after && f.text().startsWith(prefix))
            return f.t;
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));

    // The processor in switcher mode, where Take is enabled.
    QTemporaryDir dir;
    QFile in(ProcSim::stateFile(QStringLiteral("z7050-1.json")));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_take: no state file (LEDZ_SOURCE_DIR)\n");
        return 1;
    }
    QJsonObject state = QJsonDocument::fromJson(in.readAll()).object();
    QJsonObject all = state.value("M_AllCfg").toObject();
    all["workMode"] = SWITCHER_MODE;
    state["M_AllCfg"] = all;
    const QString path = dir.filePath(QStringLiteral("switcher.json"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write(QJsonDocument(state).toJson());
    out.close();

    LinkedDevice device;
    MiddleHandler::LinkTimings timings;
    timings.inquiryDelayMs = 300;
    device.handler()->SetTimings(timings);
    if (!device.link({"--device", TestNet::kDeviceIp1 + "," + LinkedDevice::kMac1 + ",," + path})) {
        std::fprintf(stderr, "bench_take: the processor was not linked\n");
        return 1;
    }
    LayerSettingDlg panel(nullptr);
    emit device.handler()->SigUIRefreshAllCfg();
    auto* take = panel.findChild<QPushButton*>(QStringLiteral("TakeBtn"));
    MiddleHandler* h = device.handler();

    auto* alpha = panel.findChild<NeoSliderComb*>(QStringLiteral("0"));
    if (!alpha) {
        std::fprintf(stderr, "bench_take: no alpha slider\n");
        return 1;
    }
    for (int ahead : {0, 10, 25}) {
        std::vector<double> pauses, roundTrips;
        for (int run = 0; run < kRuns; ++run) {
            if (!device.settle())
                return 1;
            device.frames().mark();
            // The backlog: the alpha slider stepped as fast as keys go.
            for (int i = 0; i < ahead; ++i)
                alpha->setValue(float(10 + (run + i) % 50), true);
            panel.QuickTake();
            double tTake = -1, tBack = -1;
            (void)QTest::qWaitFor(
                [&] {
                    tTake = TimeOf(device.frames(), QStringLiteral("0700"));
                    for (const LoggedFrame& f : device.frames().received(QString(), true))
                        if (f.text() == QLatin1String("0700"))
                            tTake = f.t;
                    tBack = tTake < 0 ? -1
                                      : TimeOf(device.frames(),
                                               QStringLiteral("0700 001122330201"), tTake);
                    return tBack >= 0;
                },
                10000);
            if (tTake < 0 || tBack < 0) {
                std::fprintf(stderr, "bench_take: quick take run %d incomplete\n", run + 1);
                return 1;
            }
            pauses.push_back(tBack - tTake);
            // One frame's round trip on the link: the gap from one frame of the
            // backlog (or the CUT) to the next at the processor.
            double last = -1;
            for (const LoggedFrame& f : device.frames().received(QString(), true)) {
                if (f.t > tTake)
                    break;
                if (last >= 0)
                    roundTrips.push_back(f.t - last);
                last = f.t;
            }
            (void)QTest::qWaitFor(
                [&] { return !panel.findChild<TakeControl*>()->progress()->isRunning(); }, 5000);
        }
        const Spread p = SpreadOf(pauses);
        const double trip = roundTrips.empty() ? 0 : SpreadOf(roundTrips).median;
        const double top = TakeControl::kPauseMs + trip;
        std::printf(
            "quick take behind %2d queued frames, take -> restored duration at the processor "
            "(%d runs): min %.1f, median %.1f, max %.1f ms (goal %d to %.1f: the pause plus one "
            "frame's round trip, %.1f ms) %s\n",
            ahead, kRuns, p.min, p.median, p.max, TakeControl::kPauseMs, top, trip,
            p.min >= TakeControl::kPauseMs && p.max <= top ? "met" : "NOT MET");
    }

    std::vector<double> begun, ended;
    for (int run = 0; run < kRuns; ++run) {
        if (!device.settle())
            return 1;
        int status = -1;
        double tBegun = -1, tEnded = -1;
        QElapsedTimer clock;
        const QMetaObject::Connection c =
            QObject::connect(h, &MiddleHandler::SigUiRefreshTakeStatus, [&](int s) {
                status = s;
                (s == 1 ? tBegun : tEnded) = double(clock.nsecsElapsed()) / 1e6;
            });
        clock.start();
        take->click();
        (void)QTest::qWaitFor([&] { return tEnded >= 0; }, 5000);
        QObject::disconnect(c);
        if (tBegun < 0 || tEnded < 0) {
            std::fprintf(stderr, "bench_take: take run %d got no status %d\n", run + 1,
                         tBegun < 0 ? 1 : 0);
            return 1;
        }
        begun.push_back(tBegun);
        ended.push_back(tEnded);
    }
    const Spread b = SpreadOf(begun), e = SpreadOf(ended);
    std::printf(
        "take, click -> status 1 at the panel (%d runs): min %.1f, median %.1f, "
        "max %.1f ms\n",
        kRuns, b.min, b.median, b.max);
    std::printf(
        "take, click -> status 0 at the panel (the processor takes 300 ms): min %.1f, "
        "median %.1f, max %.1f ms\n",
        e.min, e.median, e.max);

    // The group's take. The record in backup mode, where Take sends the
    // multi-take of the current group; the processor needs no mode of its
    // own for it. A broadcast sent at once just before the click (a take for
    // a group no processor is in) marks the click on the processor's clock.
    MData& record = *h->GetCurrentMData();
    record.M_AllCfg.workMode = BACKUP_MODE;
    record.M_AllCfg.autoBackup = 0;
    emit h->SigUIRefreshAllCfg();
    CheckedMachineList[1] = QByteArray("\x14\x15", 2);
    CheckedGroupIndex = 1;
    NeoSliderComb* duration = nullptr;  // the panel's own, not the chroma key panel's
    for (NeoSliderComb* s : panel.findChildren<NeoSliderComb*>(QStringLiteral("1")))
        if (!panel.findChild<ChromaKeyDlg*>()->isAncestorOf(s))
            duration = s;
    if (!duration) {
        std::fprintf(stderr, "bench_take: no duration slider\n");
        return 1;
    }
    // Silent runs: a shorter wait for answers, so that each run's changes are
    // given up (the first send and its resends unanswered) in under two
    // seconds.
    MiddleHandler::LinkTimings quick = timings;
    quick.ackTimeoutMs = 400;
    // ahead: the changes to the selected processor asked just before the
    // click, the first of which it never answers; 0: it answers everything.
    for (const int ahead : {0, 1, 3, 10}) {
        const bool silent = ahead > 0;
        const MiddleHandler::LinkTimings& used = silent ? quick : timings;
        h->SetTimings(used);
        std::vector<double> gaps, delays;
        const int runs = silent ? kSilentRuns : kRuns;
        for (int run = 0; run < runs; ++run) {
            if (!device.settle())
                return 1;
            device.frames().mark();
            if (silent) {
                if (!device.sim().dropNext(SendQueue::kMaxResends + 1, TestNet::kDeviceIp1))
                    return 1;
                for (int i = 0; i < ahead; ++i)
                    duration->setValue(float(1 + (run + i) % 3), true);
                (void)device.frames().waitFor(
                    [](const LoggedFrame& f) { return f.rx && f.code == 0x0700; }, 5000);
            }
            Payload marker;
            marker.fill(0xFF);
            marker.set8(0, 0xEE);
            h->SendBroadcastFrame(0x0580, marker.data(), Frame::kHeaderA, Frame::kHeaderB);
            take->click();
            double tClick = -1, t1 = -1, t2 = -1;
            (void)QTest::qWaitFor(
                [&] {
                    for (const LoggedFrame& f : device.frames().received(QString(), true)) {
                        if (f.code == 0x0580 && uint8_t(f.payload.at(0)) == 0xEE)
                            tClick = f.t;
                        else if (f.code == 0x0580 && t1 < 0)
                            t1 = f.t;
                        else if (f.code == 0x0581 && t2 < 0)
                            t2 = f.t;
                    }
                    return tClick >= 0 && t1 >= 0 && t2 >= 0;
                },
                5000);
            if (tClick < 0 || t1 < 0 || t2 < 0) {
                std::fprintf(stderr, "bench_take: group take run %d incomplete\n", run + 1);
                return 1;
            }
            gaps.push_back(t2 - t1);
            delays.push_back(t1 - tClick);
            // The next run starts once the link has given this run's changes
            // up: the first one's resends are all lost.
            const int giveUpMs = (SendQueue::kMaxResends + 1) * used.ackTimeoutMs;
            if (silent && !QTest::qWaitFor([&] { return h->AllSent(); }, giveUpMs + 5000)) {
                std::fprintf(stderr, "bench_take: group take run %d never given up\n", run + 1);
                return 1;
            }
            (void)QTest::qWaitFor(
                [&] { return !panel.findChild<TakeControl*>()->progress()->isRunning(); }, 5000);
        }
        const Spread g = SpreadOf(gaps), d = SpreadOf(delays);
        const QString who =
            silent ? QStringLiteral(
                         "silent behind %1 queued %2, the first unanswered (answer "
                         "wait %3 ms, pacing %4 ms)")
                         .arg(ahead)
                         .arg(ahead == 1 ? "frame" : "frames")
                         .arg(used.ackTimeoutMs)
                         .arg(used.sendPacingMs)
                   : QStringLiteral("answering");
        std::printf(
            "group take, selected processor %s (%d runs): first -> second broadcast at the "
            "processors min %.1f, median %.1f, max %.1f ms; click -> first broadcast min %.1f, "
            "median %.1f, max %.1f ms\n",
            qPrintable(who), runs, g.min, g.median, g.max, d.min, d.median, d.max);
    }
    CheckedGroupIndex = -1;

    device.stop();
    h->ShutdownForTest();
    return 0;
}
