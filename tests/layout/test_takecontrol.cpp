// The take controls against a simulated processor selected and read back
// inside the private network: the frames the processor received, in order and
// with their spacing measured on its own clock, the record, the key lamp, the
// take progress, and a project saved as while quick takes are reported.
#include "GuiTest.h"
#include "KeyLamps.h"
#include "MiddleHandler.h"
#include "ProgressHelper.h"
#include "ProjectFile.h"
#include "ProjectSession.h"
#include "SearchGroups.h"
#include "SystemDevice.h"
#include "TakeControl.h"
#include "TestNet.h"
#include "TestSupport.h"
#include "XmlStreamHelper.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QJsonObject>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kTakeCode = 0x0700;
const QString kDurationHead = QStringLiteral("001122330201");
const QString kPlainTake = QString(64, QLatin1Char('5'));

// One 0x0700, 0x0580 or 0x0581 frame the processor received: its time on
// the processor's clock and what it was.
struct Received {
    double t;
    QString what;  // "take", "duration m d", "multi1 <payload>", "multi2 <payload>"
};

QStringList Whats(const QList<Received>& frames)
{
    QStringList out;
    for (const Received& r : frames)
        out << r.what;
    return out;
}

// Empty when b reached the processor one pause (200 ms +- 50, measured on
// its clock) after a, else what the spacing was.
QString PauseBetween(const Received& a, const Received& b)
{
    const double spacing = b.t - a.t;
    if (spacing >= TakeControl::kPauseMs - 50 && spacing <= TakeControl::kPauseMs + 50)
        return QString();
    return QStringLiteral("%1 -> %2: %3 ms").arg(a.what, b.what).arg(spacing);
}

}  // namespace

// The pause is measured on the processor's clock, which also counts the
// sender thread's and the scheduler's delays on a loaded machine: a run whose
// spacing is off is repeated, up to kRuns; order and contents must hold in
// every run, a pause of the wrong length in every run fails.
constexpr int kRuns = 3;

class TestTakeControl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void durationSliderStoresAndSends();
    void quickTakeInMosaicSendsNoTake();
    void quickTakeInAModeWithoutDuration();
    void quickTakeInSwitcherAndBackup_data();
    void quickTakeInSwitcherAndBackup();
    void secondQuickTakeDuringThePauseRunsAfter();
    void multiTakeBroadcastsBothHalves();
    void quickTakeRestoresAfterTheMultiTake();
    void quickTakeWithinAMultiTakesPauseRunsAfter();
    void takesAskedWithinAPauseRunInTurn();
    void autoBackupRefusesTheMultiTake();
    void takesQueueWholeOrAreRefusedAndTold();
    void freezeLampFollowsTheDevice();
    void takeProgressEndsOnStatusZero();
    void takeProgressEndsSilently();
    void quickTakeBeforeTheLastOneIsReportedBack();
    void busyProcessorsReportsKeepTheOperatorsDuration();

private:
    MData& data() { return device_.data(); }
    // The take-related frames received since the mark, in order.
    QList<Received> received() const;
    bool waitForReceived(int count);
    // Sets the duration of mode on the device (and so in the record) and
    // waits until the device's report of it came back.
    bool setDeviceDuration(int mode, int duration);

    SystemDevice device_;
    std::unique_ptr<QWidget> panel_;
    TakeControl* take_ = nullptr;
    int mark_ = 0;
};

QList<Received> TestTakeControl::received() const
{
    QList<Received> out;
    const QList<QJsonObject> lines = device_.sim().logLines();
    for (int i = mark_; i < lines.size(); ++i) {
        const QJsonObject& l = lines[i];
        if (l.value("dir").toString() != "rx" || l.value("inBatch").toBool())
            continue;
        const int code = l.value("code").toInt();
        const QString p = l.value("payload").toString();
        const double t = l.value("t").toDouble();
        if (code == kTakeCode && p.startsWith(kDurationHead))
            out.append({t, QStringLiteral("duration %1 %2")
                               .arg(p.mid(12, 2).toInt(nullptr, 16))
                               .arg(p.mid(14, 2).toInt(nullptr, 16))});
        else if (code == kTakeCode && p == kPlainTake)
            out.append({t, QStringLiteral("take")});
        else if (code == 0x0580)
            out.append({t, QStringLiteral("multi1 ") + p.left(8)});
        else if (code == 0x0581)
            out.append({t, QStringLiteral("multi2 ") + p.left(8)});
    }
    return out;
}

