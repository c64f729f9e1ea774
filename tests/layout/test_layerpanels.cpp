// The layer sub-panels (zoom window, chroma key, group fades) as the operator
// uses them, against the simulated processor in the private test network:
// the frames it received and the record the program keeps.
#include "ChromaKeyDlg.h"
#include "CommandEncoder.h"
#include "GuiTest.h"
#include "KSV_LayerGroupDlg.h"
#include "LayerZoomDlg.h"
#include "MDataJson.h"
#include "MiddleHandler.h"
#include "MouseEvents.h"
#include "NeoSliderComb.h"
#include "ProcSim.h"
#include "ResizeShowComponent.h"
#include "SelectedSim.h"
#include "SendCommand.h"
#include "TestNet.h"
#include "TestSupport.h"

#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace TestNet;
using TestSupport::LogCapture;
using TestSupport::WaitSenderIdle;

namespace {
// Writes the first Frame::kPayloadSize bytes as lowercase hex, so an expected payload can be
// compared as text with the payload strings of the simulator's log in waitReceived.
QString Hex(const Payload& p)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(p.data()), Frame::kPayloadSize).toHex());
}

// The chroma key panel's slider i and quick-set button k, each in its group.
NeoSliderComb* KeySlider(const ChromaKeyDlg& panel, int i)
{
    // The slider is found by its object name, the decimal index, searched only inside the group
    // box named groupBox.
    return panel.findChild<QGroupBox*>(QStringLiteral("groupBox"))
        ->findChild<NeoSliderComb*>(QString::number(i));
}

QPushButton* QuickSetButton(const ChromaKeyDlg& panel, int k)
{
    // Quick-set buttons are looked up the same way, but inside quickSetGroupBox.
    return panel.findChild<QGroupBox*>(QStringLiteral("quickSetGroupBox"))
        ->findChild<QPushButton*>(QString::number(k));
}

// The layer group panel's buttons of group g, named 4 g + n: layer n's
// buttons, and the fade buttons (fade in n = 0, out n = 1), which take turns.
QPushButton* GroupButton(const KSV_LayerGroupDlg& panel, int g, int n, bool fade)
{
    // A layer button and a fade button of one group can share a name, and autoExclusive tells them
    // apart: fade buttons have it set. For example, group 1's layer 0 and its fade-in button are
    // both named "4", its fade-out is "5", and its layer 2 is "6".
    for (QPushButton* b : panel.findChildren<QPushButton*>(QString::number(4 * g + n)))
        if (b->autoExclusive() == fade)
            return b;
    // Null when no button of that name has the wanted autoExclusive value.
    return nullptr;
}

QPushButton* LayerButton(const KSV_LayerGroupDlg& panel, int g, int layer)
{
    return GroupButton(panel, g, layer, false);
}

QPushButton* FadeButton(const KSV_LayerGroupDlg& panel, int g, bool fadeIn)
{
    // Fade in takes n = 0 and fade out n = 1; for example, group 3's fade-in button is named "12".
    return GroupButton(panel, g, fadeIn ? 0 : 1, true);
}

}  // namespace

class TestLayerPanels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs before each test function: it waits for earlier frames to drain, then puts the record
    // back in mosaic mode, because some tests switch it.
    void init();
    void redrawFromDevice();
    void groupFade();
    void chromaQuickSet();
    void chromaSliderInSwitcher();
    void zoomDragSendsOnRelease();
    void zoomEdits_data();
    void zoomEdits();
    void matchToInput();
    void otherWorkingModesSendNothing();

private:
    // The handler's live record, which the panels read: tests write into it directly to set up
    // what a panel will show.
    MData* record() { return h->GetCurrentMData(); }
    // Frames of that code the device received (outside batches), payloads in hex.
    QStringList received(int code) const;
    // Waits up to 5000 ms for a received frame with that code and hex payload. Unlike received, it
    // accepts any device and frames inside batches.
    bool waitReceived(int code, const QString& payload);
    // Selects the old text so the typed text replaces it, then presses Return so the panel acts on
    // the edit.
    void typeInto(QLineEdit* edit, const QString& text);

    MiddleHandler* h = nullptr;
    std::unique_ptr<ProcSim> sim;
    // Holds the edited state file for as long as the test object lives; QTemporaryDir deletes it
    // on destruction.
    QTemporaryDir dir;
};

