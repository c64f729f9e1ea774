// The picture page as the operator uses it: through its sliders, lists and
// buttons, against a simulated processor in the private test network,
// asserting the frames the processor received and the record.
#include "AppPaths.h"
#include "ColorManagementDlg.h"
#include "CustomMsgBox.h"
#include "GuiTest.h"
#include "KSV_PicSetDlg.h"
#include "LayerPicSetTabDlg.h"
#include "MiddleHandler.h"
#include "MouseEvents.h"
#include "NeoSliderComb.h"
#include "PageHelper.h"
#include "PictureParts.h"
#include "ProcSim.h"
#include "SendCommand.h"
#include "TestNet.h"
#include "TestSupport.h"
#include "test_picture_support.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace TestNet;
using namespace PictureTest;
using TestSupport::WaitReadBackEnds;
using TestSupport::WaitSenderIdle;

namespace {

const QString kMac = QStringLiteral("02:4b:53:00:00:20");
constexpr int kPictureCode = 0x0651;
constexpr int kAllCfgCode = 0x0601;

// Looks up the QSlider named "slider" inside a slider combination. Qt's findChild gives null when
// there is none, and every caller dereferences the result.
QSlider* Groove(NeoSliderComb* comb)
{
    return comb->findChild<QSlider*>(QStringLiteral("slider"));
}

// The text the combination's value box shows. It can differ from the slider position: level 17
// reads "OFF", and gamma position 25 reads "2.5".
QString BoxText(NeoSliderComb* comb)
{
    return comb->findChild<QLineEdit*>(QStringLiteral("valueBox"))->text();
}

// Position, value box and enabled state of a slider, as one text.
QString Shows(NeoSliderComb* comb)
{
    // Gives one string such as "25 2.5 on", so a single QCOMPARE checks position, box text and
    // lock state together.
    QSlider* s = Groove(comb);
    return QStringLiteral("%1 %2 %3")
        .arg(s->value())
        .arg(BoxText(comb))
        .arg(s->isEnabled() ? "on" : "off");
}

// Red, green, blue in that order, matching the "R G B" rows the tests compare against.
QStringList ShowsRgb(LayerPicSetTabDlg* tab)
{
    return {Shows(TabSlider(tab, SLIDER_RED)), Shows(TabSlider(tab, SLIDER_GREEN)),
            Shows(TabSlider(tab, SLIDER_BLUE))};
}

// Builds a style option that mirrors the slider's current range, position and steps, so the style
// returns the handle or groove rectangle in the slider's own coordinates. Mouse events can then be
// aimed at real parts under any style.
QRect SliderPart(QSlider* s, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    opt.upsideDown = false;
    opt.subControls = QStyle::SC_All;
    // Styles read the horizontal state flag, not only the orientation field, when they lay out a
    // slider, so both are set.
    if (s->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, part, s);
}

QRect HandleRect(QSlider* s)
{
    return SliderPart(s, QStyle::SC_SliderHandle);
}

// Runs the action on a zero-delay timer, which fires only once the event loop turns. Call it
// before the click that opens the box: that click blocks inside the box's own loop, where the
// timer then fires. The pointer is null when the active modal widget is not a CustomMsgBox.
void WhenModal(std::function<void(CustomMsgBox*)> action)
{
    QTimer::singleShot(
        0, [action] { action(qobject_cast<CustomMsgBox*>(QApplication::activeModalWidget())); });
}

QJsonObject Child(const QJsonObject& o, const QString& key)
{
    // A missing key yields an empty object, so SetField can create a set that the state file
    // lacks.
    return o.value(key).toObject();
}

// Sets state[set][array][index][field] = value in a record shaped as JSON.
void SetField(QJsonObject& state, const QString& set, const QString& array, int index,
              const QString& field, int value)
{
    // QJsonObject and QJsonArray return copies, so each level is copied, changed and written back
    // from the inside out. For example, SetField(state, "M_BackupLayerCfg", "layer", 0, "bMain",
    // 1) rewrites layer 0, then the array, then the set.
    QJsonObject s = Child(state, set);
    QJsonArray a = s.value(array).toArray();
    QJsonObject item = a.at(index).toObject();
    item.insert(field, value);
    a.replace(index, item);
    s.insert(array, a);
    state.insert(set, s);
}

void SetAll(QJsonObject& state, const QString& field, int value)
{
    // Changes one field of the summary set "M_AllCfg", keeping its other fields.
    QJsonObject all = Child(state, "M_AllCfg");
    all.insert(field, value);
    state.insert("M_AllCfg", all);
}

void SetPicture(QJsonObject& state, const QString& set, int index, const QList<int>& v)
{
    // The order of v is the order of these fields, which is the order Picture() returns, so a list
    // written here compares directly with a record entry. v needs at least seven values.
    const char* fields[] = {"brightness", "contrast",   "saturation", "colorTempMode",
                            "colorTempR", "colorTempG", "colorTempB"};
    for (int i = 0; i < 7; ++i)
        SetField(state, set, "picture", index, fields[i], v[i]);
}

QList<int> Picture(const LayerPictureCfg& p)
{
    // Same order as SetPicture's fields: brightness, contrast, saturation, temperature mode, then
    // red, green, blue.
    return {p.brightness, p.contrast,   p.saturation, p.colorTempMode,
            p.colorTempR, p.colorTempG, p.colorTempB};
}

QList<int> Repeat(int n, int code)
{
    // Repeat(2, kPictureCode) gives the list of two picture codes that two frames should produce.
    return QVector<int>(n, code).toList();
}

// Bytes P0.. of a payload.
QList<int> Bytes(const QByteArray& payload, int from, int count)
{
    // Stops at the payload's end, so a short frame gives a shorter list and fails the comparison
    // instead of reading past it.
    QList<int> out;
    for (int i = from; i < from + count && i < payload.size(); ++i)
        out << uint8_t(payload[i]);
    return out;
}

}  // namespace