bool TestTakeControl::waitForReceived(int count)
{
    return QTest::qWaitFor([&] { return received().size() >= count; }, 5000);
}

bool TestTakeControl::setDeviceDuration(int mode, int duration)
{
    QSignalSpy reports(device_.handler(), &MiddleHandler::SigUIRefreshTakeData);
    const int was = data().M_AllCfg.workMode;
    data().M_AllCfg.workMode = mode;
    take_->SetDuration(float(duration));
    data().M_AllCfg.workMode = was;
    return QTest::qWaitFor([&] { return !reports.isEmpty(); }, 5000) &&
           TestSupport::WaitSenderIdle(device_.handler());
}

void TestTakeControl::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY2(device_.start(), qPrintable(device_.error()));
    panel_ = std::make_unique<QWidget>();
    take_ = new TakeControl(panel_.get());
}

void TestTakeControl::init()
{
    QVERIFY(device_.settle());
    // A take's status 0 comes 300 ms after its status 1: the progress that an
    // earlier test's take started ends before this test looks.
    QTRY_VERIFY(!take_->progress()->isRunning());
    mark_ = device_.sim().logLines().size();
    CheckedGroupIndex = -1;
    data().M_AllCfg.autoBackup = 0;
}

void TestTakeControl::cleanup()
{
    CheckedGroupIndex = -1;
}

void TestTakeControl::cleanupTestCase()
{
    panel_.reset();
    device_.stop();
}

void TestTakeControl::durationSliderStoresAndSends()
{
    data().M_AllCfg.workMode = SWITCHER_MODE;
    data().M_SwitchLayerCfg.durationTime = 2;
    take_->SetDuration(0.9f);  // truncated toward zero: CUT
    QCOMPARE(data().M_SwitchLayerCfg.durationTime, uint8_t(0));
    QVERIFY(waitForReceived(1));
    QCOMPARE(received().first().what, QStringLiteral("duration 2 0"));

    // The device's report shows on the slider.
    QSignalSpy shown(take_, &TakeControl::SigDurationChanged);
    take_->SetDuration(3.0f);
    QTRY_VERIFY(!shown.isEmpty() && shown.last().first().toInt() == 3);
    QCOMPARE(TakeControl::DurationMaximum(MOSAIC_MODE), 2);
    QCOMPARE(TakeControl::DurationMaximum(BACKUP_MODE), 3);
}

void TestTakeControl::quickTakeInMosaicSendsNoTake()
{
    QVERIFY(setDeviceDuration(MOSAIC_MODE, 2));
    data().M_AllCfg.workMode = MOSAIC_MODE;
    QString pause;
    for (int run = 0; run < kRuns && (run == 0 || !pause.isEmpty()); ++run) {
        QVERIFY(device_.settle());
        mark_ = device_.sim().logLines().size();
        // The Take button is disabled in mosaic mode (the panel's test shows it).
        take_->QuickTake(false);
        QVERIFY(waitForReceived(2));
        QVERIFY(TestSupport::WaitSenderIdle(device_.handler()));
        const QList<Received> r = received();
        QCOMPARE(Whats(r), QStringList({"duration 0 0", "duration 0 2"}));
        pause = PauseBetween(r[0], r[1]);
        QTRY_COMPARE(data().M_MosaicLayerCfg.durationTime, uint8_t(2));
    }
    QVERIFY2(pause.isEmpty(), qPrintable(pause));
}

// A working mode without a take duration: the CUT, then 0 again, and the
// record's durations untouched.
void TestTakeControl::quickTakeInAModeWithoutDuration()
{
    QVERIFY(setDeviceDuration(SWITCHER_MODE, 3));
    QVERIFY(device_.settle());
    mark_ = device_.sim().logLines().size();
    const int was = data().M_AllCfg.workMode;
    data().M_AllCfg.workMode = 1;
    take_->QuickTake(false);
    QVERIFY(waitForReceived(2));
    QVERIFY(TestSupport::WaitSenderIdle(device_.handler()));
    data().M_AllCfg.workMode = was;
    QCOMPARE(Whats(received()), QStringList({"duration 1 0", "duration 1 0"}));
    QCOMPARE(data().M_SwitchLayerCfg.durationTime, uint8_t(3));
}

