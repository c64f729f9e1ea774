// Device search and selection: the device cell on its own, and the
// communication page with its device pages against simulated processors in
// the private test network (search, automatic and confirmed selection, take
// groups, online state and what the main window makes of it).
#include "Announcer.h"
#include "AppPaths.h"
#include "CellFrames.h"
#include "CustomMsgBox.h"
#include "Delay.h"
#include "DestinationDlg.h"
#include "GuiTest.h"
#include "HeartBeatWatch.h"
#include "InputSrcCell.h"
#include "InputSrcSetDlg.h"
#include "KSV_OpSetDlg.h"
#include "KSV_PicSetDlg.h"
#include "KSV_ShowVideoDlg.h"
#include "LayerSettingDlg.h"
#include "LinkedDevice.h"
#include "Look.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "MouseEvents.h"
#include "NeoSliderComb.h"
#include "PictureParts.h"
#include "PresetDlg.h"
#include "PreviewParts.h"
#include "ProgressHelper.h"
#include "ProgressTest.h"
#include "ProjectFile.h"
#include "ScheduleParts.h"
#include "ScheduleTaskDlg.h"
#include "SearchGroups.h"
#include "SendCommand.h"
#include "TakeControl.h"
#include "TestNet.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "VideoPlayer.h"
#include "XmlStreamHelper.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUdpSocket>
#include <QtTest>
#include <functional>
#include <memory>

using namespace GuiTest;
using namespace TestNet;
using TestSupport::WaitReadBackEnds;
using TestSupport::WaitSenderIdle;

namespace {
const QString kMac1 = LinkedDevice::kMac1;
const QString kMac2 = LinkedDevice::kMac2;
const QString kVideoBoard = kDeviceIp3;
// What a page shows, widget by widget (the page itself left out): texts,
// values, checked, enabled and hidden states and the looks given by
// property, in the order the page built its widgets; not where it laid them
// out. With seenOnly, only what the operator sees when the page is up.
QStringList shows(QWidget* page, bool seenOnly = false)
{
    QStringList lines;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // A tab bar's scroll arrows follow its width on screen.
        if (qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        if (seenOnly && !w->isVisibleTo(page))
            continue;
        QString line = QStringLiteral("%1 %2 %3%4")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                           .arg(w->isEnabled() ? "on" : "off", w->isHidden() ? " hidden" : "");
        if (auto* l = qobject_cast<QLabel*>(w))
            line += QStringLiteral(" \"%1\"").arg(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            line += QStringLiteral(" \"%1\"%2").arg(b->text(), b->isChecked() ? " checked" : "");
        if (auto* e = qobject_cast<QLineEdit*>(w))
            line += QStringLiteral(" \"%1\"").arg(e->text());
        if (auto* s = qobject_cast<QAbstractSlider*>(w))
            line += QStringLiteral(" %1").arg(s->value());
        if (auto* c = qobject_cast<QComboBox*>(w))
            line += QStringLiteral(" #%1").arg(c->currentIndex());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                line +=
                    QStringLiteral(" [%1%2]").arg(t->tabText(i), t->isTabEnabled(i) ? "" : " off");
        // The input cells' selection and validity are looks of their frames.
        for (const char* look : {"frameLook", "textLook"}) {
            const QVariant value = w->property(look);
            if (value.isValid())
                line += QStringLiteral(" %1=%2").arg(QLatin1String(look), value.toString());
        }
        lines << line;
    }
    return lines;
}

// The main window's own button: the pages in its stack name theirs
// pushButton_N too.
QPushButton* pageButton(QWidget* window, const char* name)
{
    auto* stack = window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    for (QPushButton* b : window->findChildren<QPushButton*>(QLatin1String(name)))
        if (!stack->isAncestorOf(b))
            return b;
    return nullptr;
}

// The main window's input page, not the layer view's input column.
InputSrcSetDlg* inputPage(QWidget* window)
{
    for (InputSrcSetDlg* page : window->findChildren<InputSrcSetDlg*>()) {
        QWidget* w = page->parentWidget();
        while (w && !w->inherits("KSV_OpSetDlg"))
            w = w->parentWidget();
        if (!w)
            return page;
    }
    return nullptr;
}

// One report per device page.
const QList<bool> kFiveOffline = QVector<bool>(DestinationDlg::kPageCount, false).toList();
const QList<bool> kFiveOnline = QVector<bool>(DestinationDlg::kPageCount, true).toList();
// Z7050-1 (with its video board) and Z7050-2, each with a state of its own.
QStringList twoDevices()
{
    return LinkedDevice::twoDevices({"--status-interval", "200"});
}

// The online reports of a spy, in order.
QList<bool> reports(const QSignalSpy& spy)
{
    QList<bool> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toBool();
    return out;
}

// The colours a cell shows: its frame's border and background and the text
// of its labels.
struct CellLook {
    QColor border, background, text;
};

CellLook lookOf(MachineCell& cell)
{
    const QImage frame = cell.findChild<QFrame*>("frame")->grab().toImage();
    const QLabel* label = cell.findChild<QLabel*>("label");
    return {frame.pixelColor(1, frame.height() / 2), frame.pixelColor(3, frame.height() / 2),
            label->palette().color(QPalette::WindowText)};
}

// The communication page's device page: 0 "All Destinations", 1 to 4 the
// take groups.
MachinePageDlg* devicePage(const DestinationDlg* dlg, int index)
{
    return dlg->findChild<MachinePageDlg*>(QString::number(index));
}

// The cells a tab lists, in the order of its row; those that a search step
// closed are gone.
QList<MachineCell*> cellsOf(const DestinationDlg* dlg, int tab)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return devicePage(dlg, tab)->findChildren<MachineCell*>();
}

// What a label of a cell shows after its prefix ("Name:"); empty while the
// cell has no labels.
QString shown(const MachineCell* c, const char* label, const char* prefix)
{
    const auto* l = c->findChild<QLabel*>(QLatin1String(label));
    return l && l->text().startsWith(QLatin1String(prefix)) ? l->text().mid(int(qstrlen(prefix)))
                                                            : QString();
}

// "name address MAC board" as a cell shows them.
QString shownText(const MachineCell* c)
{
    return shown(c, "label", "Name:") + " " + shown(c, "label_2", "IpAddr:") + " " +
           shown(c, "label_4", "MacAddr:") + " " + shown(c, "label_3", "EthIpAddr:");
}

// The tab opened as the operator opens it (the tab open before is opened
// again afterwards), and what it shows of its cells then: for each cell in
// sight, its texts (shownText) or its check button ("-" none, "o" unticked,
// "x" ticked).
QStringList shownOnTab(DestinationDlg* dlg, int tab,
                       const std::function<QString(MachineCell*)>& what)
{
    QTabWidget* tabs = Tabs(dlg);
    const int was = tabs->currentIndex();
    tabs->setCurrentIndex(tab);
    QStringList out;
    for (MachineCell* c : cellsOf(dlg, tab))
        if (c->isVisible())
            out << what(c);
    tabs->setCurrentIndex(was);
    return out;
}

QStringList cellTexts(DestinationDlg* dlg, int tab)
{
    return shownOnTab(dlg, tab, [](MachineCell* c) { return shownText(c); });
}

QStringList cellTicks(DestinationDlg* dlg, int tab)
{
    return shownOnTab(dlg, tab, [](MachineCell* c) {
        const auto* check = c->findChild<QPushButton*>(QStringLiteral("checkButton"));
        return !check || !check->isVisible() ? QString("-") : check->isChecked() ? "x" : "o";
    });
}

MachineCell* cellByIp(const DestinationDlg* dlg, int tab, const QString& ip)
{
    for (MachineCell* c : cellsOf(dlg, tab))
        if (c->ipAddr() == ip)
            return c;
    return nullptr;
}

// The IP texts of a tab's current cells.
QStringList currentCells(const DestinationDlg* dlg, int tab)
{
    QStringList out;
    for (const MachineCell* c : cellsOf(dlg, tab))
        if (c->isCurrent())
            out << c->ipAddr();
    return out;
}

// The "Tips" notices on screen that say text.
int noticesSaying(const QString& text)
{
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<CustomMsgBox*>(top);
        if (box && box->isVisible() && box->windowTitle() == QStringLiteral("Tips") &&
            box->findChild<QLabel*>(QStringLiteral("messageLabel"))->text() == text)
            ++n;
    }
    return n;
}

int giveUpNotices()
{
    return noticesSaying(QStringLiteral(
        "The Machine Did Not Answer, Settings May Not Be Applied. Its Data Is Read Again When It "
        "Answers."));
}

int queueFullNotices()
{
    return noticesSaying(QStringLiteral("Too Many Changes At Once, Some Were Not Sent."));
}

// The multi-take's halves (0x0580, 0x0581) that reached the broadcast
// address, in order.
QList<LoggedFrame> takeHalves(const FrameLog& frames)
{
    QList<LoggedFrame> out;
    for (const LoggedFrame& f : frames.received(QStringLiteral("255.255.255.255")))
        if (f.code == 0x0580 || f.code == 0x0581)
            out << f;
    return out;
}

// Whole takes of the group of both processors: 0x0580, then 0x0581 at least
// the take's pause later on procsim's clock.
void checkTakePairs(const QList<LoggedFrame>& halves)
{
    QVERIFY2(halves.size() % 2 == 0, qPrintable(QString::number(halves.size())));
    for (int i = 0; i < halves.size(); ++i) {
        QCOMPARE(halves[i].code, i % 2 ? 0x0581 : 0x0580);
        QCOMPARE(halves[i].payload.left(3), QByteArray("\x14\x15\xff", 3));
        if (i % 2)
            QVERIFY2(halves[i].t - halves[i - 1].t >= TakeControl::kPauseMs - 0.5,
                     qPrintable(QString::number(halves[i].t - halves[i - 1].t)));
    }
}

// The system page's own button, not a sub-page's of the same name.
QPushButton* systemPageButton(MiscDlg* misc, const char* name)
{
    for (QPushButton* b : misc->findChildren<QPushButton*>(QLatin1String(name)))
        if (b->isVisible())
            return b;
    return nullptr;
}

// The search frame sent from address, as the listener of the search frames
// reads it: sender, header and code, and the searched address after 0xFF.
QString searchFrameFrom(const QString& address)
{
    return QStringLiteral("%1:61215 edcb28388080 ff%2")
        .arg(address)
        .arg(QHostAddress(address).toIPv4Address(), 8, 16, QLatin1Char('0'));
}

// The destination page searches while its search timer runs.
QTimer* SearchTimer(const DestinationDlg* dlg)
{
    return dlg->findChild<QTimer*>(QStringLiteral("searchTimer"));
}

// The page's search timings for the searches to come: the step on one
// address, and the wait from a step's start to its search frame.
void SetSearchTimings(DestinationDlg* dlg, int stepMs, int inquireDelayMs)
{
    SearchTimer(dlg)->setInterval(stepMs);
    dlg->findChild<Delay*>(QStringLiteral("inquireDelay"))->setInterval(inquireDelayMs);
}

// A step that outlasts any case. The processors' addresses are this
// machine's own here, after the PC's; on a busy machine a search that steps
// on from the PC's address before its devices are published takes a
// processor's address for the PC's. The searches that only select a device
// stay on the PC's address.
constexpr int kOneStepMs = 600000;

