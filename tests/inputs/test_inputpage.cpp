// The input page as the operator uses it, against the simulated processor in
// the private test network: the cells drawn from a read-back, port switches,
// tiles, the crop, EDID and HDMI range panels, renames, the compact column and
// the drag record.
#include "AppPaths.h"
#include "CellFrames.h"
#include "ColorManagementDlg.h"
#include "EdidDlg.h"
#include "GuiTest.h"
#include "HDMIRGBColorDlg.h"
#include "ImageCrop.h"
#include "InputDragInfo.h"
#include "InputLook.h"
#include "InputSrcCell.h"
#include "InputSrcSetDlg.h"
#include "Look.h"
#include "MDataJson.h"
#include "MiddleHandler.h"
#include "MouseEvents.h"
#include "NeoSliderComb.h"
#include "ProcSim.h"
#include "ProgressTest.h"
#include "ResizeShowComponent.h"
#include "SendCommand.h"
#include "TestNet.h"
#include "TestSupport.h"

#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

using namespace TestNet;

namespace {

const QString kMac1 = QStringLiteral("00:1c:88:00:00:01");

// Payloads of the frames the device received with this code, in order.
QList<QByteArray> Received(const QList<QJsonObject>& log, int code)
{
    QList<QByteArray> out;
    for (const QJsonObject& l : log)
        if (l.value("dir").toString() == "rx" && l.value("code").toInt() == code &&
            !l.value("inBatch").toBool())
            out << QByteArray::fromHex(l.value("payload").toString().toLatin1());
    return out;
}

// How many frames the device received, whatever their code (searches left out).
int ReceivedCount(const QList<QJsonObject>& log)
{
    int n = 0;
    for (const QJsonObject& l : log)
        n += l.value("dir").toString() == "rx" && l.value("code").toInt() != 0x8080 &&
             !l.value("inBatch").toBool();
    return n;
}

int Le16(const QByteArray& p, int at)
{
    return uint8_t(p[at]) | (uint8_t(p[at + 1]) << 8);
}

QString LabelText(InputSrcCell* c, const char* name)
{
    return c->findChild<QLabel*>(QLatin1String(name))->text();
}

QPoint Center(QWidget* w, QWidget* in)
{
    return w->mapTo(in, w->rect().center());
}

void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    // The operator's next click takes the focus; that finishes no second edit.
    const QSignalBlocker quiet(edit);
    edit->clearFocus();
}

// A panel button by its number in the form: 1 "pushButton", n "pushButton_n".
QPushButton* PanelButton(const InputSrcSetDlg* page, int n)
{
    const QString name =
        n == 1 ? QStringLiteral("pushButton") : QStringLiteral("pushButton_%1").arg(n);
    return page->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

// Tile-source button n: row n / 8, source n % 8.
QPushButton* TileButton(const InputSrcSetDlg* page, int n)
{
    return page->findChild<QPushButton*>(QString::number(n), Qt::FindDirectChildrenOnly);
}

}  // namespace

class TestInputPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void readBackDrawsCells();
    void inputWithoutPortsCannotBeUsed();
    void portSwitchSendsInputAndPort();
    void tileApplyAndClear();
    void tileRuleRefusesChoices();
    void cropDragSendsAtRelease();
    void cropRightHalfEditsEntryFour();
    void cropMatchWithoutSignalSendsNothing();
    void edidAcceptAndReset();
    void hdmiRangeSendsNothing();
    void renameStoresAfterSignal();
    void compactColumn();
    void columnBuildsOnlyWhatItShows();
    void edidFollowsSelection();
    void reportsOfOtherPortsAndBadTiles();
    void languageChangeKeepsPortTexts();
    void cellTextsFollowALanguageSwitch();
    void dragCarriesRecord();
    void hiddenPageRedrawsWhenShown();
    void screenshot();

private:
    QList<QByteArray> waitFrames(int code, int count);
    int frameCount(int code) const { return Received(sim->logLines(), code).size(); }
    // Every frame the device received so far. With nothing queued, a frame
    // that was sent has been acknowledged and so is in the device's log.
    int frameCount() const { return ReceivedCount(sim->logLines()); }
    void clickSub(int cell, int sub);
    void clickButton(QPushButton* b);

    MiddleHandler* h = nullptr;
    std::unique_ptr<ProcSim> sim;
    QTemporaryDir dir;
    InputSrcSetDlg* page = nullptr;
};

void TestInputPage::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    InitAppResources();
    h = MiddleHandler::GetInstance();
    MiddleHandler::LinkTimings timings;
    timings.inquiryDelayMs = 300;
    h->SetTimings(timings);

    // The stored state, changed where these cases need it: input 6 has no
    // ports, tile 1 is empty.
    QFile file(ProcSim::stateFile("z7050-1.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject inputs = state["M_InputData"].toObject();
    QJsonArray ports = inputs["port"].toArray();
    QJsonObject in6 = ports[5].toObject();
    in6["portNum"] = 0;
    ports[5] = in6;
    inputs["port"] = ports;
    QJsonArray tiles = inputs["tile"].toArray();
    QJsonObject tile1 = tiles[0].toObject();
    tile1["count"] = 0;
    tiles[0] = tile1;
    inputs["tile"] = tiles;
    state["M_InputData"] = inputs;
    const QString statePath = dir.filePath("state.json");
    QFile out(statePath);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(state).toJson());
    out.close();

    sim = std::make_unique<ProcSim>();
    QVERIFY2(sim->start({"--device", kDeviceIp1 + "," + kMac1, "--state", statePath,
                         "--status-interval", "0"}),
             qPrintable(sim->errors()));

    page = new InputSrcSetDlg(nullptr);
    page->resize(1100, 1000);
    page->show();

    // What the communication page does: search, select, read back.
    QStringList found;
    connect(h, &MiddleHandler::SigMachineIPEvent, this, [&found](QString ip, BYTE* mac, QString) {
        if (!ip.isEmpty() && mac)
            found << ip;
    });
    QVERIFY(h->OpenBroadcastPort(kPcIp, kBroadcastLocalPort));
    QVERIFY(TestSupport::SearchUntil([&found] { return !found.isEmpty(); }));
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    h->SelectMachine(found.first());
    h->SetUnicastRemote(found.first(), kDevicePort);
    h->OpenUnicastPort(h->GetBroadcastLocalIp(), kDevicePort);
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    QVERIFY(TestSupport::WaitReadBackEnds(h, end, 1));
    GuiTest::runQueuedRedraws(page);
}

