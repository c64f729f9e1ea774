// The status, logo and schedule sub-pages of the system page as the operator
// uses them, against a simulated processor selected and read back inside the
// private network: the frames it received, the record, and what the pages
// show of its reports.
#include "AppPaths.h"
#include "GuiTest.h"
#include "LinkedDevice.h"
#include "LogoSettingDlg.h"
#include "NestedReports.h"
#include "ProgressHelper.h"
#include "ProgressTest.h"
#include "ScheduleParts.h"
#include "ScheduleTaskDlg.h"
#include "SendCommand.h"
#include "StatusInfoDlg.h"
#include "TestFrames.h"
#include "TestNet.h"
#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

using TestSupport::WaitSenderIdle;

using GuiTest::BoxAnswer;

namespace {

// Writes each value as two lowercase hex digits and joins them, e.g. {0x5A, 2} gives "5a02", the
// form in which frames().payloads() returns the bytes a frame carried.
QString Hex(std::initializer_list<int> bytes)
{
    QString s;
    for (int b : bytes)
        s += QString::asprintf("%02x", b);
    return s;
}

// A task's date and time fields as the record and the device keep them.
void SetTaskTime(ScheduleTask& task, const QDateTime& when)
{
    // The year is kept as its offset from 2000 in one byte, e.g. 2027 becomes 27, so only years
    // 2000 to 2255 fit.
    task.year = uint8_t(when.date().year() - 2000);
    task.month = uint8_t(when.date().month());
    task.day = uint8_t(when.date().day());
    task.hour = uint8_t(when.time().hour());
    task.minute = uint8_t(when.time().minute());
    task.second = uint8_t(when.time().second());
}

}  // namespace

// Every test works on one simulated device that is linked once in initTestCase. Before each test,
// init waits until nothing more is arriving from it. readBack_ keeps the record as it was first
// read, and tests that change shared record fields restore them from it.
class TestSubPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void statusTexts_data();
    void statusTexts();
    void statusShowsTheDevicesReports();

    void logoStateTexts_data();
    void logoStateTexts();
    void logoSaveIsRefusedOnARotatedLayer_data();
    void logoSaveIsRefusedOnARotatedLayer();
    void logoSaveShowsItsProgress();
    void logoProgressOnScreenTakesNoReportInside();
    void logoDeleteShowsNoLogo();

    void scheduleSetFromTheStartState();
    void scheduleSetWritesOptionPeriodAndPreset_data();
    void scheduleSetWritesOptionPeriodAndPreset();
    void scheduleClearTasksZeroesOnlyOptions();
    void scheduleStatusReports();
    void scheduleIgnoresWhatNoWidgetCanShow();
    void scheduleDateShowsDigitsInEveryLanguage_data();
    void scheduleDateShowsDigitsInEveryLanguage();
    void scheduleCalendarWeekStartsAlikeEitherWay_data();
    void scheduleCalendarWeekStartsAlikeEitherWay();
    void scheduleEntryOnALongStoredTask_data();
    void scheduleEntryOnALongStoredTask();
    void scheduleRangeFollowsTheShownTask();

private:
    // This is the handler's current record, the same object the pages read and that the device's
    // reports update.
    MData& data() { return *device_.handler()->GetCurrentMData(); }
    // Task 11 on the device and in the record: every day from when, preset 1.
    bool storeDailyTask(const QDateTime& when);
    // Task i as the simulated device keeps it.
    QJsonObject simTask(int i);
    // Opens the date/time edit's pop-up calendar and picks the day so many
    // days from the shown one, with the keys; false when the pop-up does not
    // open or close.
    static bool pickNeighbourDay(QDateTimeEdit* edit, int days);

    // Linked once and kept for the whole run, so frames and the record carry over from test to
    // test unless a test restores them.
    LinkedDevice device_;
    // A copy taken right after the link, so it is not touched by what later tests write into
    // data().
    MData readBack_;
};

// The timings are set before the link, so the link already runs with the 300 ms inquiry delay.
void TestSubPages::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    InitAppResources();
    MiddleHandler::LinkTimings timings;
    timings.inquiryDelayMs = 300;
    MiddleHandler::GetInstance()->SetTimings(timings);
    QVERIFY(device_.link(LinkedDevice::oneDevice()));
    readBack_ = data();
}

void TestSubPages::init()
{
    // Nothing of the previous test is still to arrive.
    QVERIFY(device_.settle());
}

// The simulated device is stopped first, then the handler is shut down.
void TestSubPages::cleanupTestCase()
{
    device_.stop();
    device_.handler()->ShutdownForTest();
}

// b and a go into both version fields of every board, and b also into ethVersion. For example,
// 0x12 and 0xAB on the main board print as B0012 A00AB, in four uppercase digits. An empty date
// leaves a trailing space. Kinds 2 and 9 give no label text.
void TestSubPages::statusTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("main board, no date") << 0 << 0x12 << 0xAB << "" << "Main Board: B0012 A00AB ";
    QTest::newRow("UI board with date")
        << 1 << 0xBEEF << 2 << "Mar 1 2019 10:26:25" << "UI Board: BBEEF A0002 Mar 1 2019 10:26:25";
    QTest::newRow("Ethernet board") << 3 << 0x0203 << 0 << "" << "Eth Board: V0203";
    QTest::newRow("voltages: no label") << 2 << 1 << 1 << "" << "";
    QTest::newRow("unknown kind") << 9 << 1 << 1 << "" << "";
}