// What the player of the preview's first stream last did, when that stream
// is the one at location (Idle for another stream, or none).
Video::State previewStream(const QString& location)
{
    const auto* preview = qobject_cast<const KSV_ShowVideoDlg*>(GuiTest::currentPreview());
    if (!preview || !Media(preview, 0) || Media(preview, 0)->location() != location)
        return Video::Idle;
    return Player(preview, 0)->state();
}
}  // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // The device cell.
    void cellShowsDevice();
    void cellOnlineState_data();
    void cellOnlineState();
    void cellBecomingCurrentReportsState();
    void heartBeatTiming_data();
    void heartBeatTiming();
    void heartBeatLeavesTheTimerAlone();
    void cellClick_data();
    void cellClick();
    void cellCheckButton();
    void languageChange();

    // The communication page in the private network.
    void searchSelectsAndReadBackFirst();
    void searchStepsOverAddresses();
    void emptyListMarker_data();
    void emptyListMarker();
    void tabsFollowDeviceCount_data();
    void tabsFollowDeviceCount();
    void announcementOfKnownDevice();
    void announcementDuringInquireDelay();
    void cancelledSearchDialogClosedByTheAnnouncement();
    void readBackTimesOut();
    void clickSelects_data();
    void clickSelects();
    void searchDuringConfirmation();
    void takeGroups_data();
    void takeGroups();
    void heartbeatAfterOfflineReadsAgain();
    void mainWindowFollowsSelectedDevice();
    void unopenedPagesFollowTheReadBack();
    void hiddenPagesShowTheReadBackWhenOpened();
    void hiddenLayerViewShowsTheReadBackWhenOpened();
    void silentDeviceGoesOffline();
    void givenUpChangesAreToldAndReadBack();
    void givenUpSelectionIsReadBack();
    void otherProcessorsGiveUpIsQuiet();
    void changesBeyondAFullQueueAreToldAndReadBack();
    void silentProcessorHoldsBackNoGroupTake();
    void silentProcessorLetsAQueuedTakeBy();
    // A device that comes back at another address.
    void movedDeviceIsFollowed_data();
    void movedDeviceIsFollowed();
    // A crowded network announced at once.
    void crowdIsListedOverTurns();

private:
    // The communication page on its own; it searches the PC's addresses of
    // the private network, the PC's test address first.
    void makePage();
    void searchAndReadBack();
    // The window's communication page searches the PC's address; the first
    // device found is selected and read back, and nothing is left to send.
    void searchFromWindow(QWidget* window);
    // Two processors, the main window shown, the first processor selected
    // and read back from it: its system page, open, or null after a failure.
    MiscDlg* openSystemPage(const QStringList& procsimArgs = LinkedDevice::twoDevices());
    // openSystemPage with Z7050-1 in backup mode, auto backup off, and
    // Z7050-2; then the second group tab current with both processors ticked
    // on it, and the layer page open with its Take button enabled. The
    // caller checks QTest::currentTestFailed().
    void openLayerPageForGroupTake();
    // Until takes whole takes have reached the group and the link has given
    // the silent processor up once: the takes' halves, checked as pairs.
    void awaitTakesAndGiveUp(int takes, const QSignalSpy& givenUp, QList<LoggedFrame>* halves);
    void announce(const QString& ip, const QString& mac, const QString& ethIp = QString());

    MiddleHandler* h = nullptr;
    std::unique_ptr<LinkedDevice> device;
    std::unique_ptr<DestinationDlg> dlg;
    std::unique_ptr<MainWindow> mainWindow;  // openSystemPage's
};

void TestSearch::initTestCase()
{
    InitAppResources();
    QVERIFY(Look::ApplyStyleSheet());
    qApp->setQuitOnLastWindowClosed(false);
    h = MiddleHandler::GetInstance();
}

void TestSearch::init()
{
    device = std::make_unique<LinkedDevice>();
    SearchHostIp.clear();
    for (QByteArray& group : CheckedMachineList)
        group.clear();
    CheckedGroupIndex = -1;
    if (InPrivateNetwork()) {
        h->ResetForTest();
        MiddleHandler::LinkTimings timings;
        timings.inquiryDelayMs = 300;
        h->SetTimings(timings);
    }
}

void TestSearch::cleanup()
{
    if (mainWindow) {
        mainWindow.reset();
        delete currentPreview();  // it outlives its window
    }
    dlg.reset();
    device.reset();
    if (InPrivateNetwork())
        h->ResetForTest();
}

void TestSearch::cleanupTestCase()
{
    h->ShutdownForTest();
}

void TestSearch::makePage()
{
    dlg = std::make_unique<DestinationDlg>(nullptr);
    SetSearchTimings(dlg.get(), kOneStepMs, 50);
    dlg->resize(900, 500);
    dlg->show();
}

void TestSearch::searchAndReadBack()
{
    // As searchFromWindow: a busy machine's answers need the program's delay.
    h->SetTimings(MiddleHandler::LinkTimings());
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    dlg->StartSearch();
    QTRY_COMPARE_WITH_TIMEOUT(cellsOf(dlg.get(), 0).size(), 2, 10000);
    QVERIFY(WaitReadBackEnds(h, end, 1));
}

void TestSearch::searchFromWindow(QWidget* window)
{
    auto* comm = window->findChild<DestinationDlg*>();
    QVERIFY(comm);
    SetSearchTimings(comm, kOneStepMs, 50);
    // The devices that answered within the delay are published once, when
    // it ends; a later answer waits for the next search. On a busy machine
    // the answers can take longer than the short delay of the other tests:
    // the searches that a test needs to select a device keep the program's
    // own.
    h->SetTimings(MiddleHandler::LinkTimings());
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    comm->StartSearch();
    QVERIFY(WaitReadBackEnds(h, end, 1));
    QVERIFY(WaitSenderIdle(h));
}

MiscDlg* TestSearch::openSystemPage(const QStringList& procsimArgs)
{
    auto fail = [](const char* what) {
        QTest::qFail(what, __FILE__, __LINE__);
        return static_cast<MiscDlg*>(nullptr);
    };
    if (!qEnvironmentVariableIsSet("LEDZ_NO_SEARCH"))
        return fail("LEDZ_NO_SEARCH not set");
    if (!device->start(procsimArgs))
        return fail("procsim did not start");
    dropPreviews();
    mainWindow = std::make_unique<MainWindow>();
    mainWindow->show();
    if (!QTest::qWaitForWindowExposed(mainWindow.get()))
        return fail("main window not exposed");
    searchFromWindow(mainWindow.get());
    if (QTest::currentTestFailed())
        return nullptr;
    pageButton(mainWindow.get(), "pushButton_8")->click();
    auto* misc = mainWindow->findChild<MiscDlg*>();
    return misc && misc->isVisible() ? misc : fail("system page not shown");
}

void TestSearch::openLayerPageForGroupTake()
{
    QTemporaryDir dir;
    QFile in(ProcSim::stateFile(QStringLiteral("z7050-1.json")));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QJsonObject state = QJsonDocument::fromJson(in.readAll()).object();
    QJsonObject all = state["M_AllCfg"].toObject();
    all["workMode"] = BACKUP_MODE;
    all["autoBackup"] = 0;
    state["M_AllCfg"] = all;
    const QString backup = dir.filePath(QStringLiteral("backup.json"));
    QFile out(backup);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(state).toJson());
    out.close();
    // procsim reads its state files once, when it starts.
    if (!openSystemPage({"--device", kDeviceIp1 + "," + kMac1 + "," + kDeviceIp3 + "," + backup,
                         "--device",
                         kDeviceIp2 + "," + kMac2 + ",," + ProcSim::stateFile("z7050-2.json")}))
        return;
    QCOMPARE(int(h->GetCurrentMData()->M_AllCfg.workMode), int(BACKUP_MODE));

    // The second group tab, both processors ticked on it.
    pageButton(mainWindow.get(), "pushButton_6")->click();
    auto* comm = mainWindow->findChild<DestinationDlg*>();
    Tabs(comm)->setCurrentIndex(2);
    QTRY_COMPARE(cellsOf(comm, 2).size(), 2);
    cellByIp(comm, 2, kDeviceIp1)->OnClickedCheckBtn(true);
    cellByIp(comm, 2, kDeviceIp2)->OnClickedCheckBtn(true);
    QCOMPARE(CheckedGroupIndex, 1);
    QCOMPARE(CheckedMachineList[1], QByteArray("\x14\x15", 2));

    pageButton(mainWindow.get(), "pushButton_4")->click();
    auto* panel = mainWindow->findChild<LayerSettingDlg*>();
    QVERIFY(panel && panel->isVisible());
    auto* take = panel->findChild<QPushButton*>(QStringLiteral("TakeBtn"));
    QVERIFY(take);
    QTRY_VERIFY(take->isEnabled());
}

void TestSearch::awaitTakesAndGiveUp(int takes, const QSignalSpy& givenUp,
                                     QList<LoggedFrame>* halves)
{
    QTRY_COMPARE_WITH_TIMEOUT(takeHalves(device->frames()).size(), 2 * takes, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(givenUp.size(), 1, 20000);
    *halves = takeHalves(device->frames());
    QCOMPARE(halves->size(), 2 * takes);
    checkTakePairs(*halves);
}

void TestSearch::announce(const QString& ip, const QString& mac, const QString& ethIp)
{
    QByteArray bytes = QByteArray::fromHex(mac.toLatin1().replace(':', ""));
    emit h->SigMachineIPEvent(ip, reinterpret_cast<BYTE*>(bytes.data()), ethIp);
}

// ------------------------------------------------------------------ the cell

void TestSearch::cellShowsDevice()
{
    MachineCell cell(nullptr);
    cell.setName("Z7050-1");
    cell.setIpAddr("192.168.1.20");
    cell.setEthIpAddr("192.168.1.22");
    cell.setMacAddr("02-4B-53-00-00-20");
    QCOMPARE(cell.findChild<QLabel*>("label")->text(), QString("Name:Z7050-1"));
    QCOMPARE(cell.findChild<QLabel*>("label_2")->text(), QString("IpAddr:192.168.1.20"));
    QCOMPARE(cell.findChild<QLabel*>("label_3")->text(), QString("EthIpAddr:192.168.1.22"));
    QCOMPARE(cell.findChild<QLabel*>("label_4")->text(), QString("MacAddr:02-4B-53-00-00-20"));
    QVERIFY(!cell.isOnline());
    QVERIFY(!cell.isCurrent());
    auto* timer = cell.findChild<QTimer*>();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 6000);
}

// Events: 'h' a heartbeat (set online), 't' a run-out of the heartbeat timer.
void TestSearch::cellOnlineState_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QList<bool>>("reported");

    QTest::newRow("beats keep it online") << "hhhhh" << true << QList<bool>{true};
    QTest::newRow("silent: offline at the second run-out") << "ht" << true << QList<bool>{true};
    QTest::newRow("silent for two run-outs") << "htt" << false << QList<bool>{true, false};
    // A gap of one run-out is remembered: the next silence takes one run-out.
    QTest::newRow("gap, beats, then one run-out")
        << "hthhht" << false << QList<bool>{true, false};
    QTest::newRow("offline again changes nothing")
        << "htttt" << false << QList<bool>{true, false};
    QTest::newRow("back online") << "htth" << true << QList<bool>{true, false, true};
    // Going offline resets the count: one run-out after returning is not enough.
    QTest::newRow("count restarts after offline")
        << "htthht" << true << QList<bool>{true, false, true};
}