void TestTakeControl::quickTakeInSwitcherAndBackup_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("switcher") << int(SWITCHER_MODE);
    QTest::newRow("backup") << int(BACKUP_MODE);
}

void TestTakeControl::quickTakeInSwitcherAndBackup()
{
    QFETCH(int, mode);
    QVERIFY(setDeviceDuration(mode, 3));
    data().M_AllCfg.workMode = mode;
    uint8_t& duration = mode == SWITCHER_MODE ? data().M_SwitchLayerCfg.durationTime
                                              : data().M_BackupLayerCfg.durationTime;
    QString pause;
    for (int run = 0; run < kRuns && (run == 0 || !pause.isEmpty()); ++run) {
        QVERIFY(device_.settle());
        mark_ = device_.sim().logLines().size();
        QCOMPARE(duration, uint8_t(3));

        // The device's report of the CUT comes back within the pause: the
        // record keeps the operator's duration over it, which the restore
        // sends. A run in which a loaded machine held the report back past
        // the pause is run again.
        QSignalSpy reports(device_.handler(), &MiddleHandler::SigUIRefreshTakeData);
        take_->QuickTake(true);  // the Take button is enabled in these modes
        QTRY_VERIFY(!reports.isEmpty());
        const bool cutInPause = received().size() < 3;  // the duration not back yet
        QCOMPARE(duration, uint8_t(3));

        QVERIFY(waitForReceived(3));
        const QList<Received> r = received();
        QCOMPARE(Whats(r), QStringList({QStringLiteral("duration %1 0").arg(mode), "take",
                                        QStringLiteral("duration %1 3").arg(mode)}));
        pause =
            cutInPause ? PauseBetween(r[1], r[2]) : QStringLiteral("CUT reported after the pause");
        QTRY_COMPARE(duration, uint8_t(3));
        QTRY_VERIFY(!take_->progress()->isRunning());
    }
    QVERIFY2(pause.isEmpty(), qPrintable(pause));
}

void TestTakeControl::secondQuickTakeDuringThePauseRunsAfter()
{
    QVERIFY(setDeviceDuration(SWITCHER_MODE, 1));
    mark_ = device_.sim().logLines().size();
    data().M_AllCfg.workMode = SWITCHER_MODE;
    take_->QuickTake(true);
    take_->QuickTake(true);
    take_->QuickTake(true);
    QVERIFY(waitForReceived(9));
    QVERIFY(TestSupport::WaitSenderIdle(device_.handler()));
    QVERIFY(device_.settle());  // anything sent later would be in the log now
    const QStringList one = {"duration 2 0", "take", "duration 2 1"};
    QCOMPARE(Whats(received()), one + one + one);
}

void TestTakeControl::multiTakeBroadcastsBothHalves()
{
    CheckedMachineList[0] = QByteArray("\x15", 1);
    CheckedMachineList[1] = QByteArray("\x14\x16", 2);  // .20 (the device) and .22
    QString pause;
    for (int run = 0; run < kRuns && (run == 0 || !pause.isEmpty()); ++run) {
        QVERIFY(device_.settle());
        QTRY_VERIFY(!take_->progress()->isRunning());
        mark_ = device_.sim().logLines().size();
        data().M_AllCfg.workMode = BACKUP_MODE;
        CheckedGroupIndex = 1;
        QSignalSpy status(device_.handler(), &MiddleHandler::SigUiRefreshTakeStatus);
        take_->Take();
        // Switching tabs within the pause does not change the second half's
        // group.
        CheckedGroupIndex = 0;
        QVERIFY(waitForReceived(2));
        const QList<Received> r = received();
        QCOMPARE(Whats(r), QStringList({"multi1 1416ffff", "multi2 1416ffff"}));
        pause = PauseBetween(r[0], r[1]);
        // The device in the group took.
        QTRY_VERIFY(!status.isEmpty());
        QCOMPARE(CheckedGroupIndex, 0);
    }
    QVERIFY2(pause.isEmpty(), qPrintable(pause));
}