// QtTest runs each private slot as a test, with init before and cleanup after each one. The _data
// slots feed rows to the slot of the same name.
class TestPicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sliderStepsSendOncePerChange_data();
    void sliderStepsSendOncePerChange();
    void addressPerWorkingMode_data();
    void addressPerWorkingMode();
    void colourTemperature();
    void resetAllLayers_data();
    void resetAllLayers();
    void colourScenesAndGamma();
    void brightLevelAndLayerReset();
    void redrawFromDevice();
    void projectLoadRedrawsEverything();
    void tabRedrawRaisesNothing();
    void escapeKeepsThePage();

private:
    QJsonObject baseState() const;
    void startDevice(const QJsonObject& state);
    void readBack();
    // The device log's length now; since(mark) then returns only the frames device 1 received
    // after this point.
    int mark() const { return sim->logLines().size(); }
    QList<RxFrame> since(int from) const { return Received(*sim, kDeviceIp1, from); }

    // The shared handler singleton, not owned here; it is reset around each test rather than
    // recreated.
    MiddleHandler* h = nullptr;
    // Set only by startDevice, so it is null in the tests that run without a device.
    std::unique_ptr<ProcSim> sim;
    std::unique_ptr<KSV_PicSetDlg> page;
    // Holds state.json. Each startDevice overwrites it, and the directory is removed with the test
    // object.
    QTemporaryDir dir;
    // The handler's record before any device was chosen. It is restored in init and cleanup so
    // that tests which write the fallback record directly leave nothing behind.
    MData fallbackBefore;
};

void TestPicture::initTestCase()
{
    InitAppResources();
    // QSignalSpy can only record a signal whose argument types are registered metatypes, which
    // FindSliderValueChange(float, PicSlider) needs.
    qRegisterMetaType<PicSlider>("PicSlider");
    // The device link's lines are many; the one test that reads the page's
    // lines turns them on.
    QLoggingCategory::setFilterRules(QStringLiteral("ledz.device.debug=false"));
    h = MiddleHandler::GetInstance();
    fallbackBefore = *h->GetCurrentMData();
}

void TestPicture::init()
{
    // The record is restored after ResetForTest so every test starts from the same fallback,
    // whatever an earlier test wrote into it.
    h->ResetForTest();
    *h->GetCurrentMData() = fallbackBefore;
    page = std::make_unique<KSV_PicSetDlg>(nullptr);
    page->show();
    // Slider geometry and mouse positions are only meaningful once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
}

void TestPicture::cleanup()
{
    // The page goes first, then the simulator, then the handler's state is reset.
    page.reset();
    sim.reset();
    h->ResetForTest();
    *h->GetCurrentMData() = fallbackBefore;
}

void TestPicture::cleanupTestCase()
{
    // h is null only if initTestCase stopped before reading the singleton.
    if (h)
        h->ShutdownForTest();
}

QJsonObject TestPicture::baseState() const
{
    QFile f(ProcSim::stateFile("z7050-1.json"));
    // An unreadable file, like unparsable JSON, yields an empty object, which startDevice's first
    // check rejects.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// The device becomes the selected one, as after the operator chose it.
void TestPicture::startDevice(const QJsonObject& state)
{
    // A failed QVERIFY in this helper returns from the helper only. The calling test goes on and
    // fails at its own later checks.
    QVERIFY(!state.isEmpty());
    const QString path = dir.filePath("state.json");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(state).toJson());
    f.close();
    sim = std::make_unique<ProcSim>();
    // On failure, the simulator's error text becomes the failure message.
    QVERIFY2(sim->start(
                 {"--device", kDeviceIp1 + "," + kMac, "--state", path, "--status-interval", "0"}),
             qPrintable(sim->errors()));
    // Its reply to a search puts it in the device list.
    QVERIFY(h->OpenBroadcastPort(kPcIp, kBroadcastLocalPort));
    // Repeats the search until the device answers; the selected flag is not used.
    QVERIFY(TestSupport::SearchUntil([this] {
        bool selected = false;
        return h->FindMDataByIp(kDeviceIp1, &selected) != nullptr;
    }));
    // Selection comes first, then the unicast remote and port, so commands sent afterwards go to
    // this device.
    h->SelectMachine(kDeviceIp1);
    QCOMPARE(h->GetCurrentIp(), kDeviceIp1);
    QVERIFY(h->SetUnicastRemote(kDeviceIp1, kDevicePort));
    QVERIFY(h->OpenUnicastPort(kPcIp, kDevicePort));
}

