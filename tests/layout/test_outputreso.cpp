// The output resolution panel as the operator uses it, against the simulated
// processor in the private test network: the button sets, the redraw from the
// device's record, what a preset and "Set" store and send, and the custom
// timing checks run by the edits.
#include "AppPaths.h"
#include "CommandEncoder.h"
#include "GuiTest.h"
#include "Look.h"
#include "MDataJson.h"
#include "MiddleHandler.h"
#include "OutputResoDlg.h"
#include "ProcSim.h"
#include "SelectedSim.h"
#include "TestNet.h"
#include "TestSupport.h"
#include "TitleBar.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace TestNet;
using TestSupport::LogCapture;
using TestSupport::WaitSenderIdle;

namespace {

// The edits in the order of the record's timing: Hact, Vact, FPS, H tot,
// V tot, H Sync, V Sync, Hbp, Vbp.
const char* const kEdits[9] = {"lineEdit",    "lineEdit_2",  "lineEdit_13",
                               "lineEdit_7",  "lineEdit_8",  "lineEdit_9",
                               "lineEdit_10", "lineEdit_11", "lineEdit_12"};

// Turns a payload into lowercase hex, two digits per byte, over exactly Frame::kPayloadSize bytes,
// so it can be compared as text with the "payload" field of the simulator's log entries.
QString Hex(const Payload& p)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(p.data()), Frame::kPayloadSize).toHex());
}

// Builds a 1920 x 1080 timing with the given resoId and output mode. The advanced fields (totals,
// syncs, back porches) match the base row of editChecks_data, so the panel shows "2200", "1125",
// "44", "5", "148", "36".
OutputResoCfg Timing1080p(int resoId, int outputMode)
{
    OutputResoCfg r;
    r.resoId = resoId;
    r.hact = 1920;
    r.vact = 1080;
    // The rate is kept in hundredths of a hertz: 6000 is shown as "60", and 5994 as "59.94".
    r.fps = 6000;
    r.htotal = 2200;
    r.hsync = 44;
    r.hbp = 148;
    r.vtotal = 1125;
    r.vsync = 5;
    r.vbp = 36;
    r.outputMode = outputMode;
    return r;
}

// Resolution button n (0..17), by its name.
QPushButton* ResoButton(const OutputResoDlg& panel, int n)
{
    // Several children can share a numeric object name, so only the one marked with the resoButton
    // property counts. If none matches, the result is nullptr.
    for (QPushButton* b : panel.findChildren<QPushButton*>(QString::number(n)))
        if (b->property("resoButton").toBool())
            return b;
    return nullptr;
}

// The buttons of the panel that show, by number.
QList<int> Shown(const OutputResoDlg& panel)
{
    // isVisibleTo(&panel) is used rather than isVisible, so this also works on a panel that was
    // never shown, as in buttonSets.
    QList<int> out;
    for (int i = 0; i < OutputResoDlg::kButtonCount; ++i)
        if (ResoButton(panel, i)->isVisibleTo(&panel))
            out << i;
    return out;
}

// The list is empty when the record's resoId is outside the set's table, as the refresh rows
// expect.
QList<int> Checked(const OutputResoDlg& panel)
{
    QList<int> out;
    for (int i = 0; i < OutputResoDlg::kButtonCount; ++i)
        if (ResoButton(panel, i)->isChecked())
            out << i;
    return out;
}

// Both ends are included, so Range(0, 10) gives the eleven numbers 0 to 10.
QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

}  // namespace

// Every test shares one MiddleHandler singleton and one simulated device. reso() writes the
// handler's record directly, and the device's state is read back from the simulator's dump.
class TestOutputReso : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void buttonSets_data();
    void buttonSets();
    void refresh_data();
    void refresh();
    void presets_data();
    void presets();
    void customButtonSendsNothing_data();
    void customButtonSendsNothing();
    void set_data();
    void set();
    void editChecks_data();
    void editChecks();
    void zeroRateKeepsValidValues();
    void titleBarCloses();
    void screenshot();

