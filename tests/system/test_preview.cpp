// The output preview against the video board of a simulated processor, on a
// real X server (Xvfb) inside the private network: both streams decode into
// their widgets, the client ports are the board's, an ended stream comes
// back when wanted, and the quality switch talks to the processor.
#include "AppPaths.h"
#include "CommandEncoder.h"
#include "CustomMsgBox.h"
#include "KSV_ShowVideoDlg.h"
#include "PreviewParts.h"
#include "ProgressHelper.h"
#include "ProgressTest.h"
#include "SendCommand.h"
#include "TestNet.h"
#include "TestSupport.h"
#include "VideoBoardSim.h"
#include "VideoPlayer.h"
#include "VideoWidget.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using TestSupport::WaitSenderIdle;
using VideoBoardSim::kBoardIp;

namespace {

constexpr int kQualityCode = 0x0670;

// Distinct colours in a grab of the widget: a decoded picture has several, the
// black of an empty widget one.
bool ShowsPicture(QWidget* w)
{
    const QImage img = w->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            colours.insert(img.pixel(x, y));
    return colours.size() > 1;
}

// The part of a grab of w that is not black: the picture it shows, without
// the black borders above and below (or beside) it.
QRect PictureArea(QWidget* w)
{
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qRed(line[x]) > 8 || qGreen(line[x]) > 8 || qBlue(line[x]) > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Where a picture of the board's 848 x 480, scaled to w with its aspect
// kept, lies in w.
QRect FittedPicture(const QWidget* w)
{
    QRect fitted(QPoint(0, 0), QSize(848, 480).scaled(w->size(), Qt::KeepAspectRatio));
    fitted.moveCenter(w->rect().center());
    return fitted;
}

QString Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool Near(const QRect& a, const QRect& b)
{
    return qAbs(a.left() - b.left()) <= 2 && qAbs(a.right() - b.right()) <= 2 &&
           qAbs(a.top() - b.top()) <= 2 && qAbs(a.bottom() - b.bottom()) <= 2;
}

// w shows count new pictures: its grab changes count times.
bool ShowsNewPictures(QWidget* w, int count, int timeoutMs)
{
    QImage last = w->grab().toImage();
    int changes = 0;
    return QTest::qWaitFor(
        [&] {
            const QImage now = w->grab().toImage();
            if (now != last) {
                ++changes;
                last = now;
            }
            return changes >= count;
        },
        timeoutMs);
}

}  // namespace

class TestPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void connectPlaysBothStreamsOnTheBoardsPorts();
    void picturesComeAtTheWidgetsSize();
    void emptyAddressStartsNothing();
    void unansweredAttemptGivesTheControlsBack();
    void timeOutNoticeGoesWhenClosed();
    void endedStreamsReconnectWhenWanted();
    void stopVideoCancelsTheReconnect();
    void qualitySwitchStopsSendsAndPlaysAgain();
    void deviceReportMovesTheSwitchOnly_data();
    void deviceReportMovesTheSwitchOnly();
    void processorsReportMovesTheSwitch();
    void realTimeReconnect();
    void connectProgressEndsWithThePicture();
    void lostStreamsReconnect();
    void heldUpProgramKeepsPlayingStreams();
    void stopAgainstAFrozenBoard();

private:
    // A new preview window; shortWaits: the waits before a reconnect and
    // after a quality switch shortened to 200 and 100 ms.
    void makeWindow(bool shortWaits);
    void connectAndPlay();
    void waitPlaying();
    // Runs f as each player reports its end, after the window's own answer.
    void onEachEnd(const std::function<void()>& f);
    void reconnectAfterTheSecondEnd(int ms);
    QList<QJsonObject> setups() const;
    QList<QJsonObject> qualityFrames() const;

    MiddleHandler* h = nullptr;
    std::unique_ptr<ProcSim> sim;
    std::unique_ptr<KSV_ShowVideoDlg> dlg;
};

void TestPreview::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    InitAppResources();
    h = MiddleHandler::GetInstance();
}

void TestPreview::init()
{
    MiddleHandler::LinkTimings timings;
    timings.ackTimeoutMs = 300;
    h->SetTimings(timings);
    sim = std::make_unique<ProcSim>();
    QVERIFY2(VideoBoardSim::Start(*sim), qPrintable(sim->errors()));
    QVERIFY(VideoBoardSim::SelectDevice(h));
    makeWindow(true);
}