void TestTakeControl::quickTakeRestoresAfterTheMultiTake()
{
    // A quick take in backup mode with a group tab current: its take is the
    // multi-take, and the duration comes back one pause after its second half.
    QVERIFY(setDeviceDuration(BACKUP_MODE, 3));
    CheckedMachineList[1] = QByteArray("\x14\x16", 2);  // .20 (the device) and .22
    QString pause;
    for (int run = 0; run < kRuns && (run == 0 || !pause.isEmpty()); ++run) {
        QVERIFY(device_.settle());
        QTRY_VERIFY(!take_->progress()->isRunning());
        QTRY_COMPARE(data().M_BackupLayerCfg.durationTime, uint8_t(3));
        mark_ = device_.sim().logLines().size();
        data().M_AllCfg.workMode = BACKUP_MODE;
        CheckedGroupIndex = 1;
        take_->QuickTake(true);
        take_->QuickTake(true);  // within the pauses: runs after the first
        QVERIFY(waitForReceived(8));
        QVERIFY(TestSupport::WaitSenderIdle(device_.handler()));
        QVERIFY(device_.settle());
        const QList<Received> r = received();
        // The broadcasts go outside the send queue and may pass the queued
        // durations sent just before them; each quick take's duration comes
        // back after its second half.
        const QStringList whats = Whats(r);
        QCOMPARE(whats.size(), 8);
        QStringList durations;
        QStringList broadcasts;
        for (const QString& w : whats)
            (w.startsWith("duration") ? durations : broadcasts) << w;
        QCOMPARE(durations,
                 QStringList({"duration 4 0", "duration 4 3", "duration 4 0", "duration 4 3"}));
        QCOMPARE(broadcasts, QStringList({"multi1 1416ffff", "multi2 1416ffff", "multi1 1416ffff",
                                          "multi2 1416ffff"}));
        QVERIFY(whats.indexOf("multi2 1416ffff") < whats.indexOf("duration 4 3"));
        QCOMPARE(whats.last(), QStringLiteral("duration 4 3"));
        const Received& first = r[0].what.startsWith("multi1") ? r[0] : r[1];
        pause = PauseBetween(first, r[2]);
        if (pause.isEmpty())
            pause = PauseBetween(r[2], r[3]);
    }
    QVERIFY2(pause.isEmpty(), qPrintable(pause));
}

// A quick take asked for within a clicked multi-take's pause: its CUT would
// make that multi-take's second half a cut, so it waits until that half is
// out, and its own take (the multi-take of the group current then) follows.
void TestTakeControl::quickTakeWithinAMultiTakesPauseRunsAfter()
{
    QVERIFY(setDeviceDuration(BACKUP_MODE, 3));
    CheckedMachineList[0] = QByteArray("\x15", 1);  // .21
    CheckedMachineList[1] = QByteArray("\x14\x16", 2);  // .20 (the device) and .22
    QString early;
    for (int run = 0; run < kRuns && (run == 0 || !early.isEmpty()); ++run) {
        QVERIFY(device_.settle());
        QTRY_VERIFY(!take_->progress()->isRunning());
        QTRY_COMPARE(data().M_BackupLayerCfg.durationTime, uint8_t(3));
        mark_ = device_.sim().logLines().size();
        data().M_AllCfg.workMode = BACKUP_MODE;
        CheckedGroupIndex = 1;
        take_->Take();
        CheckedGroupIndex = 0;
        take_->QuickTake(true);
        QVERIFY(waitForReceived(6));
        QVERIFY(TestSupport::WaitSenderIdle(device_.handler()));
        QVERIFY(device_.settle());
        // The broadcasts and the queued durations reach the processor on
        // sockets of their own: the order between them is compared by time.
        const QList<Received> r = received();
        QStringList durations;
        QStringList broadcasts;
        for (const Received& f : r)
            (f.what.startsWith("duration") ? durations : broadcasts) << f.what;
        QCOMPARE(durations, QStringList({"duration 4 0", "duration 4 3"}));
        QCOMPARE(broadcasts, QStringList({"multi1 1416ffff", "multi2 1416ffff", "multi1 15ffffff",
                                          "multi2 15ffffff"}));
        QCOMPARE(r.last().what, QStringLiteral("duration 4 3"));
        auto at = [&r](const QString& what) {
            for (const Received& f : r)
                if (f.what == what)
                    return f.t;
            return -1.0;
        };
        // Within the pause the CUT would come about 200 ms before the second
        // half; a run that a loaded machine threw off is run again.
        const double lead = at("multi2 1416ffff") - at("duration 4 0");
        early =
            lead > 50 ? QStringLiteral("CUT %1 ms before the second half").arg(lead) : QString();
    }
    QVERIFY2(early.isEmpty(), qPrintable(early));
}