private:
    // This is a reference into the handler's current data. Assigning to it changes what a panel's
    // Refresh draws, but sends nothing.
    OutputResoCfg& reso() { return h->GetCurrentMData()->M_OutputData.M_OutputResoCfg; }
    // i indexes kEdits, so 0 is Hact, 2 is FPS and 8 is Vbp.
    QLineEdit* edit(OutputResoDlg& panel, int i) { return panel.findChild<QLineEdit*>(kEdits[i]); }
    QStringList edits(OutputResoDlg& panel);
    // Return ends the edit. The tests read the text afterwards to see what the edit's check left
    // there.
    void typeInto(QLineEdit* edit, const QString& text);
    bool waitReceived(const QString& payload);
    // Fields of the record's output timing that differ from the device's.
    QStringList differencesFromDevice();
    QJsonObject deviceReso() const;
    // Waits for the device's whole answer to a timing sent with that output
    // mode: the new timing, or, when the device switches its output mode,
    // its whole state. Spies made before the click.
    class AnswerWait {
    public:
        // The AnswerWait must be built before the click. It reads the device's output mode before
        // the send can change it, and its spies must exist before the answer's signals arrive.
        AnswerWait(TestOutputReso* t, int outputMode);
        bool wait();

    private:
        TestOutputReso* t_;
        bool switches_;
        QSignalSpy timings_;
        QSignalSpy readBackEnds_;
    };
    // A shown panel of that set with the record's timing.
    std::unique_ptr<OutputResoDlg> shownPanel(int mode, const OutputResoCfg& timing);

    // h is the process-wide handler and is not owned here. It is shut down in cleanupTestCase,
    // after the simulator.
    MiddleHandler* h = nullptr;
    std::unique_ptr<ProcSim> sim;
};

// Skips unless the private test network is reachable. It then starts the simulated processor from
// a saved state and checks that the loaded record begins at resoId 10, which is DVI button 10.
void TestOutputReso::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    h = MiddleHandler::GetInstance();
    sim = SelectedSim::Start(h, ProcSim::stateFile("z7050-1.json"));
    QVERIFY(sim);
    QCOMPARE(reso().resoId, 10);
}

void TestOutputReso::cleanupTestCase()
{
    // The simulator is stopped before the handler shuts down.
    sim.reset();
    if (h)
        h->ShutdownForTest();
}

void TestOutputReso::init()
{
    // A test that sends waits for the device's answer itself: no reply is
    // left to land in the next test.
    QVERIFY(WaitSenderIdle(h));
}

QStringList TestOutputReso::edits(OutputResoDlg& panel)
{
    // Reads the nine edits in kEdits order, which is also the order of the expected lists in
    // refresh and editChecks_data.
    QStringList out;
    for (int i = 0; i < 9; ++i)
        out << edit(panel, i)->text();
    return out;
}