void TestInputPage::cleanupTestCase()
{
    delete page;
    sim.reset();
    if (h)
        h->ShutdownForTest();
}

void TestInputPage::init()
{
    QVERIFY(TestSupport::WaitSenderIdle(h));
}

// A case that fails with a panel open leaves the page as the next expects it.
void TestInputPage::cleanup()
{
    for (QWidget* panel :
         std::initializer_list<QWidget*>{page->findChild<ImageCrop*>(), page->findChild<EdidDlg*>(),
                                         page->findChild<HDMIRGBColorDlg*>()})
        if (panel->isVisible())
            panel->close();
}

QList<QByteArray> TestInputPage::waitFrames(int code, int count)
{
    sim->waitForLog(
        [this, code, count](const QJsonObject&) {
            return Received(sim->logLines(), code).size() >= count;
        },
        5000);
    [&] { QTRY_COMPARE_WITH_TIMEOUT(Received(sim->logLines(), code).size(), count, 5000); }();
    return Received(sim->logLines(), code);
}

void TestInputPage::clickSub(int cell, int sub)
{
    InputSrcCell* c = Cell(page, cell);
    QTest::mouseClick(c, Qt::LeftButton, {}, Center(SubFrame(c, sub), c));
}

void TestInputPage::clickButton(QPushButton* b)
{
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

void TestInputPage::readBackDrawsCells()
{
    const MData* d = h->GetCurrentMData();
    QCOMPARE(d->M_InputData.port[0].actId, 1);
    InputSrcCell* c0 = Cell(page, 0);
    QCOMPARE(LabelText(c0, "IPSRCLABEL"), QStringLiteral("Input 1:HDMI "));
    // Names stay on the PC: a read-back leaves the default name.
    QCOMPARE(LabelText(c0, "IPSRCRENAMELABEL"), QStringLiteral("Input 1"));
    QCOMPARE(LabelText(c0, "IPSIGNALLABEL"), QStringLiteral("1920 x 1080"));
    QVERIFY(c0->findChild<QPushButton*>("INPUTSIGNAL")->isChecked());
    QCOMPARE(LabelText(c0, "SubCell0"), QStringLiteral("DVI"));
    QCOMPARE(LabelText(c0, "SubCell2"), QStringLiteral("VGA"));
    QCOMPARE(SubFrame(c0, 1)->property(InputLook::kFrameLook).toString(), InputLook::kFrameAccent);
    QCOMPARE(c0->activePort, 1);

    // Input 2: an interlaced port 2 that is not active.
    QCOMPARE(LabelText(Cell(page, 1), "IPSIGNALLABEL"), QStringLiteral("1920 x 1200"));
    // Input 3 has two ports: the third sub-cell is hidden.
    QVERIFY(!SubFrame(Cell(page, 2), 2)->isVisible());
    QVERIFY(SubFrame(Cell(page, 2), 1)->isVisible());

    // Input 5: an HDMI 2.0 port whose picture comes as two halves.
    InputSrcCell* c4 = Cell(page, 4);
    QVERIFY(c4->isSplit());
    QCOMPARE(LabelText(c4, "IPSRCLABEL"), QStringLiteral("Input 5:HDMI 2.0-L"));
    QCOMPARE(LabelText(c4, "IPSRCLABELR"), QStringLiteral("Input 5:HDMI 2.0-R"));
    QCOMPARE(LabelText(c4, "IPSIGNALLABEL"), QStringLiteral("3840 x 2160"));

    // Input 1 is selected after the refresh: its port types name the buttons.
    QCOMPARE(PanelButton(page, 1)->text(), QStringLiteral("DVI Image Crop"));
    QCOMPARE(PanelButton(page, 2)->text(), QStringLiteral("HDMI Image Crop"));
    QCOMPARE(PanelButton(page, 3)->text(), QStringLiteral("VGA Image Crop"));
    QCOMPARE(PanelButton(page, 4)->text(), QStringLiteral("DVI EDID"));
    QVERIFY(PanelButton(page, 4)->isEnabled());
    QVERIFY(PanelButton(page, 5)->isEnabled());
    QVERIFY(!PanelButton(page, 6)->isEnabled());
    QVERIFY(PanelButton(page, 7)->isEnabled());

    // Tile 2 from the record: inputs 1 to 4, of unequal sizes.
    InputSrcCell* t2 = Cell(page, 7);
    QCOMPARE(LabelText(t2, "IPSIGNALLABEL"), QStringLiteral("Input:1,2,3,4,"));
    QCOMPARE(LabelText(t2, "IPSRCRENAMELABEL"), QStringLiteral("Tile 2"));
    QCOMPARE(MainFrame(t2)->property(InputLook::kFrameLook).toString(), InputLook::kFrameInvalid);
    QCOMPARE(LabelText(Cell(page, 6), "IPSIGNALLABEL"), QString());

    // Selecting input 3 (SDI, SDI): crop of port 2 off, no EDID, no HDMI range.
    QTest::mouseClick(Cell(page, 2), Qt::LeftButton, {},
                      Center(MainFrame(Cell(page, 2)), Cell(page, 2)));
    QVERIFY(!PanelButton(page, 3)->isEnabled());
    QVERIFY(!PanelButton(page, 4)->isEnabled());
    QVERIFY(!PanelButton(page, 5)->isEnabled());
    QVERIFY(!PanelButton(page, 7)->isEnabled());
}

void TestInputPage::inputWithoutPortsCannotBeUsed()
{
    InputSrcCell* c = Cell(page, 5);
    QCOMPARE(LabelText(c, "IPSRCLABEL"), QStringLiteral("None"));
    QCOMPARE(LabelText(c, "IPSRCRENAMELABEL"), QStringLiteral("None"));
    QCOMPARE(LabelText(c, "IPSIGNALLABEL"), QStringLiteral("NO SIGNAL"));
    QVERIFY(!SubFrame(c, 0)->isVisible());
    QVERIFY(!TileButton(page, 6)->isEnabled());
    QVERIFY(!TileButton(page, 15)->isEnabled());
    // Neither dragged nor clicked: a press on it arms nothing.
    QSignalSpy cellClicks(c, &InputSrcCell::ClickInputSrcEvent);
    QSignalSpy clicks(page, &InputSrcSetDlg::ChangeInputSrcEvent);
    QTest::mouseClick(c, Qt::LeftButton, {}, Center(MainFrame(c), c));
    QCOMPARE(cellClicks.count(), 0);
    QCOMPARE(clicks.count(), 0);
}

void TestInputPage::portSwitchSendsInputAndPort()
{
    const int before = frameCount(0x0611);
    bool queuedAtSignal = false;
    auto conn = connect(page, &InputSrcSetDlg::SigChangeInputSubSrc, this, [&] {
        queuedAtSignal =
            h->PendingShortFrames() > 0 || frameCount(0x0611) > before;
    });
    QSignalSpy changed(page, &InputSrcSetDlg::SigChangeInputSubSrc);
    clickSub(0, 0);
    disconnect(conn);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toInt(), 0);
    QCOMPARE(changed[0][1].toInt(), 0);
    QVERIFY(queuedAtSignal);
    QCOMPARE(h->GetCurrentMData()->M_InputData.port[0].actId, 0);
    QCOMPARE(LabelText(Cell(page, 0), "IPSRCLABEL"), QStringLiteral("Input 1:DVI "));

    const QList<QByteArray> frames = waitFrames(0x0611, before + 1);
    const QByteArray p = frames.last();
    QCOMPARE(p.left(2), QByteArray::fromHex("0000"));
    QCOMPARE(p.mid(2), QByteArray(30, char(0x55)));
    // The device's reply redraws the page from the record.
    QTRY_COMPARE(sim->dumpedState(kDeviceIp1)["M_InputData"]
                     .toObject()["port"]
                     .toArray()[0]
                     .toObject()["actId"]
                     .toInt(),
                 0);
    QVERIFY(TestSupport::WaitSenderIdle(h));
    GuiTest::runQueuedRedraws(page);
    QCOMPARE(SubFrame(Cell(page, 0), 0)->property(InputLook::kFrameLook).toString(),
             InputLook::kFrameAccent);
    QCOMPARE(LabelText(Cell(page, 0), "IPSIGNALLABEL"), QStringLiteral("1920 x 1080"));
}