void TestSearch::cellOnlineState()
{
    QFETCH(QString, events);
    QFETCH(bool, online);
    QFETCH(QList<bool>, reported);

    for (bool current : {true, false}) {
        MachineCell cell(nullptr);
        cell.setCurrent(current);
        QSignalSpy spy(&cell, &MachineCell::sigMachineOnOffLine);
        for (QChar e : events) {
            if (e == 'h')
                cell.setOnline(true);
            else
                cell.On_HeartBeatOnLine();
        }
        QCOMPARE(cell.isOnline(), online);
        // Only the current cell reports.
        QCOMPARE(reports(spy), current ? reported : QList<bool>{});
        // The border tells the state.
        const CellLook look = lookOf(cell);
        QCOMPARE(look.border, online ? QColor(0, 255, 0) : QColor(255, 0, 0));
        QCOMPARE(look.background, current ? Look::Accent() : QColor(46, 46, 46));
    }
}

void TestSearch::cellBecomingCurrentReportsState()
{
    MachineCell cell(nullptr);
    cell.setOnline(true);
    QSignalSpy spy(&cell, &MachineCell::sigMachineOnOffLine);
    cell.setCurrent(true);
    QCOMPARE(reports(spy), QList<bool>{true});
    QCOMPARE(lookOf(cell).text, QColor(16, 16, 16));
    cell.setCurrent(true);  // already current: nothing to report
    cell.setCurrent(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(lookOf(cell).text, QColor(235, 235, 235));

    cell.On_HeartBeatOnLine();
    cell.On_HeartBeatOnLine();
    QVERIFY(!cell.isOnline());
    cell.setCurrent(true);
    QCOMPARE(reports(spy), (QList<bool>{true, false}));
}

// A device's heartbeats (ms after its cell was created and set online) and
// the times its cell turns offline, with the cell's timer coming exactly when
// it is armed: offline at the second run-out of the 6000 ms period, counted
// across heartbeats, the period starting afresh at every heartbeat.
void TestSearch::heartBeatTiming_data()
{
    QTest::addColumn<QList<int>>("beats");
    QTest::addColumn<int>("until");
    QTest::addColumn<QList<int>>("offline");

    const auto every = [](int first, int step, int last) {
        QList<int> beats;
        for (int t = first; t <= last; t += step)
            beats << t;
        return beats;
    };
    QTest::newRow("silent from the start") << QList<int>{} << 30000 << QList<int>{12000};
    QTest::newRow("every 5999 ms") << every(5999, 5999, 59990) << 60000 << QList<int>{};
    QTest::newRow("every 5 s, then silent")
        << every(5000, 5000, 60000) << 80000 << QList<int>{72000};
    // The run-out of the gap stays counted: the next silence takes one.
    QTest::newRow("a 7 s gap, then every 5 s")
        << QList<int>{7000, 12000, 17000} << 40000 << QList<int>{23000};
    QTest::newRow("every 6001 ms") << every(6001, 6001, 18003) << 20000 << QList<int>{12001};
    // Offline resets the count: back online, it takes two run-outs again.
    QTest::newRow("back online") << QList<int>{13000} << 40000 << QList<int>{12000, 25000};
}

void TestSearch::heartBeatTiming()
{
    QFETCH(QList<int>, beats);
    QFETCH(int, until);
    QFETCH(QList<int>, offline);

    // As MachineCell drives it: a heartbeat or going offline starts the
    // period afresh; the timer, when it comes, counts a run-out if the
    // period has run out, and is armed again for what is left.
    HeartBeatWatch watch(MachineCell::kHeartBeatMs, 0);
    qint64 timerAt = watch.msLeft(0);
    bool online = true;
    QList<int> wentOffline;
    for (int next = 0;;) {
        const qint64 beat = next < beats.size() ? beats[next] : until + 1;
        if (timerAt < beat && timerAt <= until) {
            const qint64 now = timerAt;
            if (watch.ranOut(now) && watch.countRunOut()) {
                watch.restart(now);
                if (online)
                    wentOffline << int(now);
                online = false;
            }
            timerAt = now + watch.msLeft(now);
        } else if (beat <= until) {
            watch.restart(beat);
            online = true;
            ++next;
        } else {
            break;
        }
    }
    QCOMPARE(wentOffline, offline);
}

// A device answers many times a second during a read-back: its heartbeats
// move the end of the period, not the timer, which comes at the end it was
// armed for and is then armed again for the rest.
void TestSearch::heartBeatLeavesTheTimerAlone()
{
    MachineCell cell(nullptr);
    auto* timer = cell.findChild<QTimer*>();
    QVERIFY(timer->isActive());
    const int armed = timer->remainingTime();
    QTRY_VERIFY(timer->remainingTime() < armed - 100);
    const int left = timer->remainingTime();
    cell.setOnline(true);
    cell.setOnline(true);
    QVERIFY(timer->remainingTime() <= left);
    QVERIFY(cell.isOnline());
}

void TestSearch::cellClick_data()
{
    QTest::addColumn<bool>("checkButton");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << false << int(Qt::LeftButton) << 1;
    QTest::newRow("left, check button shown") << true << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << false << int(Qt::RightButton) << 0;
    QTest::newRow("middle") << true << int(Qt::MiddleButton) << 0;
}

void TestSearch::cellClick()
{
    QFETCH(bool, checkButton);
    QFETCH(int, button);
    QFETCH(int, clicks);
    MachineCell cell(nullptr);
    cell.setCheckBtnVisible(checkButton);
    cell.show();
    QSignalSpy spy(&cell, &MachineCell::sigClickMachineCell);
    MouseEvents::press(&cell, QPoint(3, 3), Qt::MouseButton(button));
    QCOMPARE(spy.count(), clicks);
    if (clicks)
        QCOMPARE(spy.at(0).at(0).value<MachineCell*>(), &cell);
}

void TestSearch::cellCheckButton()
{
    MachineCell cell(nullptr);
    cell.show();
    auto* check = cell.findChild<QPushButton*>("checkButton");
    QVERIFY(!check->isVisible());
    cell.setCheckBtnVisible(true);
    QVERIFY(check->isVisible());
    QSignalSpy spy(&cell, &MachineCell::sigMachineCheck);
    check->click();
    check->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<MachineCell*>(), &cell);
    QCOMPARE(spy.at(0).at(1).toBool(), true);
    QCOMPARE(spy.at(1).at(1).toBool(), false);
}

void TestSearch::languageChange()
{
    DestinationDlg page(nullptr);
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(LEDZ_LANGUAGE_DIR "/KSV_Z9050_Chinese.qm")));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents();  // the language change is posted
    auto* tabs = Tabs(&page);
    const QStringList translated = {tabs->tabText(0), tabs->tabText(3),
                                    page.findChild<QPushButton*>("pushButton")->text()};
    const QString label =
        page.findChild<ProgressHelper*>(QString(), Qt::FindDirectChildrenOnly)->dialog()->labelText();
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    QCOMPARE(translated, QStringList({QString::fromUtf8("所有设备"),
                                      QString::fromUtf8("设备组-3"),
                                      QString::fromUtf8("搜索设备")}));
    QCOMPARE(label, QString::fromUtf8("正在搜索设备..."));
    QCOMPARE(tabs->tabText(3), QString("MACHINEPAGE-3"));
}

// --------------------------------------------------------- the search pages

void TestSearch::searchSelectsAndReadBackFirst()
{
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(device->start(twoDevices()));
    makePage();
    QSignalSpy online(dlg.get(), &DestinationDlg::sigMachineOnOffLine);
    QSignalSpy inquire(dlg.get(), &DestinationDlg::sigInquireMachineData);
    QSignalSpy eth(dlg.get(), &DestinationDlg::sigConnectEthBoard);
    searchAndReadBack();
    if (QTest::currentTestFailed())
        return;

    // Every page lists both, numbered in the order of announcement (sorted).
    const QStringList cells = {"Z7050-1 192.168.1.20 02-4B-53-00-00-20 192.168.1.22",
                               "Z7050-2 192.168.1.21 02-4B-53-00-00-21 "};
    for (int i = 0; i < DestinationDlg::kPageCount; ++i) {
        QTRY_COMPARE(cellTexts(dlg.get(), i), cells);
        QCOMPARE(cellTicks(dlg.get(), i), QVector<QString>(2, i == 0 ? "-" : "o").toList());
        QCOMPARE(currentCells(dlg.get(), i), QStringList{kDeviceIp1});
        QVERIFY(cellsOf(dlg.get(), i).at(0)->isOnline());
        QVERIFY(cellsOf(dlg.get(), i).at(1)->isOnline());
    }

    // Only "All Destinations" selected Z7050-1 and read it back with its clock.
    QCOMPARE(h->GetCurrentIp(), kDeviceIp1);
    QCOMPARE(device->frames().receivedCodes(kDeviceIp1), (QList<int>{0x0600, 0x001F}));
    QVERIFY(device->frames().receivedCodes(kDeviceIp2).isEmpty());
    QCOMPARE(inquire.count(), 1);
    QCOMPARE(eth.count(), 1);
    QCOMPARE(eth.at(0).at(0).toString(), kVideoBoard);
    QVERIFY(h->GetCurrentMData()->M_InputData.port[0].portNum > 0);
    auto* readBack = devicePage(dlg.get(), 0)->findChild<ProgressHelper*>();
    QVERIFY(!readBack->isRunning());
    QCOMPARE(readBack->count(), ProgressHelper::kSteps);
    QCOMPARE(readBack->dialog()->labelText(), QString("Inquire Machine Data."));

    // The search ended at the first announcement, from the search address.
    QVERIFY(!SearchTimer(dlg.get())->isActive());
    auto* search = dlg->findChild<ProgressHelper*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(!search->isRunning());
    // Both ended long before their dialogs were due: neither comes up later.
    QVERIFY(ProgressTest::ClosedForGood(search->dialog()));
    QVERIFY(ProgressTest::ClosedForGood(readBack->dialog()));
    QCOMPARE(SearchHostIp, kPcIp);
    QCOMPARE(device->frames().count(0x8080, "ffc0a8010a" + QString("55").repeated(27),
                                    "255.255.255.255"),
             1);
    QCOMPARE(h->GetBroadcastLocalIp(), kPcIp);

    // The step reported the old selection gone; then every page reported the
    // first device online once.
    QCOMPARE(reports(online), (QList<bool>{false, true, true, true, true, true}));
}