// Takes asked for while one waits run in the order they were asked for, a
// waiting quick take's own multi-take with it: it is not put behind a
// multi-take asked for after the quick take.
void TestTakeControl::takesAskedWithinAPauseRunInTurn()
{
    QVERIFY(setDeviceDuration(BACKUP_MODE, 3));
    CheckedMachineList[0] = QByteArray("\x15", 1);  // .21
    CheckedMachineList[1] = QByteArray("\x14\x16", 2);  // .20 (the device) and .22
    CheckedMachineList[2] = QByteArray("\x16", 1);  // .22
    QVERIFY(device_.settle());
    QTRY_VERIFY(!take_->progress()->isRunning());
    QTRY_COMPARE(data().M_BackupLayerCfg.durationTime, uint8_t(3));
    mark_ = device_.sim().logLines().size();
    data().M_AllCfg.workMode = BACKUP_MODE;
    CheckedGroupIndex = 1;
    take_->Take();
    take_->QuickTake(true);  // its take: the group current at its click
    CheckedGroupIndex = 2;
    take_->Take();
    CheckedGroupIndex = 0;
    QVERIFY(waitForReceived(8));
    QVERIFY(TestSupport::WaitSenderIdle(device_.handler()));
    QVERIFY(device_.settle());
    // The broadcasts share one socket: their order is the order sent.
    QStringList durations;
    QStringList broadcasts;
    for (const Received& f : received())
        (f.what.startsWith("duration") ? durations : broadcasts) << f.what;
    QCOMPARE(durations, QStringList({"duration 4 0", "duration 4 3"}));
    QCOMPARE(broadcasts, QStringList({"multi1 1416ffff", "multi2 1416ffff", "multi1 1416ffff",
                                      "multi2 1416ffff", "multi1 16ffffff", "multi2 16ffffff"}));
}

void TestTakeControl::autoBackupRefusesTheMultiTake()
{
    CheckedMachineList[1] = QByteArray("\x14", 1);
    CheckedGroupIndex = 1;
    take_->SetAutoBackup(true);
    QCOMPARE(data().M_AllCfg.autoBackup, uint8_t(1));
    QVERIFY(device_.settle());
    // The device reports its whole settings back, auto backup on.
    QCOMPARE(data().M_AllCfg.autoBackup, uint8_t(1));
    QCOMPARE(device_.sim()
                 .dumpedState(TestNet::kDeviceIp1)
                 .value("M_AllCfg")
                 .toObject()
                 .value("autoBackup")
                 .toInt(),
             1);
    mark_ = device_.sim().logLines().size();
    data().M_AllCfg.workMode = BACKUP_MODE;

    QString shown;
    AnswerNextBox(QDialogButtonBox::Ok, &shown);
    take_->Take();
    QTRY_COMPARE(shown, QStringLiteral("Auto Backup Is On,Can't Do Multi-Take Action."));
    QVERIFY(waitForReceived(1));
    QVERIFY(device_.settle());  // a multi-take's halves would be in the log by now
    QCOMPARE(Whats(received()), QStringList{"take"});

    take_->SetAutoBackup(false);
    QCOMPARE(data().M_AllCfg.autoBackup, uint8_t(0));
    QVERIFY(device_.settle());
    QCOMPARE(data().M_AllCfg.autoBackup, uint8_t(0));
}