void TestPreview::makeWindow(bool shortWaits)
{
    dlg = std::make_unique<KSV_ShowVideoDlg>(nullptr);
    if (shortWaits) {
        EndWait(dlg.get())->setInterval(200);
        QualityWait(dlg.get())->setInterval(100);
    }
    dlg->setGeometry(100, 100, 683, 359);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
}

void TestPreview::cleanup()
{
    dlg.reset();
    sim.reset();
    h->ResetForTest();
}

void TestPreview::cleanupTestCase()
{
    if (h)
        h->ShutdownForTest();
}

// "Connect" to the board, until both streams play.
void TestPreview::connectAndPlay()
{
    dlg->ConnectVideoShow(kBoardIp, true);
    waitPlaying();
}

void TestPreview::waitPlaying()
{
    for (int k = 0; k < KSV_ShowVideoDlg::kStreams; ++k) {
        QTRY_COMPARE_WITH_TIMEOUT(Player(dlg.get(), k)->state(), Video::Playing, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(ShowsPicture(StreamWidget(dlg.get(), k)), 5000);
    }
}

// The two ends reach the window one after the other, as far apart as this
// process is held up, and a reconnect that comes between them brings back
// only the stream that had ended. The first end's wait outlasts the case;
// the second's, ms, finds both streams ended and reconnects both.
void TestPreview::onEachEnd(const std::function<void()>& f)
{
    for (int k = 0; k < 2; ++k)
        QObject::connect(Player(dlg.get(), k), &VideoMediaPlayer::end, dlg.get(), f);
}

void TestPreview::reconnectAfterTheSecondEnd(int ms)
{
    EndWait(dlg.get())->setInterval(60000);
    onEachEnd([this, ms] { EndWait(dlg.get())->setInterval(ms); });
}

QList<QJsonObject> TestPreview::setups() const
{
    return VideoBoardSim::BoardEvents(*sim, QStringLiteral("rtsp"), QStringLiteral("setup"));
}

QList<QJsonObject> TestPreview::qualityFrames() const
{
    QList<QJsonObject> out;
    for (const QJsonObject& line : sim->logLines())
        if (line.value(QStringLiteral("dir")) == QLatin1String("rx") &&
            line.value(QStringLiteral("code")).toInt() == kQualityCode)
            out.append(line);
    return out;
}

void TestPreview::connectPlaysBothStreamsOnTheBoardsPorts()
{
    QSignalSpy playing0(Player(dlg.get(), 0), &VideoMediaPlayer::playing);
    dlg->ConnectVideoShow(kBoardIp, true);
    // An attempt runs: the controls wait for a picture.
    QVERIFY(!ConnectButton(dlg.get())->isEnabled());
    QVERIFY(!dlg->findChild<QComboBox*>(QStringLiteral("comboBox"))->isEnabled());
    QVERIFY(PlayerTimer(dlg.get())->isActive());
    QCOMPARE(Media(dlg.get(), 0)->location(), QStringLiteral("rtsp://192.168.1.22:654/h264"));
    QCOMPARE(Media(dlg.get(), 1)->location(), QStringLiteral("rtsp://192.168.1.22:554/h264"));
    QCOMPARE(Media(dlg.get(), 0)->latencyMs(), 300);
    QCOMPARE(Media(dlg.get(), 1)->latencyMs(), 300);
    QCOMPARE(Media(dlg.get(), 0)->clientPort(), 6545);
    QCOMPARE(Media(dlg.get(), 1)->clientPort(), 6565);

    waitPlaying();
    QTRY_VERIFY(playing0.count() >= 1);
    QVERIFY(ConnectButton(dlg.get())->isEnabled());
    QVERIFY(dlg->findChild<QComboBox*>(QStringLiteral("comboBox"))->isEnabled());
    QVERIFY(!PlayerTimer(dlg.get())->isActive());

    // Stream 0 on 654 with the client pair that holds 6545, stream 1 on 554
    // with the pair that holds 6565.
    QTRY_COMPARE(setups().size(), 2);
    QMap<int, QString> transport;
    for (const QJsonObject& s : setups())
        transport[s.value(QStringLiteral("port")).toInt()] =
            s.value(QStringLiteral("transport")).toString();
    QVERIFY2(transport.value(654).contains(QStringLiteral("client_port=6544-6545")),
             qPrintable(transport.value(654)));
    QVERIFY2(transport.value(554).contains(QStringLiteral("client_port=6564-6565")),
             qPrintable(transport.value(554)));

    // Both playing: "Connect" changes nothing.
    dlg->OnClickedConnectBtn();
    QVERIFY(ConnectButton(dlg.get())->isEnabled());
    QVERIFY(!PlayerTimer(dlg.get())->isActive());
    QVERIFY(!Progress(dlg.get())->dialog()->isVisible());

    const QString shot = QDir::temp().filePath(QStringLiteral("ledz-preview.png"));
    QVERIFY(dlg->grab().save(shot));
    qInfo("Preview window: %s", qPrintable(shot));
}

// Each widget shows the stream's picture across its width with the stream's
// aspect, black above and below, and again at its new size once the window
// is resized. The last size is wider than the one before: a picture still of
// the old size would show narrower than the widget.
void TestPreview::picturesComeAtTheWidgetsSize()
{
    connectAndPlay();
    if (QTest::currentTestFailed())
        return;
    for (const QSize& window : {QSize(683, 359), QSize(1000, 700), QSize(1100, 450)}) {
        dlg->resize(window);
        for (int k = 0; k < KSV_ShowVideoDlg::kStreams; ++k) {
            VideoWidget* w = StreamWidget(dlg.get(), k);
            // The board's 848 x 480 is wider than the widget: black above
            // and below, the picture between.
            QVERIFY(w->height() > w->width() * 480 / 848 + 4);
            QTRY_VERIFY2_WITH_TIMEOUT(
                Near(PictureArea(w), FittedPicture(w)),
                qPrintable(Text(PictureArea(w)) + QStringLiteral(" for ") + Text(FittedPicture(w))),
                10000);
            const QImage shown = w->grab().toImage();
            QCOMPARE(shown.pixel(w->width() / 2, 0), qRgb(0, 0, 0));
            QCOMPARE(shown.pixel(w->width() / 2, w->height() - 1), qRgb(0, 0, 0));
            QVERIFY(ShowsPicture(w));
        }
    }
}

void TestPreview::emptyAddressStartsNothing()
{
    dlg->ConnectVideoShow(QString(), false);
    QVERIFY(ConnectButton(dlg.get())->isEnabled());
    QVERIFY(!Media(dlg.get(), 0) && !Media(dlg.get(), 1));
    QVERIFY(!PlayerTimer(dlg.get())->isActive());
    // Before any address, stopping only logs.
    dlg->StopVideo();
    QCOMPARE(Player(dlg.get(), 0)->state(), Video::Idle);
}

void TestPreview::unansweredAttemptGivesTheControlsBack()
{
    // No board serves at the processor's own address.
    PlayerTimer(dlg.get())->setInterval(300);
    dlg->ConnectVideoShow(VideoBoardSim::kDeviceIp, false);
    QVERIFY(!ConnectButton(dlg.get())->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(Player(dlg.get(), 0)->state(), Video::Error, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Player(dlg.get(), 1)->state(), Video::Error, 10000);
    QTRY_VERIFY(ConnectButton(dlg.get())->isEnabled());
    // Still no picture: the player timer keeps giving the controls back.
    QVERIFY(PlayerTimer(dlg.get())->isActive());

    // "Connect" on the visible window opens both again, with the progress.
    QTest::mouseClick(ConnectButton(dlg.get()), Qt::LeftButton);
    QVERIFY(!ConnectButton(dlg.get())->isEnabled());
    QTRY_VERIFY(Progress(dlg.get())->dialog()->isVisible());
    QCOMPARE(Progress(dlg.get())->dialog()->labelText(), QStringLiteral("Connect"));
    // Cancel only hides it; the count goes on, and the dialog stays hidden.
    const int before = Progress(dlg.get())->count();
    Progress(dlg.get())->dialog()->cancel();
    QTRY_VERIFY(!Progress(dlg.get())->dialog()->isVisible());
    QTRY_VERIFY(ConnectButton(dlg.get())->isEnabled());
    QTRY_VERIFY(Progress(dlg.get())->count() > before + 1);
    QVERIFY(!Progress(dlg.get())->dialog()->isVisible());
}

// An attempt that never plays ends with a notice each time; the notices go
// when the operator closes them, however many time-outs the session sees.
void TestPreview::timeOutNoticeGoesWhenClosed()
{
    PlayerTimer(dlg.get())->setInterval(300);
    dlg->ConnectVideoShow(VideoBoardSim::kDeviceIp, false);
    QTRY_COMPARE_WITH_TIMEOUT(Player(dlg.get(), 0)->state(), Video::Error, 10000);
    auto* progress = dlg->findChild<ProgressHelper*>();
    QVERIFY(progress);
    for (int round = 0; round < 3; ++round) {
        QTRY_VERIFY(ConnectButton(dlg.get())->isEnabled());
        QTest::mouseClick(ConnectButton(dlg.get()), Qt::LeftButton);
        QVERIFY(progress->isRunning());
        // The hundred ticks of 300 ms, without their wait.
        while (progress->isRunning())
            progress->updateProgressDialog();
        const QList<CustomMsgBox*> boxes = dlg->findChildren<CustomMsgBox*>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0]->isVisible());
        QCOMPARE(boxes[0]->findChild<QLabel*>(QStringLiteral("messageLabel"))->text(),
                 QStringLiteral("Connect   Timeout"));
        QTest::mouseClick(boxes[0]->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QTRY_COMPARE(dlg->findChildren<CustomMsgBox*>().size(), 0);
    }
}

void TestPreview::endedStreamsReconnectWhenWanted()
{
    connectAndPlay();
    if (QTest::currentTestFailed())
        return;
    reconnectAfterTheSecondEnd(200);
    QSignalSpy end0(Player(dlg.get(), 0), &VideoMediaPlayer::end);
    QSignalSpy end1(Player(dlg.get(), 1), &VideoMediaPlayer::end);
    QVERIFY(VideoBoardSim::EndStreams(sim->logPath()));
    QTRY_VERIFY_WITH_TIMEOUT(end0.count() == 1 && end1.count() == 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(setups().size(), 4, 10000);
    waitPlaying();
    QCOMPARE(setups().size(), 4);
}

void TestPreview::stopVideoCancelsTheReconnect()
{
    connectAndPlay();
    if (QTest::currentTestFailed())
        return;
    QSignalSpy end0(Player(dlg.get(), 0), &VideoMediaPlayer::end);
    QSignalSpy end1(Player(dlg.get(), 1), &VideoMediaPlayer::end);
    // Counted after the window's own reconnect has run on each wait.
    QSignalSpy waitsOver(EndWait(dlg.get()), &Delay::timeout);
    // Stopped as the first end comes, after the window has started its wait:
    // however late this process gets to run, a reconnect is pending.
    bool stopped = false;
    onEachEnd([&] {
        if (stopped)
            return;
        stopped = true;
        dlg->StopVideo();
    });
    QVERIFY(VideoBoardSim::EndStreams(sim->logPath()));
    QTRY_VERIFY_WITH_TIMEOUT(stopped, 10000);
    // Each end started a wait; once every one has run out, the reconnects
    // have been decided.
    QTRY_COMPARE(waitsOver.count(), end0.count() + end1.count());
    // Stopped by StopVideo, and nothing opened them again.
    QCOMPARE(Player(dlg.get(), 0)->state(), Video::Stopped);
    QCOMPARE(Player(dlg.get(), 1)->state(), Video::Stopped);
    QCOMPARE(setups().size(), 2);
}

void TestPreview::qualitySwitchStopsSendsAndPlaysAgain()
{
    connectAndPlay();
    auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("comboBox"));
    QCOMPARE(combo->itemText(2), QStringLiteral("1080P 蓝光"));
    // The link's own wait for an answer: a loaded machine may answer later
    // than the shortened one, and its resend would read as a second switch.
    h->SetTimings(MiddleHandler::LinkTimings());
    combo->setCurrentIndex(2);
    // Both players stopped, the controls held until a stream plays again.
    QCOMPARE(Player(dlg.get(), 0)->state(), Video::Stopped);
    QCOMPARE(Player(dlg.get(), 1)->state(), Video::Stopped);
    QVERIFY(!ConnectButton(dlg.get())->isEnabled());
    QVERIFY(sim->waitForLog(
        [](const QJsonObject& l) {
            return l.value(QStringLiteral("code")).toInt() == kQualityCode;
        },
        5000));
    waitPlaying();
    QVERIFY(ConnectButton(dlg.get())->isEnabled());
    // The quality's progress ended with the first picture, long before its
    // dialog was due: it does not come up later.
    QVERIFY(ProgressTest::ClosedForGood(Progress(dlg.get())->dialog()));
    const QList<QJsonObject> frames = qualityFrames();
    QCOMPARE(frames.size(), 1);
    QVERIFY(frames[0].value(QStringLiteral("payload")).toString().startsWith(QStringLiteral("02")));
    QCOMPARE(setups().size(), 4);
    QCOMPARE(sim->dumpedState(VideoBoardSim::kDeviceIp).isEmpty(), false);
}

void TestPreview::deviceReportMovesTheSwitchOnly_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("held");
    QTest::newRow("another quality") << 1 << 1 << false;
    QTest::newRow("the one shown") << 0 << 0 << false;
    // Only 0..2 are qualities: anything else leaves the switch alone.
    QTest::newRow("out of range") << 7 << 0 << false;
    QTest::newRow("negative") << -1 << 0 << false;
    // The switch moved without a change notice: nothing waits for one.
    QTest::newRow("another quality, the switch's signals held") << 1 << 1 << true;
}

