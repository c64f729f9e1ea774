// The durations a quick take holds against the device's reports, as a table
// of what the operator does, what the link and the device do, and the time
// that passes, in order, with the switcher duration the record shows after
// each report.
#include "HeldDurations.h"

#include <QtTest>

namespace {

const QString kIp = QStringLiteral("192.168.1.20");
const QString kOtherIp = QStringLiteral("192.168.1.21");
using Ms = std::chrono::milliseconds;

}  // namespace

class TestHeldDurations : public QObject {
    Q_OBJECT

private slots:
    void reports_data();
    void reports();
    void otherModesAreTheDevices();
    void modeWithoutDuration();
};

void TestHeldDurations::reports_data()
{
    // Steps, the record's switcher duration starting at 3:
    //   "quick R"      a quick take, whose restore sends R
    //   "set D"        the operator moves the slider to D
    //   "sent"         the link has had every frame asked answered
    //   "wait MS"      MS milliseconds pass
    //   "report D S"   the device reports D; the record then shows S
    //   "give-up"      the device's frames were given up
    //   "other"        a report of another device (the selection moved)
    QTest::addColumn<QStringList>("steps");
    const QStringList pastTheWait = {"sent", "wait 2001"};
    QTest::newRow("no hold: every report is the device's")
        << QStringList{"report 0 0", "report 2 2"};
    QTest::newRow("the CUT reported after everything was acknowledged")
        << QStringList{"quick 3", "sent", "report 0 3", "report 3 3", "report 1 1"};
    QTest::newRow("a processor reporting 400 ms late")
        << QStringList{"quick 3", "sent", "wait 400", "report 0 3", "wait 200", "report 3 3"};
    QStringList fourQuickTakes = {"quick 3", "quick 3", "quick 3", "quick 3", "sent", "wait 400"};
    for (int i = 0; i < 4; ++i)
        fourQuickTakes += QStringList{"report 0 3", "report 3 3"};
    QTest::newRow("four quick takes, the reports behind")
        << fourQuickTakes + pastTheWait + QStringList{"report 2 2"};
    QTest::newRow("the CUT's report lost")
        << QStringList{"quick 3", "sent", "report 3 3", "report 1 1", "report 2 2"};
    QTest::newRow("the restore's report lost")
        << QStringList{"quick 3", "report 0 3", "sent"} + pastTheWait + QStringList{"report 0 0"};
    QTest::newRow("a doubled report of a resent frame")
        << QStringList{"quick 3",    "quick 3",    "report 0 3", "report 0 3",
                       "report 3 3", "report 0 3", "sent",       "report 3 3"};
    QTest::newRow("two quick takes within one pause") << QStringList{
        "quick 3", "report 0 3", "quick 3", "report 3 3", "report 0 3", "report 3 3", "report 1 1"};
    QTest::newRow("the operator's own duration 0")
        << QStringList{"set 0", "quick 0", "report 0 0", "report 0 0", "sent", "report 0 0"};
    QTest::newRow("the slider moved within the hold") << QStringList{
        "quick 3", "set 2", "report 0 2", "report 3 3", "report 2 2", "sent", "report 0 2"};
    QTest::newRow("the slider moved to CUT within the hold")
        << QStringList{"quick 3", "set 0", "report 0 0", "report 3 3", "report 0 0"};
    QTest::newRow("the next quick take restores the slider's duration")
        << QStringList{"quick 3",    "set 1",      "quick 1",    "report 0 1", "report 3 3",
                       "report 1 1", "report 0 1", "report 1 1", "report 2 2"};
    QTest::newRow("a change at the processor during the hold shows at once")
        << QStringList{"quick 3", "report 0 3", "report 3 3", "report 2 2", "sent", "report 1 1"};
    QTest::newRow("a quick take after a change at the processor comes back to it") << QStringList{
        "quick 3", "report 0 3", "report 3 3", "report 1 1", "quick 1", "report 0 1", "report 1 1"};
    QTest::newRow("a change at the processor to 0 during the hold shows after it")
        << QStringList{"quick 3", "sent", "report 0 3"} + pastTheWait + QStringList{"report 0 0"};
    QTest::newRow("the hold lasts while the link still sends")
        << QStringList{"quick 3",   "wait 10000", "report 0 3", "sent",
                       "wait 2000", "report 0 3", "wait 1",     "report 0 0"};
    QTest::newRow("a quick take after the link went quiet holds again")
        << QStringList{"quick 3",    "sent", "wait 1500", "quick 3",   "wait 1000",
                       "report 0 3", "sent", "wait 1999", "report 0 3"};
    QTest::newRow("a give-up ends the hold")
        << QStringList{"quick 3", "report 0 3", "give-up", "report 0 0"};
    QTest::newRow("another device selected ends the hold")
        << QStringList{"quick 3", "other", "report 0 0"};
}

