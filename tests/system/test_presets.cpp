// The preset page as the operator uses it: its buttons, name edits and the
// control keyboard's preset keys, against a simulated processor selected and
// read back inside the private network. Asserts the frames the processor
// received, the record and the key lamps.
#include "AppPaths.h"
#include "CustomMsgBox.h"
#include "GuiTest.h"
#include "KeyLamps.h"
#include "MiddleHandler.h"
#include "LinkedDevice.h"
#include "PresetDlg.h"
#include "TestNet.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using TestSupport::WaitSenderIdle;

using GuiTest::BoxAnswer;

namespace {

// The presets of working mode 0 that the processor's state holds.
const QVector<int> kStoredPresets = {0, 1, 2, 5};

// The two colour values of one key's lamp. The assertions below expect a to be lit for an empty
// preset and b for a stored one, with 2 for the checked preset and 1 for the others.
struct LampColours {
    int a;
    int b;
};

// Reads the global lamp table as it stands now. key indexes entries directly, so it must lie
// between 0 and KeyLampTable::kKeyCount - 1, as the loops below keep it.
LampColours Lamp(int key)
{
    const KeyLampEntry& e = KeyLamps().entries[key];
    return {e.colorA, e.colorB};
}

// Preset i's widgets by their names: its load button and name edit in the
// recall group, its save button in the store group.
template <typename W>
W* PresetWidget(const PresetDlg* page, const char* group, int i)
{
    // The load button and the save button of a preset both carry its index as object name, so the
    // group is looked up first to tell them apart; i counts from 0 while the button text shows i +
    // 1.
    return page->findChild<QGroupBox*>(QLatin1String(group))->findChild<W*>(QString::number(i));
}

QPushButton* LoadButton(const PresetDlg* page, int i)
{
    return PresetWidget<QPushButton>(page, "groupBox", i);
}

QLineEdit* NameEdit(const PresetDlg* page, int i)
{
    return PresetWidget<QLineEdit>(page, "groupBox", i);
}

QPushButton* SaveButton(const PresetDlg* page, int i)
{
    return PresetWidget<QPushButton>(page, "groupBox_2", i);
}

}  // namespace

// One page, one linked device and one handler serve every test function. init() only settles the
// link and clears the spy, so each test that writes names, validity or the working mode into the
// shared record puts them back before it ends.
class TestPresets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void startsEmptyAndShowsTheReport();
    void sourceRowFollowsTheWorkingMode_data();
    void sourceRowFollowsTheWorkingMode();
    void keysRecallPresets_data();
    void keysRecallPresets();
    void sourceButtonsSendTheSource();
    void saveAsksThenStores_data();
    void saveAsksThenStores();
    void clearPresetClearsTheCheckedOne();
    void renameChangesOnlyTheModesName();
    void workingModeOutsideTheTablesTouchesNothing();
    void clearAllPresets();

private:
    // The payloads (hex) of the preset frames (0x0603) the processor has
    // received since the test began.
    QStringList presetFrames() const;
    // The exact count matters: waiting for at least count and then requiring equality fails a test
    // that drew an unexpected extra report. With count 0 the wait returns at once after the sender
    // is idle.
    bool waitForPresetReports(int count);
    // The handler's record of the current device; tests write into it directly to set up what the
    // page shows.
    MData& data() { return *h_->GetCurrentMData(); }

    // The simulated processor, linked once in initTestCase and stopped in cleanupTestCase.
    LinkedDevice device_;
    std::unique_ptr<PresetDlg> page_;
    // Counts SigUiRefreshPresetValid from the handler, cleared in init so counts start at each
    // test.
    std::unique_ptr<QSignalSpy> presetReports_;
    // Belongs to the linked device; only borrowed here.
    MiddleHandler* h_ = nullptr;
};