void TestSearch::searchStepsOverAddresses()
{
    REQUIRE_PRIVATE_NETWORK();
    // Nobody answers: the test listens to the search frames itself.
    QUdpSocket listener;
    QVERIFY(listener.bind(QHostAddress("255.255.255.255"), kDevicePort,
                          QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    // The search frame waits for the event loop; so does the test.
    auto nextFrom = [&]() -> QString {
        if (!QTest::qWaitFor([&] { return listener.hasPendingDatagrams(); }, 5000))
            return QString();
        QHostAddress from;
        quint16 port = 0;
        QByteArray frame(int(listener.pendingDatagramSize()), 0);
        listener.readDatagram(frame.data(), frame.size(), &from, &port);
        return QString("%1:%2 %3 %4")
            .arg(from.toString())
            .arg(port)
            .arg(QString(frame.left(6).toHex()), QString(frame.mid(6, 5).toHex()));
    };

    // The search visits the PC's local addresses, the private network's
    // test addresses in the order the loopback device lists them.
    makePage();
    SetSearchTimings(dlg.get(), 60000, 0);
    QSignalSpy steps(dlg.get(), &DestinationDlg::SigSearchMachine);
    int emptyListReports = 0;
    QObject listReports;  // ends the connection with the test
    connect(h, &MiddleHandler::SigMachineIPEvent, &listReports,
            [&](QString ip, BYTE*, QString) { emptyListReports += ip.isEmpty(); });
    dlg->StartSearch();
    QCOMPARE(h->GetBroadcastLocalIp(), kPcIp);
    QCOMPARE(steps.count(), 1);
    QCOMPARE(nextFrom(), searchFrameFrom(kPcIp));
    QCOMPARE(SearchHostIp, kPcIp);
    auto* progress = dlg->findChild<ProgressHelper*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(progress->isRunning());

    // The empty-list report 300 ms after the frame does not end the step.
    QTRY_COMPARE_WITH_TIMEOUT(emptyListReports, 1, 5000);
    QVERIFY(SearchTimer(dlg.get())->isActive());
    QVERIFY(progress->isRunning());

    for (const QString& address : kAllAddresses.mid(1)) {
        QVERIFY(QMetaObject::invokeMethod(dlg.get(), "On_SearchTimeOut"));
        QCOMPARE(h->GetBroadcastLocalIp(), address);
        QCOMPARE(nextFrom(), searchFrameFrom(address));
        QCOMPARE(SearchHostIp, address);
    }

    // "Search Destinations" starts again at the first address.
    dlg->findChild<QPushButton*>("pushButton")->click();
    QCOMPARE(h->GetBroadcastLocalIp(), kPcIp);
    QCOMPARE(nextFrom(), searchFrameFrom(kPcIp));
    for (int step = 1; step < kAllAddresses.size(); ++step) {
        QVERIFY(QMetaObject::invokeMethod(dlg.get(), "On_SearchTimeOut"));
        QVERIFY(!nextFrom().isEmpty());
    }

    // Past the last address the search ends quietly.
    QVERIFY(QMetaObject::invokeMethod(dlg.get(), "On_SearchTimeOut"));
    QVERIFY(!SearchTimer(dlg.get())->isActive());
    QVERIFY(!progress->isRunning());
    QCOMPARE(progress->count(), ProgressHelper::kSteps);
    QCOMPARE(steps.count(), 2 * kAllAddresses.size());
    for (int i = 0; i < DestinationDlg::kPageCount; ++i)
        QVERIFY(Tabs(dlg.get())->isTabEnabled(i));

    // The program's own timings, on a new page: a step lasts 4 s and its
    // frame leaves after 500 ms.
    dlg = std::make_unique<DestinationDlg>(nullptr);
    dlg->resize(900, 500);
    dlg->show();
    QElapsedTimer t;
    t.start();
    dlg->StartSearch();
    QCOMPARE(SearchTimer(dlg.get())->interval(), 4000);
    QVERIFY(SearchTimer(dlg.get())->isActive());
    QVERIFY(!nextFrom().isEmpty());
    QVERIFY2(t.elapsed() >= 450, qPrintable(QString::number(t.elapsed())));
}

void TestSearch::emptyListMarker_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("withMac");
    QTest::newRow("null text, no MAC") << QString() << false;
    QTest::newRow("empty text, MAC") << QString("") << true;
    QTest::newRow("address, no MAC") << kDeviceIp1 << false;
}

void TestSearch::emptyListMarker()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(QString, ip);
    QFETCH(bool, withMac);
    makePage();
    SetSearchTimings(dlg.get(), 60000, 60000);
    dlg->StartSearch();
    Tabs(dlg.get())->setTabEnabled(2, false);
    QSignalSpy inquire(dlg.get(), &DestinationDlg::sigInquireMachineData);
    if (withMac)
        announce(ip, kMac1);
    else
        emit h->SigMachineIPEvent(ip, nullptr, QString());
    QVERIFY(SearchTimer(dlg.get())->isActive());
    QVERIFY(!Tabs(dlg.get())->isTabEnabled(2));
    QVERIFY(Tabs(dlg.get())->isTabEnabled(1));
    for (int i = 0; i < DestinationDlg::kPageCount; ++i)
        QVERIFY(cellsOf(dlg.get(), i).isEmpty());
    QCOMPARE(inquire.count(), 0);
    QVERIFY(!devicePage(dlg.get(), 0)->findChild<ProgressHelper*>()->isRunning());
}

void TestSearch::tabsFollowDeviceCount_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("groups");
    QTest::newRow("one processor") << QStringList{"--device", kDeviceIp1 + "," + kMac1} << 1
                                   << false;
    QTest::newRow("two processors") << QStringList{"--device", kDeviceIp1 + "," + kMac1,
                                                   "--device", kDeviceIp2 + "," + kMac2}
                                    << 2 << true;
    // The video board is an entry of the list of its own.
    QTest::newRow("one processor with its video board")
        << QStringList{"--device", kDeviceIp1 + "," + kMac1 + "," + kVideoBoard} << 1 << true;
}

void TestSearch::tabsFollowDeviceCount()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(QStringList, args);
    QFETCH(int, cells);
    QFETCH(bool, groups);
    QVERIFY(device->start(args));
    makePage();
    // Before any announcement every tab can be chosen.
    for (int i = 0; i < DestinationDlg::kPageCount; ++i)
        QVERIFY(Tabs(dlg.get())->isTabEnabled(i));
    dlg->StartSearch();
    QTRY_COMPARE_WITH_TIMEOUT(cellsOf(dlg.get(), 0).size(), cells, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!SearchTimer(dlg.get())->isActive(), 5000);
    QVERIFY(Tabs(dlg.get())->isTabEnabled(0));
    for (int i = 1; i < DestinationDlg::kPageCount; ++i)
        QCOMPARE(Tabs(dlg.get())->isTabEnabled(i), groups);
    // A new search leaves the tabs as they are until the next announcement.
    device->stop();
    dlg->StartSearch();
    for (int i = 1; i < DestinationDlg::kPageCount; ++i)
        QCOMPARE(Tabs(dlg.get())->isTabEnabled(i), groups);
}

void TestSearch::announcementOfKnownDevice()
{
    REQUIRE_PRIVATE_NETWORK();
    makePage();
    SetSearchTimings(dlg.get(), 60000, 60000);
    dlg->StartSearch();
    QSignalSpy inquire(dlg.get(), &DestinationDlg::sigInquireMachineData);

    announce(kDeviceIp1, kMac1);
    QCOMPARE(inquire.count(), 1);
    QVERIFY(devicePage(dlg.get(), 0)->findChild<ProgressHelper*>()->isRunning());
    QVERIFY(!SearchTimer(dlg.get())->isActive());

    // The single device announcing itself again is selected again.
    announce(kDeviceIp1, kMac1);
    QCOMPARE(inquire.count(), 2);
    // A second device is listed but not selected.
    announce(kDeviceIp2, kMac2);
    QCOMPARE(inquire.count(), 2);
    // Announced at a new address and with its video board, its cell follows
    // and keeps its name.
    announce("192.168.1.25", kMac2, kVideoBoard);
    QCOMPARE(inquire.count(), 2);
    for (int i = 0; i < DestinationDlg::kPageCount; ++i) {
        QTRY_COMPARE(cellTexts(dlg.get(), i),
                     (QStringList{"Z7050-1 192.168.1.20 02-4B-53-00-00-20 ",
                                  "Z7050-2 192.168.1.25 02-4B-53-00-00-21 192.168.1.22"}));
        QCOMPARE(currentCells(dlg.get(), i), QStringList{kDeviceIp1});
    }

    // A search step removes every cell and reports the selection gone; the
    // numbering starts again.
    QSignalSpy online(dlg.get(), &DestinationDlg::sigMachineOnOffLine);
    dlg->StartSearch();
    QCOMPARE(reports(online), QList<bool>{false});
    for (int i = 0; i < DestinationDlg::kPageCount; ++i)
        QVERIFY(cellsOf(dlg.get(), i).isEmpty());
    announce(kDeviceIp2, kMac2);
    QTRY_COMPARE(cellTexts(dlg.get(), 3), QStringList{"Z7050-1 192.168.1.21 02-4B-53-00-00-21 "});
}

void TestSearch::announcementDuringInquireDelay()
{
    REQUIRE_PRIVATE_NETWORK();
    makePage();
    SetSearchTimings(dlg.get(), 60000, 100);
    dlg->StartSearch();
    // A device that announces itself before the search frame ends the search;
    // the frame still goes out and names the search address.
    announce(kDeviceIp1, kMac1);
    QVERIFY(!SearchTimer(dlg.get())->isActive());
    QVERIFY(SearchHostIp.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(SearchHostIp, kPcIp, 5000);
}

// The operator hid the search's dialog with Cancel: the first announcement
// closes it all the same, and only that one search; a search that runs out
// leaves a dialog hidden by Cancel as it is.
void TestSearch::cancelledSearchDialogClosedByTheAnnouncement()
{
    REQUIRE_PRIVATE_NETWORK();
    makePage();
    SetSearchTimings(dlg.get(), 60000, 60000);
    auto* progress = dlg->findChild<ProgressHelper*>(QString(), Qt::FindDirectChildrenOnly);
    dlg->StartSearch();
    progress->dialog()->cancel();
    announce(kDeviceIp1, kMac1);
    QVERIFY(!progress->isRunning());
    QCOMPARE(progress->count(), ProgressHelper::kSteps);
    QVERIFY(ProgressTest::ClosedForGood(progress->dialog()));

    dlg->StartSearch();
    // On to the step on the last address, which the operator cancels.
    for (int step = 1; step < kAllAddresses.size(); ++step)
        QVERIFY(QMetaObject::invokeMethod(dlg.get(), "On_SearchTimeOut"));
    QCOMPARE(progress->count(), 0);
    progress->dialog()->cancel();
    QVERIFY(QMetaObject::invokeMethod(dlg.get(), "On_SearchTimeOut"));
    QVERIFY(!SearchTimer(dlg.get())->isActive());
    QVERIFY(!progress->isRunning());
    QCOMPARE(progress->count(), 0);
    QVERIFY(!progress->dialog()->isVisible());
}

void TestSearch::readBackTimesOut()
{
    REQUIRE_PRIVATE_NETWORK();
    makePage();
    SetSearchTimings(dlg.get(), 60000, 60000);
    dlg->StartSearch();
    announce(kDeviceIp1, kMac1);  // nobody answers the read-back
    MachinePageDlg* page = devicePage(dlg.get(), 0);
    auto* progress = page->findChild<ProgressHelper*>();
    QVERIFY(progress->isRunning());
    for (int tick = 1; tick < ProgressHelper::kSteps; ++tick)
        progress->updateProgressDialog();
    QVERIFY(page->findChildren<CustomMsgBox*>().isEmpty());
    progress->updateProgressDialog();
    QVERIFY(!progress->isRunning());
    const QList<CustomMsgBox*> boxes = page->findChildren<CustomMsgBox*>();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0]->isVisible());
    QCOMPARE(boxes[0]->findChild<QLabel*>("messageLabel")->text(),
             QString("Inquire Machine Data Timeout."));
    // The selection stays.
    QCOMPARE(currentCells(dlg.get(), 0), QStringList{kDeviceIp1});
}