void TestOutputReso::typeInto(QLineEdit* edit, const QString& text)
{
    // Focusing the edit and selecting all its text makes the typed text replace the old value;
    // otherwise "1920" followed by "4000" would become "19204000".
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

bool TestOutputReso::waitReceived(const QString& payload)
{
    // Waits up to 10 s for a log entry showing that the device at kDeviceIp1 received an output
    // resolution command with exactly this hex payload.
    return sim->waitForLog(
        [&](const QJsonObject& l) {
            return l.value("dir").toString() == "rx" && l.value("dev").toString() == kDeviceIp1 &&
                   l.value("code").toInt() == DeviceCode::kOutputReso &&
                   l.value("payload").toString() == payload;
        },
        10000);
}

QJsonObject TestOutputReso::deviceReso() const
{
    return sim->dumpedState(kDeviceIp1)["M_OutputData"].toObject()["M_OutputResoCfg"].toObject();
}

QStringList TestOutputReso::differencesFromDevice()
{
    const QJsonObject dev = deviceReso();
    const QJsonObject mine =
        MDataToJson(*h->GetCurrentMData())["M_OutputData"].toObject()["M_OutputResoCfg"].toObject();
    // A missing dump gives a one-item list, so the comparison with an empty list fails with a
    // readable reason.
    if (dev.isEmpty())
        return {"no state dumped"};
    return CompareMDataJson(dev, mine);
}

// switches_ is fixed at construction. It is true when the device's current output mode differs
// from the mode about to be sent.
TestOutputReso::AnswerWait::AnswerWait(TestOutputReso* t, int outputMode)
    : t_(t),
      switches_(t->deviceReso()["outputMode"].toInt() != outputMode),
      timings_(t->h, &MiddleHandler::SigUIRefreshOutputReso),
      readBackEnds_(t->h, &MiddleHandler::SigUIRefreshRequstCmdEnd)
{
}

bool TestOutputReso::AnswerWait::wait()
{
    // On a mode switch, this waits for one full read-back to end. Otherwise it waits up to 10 s
    // for at least one timing refresh and then for the sender to go idle, so no reply is left over
    // for the next test's init.
    if (switches_)
        return TestSupport::WaitReadBackEnds(t_->h, readBackEnds_, 1);
    return QTest::qWaitFor([&] { return timings_.count() >= 1; }, 10000) && WaitSenderIdle(t_->h);
}

// The timing is written into the record before SetMode and Refresh, so the panel draws it. reset
// is false. The panel has no parent and is owned by the caller.
std::unique_ptr<OutputResoDlg> TestOutputReso::shownPanel(int mode, const OutputResoCfg& timing)
{
    auto panel = std::make_unique<OutputResoDlg>(nullptr);
    reso() = timing;
    panel->SetMode(mode, false);
    panel->Refresh();
    panel->show();
    return panel;
}

void TestOutputReso::buttonSets_data()
{
    // The custom button is 17 in the DVI set (mode 0) and 10 in the HDMI set (mode 1). With reset,
    // the checked button moves to the set's default: 9 in HDMI, 10 in DVI.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QStringList>("labels");  // buttons 0, 2, 9, the custom one
    // Button 2 shows from the start in the HDMI set, as every other button of
    // the set does.
    QTest::newRow("HDMI first") << 1 << false << Range(0, 10) << QList<int>{0}
                                << QStringList{"3840 x 1080 60Hz", "3840 x 2160 30Hz",
                                               "1920 x 1080 60Hz", "Custom Reso."};
    QTest::newRow("HDMI reset") << 1 << true << Range(0, 10) << QList<int>{9}
                                << QStringList{"3840 x 1080 60Hz", "3840 x 2160 30Hz",
                                               "1920 x 1080 60Hz", "Custom Reso."};
    QTest::newRow("DVI") << 0 << false << Range(0, 17) << QList<int>{0}
                         << QStringList{"1024 x 768 60Hz", "1024 x 768 120Hz",
                                        "1920 x 1080 59.94Hz", "Custom Reso."};
    QTest::newRow("DVI reset") << 0 << true << Range(0, 17) << QList<int>{10}
                               << QStringList{"1024 x 768 60Hz", "1024 x 768 120Hz",
                                              "1920 x 1080 59.94Hz", "Custom Reso."};
}

void TestOutputReso::buttonSets()
{
    QFETCH(int, mode);
    QFETCH(bool, reset);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, checked);
    QFETCH(QStringList, labels);
    // The panel is never shown, so the test checks visibility only relative to the panel.
    OutputResoDlg panel(nullptr);
    panel.SetMode(mode, reset);
    QCOMPARE(Shown(panel), shown);
    QCOMPARE(Checked(panel), checked);
    const int custom = mode == 0 ? 17 : 10;
    QCOMPARE((QStringList{ResoButton(panel, 0)->text(), ResoButton(panel, 2)->text(),
                          ResoButton(panel, 9)->text(), ResoButton(panel, custom)->text()}),
             labels);
    auto* group = panel.findChild<QGroupBox*>("groupBox");
    // The custom group stays hidden until the custom button is clicked.
    QVERIFY(!group->isVisibleTo(&panel));

    // The set chosen again keeps the operator's custom choice open.
    ResoButton(panel, custom)->click();
    QVERIFY(group->isVisibleTo(&panel));
    panel.SetMode(mode, false);
    QVERIFY(group->isVisibleTo(&panel));
    // A reset closes the custom group again.
    panel.SetMode(mode, true);
    QVERIFY(!group->isVisibleTo(&panel));
}