// Frames to a silent processor fill the send queue: takes still have room of
// their own and join the queue whole, and the group gets them once the
// processor has let its frame go unanswered past the wait. A take that finds
// no room is refused whole, and the operator is told.
void TestTakeControl::takesQueueWholeOrAreRefusedAndTold()
{
    MiddleHandler* h = device_.handler();
    CheckedMachineList[1] = QByteArray("\x14\x16", 2);
    data().M_AllCfg.workMode = BACKUP_MODE;
    CheckedGroupIndex = 1;
    QVERIFY(device_.sim().dropNext(SendQueue::kMaxResends + 1, TestNet::kDeviceIp1));
    QSignalSpy full(h, &MiddleHandler::SigSendQueueFull);
    QSignalSpy givenUp(h, &MiddleHandler::SigNetworkTimeOut);
    QString shown;
    AnswerNextBox(QDialogButtonBox::Ok, &shown);

    // One frame more than the queue holds for the processors: the last is
    // refused.
    for (int i = 0; i <= SendQueue::kShortCapacity; ++i)
        take_->Freeze();
    take_->Take();
    // Each quick take of the group leaves its CUT and restore behind the
    // silent frame until the give-up, whenever its halves leave: the takes'
    // room fills up after a few, and the next is refused.
    int quickTakes = 0;
    for (; quickTakes <= SendQueue::kTakeCapacity / 2; ++quickTakes) {
        take_->QuickTake(true);
        if (NoticeShown(TakeControl::TakeNotSentText()))
            break;
    }
    QTRY_COMPARE(shown, TakeControl::TakeNotSentText());
    QVERIFY(quickTakes >= (SendQueue::kTakeCapacity - 2) / 4);

    QTRY_COMPARE_WITH_TIMEOUT(givenUp.size(), 1, 20000);
    QVERIFY(device_.settle());
    QCOMPARE(full.size(), 1);
    QCOMPARE(givenUp.size(), 1);
    // Every take queued reached the group whole; its CUTs and restores went
    // with the give-up, and nothing of the refused one went out.
    const QStringList pair = {"multi1 1416ffff", "multi2 1416ffff"};
    QStringList pairs;
    for (int i = 0; i < 1 + quickTakes; ++i)
        pairs += pair;
    QCOMPARE(Whats(received()), pairs);
}

void TestTakeControl::freezeLampFollowsTheDevice()
{
    QSignalSpy shown(take_, &TakeControl::SigFreezeChanged);
    const bool was = data().M_AllCfg.freeze != 0;
    SetFreezeLamp(was, false);
    take_->Freeze();
    // Nothing changes before the device's report.
    QCOMPARE(KeyLamps().freezeOn, was);
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().first().toBool(), !was);
    QCOMPARE(KeyLamps().freezeOn, !was);
    QCOMPARE(KeyLamps().entries[kFreezeKey].colorB, uint8_t(was ? 0 : 1));
    QCOMPARE(device_.frames(0x0601, 1), QStringList({"06"}));

    take_->Freeze();
    QTRY_COMPARE(KeyLamps().freezeOn, was);
}

void TestTakeControl::takeProgressEndsOnStatusZero()
{
    // The device reports take status 1, then 0 after 300 ms.
    data().M_AllCfg.workMode = SWITCHER_MODE;
    QSignalSpy status(device_.handler(), &MiddleHandler::SigUiRefreshTakeStatus);
    take_->Take();
    QTRY_VERIFY(status.size() >= 1);
    QCOMPARE(status.first().first().toInt(), 1);
    QVERIFY(take_->progress()->isRunning());
    QTRY_VERIFY(status.size() >= 2);
    QCOMPARE(status.at(1).first().toInt(), 0);
    QVERIFY(!take_->progress()->isRunning());
    QCOMPARE(take_->progress()->count(), ProgressHelper::kSteps);
    QCOMPARE(take_->progress()->dialog()->labelText(), QStringLiteral("Take Action..."));
}

void TestTakeControl::takeProgressEndsSilently()
{
    // A status 1 with no 0 after it: the progress ends by itself after 100
    // ticks of 50 ms, with no message.
    emit device_.handler()->SigUiRefreshTakeStatus(1);
    QVERIFY(take_->progress()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!take_->progress()->isRunning(), 20000);
    QCOMPARE(take_->progress()->count(), ProgressHelper::kSteps);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!(w->isVisible() && w->inherits("CustomMsgBox")), "a message was shown");
    // Another status changes nothing.
    emit device_.handler()->SigUiRefreshTakeStatus(7);
    QVERIFY(!take_->progress()->isRunning());
}

