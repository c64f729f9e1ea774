// The USB control keyboard end to end: the main window with the simulated
// keyboard reached through the real libusb (under umockdev-wrapper) and a
// simulated processor as the selected device, inside the private network.
// Hot-plug, the announcement and lamp reset, the key reports with their
// combinations and keys, and the lamps as the keyboard shows them.
#include "AppPaths.h"
#include "GuiTest.h"
#include "HeldDurations.h"
#include "KeyLamps.h"
#include "KeyReport.h"
#include "LinkedDevice.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "ProjectFile.h"
#include "SearchGroups.h"
#include "SendCommand.h"
#include "SimKeyboard.h"
#include "TestNet.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "UsbDeviceChange.h"
#include "XmlStreamHelper.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace GuiTest;
using namespace TestNet;
using TestSupport::WaitReadBackEnds;
using TestSupport::WaitSenderIdle;

namespace {

QImage KeyboardOk()
{
    return GuiTest::statusPicture(QStringLiteral(":/res/Image/keyboardok.png"));
}

// Payloads as the simulated processor logs them (hex of the 32 bytes).
const QString kFill = QStringLiteral("55");
const QString kFreezePayload = QStringLiteral("06") + kFill.repeated(31);
const QString kTakePayload = kFill.repeated(32);

uint16_t Code(const QByteArray& transfer)
{
    return uint16_t(uint8_t(transfer[4]) | uint8_t(transfer[5]) << 8);
}

QByteArray PayloadOf(const QByteArray& transfer)
{
    return transfer.mid(6, kLampPlaneSize);
}

// The keys of a plane's payload whose bits are set.
QVector<int> PlaneKeys(const QByteArray& payload)
{
    QVector<int> keys;
    for (int k = 0; k < 8 * payload.size(); ++k)
        if (uint8_t(payload[k / 8]) & (1u << (k % 8)))
            keys << k;
    return keys;
}

// The presets of working mode 0 that the processor's state holds.
const QVector<int> kStoredPresets = {0, 1, 2, 5};

// Expected lamps as "key=A/B" (colours) or "key=S" (selected), blank-separated.
using LampPattern = QString;

// The take duration of workMode in the project at path; -1 when the project
// cannot be read.
int SavedDuration(const QString& path, int workMode)
{
    MData saved;
    XmlStreamHelper xml;
    if (ProjectFile::Read(xml, path, saved) != ProjectFile::ReadResult::Loaded)
        return -1;
    const uint8_t* duration = HeldDurations::DurationOf(saved, workMode);
    return duration ? int(*duration) : -1;
}

// The frames of four quick takes, each take's (%1 the duration), then Freeze.
QString FourQuickTakesAndFreeze(const QStringList& take, int duration)
{
    QStringList frames;
    for (int i = 0; i < 4; ++i)
        for (const QString& frame : take)
            frames << (frame.contains("%1") ? frame.arg(duration) : frame);
    frames << QStringLiteral("freeze");
    return frames.join(" | ");
}

}  // namespace

Q_DECLARE_METATYPE(QList<QVector<int>>)

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void keyboardAttachedAtStartIsOpened();
    void plugInAndUnplug();
    void deviceNotifications_data();
    void deviceNotifications();
    void keyReports_data();
    void keyReports();
    void shortReportIsIgnored_data();
    void shortReportIsIgnored();
    void quickTakePressedTwice_data();
    void quickTakePressedTwice();
    void freezeLampSendsOnChangeOnly();
    void lockLampFlushesEveryTime();
    void resetKeepsTheTable();
    void deviceReadBackResetsTheLamps();
    void exitWithinAPause_data();
    void exitWithinAPause();
    void exitWhenTheProcessorDoesNotAnswer();
    void exitSoonAfterQuickTakesToABusyProcessor_data();
    void exitSoonAfterQuickTakesToABusyProcessor();

private:
    void makeWindow();
    void showPresets();
    int Rx(int code, const QString& payloadPrefix = QString()) const;
    QList<int> PresetLoads() const;
    bool waitForReadBacks(int count);
    bool readBacksOver();
    void checkFlush(const QList<QByteArray>& transfers, int at, bool reset);
    void checkLamps(const LampPattern& pattern);
    // The exit's tests: the settings file names exit.KPrj (not there yet),
    // whose path is returned; the window is made and shown, read back.
    QString showWindowToExit();
    // The duration, take and freeze frames the processor received after the
    // first before frames, in the order they arrived on either socket:
    // "duration M D", "take", "multi 0580", "freeze".
    QStringList takeFramesSince(int before) const;

    std::unique_ptr<SimKeyboard> sim_;
    std::unique_ptr<LinkedDevice> proc_;
    // Everything the program logs, to count what it did; passed on.
    std::unique_ptr<TestSupport::LogCapture> log_;
    std::unique_ptr<MainWindow> window_;
    MiddleHandler* h_ = nullptr;
    // Every read-back's end as the program sees it, from the first one on.
    std::unique_ptr<QSignalSpy> readBackEnds_;
    QTemporaryDir appDir_;
};