void TestPresets::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    InitAppResources();
    MiddleHandler::LinkTimings timings;
    timings.inquiryDelayMs = 300;
    // Set on the handler before the device is linked.
    MiddleHandler::GetInstance()->SetTimings(timings);
    QVERIFY(device_.link(LinkedDevice::oneDevice()));
    h_ = device_.handler();
    page_ = std::make_unique<PresetDlg>(nullptr);
    // Created after the link and the page exist; init clears it before every test anyway.
    presetReports_ = std::make_unique<QSignalSpy>(h_, &MiddleHandler::SigUiRefreshPresetValid);
    // Every test assumes the device starts in mosaic mode, the row kStoredPresets describes.
    QCOMPARE(data().M_AllCfg.workMode, int32_t(MOSAIC_MODE));
}

void TestPresets::init()
{
    // Nothing of the previous test is still to arrive.
    QVERIFY(device_.settle());
    // Without this, reports from an earlier test would count toward waitForPresetReports.
    presetReports_->clear();
    // Tests below switch the working mode; each starts again from mosaic.
    data().M_AllCfg.workMode = MOSAIC_MODE;
}

void TestPresets::cleanupTestCase()
{
    // Torn down in the reverse order of setup: page first, then the device, then the handler.
    page_.reset();
    device_.stop();
    if (h_)
        h_->ShutdownForTest();
}

QStringList TestPresets::presetFrames() const
{
    // Payloads come back as hex strings such as "010102", compared whole in the tests.
    return device_.frames().payloads(0x0603, 3);
}

// Until the program has handled count validity reports since the test began.
bool TestPresets::waitForPresetReports(int count)
{
    return WaitSenderIdle(h_) &&
           QTest::qWaitFor([&] { return presetReports_->count() >= count; }, 10000) &&
           presetReports_->count() == count;
}

void TestPresets::startsEmptyAndShowsTheReport()
{
    // A new page rather than page_, so no validity report has reached it yet: everything but the
    // save buttons is disabled.
    PresetDlg fresh(nullptr);
    for (int i = 0; i < PresetDlg::kPresetCount; ++i) {
        QVERIFY(!LoadButton(&fresh, i)->isEnabled());
        QVERIFY(!NameEdit(&fresh, i)->isEnabled());
        QVERIFY(SaveButton(&fresh, i)->isEnabled());
        QCOMPARE(NameEdit(&fresh, i)->text(), QString::number(i + 1));
    }
    QVERIFY(fresh.findChild<QLabel*>("label")->isHidden());
    QVERIFY(fresh.findChild<QPushButton*>("pushButton")->isChecked());

    // The read-back's validity report has reached the page: the stored
    // presets are enabled, an empty name shows the preset's number.
    data().M_PresetName[MOSAIC_MODE][1] = QStringLiteral("Opening");
    // The slot is called directly, in place of the handler's signal.
    page_->On_SigUiRefreshPresetValid();
    for (int i = 0; i < PresetDlg::kPresetCount; ++i) {
        // For example preset 5 is enabled and preset 3 is not; the load button text is the number
        // either way.
        QCOMPARE(LoadButton(page_.get(), i)->isEnabled(), kStoredPresets.contains(i));
        QCOMPARE(NameEdit(page_.get(), i)->isEnabled(), kStoredPresets.contains(i));
        QCOMPARE(LoadButton(page_.get(), i)->text(), QString::number(i + 1));
    }
    QCOMPARE(NameEdit(page_.get(), 0)->text(), QStringLiteral("1"));
    QCOMPARE(NameEdit(page_.get(), 1)->text(), QStringLiteral("Opening"));
    // Restored because page_ and the record are shared with later tests.
    data().M_PresetName[MOSAIC_MODE][1].clear();
    // Redrawing the page from the record sends nothing to the processor.
    QVERIFY(presetFrames().isEmpty());
}

void TestPresets::sourceRowFollowsTheWorkingMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("shown");
    // Only the switcher mode shows the source row.
    QTest::newRow("mosaic") << int(MOSAIC_MODE) << false;
    QTest::newRow("switcher") << int(SWITCHER_MODE) << true;
    QTest::newRow("backup") << int(BACKUP_MODE) << false;
}