void TestInputPage::tileApplyAndClear()
{
    InputSrcCell* t1 = Cell(page, 6);
    QPushButton* apply = t1->findChild<QPushButton*>("INPUTCONFIRM");
    QVERIFY(!apply->isEnabled());
    clickSub(6, 0);
    QVERIFY(TileButton(page, 4)->isVisible());
    clickButton(TileButton(page, 4));
    QVERIFY(!TileButton(page, 4)->isVisible());
    QCOMPARE(LabelText(t1, "SubCell0"), QStringLiteral("Input 5-L "));
    QVERIFY(!apply->isEnabled());
    clickSub(6, 1);
    clickButton(TileButton(page, 5));
    QVERIFY(apply->isEnabled());

    const int before = frameCount(0x0616);
    QSignalSpy enable(page, &InputSrcSetDlg::SigInputTileEnable);
    clickButton(apply);
    const MData* d = h->GetCurrentMData();
    QCOMPARE(d->M_InputData.tile[0].count, 2);
    QCOMPARE(d->M_InputData.tile[0].input[1], 4);
    QCOMPARE(d->M_InputData.tile[0].half[1], 1);
    QVERIFY(enable.count() >= 1);
    QCOMPARE(enable[0][0].toInt(), 6);
    QVERIFY(enable[0][1].toBool());
    QCOMPARE(LabelText(t1, "IPSIGNALLABEL"), QStringLiteral("Input:5L,5R,"));
    QCOMPARE(LabelText(t1, "SubCell0"), QStringLiteral("Input 5 -L"));

    QByteArray p = waitFrames(0x0616, before + 1).last();
    QCOMPARE(p.left(9).toHex(), QByteArray("0009025502"
                                           "04000401"));
    // Slots 2 and 3 of tile 1 as stored, then tile 2 as stored.
    QCOMPARE(p.mid(13, 9).toHex(), QByteArray("04"
                                              "00000100"
                                              "02000300"));
    QCOMPARE(p.mid(22), QByteArray(10, char(0x55)));
    QTRY_COMPARE(sim->dumpedState(kDeviceIp1)["M_InputData"]
                     .toObject()["tile"]
                     .toArray()[0]
                     .toObject()["count"]
                     .toInt(),
                 2);

    // Clear on tile 2: count 0, and tile 1 still goes with it. The device's
    // answer to the apply comes first, or it would redraw tile 2 afterwards.
    QVERIFY(TestSupport::WaitSenderIdle(h));
    GuiTest::runQueuedRedraws(page);
    enable.clear();
    clickButton(Cell(page, 7)->findChild<QPushButton*>("INPUTCLEAR"));
    QCOMPARE(d->M_InputData.tile[1].count, 0);
    QCOMPARE(enable[0][0].toInt(), 7);
    QVERIFY(!enable[0][1].toBool());
    p = waitFrames(0x0616, before + 2).last();
    QCOMPARE(p.left(9).toHex(), QByteArray("0009025502"
                                           "04000401"));
    QCOMPARE(uint8_t(p[13]), 0);
    QVERIFY(TestSupport::WaitSenderIdle(h));
    QTRY_COMPARE(LabelText(Cell(page, 7), "SubCell0"), QStringLiteral("NONE"));
}