void TestKeyboard::initTestCase()
{
    if (!SimKeyboard::mockEnvironment())
        QSKIP("needs umockdev's preload library: run under umockdev-wrapper");
    REQUIRE_PRIVATE_NETWORK();
    // Before anything asks libusb or udev for devices.
    sim_ = std::make_unique<SimKeyboard>();

    log_ = std::make_unique<TestSupport::LogCapture>(true);
    InitAppResources();
    qApp->setQuitOnLastWindowClosed(false);
    QVERIFY(appDir_.isValid());
    qputenv("LEDZ_APP_DIR", appDir_.path().toLocal8Bit());

    // One selected device for every test, found and selected as the
    // communication page would, read back once.
    h_ = MiddleHandler::GetInstance();
    MiddleHandler::LinkTimings timings;
    timings.inquiryDelayMs = 300;
    h_->SetTimings(timings);
    readBackEnds_ = std::make_unique<QSignalSpy>(h_, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    proc_ = std::make_unique<LinkedDevice>();
    QVERIFY(proc_->link(LinkedDevice::oneDevice()));
    QCOMPARE(Rx(0x0600), 1);
    // The presets that the rows below count on, as the processor reported them.
    const MData* data = h_->GetCurrentMData();
    QCOMPARE(data->M_AllCfg.workMode, int32_t(MOSAIC_MODE));
    for (int p = 0; p < MDataLimits::kPresets; ++p)
        QCOMPARE(data->M_PresetValid[MOSAIC_MODE][p] != 0, kStoredPresets.contains(p));
}

void TestKeyboard::init()
{
    KeyLamps() = KeyLampTable();
    sim_->clearTransfers();
}

void TestKeyboard::cleanup()
{
    window_.reset();
    // The program never closes the keyboard; each test starts without it.
    h_->CloseUsbPort();
    sim_->unplug();
    // No reply of this test's read-backs is left to reach the next one.
    QVERIFY(readBacksOver());
}

void TestKeyboard::cleanupTestCase()
{
    proc_.reset();
    if (h_)
        h_->ShutdownForTest();
    log_.reset();
}

void TestKeyboard::makeWindow()
{
    window_ = std::make_unique<MainWindow>();
}

// The preset page enables a preset's button with the device's validity
// report: a window made after the test case's read-back reads the device
// back again, as the communication page does on selection.
void TestKeyboard::showPresets()
{
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    QVERIFY(readBacksOver());
}

// Frames of that code (and payload start) that the processor received.
int TestKeyboard::Rx(int code, const QString& payloadPrefix) const
{
    return proc_->frames().count(code, payloadPrefix);
}

// The presets recalled so far, in order.
QList<int> TestKeyboard::PresetLoads() const
{
    QList<int> presets;
    for (const LoggedFrame& f : proc_->frames().received())
        if (f.code == 0x0603 && f.payload.startsWith("\x01\x01"))
            presets << uint8_t(f.payload[2]);
    return presets;
}

// Until count read-backs in all (the PC's address, then the request for
// everything) have reached the processor and every one of them has ended;
// true when there are exactly that many.
bool TestKeyboard::waitForReadBacks(int count)
{
    if (!QTest::qWaitFor([&] { return Rx(0x0600) >= count; }, 10000))
        return false;
    return readBacksOver() && Rx(0x0600) == count && Rx(0x0401) == count;
}

// Until every read-back that has reached the processor has ended as the
// program sees it, with nothing left to send: no lamp flush of a read-back's
// preset report is still to come.
bool TestKeyboard::readBacksOver()
{
    if (!WaitSenderIdle(h_))
        return false;
    const int requests = Rx(0x0600);
    return WaitReadBackEnds(h_, *readBackEnds_, requests) && readBackEnds_->count() == requests;
}

// Nine planes in sending order from transfer at: a reset (colour A and B off
// for every key) or a flush.
void TestKeyboard::checkFlush(const QList<QByteArray>& transfers, int at, bool reset)
{
    QVERIFY(transfers.size() >= at + kLampPlaneCount);
    for (int i = 0; i < kLampPlaneCount; ++i) {
        const QByteArray& t = transfers[at + i];
        QCOMPARE(Code(t), kLampPlaneCodes[i]);
        if (reset) {
            const bool off = kLampPlaneCodes[i] == 0x00B7 || kLampPlaneCodes[i] == 0x00BA;
            QCOMPARE(PayloadOf(t), QByteArray(kLampPlaneSize, off ? '\xFF' : '\0'));
        }
    }
}

void TestKeyboard::checkLamps(const LampPattern& pattern)
{
    for (const QString& item : pattern.split(' ', Qt::SkipEmptyParts)) {
        const QStringList kv = item.split('=');
        const int key = kv[0].toInt();
        const SimLamp lamp = sim_->lamp(key);
        if (kv[1] == "S") {
            QVERIFY2(lamp.mode == SimLamp::Selected, qPrintable(item));
        } else {
            const QStringList ab = kv[1].split('/');
            QVERIFY2(lamp.mode == SimLamp::Colours, qPrintable(item));
            QVERIFY2(lamp.colorA == ab[0].toInt() && lamp.colorB == ab[1].toInt(),
                     qPrintable(item + QString::asprintf(": %d/%d", lamp.colorA, lamp.colorB)));
        }
    }
}

QString TestKeyboard::showWindowToExit()
{
    const QString project = appDir_.filePath(QStringLiteral("exit.KPrj"));
    QFile::remove(project);
    QFile config(appDir_.filePath(QStringLiteral("Config_ksv4.xml")));
    if (!config.open(QIODevice::WriteOnly))
        return QString();
    config.write("<PROJECTPATH>" + project.toUtf8() + "</PROJECTPATH>");
    config.close();

    sim_->plug();
    makeWindow();
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()) || !readBacksOver())
        return QString();
    return project;
}