void TestSubPages::statusTexts()
{
    QFETCH(int, kind);
    QFETCH(int, b);
    QFETCH(int, a);
    QFETCH(QString, date);
    QFETCH(QString, text);
    MachineInfo info;
    for (BoardVersion& board : info.board)
        board = {uint16_t(b), uint16_t(a), date};
    info.ethVersion = uint16_t(b);
    QCOMPARE(StatusInfoDlg::BoardText(VerInfo_Enum(kind), info), text);

    info.stdVoltage[0] = 3300;
    info.voltage[0] = 3287;
    // Index 6 has a standard value but no measured voltage, so its text shows 0 mv next to the
    // standard 65535.
    info.stdVoltage[6] = 65535;
    QCOMPARE(StatusInfoDlg::VoltageText(info, 0), QStringLiteral("Voltage,(STD: 3300 mv),3287 mv"));
    QCOMPARE(StatusInfoDlg::VoltageText(info, 6), QStringLiteral("Voltage,(STD: 65535 mv),0 mv"));
}

// Built before any inquiry, the page shows the values the record already holds. Those are the main
// board label and seven voltage rows that are still empty.
void TestSubPages::statusShowsTheDevicesReports()
{
    StatusInfoDlg page(nullptr);
    auto* label = page.findChild<QLabel*>("label");
    auto* label3 = page.findChild<QLabel*>("label_3");
    auto* table = page.findChild<QTableView*>("tableView");
    QCOMPARE(label->text(), QStringLiteral("Main Board: B0000 A0001 Jan 7 2019 15:00:25"));
    QCOMPARE(table->model()->rowCount(), 7);
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Electrical state"));
    QVERIFY(table->model()->index(0, 0).data().toString().isEmpty());

    // The system page asks for the voltages; the boards report as they like.
    QSignalSpy voltages(device_.handler(), &MiddleHandler::SigUIRefreshMachineElectric);
    QSignalSpy versions(device_.handler(), &MiddleHandler::SigUIRefreshMachineVer);
    // One inquiry is sent for each kind. The one-byte payloads come back in send order, so the
    // voltage inquiry goes out as 02.
    for (uint8_t kind : {VER_ELECTRIC, VER_MAINBOARD, VER_UIBOARD, VER_ETHBOARD})
        SendCommand(&kind, SEND_INQUIREVERCMD, nullptr, QString());
    // The voltage report raises the electric signal once, and each of the three boards raises the
    // version signal once.
    QTRY_COMPARE(voltages.count(), 1);
    QTRY_COMPARE(versions.count(), 3);
    QCOMPARE(device_.frames().payloads(0x0710, 1), (QStringList{"02", "00", "01", "03"}));

    QCOMPARE(label->text(), QStringLiteral("Main Board: B0003 A0070 Mar 12 2024 10:41:07"));
    QCOMPARE(page.findChild<QLabel*>("label_2")->text(),
             QStringLiteral("UI Board: B0001 A002D Jan 30 2024 16:05:51"));
    QCOMPARE(page.findChild<QLabel*>("label_4")->text(), QStringLiteral("Eth Board: V0203"));
    QCOMPARE(label3->text(), QStringLiteral("Z7050 Ver:1.04"));
    const QStringList rows = {"(STD: 5000 mv),5020 mv", "(STD: 3300 mv),3310 mv",
                              "(STD: 2500 mv),2490 mv", "(STD: 1800 mv),1805 mv",
                              "(STD: 1500 mv),1497 mv", "(STD: 1200 mv),1203 mv",
                              "(STD: 1000 mv),998 mv"};
    for (int row = 0; row < 7; ++row) {
        const QModelIndex cell = table->model()->index(row, 0);
        QCOMPARE(cell.data().toString(), "Voltage," + rows[row]);
        // Every voltage cell is centred, and the table cannot be edited by double-clicking.
        QCOMPARE(cell.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    QVERIFY(!(table->editTriggers() & QAbstractItemView::DoubleClicked));
}

// Only states 0, 3 and 6 produce text, and the others, including 200, give an empty string. Modes
// 0, 2 and 4 have names. Mode 7 leaves the name out but keeps the two spaces before it.
void TestSubPages::logoStateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << 0 << "LOGO  None  ";
    QTest::newRow("saved, mosaic") << 3 << 0 << "LOGO  Saved    1920 x 1080  Mosaic Mode";
    QTest::newRow("loaded, switcher") << 6 << 2 << "LOGO  Loaded    1920 x 1080  HDMI Switcher";
    QTest::newRow("saved, backup") << 3 << 4 << "LOGO  Saved    1920 x 1080  Backup Mode";
    QTest::newRow("saved, unknown mode") << 3 << 7 << "LOGO  Saved    1920 x 1080  ";
    QTest::newRow("saving") << 2 << 0 << "";
    QTest::newRow("loading") << 5 << 0 << "";
    QTest::newRow("state 4") << 4 << 0 << "";
    QTest::newRow("state 200") << 200 << 0 << "";
}

void TestSubPages::logoStateTexts()
{
    QFETCH(int, state);
    QFETCH(int, mode);
    QFETCH(QString, text);
    LogoInfo info;
    info.state = uint8_t(state);
    info.workMode = mode;
    info.width = 1920;
    info.height = 1080;
    QCOMPARE(LogoSettingDlg::StateText(info), text);
}

void TestSubPages::logoSaveIsRefusedOnARotatedLayer_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("mosaic") << int(MOSAIC_MODE);
    QTest::newRow("switcher") << int(SWITCHER_MODE);
    QTest::newRow("backup") << int(BACKUP_MODE);
}