void TestPreview::deviceReportMovesTheSwitchOnly()
{
    QFETCH(int, report);
    QFETCH(int, shown);
    QFETCH(bool, held);
    auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("comboBox"));
    {
        QSignalBlocker quiet(combo);
        if (!held)
            quiet.unblock();
        emit h->SigIpBoardVideoFormat(report);
    }
    QCOMPARE(combo->currentIndex(), shown);
    QVERIFY(ConnectButton(dlg.get())->isEnabled());
    QVERIFY(!Progress(dlg.get())->dialog()->isVisible());
    // The next change by hand is sent again: no flag was left behind.
    combo->setCurrentIndex(shown == 2 ? 1 : 2);
    QVERIFY(sim->waitForLog(
        [](const QJsonObject& l) {
            return l.value(QStringLiteral("code")).toInt() == kQualityCode;
        },
        5000));
    QCOMPARE(qualityFrames().size(), 1);
}

// The processor answers a quality command (here one the switch did not send)
// with its report 0x0671: the switch follows it and sends nothing back.
void TestPreview::processorsReportMovesTheSwitch()
{
    auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("comboBox"));
    const int32_t quality = 1;
    SendCommand(&quality, SEND_VIDEOFORMATCMD, nullptr, QString());
    QTRY_COMPARE_WITH_TIMEOUT(combo->currentIndex(), 1, 5000);
    QVERIFY(ConnectButton(dlg.get())->isEnabled());
    QVERIFY(WaitSenderIdle(h));
    QCOMPARE(qualityFrames().size(), 1);
}