void TestPicture::readBack()
{
    // The spy exists before the request is sent, so an end signal arriving quickly is still
    // counted.
    QSignalSpy ends(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    QVERIFY(WaitReadBackEnds(h, ends, 1));
    // The page's one redraw after the read-back. Redraws that ran between
    // the replies may already show parts of the new record, so run the
    // coalesced one that follows the last reply, not wait for any value.
    QVERIFY(page->findChild<RedrawCoalescer*>());
    // Runs the redraw queued after the last reply. QTRY then confirms the level slider matches the
    // record, which marks that redraw as done.
    GuiTest::runQueuedRedraws(page.get());
    QTRY_COMPARE(Groove(BrightLevel(page.get()))->value(),
                 int(h->GetCurrentMData()->M_AllCfg.brightLevel));
}

void TestPicture::sliderStepsSendOncePerChange_data()
{
    // action picks the gesture; frames is how many picture frames that gesture must produce. The
    // drag's five moves still count as one change.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("frames");
    QTest::newRow("drag") << "drag" << 1;
    QTest::newRow("two keys") << "keys" << 2;
    QTest::newRow("wheel") << "wheel" << 1;
    QTest::newRow("groove") << "groove" << 1;
}

void TestPicture::sliderStepsSendOncePerChange()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(QString, action);
    QFETCH(int, frames);
    // Brightness starts at 30, so any gesture that raises it shows as a value above 30.
    QJsonObject state = baseState();
    SetPicture(state, "M_MosaicLayerCfg", 0, {30, 50, 50, 2, 128, 128, 128});
    startDevice(state);
    readBack();
    LayerPicSetTabDlg* tab = Tab(page.get(), 0);
    QSlider* s = Groove(TabSlider(tab, SLIDER_BRIGHTNESS));
    QTRY_COMPARE(s->value(), 30);
    // Taken after the read-back, so its request and replies are not among the frames checked.
    const int from = mark();

    if (action == "drag") {
        // Presses on the handle's centre and moves right in 8-pixel steps up to 40 pixels before
        // releasing.
        const QPoint start = HandleRect(s).center();
        MouseEvents::press(s, start);
        for (int dx = 8; dx <= 40; dx += 8)
            MouseEvents::move(s, start + QPoint(dx, 0));
        MouseEvents::release(s, start + QPoint(40, 0));
    } else if (action == "keys") {
        s->setFocus();
        QTest::keyClick(s, Qt::Key_Right);
        QTest::keyClick(s, Qt::Key_Right);
    } else if (action == "wheel") {
        // One wheel notch, an angle delta of 120, over the handle.
        const QPoint at = HandleRect(s).center();
        QWheelEvent wheel(at, s->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &wheel);
    } else {
        // A click 3 pixels inside the groove's right end, checked to lie outside the handle, so it
        // is a groove click and not a drag.
        const QRect groove = SliderPart(s, QStyle::SC_SliderGroove);
        const QPoint end(groove.right() - 3, groove.center().y());
        QVERIFY(!HandleRect(s).contains(end));
        QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, end);
        QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, end);
    }
    // The record must already hold the new value once the gesture returns, before any frame is
    // confirmed sent.
    const int value = s->value();
    QVERIFY2(value > 30, qPrintable(QString::number(value)));
    QCOMPARE(int(h->GetCurrentMData()->M_MosaicLayerCfg.picture[0].brightness), value);

    // Frames are compared only after the sender is idle, so none is still queued.
    QVERIFY(WaitSenderIdle(h));
    const QList<RxFrame> got = since(from);
    QVERIFY2(Codes(got) == Repeat(frames, kPictureCode), qPrintable(Describe(got)));
    // Mosaic layer 0: mode 0, LAYERBMAIN 0, layer 0, the picture item, then
    // brightness, contrast, saturation.
    QCOMPARE(Bytes(got.last().payload, 0, 7), QList<int>({0, 0, 0, 1, value, 50, 50}));
}

void TestPicture::addressPerWorkingMode_data()
{
    // mode is the summary's workMode, tab the page tab used, and backupMain the bMain of backup
    // layer 0.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("backupMain");  // LAYERBMAIN of backup layer 0
    QTest::addColumn<QList<int>>("head");  // P0..P3 of the frame; empty: nothing sent

    QTest::newRow("switcher tab 1") << 2 << 1 << 0 << QList<int>{2, 1, 1, 1};
    QTest::newRow("backup tab 0, backup layer") << 4 << 0 << 1 << QList<int>{4, 1, 0, 1};
    QTest::newRow("backup tab 0, main layer") << 4 << 0 << 0 << QList<int>{4, 0, 0, 1};
    QTest::newRow("mosaic tab 3") << 0 << 3 << 0 << QList<int>{0, 0, 3, 1};
    QTest::newRow("working mode 1") << 1 << 0 << 0 << QList<int>{};
}

void TestPicture::addressPerWorkingMode()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(int, mode);
    QFETCH(int, tab);
    QFETCH(int, backupMain);
    QFETCH(QList<int>, head);
    QJsonObject state = baseState();
    // bMain is set in every row but only affects the working-mode-4 rows, where it selects P1.
    SetAll(state, "workMode", mode);
    SetField(state, "M_BackupLayerCfg", "layer", 0, "bMain", backupMain);
    startDevice(state);
    readBack();
    MData* record = h->GetCurrentMData();
    QCOMPARE(record->M_AllCfg.workMode, mode);

    Tabs(page.get())->setCurrentIndex(tab);
    QSlider* s = Groove(TabSlider(Tab(page.get(), tab), SLIDER_CONTRAST));
    QTRY_VERIFY(s->isVisible());
    const int before = s->value();
    const MData recordBefore = *record;
    const int from = mark();
    {
        // Device debug lines are on only around the key click, so the capture sees just that
        // click's lines.
        QLoggingCategory::setFilterRules(QStringLiteral("ledz.device.debug=true"));
        TestSupport::LogCapture log;
        s->setFocus();
        QTest::keyClick(s, Qt::Key_Right);
        QLoggingCategory::setFilterRules(QStringLiteral("ledz.device.debug=false"));
        // The table lookup happens once even when no frame follows, as in the working-mode-1 row.
        QCOMPARE(log.count("tableIndex:"), 1);
        QCOMPARE(log.count("Send CommandType:"), head.isEmpty() ? 0 : 1);
    }
    if (head.isEmpty()) {
        // No layer set: nothing written, nothing queued, nothing sent (a
        // frame sent and acknowledged is in the device's log).
        QCOMPARE(h->PendingShortFrames(), 0);
        QCOMPARE(h->PendingLongFrames(), 0);
        QVERIFY2(since(from).isEmpty(), qPrintable(Describe(since(from))));
        QCOMPARE(Picture(record->M_MosaicLayerCfg.picture[0]),
                 Picture(recordBefore.M_MosaicLayerCfg.picture[0]));
        return;
    }
    // Mode 0 uses the mosaic set at the tab's index, mode 2 the switch set offset by 3, and any
    // other mode the backup set. For example, "switcher tab 1" checks M_SwitchLayerCfg.picture[4].
    const LayerPictureCfg& entry = mode == 0   ? record->M_MosaicLayerCfg.picture[tab]
                                   : mode == 2 ? record->M_SwitchLayerCfg.picture[3 + tab]
                                               : record->M_BackupLayerCfg.picture[tab];
    QCOMPARE(int(entry.contrast), before + 1);
    QVERIFY(WaitSenderIdle(h));
    const QList<RxFrame> got = since(from);
    QVERIFY2(Codes(got) == QList<int>{kPictureCode}, qPrintable(Describe(got)));
    // P0..P3 must equal the row's head. Byte 5 carries the contrast, one step above its value
    // before the click.
    QCOMPARE(Bytes(got[0].payload, 0, 4), head);
    QCOMPARE(Bytes(got[0].payload, 5, 1), QList<int>{before + 1});
    if (mode == 2) {
        // Group 0 of the switch set is never touched.
        QCOMPARE(Picture(record->M_SwitchLayerCfg.picture[tab]),
                 Picture(recordBefore.M_SwitchLayerCfg.picture[tab]));
    }
}