void TestPresets::sourceRowFollowsTheWorkingMode()
{
    QFETCH(int, mode);
    QFETCH(bool, shown);
    const auto row = {page_->findChild<QWidget*>("label"),
                      page_->findChild<QWidget*>("pushButton"),
                      page_->findChild<QWidget*>("pushButton_2")};
    // From the system page's signal...
    page_->On_sigSysWorkModeChange(SystemWorkingMode(mode));
    for (QWidget* w : row)
        QCOMPARE(!w->isHidden(), shown);
    // ...and from the record after a read-back, one redraw per burst.
    page_->On_sigSysWorkModeChange(SystemWorkingMode(shown ? MOSAIC_MODE : SWITCHER_MODE));
    data().M_AllCfg.workMode = mode;
    for (int i = 0; i < 3; ++i)
        emit h_->SigUIRefreshAllCfg();
    QTRY_COMPARE(!page_->findChild<QWidget*>("label")->isHidden(), shown);
    for (QWidget* w : row)
        QCOMPARE(!w->isHidden(), shown);
    // Both the record and the page go back to mosaic for the next row.
    data().M_AllCfg.workMode = MOSAIC_MODE;
    page_->On_sigSysWorkModeChange(MOSAIC_MODE);
}

void TestPresets::keysRecallPresets_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("lampA");
    QTest::addColumn<int>("lampB");
    // Preset keys map as key = 13 + preset. Key 15 recalls stored preset 2 and sends one frame.
    // Key 16 checks empty preset 3 with no frame, its lamp lit on a. Keys 12 and 33 fall outside
    // the preset keys and change nothing.
    QTest::newRow("key 15, preset 2 stored") << 15 << QStringList{"010102"} << 2 << 0 << 2;
    QTest::newRow("key 16, preset 3 empty") << 16 << QStringList{} << 3 << 2 << 0;
    QTest::newRow("key 32, preset 19 empty") << 32 << QStringList{} << 19 << 2 << 0;
    QTest::newRow("key 12: no preset key") << 12 << QStringList{} << -1 << 0 << 0;
    QTest::newRow("key 33: no preset key") << 33 << QStringList{} << -1 << 0 << 0;
}

void TestPresets::keysRecallPresets()
{
    QFETCH(int, key);
    QFETCH(QStringList, frames);
    QFETCH(int, checked);
    QFETCH(int, lampA);
    QFETCH(int, lampB);

    page_->On_SigUiRefreshPresetValid();
    // No load button checked before the key.
    for (int i = 0; i < PresetDlg::kPresetCount; ++i) {
        // An auto-exclusive button cannot be unchecked while checked, so exclusivity is dropped
        // around setChecked(false).
        LoadButton(page_.get(), i)->setAutoExclusive(false);
        LoadButton(page_.get(), i)->setChecked(false);
        LoadButton(page_.get(), i)->setAutoExclusive(true);
    }
    // A fresh table, so the last loop can see that a key outside the presets wrote no lamp.
    KeyLamps() = KeyLampTable();

    page_->ClickPresetByKey(key);
    QVERIFY(WaitSenderIdle(h_));
    QCOMPARE(presetFrames(), frames);
    // The processor answers a recall with its validity report.
    QVERIFY(waitForPresetReports(frames.size()));
    for (int i = 0; i < PresetDlg::kPresetCount; ++i) {
        QCOMPARE(LoadButton(page_.get(), i)->isChecked(), i == checked);
        if (checked < 0)
            continue;
        // Every preset lamp is written again: plain, by its validity.
        const LampColours lamp = Lamp(13 + i);
        const bool stored = kStoredPresets.contains(i);
        // Worked for key 15: preset 2 is stored and checked, so a=0 and b=2. Preset 0 is stored,
        // so a=0 and b=1. Preset 3 is empty, so a=1 and b=0.
        const int shown = i == checked ? 2 : 1;
        QCOMPARE(lamp.a, stored ? 0 : shown);
        QCOMPARE(lamp.b, stored ? shown : 0);
        QCOMPARE(int(KeyLamps().entries[13 + i].kind), int(LAMP_PLAIN));
    }
    if (checked >= 0) {
        QCOMPARE(Lamp(key).a, lampA);
        QCOMPARE(Lamp(key).b, lampB);
    } else {
        // A sum of zero means neither colour was set on any key.
        for (int i = 0; i < KeyLampTable::kKeyCount; ++i)
            QCOMPARE(Lamp(i).a + Lamp(i).b, 0);
    }
}