// The design's own waits, once: an ended stream comes back 15 s after its
// end reached the window.
void TestPreview::realTimeReconnect()
{
    makeWindow(false);
    connectAndPlay();
    if (QTest::currentTestFailed())
        return;
    // Timed from the window's first end wait, which the first end starts.
    QElapsedTimer sinceTheFirstEnd;
    onEachEnd([&] {
        if (!sinceTheFirstEnd.isValid())
            sinceTheFirstEnd.start();
    });
    QVERIFY(VideoBoardSim::EndStreams(sim->logPath()));
    QTRY_COMPARE_WITH_TIMEOUT(setups().size(), 4, 30000);
    QVERIFY(sinceTheFirstEnd.isValid());
    QVERIFY2(sinceTheFirstEnd.elapsed() >= 14000,
             qPrintable(QString::number(sinceTheFirstEnd.elapsed())));
    waitPlaying();
}

// "Connect" on the visible window starts its progress; the first picture
// ends it, before its first tick or before its dialog was due, and the
// dialog never comes up over the playing streams.
void TestPreview::connectProgressEndsWithThePicture()
{
    connectAndPlay();
    if (QTest::currentTestFailed())
        return;
    dlg->StopVideo();
    QCOMPARE(Player(dlg.get(), 0)->state(), Video::Stopped);

    // The picture before the first tick of 300 ms, as the players report it.
    QTest::mouseClick(ConnectButton(dlg.get()), Qt::LeftButton);
    QCOMPARE(Progress(dlg.get())->dialog()->labelText(), QStringLiteral("Connect"));
    QVERIFY(!ProgressTest::ClosedForGood(Progress(dlg.get())->dialog()));  // it would come
    dlg->On_Playing();
    QVERIFY(ProgressTest::ClosedForGood(Progress(dlg.get())->dialog()));
    // And the streams' own first pictures.
    waitPlaying();
    QVERIFY(ConnectButton(dlg.get())->isEnabled());
    QVERIFY(ProgressTest::ClosedForGood(Progress(dlg.get())->dialog()));
}