void TestSearch::clickSelects_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("ok");
    QTest::newRow("All Destinations, Ok") << 0 << true;
    QTest::newRow("group tab, Ok") << 2 << true;
    QTest::newRow("group tab, Cancel") << 2 << false;
}

void TestSearch::clickSelects()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(int, tab);
    QFETCH(bool, ok);
    QVERIFY(device->start(twoDevices()));
    makePage();
    searchAndReadBack();
    if (QTest::currentTestFailed())
        return;
    Tabs(dlg.get())->setCurrentIndex(tab);
    QSignalSpy inquire(dlg.get(), &DestinationDlg::sigInquireMachineData);
    QSignalSpy online(dlg.get(), &DestinationDlg::sigMachineOnOffLine);

    const BoxAnswer box(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    MouseEvents::press(cellByIp(dlg.get(), tab, kDeviceIp2), QPoint(3, 3));
    QCOMPARE(box.question(), QString("Tips: Inquire The Machine Data?"));

    if (!ok) {
        QCOMPARE(h->PendingShortFrames(), 0);
        QCOMPARE(inquire.count(), 0);
        QCOMPARE(h->GetCurrentIp(), kDeviceIp1);
        for (int i = 0; i < DestinationDlg::kPageCount; ++i)
            QCOMPARE(currentCells(dlg.get(), i), QStringList{kDeviceIp1});
        return;
    }

    QCOMPARE(inquire.count(), 1);
    QCOMPARE(h->GetCurrentIp(), kDeviceIp2);
    for (int i = 0; i < DestinationDlg::kPageCount; ++i)
        QCOMPARE(currentCells(dlg.get(), i), QStringList{kDeviceIp2});
    // Each page whose current cell changed reported the new one online.
    QCOMPARE(reports(online), kFiveOnline);
    QVERIFY(devicePage(dlg.get(), tab)->findChild<ProgressHelper*>()->isRunning());
    QVERIFY(device->frames().waitForReceived(0x0600, kDeviceIp2));
    // The PC's search address, then the request for the whole configuration.
    QCOMPARE(device->frames().receivedTexts(kDeviceIp2), (QStringList{"0401 c0a8010a", "0600"}));
    QVERIFY(WaitSenderIdle(h));
    QTRY_VERIFY_WITH_TIMEOUT(!devicePage(dlg.get(), tab)->findChild<ProgressHelper*>()->isRunning(),
                             10000);
}

void TestSearch::searchDuringConfirmation()
{
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(device->start(twoDevices()));
    makePage();
    searchAndReadBack();
    if (QTest::currentTestFailed())
        return;
    device->stop();
    QSignalSpy inquire(dlg.get(), &DestinationDlg::sigInquireMachineData);
    QPointer<MachineCell> clicked = cellByIp(dlg.get(), 0, kDeviceIp2);
    bool deleted = false;
    const BoxAnswer box([&](QWidget* modal) {
        // A search step while the question is open removes every cell.
        SetSearchTimings(dlg.get(), 60000, 60000);
        dlg->StartSearch();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        deleted = clicked.isNull();
        QVERIFY(clickBoxButton(modal, QDialogButtonBox::Ok));
    });
    MouseEvents::press(clicked, QPoint(3, 3));
    QVERIFY(deleted);  // the clicked cell went while the question was open
    QCOMPARE(inquire.count(), 0);
    QCOMPARE(h->PendingShortFrames(), 0);
    QVERIFY(cellsOf(dlg.get(), 0).isEmpty());
}

void TestSearch::takeGroups_data()
{
    // Steps: "tab:device:tick" with device 1 (.20) or 2 (.21) and tick 1 or 0.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<QByteArray>>("groups");
    const QByteArray none;
    QTest::newRow("tick on two tabs") << QStringList{"1:2:1", "1:1:1", "3:1:1"}
                                      << QList<QByteArray>{"\x15\x14", none, "\x14", none};
    QTest::newRow("ticking twice adds once") << QStringList{"2:1:1", "2:1:1", "2:2:1"}
                                             << QList<QByteArray>{none, "\x14\x15", none, none};
    QTest::newRow("untick") << QStringList{"4:1:1", "4:2:1", "4:1:0"}
                            << QList<QByteArray>{none, none, none, "\x15"};
    QTest::newRow("untick what is not there") << QStringList{"1:1:0", "1:2:1", "1:1:0"}
                                              << QList<QByteArray>{"\x15", none, none, none};
    QTest::newRow("All Destinations has no group") << QStringList{"0:1:1"}
                                                   << QList<QByteArray>{none, none, none, none};
}

void TestSearch::takeGroups()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(QStringList, steps);
    QFETCH(QList<QByteArray>, groups);
    makePage();
    SetSearchTimings(dlg.get(), 60000, 60000);
    dlg->StartSearch();
    announce(kDeviceIp1, kMac1);
    announce(kDeviceIp2, kMac2);
    for (const QString& step : steps) {
        const QStringList s = step.split(':');
        MachineCell* cell = cellsOf(dlg.get(), s[0].toInt()).at(s[1].toInt() - 1);
        cell->OnClickedCheckBtn(s[2] == "1");
    }
    for (int k = 0; k < kTakeGroupCount; ++k)
        QCOMPARE(CheckedMachineList[k], groups[k]);

    // A new search keeps the groups; the new cells show unticked buttons.
    dlg->StartSearch();
    announce(kDeviceIp1, kMac1);
    QTRY_COMPARE(cellTicks(dlg.get(), 1), QStringList{"o"});
    for (int k = 0; k < kTakeGroupCount; ++k)
        QCOMPARE(CheckedMachineList[k], groups[k]);
    // Only a device page is heard.
    dlg->On_sigGroupCheckMachineIp(kDeviceIp1, true);
    for (int k = 0; k < kTakeGroupCount; ++k)
        QCOMPARE(CheckedMachineList[k], groups[k]);

    // The current group follows the tab.
    for (int tab : {3, 1, 4, 0}) {
        Tabs(dlg.get())->setCurrentIndex(tab);
        QCOMPARE(CheckedGroupIndex, tab - 1);
    }
}

void TestSearch::heartbeatAfterOfflineReadsAgain()
{
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(device->start(twoDevices()));
    makePage();
    searchAndReadBack();
    if (QTest::currentTestFailed())
        return;
    QSignalSpy online(dlg.get(), &DestinationDlg::sigMachineOnOffLine);
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    QSignalSpy eth(dlg.get(), &DestinationDlg::sigConnectEthBoard);

    // Two run-outs on every page (no heartbeat between them: the slots run
    // back to back): the selected device goes offline everywhere.
    for (int i = 0; i < DestinationDlg::kPageCount; ++i) {
        MachineCell* cell = cellByIp(dlg.get(), i, kDeviceIp1);
        cell->On_HeartBeatOnLine();
        cell->On_HeartBeatOnLine();
        QVERIFY(!cell->isOnline());
    }
    QCOMPARE(reports(online), kFiveOffline);

    // Its next status frame brings it back; only "All Destinations" reads it again.
    QVERIFY(WaitReadBackEnds(h, end, 1));
    for (int i = 0; i < DestinationDlg::kPageCount; ++i)
        QVERIFY(cellByIp(dlg.get(), i, kDeviceIp1)->isOnline());
    QCOMPARE(reports(online).mid(5), kFiveOnline);
    QCOMPARE(device->frames().receivedCodes(kDeviceIp1).count(0x0600), 2);
    QCOMPARE(eth.count(), 1);
    QVERIFY(!devicePage(dlg.get(), 0)->findChild<ProgressHelper*>()->isRunning());
}

// The processor loses the first four copies of a sync-lock change: the
// sender gives up on it and drops the two changes clicked behind it. The
// operator is told, and the processor's settings are read back as soon as it
// answers again, so that the system page shows what the processor runs.
void TestSearch::givenUpChangesAreToldAndReadBack()
{
    REQUIRE_PRIVATE_NETWORK();
    MiscDlg* misc = openSystemPage();
    if (!misc)
        return;
    QPushButton* freeRun = systemPageButton(misc, "pushButton_8");
    QPushButton* layer1 = systemPageButton(misc, "pushButton_9");
    QPushButton* genlock = systemPageButton(misc, "pushButton_10");
    QVERIFY(freeRun && layer1 && genlock);
    auto deviceSyncLock = [this] {
        return device->sim().dumpedState(kDeviceIp1)["M_AllCfg"].toObject()["syncLock"].toInt();
    };

    // The processor runs free.
    freeRun->click();
    QVERIFY(WaitSenderIdle(h));
    QCOMPARE(deviceSyncLock(), 0);
    const QList<LoggedFrame> before = device->frames().received(kDeviceIp1);
    QVERIFY(!before.isEmpty());
    const QString freeRunFrame = before.last().text();

    device->frames().mark();
    QVERIFY(device->sim().dropNext(4));
    QSignalSpy givenUp(h, &MiddleHandler::SigNetworkTimeOut);
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    genlock->click();
    freeRun->click();
    layer1->click();
    QVERIFY(layer1->isChecked());

    // The first frame, sent and resent three times 2 s apart, is given up.
    QTRY_COMPARE_WITH_TIMEOUT(givenUp.size(), 1, 20000);
    QCOMPARE(givenUp.first().first().toString(), kDeviceIp1);
    QCOMPARE(givenUp.first().at(1).toStringList(), QStringList{kDeviceIp1});
    QTRY_COMPARE(giveUpNotices(), 1);

    // The processor's next status brings the read-back.
    QVERIFY(WaitReadBackEnds(h, end, 1, 20000));
    const QList<LoggedFrame> got = device->frames().received(kDeviceIp1);
    QCOMPARE(got.size(), 5);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(got[i].text(), got[0].text());  // the same frame each time
        QVERIFY(got[i].text() != freeRunFrame);  // Genlock's
    }
    QCOMPARE(got[4].text(), QStringLiteral("0600"));
    QCOMPARE(givenUp.size(), 1);
    QCOMPARE(giveUpNotices(), 1);
    QCOMPARE(deviceSyncLock(), 0);

    // The page shows what the processor runs.
    QTRY_VERIFY(freeRun->isChecked());
    QVERIFY(!layer1->isChecked() && !genlock->isChecked());
    QCOMPARE(int(h->GetCurrentMData()->M_AllCfg.syncLock), 0);
    QVERIFY(!devicePage(mainWindow->findChild<DestinationDlg*>(), 0)
                 ->findChild<ProgressHelper*>()
                 ->isRunning());
}