void TestPresets::sourceButtonsSendTheSource()
{
    // Switcher mode shows the source row. The clicks go in the order pushButton_2, then
    // pushButton, matching the frames "010400" then "010401", and the pair is exclusive.
    page_->On_sigSysWorkModeChange(SWITCHER_MODE);
    QTest::mouseClick(page_->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    QTest::mouseClick(page_->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(WaitSenderIdle(h_));
    QCOMPARE(presetFrames(), (QStringList{"010400", "010401"}));
    QVERIFY(page_->findChild<QPushButton*>("pushButton")->isChecked());
    QVERIFY(!page_->findChild<QPushButton*>("pushButton_2")->isChecked());
    page_->On_sigSysWorkModeChange(MOSAIC_MODE);
}

void TestPresets::saveAsksThenStores_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("saveChecked");
    // Presets 7, 8 and 10 are all empty at the start, so each row begins from an unsaved preset.
    // Answer 0 is neither button: the box is closed without a choice, which leaves the save button
    // checked, unlike Cancel.
    QTest::newRow("Ok") << 7 << int(QDialogButtonBox::Ok) << QStringList{"010007"} << true
                        << true;
    QTest::newRow("Cancel") << 8 << int(QDialogButtonBox::Cancel) << QStringList{} << false
                            << false;
    QTest::newRow("closed by the title row") << 10 << 0 << QStringList{} << false << true;
}

void TestPresets::saveAsksThenStores()
{
    QFETCH(int, preset);
    QFETCH(int, answer);
    QFETCH(QStringList, frames);
    QFETCH(bool, stored);
    QFETCH(bool, saveChecked);
    // The lamp key of the preset, as in keysRecallPresets.
    const int key = 13 + preset;
    page_->On_SigUiRefreshPresetValid();
    const LampColours lampBefore = Lamp(key);

    // Made before the click that opens the box; the box's text is read from it afterwards.
    const BoxAnswer asked{QDialogButtonBox::StandardButton(answer)};
    QTest::mouseClick(SaveButton(page_.get(), preset), Qt::LeftButton);
    QCOMPARE(asked.text(), QStringLiteral("Save Preset?"));
    // At once, before the device reports: the load button and the record.
    QCOMPARE(LoadButton(page_.get(), preset)->isEnabled(), stored);
    QCOMPARE(NameEdit(page_.get(), preset)->isEnabled(), stored);
    QCOMPARE(data().M_PresetValid[MOSAIC_MODE][preset] != 0, stored);
    QCOMPARE(SaveButton(page_.get(), preset)->isChecked(), saveChecked);
    // The lamp waits for the device's report, unlike the buttons and the record.
    QCOMPARE(Lamp(key).a, lampBefore.a);
    QCOMPARE(Lamp(key).b, lampBefore.b);

    QVERIFY(WaitSenderIdle(h_));
    QCOMPARE(presetFrames(), frames);
    QVERIFY(waitForPresetReports(frames.size()));
    if (stored) {
        // The lamp follows the device's report.
        QCOMPARE(Lamp(key).a, 0);
        QCOMPARE(Lamp(key).b, 1);
    }
}

void TestPresets::clearPresetClearsTheCheckedOne()
{
    page_->On_SigUiRefreshPresetValid();
    for (int i = 0; i < PresetDlg::kPresetCount; ++i) {
        LoadButton(page_.get(), i)->setAutoExclusive(false);
        LoadButton(page_.get(), i)->setChecked(false);
        LoadButton(page_.get(), i)->setAutoExclusive(true);
    }
    QPushButton* clear = page_->findChild<QPushButton*>("pushButton_4");

    // Nothing checked: asked, then nothing sent.
    const BoxAnswer asked(QDialogButtonBox::Ok);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(asked.text(), QStringLiteral("Clear The Preset?"));
    // Refused: nothing sent either.
    QTest::mouseClick(LoadButton(page_.get(), 1), Qt::LeftButton);
    const BoxAnswer answer1(QDialogButtonBox::Cancel);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(LoadButton(page_.get(), 1)->isChecked());

    // Ok clears preset 1: the page and the record change at once, and "010201" follows. Two
    // reports come back, one each for the recall and the clear.
    const BoxAnswer answer2(QDialogButtonBox::Ok);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(!LoadButton(page_.get(), 1)->isEnabled());
    QVERIFY(!LoadButton(page_.get(), 1)->isChecked());
    QVERIFY(!NameEdit(page_.get(), 1)->isEnabled());
    QCOMPARE(data().M_PresetValid[MOSAIC_MODE][1], uint8_t(0));
    QVERIFY(WaitSenderIdle(h_));
    QCOMPARE(presetFrames(), (QStringList{"010101", "010201"}));
    QVERIFY(waitForPresetReports(2));
    QCOMPARE(data().M_PresetValid[MOSAIC_MODE][1], uint8_t(0));
}

void TestPresets::renameChangesOnlyTheModesName()
{
    // Preset 5 is valid only in the backup row and named only in the mosaic row. The edit
    // therefore shows "6", from backup's empty name, not "Mosaic five".
    data().M_AllCfg.workMode = BACKUP_MODE;
    data().M_PresetValid[BACKUP_MODE][5] = 1;
    data().M_PresetName[MOSAIC_MODE][5] = QStringLiteral("Mosaic five");
    page_->On_SigUiRefreshPresetValid();
    QLineEdit* edit = NameEdit(page_.get(), 5);
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->text(), QStringLiteral("6"));

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Finale"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(data().M_PresetName[BACKUP_MODE][5], QStringLiteral("Finale"));
    QCOMPARE(data().M_PresetName[MOSAIC_MODE][5], QStringLiteral("Mosaic five"));
    // This check also relies on earlier tests having cleared the names they set.
    for (int mode : {0, 1, 2, 3, 4})
        for (int i = 0; i < PresetDlg::kPresetCount; ++i)
            if (!(i == 5 && (mode == BACKUP_MODE || mode == MOSAIC_MODE)))
                QVERIFY(data().M_PresetName[mode][i].isEmpty());
    // Names never go to the device.
    QVERIFY(WaitSenderIdle(h_));
    QVERIFY(presetFrames().isEmpty());

    data().M_PresetName[MOSAIC_MODE][5].clear();
    data().M_PresetName[BACKUP_MODE][5].clear();
    data().M_PresetValid[BACKUP_MODE][5] = 0;
}