// The board goes away while the processor stays online: its streams stop
// without an end of stream and its connections fall silent (procsim
// stopped), until the client gives the stream up as lost. The players
// report the end the window answers by reconnecting, and once the board is
// back (with none of its old sessions) the pictures return without
// "Connect".
void TestPreview::lostStreamsReconnect()
{
    connectAndPlay();
    if (QTest::currentTestFailed())
        return;
    // The ends' waits outlast the case: the wait runs out once the board is
    // back, however long that takes on a loaded machine. An attempt that
    // came earlier would be dropped with the board's old clients and fail,
    // as one against a board that restarts may.
    EndWait(dlg.get())->setInterval(60000);
    QSignalSpy end0(Player(dlg.get(), 0), &VideoMediaPlayer::end);
    QSignalSpy end1(Player(dlg.get(), 1), &VideoMediaPlayer::end);
    QVERIFY(VideoBoardSim::Signal(sim->logPath(), SIGSTOP));
    // Handled as the board comes back: it has lost its sessions.
    QVERIFY(VideoBoardSim::DropClients(sim->logPath()));
    const bool lost =
        QTest::qWaitFor([&] { return end0.count() >= 1 && end1.count() >= 1; }, 60000);
    QVERIFY(VideoBoardSim::Signal(sim->logPath(), SIGCONT));
    QVERIFY(lost);
    QTRY_VERIFY_WITH_TIMEOUT(
        !VideoBoardSim::BoardEvents(*sim, QStringLiteral("rtsp"), QStringLiteral("dropped"))
             .isEmpty(),
        30000);
    // The window's wait after the ends runs out.
    emit EndWait(dlg.get())->timeout();
    QTRY_VERIFY_WITH_TIMEOUT(setups().size() >= 4, 30000);
    waitPlaying();
    QVERIFY(ConnectButton(dlg.get())->isEnabled());
}