void TestInputPage::tileRuleRefusesChoices()
{
    InputSrcCell* t2 = Cell(page, 7);
    // First source: input 1 (1920 x 1080 on its active port).
    clickSub(7, 0);
    clickButton(TileButton(page, 8 + 0));
    // Input 2 is 1920 x 1200: refused, the slot stays empty.
    clickSub(7, 1);
    clickButton(TileButton(page, 8 + 1));
    QCOMPARE(t2->SubSource(1), InputSrcCell::kNoSource);
    QCOMPARE(LabelText(t2, "SubCell1"), QStringLiteral("NONE"));
    // The same source twice passes.
    clickSub(7, 1);
    clickButton(TileButton(page, 8 + 0));
    QCOMPARE(t2->SubSource(1), 0);
    QVERIFY(t2->findChild<QPushButton*>("INPUTCONFIRM")->isEnabled());
    // Clicking a slot twice shows and hides its row.
    clickSub(7, 2);
    QVERIFY(TileButton(page, 8)->isVisible());
    clickSub(7, 2);
    QVERIFY(!TileButton(page, 8)->isVisible());
    // Nothing was sent for choices.
    QCOMPARE(h->PendingShortFrames(), 0);
    t2->OnClickClearBtn();
}

void TestInputPage::cropDragSendsAtRelease()
{
    QTest::mouseClick(Cell(page, 0), Qt::LeftButton, {},
                      Center(MainFrame(Cell(page, 0)), Cell(page, 0)));
    clickButton(PanelButton(page, 1));
    ImageCrop* crop = page->findChild<ImageCrop*>();
    QVERIFY(crop->isVisible());
    QVERIFY(!PanelButton(page, 1)->isVisible());
    QCOMPARE(crop->entry(), 0);
    auto* hpos = crop->findChild<QLineEdit*>("lineEdit");
    // A window inside the range, so that the canvas has room to move it.
    Type(crop->findChild<QLineEdit*>("lineEdit_3"), "960");
    Type(crop->findChild<QLineEdit*>("lineEdit_4"), "540");
    QVERIFY(TestSupport::WaitSenderIdle(h));
    const int before = frameCount(0x0614);
    const int sent = frameCount();

    ResizeShowComponent* canvas = crop->findChild<ResizeShowComponent*>();
    QFrame* rect = canvas->findChild<QFrame*>();
    const QPoint start = rect->geometry().center();
    MouseEvents::press(canvas, start);
    MouseEvents::move(canvas, start + QPoint(5, 3));
    MouseEvents::move(canvas, start + QPoint(12, 6));
    QCOMPARE(h->PendingShortFrames(), 0);
    QCOMPARE(h->PendingLongFrames(), 0);
    QCOMPARE(frameCount(), sent);
    const InputCropCfg& c = h->GetCurrentMData()->M_InputData.crop[0];
    QVERIFY(c.hs[0] > 0);
    QCOMPARE(hpos->text(), QString::number(c.hs[0]));
    MouseEvents::release(canvas, start + QPoint(12, 6));

    const QByteArray p = waitFrames(0x0614, before + 1).last();
    QCOMPARE(uint8_t(p[0]), 0);
    QCOMPARE(uint8_t(p[3]), 0);
    QCOMPARE(Le16(p, 5), int(c.hs[0]));
    QCOMPARE(Le16(p, 7), int(c.vs[0]));
    // A move keeps the width, up to the rounding of one canvas pixel.
    QCOMPARE(Le16(p, 9), int(c.hact[0]));
    QVERIFY(std::abs(Le16(p, 9) - 960) <= int(c.hRange[0]) / canvas->width() + 1);
    QVERIFY(TestSupport::WaitSenderIdle(h));
    QCOMPARE(frameCount(0x0614), before + 1);

    // "Reset" fills the range again and keeps the on/off state.
    const bool onOff = c.onOff[0];
    clickButton(crop->findChild<QPushButton*>("pushButton"));
    QCOMPARE(c.hs[0], 0);
    QCOMPARE(c.hact[0], c.hRange[0]);
    QCOMPARE(c.onOff[0], onOff);
    crop->close();
    QVERIFY(!crop->isVisible());
    QVERIFY(PanelButton(page, 1)->isVisible());
}

void TestInputPage::cropRightHalfEditsEntryFour()
{
    InputSrcCell* c4 = Cell(page, 4);
    QTest::mouseClick(c4, Qt::LeftButton, {}, Center(c4->rightPart(), c4));
    clickButton(PanelButton(page, 2));
    ImageCrop* crop = page->findChild<ImageCrop*>();
    QCOMPARE(crop->entry(), 4);
    const InputCropCfg& c = h->GetCurrentMData()->M_InputData.crop[4];
    const InputCropCfg before = c;
    const int frames = frameCount(0x0614);
    Type(crop->findChild<QLineEdit*>("lineEdit_5"), "1920");
    QCOMPARE(c.hRange[4], 1920);
    QCOMPARE(c.hRange[1], before.hRange[1]);
    const QByteArray p = waitFrames(0x0614, frames + 1).last();
    QCOMPARE(uint8_t(p[0]), 4);
    QCOMPARE(uint8_t(p[3]), 1);
    QCOMPARE(Le16(p, 13), int(before.hRange[1]));
    QCOMPARE(Le16(p, 26), 1920);

    // Another half while the panel is shown: it shows that entry at once.
    QTest::mouseClick(c4, Qt::LeftButton, {},
                      Center(MainFrame(c4), c4) - QPoint(MainFrame(c4)->width() / 3, 0));
    QCOMPARE(crop->entry(), 1);
    QCOMPARE(crop->findChild<QLineEdit*>("lineEdit_5")->text(), QString::number(c.hRange[1]));
    crop->close();
}