void TestPresets::workingModeOutsideTheTablesTouchesNothing()
{
    page_->On_SigUiRefreshPresetValid();
    // A copy of the record, compared after each round.
    const MData before = data();
    QVector<bool> enabled;
    for (int i = 0; i < PresetDlg::kPresetCount; ++i)
        enabled << LoadButton(page_.get(), i)->isEnabled();
    KeyLamps() = KeyLampTable();

    for (int mode : {7, -1, 5}) {
        data().M_AllCfg.workMode = mode;
        page_->On_SigUiRefreshPresetValid();
        // Key 16 checks empty preset 3 without a frame. The clear below then clears that checked
        // preset, which sends "010203".
        page_->ClickPresetByKey(16);
        // The commands still go out; the tables stay as they are.
        const BoxAnswer answer3(QDialogButtonBox::Ok);
        QTest::mouseClick(SaveButton(page_.get(), 9), Qt::LeftButton);
        const BoxAnswer answer4(QDialogButtonBox::Ok);
        QTest::mouseClick(page_->findChild<QPushButton*>("pushButton_4"), Qt::LeftButton);
        NameEdit(page_.get(), 9)->setText(QStringLiteral("x"));
        // setText does not emit editingFinished, so the signal is raised by hand to commit the
        // rename.
        emit NameEdit(page_.get(), 9)->editingFinished();
        // Neither dirty nor coloured: with the mode outside the tables, no lamp was written.
        for (int i = 0; i < KeyLampTable::kKeyCount; ++i)
            QCOMPARE(int(KeyLamps().entries[i].dirty) + Lamp(i).a + Lamp(i).b, 0);
        for (int m = 0; m < MDataLimits::kWorkModes; ++m)
            for (int i = 0; i < PresetDlg::kPresetCount; ++i)
                QCOMPARE(data().M_PresetName[m][i], before.M_PresetName[m][i]);
    }
    data().M_AllCfg.workMode = MOSAIC_MODE;
    QVERIFY(WaitSenderIdle(h_));
    // Each round: the save of 9, then the clear of the checked 3.
    QCOMPARE(presetFrames(), (QStringList{"010009", "010203", "010009", "010203", "010009",
                                          "010203"}));
    // The device's reports name its own working mode's row.
    QVERIFY(waitForPresetReports(6));
    QCOMPARE(data().M_PresetValid[MOSAIC_MODE][9], uint8_t(1));
}