void TestOutputReso::refresh_data()
{
    // The rows trace the resoId to button mapping. In DVI, resoId n checks button n (3 gives 3,
    // and 17 gives the custom 17). In HDMI, the button is resoId minus 17 (26 gives 9, 27 gives
    // the custom 10, 18 gives 1). A resoId outside the set, such as 40, or 3 in HDMI, checks
    // nothing. Output mode 2 shows the HDMI set.
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<int>("resoId");
    QTest::addColumn<int>("fps");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("fpsText");
    QTest::newRow("DVI custom") << 0 << 27 << 6000 << QList<int>{17} << true << "60";
    QTest::newRow("DVI entry 17 is the custom button")
        << 0 << 17 << 6000 << QList<int>{17} << true << "60";
    QTest::newRow("DVI preset 3") << 0 << 3 << 5994 << QList<int>{3} << false << "59.94";
    QTest::newRow("DVI outside the table") << 0 << 40 << 6000 << QList<int>{} << false << "60";
    QTest::newRow("HDMI default") << 1 << 26 << 6000 << QList<int>{9} << false << "60";
    QTest::newRow("HDMI custom") << 1 << 27 << 2997 << QList<int>{10} << true << "29.97";
    QTest::newRow("HDMI with a DVI index") << 1 << 3 << 6000 << QList<int>{} << false << "60";
    QTest::newRow("HDMI mode 2 is HDMI") << 2 << 18 << 6000 << QList<int>{1} << false << "60";
}

void TestOutputReso::refresh()
{
    QFETCH(int, outputMode);
    QFETCH(int, resoId);
    QFETCH(int, fps);
    QFETCH(QList<int>, checked);
    QFETCH(bool, custom);
    QFETCH(QString, fpsText);
    OutputResoDlg panel(nullptr);
    // The panel starts in the DVI set. The record's outputMode then decides which buttons the
    // refresh shows.
    panel.SetMode(0, false);
    OutputResoCfg r = Timing1080p(resoId, outputMode);
    r.fps = uint16_t(fps);
    reso() = r;
    // The device's reply is what redraws the panel.
    emit h->SigUIRefreshOutputReso();
    QCOMPARE(Checked(panel), checked);
    QCOMPARE(Shown(panel), outputMode == 0 ? Range(0, 17) : Range(0, 10));
    QCOMPARE(panel.findChild<QGroupBox*>("groupBox")->isVisibleTo(&panel), custom);
    QCOMPARE(edits(panel),
             (QStringList{"1920", "1080", fpsText, "2200", "1125", "44", "5", "148", "36"}));
    // The set the panel acts in is not changed by a refresh: its edits are
    // still checked against DVI's limits (HDMI's would keep 3840).
    panel.findChild<QGroupBox*>("groupBox")->show();
    panel.show();
    typeInto(edit(panel, 0), "4000");
    QCOMPARE(edit(panel, 0)->text(), QStringLiteral("2048"));
}

void TestOutputReso::presets_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("resoId");
    QTest::addColumn<QString>("label");
    // In DVI, a button sends its own number as resoId. In HDMI, the resoId is the button number
    // plus 17, so button 9 sends 26.
    QTest::newRow("DVI 3") << 0 << 3 << 3 << "1280 x 720 59.94Hz";
    QTest::newRow("DVI 16") << 0 << 16 << 16 << "1536 x 1536 60Hz";
    QTest::newRow("HDMI 1") << 1 << 1 << 18 << "3840 x 2160 60Hz";
    QTest::newRow("HDMI 2, shown from the start") << 1 << 2 << 19 << "3840 x 2160 30Hz";
    QTest::newRow("HDMI 9, the HDMI default") << 1 << 9 << 26 << "1920 x 1080 60Hz";
}

void TestOutputReso::presets()
{
    QFETCH(int, mode);
    QFETCH(int, button);
    QFETCH(int, resoId);
    QFETCH(QString, label);
    // The record starts at the set's default preset. The custom button is clicked first, so the
    // test can check that a preset click closes the custom group.
    auto panel = shownPanel(mode, Timing1080p(mode == 0 ? 10 : 26, mode));
    ResoButton(*panel, mode == 0 ? 17 : 10)->click();
    QPushButton* b = ResoButton(*panel, button);
    QCOMPARE(b->text(), label);
    QVERIFY(b->isVisible());
    AnswerWait answer(this, mode);
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!panel->findChild<QGroupBox*>("groupBox")->isVisible());
    // The resoId is stored at the click, before the device answers.
    QCOMPARE(reso().resoId, resoId);
    // A preset is sent with kind 0. set_data uses 1 for "Set" without Advance and 2 for "Set" with
    // it.
    QVERIFY(waitReceived(Hex(OutputResoPayload(Timing1080p(resoId, mode), 0))));
    QVERIFY(answer.wait());

    // The device's timing of the preset is what the panel shows.
    QCOMPARE(differencesFromDevice(), QStringList());
    QCOMPARE(deviceReso()["resoId"].toInt(), resoId);
    QCOMPARE(edit(*panel, 0)->text(), QString::number(reso().hact));
    // The rate edit shows fps divided by 100, so 6000 appears as "60".
    QCOMPARE(edit(*panel, 2)->text(), QString::number(reso().fps / 100.0));
    QCOMPARE(Checked(*panel), QList<int>{button});
    QVERIFY(panel->isVisible());
}