// Layer 3's button selects layer index 2, whose rotation is set here. Start then only shows the
// message, so just the Load frame (operation 4) and the Delete frame (operation 7) reach the
// device. Each frame begins with the 0x5A placed in M_LogoInfo.op.
void TestSubPages::logoSaveIsRefusedOnARotatedLayer()
{
    QFETCH(int, mode);
    LogoSettingDlg page(nullptr);
    data().M_AllCfg.workMode = mode;
    data().M_MosaicLayerCfg.layer[2].rotation = 1;
    data().M_LogoInfo.op = 0x5A;
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_4"), Qt::LeftButton);  // Layer 3

    const BoxAnswer told(QDialogButtonBox::Ok);
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_6"), Qt::LeftButton);  // Start
    QTRY_COMPARE(told.text(), QStringLiteral("Layer Roation Is On,Can't Save Logo."));
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton"), Qt::LeftButton);    // Load
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_9"), Qt::LeftButton);  // Delete
    QVERIFY(WaitSenderIdle(device_.handler()));
    // Byte 0 repeats the device's last report; then mode, side (Preview),
    // layer and operation.
    QCOMPARE(device_.frames().payloads(0x0605, 5),
             (QStringList{Hex({0x5A, mode, 1, 2, 4}), Hex({0x5A, mode, 1, 2, 7})}));
    // Sending the Load and Delete frames also copies the mode they carried into
    // M_LogoInfo.workMode.
    QCOMPARE(data().M_LogoInfo.workMode, mode);

    // The rotation and the mode go back to the device's values, so later tests do not find them
    // changed.
    data().M_MosaicLayerCfg.layer[2].rotation = readBack_.M_MosaicLayerCfg.layer[2].rotation;
    data().M_AllCfg.workMode = readBack_.M_AllCfg.workMode;
}

void TestSubPages::logoSaveShowsItsProgress()
{
    LogoSettingDlg page(nullptr);
    page.show();
    auto* bar = page.findChild<ProgressHelper*>()->dialog()->findChild<QProgressBar*>();
    QVERIFY(bar);
    QSignalSpy values(bar, &QProgressBar::valueChanged);
    QSignalSpy reports(device_.handler(), &MiddleHandler::SigUIRefreshLogoData);
    auto* text = page.findChild<QLineEdit*>("lineEdit");
    text->setText(QStringLiteral("stale"));

    // Mosaic mode hides the sides; the last checked one (Preview) still counts.
    data().M_AllCfg.workMode = MOSAIC_MODE;
    page.On_SigUIRefreshAllCfg();
    QVERIFY(page.findChild<QPushButton*>("pushButton_7")->isHidden());
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_6"), Qt::LeftButton);
    QVERIFY(WaitSenderIdle(device_.handler()));
    // mid(2) drops byte 0. What is left is mode 0 for mosaic, side 1 for Preview, layer 0 and
    // operation 1, the one Start sends.
    QCOMPARE(device_.frames().payloads(0x0605, 5).value(0).mid(2), Hex({0, 1, 0, 1}));

    // State 2 at 0 %: the label and an empty text field.
    QTRY_VERIFY(reports.count() >= 1);
    QCOMPARE(page.findChild<ProgressHelper*>()->dialog()->labelText(),
             QStringLiteral("Logo Saving"));
    QCOMPARE(text->text(), QString());
    // The four reports are 0, 40 and 100 %, then the saved logo. Only the first two bar values are
    // checked, because the reset at 100 % changes the value again.
    QTRY_COMPARE(reports.count(), 4);
    QList<int> seen;
    for (const QList<QVariant>& v : values)
        seen << v.at(0).toInt();
    // 100 % resets the dialog, which hides it; the saved logo's report
    // leaves it alone.
    QCOMPARE(seen.mid(0, 2), (QList<int>{0, 40}));
    // A reset QProgressDialog reports -1 as its value.
    QCOMPARE(page.findChild<ProgressHelper*>()->dialog()->value(), -1);
    QCOMPARE(page.findChild<ProgressHelper*>()->dialog()->labelText(),
             QStringLiteral("Logo Saving"));
    QVERIFY(!page.findChild<ProgressHelper*>()->dialog()->isVisible());
    QVERIFY(text->text().startsWith(QStringLiteral("LOGO  Saved    ")));
    QVERIFY(text->text().endsWith(QStringLiteral("  Mosaic Mode")));
    QVERIFY(page.findChild<QPushButton*>("pushButton")->isEnabled());
}