void TestInputPage::cropMatchWithoutSignalSendsNothing()
{
    InputSrcCell* c2 = Cell(page, 2);
    QTest::mouseClick(c2, Qt::LeftButton, {}, Center(MainFrame(c2), c2));
    clickButton(PanelButton(page, 2));
    ImageCrop* crop = page->findChild<ImageCrop*>();
    QCOMPARE(crop->entry(), 1);
    Type(crop->findChild<QLineEdit*>("lineEdit_5"), "1920");
    Type(crop->findChild<QLineEdit*>("lineEdit_6"), "1080");
    QVERIFY(TestSupport::WaitSenderIdle(h));
    const InputCropCfg before = h->GetCurrentMData()->M_InputData.crop[2];
    const int sent = frameCount();
    clickButton(crop->findChild<QPushButton*>("pushButton_2"));
    QCOMPARE(h->PendingShortFrames(), 0);
    QCOMPARE(h->PendingLongFrames(), 0);
    QCOMPARE(frameCount(), sent);
    QCOMPARE(h->GetCurrentMData()->M_InputData.crop[2].hRange[1], before.hRange[1]);
    crop->close();
}

void TestInputPage::edidAcceptAndReset()
{
    InputSrcCell* c0 = Cell(page, 0);
    QTest::mouseClick(c0, Qt::LeftButton, {}, Center(MainFrame(c0), c0));
    clickButton(PanelButton(page, 4));
    EdidDlg* edid = page->findChild<EdidDlg*>();
    QVERIFY(edid->isVisible());
    auto* hact = edid->findChild<QLineEdit*>("lineEdit");
    auto* vact = edid->findChild<QLineEdit*>("lineEdit_2");
    auto* fps = edid->findChild<QLineEdit*>("lineEdit_3");
    QCOMPARE(hact->text(), QStringLiteral("1920"));
    QCOMPARE(fps->text(), QStringLiteral("60"));
    // DVI port of version 1, 1080 lines at 60 Hz: 297 MHz allows 4400 - 280.
    Type(hact, "5000");
    QCOMPARE(hact->text(), QStringLiteral("4120"));
    // 4120 + 280 pixels a line at 60 Hz leave 1125 lines, blanking included.
    Type(vact, "2200");
    QCOMPARE(vact->text(), QStringLiteral("1080"));
    Type(vact, "1080");
    Type(fps, "59.94");
    const InputEdidCfg& e = h->GetCurrentMData()->M_InputData.edid[0];
    QCOMPARE(e.hact[0], 1920);  // nothing stored before "Accept"

    const int before = frameCount(0x0618);
    clickButton(edid->findChild<QPushButton*>("pushButton_2"));
    QCOMPARE(e.hact[0], 4120);
    QCOMPARE(e.rate[0], 5994);
    QByteArray p = waitFrames(0x0618, before + 1).last();
    QCOMPARE(p.left(5).toHex(), QByteArray("0009010002"));
    QCOMPARE(Le16(p, 5), 4120);
    QCOMPARE(Le16(p, 7), 1080);
    QCOMPARE(Le16(p, 9), 5994);
    QCOMPARE(Le16(p, 11), 280);
    QCOMPARE(Le16(p, 13), 45);

    // "Reset" sends the stored values with mode 0 and changes nothing shown.
    hact->setText("2000");
    clickButton(edid->findChild<QPushButton*>("pushButton"));
    QCOMPARE(hact->text(), QStringLiteral("2000"));
    p = waitFrames(0x0618, before + 2).last();
    QCOMPARE(p.left(5).toHex(), QByteArray("0009010000"));
    QCOMPARE(Le16(p, 5), 4120);

    // The device's answer redraws the panel with the timing it then holds.
    QVERIFY(TestSupport::WaitSenderIdle(h));
    QTRY_COMPARE(hact->text(), QString::number(e.hact[0]));

    // An empty field keeps the record's value.
    const uint16_t hblank = e.hblank[0];
    edid->findChild<QLineEdit*>("lineEdit_4")->clear();
    clickButton(edid->findChild<QPushButton*>("pushButton_2"));
    QCOMPARE(e.hblank[0], hblank);
    p = waitFrames(0x0618, before + 3).last();
    QCOMPARE(Le16(p, 11), int(hblank));
    edid->close();
    QVERIFY(PanelButton(page, 4)->isVisible());
}

void TestInputPage::hdmiRangeSendsNothing()
{
    InputSrcCell* c0 = Cell(page, 0);
    QTest::mouseClick(c0, Qt::LeftButton, {}, Center(MainFrame(c0), c0));
    clickButton(PanelButton(page, 7));
    HDMIRGBColorDlg* range = page->findChild<HDMIRGBColorDlg*>();
    QVERIFY(range->isVisible());
    const int sent = frameCount();
    auto* limited = range->findChild<QPushButton*>("pushButton_2");
    clickButton(limited);
    QVERIFY(limited->isChecked());
    QCOMPARE(h->PendingShortFrames(), 0);
    QCOMPARE(h->PendingLongFrames(), 0);
    QCOMPARE(frameCount(), sent);
    QSignalSpy closed(range, &HDMIRGBColorDlg::DlgClose);
    range->close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(PanelButton(page, 7)->isVisible());
    clickButton(PanelButton(page, 7));
    QVERIFY(limited->isChecked());
    range->close();
}

void TestInputPage::renameStoresAfterSignal()
{
    InputSrcCell* c = Cell(page, 6);
    QLabel* label = c->findChild<QLabel*>("IPSRCRENAMELABEL");
    QString atSignal;
    auto conn = connect(page, &InputSrcSetDlg::SigRenameInputSrc, this,
                        [&] { atSignal = h->GetCurrentMData()->M_InputData.tile[0].name; });
    QTest::mouseDClick(c, Qt::LeftButton, {}, Center(label, c));
    QLineEdit* editor = c->findChild<QLineEdit*>();
    QVERIFY(editor && editor->isVisible());
    QTest::keyClicks(editor, "Left Wall");
    QTest::keyClick(editor, Qt::Key_Return);
    disconnect(conn);
    QCOMPARE(atSignal, QString());
    QCOMPARE(h->GetCurrentMData()->M_InputData.tile[0].name, QStringLiteral("Left Wall"));
    QCOMPARE(label->text(), QStringLiteral("Left Wall"));
    QVERIFY(!editor->isVisible());
}