void TestOutputReso::customButtonSendsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("button");
    QTest::newRow("DVI 17") << 0 << 17;
    QTest::newRow("HDMI 10") << 1 << 10;
}

void TestOutputReso::customButtonSendsNothing()
{
    QFETCH(int, mode);
    QFETCH(int, button);
    auto panel = shownPanel(mode, Timing1080p(mode == 0 ? 10 : 26, mode));
    LogCapture log;
    // Clicking the custom button only opens the custom group: the resoId stays at the default and
    // no "Send CommandType" line is logged.
    QTest::mouseClick(ResoButton(*panel, button), Qt::LeftButton);
    QVERIFY(panel->findChild<QGroupBox*>("groupBox")->isVisible());
    QCOMPARE(reso().resoId, mode == 0 ? 10 : 26);
    QCOMPARE(log.count("Send CommandType"), 0);
}

void TestOutputReso::set_data()
{
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QList<int>>("order");  // the edits typed into, by index into kEdits
    QTest::addColumn<QStringList>("typed");  // in that order
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("stored");  // hact vact fps htotal vtotal hsync vsync hbp vbp
    // The non-advanced rows keep sentinel values 1 to 6 in the advanced fields, and expect those
    // values to be stored unchanged. A typed rate of 59.94 is stored as 5994.
    QTest::newRow("active size and rate")
        << false << QList<int>{0, 1, 2} << QStringList{"1920", "1080", "60"} << 1
        << QList<int>{1920, 1080, 6000, 1, 2, 3, 4, 5, 6};
    QTest::newRow("59.94 stored rounded")
        << false << QList<int>{0, 1, 2} << QStringList{"1280", "720", "59.94"} << 1
        << QList<int>{1280, 720, 5994, 1, 2, 3, 4, 5, 6};
    // Typed in an order in which each value passes its check unchanged.
    QTest::newRow("advanced") << true << QList<int>{0, 1, 2, 3, 4, 5, 8, 6, 7}
                              << QStringList{"1280", "720", "50", "1980", "750",
                                             "40",   "15",  "5",  "148"}
                              << 2 << QList<int>{1280, 720, 5000, 1980, 750, 40, 5, 148, 15};
}