void TestLayerPanels::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    h = MiddleHandler::GetInstance();

    // The device's own values, which the panels must show after a read-back.
    QFile f(ProcSim::stateFile("z7050-1.json"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QJsonObject state = QJsonDocument::fromJson(f.readAll()).object();
    QJsonValueRef root = state["M_MosaicLayerCfg"];
    // Splits a dotted path into a top-level key and the rest. For "M_MosaicLayerCfg.zoom.1.hs",
    // top is "M_MosaicLayerCfg" and "zoom", "1", "hs" go to SetJson with the value.
    auto set = [&](const QString& path, const QJsonValue& v) {
        QStringList parts = path.split('.');
        const QString top = parts.takeFirst();
        SetJson(state[top], parts, v);
    };
    Q_UNUSED(root);
    set("M_AllCfg.workMode", 0);
    set("M_MosaicLayerCfg.durationTime", 10);
    // The two lists pair up by index, giving hs 100, hact 1000, vs 50, vact 700, hRange 1920 and
    // vRange 1080. redrawFromDevice expects these six values in the zoom panel.
    const QList<int> zoom1 = {100, 1000, 50, 700, 1920, 1080};  // hs hact vs vact ranges
    const char* zoomKeys[] = {"hs", "hact", "vs", "vact", "hRange", "vRange"};
    for (int i = 0; i < 6; ++i)
        set(QString("M_MosaicLayerCfg.zoom.1.%1").arg(zoomKeys[i]), zoom1[i]);
    set("M_MosaicLayerCfg.zoom.1.onOff", true);
    const char* keyKeys[] = {"minR", "maxR", "minG", "maxG", "minB", "maxB", "onOff"};
    // Layer 1's key bounds are 11 to 66 and its switch is on; redrawFromDevice checks the six
    // sliders and the single on signal.
    const QList<int> key1 = {11, 22, 33, 44, 55, 66, 1};
    for (int i = 0; i < 7; ++i)
        set(QString("M_MosaicLayerCfg.chromaKey.1.%1").arg(keyKeys[i]), key1[i]);
    // Layer 1 shows input 2, whose active port 1 carries 3840 x 2160.
    set("M_MosaicLayerCfg.layer.1.inputId", 1);
    set("M_MosaicLayerCfg.layer.1.halfId", 0);
    set("M_MosaicLayerCfg.layer.1.tileEnable", 0);
    set("M_InputData.port.1.actId", 1);
    set("M_InputData.signal.1.width.0.1", 3840);
    set("M_InputData.signal.1.height.0.1", 2160);
    // Tile 1 of two 1920 x 1080 sources (inputs 3 and 4, port 0).
    set("M_InputData.tile.0.count", 2);
    set("M_InputData.tile.0.input.0", 2);
    set("M_InputData.tile.0.input.1", 3);
    set("M_InputData.tile.0.half.0", 0);
    set("M_InputData.tile.0.half.1", 0);
    // Both of the tile's sources are 1920 x 1080 on port 0; matchToInput expects the tile to
    // measure 3840 x 1080.
    for (int in : {2, 3}) {
        set(QString("M_InputData.port.%1.actId").arg(in), 0);
        set(QString("M_InputData.signal.%1.width.0.0").arg(in), 1920);
        set(QString("M_InputData.signal.%1.height.0.0").arg(in), 1080);
    }
    set("M_InputData.tile.1.count", 0);
    // The edited state is written to the temporary directory, and the simulator starts from that
    // copy.
    const QString path = dir.filePath("state.json");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(state).toJson());
    out.close();

    sim = SelectedSim::Start(h, path);
    QVERIFY(sim);
    // Duration 10 exists only in the edited copy, so seeing it shows the device's state reached
    // the record before any test runs.
    QCOMPARE(record()->M_MosaicLayerCfg.durationTime, uint8_t(10));
}

void TestLayerPanels::cleanupTestCase()
{
    sim.reset();
    // h stays null if initTestCase stopped before fetching the handler, and then there is nothing
    // to shut down.
    if (h)
        h->ShutdownForTest();
}

void TestLayerPanels::init()
{
    // Without this wait, frames still queued by the previous test could satisfy this test's waits
    // or show up in its counts.
    QVERIFY(WaitSenderIdle(h));
    record()->M_AllCfg.workMode = MOSAIC_MODE;
}

QStringList TestLayerPanels::received(int code) const
{
    QStringList out;
    // Keeps only frames that device 1 received, outside batches, with the given code.
    for (const QJsonObject& l : sim->logLines())
        if (l.value("dir").toString() == "rx" && l.value("dev").toString() == kDeviceIp1 &&
            !l.value("inBatch").toBool() && l.value("code").toInt() == code)
            out << l.value("payload").toString();
    return out;
}