void TestPresets::clearAllPresets()
{
    data().M_PresetName[MOSAIC_MODE][0] = QStringLiteral("Walk-in");
    page_->On_SigUiRefreshPresetValid();
    // Cancel clears nothing: preset 0 stays enabled.
    const BoxAnswer answer5(QDialogButtonBox::Cancel);
    QTest::mouseClick(page_->findChild<QPushButton*>("pushButton_3"), Qt::LeftButton);
    QVERIFY(LoadButton(page_.get(), 0)->isEnabled());

    // Ok disables every preset and zeroes the record at once, before the single frame is sent.
    const BoxAnswer asked(QDialogButtonBox::Ok);
    QTest::mouseClick(page_->findChild<QPushButton*>("pushButton_3"), Qt::LeftButton);
    QCOMPARE(asked.text(), QStringLiteral("Clear All Presets?"));
    for (int i = 0; i < PresetDlg::kPresetCount; ++i) {
        QVERIFY(!LoadButton(page_.get(), i)->isEnabled());
        QVERIFY(!NameEdit(page_.get(), i)->isEnabled());
        QCOMPARE(data().M_PresetValid[MOSAIC_MODE][i], uint8_t(0));
    }
    QVERIFY(WaitSenderIdle(h_));
    QCOMPARE(presetFrames(), QStringList{"010355"});
    // The device's all-zero report keeps everything disabled; names stay.
    QVERIFY(waitForPresetReports(1));
    for (int i = 0; i < PresetDlg::kPresetCount; ++i) {
        QVERIFY(!LoadButton(page_.get(), i)->isEnabled());
        QVERIFY(!NameEdit(page_.get(), i)->isEnabled());
    }
    // Preset 0 keeps its name; preset 1, unnamed, shows its number.
    QCOMPARE(NameEdit(page_.get(), 0)->text(), QStringLiteral("Walk-in"));
    QCOMPARE(NameEdit(page_.get(), 1)->text(), QStringLiteral("2"));
    // Keys 13 to 32 are the preset keys; all empty, so b is dark and a is lit on each.
    for (int i = 13; i <= 32; ++i) {
        QCOMPARE(Lamp(i).b, 0);
        QVERIFY(Lamp(i).a > 0);
    }
}

LEDZ_GUI_TEST_MAIN(TestPresets)
#include "test_presets.moc"