// The device's saving progress reaches the dialog on screen after each report
// is handled: no datagram is taken in while one is.
void TestSubPages::logoProgressOnScreenTakesNoReportInside()
{
    // The watch gets the signal before the page exists and is told again once the page has
    // connected to it.
    NestedReports watch(device_.handler(), &MiddleHandler::SigUIRefreshLogoData);
    LogoSettingDlg page(nullptr);
    watch.pageConnected(&MiddleHandler::SigUIRefreshLogoData);
    page.show();
    QProgressDialog* dialog = page.findChild<ProgressHelper*>()->dialog();
    // On screen from its first step, so that the reports after it find it there.
    dialog->setMinimumDuration(0);
    // Meanwhile a report that no page here shows: test patterns on.
    watch.postOnceWhile([dialog] { return dialog->isVisible(); },
                        TestFrames::Short(0x05F1, QByteArray::fromHex("01010000")),
                        TestNet::kDeviceIp1);
    QSignalSpy reports(device_.handler(), &MiddleHandler::SigUIRefreshLogoData);
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_6"), Qt::LeftButton);

    // 0, 40 and 100 %, then the saved logo.
    QTRY_COMPARE(reports.count(), 4);
    // Either the dialog never showed and nothing was posted, or the posted frame has been
    // delivered.
    QTRY_VERIFY(!watch.posted() || watch.delivered());
    QCOMPARE(watch.nested(), 0);
    QVERIFY(ProgressTest::ClosedForGood(dialog));
    QVERIFY(page.findChild<QLineEdit*>("lineEdit")
                ->text()
                .startsWith(QStringLiteral("LOGO  Saved    ")));
}

// Deleting brings one report. The page then shows the same text as state 0 and turns Load off.
void TestSubPages::logoDeleteShowsNoLogo()
{
    LogoSettingDlg page(nullptr);
    QSignalSpy reports(device_.handler(), &MiddleHandler::SigUIRefreshLogoData);
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_9"), Qt::LeftButton);
    QTRY_COMPARE(reports.count(), 1);
    QCOMPARE(page.findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("LOGO  None  "));
    QVERIFY(!page.findChild<QPushButton*>("pushButton")->isEnabled());
}

// On a fresh page, task 0 is selected, every preset button is off, and the period spin box is
// hidden.
void TestSubPages::scheduleSetFromTheStartState()
{
    ScheduleTaskDlg page(nullptr);
    QVERIFY(TaskButton(&page, 0)->isChecked());
    for (int i = 0; i < ScheduleTaskDlg::kPresetCount; ++i)
        QVERIFY(!PresetButton(&page, i)->isEnabled());
    QVERIFY(page.findChild<QSpinBox*>("spinBox")->isHidden());

    // The device reported task 0 disabled, "Every Day" with preset 0.
    ScheduleTask& task = data().M_TaskCfg.task[0];
    task.flag = 0;
    task.option = 2;
    task.presetId = 0;
    page.findChild<QDateTimeEdit*>("dateTimeEdit")
        ->setDateTime(QDateTime(QDate(2027, 3, 4), QTime(5, 6, 7)));
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_4"), Qt::LeftButton);  // Set
    // Once the sender is idle, the single 16-byte frame holds task index 0, then year 27, month,
    // day, hour, minute and second. Bytes 11 to 15 are option, period, a zero byte, the enabled
    // flag 01 and the preset.
    QVERIFY(WaitSenderIdle(device_.handler()));
    // Option and preset kept; the period is the spin box's; 01 enabled.
    QCOMPARE(device_.frames().payloads(0x0607, 16),
             QStringList{Hex({0x00, 0x0E, 0x01, 0x55, 0, 27, 3, 4, 5, 6, 7, 2, 1, 0, 1, 0})});
    // The record takes the sent values: 2027 is stored as 27, and the period takes the hidden spin
    // box's value of 1.
    QCOMPARE(int(task.year), 27);
    QCOMPARE(int(task.period), 1);
    QVERIFY(TaskIndicator(&page, 0)->isChecked());
}

// The buttons give these options: pushButton_8 is option 3, pushButton_5 (Skip) is option 0 and
// pushButton_6 is option 1. The Only Once row sets no period but expects the 45 left in task 7 by
// the rows before it, so the rows depend on their order.
void TestSubPages::scheduleSetWritesOptionPeriodAndPreset_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("indicator");
    QTest::newRow("Period, 45 min") << QStringList{"pushButton_8"} << 3 << 45 << true;
    QTest::newRow("Period then Skip keeps the period")
        << QStringList{"pushButton_8", "pushButton_5"} << 0 << 45 << false;
    QTest::newRow("Only Once") << QStringList{"pushButton_6"} << 1 << 45 << true;
}