void TestInputPage::compactColumn()
{
    InputSrcSetDlg column(nullptr);
    column.SetLayerPanelMode();
    column.resize(400, 700);
    column.show();
    QSignalSpy refreshed(&column, &InputSrcSetDlg::ChangeInputSrcEvent);
    column.On_SigUIRefreshInputCfg();
    QCOMPARE(refreshed.count(), 0);
    QVERIFY(!PanelButton(&column, 1)->isVisible());
    QVERIFY(!SubFrame(Cell(&column, 0), 0)->isVisible());
    QSignalSpy changes(&column, &InputSrcSetDlg::ChangeInputSrcEvent);
    // A tile cell is selected by its index and reaches no port record.
    column.On_SigUIRefreshInputTile();
    Cell(&column, 7)->SetTileValid(true);
    QTest::mouseClick(Cell(&column, 7), Qt::LeftButton, {},
                      Center(MainFrame(Cell(&column, 7)), Cell(&column, 7)));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes[0][0].toInt(), 7);
    // The input without ports is clickable again after the next switch.
    QVERIFY(!Cell(&column, 5)->clickable);
    column.SetLayerPanelMode();
    QVERIFY(Cell(&column, 5)->clickable);
    // Reports for indices past the records change nothing.
    column.On_SigUIRefreshInputSignal(6, 0);
    column.On_SigUIRefreshInputSignal(0, 3);
    column.OnClickInputSrc(9, 0);
    column.On_SigClickInputSubSrc(0, 3);
    QCOMPARE(h->PendingShortFrames(), 0);
}

// The layer view's column is built compact: it shows what the page turned
// compact shows, to the pixel, answers clicks and drags alike, and has none
// of the parts it never shows.
void TestInputPage::columnBuildsOnlyWhatItShows()
{
    InputSrcSetDlg column(nullptr, InputSrcSetDlg::Kind::LayerColumn);
    InputSrcSetDlg turned(nullptr);
    const MData& d = *h->GetCurrentMData();
    for (InputSrcSetDlg* w : {&column, &turned}) {
        w->SetLayerPanelMode();
        w->resize(400, 700);
        w->show();
        // What a read-back reports, the active port's signal last.
        w->On_SigUIRefreshInputCfg();
        for (int i = 0; i < 6; ++i) {
            for (int p = 0; p < 3; ++p)
                w->On_SigUIRefreshInputSignal(i, p);
            w->On_SigUIRefreshInputSignal(i, d.M_InputData.port[i].actId);
        }
        w->On_SigUIRefreshInputTile();
    }
    GuiTest::runQueuedRedraws(&column);
    GuiTest::runQueuedRedraws(&turned);
    QCOMPARE(column.grab().toImage(), turned.grab().toImage());

    QSignalSpy columnChanges(&column, &InputSrcSetDlg::ChangeInputSrcEvent);
    QSignalSpy turnedChanges(&turned, &InputSrcSetDlg::ChangeInputSrcEvent);
    for (int i = 0; i < InputSrcSetDlg::kCells; ++i) {
        InputSrcCell* a = Cell(&column, i);
        InputSrcCell* b = Cell(&turned, i);
        QCOMPARE(a->isSplit(), b->isSplit());
        QCOMPARE(a->clickable, b->clickable);
        QList<QPoint> points{Center(MainFrame(a), a)};
        if (a->isSplit())
            points << Center(a->rightPart(), a);
        for (const QPoint& at : points) {
            QCOMPARE(a->DragPayload(at), b->DragPayload(at));
            QTest::mouseClick(a, Qt::LeftButton, {}, at);
            QTest::mouseClick(b, Qt::LeftButton, {}, at);
            QCOMPARE(columnChanges, turnedChanges);
            QCOMPARE(column.grab().toImage(), turned.grab().toImage());
        }
    }
    QVERIFY(columnChanges.count() > 0);

    QVERIFY(!column.findChild<ImageCrop*>());
    QVERIFY(!column.findChild<EdidDlg*>());
    QVERIFY(!column.findChild<HDMIRGBColorDlg*>());
    for (int n = 1; n <= 7; ++n)
        QVERIFY(!PanelButton(&column, n));
    for (int n = 0; n < InputSrcSetDlg::kTileButtons; ++n)
        QVERIFY(!TileButton(&column, n));
    // The page's own slots find nothing to open or edit there.
    column.on_pushButton_clicked();
    column.on_pushButton_4_clicked();
    column.on_pushButton_7_clicked();
    column.On_SigClickInputSubSrc(6, 0);
    column.UiRefreshAll();
    column.On_SigUIRefreshInputCrop(0, 0);
    column.On_SigUIRefreshInputEdid(0, 0);
    QCOMPARE(column.grab().toImage(), turned.grab().toImage());
    // What it holds hidden, a report can show: the right half of a split
    // input. (A tile cell keeps the input cell's signal lamp, hidden.)
    const QStringList showable{"IPSRCRIGHT", "IPSRCLABELR", "INPUTSIGNAL"};
    for (QWidget* w : column.findChildren<QWidget*>())
        QVERIFY2(w->isVisibleTo(&column) || showable.contains(w->objectName()),
                 qPrintable(w->objectName()));
}

// Pointing the shown panel at another input shows that input's timing at
// once: "Accept" must never write what was shown for another input.
void TestInputPage::edidFollowsSelection()
{
    InputSrcCell* c0 = Cell(page, 0);
    QTest::mouseClick(c0, Qt::LeftButton, {}, Center(MainFrame(c0), c0));
    clickButton(PanelButton(page, 4));
    EdidDlg* edid = page->findChild<EdidDlg*>();
    MData* d = h->GetCurrentMData();
    const uint16_t kept = d->M_InputData.edid[1].hact[0];
    const uint16_t kept0 = d->M_InputData.edid[0].hact[0];
    d->M_InputData.edid[1].hact[0] = 1280;
    InputSrcCell* c1 = Cell(page, 1);
    QTest::mouseClick(c1, Qt::LeftButton, {}, Center(MainFrame(c1), c1));
    auto* hact = edid->findChild<QLineEdit*>("lineEdit");
    QCOMPARE(hact->text(), QStringLiteral("1280"));
    // "Accept" writes what is shown to the input shown.
    const int before = frameCount(0x0618);
    clickButton(edid->findChild<QPushButton*>("pushButton_2"));
    const QByteArray p = waitFrames(0x0618, before + 1).last();
    QCOMPARE(int(uint8_t(p[0])), 1);
    QCOMPARE(Le16(p, 5), 1280);
    QCOMPARE(d->M_InputData.edid[0].hact[0], kept0);
    // "Reset" gives the input its device's own timing again.
    clickButton(edid->findChild<QPushButton*>("pushButton"));
    QVERIFY(TestSupport::WaitSenderIdle(h));
    QTRY_COMPARE(d->M_InputData.edid[1].hact[0], kept);
    QTRY_COMPARE(hact->text(), QString::number(kept));
    edid->close();
}