// Z7050-1 is selected and loses frames; the operator clicks Genlock, then
// selects Z7050-2 before the sender gives up on Genlock's frame. The
// selection's frames, queued behind it, are lost with it: the operator is
// told, and Z7050-2 is read back at once, so that the pages show its own
// settings, not a record never read. What was lost stays lost.
void TestSearch::givenUpSelectionIsReadBack()
{
    REQUIRE_PRIVATE_NETWORK();
    MiscDlg* misc = openSystemPage();
    if (!misc)
        return;
    auto* comm = mainWindow->findChild<DestinationDlg*>();
    QPushButton* genlock = systemPageButton(misc, "pushButton_10");
    QVERIFY(genlock);
    // Z7050-2 runs settings of its own, which a record never read does not hold.
    const QJsonObject allCfg2 = device->sim().dumpedState(kDeviceIp2)["M_AllCfg"].toObject();
    QCOMPARE(allCfg2["syncLock"].toInt(), 2);
    QCOMPARE(allCfg2["brightLevel"].toInt(), 12);

    device->frames().mark();
    QVERIFY(device->sim().dropNext(4, kDeviceIp1));
    QSignalSpy givenUp(h, &MiddleHandler::SigNetworkTimeOut);
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    genlock->click();
    pageButton(mainWindow.get(), "pushButton_6")->click();
    {
        const BoxAnswer box(QDialogButtonBox::Ok);
        MouseEvents::press(cellByIp(comm, 0, kDeviceIp2), QPoint(3, 3));
        QCOMPARE(box.question(), QString("Tips: Inquire The Machine Data?"));
    }
    QCOMPARE(h->GetCurrentIp(), kDeviceIp2);

    QTRY_COMPARE_WITH_TIMEOUT(givenUp.size(), 1, 20000);
    QCOMPARE(givenUp.first().first().toString(), kDeviceIp1);
    QCOMPARE(givenUp.first().at(1).toStringList(), (QStringList{kDeviceIp1, kDeviceIp2}));
    QTRY_COMPARE(giveUpNotices(), 1);

    // Z7050-2 gets the request for its whole configuration alone: the PC's
    // search address, lost with the selection, is not sent again.
    QVERIFY(WaitReadBackEnds(h, end, 1, 20000));
    QCOMPARE(device->frames().receivedTexts(kDeviceIp2), QStringList{"0600"});
    const QStringList diff = device->diffWithSim(kDeviceIp2);
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join(", ")));
    QCOMPARE(int(h->GetCurrentMData()->M_AllCfg.syncLock), 2);
    QCOMPARE(int(h->GetCurrentMData()->M_AllCfg.brightLevel), 12);
    QVERIFY(!devicePage(comm, 0)->findChild<ProgressHelper*>()->isRunning());

    // Z7050-1, no longer selected, answers again and is not read: it got
    // Genlock's frame four times and nothing else.
    QSignalSpy heard(h, &MiddleHandler::SigHpsEvent);
    QTRY_VERIFY_WITH_TIMEOUT(heard.contains(QVariantList{kDeviceIp1}), 5000);
    QCoreApplication::processEvents();
    const QList<LoggedFrame> got = device->frames().received(kDeviceIp1);
    QCOMPARE(got.size(), 4);
    for (const LoggedFrame& f : got)
        QCOMPARE(f.text(), got[0].text());
    QVERIFY(got[0].code != 0x0600);
    QCOMPARE(h->PendingShortFrames(), 0);
    QCOMPARE(givenUp.size(), 1);
    QCOMPARE(giveUpNotices(), 1);
}

// Z7050-1, selected, runs in backup mode and stops answering a duration change
// on the layer page while a group tab is current. Takes clicked while that
// frame is being resent reach the group at once, each pair a pause apart, and
// are not lost with its give-up; a change for the silent processor asked after
// them is, with one notice.
void TestSearch::silentProcessorHoldsBackNoGroupTake()
{
    REQUIRE_PRIVATE_NETWORK();
    openLayerPageForGroupTake();
    if (QTest::currentTestFailed())
        return;
    auto* panel = mainWindow->findChild<LayerSettingDlg*>();
    auto* take = panel->findChild<QPushButton*>(QStringLiteral("TakeBtn"));
    auto* freeze = panel->findChild<QPushButton*>(QStringLiteral("Freeze_Btn"));
    NeoSliderComb* duration = nullptr;
    for (NeoSliderComb* s : panel->findChildren<NeoSliderComb*>(QStringLiteral("1")))
        if (s->parentWidget() && s->isVisible())
            duration = s;
    QVERIFY(take && freeze && duration);

    device->frames().mark();
    QVERIFY(device->sim().dropNext(4, kDeviceIp1));
    QSignalSpy givenUp(h, &MiddleHandler::SigNetworkTimeOut);
    duration->setValue(2, true);
    auto sentToSilent = [this] { return device->frames().received(kDeviceIp1); };
    // The change went out and is being sent again.
    QTRY_COMPARE_WITH_TIMEOUT(sentToSilent().size(), 2, 10000);
    const QString change = sentToSilent().first().text();
    QVERIFY2(change.startsWith(QStringLiteral("0700 001122330201")), qPrintable(change));
    take->click();
    take->click();
    take->click();
    freeze->click();

    QList<LoggedFrame> halves;
    awaitTakesAndGiveUp(3, givenUp, &halves);
    if (QTest::currentTestFailed())
        return;
    // None waited for the silent processor: all went before its change's
    // third send, 2 s after the second.
    const QList<LoggedFrame> silent = sentToSilent();
    QVERIFY(silent.size() >= 4);
    QVERIFY2(
        halves.last().t < silent[2].t,
        qPrintable(
            QStringLiteral("%1 ms, third send at %2 ms").arg(halves.last().t).arg(silent[2].t)));

    // The change and the Freeze asked after the takes went with the give-up.
    QCOMPARE(givenUp.first().first().toString(), kDeviceIp1);
    QCOMPARE(givenUp.first().at(1).toStringList(), QStringList{kDeviceIp1});
    QTRY_COMPARE(giveUpNotices(), 1);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(silent[i].text(), change);
    for (const LoggedFrame& f : sentToSilent())
        QVERIFY2(f.text() != QStringLiteral("0601 06"), "the Freeze reached the processor");
    QCOMPARE(givenUp.size(), 1);
    QCOMPARE(giveUpNotices(), 1);
}

// Z7050-1, selected, runs in backup mode and stops answering while three
// brightness steps on the picture page wait for it; the operator then clicks
// Take on the layer page with a group tab current. The take keeps its place
// behind the steps while Z7050-1 may still answer the first, and reaches the
// group once that frame has gone unanswered past the answer wait, long
// before the give-up. The steps behind it are lost with it, with one notice.
void TestSearch::silentProcessorLetsAQueuedTakeBy()
{
    REQUIRE_PRIVATE_NETWORK();
    openLayerPageForGroupTake();
    if (QTest::currentTestFailed())
        return;
    auto* take = mainWindow->findChild<LayerSettingDlg*>()->findChild<QPushButton*>(
        QStringLiteral("TakeBtn"));
    // Both pages are built before Z7050-1 falls silent: going from one to the
    // other is then a matter of showing it.
    pageButton(mainWindow.get(), "PicSet_Btn")->click();
    auto* picture = mainWindow->findChild<KSV_PicSetDlg*>();
    QVERIFY(picture && picture->isVisible());
    NeoSliderComb* level = BrightLevel(picture);
    QVERIFY(level);
    QVERIFY(WaitSenderIdle(h));

    device->frames().mark();
    // Every send of the first step's frame is lost; the give-up ends them.
    QVERIFY(device->sim().dropNext(1 + SendQueue::kMaxResends, kDeviceIp1));
    QSignalSpy givenUp(h, &MiddleHandler::SigNetworkTimeOut);
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    const QList<int> steps = {5, 9, 13};
    for (int value : steps)
        level->setValue(value, true);
    // One frame a step: the first on the wire, the others behind it.
    QCOMPARE(h->PendingShortFrames(), steps.size());
    const auto stepFrame = [](int value) {
        return QStringLiteral("0601 ff%1%2")
            .arg(int(BACKUP_MODE), 2, 16, QLatin1Char('0'))
            .arg(value, 2, 16, QLatin1Char('0'));
    };
    QVERIFY(device->frames().waitForReceived(0x0601, kDeviceIp1));
    pageButton(mainWindow.get(), "pushButton_4")->click();
    QVERIFY(take->isVisible() && take->isEnabled());
    take->click();

    QList<LoggedFrame> halves;
    awaitTakesAndGiveUp(1, givenUp, &halves);
    if (QTest::currentTestFailed())
        return;
    // On procsim's clock: the take went after the first step's frame was sent
    // again (the steps behind it had not gone yet), and before its third send,
    // 2 s later; the give-up comes only after the fourth. Each send is the
    // first step's frame.
    const QList<LoggedFrame> silent = device->frames().received(kDeviceIp1);
    QCOMPARE(silent.size(), 1 + SendQueue::kMaxResends);
    const QString sends = QStringLiteral("take at %1 and %2 ms, sends at %3, %4, %5 ms")
                              .arg(halves[0].t)
                              .arg(halves[1].t)
                              .arg(silent[0].t)
                              .arg(silent[1].t)
                              .arg(silent[2].t);
    QVERIFY2(halves[0].t > silent[1].t, qPrintable(sends));
    QVERIFY2(halves[1].t < silent[2].t, qPrintable(sends));
    for (const LoggedFrame& f : silent)
        QVERIFY2(f.text().startsWith(stepFrame(steps[0])), qPrintable(f.text()));

    // Given up once, with one notice; the processor, answering again, is read
    // back, and the later steps never reach it.
    QCOMPARE(givenUp.first().first().toString(), kDeviceIp1);
    QCOMPARE(givenUp.first().at(1).toStringList(), QStringList{kDeviceIp1});
    QTRY_COMPARE(giveUpNotices(), 1);
    QVERIFY(WaitReadBackEnds(h, end, 1, 20000));
    const QList<LoggedFrame> got = device->frames().received(kDeviceIp1);
    QCOMPARE(got.size(), silent.size() + 1);
    QCOMPARE(got.last().text(), QStringLiteral("0600"));
    QCOMPARE(takeHalves(device->frames()).size(), 2);
    QCOMPARE(givenUp.size(), 1);
    QCOMPARE(giveUpNotices(), 1);
}

// Z7050-1 is selected; a frame sent to Z7050-2 by its address is lost. Nothing
// that the pages show came from it: no notice, and no device is read again.
void TestSearch::otherProcessorsGiveUpIsQuiet()
{
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(device->start(twoDevices()));
    makePage();
    searchAndReadBack();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(WaitSenderIdle(h));
    device->frames().mark();
    QVERIFY(device->sim().dropNext(4, kDeviceIp2));
    QSignalSpy givenUp(h, &MiddleHandler::SigNetworkTimeOut);
    SendCommand(nullptr, SEND_HOSTIPCMD, nullptr, kDeviceIp2);

    QTRY_COMPARE_WITH_TIMEOUT(givenUp.size(), 1, 20000);
    QCOMPARE(givenUp.first().first().toString(), kDeviceIp2);
    QCOMPARE(givenUp.first().at(1).toStringList(), QStringList{kDeviceIp2});
    // Both answer again after the give-up: a read-back would be asked by now.
    QSignalSpy heard(h, &MiddleHandler::SigHpsEvent);
    QTRY_VERIFY_WITH_TIMEOUT(
        heard.contains(QVariantList{kDeviceIp1}) && heard.contains(QVariantList{kDeviceIp2}), 5000);
    QCoreApplication::processEvents();
    QCOMPARE(giveUpNotices(), 0);
    // Nothing queued since: nothing waits, and the devices got nothing more.
    QCOMPARE(h->PendingShortFrames(), 0);
    QCOMPARE(h->PendingLongFrames(), 0);
    QVERIFY(device->frames().received(kDeviceIp1).isEmpty());
    QCOMPARE(device->frames().receivedTexts(kDeviceIp2),
             QVector<QString>(4, QStringLiteral("0401 c0a8010a")).toList());
    QCOMPARE(h->GetCurrentIp(), kDeviceIp1);
    QVERIFY(!devicePage(dlg.get(), 0)->findChild<ProgressHelper*>()->isRunning());
}