void TestPicture::colourTemperature()
{
    REQUIRE_PRIVATE_NETWORK();
    QJsonObject state = baseState();
    // Layer 2 starts in temperature mode 8 with its own colours 140, 128, 120, which the later
    // steps must keep.
    SetPicture(state, "M_MosaicLayerCfg", 2, {50, 52, 50, 8, 140, 128, 120});
    startDevice(state);
    readBack();
    Tabs(page.get())->setCurrentIndex(2);
    LayerPicSetTabDlg* tab = Tab(page.get(), 2);
    auto* list = tab->findChild<QComboBox*>("comboBox");
    QTRY_COMPARE(list->currentIndex(), 8);
    QCOMPARE(ShowsRgb(tab), QStringList({"140 140 on", "128 128 on", "120 120 on"}));
    LayerPictureCfg& entry = h->GetCurrentMData()->M_MosaicLayerCfg.picture[2];
    list->setFocus();
    // The device reports every picture it gets; each step waits for that
    // report, which would otherwise overwrite the next step's values late.
    QSignalSpy reports(h, &MiddleHandler::SigUIRefreshPictureData);
    int sent = 0;
    // sent accumulates over all steps, so each call waits until every frame so far has been sent
    // and reported.
    const auto settled = [&](int more) {
        sent += more;
        return WaitSenderIdle(h) && QTest::qWaitFor([&] { return reports.count() >= sent; });
    };

    // "9300K": the sliders show its row, locked; the device gets the mode
    // with the record's own red, green and blue.
    int from = mark();
    // List index 5 is "9300K". Its preset values show on the locked sliders, while the frame still
    // carries the record's own 140, 128, 120.
    list->setCurrentIndex(5);
    QCOMPARE(ShowsRgb(tab), QStringList({"107 107 off", "112 112 off", "128 128 off"}));
    QCOMPARE(entry.colorTempMode, 5);
    QVERIFY(settled(1));
    QList<RxFrame> got = since(from);
    QVERIFY2(Codes(got) == QList<int>{kPictureCode}, qPrintable(Describe(got)));
    // Byte 9 is the mode and bytes 10 to 12 are red, green and blue.
    QCOMPARE(Bytes(got[0].payload, 9, 4), QList<int>({5, 140, 128, 120}));

    // "5000K" by the keyboard: mode 1, the entry's colours unchanged.
    from = mark();
    // Index 0 first, then one Down key to index 1, so two picture frames go out, one per list
    // change.
    list->setCurrentIndex(0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), QStringLiteral("5000K"));
    QCOMPARE(entry.colorTempMode, 1);
    QCOMPARE(QList<int>({entry.colorTempR, entry.colorTempG, entry.colorTempB}),
             QList<int>({140, 128, 120}));
    QVERIFY(settled(2));
    got = WithCode(since(from), kPictureCode);
    QCOMPARE(got.size(), 2);  // 4000K on the way, then 5000K
    QCOMPARE(Bytes(got.last().payload, 9, 4), QList<int>({1, 140, 128, 120}));
    // QTRY because the locked sliders move to the 5000K row once the page handles the report.
    QTRY_COMPARE(ShowsRgb(tab), QStringList({"128 128 off", "114 114 off", "103 103 off"}));

    // Custom: the operator's green survives a trip through the list.
    list->setCurrentIndex(8);
    QCOMPARE(ShowsRgb(tab), QStringList({"140 140 on", "128 128 on", "120 120 on"}));
    QVERIFY(settled(1));
    QLineEdit* green = TabSlider(tab, SLIDER_GREEN)->findChild<QLineEdit*>("valueBox");
    green->setFocus();
    // The text is typed before the mark, so only the Return that commits it counts toward the
    // frames.
    green->setText("90");
    from = mark();
    QTest::keyClick(green, Qt::Key_Return);
    QCOMPARE(int(entry.colorTempG), 90);
    QVERIFY(settled(1));
    got = since(from);
    QVERIFY2(Codes(got) == QList<int>{kPictureCode}, qPrintable(Describe(got)));
    QCOMPARE(Bytes(got[0].payload, 9, 4), QList<int>({8, 140, 90, 120}));
    // A trip to index 1 and back to custom: green must come back as 90, not as the value it
    // started with.
    list->setCurrentIndex(1);
    QVERIFY(settled(1));
    list->setCurrentIndex(8);
    QCOMPARE(ShowsRgb(tab), QStringList({"140 140 on", "90 90 on", "120 120 on"}));
    QVERIFY(settled(1));
    // Checked again after the report settles, so a late redraw has not put older values back.
    QTRY_COMPARE(ShowsRgb(tab), QStringList({"140 140 on", "90 90 on", "120 120 on"}));
    QCOMPARE(entry.colorTempMode, 8);
}