bool TestLayerPanels::waitReceived(int code, const QString& payload)
{
    return sim->waitForLog(
        [&](const QJsonObject& l) {
            return l.value("dir").toString() == "rx" && l.value("code").toInt() == code &&
                   l.value("payload").toString() == payload;
        },
        5000);
}

void TestLayerPanels::typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void TestLayerPanels::redrawFromDevice()
{
    LogCapture log;
    // Their owner's current layer: 1.
    LayerZoomDlg zoom(nullptr, [] { return 1; });
    ChromaKeyDlg key(nullptr, [] { return 1; });
    QSignalSpy keyOn(&key, &ChromaKeyDlg::SigChromakeyOnOff);
    zoom.refreshPanel(true);
    key.refreshPanel();
    // The line edits map as lineEdit hs, lineEdit_3 hact, lineEdit_2 vs, lineEdit_4 vact,
    // lineEdit_5 hRange, lineEdit_6 vRange.
    const QStringList shown = {zoom.findChild<QLineEdit*>("lineEdit")->text(),
                               zoom.findChild<QLineEdit*>("lineEdit_3")->text(),
                               zoom.findChild<QLineEdit*>("lineEdit_2")->text(),
                               zoom.findChild<QLineEdit*>("lineEdit_4")->text(),
                               zoom.findChild<QLineEdit*>("lineEdit_5")->text(),
                               zoom.findChild<QLineEdit*>("lineEdit_6")->text()};
    QCOMPARE(shown, (QStringList{"100", "1000", "50", "700", "1920", "1080"}));
    QVERIFY(zoom.findChild<QPushButton*>("ZoomOnoffBtn")->isChecked());
    const QList<int> keyValues = {11, 22, 33, 44, 55, 66};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(KeySlider(key, i)->findChild<QLineEdit*>()->text(), QString::number(keyValues[i]));
    // Refreshing the key panel emits its on/off state once, true, from the state's onOff 1.
    QCOMPARE(keyOn.count(), 1);
    QCOMPARE(keyOn.at(0).at(0).toBool(), true);

    // A reply for another layer changes nothing; for this one it redraws.
    record()->M_MosaicLayerCfg.zoom[1].hs = 200;
    // Layer 0 is not the panel's layer, so the changed hs of layer 1 must not show yet.
    emit h->SigUIRefreshLayerZoomData(0);
    QCOMPARE(zoom.findChild<QLineEdit*>("lineEdit")->text(), QString("100"));
    emit h->SigUIRefreshLayerZoomData(1);
    QCOMPARE(zoom.findChild<QLineEdit*>("lineEdit")->text(), QString("200"));
    // Puts the device's value back so later tests see the record as it was read.
    record()->M_MosaicLayerCfg.zoom[1].hs = 100;
    // Redrawing only reads the record: no command may go out.
    QCOMPARE(log.count("Send CommandType"), 0);
}

void TestLayerPanels::groupFade()
{
    KSV_LayerGroupDlg panel(nullptr);
    // Group2: layers 1 and 3; the same layer 2 ticked in Group1 takes no part.
    LayerButton(panel, 1, 0)->click();
    LayerButton(panel, 1, 2)->click();
    LayerButton(panel, 0, 1)->click();
    record()->M_MosaicLayerCfg.layer[0].alpha = 0;
    record()->M_MosaicLayerCfg.layer[1].alpha = 7;
    record()->M_MosaicLayerCfg.layer[2].alpha = 0;
    // The record is checked before the device's answers arrive: they carry
    // its own alphas back.
    FadeButton(panel, 1, true)->click();
    // Fade in sets alpha 64 on the ticked layers 0 and 2; layer 1, ticked only in group 0, keeps
    // 7.
    QCOMPARE(record()->M_MosaicLayerCfg.layer[0].alpha, uint8_t(64));
    QCOMPARE(record()->M_MosaicLayerCfg.layer[2].alpha, uint8_t(64));
    QCOMPARE(record()->M_MosaicLayerCfg.layer[1].alpha, uint8_t(7));
    const QString in = "0a5500010a55555502010a555555" + QString("55").repeated(18);
    QVERIFY(waitReceived(0x0650, in));
    // The fade-in frames must have gone before fade out, or the two could overlap in the log.
    QVERIFY(WaitSenderIdle(h));

    FadeButton(panel, 1, false)->click();
    QCOMPARE(record()->M_MosaicLayerCfg.layer[0].alpha, uint8_t(0));
    QCOMPARE(record()->M_MosaicLayerCfg.layer[2].alpha, uint8_t(0));
    const QString out = "0a5500000a55555502000a555555" + QString("55").repeated(18);
    QVERIFY(waitReceived(0x0650, out));

    // A group with nothing ticked sends nothing.
    LogCapture log;
    // Group index 3 has no layer ticked.
    FadeButton(panel, 3, true)->click();
    QCOMPARE(log.count("Send CommandType"), 0);
    QVERIFY(WaitSenderIdle(h));
    // Together exactly two, so the empty group added no 0x0650 frame and neither fade went out
    // twice.
    QCOMPARE(received(0x0650).count(in) + received(0x0650).count(out), 2);
}