// Last: it and the next replace the processor with a slow one.
void TestTakeControl::quickTakeBeforeTheLastOneIsReportedBack()
{
    // A processor that answers each frame a second late: the report of the
    // CUT comes after the pause, and the report of the restored duration a
    // second after that. A quick take begun in between (the keyboard's
    // quick-take key pressed twice) must restore the duration from before
    // both, which the record shows over the CUT's report.
    device_.handler()->ResetForTest();
    QVERIFY2(device_.start(QStringLiteral("z7050-1.json"), {"--ack-delay", "1000"}),
             qPrintable(device_.error()));
    QVERIFY(setDeviceDuration(MOSAIC_MODE, 2));
    data().M_AllCfg.workMode = MOSAIC_MODE;
    mark_ = device_.sim().logLines().size();
    // The device reports in order: the first report is the CUT's.
    int reports = 0;
    int shownOverTheCut = -1;
    const QMetaObject::Connection c =
        connect(device_.handler(), &MiddleHandler::SigUIRefreshTakeData, take_, [&] {
            if (++reports == 1) {
                shownOverTheCut = data().M_MosaicLayerCfg.durationTime;
                take_->QuickTake(false);
            }
        });
    take_->QuickTake(false);
    QTRY_VERIFY_WITH_TIMEOUT(reports >= 1, 10000);
    disconnect(c);
    QCOMPARE(shownOverTheCut, 2);
    QTRY_VERIFY_WITH_TIMEOUT(received().size() >= 4, 10000);
    QVERIFY(device_.settle());
    QCOMPARE(Whats(received()),
             QStringList({"duration 0 0", "duration 0 2", "duration 0 0", "duration 0 2"}));
    QCOMPARE(data().M_MosaicLayerCfg.durationTime, uint8_t(2));
}

// A busy processor acknowledges each frame at once and reports hundreds of
// ms later: the CUTs of quick takes are reported when every frame has long
// been acknowledged. The record, and a project saved as meanwhile, keeps the
// operator's duration over every report.
void TestTakeControl::busyProcessorsReportsKeepTheOperatorsDuration()
{
    device_.handler()->ResetForTest();
    QVERIFY2(device_.start(QStringLiteral("z7050-1.json"), {"--reply-delay", "400"}),
             qPrintable(device_.error()));
    QVERIFY(setDeviceDuration(SWITCHER_MODE, 3));
    QVERIFY(device_.settle());
    mark_ = device_.sim().logLines().size();
    data().M_AllCfg.workMode = SWITCHER_MODE;
    QList<int> shown;  // the record's duration after each report
    const QMetaObject::Connection c =
        connect(device_.handler(), &MiddleHandler::SigUIRefreshTakeData, take_,
                [&] { shown << data().M_SwitchLayerCfg.durationTime; });
    for (int i = 0; i < 4; ++i)
        take_->QuickTake(true);

    // Saved as once the first CUT is reported, most likely before the last
    // restore is: what it writes is the operator's duration either way.
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 10000);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("copy.KPrj"));
    ProjectSession session;
    ChooseInNextFileDialog(copy);
    session.SaveAs(panel_.get());
    MData saved;
    XmlStreamHelper xml;
    QCOMPARE(ProjectFile::Read(xml, copy, saved), ProjectFile::ReadResult::Loaded);
    QCOMPARE(saved.M_SwitchLayerCfg.durationTime, uint8_t(3));

    // Two reports for each quick take, the last one's restore last.
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 8, 15000);
    QVERIFY(device_.settle());
    disconnect(c);
    QCOMPARE(shown, QList<int>({3, 3, 3, 3, 3, 3, 3, 3}));
    const QStringList one = {"duration 2 0", "take", "duration 2 3"};
    QCOMPARE(Whats(received()), one + one + one + one);
    QCOMPARE(data().M_SwitchLayerCfg.durationTime, uint8_t(3));
}

LEDZ_GUI_TEST_MAIN(TestTakeControl)
#include "test_takecontrol.moc"