QStringList TestKeyboard::takeFramesSince(int before) const
{
    QList<LoggedFrame> arrived = proc_->frames().all().mid(before);
    std::stable_sort(arrived.begin(), arrived.end(),
                     [](const LoggedFrame& a, const LoggedFrame& b) { return a.t < b.t; });
    QStringList wire;
    for (const LoggedFrame& f : arrived) {
        if (!f.rx)
            continue;
        if (f.code == 0x0700 && f.payload.startsWith(QByteArray::fromHex("001122330201")))
            wire << QStringLiteral("duration %1 %2")
                        .arg(uint8_t(f.payload[6]))
                        .arg(uint8_t(f.payload[7]));
        else if (f.code == 0x0700 && f.payload == QByteArray(32, '\x55'))
            wire << QStringLiteral("take");
        else if (f.code == 0x0580 || f.code == 0x0581)
            wire << QStringLiteral("multi %1").arg(f.code, 4, 16, QLatin1Char('0'));
        else if (f.code == 0x0601 && f.payload.startsWith('\x06'))
            wire << QStringLiteral("freeze");
    }
    return wire;
}

void TestKeyboard::keyboardAttachedAtStartIsOpened()
{
    const int readBacks = Rx(0x0600);
    sim_->plug();
    makeWindow();
    QVERIFY(sim_->isClaimed());
    QVERIFY(sim_->hostAnnounced());
    const QList<QByteArray> t = sim_->transfers();
    QCOMPARE(t.size(), 1 + kLampPlaneCount);
    QCOMPARE(Code(t[0]), uint16_t(0x0001));
    QCOMPARE(PayloadOf(t[0]), QByteArray(1, '\1') + QByteArray(31, '\x55'));
    checkFlush(t, 1, true);
    QCOMPARE(statusIcon(window_.get(), 0), KeyboardOk());
    // Opened at start, not on arrival: nothing is read back.
    QVERIFY(waitForReadBacks(readBacks));
}

void TestKeyboard::plugInAndUnplug()
{
    makeWindow();
    QVERIFY(statusIcon(window_.get(), 0).isNull());
    QVERIFY(!sim_->isClaimed());
    const int readBacks = Rx(0x0600);

    // The platform announces one plug-in twice: two opens, each announcing
    // the PC and resetting the lamps, and one read-back.
    sim_->plug();
    QTRY_VERIFY(sim_->transferCount() >= 2 * (1 + kLampPlaneCount));
    const QList<QByteArray> t = sim_->transfers();
    for (int at : {0, 1 + kLampPlaneCount}) {
        QCOMPARE(Code(t[at]), uint16_t(0x0001));
        QCOMPARE(uint8_t(t[at][6]), uint8_t(1));
        checkFlush(t, at + 1, true);
    }
    QVERIFY(sim_->isClaimed());
    QVERIFY(sim_->hostAnnounced());
    QCOMPARE(statusIcon(window_.get(), 0), KeyboardOk());
    QVERIFY(waitForReadBacks(readBacks + 1));
    // The read-back's preset report lit the preset lamps; the others
    // stay as the reset left them.
    QCOMPARE(sim_->lamp(13).colorB, 1);
    for (int k = 0; k < SimKeyboard::kKeyCount; ++k) {
        const bool preset = k >= 13 && k <= 32;
        const bool stored = preset && kStoredPresets.contains(k - 13);
        checkLamps(QStringLiteral("%1=%2/%3").arg(k).arg(preset && !stored).arg(int(stored)));
    }

    // Keys work on the keyboard opened by hot-plug.
    sim_->clearTransfers();
    QSignalSpy handled(h_, &MiddleHandler::SigUsbNormalToPc);
    sim_->sendKeys({5});
    QTRY_COMPARE(handled.count(), 1);
    QCOMPARE(sim_->transferCount(), kLampPlaneCount);
    checkLamps("5=S");

    sim_->unplug();
    QTRY_VERIFY(statusIcon(window_.get(), 0).isNull());
    QVERIFY(!sim_->isClaimed());

    // Plugged in again: opened again and read back once more.
    sim_->clearTransfers();
    sim_->plug();
    QTRY_VERIFY(sim_->transferCount() >= 2 * (1 + kLampPlaneCount));
    QTRY_COMPARE(statusIcon(window_.get(), 0), KeyboardOk());
    QVERIFY(waitForReadBacks(readBacks + 2));
}

void TestKeyboard::deviceNotifications_data()
{
    // "+" an arrival, "-" a removal, of the keyboard or of another device,
    // handled in this order.
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<QStringList>("notifications");
    QTest::addColumn<int>("opens");
    QTest::addColumn<int>("readBacks");
    QTest::addColumn<bool>("icon");

    const QString kbd = "+kbd";
    const QString gone = "-kbd";
    QTest::newRow("one plug-in, two notifications")
        << true << QStringList{kbd, kbd} << 2 << 1 << true;
    QTest::newRow("one notification opens without a read-back")
        << true << QStringList{kbd} << 1 << 0 << true;
    QTest::newRow("every second arrival reads back")
        << true << QStringList{kbd, kbd, kbd, kbd, kbd} << 5 << 2 << true;
    QTest::newRow("a removal starts the count again")
        << true << QStringList{kbd, gone, kbd} << 2 << 0 << true;
    QTest::newRow("removal last clears the icon")
        << true << QStringList{kbd, kbd, gone} << 2 << 1 << false;
    QTest::newRow("another device changes nothing")
        << true << QStringList{kbd, "+other", "-other", kbd} << 2 << 1 << true;
    QTest::newRow("another product of the maker changes nothing")
        << true << QStringList{"+product", "-product"} << 0 << 0 << false;
    QTest::newRow("refused opens leave the count alone")
        << false << QStringList{kbd, kbd} << 0 << 0 << false;
}

