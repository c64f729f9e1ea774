// The preview player's watch over a playing stream: pictures keep it quiet,
// silence ends the stream once, and a look the program makes late (it was
// held up) judges nothing. And the stream a media names.
#include "VideoPlayer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Runs the event loop until a marker armed now, due three spans of the
// 100 ms watch later, has fired: past both looks that a watch armed now
// makes.
bool WaitPastTheLooks()
{
    bool marker = false;
    QTimer::singleShot(300, [&marker] { marker = true; });
    return QTest::qWaitFor([&marker] { return marker; }, 5000);
}

}  // namespace

class TestVideoPlayer : public QObject {
    Q_OBJECT

private slots:
    void picturesKeepTheStream();
    void silenceEndsItOnce();
    void aLateLookJudgesNothing();
    void mediaNamesItsStream_data();
    void mediaNamesItsStream();
};

// Pictures every 20 ms for far longer than the stream may go without one.
void TestVideoPlayer::picturesKeepTheStream()
{
    LostStreamTimer watch(1000, 200);
    QSignalSpy lost(&watch, &LostStreamTimer::lost);
    watch.frame();
    int pictures = 0;
    QTimer source;
    connect(&source, &QTimer::timeout, [&] {
        ++pictures;
        watch.frame();
    });
    source.start(20);
    QElapsedTimer span;
    span.start();
    // At least three of the watch's spans.
    QTRY_VERIFY_WITH_TIMEOUT(span.elapsed() > 3000 && pictures >= 150, 30000);
    QCOMPARE(lost.count(), 0);
    // Still watching: silence ends the stream.
    source.stop();
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 10000);
}

void TestVideoPlayer::silenceEndsItOnce()
{
    LostStreamTimer watch(100, 2000);
    QSignalSpy lost(&watch, &LostStreamTimer::lost);
    watch.frame();
    QTRY_COMPARE(lost.count(), 1);
    // Single-shot: nothing more until the next stream plays. A marker due
    // well after the looks a running watch would make has fired first.
    QVERIFY(WaitPastTheLooks());
    QCOMPARE(lost.count(), 1);
    watch.frame();
    QTRY_COMPARE(lost.count(), 2);
    // Stopped: no end.
    watch.frame();
    watch.stop();
    QVERIFY(WaitPastTheLooks());
    QCOMPARE(lost.count(), 2);
}

// The event loop held up for well past the watch's time: the overdue look
// gives the stream a fresh span, after which silence still ends it.
void TestVideoPlayer::aLateLookJudgesNothing()
{
    LostStreamTimer watch(100, 200);
    QSignalSpy lost(&watch, &LostStreamTimer::lost);
    watch.frame();
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 600) {
    }
    QCoreApplication::processEvents();
    QCOMPARE(lost.count(), 0);
    // Still watching: silence ends the stream.
    QTRY_COMPARE(lost.count(), 1);
}

void TestVideoPlayer::mediaNamesItsStream_data()
{
    QTest::addColumn<int>("clientPort");
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("latency");
    QTest::newRow("the preview's stream 0") << 6545 << 300 << 6545 << 300;
    QTest::newRow("any client port") << 0 << 200 << 0 << 200;
    QTest::newRow("a port no pair holds") << 65535 << 300 << 0 << 300;
    QTest::newRow("a negative port") << -6545 << 300 << 0 << 300;
    QTest::newRow("no latency below none") << 6565 << -1 << 6565 << 0;
}

void TestVideoPlayer::mediaNamesItsStream()
{
    QFETCH(int, clientPort);
    QFETCH(int, latencyMs);
    QFETCH(int, port);
    QFETCH(int, latency);
    const QString location = QStringLiteral("rtsp://192.168.1.22:654/h264");
    VideoMedia media(location, clientPort, latencyMs, nullptr);
    QCOMPARE(media.location(), location);
    QCOMPARE(media.clientPort(), port);
    QCOMPARE(media.latencyMs(), latency);
    QCOMPARE(media.state(), Video::Idle);
}

QTEST_MAIN(TestVideoPlayer)
#include "test_videoplayer.moc"