void TestHeldDurations::reports()
{
    QFETCH(QStringList, steps);
    MData record;
    record.M_SwitchLayerCfg.durationTime = 3;
    MData other;
    HeldDurations held;
    HeldDurations::Clock::time_point now{std::chrono::hours(1)};
    for (const QString& step : steps) {
        const QStringList w = step.split(QLatin1Char(' '));
        if (w[0] == "quick") {
            // A quick take comes back to the duration the record shows.
            const int restore = record.M_SwitchLayerCfg.durationTime;
            QVERIFY2(restore == w[1].toInt(),
                     qPrintable(step + QStringLiteral(": %1").arg(restore)));
            held.QuickTake(kIp, SWITCHER_MODE, restore);
        } else if (w[0] == "set") {
            record.M_SwitchLayerCfg.durationTime = uint8_t(w[1].toInt());
            held.Set(kIp, SWITCHER_MODE, w[1].toInt());
        } else if (w[0] == "sent") {
            held.AllSent(now);
        } else if (w[0] == "wait") {
            now += Ms(w[1].toInt());
        } else if (w[0] == "report") {
            record.M_SwitchLayerCfg.durationTime = uint8_t(w[1].toInt());
            held.Reported(kIp, record, now);
            QVERIFY2(record.M_SwitchLayerCfg.durationTime == w[2].toInt(),
                     qPrintable(step +
                                QStringLiteral(": %1").arg(record.M_SwitchLayerCfg.durationTime)));
        } else if (w[0] == "give-up") {
            held.Release(kIp);
        } else if (w[0] == "other") {
            held.Reported(kOtherIp, other, now);
        } else {
            QFAIL(qPrintable(step));
        }
    }
}

// A report carries every mode's duration: only the mode of the quick take is
// held, and another mode shows what the device reports, 0 included.
void TestHeldDurations::otherModesAreTheDevices()
{
    MData record;
    record.M_BackupLayerCfg.durationTime = 2;
    HeldDurations held;
    const HeldDurations::Clock::time_point now{};
    held.QuickTake(kIp, BACKUP_MODE, 2);
    record.M_BackupLayerCfg.durationTime = 0;
    record.M_MosaicLayerCfg.durationTime = 0;
    record.M_SwitchLayerCfg.durationTime = 3;
    held.Reported(kIp, record, now);
    QCOMPARE(record.M_BackupLayerCfg.durationTime, uint8_t(2));
    QCOMPARE(record.M_MosaicLayerCfg.durationTime, uint8_t(0));
    QCOMPARE(record.M_SwitchLayerCfg.durationTime, uint8_t(3));
}

// A working mode without a take duration holds nothing, but keeps a hold of
// another mode on while its frames go.
void TestHeldDurations::modeWithoutDuration()
{
    MData record;
    record.M_SwitchLayerCfg.durationTime = 3;
    HeldDurations held;
    HeldDurations::Clock::time_point now{};
    held.QuickTake(kIp, 1, 0);
    record.M_SwitchLayerCfg.durationTime = 0;
    held.Reported(kIp, record, now);
    QCOMPARE(record.M_SwitchLayerCfg.durationTime, uint8_t(0));  // nothing held

    held.QuickTake(kIp, SWITCHER_MODE, 3);
    held.AllSent(now);
    now += std::chrono::milliseconds(1500);
    held.QuickTake(kIp, 1, 0);  // its frames go: the hold waits for them
    now += std::chrono::milliseconds(1000);
    held.Reported(kIp, record, now);
    QCOMPARE(record.M_SwitchLayerCfg.durationTime, uint8_t(3));
    QVERIFY(HeldDurations::DurationOf(record, 1) == nullptr);
}

QTEST_GUILESS_MAIN(TestHeldDurations)
#include "test_helddurations.moc"