void TestKeyboard::deviceNotifications()
{
    QFETCH(bool, plugged);
    QFETCH(QStringList, notifications);
    QFETCH(int, opens);
    QFETCH(int, readBacks);
    QFETCH(bool, icon);
    // Attached before the window, so that the notifications of the row are
    // the only ones; the window's own open at start is not counted.
    if (plugged)
        sim_->plug();
    makeWindow();
    sim_->clearTransfers();
    if (plugged)
        window_->findChild<TitleBar*>(QString(), Qt::FindDirectChildrenOnly)
            ->findChild<QLabel*>("statusIcon0")
            ->clear();
    const int before = Rx(0x0600);

    for (const QString& n : notifications) {
        UsbDeviceChange change;
        change.arrived = n.startsWith('+');
        const QString device = n.mid(1);
        change.vendorId = device == "other" ? 0x1D6B : 0x080A;
        change.productId = device == "kbd" ? 0x96FF : device == "product" ? 0x96FE : 0x0002;
        window_->On_UsbDeviceChange(change);
    }
    QVERIFY(waitForReadBacks(before + readBacks));
    int announced = 0;
    for (const QByteArray& t : sim_->transfers())
        announced += Code(t) == 0x0001;
    QCOMPARE(announced, opens);
    QCOMPARE(!statusIcon(window_.get(), 0).isNull(), icon);
}

void TestKeyboard::keyReports_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<QVector<int>>>("reports");
    QTest::addColumn<bool>("lockAfter");
    QTest::addColumn<bool>("freezeAfter");
    QTest::addColumn<int>("freezeFrames");
    QTest::addColumn<int>("takeFrames");
    QTest::addColumn<QList<int>>("recalls");
    QTest::addColumn<int>("quickTakes");
    QTest::addColumn<int>("flushes");
    QTest::addColumn<int>("checkedPreset");  // -1: the preset lamps stay off
    QTest::addColumn<LampPattern>("lamps");

    using Reports = QList<QVector<int>>;
    // Presets 0, 1, 2 and 5 are stored, the others empty. After every recall
    // the processor reports the presets again, and the preset page flushes
    // its lamps once more.
    QTest::newRow("locked: a preset key does nothing")
        << true << true << Reports{{13}} << true << false << 0 << 0 << QList<int>{} << 0 << 0
        << -1 << "13=0/1";
    QTest::newRow("locked: lock keys unlock, key 10's lamp off")
        << true << true << Reports{{10, 75}} << false << false << 0 << 0 << QList<int>{} << 0
        << 2 << -1 << "10=0/0";
    QTest::newRow("locked: unlock and recall in one report")
        << true << true << Reports{{10, 75, 13}} << false << false << 0 << 0 << QList<int>{0}
        << 0 << 4 << 0 << "10=0/0";
    QTest::newRow("lock keys lock, key 10's lamp on")
        << false << true << Reports{{10, 75}} << true << false << 0 << 0 << QList<int>{} << 0
        << 2 << -1 << "10=0/1";
    QTest::newRow("lock, then locked keys are ignored")
        << false << true << Reports{{10, 75}, {13}, {77, 78}} << true << false << 0 << 0
        << QList<int>{} << 0 << 2 << -1 << "10=0/1";
    QTest::newRow("freeze keys freeze")
        << false << true << Reports{{73, 75}} << false << true << 1 << 0 << QList<int>{} << 0
        << 2 << -1 << "73=0/1";
    QTest::newRow("freeze keys again unfreeze")
        << false << true << Reports{{73, 75}, {73, 75}} << false << false << 2 << 0
        << QList<int>{} << 0 << 4 << -1 << "73=0/0";
    QTest::newRow("lock wins over freeze")
        << false << true << Reports{{10, 73, 75}} << true << false << 0 << 0 << QList<int>{}
        << 0 << 2 << -1 << "10=0/1 73=0/0";
    QTest::newRow("take once per report")
        << false << true << Reports{{77, 78}, {77, 78}} << false << false << 0 << 2
        << QList<int>{} << 0 << 0 << -1 << "";
    QTest::newRow("74 and 75 block the take")
        << false << true << Reports{{74, 75, 77, 78}} << false << false << 0 << 0
        << QList<int>{} << 0 << 1 << -1 << "";
    QTest::newRow("74 alone does not block the take")
        << false << true << Reports{{74, 77, 78}} << false << false << 0 << 1 << QList<int>{}
        << 0 << 1 << -1 << "";
    QTest::newRow("one take key alone does nothing")
        << false << true << Reports{{77}, {78}} << false << false << 0 << 0 << QList<int>{}
        << 0 << 0 << -1 << "";
    QTest::newRow("two preset keys recall in key order")
        << false << true << Reports{{13, 14}} << false << false << 0 << 0 << QList<int>{0, 1}
        << 0 << 5 << 1 << "";
    QTest::newRow("a stored preset is recalled and checked")
        << false << true << Reports{{15}} << false << false << 0 << 0 << QList<int>{2} << 0
        << 3 << 2 << "15=0/2";
    QTest::newRow("an empty preset is checked, not recalled")
        << false << true << Reports{{16}} << false << false << 0 << 0 << QList<int>{} << 0
        << 2 << 3 << "16=2/0";
    QTest::newRow("last preset key") << false << true << Reports{{32}} << false << false << 0
                                     << 0 << QList<int>{} << 0 << 2 << 19 << "32=2/0";
    QTest::newRow("group key selected")
        << false << true << Reports{{5}} << false << false << 0 << 0 << QList<int>{} << 0 << 1
        << -1 << "5=S";
    QTest::newRow("group selection moves")
        << false << true << Reports{{3}, {5}} << false << false << 0 << 0 << QList<int>{} << 0
        << 2 << -1 << "3=0/0 5=S";
    QTest::newRow("both group ends in one report")
        << false << true << Reports{{0, 9}} << false << false << 0 << 0 << QList<int>{} << 0
        << 1 << -1 << "0=0/0 9=S";
    QTest::newRow("lamp keys flush, nothing else")
        << false << true << Reports{{11}, {12}} << false << false << 0 << 0 << QList<int>{}
        << 0 << 2 << -1 << "11=0/0 12=0/0";
    QTest::newRow("quick take on every report")
        << false << true << Reports{{76}, {76}} << false << false << 0 << 0 << QList<int>{}
        << 2 << 0 << -1 << "";
    QTest::newRow("keys without a role do nothing")
        << false << true << Reports{{33, 50, 72}, {}} << false << false << 0 << 0
        << QList<int>{} << 0 << 0 << -1 << "";
    QTest::newRow("disabled window ignores reports")
        << false << false << Reports{{10, 75}, {73, 75}, {77, 78}, {13}, {76}} << false << false
        << 0 << 0 << QList<int>{} << 0 << 0 << -1 << "";
}