void TestSubPages::scheduleSetWritesOptionPeriodAndPreset()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, option);
    QFETCH(int, period);
    QFETCH(bool, indicator);
    ScheduleTaskDlg page(nullptr);
    // Presets 0, 1, 2 and 5 are stored: their buttons are enabled.
    page.On_SigUiRefreshPresetValid();
    QVERIFY(PresetButton(&page, 5)->isEnabled());
    QVERIFY(!PresetButton(&page, 6)->isEnabled());
    QTest::mouseClick(TaskButton(&page, 7), Qt::LeftButton);
    QTest::mouseClick(PresetButton(&page, 5), Qt::LeftButton);
    // A checked preset that a report then disables still counts.
    data().M_PresetValid[MOSAIC_MODE][5] = 0;
    page.On_SigUiRefreshPresetValid();
    QVERIFY(!PresetButton(&page, 5)->isEnabled());
    QVERIFY(PresetButton(&page, 5)->isChecked());

    auto* spin = page.findChild<QSpinBox*>("spinBox");
    for (const QString& name : clicks) {
        QTest::mouseClick(page.findChild<QPushButton*>(name), Qt::LeftButton);
        if (name == "pushButton_8") {
            QVERIFY(!spin->isHidden());
            spin->setValue(period);
        }
    }
    // The spin box is shown only while option 3 is checked.
    QCOMPARE(spin->isHidden(), option != 3);
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_4"), Qt::LeftButton);
    const ScheduleTask& task = data().M_TaskCfg.task[7];
    QCOMPARE(int(task.option), option);
    QCOMPARE(int(task.period), period);
    QCOMPARE(int(task.presetId), 5);
    QCOMPARE(TaskIndicator(&page, 7)->isChecked(), indicator);
    QVERIFY(WaitSenderIdle(device_.handler()));
    const QString sent = device_.frames().payloads(0x0607, 16).value(0);
    // Hex position 22 is byte 11, so these ten digits are option, period, the zero byte, the
    // enabled flag and the preset, 5.
    QCOMPARE(sent.mid(22, 10), Hex({option, period, 0, 1, 5}));
    data().M_PresetValid[MOSAIC_MODE][5] = 1;
}