void TestLayerPanels::chromaQuickSet()
{
    ChromaKeyDlg panel(nullptr, [] { return 2; });
    record()->M_MosaicLayerCfg.layer[2].bMain = 1;
    record()->M_MosaicLayerCfg.chromaKey[2].onOff = 1;
    panel.refreshPanel();
    QuickSetButton(panel, 11)->click();  // "Blue On White"
    QCOMPARE(QuickSetButton(panel, 11)->text(), QString("Blue On White"));
    // A reference into the record, so later reads see what each button press wrote.
    const ChromaKeyCfg& k = record()->M_MosaicLayerCfg.chromaKey[2];
    QCOMPARE((QList<int>{k.minR, k.maxR, k.minG, k.maxG, k.minB, k.maxB}),
             (QList<int>{0, 128, 0, 128, 192, 255}));
    QCOMPARE(k.onOff, uint8_t(1));
    QCOMPARE(KeySlider(panel, 5)->findChild<QLineEdit*>()->text(), QString("255"));
    // The payload the encoder builds from the updated record must be what the device received.
    QVERIFY(waitReceived(DeviceCode::kLayerItem, Hex(ChromaKeyPayload(k, 0, 1, 2))));
    QVERIFY(WaitSenderIdle(h));
    // The device's dumped state shows it applied the new bounds, not only received them.
    const QJsonObject dev = sim->dumpedState(kDeviceIp1)["M_MosaicLayerCfg"]
                                .toObject()["chromaKey"]
                                .toArray()
                                .at(2)
                                .toObject();
    QCOMPARE(dev["minB"].toInt(), 192);
    QCOMPARE(dev["maxG"].toInt(), 128);
    record()->M_MosaicLayerCfg.layer[2].bMain = 0;

    // "Red On White" and "Red On Black" give the same record.
    QuickSetButton(panel, 9)->click();
    // A copy made after "Red On White", compared below with the record after "Red On Black".
    const ChromaKeyCfg white = k;
    QuickSetButton(panel, 6)->click();
    // Compares the first six bytes of the two records.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&k), 6),
             QByteArray(reinterpret_cast<const char*>(&white), 6));
}

void TestLayerPanels::chromaSliderInSwitcher()
{
    ChromaKeyDlg panel(nullptr, [] { return 0; });
    record()->M_AllCfg.workMode = SWITCHER_MODE;
    panel.refreshPanel();
    QLineEdit* box = KeySlider(panel, 3)->findChild<QLineEdit*>();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "200");
    QTest::keyClick(box, Qt::Key_Return);
    // In switcher mode the edit lands in M_SwitchLayerCfg; slider 3 is maxG, following the slider
    // order checked in redrawFromDevice.
    const ChromaKeyCfg& k = record()->M_SwitchLayerCfg.chromaKey[3];
    QCOMPARE(k.maxG, uint8_t(200));
    QVERIFY(waitReceived(DeviceCode::kLayerItem, Hex(ChromaKeyPayload(k, 2, 1, 0))));
}