// Records as a device may report them, drawn as the page's slots see them.
void TestInputPage::reportsOfOtherPortsAndBadTiles()
{
    MData* d = h->GetCurrentMData();
    const MData saved = *d;
    InputSrcCell* c1 = Cell(page, 1);
    const int a = d->M_InputData.port[1].actId;
    const int other = a == 0 ? 1 : 0;
    const QString label = LabelText(c1, "IPSIGNALLABEL");
    // A report of a port that is not active changes its sub-cell lamp only.
    d->M_InputData.signal[1].width[0][other] = 0;
    page->On_SigUIRefreshInputSignal(1, other);
    QCOMPARE(LabelText(c1, "IPSIGNALLABEL"), label);
    QVERIFY(c1->findChild<QPushButton*>("INPUTSIGNAL")->isChecked());
    QVERIFY(!c1->findChild<QPushButton*>(QString("SubCellSignalBtn%1").arg(other))->isChecked());
    // An interlaced left half of the active port: the input offers no tile source.
    d->M_InputData.signal[1].interlaced[0][a] = true;
    page->On_SigUIRefreshInputSignal(1, a);
    QCOMPARE(LabelText(c1, "IPSIGNALLABEL"),
             QString("%1 i").arg(d->M_InputData.signal[1].height[0][a]));
    QVERIFY(!TileButton(page, 1)->isEnabled());
    QVERIFY(!TileButton(page, 9)->isEnabled());

    // Tile counts outside 2..4 show an empty tile; a slot past input 6 is skipped.
    QSignalSpy enable(page, &InputSrcSetDlg::SigInputTileEnable);
    for (int count : {1, 5}) {
        d->M_InputData.tile[1].count = count;
        page->On_SigUIRefreshInputTile();
        QCOMPARE(LabelText(Cell(page, 7), "SubCell0"), QStringLiteral("NONE"));
        QVERIFY(!Cell(page, 7)->findChild<QPushButton*>("INPUTCONFIRM")->isEnabled());
        QCOMPARE(enable.last()[0].toInt(), 7);
        QVERIFY(!enable.last()[1].toBool());
    }
    d->M_InputData.tile[1].count = 2;
    d->M_InputData.tile[1].input[0] = 9;
    d->M_InputData.tile[1].input[1] = 2;
    page->On_SigUIRefreshInputTile();
    QCOMPARE(LabelText(Cell(page, 7), "IPSIGNALLABEL"), QStringLiteral("Input:3,"));
    *d = saved;
    page->On_SigUIRefreshInputSignal(1, a);
    page->On_SigUIRefreshInputSignal(1, other);
    QCOMPARE(h->PendingShortFrames(), 0);
}

void TestInputPage::languageChangeKeepsPortTexts()
{
    InputSrcCell* c2 = Cell(page, 2);
    QTest::mouseClick(c2, Qt::LeftButton, {}, Center(MainFrame(c2), c2));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page, &change);
    QCOMPARE(PanelButton(page, 1)->text(), QStringLiteral("SDI Image Crop"));
    QCOMPARE(PanelButton(page, 2)->text(), QStringLiteral("SDI Image Crop"));
    QCOMPARE(PanelButton(page, 4)->text(), QStringLiteral("SDI EDID"));
    QCOMPARE(PanelButton(page, 6)->text(), QStringLiteral("VGA EDID"));
    QCOMPARE(PanelButton(page, 7)->text(), QStringLiteral("HDMI RGB Color Range"));
}

// Texts the cells and panels set when they are built follow a language
// switch too.
void TestInputPage::cellTextsFollowALanguageSwitch()
{
    using ProgressTest::MarkingTranslator;
    ColorManagementDlg colour(nullptr);
    MarkingTranslator marking;
    QVERIFY(QCoreApplication::installTranslator(&marking));
    auto button = [](InputSrcCell* c, const char* name) {
        return c->findChild<QPushButton*>(QLatin1String(name))->text();
    };
    // The application posts the change to its windows.
    QTRY_COMPARE(button(Cell(page, 0), "INPUTCLEAR"),
                 MarkingTranslator::mark("InputSrcCell", "Clear"));
    QCOMPARE(button(Cell(page, 7), "INPUTCONFIRM"),
             MarkingTranslator::mark("InputSrcCell", "Apply"));
    QCOMPARE(Cell(page, 7)->findChild<QLabel*>(QStringLiteral("IPSRCLABEL"))->text(),
             MarkingTranslator::mark("InputSrcSetDlg", "Tile %1").arg(2));
    QCOMPARE(colour.findChild<NeoSliderComb*>(QStringLiteral("gammaSlider"))
                 ->findChild<QLabel*>(QStringLiteral("label"))
                 ->text(),
             MarkingTranslator::mark("ColorManagementDlg", "Gamma"));
    QVERIFY(QCoreApplication::removeTranslator(&marking));
    QTRY_COMPARE(button(Cell(page, 0), "INPUTCLEAR"), QStringLiteral("Clear"));
    QCOMPARE(Cell(page, 7)->findChild<QLabel*>(QStringLiteral("IPSRCLABEL"))->text(),
             QStringLiteral("Tile 2"));
}