// The processor loses the first copy of a sync-lock change, and the sender
// waits for its answer while the operator clicks on: the fortieth change
// behind it finds every slot taken. The operator is told once; what was
// queued goes out as asked, and then the processor's settings are read back,
// so that the page shows what the processor runs, not the lost change.
void TestSearch::changesBeyondAFullQueueAreToldAndReadBack()
{
    REQUIRE_PRIVATE_NETWORK();
    MiscDlg* misc = openSystemPage();
    if (!misc)
        return;
    QPushButton* freeRun = systemPageButton(misc, "pushButton_8");
    QPushButton* genlock = systemPageButton(misc, "pushButton_10");
    QVERIFY(freeRun && genlock);
    freeRun->click();
    QVERIFY(WaitSenderIdle(h));
    const QString freeRunFrame = device->frames().received(kDeviceIp1).last().text();

    // The lost copy waits for its answer until the test lets it time out.
    MiddleHandler::LinkTimings patient;
    patient.ackTimeoutMs = 24 * 3600 * 1000;
    h->SetTimings(patient);
    device->frames().mark();
    QVERIFY(device->sim().dropNext(1, kDeviceIp1));
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    const int capacity = SendQueue::kShortCapacity;
    for (int i = 0; i <= capacity; ++i)
        (i % 2 == 0 ? genlock : freeRun)->click();
    QCOMPARE(h->PendingShortFrames(), capacity);
    QVERIFY(genlock->isChecked());  // the lost change, as clicked
    QTRY_COMPARE(queueFullNotices(), 1);

    h->SetTimings(MiddleHandler::LinkTimings());
    QVERIFY(WaitReadBackEnds(h, end, 1, 20000));
    // Genlock twice (lost, then sent again), the changes in the order
    // clicked up to Free Run, the fortieth, and then the request for the
    // whole configuration.
    const QList<LoggedFrame> got = device->frames().received(kDeviceIp1);
    QCOMPARE(got.size(), capacity + 2);
    QCOMPARE(got[0].text(), got[1].text());
    for (int i = 1; i < capacity; ++i)
        QCOMPARE(got[i + 1].text() == freeRunFrame, i % 2 == 1);
    QCOMPARE(got.last().text(), QStringLiteral("0600"));
    QCOMPARE(giveUpNotices(), 0);
    QCOMPARE(queueFullNotices(), 1);

    QTRY_VERIFY(freeRun->isChecked());
    QVERIFY(!genlock->isChecked());
    QCOMPARE(device->sim().dumpedState(kDeviceIp1)["M_AllCfg"].toObject()["syncLock"].toInt(), 0);
    QCOMPARE(int(h->GetCurrentMData()->M_AllCfg.syncLock), 0);
}