// Clear sets every task's option to 0 and leaves period, preset and day as they were. It sends one
// two-byte frame, 01ff, and the device answers with a task report.
void TestSubPages::scheduleClearTasksZeroesOnlyOptions()
{
    ScheduleTaskDlg page(nullptr);
    QSignalSpy status(device_.handler(), &MiddleHandler::SigUIRefreshTaskData);
    QTest::mouseClick(TaskButton(&page, 2), Qt::LeftButton);  // "Period", 30 min
    QVERIFY(!page.findChild<QSpinBox*>("spinBox")->isHidden());
    QVERIFY(page.findChild<QPushButton*>("pushButton_8")->isChecked());
    const TaskCfg before = data().M_TaskCfg;

    QTest::mouseClick(page.findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    for (int i = 0; i < ScheduleTaskDlg::kTaskCount; ++i) {
        const ScheduleTask& t = data().M_TaskCfg.task[i];
        QCOMPARE(int(t.option), 0);
        QCOMPARE(int(t.period), int(before.task[i].period));
        QCOMPARE(int(t.presetId), int(before.task[i].presetId));
        QCOMPARE(int(t.day), int(before.task[i].day));
        QVERIFY(!TaskIndicator(&page, i)->isChecked());
    }
    QVERIFY(page.findChild<QPushButton*>("pushButton_5")->isChecked());
    QVERIFY(page.findChild<QSpinBox*>("spinBox")->isHidden());
    QVERIFY(WaitSenderIdle(device_.handler()));
    QCOMPARE(device_.frames().payloads(0x0607, 2), QStringList{"01ff"});
    QTRY_VERIFY(status.count() >= 1);
}

// Run, Stop and a status-2 command send 0201, 0200 and 0202. Each one brings exactly one task
// report.
void TestSubPages::scheduleStatusReports()
{
    ScheduleTaskDlg page(nullptr);
    auto* run = page.findChild<QPushButton*>("pushButton_2");
    auto* stop = page.findChild<QPushButton*>("pushButton_3");
    QSignalSpy status(device_.handler(), &MiddleHandler::SigUIRefreshTaskData);
    QTest::mouseClick(run, Qt::LeftButton);
    QTRY_COMPARE(status.count(), 1);
    QVERIFY(run->isChecked());
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_COMPARE(status.count(), 2);
    QVERIFY(stop->isChecked() && !run->isChecked());

    // Status 2 leaves Run and Stop, but the current task and the indicators
    // are shown again.
    data().M_TaskCfg.task[4].option = 1;
    QTest::mouseClick(TaskButton(&page, 4), Qt::LeftButton);
    data().M_TaskCfg.task[4].option = 3;
    const uint8_t two = 2;
    SendCommand(&two, SEND_TASKRUNCMD, nullptr, QString());
    QTRY_COMPARE(status.count(), 3);
    QCOMPARE(int(data().M_TaskCfg.status), 2);
    QVERIFY(stop->isChecked() && !run->isChecked());
    QVERIFY(page.findChild<QPushButton*>("pushButton_8")->isChecked());
    QVERIFY(TaskIndicator(&page, 4)->isChecked());
    QVERIFY(WaitSenderIdle(device_.handler()));
    QCOMPARE(device_.frames().payloads(0x0607, 2), (QStringList{"0201", "0200", "0202"}));
}

void TestSubPages::scheduleIgnoresWhatNoWidgetCanShow()
{
    ScheduleTaskDlg page(nullptr);
    auto* edit = page.findChild<QDateTimeEdit*>("dateTimeEdit");
    const QDateTime shown(QDate(2026, 12, 24), QTime(18, 0, 0));
    edit->setDateTime(shown);
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_7"), Qt::LeftButton);
    page.On_SigUiRefreshPresetValid();
    QTest::mouseClick(PresetButton(&page, 1), Qt::LeftButton);

    // Task 9 gets a month, day, hour, option and preset that no widget can show. The page keeps
    // the shown date-time, the option button and preset 1, but the spin box still takes period 77.
    ScheduleTask& bad = data().M_TaskCfg.task[9];
    bad = ScheduleTask();
    bad.month = 13;
    bad.day = 40;
    bad.hour = 25;
    bad.option = 9;
    bad.presetId = 20;
    bad.period = 77;
    QTest::mouseClick(TaskButton(&page, 9), Qt::LeftButton);
    QCOMPARE(edit->dateTime(), shown);
    QVERIFY(page.findChild<QPushButton*>("pushButton_7")->isChecked());
    QVERIFY(PresetButton(&page, 1)->isChecked());
    QCOMPARE(page.findChild<QSpinBox*>("spinBox")->value(), 77);
    // A preset id of 255 also leaves preset 1 checked.
    bad.presetId = 255;
    QTest::mouseClick(TaskButton(&page, 9), Qt::LeftButton);
    QVERIFY(PresetButton(&page, 1)->isChecked());

    // A working mode outside the validity rows leaves the preset buttons.
    for (int mode : {7, -1}) {
        data().M_AllCfg.workMode = mode;
        page.On_SigUiRefreshPresetValid();
        QVERIFY(PresetButton(&page, 1)->isEnabled());
        QVERIFY(!PresetButton(&page, 3)->isEnabled());
    }
    data().M_AllCfg.workMode = readBack_.M_AllCfg.workMode;
}

void TestSubPages::scheduleDateShowsDigitsInEveryLanguage_data()
{
    QTest::addColumn<QString>("pack");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("calendarLocale");
    // The main window's form keeps the Chinese locale in every language.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QTest::newRow("English") << "English" << chinese << "en_US";
    QTest::newRow("simplified Chinese") << "Chinese" << chinese << "zh_CN";
    QTest::newRow("traditional Chinese") << "ChineseTrad" << chinese << "zh_TW";
    QTest::newRow("no pack, English locale")
        << QString() << QLocale(QLocale::English, QLocale::UnitedStates) << "en_US";
}

void TestSubPages::scheduleDateShowsDigitsInEveryLanguage()
{
    QFETCH(QString, pack);
    QFETCH(QLocale, locale);
    QFETCH(QString, calendarLocale);
    QWidget window;
    window.setLocale(locale);
    auto* page = new ScheduleTaskDlg(&window);
    auto* edit = page->findChild<QDateTimeEdit*>("dateTimeEdit");
    // The operator reaches the pop-up from the shown page.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The language is switched with the page built, as the operator does.
    QTranslator translator;
    // The English row also loads a pack. Only the last row runs without a translator and relies on
    // the English locale alone.
    if (!pack.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(LEDZ_LANGUAGE_DIR "/KSV_Z9050_%1.qm").arg(pack)));
        QCoreApplication::installTranslator(&translator);
    }
    // The guard removes the translator even when a check fails, so the next row starts without it.
    const auto removeTranslator =
        qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    // The pop-up's month and weekday names are the language's.
    QTRY_COMPARE(edit->calendarWidget()->locale().name(), calendarLocale);
    // A day 45 days ahead lies inside the allowed range, so the edit shows it as stored.
    const QDate day = QDate::currentDate().addDays(45);
    SetTaskTime(data().M_TaskCfg.task[3], QDateTime(day, QTime(7, 5, 0)));
    QTest::mouseClick(TaskButton(page, 3), Qt::LeftButton);
    QCOMPARE(edit->locale(), locale);
    // The text must be ASCII digits in the yyyy-MM-dd HH:mm:ss form, whatever the window's locale.
    QCOMPARE(edit->text(),
             QString::asprintf("%04d-%02d-%02d 07:05:00", day.year(), day.month(), day.day()));
}

void TestSubPages::scheduleCalendarWeekStartsAlikeEitherWay_data()
{
    QTest::addColumn<QString>("pack");
    QTest::addColumn<QString>("calendarLocale");
    QTest::newRow("simplified Chinese") << "Chinese" << "zh_CN";
    QTest::newRow("traditional Chinese") << "ChineseTrad" << "zh_TW";
    QTest::newRow("English") << "English" << "en_US";
}