// The program held up for longer than a stream may go without a picture (a
// loaded machine, a suspended process: here the whole process is stopped
// from outside): the board streamed all along, so once the program runs
// again the streams go on playing, without an end and a reconnect.
void TestPreview::heldUpProgramKeepsPlayingStreams()
{
    connectAndPlay();
    if (QTest::currentTestFailed())
        return;
    QSignalSpy end0(Player(dlg.get(), 0), &VideoMediaPlayer::end);
    QSignalSpy end1(Player(dlg.get(), 1), &VideoMediaPlayer::end);
    const int heldMs = VideoMediaPlayer::kLostAfterMs + 1500;
    // Away from the event loop until the stop has come and gone: the wait
    // for the stopping process's end runs no event loop, and that process
    // ends only after it has let this one go on.
    QElapsedTimer away;
    away.start();
    QProcess stopper;
    stopper.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("kill -STOP %1; sleep %2; kill -CONT %1")
                                             .arg(QCoreApplication::applicationPid())
                                             .arg(heldMs / 1000.0)});
    QVERIFY(stopper.waitForFinished(30000));
    QCOMPARE(stopper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(stopper.exitCode(), 0);
    QVERIFY(away.elapsed() >= VideoMediaPlayer::kLostAfterMs);
    // The watchdog's overdue look and the next pictures have been handled.
    QVERIFY(ShowsNewPictures(StreamWidget(dlg.get(), 0), 3, 10000));
    QCOMPARE(end0.count(), 0);
    QCOMPARE(end1.count(), 0);
    QCOMPARE(Player(dlg.get(), 0)->state(), Video::Playing);
    QCOMPARE(Player(dlg.get(), 1)->state(), Video::Playing);
}

// Stopping against a board that has frozen (procsim stopped): the players
// stop at once for the window, their pipelines stop on the players' own
// threads, and the window goes away only after them. After the board
// thaws, the streams play again.
void TestPreview::stopAgainstAFrozenBoard()
{
    connectAndPlay();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(VideoBoardSim::Signal(sim->logPath(), SIGSTOP));
    dlg->StopVideo();
    QCOMPARE(Player(dlg.get(), 0)->state(), Video::Stopped);
    QCOMPARE(Player(dlg.get(), 1)->state(), Video::Stopped);
    // Started again as soon as the board thaws: each new pipeline starts
    // after the old one has let go of the client ports.
    QVERIFY(VideoBoardSim::Signal(sim->logPath(), SIGCONT));
    dlg->OnClickedConnectBtn();
    QVERIFY(!ConnectButton(dlg.get())->isEnabled());
    waitPlaying();

    // Gone while a pipeline still stops on a frozen board: the window's
    // players wait for theirs before they go.
    QVERIFY(VideoBoardSim::Signal(sim->logPath(), SIGSTOP));
    dlg->StopVideo();
    dlg.reset();
    QVERIFY(VideoBoardSim::Signal(sim->logPath(), SIGCONT));
}

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