void TestKeyboard::keyReports()
{
    QFETCH(bool, locked);
    QFETCH(bool, enabled);
    QFETCH(QList<QVector<int>>, reports);
    QFETCH(bool, lockAfter);
    QFETCH(bool, freezeAfter);
    QFETCH(int, freezeFrames);
    QFETCH(int, takeFrames);
    QFETCH(QList<int>, recalls);
    QFETCH(int, quickTakes);
    QFETCH(int, flushes);
    QFETCH(int, checkedPreset);
    QFETCH(LampPattern, lamps);

    sim_->plug();
    makeWindow();
    showPresets();
    // The freeze lamp follows the processor's freeze once the layer panel has
    // read it back, and a row that froze the processor leaves it frozen: each
    // row starts with it running.
    if (h_->GetCurrentMData()->M_AllCfg.freeze) {
        SendCommand(nullptr, SEND_FREEZECMD, nullptr, QString());
        QTRY_VERIFY(!h_->GetCurrentMData()->M_AllCfg.freeze);
        QVERIFY(WaitSenderIdle(h_));
    }
    QVERIFY(!KeyLamps().freezeOn);
    window_->setEnabled(enabled);
    KeyLamps().keyboardLocked = locked;
    // No read-back is answering: its preset reports would flush the lamps
    // among the transfers counted below.
    QVERIFY(readBacksOver());
    sim_->clearTransfers();
    const int freezesBefore = Rx(0x0601, kFreezePayload);
    const int takesBefore = Rx(0x0700, kTakePayload);
    const int recallsBefore = PresetLoads().size();
    const int quickTakesBefore = log_->count("QuickTake", true);
    const int presetOpsBefore = Rx(0x0603);

    QSignalSpy handled(h_, &MiddleHandler::SigUsbNormalToPc);
    QSignalSpy presetReports(h_, &MiddleHandler::SigUiRefreshPresetValid);
    for (const QVector<int>& keys : reports) {
        const int before = handled.count();
        const int freezes = Rx(0x0601, kFreezePayload);
        sim_->sendKeys(keys);
        QTRY_COMPARE(handled.count(), before + 1);
        // The processor answers a freeze with its state, which the freeze
        // lamp follows: the next report comes after that answer, as the
        // operator's next press does.
        if (enabled && Rx(0x0601, kFreezePayload) > freezes) {
            QVERIFY(WaitSenderIdle(h_));
            QTRY_COMPARE(h_->GetCurrentMData()->M_AllCfg.freeze != 0, KeyLamps().freezeOn);
        }
    }
    QTRY_COMPARE(handled.count(), reports.size());
    QVERIFY(WaitSenderIdle(h_));
    // The processor answers every preset operation with its preset report;
    // the flush that follows each one is among the transfers counted below.
    QTRY_COMPARE_WITH_TIMEOUT(presetReports.count(), Rx(0x0603) - presetOpsBefore, 10000);

    QCOMPARE(KeyLamps().keyboardLocked, lockAfter);
    QCOMPARE(KeyLamps().freezeOn, freezeAfter);
    QCOMPARE(Rx(0x0601, kFreezePayload) - freezesBefore, freezeFrames);
    QCOMPARE(Rx(0x0700, kTakePayload) - takesBefore, takeFrames);
    QCOMPARE(PresetLoads().mid(recallsBefore), recalls);
    QCOMPARE(log_->count("QuickTake", true) - quickTakesBefore, quickTakes);

    QCOMPARE(sim_->transferCount(), flushes * kLampPlaneCount);
    const QList<QByteArray> t = sim_->transfers();
    for (int i = 0; i < flushes; ++i)
        checkFlush(t, i * kLampPlaneCount, false);
    checkLamps(lamps);
    // The preset page's redraw leaves all twenty preset lamps plain, showing
    // the stored presets and the checked one.
    for (int p = 0; p < MDataLimits::kPresets; ++p) {
        const int checked = p == checkedPreset ? 2 : 1;
        checkLamps(QStringLiteral("%1=%2/%3")
                       .arg(13 + p)
                       .arg(kStoredPresets.contains(p) ? 0 : checked)
                       .arg(kStoredPresets.contains(p) ? checked : 0));
    }
}

