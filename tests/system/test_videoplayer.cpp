// The preview player's watch over a playing stream: pictures keep it quiet,
// silence ends the stream once, and a look the program makes late (it was
// held up) judges nothing.
#include "VideoPlayer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

class TestVideoPlayer : public QObject {
    Q_OBJECT

private slots:
    void picturesKeepTheStream();
    void silenceEndsItOnce();
    void aLateLookJudgesNothing();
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
    QVERIFY(watch.isActive());
    source.stop();
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 10000);
}

void TestVideoPlayer::silenceEndsItOnce()
{
    LostStreamTimer watch(100, 2000);
    QSignalSpy lost(&watch, &LostStreamTimer::lost);
    watch.frame();
    QTRY_COMPARE(lost.count(), 1);
    // Single-shot: nothing more until the next stream plays.
    QVERIFY(!watch.isActive());
    watch.frame();
    QTRY_COMPARE(lost.count(), 2);
    watch.frame();
    watch.stop();
    QVERIFY(!watch.isActive());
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
    QVERIFY(watch.isActive());
    QTRY_COMPARE(lost.count(), 1);
}

QTEST_MAIN(TestVideoPlayer)
#include "test_videoplayer.moc"
