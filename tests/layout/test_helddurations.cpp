// The durations a quick take holds against the device's reports, as a table
// of what the operator does and what the device reports, in order, with the
// switcher duration the record shows after each step.
#include "HeldDurations.h"

#include <QtTest>

namespace {

const QString kIp = QStringLiteral("192.168.1.20");
const QString kOtherIp = QStringLiteral("192.168.1.21");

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
    //   "report D S"   the device reports D; the record then shows S
    //   "give-up"      the device's frames were given up
    //   "other"        a report of another device (the selection moved)
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("owed");  // left at the end
    QTest::newRow("no hold: every report is the device's")
        << QStringList{"report 0 0", "report 2 2"} << 0;
    QTest::newRow("the CUT reported after everything was acknowledged")
        << QStringList{"quick 3", "report 0 3", "report 3 3", "report 1 1"} << 0;
    QStringList fourQuickTakes = {"quick 3", "quick 3", "quick 3", "quick 3"};
    for (int i = 0; i < 4; ++i)
        fourQuickTakes += QStringList{"report 0 3", "report 3 3"};
    QTest::newRow("four quick takes, the reports behind")
        << fourQuickTakes + QStringList{"report 2 2"} << 0;
    QTest::newRow("a quick take begun between a CUT's report and its restore's")
        << QStringList{"quick 3",    "report 0 3", "quick 3",   "report 3 3",
                       "report 0 3", "report 3 3", "report 1 1"}
        << 0;
    QTest::newRow("the slider moved within the hold")
        << QStringList{"quick 3", "set 2", "report 0 2", "report 3 2", "report 2 2", "report 1 1"}
        << 0;
    QTest::newRow("the slider moved to CUT within the hold")
        << QStringList{"quick 3", "set 0", "report 0 0", "report 3 0", "report 0 0", "report 3 3"}
        << 0;
    QTest::newRow("the next quick take restores the slider's duration")
        << QStringList{"quick 3",    "set 1",      "quick 1",    "report 0 1", "report 3 1",
                       "report 1 1", "report 0 1", "report 1 1", "report 2 2"}
        << 0;
    QTest::newRow("a read-back's report within the hold ends it a report early")
        << QStringList{"quick 3", "report 3 3", "report 0 3", "report 3 3"} << 0;
    QTest::newRow("reports still owed")
        << QStringList{"quick 3", "quick 3", "report 0 3", "report 3 3", "report 0 3"} << 1;
    QTest::newRow("a give-up ends the hold")
        << QStringList{"quick 3", "report 0 3", "give-up", "report 0 0"} << 0;
    QTest::newRow("another device selected ends the hold")
        << QStringList{"quick 3", "other", "report 0 0"} << 0;
}

void TestHeldDurations::reports()
{
    QFETCH(QStringList, steps);
    QFETCH(int, owed);
    MData record;
    record.M_SwitchLayerCfg.durationTime = 3;
    MData other;
    HeldDurations held;
    for (const QString& step : steps) {
        const QStringList w = step.split(QLatin1Char(' '));
        if (w[0] == "quick") {
            QVERIFY2(held.QuickTake(kIp, SWITCHER_MODE, record) == w[1].toInt(), qPrintable(step));
        } else if (w[0] == "set") {
            record.M_SwitchLayerCfg.durationTime = uint8_t(w[1].toInt());
            held.Set(kIp, SWITCHER_MODE, w[1].toInt());
        } else if (w[0] == "report") {
            record.M_SwitchLayerCfg.durationTime = uint8_t(w[1].toInt());
            held.Reported(kIp, record);
            QVERIFY2(record.M_SwitchLayerCfg.durationTime == w[2].toInt(),
                     qPrintable(step +
                                QStringLiteral(": %1").arg(record.M_SwitchLayerCfg.durationTime)));
        } else if (w[0] == "give-up") {
            held.Release(kIp);
        } else if (w[0] == "other") {
            held.Reported(kOtherIp, other);
        } else {
            QFAIL(qPrintable(step));
        }
    }
    QCOMPARE(held.Owed(kIp), owed);
}

// A report carries every mode's duration: only the mode of the quick take is
// held, and another mode shows what the device reports.
void TestHeldDurations::otherModesAreTheDevices()
{
    MData record;
    record.M_BackupLayerCfg.durationTime = 2;
    HeldDurations held;
    QCOMPARE(held.QuickTake(kIp, BACKUP_MODE, record), 2);
    record.M_BackupLayerCfg.durationTime = 0;
    record.M_MosaicLayerCfg.durationTime = 1;
    record.M_SwitchLayerCfg.durationTime = 3;
    held.Reported(kIp, record);
    QCOMPARE(record.M_BackupLayerCfg.durationTime, uint8_t(2));
    QCOMPARE(record.M_MosaicLayerCfg.durationTime, uint8_t(1));
    QCOMPARE(record.M_SwitchLayerCfg.durationTime, uint8_t(3));
    QCOMPARE(held.Held(kIp, BACKUP_MODE), 2);
    QCOMPARE(held.Held(kIp, MOSAIC_MODE), -1);
}

// A working mode without a take duration holds nothing, but the two
// durations its quick take sends are reported all the same.
void TestHeldDurations::modeWithoutDuration()
{
    MData record;
    record.M_SwitchLayerCfg.durationTime = 3;
    HeldDurations held;
    QCOMPARE(held.QuickTake(kIp, 1, record), 0);
    QCOMPARE(held.Owed(kIp), 0);
    QCOMPARE(held.QuickTake(kIp, SWITCHER_MODE, record), 3);
    QCOMPARE(held.QuickTake(kIp, 1, record), 0);
    QCOMPARE(held.Owed(kIp), 4);
    QVERIFY(HeldDurations::DurationOf(record, 1) == nullptr);
}

QTEST_GUILESS_MAIN(TestHeldDurations)
#include "test_helddurations.moc"