void TestKeyboard::shortReportIsIgnored_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("handled");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("one byte") << 1 << false;
    QTest::newRow("nine bytes") << 9 << false;
    QTest::newRow("ten bytes") << 10 << true;
    QTest::newRow("longer than ten") << 12 << true;
}

void TestKeyboard::shortReportIsIgnored()
{
    QFETCH(int, length);
    QFETCH(bool, handled);
    sim_->plug();
    makeWindow();
    showPresets();
    sim_->clearTransfers();
    const int recallsBefore = PresetLoads().size();
    const QString ignored = QStringLiteral("Key report of %1 bytes ignored").arg(length);
    const int ignoredBefore = log_->count(ignored, true);

    // Key 14 (preset 1) down, as far as the report reaches.
    QByteArray report = SimKeyboard::keyReport({14}).leftJustified(length, '\0', true);
    QSignalSpy reports(h_, &MiddleHandler::SigUsbNormalToPc);
    QSignalSpy presetReports(h_, &MiddleHandler::SigUiRefreshPresetValid);
    sim_->sendFrame(0x00AC, report);
    QTRY_COMPARE(reports.count(), 1);
    QVERIFY(WaitSenderIdle(h_));
    QCOMPARE(log_->count(ignored, true) - ignoredBefore, handled ? 0 : 1);
    QCOMPARE(PresetLoads().mid(recallsBefore), handled ? QList<int>{1} : QList<int>{});
    // The preset lamps, the report's own flush and the one after the
    // processor's preset report.
    QTRY_COMPARE_WITH_TIMEOUT(presetReports.count(), handled ? 1 : 0, 10000);
    QCOMPARE(sim_->transferCount(), handled ? 3 * kLampPlaneCount : 0);
}

// Two presses of the quick-take key within its pause are two quick takes,
// the second after the first, each whole: the duration CUT, the take where
// Take is enabled, the working mode's duration again.
void TestKeyboard::quickTakePressedTwice_data()
{
    QTest::addColumn<int>("workMode");
    QTest::newRow("mosaic: no take") << int(MOSAIC_MODE);
    QTest::newRow("backup: a take each") << int(BACKUP_MODE);
}

void TestKeyboard::quickTakePressedTwice()
{
    QFETCH(int, workMode);
    sim_->plug();
    makeWindow();
    showPresets();
    QVERIFY(readBacksOver());
    // The record as after a switch to that working mode; the read-back of the
    // next test brings the processor's own back.
    MData* data = h_->GetCurrentMData();
    data->M_AllCfg.workMode = workMode;
    CheckedGroupIndex = -1;
    emit h_->SigUIRefreshAllCfg();
    const int duration = workMode == MOSAIC_MODE ? data->M_MosaicLayerCfg.durationTime
                                                 : data->M_BackupLayerCfg.durationTime;
    const int before = proc_->frames().received().size();
    auto takeFrames = [&] {
        QStringList out;
        const QList<LoggedFrame> all = proc_->frames().received();
        for (int i = before; i < all.size(); ++i) {
            const QByteArray& p = all[i].payload;
            if (all[i].code != 0x0700)
                continue;
            if (p.startsWith(QByteArray::fromHex("001122330201")))
                out << QStringLiteral("duration %1 %2").arg(uint8_t(p[6])).arg(uint8_t(p[7]));
            else if (p == QByteArray(32, '\x55'))
                out << QStringLiteral("take");
        }
        return out;
    };

    QSignalSpy handled(h_, &MiddleHandler::SigUsbNormalToPc);
    sim_->sendKeys({kQuickTakeKey});
    sim_->sendKeys({kQuickTakeKey});
    QTRY_COMPARE(handled.count(), 2);
    QStringList one = {QStringLiteral("duration %1 0").arg(workMode),
                       QStringLiteral("duration %1 %2").arg(workMode).arg(duration)};
    if (workMode != MOSAIC_MODE)
        one.insert(1, QStringLiteral("take"));
    QTRY_COMPARE_WITH_TIMEOUT(takeFrames().size(), 2 * one.size(), 10000);
    QVERIFY(WaitSenderIdle(h_));
    QCOMPARE(takeFrames(), one + one);
}

void TestKeyboard::freezeLampSendsOnChangeOnly()
{
    sim_->plug();
    QVERIFY(h_->OpenUsbPort(SimKeyboard::kVendorId, SimKeyboard::kProductId));
    const int before = Rx(0x0601, kFreezePayload);

    SetFreezeLamp(true, true);
    SetFreezeLamp(true, true);
    QVERIFY(WaitSenderIdle(h_));
    QCOMPARE(Rx(0x0601, kFreezePayload) - before, 1);
    QCOMPARE(sim_->transferCount(), kLampPlaneCount);
    checkLamps("73=0/1");
    // As the layer panel follows the device: the lamp, no command.
    SetFreezeLamp(false, false);
    QVERIFY(WaitSenderIdle(h_));
    QCOMPARE(Rx(0x0601, kFreezePayload) - before, 1);
    QCOMPARE(sim_->transferCount(), 2 * kLampPlaneCount);
    checkLamps("73=0/0");
}

void TestKeyboard::lockLampFlushesEveryTime()
{
    sim_->plug();
    QVERIFY(h_->OpenUsbPort(SimKeyboard::kVendorId, SimKeyboard::kProductId));
    SetLockLamp(true);
    SetLockLamp(true);
    const QList<QByteArray> t = sim_->transfers();
    QCOMPARE(t.size(), 2 * kLampPlaneCount);
    checkFlush(t, 0, false);
    checkFlush(t, kLampPlaneCount, false);
    // Both carry key 10 alone: colour A off, colour B on.
    for (int at : {0, kLampPlaneCount}) {
        for (int i = 0; i < kLampPlaneCount; ++i) {
            const uint16_t code = kLampPlaneCodes[i];
            const bool set = code == 0x00B7 || code == 0x00B9;
            QCOMPARE(PlaneKeys(PayloadOf(t[at + i])),
                     set ? QVector<int>{kLockKey} : QVector<int>{});
        }
    }
    checkLamps("10=0/1");
}