// The language chosen at the start is in place before the page is first
// shown and builds its calendar; switched later, it reaches a built one.
void TestSubPages::scheduleCalendarWeekStartsAlikeEitherWay()
{
    QFETCH(QString, pack);
    QFETCH(QString, calendarLocale);
    // A computer whose own weeks start on Monday.
    const QLocale computer;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restoreDefault = qScopeGuard([&] { QLocale::setDefault(computer); });
    // The first weekday with the language chosen at the start, and switched to.
    QMap<bool, Qt::DayOfWeek> firstDay;
    // Each pass builds its own window, page and translator. The two passes differ only in whether
    // the translator is installed before or after the window is shown.
    for (const bool atStart : {true, false}) {
        QWidget window;
        window.setLocale(QLocale(QLocale::Chinese, QLocale::China));
        auto* page = new ScheduleTaskDlg(&window);
        auto* edit = page->findChild<QDateTimeEdit*>("dateTimeEdit");
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(LEDZ_LANGUAGE_DIR "/KSV_Z9050_%1.qm").arg(pack)));
        const auto removeTranslator =
            qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        if (atStart)
            QCoreApplication::installTranslator(&translator);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!atStart)
            QCoreApplication::installTranslator(&translator);
        QTRY_COMPARE(edit->calendarWidget()->locale().name(), calendarLocale);
        firstDay[atStart] = edit->calendarWidget()->firstDayOfWeek();
    }
    QCOMPARE(firstDay[true], firstDay[false]);
    // As the pop-up has always started its weeks in these languages.
    QCOMPARE(firstDay[false], Qt::Sunday);
}

// The task is written into the record and sent to the device. The result is whether the device
// then settles.
bool TestSubPages::storeDailyTask(const QDateTime& when)
{
    ScheduleTask task;
    task.index = 11;
    SetTaskTime(task, when);
    task.option = 2;
    task.period = 5;
    task.presetId = 1;
    data().M_TaskCfg.task[11] = task;
    SendCommand(&task, SEND_TASKCONFIGCMD, nullptr, QString());
    return device_.settle();
}

// The task is read from the JSON state that the simulator dumps for the first device address.
QJsonObject TestSubPages::simTask(int i)
{
    const QJsonObject state = device_.sim().dumpedState(TestNet::kDeviceIp1);
    return state.value("M_TaskCfg").toObject().value("task").toArray().at(i).toObject();
}

void TestSubPages::scheduleEntryOnALongStoredTask_data()
{
    // The stored task: the 10th of this month, this many years on (back
    // beyond the first day the operator may enter, a year ago, or on beyond
    // the last, a hundred years on), at 20:10:50.
    QTest::addColumn<int>("years");
    // What the operator does: a section of the edit stepped up or down, or
    // the next or previous day picked in the pop-up calendar.
    QTest::addColumn<QStringList>("steps");
    // The day sent: the stored one, or the first or last the operator may
    // enter.
    QTest::addColumn<QString>("day");
    QTest::addColumn<QTime>("time");
    const QTime stored(20, 10, 50);
    using Steps = QStringList;
    QTest::newRow("untouched") << -3 << Steps{} << "stored" << stored;
    QTest::newRow("hour up") << -3 << Steps{"hour+"} << "stored" << QTime(21, 10, 50);
    QTest::newRow("hour down") << -3 << Steps{"hour-"} << "stored" << QTime(19, 10, 50);
    QTest::newRow("minute up") << -3 << Steps{"minute+"} << "stored" << QTime(20, 11, 50);
    QTest::newRow("minute down") << -3 << Steps{"minute-"} << "stored" << QTime(20, 9, 50);
    QTest::newRow("hour up twice, minute down")
        << -3 << Steps{"hour+", "hour+", "minute-"} << "stored" << QTime(22, 9, 50);
    QTest::newRow("far: hour up") << 120 << Steps{"hour+"} << "stored" << QTime(21, 10, 50);
    QTest::newRow("far: minute down") << 120 << Steps{"minute-"} << "stored" << QTime(20, 9, 50);
    QTest::newRow("day up") << -3 << Steps{"day+"} << "first" << stored;
    QTest::newRow("hour up, then year up")
        << -3 << Steps{"hour+", "year+"} << "first" << QTime(21, 10, 50);
    QTest::newRow("day down: no day before the stored one")
        << -3 << Steps{"day-"} << "stored" << stored;
    QTest::newRow("far: day down") << 120 << Steps{"day-"} << "last" << stored;
    QTest::newRow("next day picked") << -3 << Steps{"pick+"} << "first" << stored;
    QTest::newRow("minute down, then next day picked")
        << -3 << Steps{"minute-", "pick+"} << "first" << QTime(20, 9, 50);
    QTest::newRow("far: day before picked") << 120 << Steps{"pick-"} << "last" << stored;
}