void TestPicture::resetAllLayers_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("codes");
    // Cancel sends nothing. OK resets both backup layers, and also sends the summary frame only
    // when the level was not already 17.
    QTest::newRow("cancel") << 10 << false << QList<int>{};
    QTest::newRow("ok, level 10") << 10 << true
                                  << QList<int>{kPictureCode, kPictureCode, kAllCfgCode};
    QTest::newRow("ok, level 17") << 17 << true << QList<int>{kPictureCode, kPictureCode};
}

void TestPicture::resetAllLayers()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(int, level);
    QFETCH(bool, ok);
    QFETCH(QList<int>, codes);
    QJsonObject state = baseState();
    SetAll(state, "workMode", 4);
    SetAll(state, "brightLevel", level);
    SetPicture(state, "M_BackupLayerCfg", 0, {20, 30, 40, 5, 1, 2, 3});
    SetPicture(state, "M_BackupLayerCfg", 1, {21, 31, 41, 8, 4, 5, 6});
    startDevice(state);
    readBack();
    QTRY_COMPARE(Groove(TabSlider(Tab(page.get(), 1), SLIDER_SATURATION))->value(), 41);
    // Copied before the click, so the cancel row can show that nothing changed.
    const MData before = *h->GetCurrentMData();
    const int from = mark();

    // Queued before the click because the click blocks while the confirmation box is open.
    WhenModal([ok](CustomMsgBox* box) {
        QVERIFY(box);
        box->findChild<QDialogButtonBox*>()
            ->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    });
    // Direct children only, so this finds the page's own "pushButton" and not a tab's button of
    // the same name.
    QTest::mouseClick(page->findChild<QPushButton*>("pushButton", Qt::FindDirectChildrenOnly),
                      Qt::LeftButton);
    QVERIFY(WaitSenderIdle(h));
    const QList<RxFrame> got = since(from);
    QVERIFY2(Codes(got) == codes, qPrintable(Describe(got)));
    const MData& after = *h->GetCurrentMData();
    if (!ok) {
        QCOMPARE(Picture(after.M_BackupLayerCfg.picture[0]),
                 Picture(before.M_BackupLayerCfg.picture[0]));
        QCOMPARE(Picture(after.M_BackupLayerCfg.picture[1]),
                 Picture(before.M_BackupLayerCfg.picture[1]));
        QCOMPARE(Groove(BrightLevel(page.get()))->value(), level);
        return;
    }
    // Brightness, contrast, saturation 50 and 6500K; the colours stay.
    QCOMPARE(Picture(after.M_BackupLayerCfg.picture[0]), QList<int>({50, 50, 50, 2, 1, 2, 3}));
    QCOMPARE(Picture(after.M_BackupLayerCfg.picture[1]), QList<int>({50, 50, 50, 2, 4, 5, 6}));
    // The first frame is backup layer 0 under mode 4 with LAYERBMAIN 0, the three 50s, then the
    // mode and unchanged colours at bytes 9 to 12.
    QCOMPARE(Bytes(got[0].payload, 0, 13),
             QList<int>({4, 0, 0, 1, 50, 50, 50, 0x32, 0x32, 2, 1, 2, 3}));
    // The second frame addresses backup layer 1 with LAYERBMAIN 1.
    QCOMPARE(Bytes(got[1].payload, 0, 4), QList<int>({4, 1, 1, 1}));
    // The level is 17 after OK in both rows, whatever it was before.
    QCOMPARE(after.M_AllCfg.brightLevel, 17);
    if (level != 17)
        QCOMPARE(Bytes(got[2].payload, 0, 3), QList<int>({0xFF, 4, 17}));
    // The level box reads "OFF" at 17, as brightLevelAndLayerReset also shows.
    QTRY_COMPARE(BoxText(BrightLevel(page.get())), QStringLiteral("OFF"));
    QTRY_COMPARE(ShowsRgb(Tab(page.get(), 1)),
                 QStringList({"128 128 off", "128 128 off", "128 128 off"}));
    QCOMPARE(Groove(TabSlider(Tab(page.get(), 1), SLIDER_SATURATION))->value(), 50);
}