void TestKeyboard::resetKeepsTheTable()
{
    sim_->plug();
    QVERIFY(h_->OpenUsbPort(SimKeyboard::kVendorId, SimKeyboard::kProductId));
    KeyLamps().entries[20] = {1, 1, LAMP_PLAIN, 1};
    FlushKeyLamps();
    checkLamps("20=1/1");

    ResetKeyLamps();
    checkLamps("20=0/0");
    QCOMPARE(int(KeyLamps().entries[20].colorA), 1);
    QCOMPARE(int(KeyLamps().entries[20].colorB), 1);

    sim_->clearTransfers();
    KeyLamps().entries[21] = {2, 0, LAMP_PLAIN, 1};
    FlushKeyLamps();
    const QList<QByteArray> t = sim_->transfers();
    QCOMPARE(t.size(), kLampPlaneCount);
    QCOMPARE(PlaneKeys(PayloadOf(t[6])), QVector<int>{21});  // 0x00B8: colour A checked
    checkLamps("20=0/0 21=2/0");  // key 20 catches up only with its next change

    // With the keyboard closed nothing is sent, but the entry counts as sent.
    h_->CloseUsbPort();
    KeyLamps().entries[22] = {1, 0, LAMP_PLAIN, 1};
    FlushKeyLamps();
    QCOMPARE(sim_->transferCount(), kLampPlaneCount);
    QCOMPARE(int(KeyLamps().entries[22].dirty), 0);
}

void TestKeyboard::deviceReadBackResetsTheLamps()
{
    sim_->plug();
    makeWindow();
    KeyLamps().entries[40] = {1, 2, LAMP_PLAIN, 0};
    QVERIFY(readBacksOver());
    sim_->clearTransfers();
    // The communication page has selected a device and reads it back.
    QVERIFY(QMetaObject::invokeMethod(window_.get(), "On_sigInquireMachineData"));
    const QList<QByteArray> t = sim_->transfers();
    QCOMPARE(t.size(), kLampPlaneCount);
    checkFlush(t, 0, true);
    QCOMPARE(int(KeyLamps().entries[40].colorB), 2);
}

// The operator leaves within a take's pause, the keys' frames still queued:
// after Ok in "Exit System?" everything asked reaches the processor, in the
// order asked, before the window closes, and the project saved at exit
// holds the record after it, not the CUT of a take cut short.
void TestKeyboard::exitWithinAPause_data()
{
    QTest::addColumn<int>("workMode");
    QTest::addColumn<int>("group");  // the take group tab current, -1: none
    QTest::addColumn<QStringList>("take");  // one quick take's frames, %1 the duration
    QTest::newRow("mosaic: four quick takes, Freeze")
        << int(MOSAIC_MODE) << -1 << QStringList{"duration 0 0", "duration 0 %1"};
    QTest::newRow("backup: four multi-takes, Freeze")
        << int(BACKUP_MODE) << 1
        << QStringList{"duration 4 0", "multi 0580", "multi 0581", "duration 4 %1"};
}

void TestKeyboard::exitWithinAPause()
{
    QFETCH(int, workMode);
    QFETCH(int, group);
    QFETCH(QStringList, take);
    const QString project = showWindowToExit();
    QVERIFY(!project.isEmpty());
    MData* data = h_->GetCurrentMData();
    data->M_AllCfg.workMode = workMode;
    CheckedMachineList[1] = QByteArray("\x14\x16", 2);  // .20 (the device) and .22
    CheckedGroupIndex = group;
    emit h_->SigUIRefreshAllCfg();
    // The duration the operator holds, which each quick take comes back to.
    const uint8_t duration = 2;
    *(workMode == MOSAIC_MODE ? &data->M_MosaicLayerCfg.durationTime
                              : &data->M_BackupLayerCfg.durationTime) = duration;
    const int before = proc_->frames().all().size();

    QSignalSpy handled(h_, &MiddleHandler::SigUsbNormalToPc);
    for (int i = 0; i < 4; ++i)
        sim_->sendKeys({kQuickTakeKey});
    sim_->sendKeys({kFreezeKey, kCombinationKey});  // Freeze
    QTRY_COMPARE(handled.count(), 5);
    QVERIFY(!h_->AllSent());  // the first pause still runs

    const BoxAnswer exit(QDialogButtonBox::Ok);
    QVERIFY(window_->close());
    QVERIFY(exit.answered());
    QVERIFY(h_->AllSent());
    CheckedGroupIndex = -1;

    // Everything as asked, in the order it arrived on either socket.
    QCOMPARE(takeFramesSince(before).join(" | "), FourQuickTakesAndFreeze(take, duration));

    // The project saved at exit holds the duration the wall went back to.
    QCOMPARE(SavedDuration(project, workMode), int(duration));
}