// A real drag out of a cell: the drag's own event loop runs until the
// release over a drop target that reads the record as the layout canvas does.
class DropTarget : public QWidget {
public:
    DropTarget() { setAcceptDrops(true); }
    std::optional<InputDragInfo> got;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (e->mimeData()->hasFormat("INFO"))
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if (e->mimeData()->hasFormat("INFO"))
            e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override
    {
        got = InputDragInfo::fromMime(e->mimeData());
        e->acceptProposedAction();
    }
};

void TestInputPage::dragCarriesRecord()
{
    // Payloads as the cells build them.
    struct Case {
        int cell;
        bool right;
        int source, half, split;
    };
    for (const Case& k : {Case{1, false, 1, 0, 0}, Case{4, true, 4, 1, 1}, Case{4, false, 4, 0, 1},
                          Case{7, false, 7, 0, 0}}) {
        InputSrcCell* c = Cell(page, k.cell);
        const QPoint at = k.right ? Center(c->rightPart(), c) : QPoint(10, c->height() / 2);
        const auto info = InputDragInfo::fromBytes(c->DragPayload(at));
        QVERIFY(info);
        QCOMPARE(info->source, k.source);
        QCOMPARE(info->half, k.half);
        QCOMPARE(int(info->split), k.split);
        if (k.cell < 6) {
            const InputPortCfg& port = h->GetCurrentMData()->M_InputData.port[k.cell];
            QCOMPARE(info->port, int(port.actId));
            QCOMPARE(info->type, port.inputType[port.actId]);
        }
    }

    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("a drag through the window system runs under Xvfb (test_inputpage_drag)");
    DropTarget target;
    target.setGeometry(page->geometry().right() + 20, page->geometry().top(), 200, 200);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    InputSrcCell* c4 = Cell(page, 4);
    const QPoint from = Center(c4->rightPart(), c4);
    const QPoint to = target.mapToGlobal(target.rect().center());
    // The drag runs its own loop; these steps reach it from inside.
    QTimer::singleShot(0, &target, [&] {
        QTest::mouseMove(target.windowHandle(), target.rect().center());
        QTest::mouseRelease(target.windowHandle(), Qt::LeftButton, {}, target.rect().center());
    });
    MouseEvents::press(c4, from);
    MouseEvents::moveGlobal(
        c4, c4->mapToGlobal(from) + QPoint(QApplication::startDragDistance() + 5, 0));
    Q_UNUSED(to);
    QTRY_VERIFY(target.got.has_value());
    QCOMPARE(target.got->source, 4);
    QCOMPARE(target.got->half, 1);
    QCOMPARE(int(target.got->split), 1);
}

// Behind another page of the window, the page follows no read-back: shown,
// it redraws once and shows the device's inputs.
void TestInputPage::hiddenPageRedrawsWhenShown()
{
    QStackedWidget window;
    auto* front = new QWidget;
    auto* hidden = new InputSrcSetDlg(nullptr);
    window.addWidget(front);
    window.addWidget(hidden);
    window.setCurrentWidget(front);
    window.resize(1100, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString unread = LabelText(Cell(hidden, 0), "IPSRCLABEL");

    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    QVERIFY(TestSupport::WaitReadBackEnds(h, end, 1));
    QCoreApplication::processEvents();
    const QString drawn = LabelText(Cell(page, 0), "IPSRCLABEL");
    QVERIFY(drawn != unread);
    QCOMPARE(LabelText(Cell(hidden, 0), "IPSRCLABEL"), unread);

    window.setCurrentWidget(hidden);
    QCOMPARE(LabelText(Cell(hidden, 0), "IPSRCLABEL"), drawn);
    // Once: a second redraw would write the label again.
    auto* label = Cell(hidden, 0)->findChild<QLabel*>("IPSRCLABEL");
    label->setText("not redrawn");
    QCoreApplication::processEvents();
    QCOMPARE(label->text(), QString("not redrawn"));
    GuiTest::runQueuedRedraws(page);
}

// The page as the operator sees it, on a real X server: kept as
// test_inputpage.png beside the test.
void TestInputPage::screenshot()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("screenshots are taken under Xvfb (test_inputpage_xvfb)");
    // The cells' colours are rules of the application's style sheet.
    QVERIFY(Look::ApplyStyleSheet());
    page->raise();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    GuiTest::runQueuedRedraws(page);
    auto grab = [this] {
        return QGuiApplication::primaryScreen()->grabWindow(0, page->x(), page->y(), page->width(),
                                                            page->height());
    };
    // Wait until the window shows the sheet: the first cell's frame in its look.
    QFrame* frame = MainFrame(Cell(page, 0));
    const QColor look = frame->property(InputLook::kFrameLook).toString() == InputLook::kFrameAccent
                            ? QColor(239, 156, 0)
                            : QColor(16, 16, 16);
    const QPoint inFrame = frame->mapTo(page, QPoint(frame->width() / 2, 1));
    QTRY_COMPARE(grab().toImage().pixelColor(inFrame), look);
    const QPixmap shot = grab();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QStringLiteral("test_inputpage.png")));

    // With the crop panel and then the EDID panel (advanced fields shown) open.
    InputSrcCell* c0 = Cell(page, 0);
    QTest::mouseClick(c0, Qt::LeftButton, {}, Center(MainFrame(c0), c0));
    clickButton(PanelButton(page, 2));
    QTRY_VERIFY(page->findChild<ImageCrop*>()->findChild<ResizeShowComponent*>()->width() > 0);
    QApplication::processEvents();
    QVERIFY(page->grab().save(QStringLiteral("test_inputpage_crop.png")));
    page->findChild<ImageCrop*>()->close();
    clickButton(PanelButton(page, 4));
    QTest::mouseClick(page->findChild<EdidDlg*>()->findChild<QPushButton*>("pushButton_3"),
                      Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(page->grab().save(QStringLiteral("test_inputpage_edid.png")));
    page->findChild<EdidDlg*>()->close();
}

LEDZ_GUI_TEST_MAIN(TestInputPage)
#include "test_inputpage.moc"