void TestPicture::colourScenesAndGamma()
{
    REQUIRE_PRIVATE_NETWORK();
    startDevice(baseState());
    readBack();
    ColorManagementDlg* panel = page->findChild<ColorManagementDlg*>();
    NeoSliderComb* gamma = GammaSlider(panel);
    AllCfg& cfg = h->GetCurrentMData()->M_AllCfg;
    QTRY_VERIFY(SceneButton(panel, 0)->isChecked());  // the state's scene 8
    // Each change waits for the device's report of it: a report still on its
    // way would move the slider back to the device's previous value.
    QSignalSpy reports(h, &MiddleHandler::SigUIRefreshAllCfg);

    int from = mark();
    // Scene button 4 sets gamma mode 3 and locks the gamma slider. In the frame, byte 2 is the
    // level 17, byte 3 the mode and byte 4 the gamma value 22.
    QTest::mouseClick(SceneButton(panel, 4), Qt::LeftButton);
    QCOMPARE(cfg.gammaMode, 3);
    QVERIFY(SceneButton(panel, 4)->isChecked());
    QVERIFY(!Groove(gamma)->isEnabled());
    QVERIFY(WaitSenderIdle(h));
    QList<RxFrame> got = since(from);
    QVERIFY2(Codes(got) == QList<int>{kAllCfgCode}, qPrintable(Describe(got)));
    QCOMPARE(Bytes(got[0].payload, 0, 5), QList<int>({0xFF, 0, 17, 3, 22}));
    QTRY_COMPARE(reports.count(), 1);

    from = mark();
    // Scene button 0 sets mode 8 and unlocks the slider again.
    QTest::mouseClick(SceneButton(panel, 0), Qt::LeftButton);
    QCOMPARE(cfg.gammaMode, 8);
    QVERIFY(Groove(gamma)->isEnabled());
    QVERIFY(WaitSenderIdle(h));
    got = since(from);
    QVERIFY2(Codes(got) == QList<int>{kAllCfgCode}, qPrintable(Describe(got)));
    QCOMPARE(Bytes(got[0].payload, 3, 1), QList<int>{8});
    QTRY_COMPARE(reports.count(), 2);

    // Every position, one keyboard step at a time, is stored as itself.
    QSlider* s = Groove(gamma);
    s->setFocus();
    from = mark();
    // Home sends the slider to 0, shown as "OFF"; its frame is the first of the 51 checked below.
    QTest::keyClick(s, Qt::Key_Home);
    QCOMPARE(int(cfg.gammaValue), 0);
    QCOMPARE(BoxText(gamma), QStringLiteral("OFF"));
    QTRY_COMPARE(reports.count(), 3);
    for (int position = 1; position <= 50; ++position) {
        QTest::keyClick(s, Qt::Key_Right);
        QCOMPARE(int(cfg.gammaValue), position);
        // The box shows a tenth of the position, for example position 25 as "2.5".
        QCOMPARE(BoxText(gamma), QString::number(position / 10.0));
        // Waiting for each report keeps a late one from moving the slider back between keys.
        QTRY_COMPARE(reports.count(), position + 3);
    }
    QVERIFY(WaitSenderIdle(h));
    got = since(from);
    QVERIFY2(Codes(got) == Repeat(51, kAllCfgCode), qPrintable(Describe(got)));
    for (int position = 0; position <= 50; ++position)
        QCOMPARE(Bytes(got[position].payload, 4, 1), QList<int>{position});
}

void TestPicture::brightLevelAndLayerReset()
{
    REQUIRE_PRIVATE_NETWORK();
    QJsonObject state = baseState();
    SetPicture(state, "M_MosaicLayerCfg", 1, {20, 30, 40, 8, 1, 2, 3});
    startDevice(state);
    readBack();
    NeoSliderComb* level = BrightLevel(page.get());
    // Level 17 shows as "OFF" in its box.
    QCOMPARE(Shows(level), QStringLiteral("17 OFF on"));

    // One step down: the whole summary goes with the new level.
    int from = mark();
    Groove(level)->setFocus();
    QTest::keyClick(Groove(level), Qt::Key_Left);
    QCOMPARE(Shows(level), QStringLiteral("16 16 on"));
    QCOMPARE(h->GetCurrentMData()->M_AllCfg.brightLevel, 16);
    QVERIFY(WaitSenderIdle(h));
    QList<RxFrame> got = since(from);
    QVERIFY2(Codes(got) == QList<int>{kAllCfgCode}, qPrintable(Describe(got)));
    // The summary frame carries the new level 16 at byte 2, with the rest of the summary
    // unchanged.
    QCOMPARE(Bytes(got[0].payload, 0, 6), QList<int>({0xFF, 0, 16, 8, 22, 1}));

    // The layer's own "Reset": 50s and 6500K for that layer alone.
    Tabs(page.get())->setCurrentIndex(1);
    LayerPicSetTabDlg* tab = Tab(page.get(), 1);
    QTRY_COMPARE(Groove(TabSlider(tab, SLIDER_CONTRAST))->value(), 30);
    from = mark();
    // The tab's "Reset_Btn" changes only mosaic layer 1. Its colours stay 1, 2, 3 in the record,
    // while mode 2 shows them as locked 128s.
    QTest::mouseClick(tab->findChild<QPushButton*>("Reset_Btn"), Qt::LeftButton);
    QCOMPARE(Picture(h->GetCurrentMData()->M_MosaicLayerCfg.picture[1]),
             QList<int>({50, 50, 50, 2, 1, 2, 3}));
    QCOMPARE(ShowsRgb(tab), QStringList({"128 128 off", "128 128 off", "128 128 off"}));
    QCOMPARE(Shows(TabSlider(tab, SLIDER_CONTRAST)), QStringLiteral("50 50 on"));
    QVERIFY(WaitSenderIdle(h));
    got = since(from);
    QVERIFY2(Codes(got) == QList<int>{kPictureCode}, qPrintable(Describe(got)));
    // Mosaic mode 0, LAYERBMAIN 0, layer 1, then the reset values and the kept colours.
    QCOMPARE(Bytes(got[0].payload, 0, 13),
             QList<int>({0, 0, 1, 1, 50, 50, 50, 0x32, 0x32, 2, 1, 2, 3}));
}