void TestSubPages::scheduleEntryOnALongStoredTask()
{
    QFETCH(int, years);
    QFETCH(QStringList, steps);
    QFETCH(QString, day);
    QFETCH(QTime, time);
    const QDate today = QDate::currentDate();
    // Every month has a 10th. Three years back lies before today-365, and 120 years on lies after
    // today+36500.
    const QDate storedDay(today.year() + years, today.month(), 10);
    const QDateTime stored(storedDay, QTime(20, 10, 50));
    QVERIFY(storeDailyTask(stored));
    ScheduleTaskDlg page(nullptr);
    // The operator reaches the pop-up from the shown page.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.On_SigUiRefreshPresetValid();
    auto* edit = page.findChild<QDateTimeEdit*>("dateTimeEdit");
    QTest::mouseClick(TaskButton(&page, 11), Qt::LeftButton);
    QCOMPARE(edit->dateTime(), stored);
    QVERIFY(page.findChild<QPushButton*>("pushButton_7")->isChecked());
    QVERIFY(PresetButton(&page, 1)->isChecked());

    for (const QString& step : steps) {
        // A trailing + steps up and anything else steps down. chopped(1) drops that sign to leave
        // the section name.
        const Qt::Key key = step.endsWith('+') ? Qt::Key_Up : Qt::Key_Down;
        const QString what = step.chopped(1);
        if (what == "pick") {
            QVERIFY(pickNeighbourDay(edit, step.endsWith('+') ? 1 : -1));
            continue;
        }
        const QMap<QString, QDateTimeEdit::Section> sections = {
            {"year", QDateTimeEdit::YearSection},
            {"day", QDateTimeEdit::DaySection},
            {"hour", QDateTimeEdit::HourSection},
            {"minute", QDateTimeEdit::MinuteSection}};
        edit->setCurrentSection(sections.value(what));
        QTest::keyClick(edit, key);
    }
    // A step that moves off the stored day lands inside the allowed range. For example, day up on
    // a day three years back gives the 11th, which is still before today-365, so the edit holds
    // today-365 with the time unchanged.
    const QMap<QString, QDate> days = {
        {"stored", storedDay}, {"first", today.addDays(-365)}, {"last", today.addDays(36500)}};
    const QDateTime sent(days.value(day), time);
    QCOMPARE(edit->dateTime(), sent);

    // The preset changes too; "Set" sends what the edit shows.
    QTest::mouseClick(PresetButton(&page, 2), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_4"), Qt::LeftButton);
    QVERIFY(WaitSenderIdle(device_.handler()));
    const QDate d = sent.date();
    // After preset 2 is clicked, the frame for task 11 keeps option 2 and period 5 and carries
    // preset 2 in its last byte.
    QCOMPARE(device_.frames().payloads(0x0607, 16),
             QStringList{Hex({0x00, 0x0E, 0x01, 0x55, 11, d.year() - 2000, d.month(), d.day(),
                              time.hour(), time.minute(), time.second(), 2, 5, 0, 1, 2})});
    // The check waits until the simulator holds preset 2 before comparing its kept date-time, and
    // the record's, with what was sent.
    QTRY_COMPARE(simTask(11)["presetId"].toInt(), 2);
    const QJsonObject kept = simTask(11);
    QCOMPARE(
        QDateTime(QDate(2000 + kept["year"].toInt(), kept["month"].toInt(), kept["day"].toInt()),
                  QTime(kept["hour"].toInt(), kept["minute"].toInt(), kept["second"].toInt())),
        sent);
    const ScheduleTask& record = data().M_TaskCfg.task[11];
    QCOMPARE(QDateTime(QDate(2000 + record.year, record.month, record.day),
                       QTime(record.hour, record.minute, record.second)),
             sent);
}

// The click lands 8 px from the right edge at half height. Right or Left then moves the calendar's
// selection by one day, and Return picks it. The result is false if the pop-up does not open or
// does not close.
bool TestSubPages::pickNeighbourDay(QDateTimeEdit* edit, int days)
{
    // The edit's drop-down arrow, at its right end.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 8, edit->height() / 2));
    QCalendarWidget* calendar = edit->calendarWidget();
    if (!QTest::qWaitFor([calendar] { return calendar->isVisible(); }))
        return false;
    auto* view = calendar->findChild<QTableView*>();
    QTest::keyClick(view, days > 0 ? Qt::Key_Right : Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Return);
    return QTest::qWaitFor([calendar] { return !calendar->isVisible(); });
}

// A stored day two years back moves the minimum date back to that day. Selecting a task ten days
// ahead brings back the minimum of today-365. The guard restores task 0 afterwards.
void TestSubPages::scheduleRangeFollowsTheShownTask()
{
    const QDateTime stored(QDate::currentDate().addYears(-2), QTime(7, 45, 0));
    QVERIFY(storeDailyTask(stored));
    ScheduleTaskDlg page(nullptr);
    auto* edit = page.findChild<QDateTimeEdit*>("dateTimeEdit");
    const QDate earliest = edit->minimumDate();
    QCOMPARE(earliest, QDate::currentDate().addDays(-365));
    QTest::mouseClick(TaskButton(&page, 11), Qt::LeftButton);
    QCOMPARE(edit->dateTime(), stored);
    QCOMPARE(edit->minimumDate(), stored.date());

    // A task within the range brings the operator's range back.
    ScheduleTask& near = data().M_TaskCfg.task[0];
    const ScheduleTask before = near;
    const auto restore = qScopeGuard([&] { near = before; });
    const QDateTime soon(QDate::currentDate().addDays(10), QTime(18, 30, 0));
    SetTaskTime(near, soon);
    QTest::mouseClick(TaskButton(&page, 0), Qt::LeftButton);
    QCOMPARE(edit->dateTime(), soon);
    QCOMPARE(edit->minimumDate(), earliest);
}

LEDZ_GUI_TEST_MAIN(TestSubPages)
#include "test_subpages.moc"