void TestSearch::mainWindowFollowsSelectedDevice()
{
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(qEnvironmentVariableIsSet("LEDZ_NO_SEARCH"));
    QVERIFY(device->start(twoDevices()));
    dropPreviews();
    auto w = std::make_unique<MainWindow>();
    // The test ticks the status timer itself.
    for (QTimer* t : w->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        t->stop();
    auto* comm = w->findChild<DestinationDlg*>();
    SetSearchTimings(comm, kOneStepMs, 50);
    const QImage tx = statusPicture(":/res/Image/netstatus-tx.png");
    const QImage rx = statusPicture(":/res/Image/netstatus-rx.png");
    const QImage error = statusPicture(":/res/Image/network-error.png");

    // As searchFromWindow.
    h->SetTimings(MiddleHandler::LinkTimings());
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    comm->StartSearch();
    QVERIFY(WaitReadBackEnds(h, end, 1));
    w->On_StatusOnLine();
    QCOMPARE(statusIcon(w.get(), 2), tx);
    w->On_StatusOnLine();
    QCOMPARE(statusIcon(w.get(), 2), rx);
    // The preview tries the selected device's board, which does not answer
    // here.
    const QString stream = QStringLiteral("rtsp://192.168.1.22:654/h264");
    QTRY_COMPARE_WITH_TIMEOUT(previewStream(stream), Video::Error, 10000);

    // Its cell runs out twice: the icon shows the error and the preview stops.
    MachineCell* cell = cellsOf(comm, 0).at(0);
    cell->On_HeartBeatOnLine();
    cell->On_HeartBeatOnLine();
    w->On_StatusOnLine();
    QCOMPARE(statusIcon(w.get(), 2), error);
    QCOMPARE(previewStream(stream), Video::Stopped);
    QTRY_VERIFY_WITH_TIMEOUT(cell->isOnline(), 5000);  // its next status frame
    w->On_StatusOnLine();
    QCOMPARE(statusIcon(w.get(), 2), tx);

    // A new search forgets the selected device at once.
    QVERIFY(WaitSenderIdle(h));
    device->stop();
    comm->findChild<QPushButton*>("pushButton")->click();
    w->On_StatusOnLine();
    QCOMPARE(statusIcon(w.get(), 2), error);
    w.reset();
    delete currentPreview();
}

// A window that is never shown: the pages that the operator opens after the
// read-back show what pages on their own show, and a project saved before
// they were opened holds the device's settings that they edit.
void TestSearch::unopenedPagesFollowTheReadBack()
{
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(qEnvironmentVariableIsSet("LEDZ_NO_SEARCH"));
    QTemporaryDir appDir;
    QVERIFY(appDir.isValid());
    const QByteArray oldAppDir = qgetenv("LEDZ_APP_DIR");
    qputenv("LEDZ_APP_DIR", appDir.path().toLocal8Bit());
    const QString project = appDir.filePath(QStringLiteral("exit.KPrj"));
    {
        QFile config(appDir.filePath(QStringLiteral("Config_ksv4.xml")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<PROJECTPATH>" + project.toUtf8() + "</PROJECTPATH>");
    }
    QVERIFY(device->start(twoDevices()));
    dropPreviews();
    KSV_PicSetDlg picture(nullptr);
    InputSrcSetDlg inputs(nullptr);
    PresetDlg presets(nullptr);
    auto w = std::make_unique<MainWindow>();
    for (QTimer* t : w->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        t->stop();
    searchFromWindow(w.get());
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(shows(w->findChild<PresetDlg*>()), shows(&presets));

    // The device's level is the record's now. The operator names an input in
    // the layer view's input column, and the input page shows that name too.
    const MData& record = *h->GetCurrentMData();
    QCOMPARE(record.M_AllCfg.brightLevel, 17);
    auto* outputPage = w->findChild<KSV_OpSetDlg*>();
    connect(outputPage, SIGNAL(SigRenameToInputSrc(int, QString)), &inputs,
            SLOT(On_SigRenameToInputSrc(int, QString)));
    // As the column's cell hands over the text of its editor (which takes
    // keys only on screen).
    outputPage->inputList()->On_SigRenameInputSrc(1, QStringLiteral("Left Wall"));
    QCOMPARE(record.M_InputData.port[1].inputRename, QStringLiteral("Left Wall"));
    const BoxAnswer exit(QDialogButtonBox::Ok);
    QVERIFY(w->close());
    QVERIFY(exit.answered());
    MData saved;
    XmlStreamHelper xml;
    QCOMPARE(ProjectFile::Read(xml, project, saved), ProjectFile::ReadResult::Loaded);
    QCOMPARE(saved.M_AllCfg.brightLevel, 17);
    const auto pictureText = [](const LayerPictureCfg& p) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(p.brightness)
            .arg(p.contrast)
            .arg(p.saturation)
            .arg(p.colorTempMode)
            .arg(p.colorTempR)
            .arg(p.colorTempG)
            .arg(p.colorTempB);
    };
    for (int l = 0; l < MDataLimits::kMosaicLayers; ++l)
        QCOMPARE(pictureText(saved.M_MosaicLayerCfg.picture[l]),
                 pictureText(record.M_MosaicLayerCfg.picture[l]));
    for (int i = 0; i < MDataLimits::kInputs; ++i) {
        QCOMPARE(saved.M_InputData.port[i].inputRename,
                 i == 1 ? QStringLiteral("Left Wall") : record.M_InputData.port[i].inputRename);
        const InputCropCfg& a = saved.M_InputData.crop[i];
        const InputCropCfg& b = record.M_InputData.crop[i];
        for (int e = 0; e < InputCropCfg::kEntries; ++e)
            QCOMPARE(QList<int>({a.hs[e], a.hact[e], a.vs[e], a.vact[e], a.onOff[e]}),
                     QList<int>({b.hs[e], b.hact[e], b.vs[e], b.vact[e], b.onOff[e]}));
    }

    pageButton(w.get(), "PicSet_Btn")->click();
    auto* builtPicture = w->findChild<KSV_PicSetDlg*>();
    QCOMPARE(BrightLevel(builtPicture)->findChild<QAbstractSlider*>()->value(), 17);
    QTRY_COMPARE(shows(builtPicture), shows(&picture));

    pageButton(w.get(), "pushButton_3")->click();
    InputSrcSetDlg* builtInputs = inputPage(w.get());
    QTRY_COMPARE(shows(builtInputs), shows(&inputs));
    QCOMPARE(Cell(builtInputs, 0)->findChild<QLabel*>("IPSIGNALLABEL")->text(),
             QStringLiteral("1920 x 1080"));
    QCOMPARE(Cell(builtInputs, 1)->findChild<QLabel*>("IPSRCRENAMELABEL")->text(),
             QStringLiteral("Left Wall"));

    w.reset();
    delete currentPreview();
    qputenv("LEDZ_APP_DIR", oldAppDir);
}

void TestSearch::hiddenPagesShowTheReadBackWhenOpened()
{
    // The picture page, the input page and the system page's schedule are
    // opened once, then left for the output page; the device is read back
    // meanwhile.
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(device->start(twoDevices()));
    dropPreviews();
    // Followed as pages that are up.
    KSV_PicSetDlg picture(nullptr);
    InputSrcSetDlg inputs(nullptr);
    ScheduleTaskDlg schedule(nullptr);
    auto w = std::make_unique<MainWindow>();
    for (QTimer* t : w->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        t->stop();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    pageButton(w.get(), "PicSet_Btn")->click();
    auto* builtPicture = w->findChild<KSV_PicSetDlg*>();
    QVERIFY(builtPicture && builtPicture->isVisible());
    pageButton(w.get(), "pushButton_3")->click();
    InputSrcSetDlg* builtInputs = inputPage(w.get());
    QVERIFY(builtInputs && builtInputs->isVisible());
    pageButton(w.get(), "pushButton_8")->click();
    auto* misc = w->findChild<MiscDlg*>();
    QVERIFY(misc && misc->isVisible());
    QPushButton* openSchedule = nullptr;
    for (QPushButton* b : misc->findChildren<QPushButton*>(QStringLiteral("pushButton_3")))
        if (b->isVisible())
            openSchedule = b;
    QVERIFY(openSchedule);
    openSchedule->click();
    auto* builtSchedule = misc->findChild<ScheduleTaskDlg*>();
    QVERIFY(builtSchedule && builtSchedule->isVisible());
    pageButton(w.get(), "Output_Btn")->click();
    QVERIFY(!builtPicture->isVisible() && !builtInputs->isVisible() && !builtSchedule->isVisible());

    searchFromWindow(w.get());
    if (QTest::currentTestFailed())
        return;
    // The redraws that waited for the read-back's end run at the next turn
    // of the event loop: it comes while the pages are still hidden.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(Cell(&inputs, 0)->findChild<QLabel*>("IPSIGNALLABEL")->text(),
             QStringLiteral("1920 x 1080"));
    QCOMPARE(Cell(&inputs, 6)->findChild<QLabel*>("IPSIGNALLABEL")->text(),
             QStringLiteral("Input:5L,5R,"));

    // Redrawn as each is shown, before it is painted.
    pageButton(w.get(), "PicSet_Btn")->click();
    QVERIFY(builtPicture->isVisible());
    QCOMPARE(BrightLevel(builtPicture)->findChild<QAbstractSlider*>()->value(), 17);
    QCOMPARE(shows(builtPicture), shows(&picture));
    pageButton(w.get(), "pushButton_3")->click();
    QVERIFY(builtInputs->isVisible());
    QCOMPARE(shows(builtInputs), shows(&inputs));
    pageButton(w.get(), "pushButton_8")->click();
    QVERIFY(builtSchedule->isVisible());
    // What the operator sees: the shown page has built its date/time edit's
    // calendar, a pop-up of its own.
    QTRY_COMPARE(shows(builtSchedule, true), shows(&schedule, true));
    QVERIFY(PresetButton(&schedule, 0)->isEnabled());
    QVERIFY(TaskIndicator(&schedule, 0)->isChecked());

    w.reset();
    delete currentPreview();
}

// The layer view, hidden behind the output view through the read-back,
// shows when opened what a page on its own shows.
void TestSearch::hiddenLayerViewShowsTheReadBackWhenOpened()
{
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(device->start(twoDevices()));
    dropPreviews();
    KSV_OpSetDlg alone(nullptr);
    alone.setMode(0);
    auto w = std::make_unique<MainWindow>();
    for (QTimer* t : w->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        t->stop();
    auto* page = w->findChild<KSV_OpSetDlg*>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(!page->layerPanel()->isVisible());
    QCOMPARE(shows(page, true), shows(&alone, true));

    searchFromWindow(w.get());
    if (QTest::currentTestFailed())
        return;
    pageButton(w.get(), "pushButton_4")->click();
    alone.setMode(1);
    QVERIFY(page->layerPanel()->isVisible() && page->inputList()->isVisible());
    QTRY_COMPARE(shows(page, true), shows(&alone, true));
    w.reset();
    delete currentPreview();
}

void TestSearch::silentDeviceGoesOffline()
{
    // Real time, with the cells' own 6000 ms timer: a device that stops answering
    // turns offline 6 to 12 s after its last heartbeat.
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(device->start(twoDevices()));
    makePage();
    searchAndReadBack();
    if (QTest::currentTestFailed())
        return;
    QElapsedTimer sinceBeat;
    sinceBeat.start();
    int beatsHeard = 0;
    QObject beats;  // ends the connection with the test
    connect(h, &MiddleHandler::SigHpsEvent, &beats, [&](QString ip) {
        if (ip == kDeviceIp1) {
            sinceBeat.restart();
            ++beatsHeard;
        }
    });
    QSignalSpy online(dlg.get(), &DestinationDlg::sigMachineOnOffLine);
    // The silence counts from a heartbeat that the program has heard.
    QTRY_VERIFY_WITH_TIMEOUT(beatsHeard > 0, 5000);
    device->stop();
    MachineCell* cell = cellsOf(dlg.get(), 0).at(0);
    QVERIFY(cell->isOnline());
    // Qt may fire a 6000 ms timer up to 5 % early or late, and a loaded
    // machine adds its own delay: the bounds leave room for both, and still
    // tell the second run-out (12 s) from the third (18 s).
    QTRY_VERIFY_WITH_TIMEOUT(!cell->isOnline(), 16000);
    const qint64 silence = sinceBeat.elapsed();
    QVERIFY2(silence >= 5700 && silence <= 14500, qPrintable(QString::number(silence)));
    // Every page reports it, each from its own cell.
    QTRY_COMPARE_WITH_TIMEOUT(reports(online), kFiveOffline, 5000);
}

// The selected device comes back at another address with the same MAC (DHCP,
// or a change on its own panel) and announces itself there: its cell follows
// it, goes online with the heartbeats from there, and the device is selected
// and read back at its new address.
void TestSearch::movedDeviceIsFollowed_data()
{
    QTest::addColumn<bool>("withSecond");
    QTest::newRow("the only device") << false;
    QTest::newRow("one of two devices") << true;
}

void TestSearch::movedDeviceIsFollowed()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(bool, withSecond);
    const QString moved = kDeviceIp3;
    auto devices = [&](const QString& firstIp, const QString& statusMs) {
        QStringList args = {"--device", firstIp + "," + kMac1, "--state",
                            ProcSim::stateFile("z7050-1.json"), "--status-interval", statusMs};
        if (withSecond)
            args << "--device" << kDeviceIp2 + "," + kMac2;
        return args;
    };
    const int cellCount = withSecond ? 2 : 1;
    // No status frames at the old address: once the last command is
    // acknowledged nothing more comes from there, so a late heartbeat cannot
    // bring the cell back there.
    QVERIFY(device->start(devices(kDeviceIp1, "0")));
    makePage();
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    dlg->StartSearch();
    QTRY_COMPARE_WITH_TIMEOUT(cellsOf(dlg.get(), 0).size(), cellCount, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(end.count() > 0, 5000);
    QVERIFY(WaitSenderIdle(h));
    QCOMPARE(h->GetCurrentIp(), kDeviceIp1);

    // It falls silent at its old address and comes back at the new one.
    device->stop();
    for (int i = 0; i < DestinationDlg::kPageCount; ++i) {
        MachineCell* cell = cellByIp(dlg.get(), i, kDeviceIp1);
        QVERIFY(cell);
        cell->On_HeartBeatOnLine();
        cell->On_HeartBeatOnLine();
        QVERIFY(!cell->isOnline());
    }
    QVERIFY(device->start(devices(moved, "200")));
    end.clear();
    MacAddress mac;
    const QByteArray macBytes = QByteArray::fromHex(kMac1.toLatin1().replace(':', ""));
    std::copy(macBytes.begin(), macBytes.end(), mac.begin());
    Announcer comeback(moved, kPcIp);
    QVERIFY(comeback.isBound());
    QVERIFY(comeback.announce(mac, moved));

    // Read back at its new address.
    QVERIFY2(device->frames().waitForReceived(0x0600, moved),
             "no read-back request reached the device at its new address");
    QTRY_VERIFY_WITH_TIMEOUT(end.count() > 0, 5000);
    QCOMPARE(h->GetCurrentIp(), moved);

    // Every page shows it there, current and online, under its old name; the
    // other device keeps its cell.
    for (int i = 0; i < DestinationDlg::kPageCount; ++i) {
        const QList<MachineCell*> cells = cellsOf(dlg.get(), i);
        QCOMPARE(cells.size(), cellCount);
        QTRY_COMPARE(cellTexts(dlg.get(), i).value(0),
                     QString("Z7050-1 192.168.1.22 02-4B-53-00-00-20 "));
        QCOMPARE(currentCells(dlg.get(), i), QStringList{moved});
        QVERIFY(cells.at(0)->isOnline());
        if (withSecond)
            QCOMPARE(cells.at(1)->ipAddr(), kDeviceIp2);
    }

    // Its heartbeats now come from there: silent again for two run-outs, the
    // next status frame brings it back online.
    MachineCell* cell = cellsOf(dlg.get(), 0).at(0);
    cell->On_HeartBeatOnLine();
    cell->On_HeartBeatOnLine();
    QVERIFY(!cell->isOnline());
    QTRY_VERIFY_WITH_TIMEOUT(cell->isOnline(), 3000);
    QVERIFY(WaitSenderIdle(h));
}

// A crowded network is published in one go: every tab lists every device in
// order of announcement, numbered so, while the turn of the announcements
// makes only a few cells and the turns that follow make the rest; a device
// that moves or is selected meanwhile has its cell made at its new address,
// or current. A tab shows the cells in view of its row, and those further
// along when the row is scrolled there.
void TestSearch::crowdIsListedOverTurns()
{
    REQUIRE_PRIVATE_NETWORK();
    const int crowd = 250;
    const auto ipOf = [](int n) { return QStringLiteral("192.168.1.%1").arg(2 + n); };
    const auto macOf = [](int n) {
        return QStringLiteral("02:4B:53:01:00:%1").arg(n, 2, 16, QChar('0'));
    };
    const auto macText = [&](int n) { return macOf(n).toUpper().replace(':', '-'); };
    const QString moved = QStringLiteral("192.168.1.253");
    makePage();
    SetSearchTimings(dlg.get(), 60000, 60000);
    dlg->StartSearch();
    for (int n = 0; n < crowd; ++n)
        announce(ipOf(n), macOf(n));
    for (int i = 0; i < DestinationDlg::kPageCount; ++i) {
        const int made = cellsOf(dlg.get(), i).size();
        QVERIFY2(made > 0 && made < crowd, qPrintable(QString::number(made)));
    }
    // Before their cells are made: one device moves, another is selected on
    // the first tab, which makes it current on the others.
    announce(moved, macOf(200));
    dlg->On_sigInquireMachineData(ipOf(150));

    for (int i = 0; i < DestinationDlg::kPageCount; ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(cellsOf(dlg.get(), i).size(), crowd, 10000);
        const QList<MachineCell*> cells = cellsOf(dlg.get(), i);
        for (int n = 0; n < crowd; ++n) {
            QCOMPARE(cells[n]->macAddr(), macText(n));
            QCOMPARE(cells[n]->ipAddr(), n == 200 ? moved : ipOf(n));
            QVERIFY(cells[n]->isOnline());
        }
        QCOMPARE(currentCells(dlg.get(), i), QStringList{i == 0 ? ipOf(0) : ipOf(150)});
        // The tab shows the first cells, not the whole row.
        const QStringList shownFirst = cellTexts(dlg.get(), i);
        QVERIFY2(!shownFirst.isEmpty() && shownFirst.size() < crowd,
                 qPrintable(QString::number(shownFirst.size())));
        QCOMPARE(shownFirst.first(), "Z7050-1 " + ipOf(0) + " " + macText(0) + " ");
    }

    // Scrolled to the moved device, then to the end of the row.
    Tabs(dlg.get())->setCurrentIndex(3);
    QScrollBar* bar = devicePage(dlg.get(), 3)->findChild<QScrollArea*>()->horizontalScrollBar();
    bar->setValue(cellsOf(dlg.get(), 3).at(200)->x());
    QVERIFY(cellsOf(dlg.get(), 3).at(200)->isVisible());
    QVERIFY(!cellsOf(dlg.get(), 3).at(0)->isVisible());
    QCOMPARE(shownText(cellsOf(dlg.get(), 3).at(200)),
             "Z7050-201 " + moved + " " + macText(200) + " ");
    bar->setValue(bar->maximum());
    QCOMPARE(cellTexts(dlg.get(), 3).last(),
             "Z7050-250 " + ipOf(crowd - 1) + " " + macText(crowd - 1) + " ");
}

LEDZ_GUI_TEST_MAIN(TestSearch)
#include "test_search.moc"