// Leaving while a processor does not answer: the link's give-up ends the
// wait, and the operator is told that the wall may not hold what was asked,
// and decides whether to leave.
void TestKeyboard::exitWhenTheProcessorDoesNotAnswer()
{
    sim_->plug();
    makeWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(readBacksOver());
    MiddleHandler::LinkTimings quick;
    quick.inquiryDelayMs = 300;
    quick.ackTimeoutMs = 50;
    h_->SetTimings(quick);
    // The quick take's CUT and its three resends are lost.
    QVERIFY(proc_->sim().dropNext(4));
    QSignalSpy handled(h_, &MiddleHandler::SigUsbNormalToPc);
    sim_->sendKeys({kQuickTakeKey});
    QTRY_COMPARE(handled.count(), 1);

    // The give-up's notice, as on any give-up, and the question, in
    // whichever order they come up: the notice is taken, the exit declined.
    QStringList told;
    std::unique_ptr<BoxAnswer> next;
    std::function<void(QWidget*)> answer = [&](QWidget* box) {
        const auto* label = box->findChild<QLabel*>(QStringLiteral("messageLabel"));
        QVERIFY(label);
        told << label->text();
        const bool question = label->text().endsWith(QStringLiteral("Exit System?"));
        if (told.size() < 2)
            next = std::make_unique<BoxAnswer>(answer);
        QVERIFY(clickBoxButton(box, question ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok));
    };
    const BoxAnswer exit([&](QWidget* box) {
        next = std::make_unique<BoxAnswer>(answer);
        QVERIFY(clickBoxButton(box, QDialogButtonBox::Ok));
    });
    QVERIFY(!window_->close());
    QVERIFY(exit.answered());
    QTRY_COMPARE(told.size(), 2);
    told.sort();
    QCOMPARE(told,
             (QStringList{QStringLiteral("The Machine Did Not Answer, Settings May Not Be "
                                         "Applied.\nExit System?"),
                          QStringLiteral("The Machine Did Not Answer, Settings May Not Be "
                                         "Applied. Its Data Is Read Again When It Answers.")}));
    QVERIFY(window_->isVisible());
    QVERIFY(h_->AllSent());

    MiddleHandler::LinkTimings normal;
    normal.inquiryDelayMs = 300;
    h_->SetTimings(normal);
    QVERIFY(readBacksOver());
}

// Last: it replaces the processor with a busy one, which acknowledges each
// frame at once and reports 400 ms later. The operator leaves just after the
// last quick take: the exit waits until every frame is acknowledged and then
// a little for replies, within which the last CUT's report comes, its
// restore's after the save. The record and the project saved at exit hold
// the duration the operator set whenever the reports come, and so does the
// processor.
void TestKeyboard::exitSoonAfterQuickTakesToABusyProcessor_data()
{
    QTest::addColumn<int>("workMode");
    QTest::addColumn<QStringList>("take");  // one quick take's frames, %1 the duration
    QTest::newRow("switcher: four quick takes, Freeze")
        << int(SWITCHER_MODE) << QStringList{"duration 2 0", "take", "duration 2 %1"};
    QTest::newRow("mosaic: four quick takes, Freeze")
        << int(MOSAIC_MODE) << QStringList{"duration 0 0", "duration 0 %1"};
}

void TestKeyboard::exitSoonAfterQuickTakesToABusyProcessor()
{
    QFETCH(int, workMode);
    QFETCH(QStringList, take);
    h_->ResetForTest();
    MiddleHandler::LinkTimings timings;
    timings.inquiryDelayMs = 300;
    h_->SetTimings(timings);
    readBackEnds_ = std::make_unique<QSignalSpy>(h_, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    QVERIFY(proc_->link(LinkedDevice::oneDevice(kDeviceIp1, {"--reply-delay", "400"})));
    const QString project = showWindowToExit();
    QVERIFY(!project.isEmpty());
    MData* data = h_->GetCurrentMData();
    data->M_AllCfg.workMode = workMode;
    CheckedGroupIndex = -1;
    emit h_->SigUIRefreshAllCfg();
    // The duration the operator set, which each quick take comes back to.
    const uint8_t duration = 3;
    uint8_t& recorded = *HeldDurations::DurationOf(*data, workMode);
    recorded = duration;
    const int before = proc_->frames().all().size();
    QList<int> shown;  // the record's duration after each report
    const QMetaObject::Connection c =
        connect(h_, &MiddleHandler::SigUIRefreshTakeData, this, [&] { shown << recorded; });

    QSignalSpy handled(h_, &MiddleHandler::SigUsbNormalToPc);
    for (int i = 0; i < 4; ++i)
        sim_->sendKeys({kQuickTakeKey});
    sim_->sendKeys({kFreezeKey, kCombinationKey});  // Freeze
    QTRY_COMPARE(handled.count(), 5);

    const BoxAnswer exit(QDialogButtonBox::Ok);
    QVERIFY(window_->close());
    QVERIFY(exit.answered());
    QVERIFY(h_->AllSent());
    // Two reports for each quick take, the last restore's last; the record
    // keeps the operator's duration over all of them.
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 8, 10000);
    disconnect(c);
    QCOMPARE(shown, QList<int>({3, 3, 3, 3, 3, 3, 3, 3}));

    QCOMPARE(takeFramesSince(before).join(" | "), FourQuickTakesAndFreeze(take, duration));
    const QString setName = workMode == MOSAIC_MODE ? QStringLiteral("M_MosaicLayerCfg")
                                                    : QStringLiteral("M_SwitchLayerCfg");
    QCOMPARE(proc_->sim()
                 .dumpedState(kDeviceIp1)
                 .value(setName)
                 .toObject()
                 .value(QStringLiteral("durationTime"))
                 .toInt(),
             int(duration));
    QCOMPARE(SavedDuration(project, workMode), int(duration));
}

LEDZ_GUI_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