void TestLayerPanels::zoomDragSendsOnRelease()
{
    LayerZoomDlg panel(nullptr, [] { return 0; });
    LayerZoomCfg& z = record()->M_MosaicLayerCfg.zoom[0];
    // A 960 x 540 window at the origin of a 1920 x 1080 range, switched on.
    z = LayerZoomCfg{0, 960, 0, 540, 1920, 1080, true};
    // A fixed size, so the drag offsets below fall inside the drawing widget.
    panel.resize(783, 160);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.refreshPanel(true);
    ResizeShowComponent* r = panel.findChild<ResizeShowComponent*>();
    LogCapture log;
    const QPoint start(r->width() / 4, r->height() / 4);
    const QPoint g = r->mapToGlobal(start);
    MouseEvents::press(r, start);
    // Three moves of 5, 10 and 20 px to the right with half that downwards, all before release.
    for (int d : {5, 10, 20})
        MouseEvents::moveGlobal(r, g + QPoint(d, d / 2));
    // No zoom frame (type 16) goes out while the drag lasts, yet the record and the hs box already
    // follow the drag.
    QCOMPARE(log.count("Send CommandType:16"), 0);
    QVERIFY(z.hs > 0 && z.vs > 0);
    QCOMPARE(panel.findChild<QLineEdit*>("lineEdit")->text(), QString::number(z.hs));
    MouseEvents::release(r, r->mapFromGlobal(g + QPoint(20, 10)));
    QCOMPARE(log.count("Send CommandType:16"), 1);
    // Dragging moves the window; its width stays 960.
    QCOMPARE(z.hact, uint16_t(960));
    QVERIFY(waitReceived(DeviceCode::kLayerItem, Hex(LayerZoomPayload(z, 0, 0, 0))));
}

void TestLayerPanels::zoomEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("before");  // hs hact hRange
    QTest::addColumn<QList<int>>("after");
    // The typed width is raised to 256, the lowest value these cases accept.
    QTest::newRow("Hact 100 -> 256")
        << "lineEdit_3"
        << "100" << QList<int>{0, 1000, 1920} << QList<int>{0, 256, 1920};
    // hs 1800 leaves 1920 − 1800 = 120 for the width, so 300 becomes 120.
    QTest::newRow("Hact held in range")
        << "lineEdit_3"
        << "300" << QList<int>{1800, 100, 1920} << QList<int>{1800, 120, 1920};
    // A window as wide as the range leaves no room to move, so 2000 falls back to hs 0.
    QTest::newRow("Hpos held in range")
        << "lineEdit"
        << "2000" << QList<int>{0, 1920, 1920} << QList<int>{0, 1920, 1920};
    QTest::newRow("HRange 100 -> 256")
        << "lineEdit_5"
        << "100" << QList<int>{0, 256, 1920} << QList<int>{0, 256, 256};
    // A range of 1000 cuts hact 1800 down to 1000, and hs must drop to 0 for the window to fit.
    QTest::newRow("HRange below hact")
        << "lineEdit_5"
        << "1000" << QList<int>{100, 1800, 1920} << QList<int>{0, 1000, 1000};
    // hact 500 in a range of 1000 can start at most at 500, so hs moves from 800 to 500.
    QTest::newRow("HRange moves the window")
        << "lineEdit_5"
        << "1000" << QList<int>{800, 500, 1920} << QList<int>{500, 500, 1000};
    QTest::newRow("HRange at 0 shrinks")
        << "lineEdit_5"
        << "1280" << QList<int>{0, 1920, 1920} << QList<int>{0, 1280, 1280};
    QTest::newRow("HRange fits") << "lineEdit_5"
                                 << "1000" << QList<int>{100, 500, 1920}
                                 << QList<int>{100, 500, 1000};
    // hact 2000 is cut to the range of 1920, which leaves hs only 0, so the typed 10 is not kept.
    QTest::newRow("window larger than range: back inside, not wrapped")
        << "lineEdit"
        << "10" << QList<int>{0, 2000, 1920} << QList<int>{0, 1920, 1920};
}

void TestLayerPanels::zoomEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    LayerZoomDlg panel(nullptr, [] { return 3; });
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    LayerZoomCfg& z = record()->M_MosaicLayerCfg.zoom[3];
    z = LayerZoomCfg{
        uint16_t(before[0]), uint16_t(before[1]), 0, 540, uint16_t(before[2]), 1080, false};
    panel.refreshPanel(true);
    typeInto(panel.findChild<QLineEdit*>(edit), typed);
    QCOMPARE((QList<int>{z.hs, z.hact, z.hRange}), after);
    QCOMPARE(panel.findChild<QLineEdit*>("lineEdit_3")->text(), QString::number(after[1]));
    QVERIFY(waitReceived(DeviceCode::kLayerItem, Hex(LayerZoomPayload(z, 0, 0, 3))));
}