void TestPicture::redrawFromDevice()
{
    REQUIRE_PRIVATE_NETWORK();
    QJsonObject state = baseState();
    SetAll(state, "brightLevel", 5);
    SetAll(state, "gammaMode", 7);
    SetAll(state, "gammaValue", 25);
    SetPicture(state, "M_MosaicLayerCfg", 0, {20, 30, 40, 5, 1, 2, 3});
    SetPicture(state, "M_MosaicLayerCfg", 1, {60, 70, 80, 8, 10, 20, 30});
    // Layer 2's mode 12 has no list entry, so the list shows -1 while its other sliders still
    // redraw.
    SetPicture(state, "M_MosaicLayerCfg", 2, {1, 2, 3, 12, 4, 5, 6});  // no such temperature
    SetPicture(state, "M_BackupLayerCfg", 0, {11, 12, 13, 3, 0, 0, 0});
    SetPicture(state, "M_BackupLayerCfg", 1, {14, 15, 16, 8, 7, 8, 9});
    SetField(state, "M_BackupLayerCfg", "layer", 0, "bMain", 1);
    SetField(state, "M_BackupLayerCfg", "layer", 1, "bMain", 7);
    startDevice(state);
    // Created before the read-back, so any list signal the redraw raises is counted.
    QSignalSpy tabLists(Tab(page.get(), 0), SIGNAL(ColorTempComboxIndexChange(int)));
    int from = mark();
    readBack();

    auto list = [this](int t) { return Tab(page.get(), t)->findChild<QComboBox*>("comboBox"); };
    QTRY_COMPARE(Shows(TabSlider(Tab(page.get(), 0), SLIDER_CONTRAST)), QStringLiteral("30 30 on"));
    QCOMPARE(Shows(BrightLevel(page.get())), QStringLiteral("5 5 on"));
    // Mode 5 selects index 5 and the locked 9300K row, as in colourTemperature.
    QCOMPARE(list(0)->currentIndex(), 5);
    QCOMPARE(ShowsRgb(Tab(page.get(), 0)),
             QStringList({"107 107 off", "112 112 off", "128 128 off"}));
    QCOMPARE(list(1)->currentIndex(), 8);
    QCOMPARE(ShowsRgb(Tab(page.get(), 1)), QStringList({"10 10 on", "20 20 on", "30 30 on"}));
    QCOMPARE(list(2)->currentIndex(), -1);
    QCOMPARE(Shows(TabSlider(Tab(page.get(), 2), SLIDER_BRIGHTNESS)), QStringLiteral("1 1 on"));
    QVERIFY(SceneButton(page->findChild<ColorManagementDlg*>(), 0)->isChecked());
    // Gamma value 25 shows as "2.5".
    QCOMPARE(Shows(GammaSlider(page->findChild<ColorManagementDlg*>())),
             QStringLiteral("25 2.5 on"));
    for (int t = 0; t < 4; ++t) {
        QVERIFY(Tabs(page.get())->isTabEnabled(t));
        QCOMPARE(Tabs(page.get())->tabText(t), QStringLiteral("layer-%1").arg(t + 1));
    }
    QCOMPARE(tabLists.count(), 0);
    // The redraw sent nothing: the device got the request alone.
    QVERIFY2(Codes(since(from)) == QList<int>{0x0600}, qPrintable(Describe(since(from))));

    // Another page switches the device to backup; its reports redraw the page.
    from = mark();
    MData* record = h->GetCurrentMData();
    // Only the record's working mode changes before the summary is sent, the way another page
    // would do it.
    record->M_AllCfg.workMode = BACKUP_MODE;
    QSignalSpy ends(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    SendCommand(&record->M_AllCfg, SEND_ALLCFGCMD, nullptr, QString());
    // Waits for the read-back end signal that follows the summary frame.
    QVERIFY(WaitReadBackEnds(h, ends, 1));
    // In backup mode only tabs 0 and 1 stay enabled. QTRY because the redraw runs after the
    // signal.
    QTRY_VERIFY(!Tabs(page.get())->isTabEnabled(2));
    QVERIFY(!Tabs(page.get())->isTabEnabled(3));
    QVERIFY(Tabs(page.get())->isTabEnabled(0) && Tabs(page.get())->isTabEnabled(1));
    QCOMPARE(Tabs(page.get())->tabText(0), QStringLiteral("Backup Layer"));
    QCOMPARE(Tabs(page.get())->tabText(1), QString());
    QCOMPARE(Tabs(page.get())->tabText(2), QStringLiteral("layer-3"));
    QCOMPARE(Tabs(page.get())->tabText(3), QStringLiteral("layer-4"));
    // Backup layer 0's mode 3 selects index 3 with its locked preset row.
    QTRY_COMPARE(list(0)->currentIndex(), 3);
    QCOMPARE(ShowsRgb(Tab(page.get(), 0)),
             QStringList({"119 119 off", "120 120 off", "128 128 off"}));
    QCOMPARE(Shows(TabSlider(Tab(page.get(), 1), SLIDER_SATURATION)), QStringLiteral("16 16 on"));
    QCOMPARE(ShowsRgb(Tab(page.get(), 1)), QStringList({"7 7 on", "8 8 on", "9 9 on"}));
    QCOMPARE(tabLists.count(), 0);
    QVERIFY2(Codes(since(from)) == QList<int>{kAllCfgCode}, qPrintable(Describe(since(from))));
}

void TestPicture::projectLoadRedrawsEverything()
{
    // No device: the page shows the record that a project load filled.
    MData& record = *h->GetCurrentMData();  // no device: the fallback
    // The page shows the switch set from index 3 onward, so tab 2 reads picture[5], and picture[2]
    // must not appear.
    record.M_AllCfg.workMode = SWITCHER_MODE;
    record.M_AllCfg.brightLevel = 3;
    record.M_AllCfg.gammaMode = 2;
    record.M_AllCfg.gammaValue = 10;
    record.M_SwitchLayerCfg.picture[3 + 2].contrast = 77;
    record.M_SwitchLayerCfg.picture[2].contrast = 11;  // group 0: not this page's
    QLoggingCategory::setFilterRules(QStringLiteral("ledz.device.debug=true"));
    TestSupport::LogCapture log;
    // Called directly, as after a project load; debug lines are captured only during this call.
    page->UiRefreshAll();
    QLoggingCategory::setFilterRules(QStringLiteral("ledz.device.debug=false"));
    ColorManagementDlg* panel = page->findChild<ColorManagementDlg*>();
    QVERIFY(SceneButton(panel, 3)->isChecked());
    // Gamma mode 2 checks scene button 3 and locks the slider; value 10 reads "1".
    QCOMPARE(Shows(GammaSlider(panel)), QStringLiteral("10 1 off"));
    QCOMPARE(Shows(BrightLevel(page.get())), QStringLiteral("3 3 on"));
    QCOMPARE(Groove(TabSlider(Tab(page.get(), 2), SLIDER_CONTRAST))->value(), 77);
    QVERIFY(Tabs(page.get())->isTabEnabled(2));
    // In switcher mode tab 2 is enabled and tab 3 is not.
    QVERIFY(!Tabs(page.get())->isTabEnabled(3));
    // The redraw asks for no command and queues no frame (with no device
    // selected, a frame would be turned away with a line of its own).
    QCOMPARE(log.count("Send CommandType:"), 0);
    QCOMPARE(log.count("No device selected"), 0);
    QCOMPARE(h->PendingShortFrames(), 0);

    // A scene the panel does not know leaves its buttons and slider alone.
    record.M_AllCfg.gammaMode = 5;
    // Mode 5 matches no scene, so button 3 stays checked. Value 200 leaves the slider at its top,
    // 50, which the box shows as "5".
    record.M_AllCfg.gammaValue = 200;
    page->UiRefreshAll();
    QVERIFY(SceneButton(panel, 3)->isChecked());
    QCOMPARE(Shows(GammaSlider(panel)), QStringLiteral("50 5 off"));
}

void TestPicture::tabRedrawRaisesNothing()
{
    MData& record = *h->GetCurrentMData();  // no device: the fallback
    record.M_AllCfg.workMode = MOSAIC_MODE;
    LayerPicSetTabDlg* tab2 = Tab(page.get(), 2);
    LayerPicSetTabDlg* tab1 = Tab(page.get(), 1);
    QSignalSpy raised(tab2, SIGNAL(ColorTempComboxIndexChange(int)));
    QSignalSpy slid(tab2, SIGNAL(FindSliderValueChange(float, PicSlider)));
    // No device here; the record is written directly and the report signal is emitted by hand.
    record.M_MosaicLayerCfg.picture[2] = LayerPictureCfg{5, 6, 7, 3, 0, 0, 0};
    record.M_MosaicLayerCfg.picture[1] = LayerPictureCfg{9, 9, 9, 8, 10, 20, 30};

    // The device's report redraws the page from the record at the next turn,
    // and nothing is raised.
    QComboBox* list2 = tab2->findChild<QComboBox*>("comboBox");
    // The redraw runs at the next event-loop turn, hence the QTRY below.
    emit h->SigUIRefreshPictureData(2);
    QTRY_COMPARE(list2->currentIndex(), 3);
    QCOMPARE(ShowsRgb(tab2), QStringList({"119 119 off", "120 120 off", "128 128 off"}));
    QCOMPARE(Shows(TabSlider(tab2, SLIDER_SATURATION)), QStringLiteral("7 7 on"));
    QCOMPARE(ShowsRgb(tab1), QStringList({"10 10 on", "20 20 on", "30 30 on"}));
    // A tab answers the report of its own layer only.
    record.M_MosaicLayerCfg.picture[2].saturation = 44;
    // Called directly with another layer's index: tab 2 must ignore it and keep the old
    // saturation.
    tab2->On_SigUIRefreshPictureData(1);
    QCOMPARE(Shows(TabSlider(tab2, SLIDER_SATURATION)), QStringLiteral("7 7 on"));
    tab2->On_SigUIRefreshPictureData(2);
    QCOMPARE(Shows(TabSlider(tab2, SLIDER_SATURATION)), QStringLiteral("44 44 on"));
    // No list or slider signal may come from a redraw; otherwise a redraw would send the values it
    // just drew.
    QCOMPARE(raised.count(), 0);
    QCOMPARE(slid.count(), 0);

    // The colour-temperature "Reset": 128s at once, then 6500K from the page.
    tab2->findChild<QPushButton*>("pushButton")->click();
    QCOMPARE(record.M_MosaicLayerCfg.picture[2].colorTempMode, 2);
    QCOMPARE(tab2->findChild<QComboBox*>("comboBox")->currentText(), QStringLiteral("6500K"));
    QCOMPARE(ShowsRgb(tab2), QStringList({"128 128 off", "128 128 off", "128 128 off"}));
    QCOMPARE(Shows(TabSlider(tab2, SLIDER_SATURATION)), QStringLiteral("44 44 on"));
    QCOMPARE(raised.count(), 0);
}

void TestPicture::escapeKeepsThePage()
{
    // Escape goes to both the page and a tab, and the page must still be visible after both.
    page->setFocus();
    QTest::keyClick(page.get(), Qt::Key_Escape);
    QTest::keyClick(Tab(page.get(), 0), Qt::Key_Escape);
    QVERIFY(page->isVisible());
}

LEDZ_GUI_TEST_MAIN(TestPicture)
#include "test_picture.moc"