void TestOutputReso::set()
{
    QFETCH(bool, advance);
    QFETCH(QList<int>, order);
    QFETCH(QStringList, typed);
    QFETCH(int, kind);
    QFETCH(QList<int>, stored);
    OutputResoCfg before = Timing1080p(10, 0);
    if (!advance) {
        // Advanced fields that "Set" must leave alone without "Advance".
        before.htotal = 1;
        before.vtotal = 2;
        before.hsync = 3;
        before.vsync = 4;
        before.hbp = 5;
        before.vbp = 6;
    }
    auto panel = shownPanel(0, before);
    // Button 17 opens the DVI custom group. pushButton_2 shows the advanced group (AdvGBox).
    QTest::mouseClick(ResoButton(*panel, 17), Qt::LeftButton);
    if (advance)
        QTest::mouseClick(panel->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    QCOMPARE(panel->findChild<QGroupBox*>("AdvGBox")->isVisible(), advance);
    for (int i = 0; i < order.size(); ++i) {
        typeInto(edit(*panel, order[i]), typed[i]);
        QCOMPARE(edit(*panel, order[i])->text(), typed[i]);
    }
    // The AnswerWait is created before "Set" (pushButton) is clicked, so it sees the reply.
    AnswerWait answer(this, 0);
    QTest::mouseClick(panel->findChild<QPushButton*>("pushButton"), Qt::LeftButton);

    const OutputResoCfg& r = reso();
    QCOMPARE(
        (QList<int>{r.hact, r.vact, r.fps, r.htotal, r.vtotal, r.hsync, r.vsync, r.hbp, r.vbp}),
        stored);
    // "Set" always stores resoId 27, the custom entry, whatever the typed values are.
    QCOMPARE(r.resoId, 27);
    // The expected payload is built from the stored record with this row's kind, so the bytes sent
    // must match the record exactly.
    QVERIFY(waitReceived(Hex(OutputResoPayload(r, uint8_t(kind)))));
    QVERIFY(answer.wait());
    QCOMPARE(differencesFromDevice(), QStringList());
    QCOMPARE(deviceReso()["resoId"].toInt(), 27);
    QCOMPARE(deviceReso()["fps"].toInt(), stored[2]);
    if (advance)
        QCOMPARE(deviceReso()["vbp"].toInt(), 15);
    // The answer keeps the custom group open.
    QVERIFY(ResoButton(*panel, 17)->isChecked());
    QVERIFY(panel->findChild<QGroupBox*>("groupBox")->isVisible());
}

void TestOutputReso::editChecks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<int>("edit");  // index into kEdits
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // One row per edit: the limits themselves are tested as a table of the
    // rules; here each edit runs its own check in the panel's set.
    const QStringList base{"1920", "1080", "60", "2200", "1125", "44", "5", "148", "36"};
    auto with = [&](int i, const QString& v) {
        QStringList s = base;
        s[i] = v;
        return s;
    };
    auto with2 = [&](int i, const QString& v, int j, const QString& w) {
        QStringList s = with(i, v);
        s[j] = w;
        return s;
    };
    // As the rows show: DVI cuts Hact at 2048, HDMI cuts Hact and Vact at 3840, and DVI cuts the
    // rate at 96 while keeping 59.94.
    QTest::newRow("DVI Hact 4000") << 0 << false << 0 << "4000" << with(0, "2048");
    QTest::newRow("HDMI Hact 3841") << 1 << false << 0 << "3841" << with(0, "3840");
    QTest::newRow("HDMI Vact 5000") << 1 << false << 1 << "5000" << with(1, "3840");
    QTest::newRow("DVI FPS 150") << 0 << false << 2 << "150" << with(2, "96");
    QTest::newRow("DVI FPS 59.94") << 0 << false << 2 << "59.94" << with(2, "59.94");
    QTest::newRow("DVI H tot 3000") << 0 << true << 3 << "3000" << with(3, "2560");
    QTest::newRow("DVI V tot 3000") << 0 << true << 4 << "3000" << with(4, "2007");
    QTest::newRow("HDMI H Sync 100") << 1 << true << 5 << "100" << with(5, "96");
    QTest::newRow("DVI V Sync 10") << 0 << true << 6 << "10" << with(6, "5");
    QTest::newRow("DVI Hbp 300") << 0 << true << 7 << "300" << with(7, "148");
    // With Advance, a Vbp of 30 ends as 19 while V Sync keeps 5. A too-wide Hact also rewrites H
    // tot, here to 3925.
    QTest::newRow("DVI Vbp 30") << 0 << true << 8 << "30" << with2(8, "19", 6, "5");
    QTest::newRow("advanced DVI Hact 4000 moves H tot")
        << 0 << true << 0 << "4000" << with2(0, "2048", 3, "3925");
}

void TestOutputReso::editChecks()
{
    QFETCH(int, mode);
    QFETCH(bool, advance);
    QFETCH(int, edit);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    // resoId 27 is the custom entry, so the panel opens with the custom group showing.
    auto panel = shownPanel(mode, Timing1080p(27, mode));
    if (advance)
        QTest::mouseClick(panel->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    const OutputResoCfg before = reso();
    LogCapture log;
    typeInto(this->edit(*panel, edit), typed);
    QCOMPARE(edits(*panel), shown);
    // The checks correct the edits only: nothing is stored or sent.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&reso()), sizeof(OutputResoCfg)),
             QByteArray(reinterpret_cast<const char*>(&before), sizeof(OutputResoCfg)));
    QCOMPARE(log.count("Send CommandType"), 0);
}