void TestLayerPanels::matchToInput()
{
    LayerZoomDlg panel(nullptr, [] { return 1; });
    LayerZoomCfg& z = record()->M_MosaicLayerCfg.zoom[1];
    // Saved so the end of the test can restore the device's zoom for this layer.
    const LayerZoomCfg saved = z;
    z = LayerZoomCfg{960, 960, 540, 540, 1920, 1080, true};
    panel.refreshPanel(true);
    panel.findChild<QPushButton*>("pushButton_2")->click();
    // The range becomes the input's 3840 x 2160, and the other values scale with it: 960 × 3840 /
    // 1920 = 1920 and 540 × 2160 / 1080 = 1080.
    QCOMPARE((QList<int>{z.hs, z.vs, z.hact, z.vact, z.hRange, z.vRange}),
             (QList<int>{1920, 1080, 1920, 1080, 3840, 2160}));
    QVERIFY(waitReceived(DeviceCode::kLayerItem, Hex(LayerZoomPayload(z, 0, 0, 1))));

    // A tile of two 1920 x 1080 sources.
    LayerRecord& layer = record()->M_MosaicLayerCfg.layer[1];
    layer.inputId = 6;
    z = LayerZoomCfg{0, 1920, 0, 1080, 1920, 1080, true};
    panel.findChild<QPushButton*>("pushButton_2")->click();
    // Scaled the same way to the tile's 3840 x 1080: hact 1920 × 2 = 3840, while vact keeps 1080
    // because the height ratio is 1.
    QCOMPARE((QList<int>{z.hs, z.vs, z.hact, z.vact, z.hRange, z.vRange}),
             (QList<int>{0, 0, 3840, 1080, 3840, 1080}));

    // A tile of no sources has no size: nothing changes, nothing is sent.
    LogCapture log;
    layer.inputId = 7;
    const LayerZoomCfg before = z;
    panel.findChild<QPushButton*>("pushButton_2")->click();
    QCOMPARE(z.hRange, before.hRange);
    QCOMPARE(z.hact, before.hact);
    QCOMPARE(log.count("Send CommandType"), 0);
    // Restores the layer's input and zoom for the tests that follow.
    layer.inputId = 1;
    z = saved;
}

void TestLayerPanels::otherWorkingModesSendNothing()
{
    int layer = 0;
    LayerZoomDlg zoom(nullptr, [&layer] { return layer; });
    ChromaKeyDlg key(nullptr, [&layer] { return layer; });
    KSV_LayerGroupDlg group(nullptr);
    // A snapshot taken before any control is used, compared with the record at the end.
    const MData before = *record();
    LogCapture log;
    QSignalSpy keyOn(&key, &ChromaKeyDlg::SigChromakeyOnOff);
    // In each of modes 1, 3 and 5, every control of the three panels is used once.
    for (int mode : {1, 3, 5}) {
        record()->M_AllCfg.workMode = mode;
        zoom.refreshPanel(true);
        key.refreshPanel();
        zoom.findChild<QPushButton*>("pushButton")->click();
        zoom.findChild<QPushButton*>("pushButton_2")->click();
        zoom.findChild<QPushButton*>("ZoomOnoffBtn")->click();
        typeInto(zoom.findChild<QLineEdit*>("lineEdit_3"), "500");
        QuickSetButton(key, 0)->click();
        key.findChild<QPushButton*>("pushButton")->click();
        // The layer is ticked with setChecked, which does not go through a click.
        LayerButton(group, 0, 0)->setChecked(true);
        FadeButton(group, 0, true)->click();
    }
    // Layer indexes outside the working mode's set.
    record()->M_AllCfg.workMode = BACKUP_MODE;
    layer = 2;
    zoom.refreshPanel(true);
    zoom.findChild<QPushButton*>("pushButton")->click();
    key.refreshPanel();
    QuickSetButton(key, 0)->click();
    // Group 0's fade with layer 0 ticked, in switcher mode.
    record()->M_AllCfg.workMode = SWITCHER_MODE;
    FadeButton(group, 0, true)->click();
    QCOMPARE(log.count("Send CommandType"), 0);
    // The key's switch still reports its state.
    QCOMPARE(keyOn.count(), 3);
    record()->M_AllCfg.workMode = MOSAIC_MODE;
    // Mosaic layer 0's zoom is unchanged byte for byte, so no control wrote to the record either.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&before.M_MosaicLayerCfg.zoom[0]),
                        sizeof(LayerZoomCfg)),
             QByteArray(reinterpret_cast<const char*>(&record()->M_MosaicLayerCfg.zoom[0]),
                        sizeof(LayerZoomCfg)));
}

LEDZ_GUI_TEST_MAIN(TestLayerPanels)
#include "test_layerpanels.moc"