void TestOutputReso::zeroRateKeepsValidValues()
{
    // A device that reports no rate and no advanced timings.
    OutputResoCfg r = Timing1080p(27, 0);
    r.fps = 0;
    r.htotal = r.vtotal = 0;
    auto panel = shownPanel(0, r);
    LogCapture log;
    // While the rate is zero, a too-large Hact or Vact goes back to the previous value (1920,
    // 1080) instead of being cut to the limit.
    typeInto(edit(*panel, 0), "4000");
    QCOMPARE(edit(*panel, 0)->text(), QString("1920"));
    typeInto(edit(*panel, 1), "5000");
    QCOMPARE(edit(*panel, 1)->text(), QString("1080"));

    // A zero rate typed is a rate below the lowest.
    typeInto(edit(*panel, 2), "0");
    // Once a rate is typed (0 becomes 25), Hact is cut to 2048 as usual.
    QCOMPARE(edit(*panel, 2)->text(), QString("25"));
    typeInto(edit(*panel, 0), "4000");
    QCOMPARE(edit(*panel, 0)->text(), QString("2048"));

    // With "Advance" the zero totals leave the other edits as they were.
    QTest::mouseClick(panel->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    // With Advance open and zero totals, Hact 1000 leaves 2048, and a rate of 60 leaves 25.
    typeInto(edit(*panel, 0), "1000");
    QCOMPARE(edit(*panel, 0)->text(), QString("2048"));
    typeInto(edit(*panel, 2), "60");
    QCOMPARE(edit(*panel, 2)->text(), QString("25"));
    QCOMPARE(log.count("Send CommandType"), 0);
}

void TestOutputReso::titleBarCloses()
{
    // The title bar is as wide as the panel and carries exactly one button. Clicking it emits
    // DlgClose once and hides the panel.
    auto panel = shownPanel(0, Timing1080p(10, 0));
    QSignalSpy closed(panel.get(), &OutputResoDlg::DlgClose);
    auto* bar = panel->findChild<TitleBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->width(), panel->width());
    const QList<QPushButton*> barButtons = bar->findChildren<QPushButton*>();
    QCOMPARE(barButtons.size(), 1);  // only the close button
    QTest::mouseClick(barButtons.first(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!panel->isVisible());
}

void TestOutputReso::screenshot()
{
    // Runs only when LEDZ_SCREENSHOT holds a file-name prefix. Each image is saved as
    // prefix-name.png.
    const QString out = qEnvironmentVariable("LEDZ_SCREENSHOT");
    if (out.isEmpty())
        QSKIP("set LEDZ_SCREENSHOT to a file name prefix");
    // Resources and the style sheet are loaded first, so the grabs show the panel as styled.
    InitAppResources();
    QVERIFY(Look::ApplyStyleSheet());
    // The panel on the output settings panel's dark background, at its own
    // size and as wide as the page gives it.
    QWidget back;
    GuiTest::fillBackground(&back, Look::TitleGrey());
    // The panel is a child of back and is deleted with it.
    auto* panel = new OutputResoDlg(&back);
    back.show();
    QVERIFY(QTest::qWaitForWindowExposed(&back));
    // Resizes the background and panel to the width and 421 pixels high, grabs the background, and
    // returns false if the file cannot be saved.
    auto shot = [&](const QString& name, int width) {
        back.resize(width, 421);
        panel->resize(width, 421);
        return back.grab().save(out + "-" + name + ".png");
    };
    reso() = Timing1080p(10, 0);
    panel->SetMode(0, false);
    panel->Refresh();
    QVERIFY(shot("dvi", 721));
    reso() = Timing1080p(26, 1);
    panel->SetMode(1, false);
    panel->Refresh();
    QVERIFY(shot("hdmi", 721));
    // The custom shots use resoId 27, with Advance clicked so the advanced edits show.
    reso() = Timing1080p(27, 0);
    panel->SetMode(0, false);
    panel->Refresh();
    panel->findChild<QPushButton*>("pushButton_2")->click();
    QVERIFY(shot("custom", 721));
    QVERIFY(shot("custom-wide", 1200));
}

// Supplies the test program's main function for this test class.
LEDZ_GUI_TEST_MAIN(TestOutputReso)
#include "test_outputreso.moc"
