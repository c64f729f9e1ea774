// The link's send queue on a clock of the test's own: frames in the order
// asked, one on the wire at a time, each pause kept from its frame's send
// whatever was ahead, broadcasts in turn without an answer, and a silent
// processor's give-up taking what was queued behind it.
#include "Frames.h"
#include "SendQueue.h"

#include <QtTest>
#include <algorithm>
#include <map>

namespace {

using Ms = std::chrono::milliseconds;
constexpr char kBroadcast[] = "255.255.255.255";

// Scripted frames: "A:T" a short frame for device A labelled T, "A:T/200"
// with a pause of 200 ms after it, "*:M/200" a broadcast, "A:L=" a batch frame;
// "[" before the first and "]" after the last frame of a take, asked whole.
struct Asked {
    QString target;
    QString label;
    SendQueue::Route route = SendQueue::Route::Unicast;
    bool batch = false;
    int pauseMs = 0;
    bool opensTake = false;
    bool closesTake = false;
};

Asked Parse(QString text)
{
    Asked a;
    a.opensTake = text.startsWith('[');
    a.closesTake = text.endsWith(']');
    if (a.opensTake)
        text.remove(0, 1);
    if (a.closesTake)
        text.chop(1);
    const QStringList parts = text.split(':');
    QString rest = parts.value(1);
    if (rest.contains('/')) {
        a.pauseMs = rest.section('/', 1).toInt();
        rest = rest.section('/', 0, 0);
    }
    a.batch = rest.endsWith('=');
    a.label = a.batch ? rest.chopped(1) : rest;
    a.route = parts[0] == "*" ? SendQueue::Route::Broadcast : SendQueue::Route::Unicast;
    a.target = parts[0] == "*" ? QString(kBroadcast) : parts[0];
    return a;
}

// Each label gets a code of its own, so that an answer names its frame.
QByteArray FrameFor(const Asked& a, uint16_t code)
{
    if (a.batch) {
        std::array<uint8_t, Frame::kLongAreaSize> area;
        area.fill(uint8_t(code));
        const LongFrame f = BuildLongFrame(Frame::kBatchCode, area.data(), 0);
        return QByteArray(reinterpret_cast<const char*>(f.data()), int(f.size()));
    }
    const ShortFrame f = BuildShortFrame(code, nullptr);
    return QByteArray(reinterpret_cast<const char*>(f.data()), int(f.size()));
}

uint16_t AckCode(const QByteArray& frame)
{
    const auto* b = reinterpret_cast<const uint8_t*>(frame.constData());
    return ReadLe16(b + (frame.size() == Frame::kLongSize ? 8 : 4));
}

struct Answer {
    qint64 at;
    uint16_t code;
    uint8_t checksum;
    QString from;
};

}  // namespace

class TestSendQueue : public QObject {
    Q_OBJECT
private slots:
    void wire_data();
    void wire();
    void pauseCountsFromWhenTheFrameLeft();
    void fullQueueRefusesByKind();
    void firstFrameAfterAGiveUpGoesAtOnce();
};

// What reaches the wire, and when, for frames asked all at once at 0 ms, each
// device answering after its round trip (-1: never).
void TestSendQueue::wire_data()
{
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QVariantMap>("roundTripMs");
    QTest::addColumn<QStringList>("wire");
    const QVariantMap fast{{"A", 5}, {"B", 5}};

    QTest::newRow("paced, in the order asked")
        << QStringList{"A:a1", "B:b1", "A:a2"} << fast << QStringList{"0 a1", "10 b1", "20 a2"};
    QTest::newRow("a take's pause counts from its send, behind a backlog")
        << QStringList{"A:a1", "A:a2", "A:a3", "A:take/200", "A:back"} << fast
        << QStringList{"0 a1", "10 a2", "20 a3", "30 take", "230 back"};
    QTest::newRow("an answer slower than the pause holds the next frame")
        << QStringList{"A:take/200", "A:back"} << QVariantMap{{"A", 300}}
        << QStringList{"0 take", "300 back"};
    QTest::newRow("the CUT answered before the multi-take's halves, a pause apart")
        << QStringList{"A:cut", "*:half1/200", "*:half2/200", "A:back", "A:after"} << fast
        << QStringList{"0 cut", "10 half1", "210 half2", "410 back", "420 after"};
    QTest::newRow("batch frames in turn with short ones")
        << QStringList{"A:s1", "A:big=", "A:s2"} << fast << QStringList{"0 s1", "10 big", "20 s2"};
    QTest::newRow(
        "a silent device: sent four times, then the frames to devices behind it "
        "are lost")
        << QStringList{"A:take/200", "*:half", "B:b1"} << QVariantMap{{"A", -1}, {"B", 5}}
        << QStringList{"0 take",    "200 half",  "2001 take",
                       "4002 take", "6003 take", "8004 gave up A: A B"};
    // A broadcast never waits for an answer: only for what was asked before
    // it to have gone out, and for the pauses.
    QTest::newRow("a broadcast behind a sent, unanswered frame goes after the pacing gap")
        << QStringList{"A:cut", "*:half1/200", "*:half2/200", "A:back"} << QVariantMap{{"A", 300}}
        << QStringList{"0 cut", "10 half1", "210 half2", "410 back"};
    QTest::newRow("a broadcast behind a frame not yet sent waits for it")
        << QStringList{"A:a1", "A:a2", "*:half"} << QVariantMap{{"A", 300}}
        << QStringList{"0 a1", "300 a2", "310 half"};
    QTest::newRow("the broadcasts go on before the give-up, which drops the frames to processors")
        << QStringList{"A:a1", "B:b1", "*:half1/200", "*:half2", "B:b2"}
        << QVariantMap{{"A", -1}, {"B", 5}}
        << QStringList{"0 a1",    "2001 a1", "2011 half1",         "2211 half2",
                       "4002 a1", "6003 a1", "8004 gave up A: A B"};
    QTest::newRow("a give-up keeps the broadcasts queued, in order, with their pauses")
        << QStringList{"A:a1", "*:wait/9000", "*:half1/200", "*:half2", "B:b1"}
        << QVariantMap{{"A", -1}, {"B", 5}}
        << QStringList{"0 a1",       "10 wait",   "2001 a1",
                       "4002 a1",    "6003 a1",   "8004 gave up A: A B",
                       "9010 half1", "9210 half2"};
    // Once the frame on the wire went unanswered past the wait, the takes
    // behind it, and behind the frames stuck after it, go on without it.
    QTest::newRow("two frames stuck behind an unanswered one, then a Take")
        << QStringList{"A:a1", "A:a2", "A:a3", "[*:half1/200", "*:half2]"} << QVariantMap{{"A", -1}}
        << QStringList{"0 a1",    "2001 a1", "2011 half1",       "2211 half2",
                       "4002 a1", "6003 a1", "8004 gave up A: A"};
    QTest::newRow("five frames stuck behind an unanswered one, then a Take")
        << QStringList{"A:a1", "A:a2", "A:a3", "A:a4", "A:a5", "A:a6", "[*:half1/200", "*:half2]"}
        << QVariantMap{{"A", -1}}
        << QStringList{"0 a1",    "2001 a1", "2011 half1",       "2211 half2",
                       "4002 a1", "6003 a1", "8004 gave up A: A"};
    QTest::newRow("two quick takes of a group in a row, the processor silent")
        << QStringList{"[A:cut1", "*:half1/200", "*:half2/200", "A:back1]",
                       "[A:cut2", "*:half3/200", "*:half4/200", "A:back2]"}
        << QVariantMap{{"A", -1}}
        << QStringList{"0 cut1",     "10 half1",  "210 half2", "2001 cut1",        "2011 half3",
                       "2211 half4", "4002 cut1", "6003 cut1", "8004 gave up A: A"};
    QTest::newRow("a processor answering within the wait keeps the order")
        << QStringList{"A:a1", "A:a2", "A:a3", "[*:half1/200", "*:half2]"}
        << QVariantMap{{"A", 1900}}
        << QStringList{"0 a1", "1900 a2", "3800 a3", "3810 half1", "4010 half2"};
    QTest::newRow("a processor answering past the wait lets the take by, then goes on in order")
        << QStringList{"A:a1", "A:a2", "[*:half1/200", "*:half2]"} << QVariantMap{{"A", 2500}}
        << QStringList{"0 a1", "2001 a1", "2011 half1", "2211 half2", "2500 a2", "4501 a2"};
    QStringList forty;
    QStringList fortySent;
    for (int i = 0; i < SendQueue::kShortCapacity; ++i) {
        forty << QString("A:s%1").arg(i);
        fortySent << QString("%1 s%2").arg(i * 10).arg(i);
    }
    const QStringList takeAndQuickTake{"[*:half1/200", "*:half2]",    "[A:cut",
                                       "*:half3/200",  "*:half4/200", "A:back]"};
    QTest::newRow("the queue full of frames to processors, then a Take and a quick take")
        << forty + takeAndQuickTake << fast
        << fortySent + QStringList{"400 half1", "600 half2", "610 cut",
                                   "620 half3", "820 half4", "1020 back"};
    QTest::newRow("the queue full of frames to a silent processor, then a Take and a quick take")
        << forty + takeAndQuickTake << QVariantMap{{"A", -1}}
        << QStringList{"0 s0",       "2001 s0", "2011 half1", "2211 half2",       "2221 half3",
                       "2421 half4", "4002 s0", "6003 s0",    "8004 gave up A: A"};
    QTest::newRow("a resend within a broadcast's pause leaves the pair's gap alone")
        << QStringList{"A:a1", "*:wait/1895", "*:half1/200", "*:half2"} << QVariantMap{{"A", -1}}
        << QStringList{"0 a1",       "10 wait", "1905 half1", "2001 a1",
                       "2105 half2", "4002 a1", "6003 a1",    "8004 gave up A: A"};
}

// Asks the scripted frames of the queue, each label under a code of its own,
// a take's frames in one go: false when a push was refused.
static bool AskAll(SendQueue& queue, const QStringList& asked, std::map<uint16_t, QString>& labels)
{
    static uint16_t code = 0x0101;
    std::vector<SendQueue::Entry> take;
    bool inTake = false;
    for (const QString& text : asked) {
        const Asked a = Parse(text);
        SendQueue::Entry e;
        e.frame = FrameFor(a, code);
        e.target = a.target;
        e.port = 61214;
        e.route = a.route;
        e.pauseAfterMs = a.pauseMs;
        labels[a.batch ? uint16_t(Frame::kBatchCode) : code] = a.label;
        code = code == 0x04ff ? 0x0101 : code + 1;
        inTake = inTake || a.opensTake;
        if (inTake) {
            e.take = true;
            take.push_back(e);
            if (a.closesTake) {
                inTake = false;
                if (!queue.PushAll(std::move(take)))
                    return false;
                take.clear();
            }
        } else if (!queue.Push(e)) {
            return false;
        }
    }
    return true;
}

// Runs the sender on the test's clock until nothing is left to do: what
// reaches the wire, and when, each device answering after its round trip
// (-1: never).
static QStringList RunToEnd(SendQueue& queue, const std::map<uint16_t, QString>& labels,
                            const QVariantMap& roundTripMs)
{
    const SendQueue::Timings timings;  // 2 s for an answer, 10 ms apart
    const SendQueue::TimePoint zero = SendQueue::TimePoint() + std::chrono::hours(1);
    QStringList seen;
    QList<Answer> answers;
    qint64 t = 0;
    for (int turn = 0; turn < 10000; ++turn) {
        for (int i = 0; i < answers.size();) {
            if (answers[i].at > t) {
                ++i;
                continue;
            }
            queue.Acknowledge(answers[i].code, answers[i].checksum, answers[i].from);
            answers.removeAt(i);
        }
        SendQueue::Step step = queue.Next(zero + Ms(t), timings);
        if (!step.frame.isEmpty()) {
            step.due = queue.Stamp(zero + Ms(t), timings);
            const auto label = labels.find(AckCode(step.frame));
            seen << QString("%1 %2").arg(t).arg(label == labels.end() ? "?" : label->second);
            const int rtt = roundTripMs.value(step.target, -1).toInt();
            if (step.route == SendQueue::Route::Unicast && rtt >= 0)
                answers << Answer{t + rtt, AckCode(step.frame),
                                  uint8_t(step.frame.at(step.frame.size() - 1)), step.target};
        }
        if (step.log == SendQueue::Step::Log::GiveUp)
            seen << QString("%1 gave up %2: %3").arg(t).arg(step.givenUp, step.dropped.join(' '));
        qint64 next = step.due == SendQueue::TimePoint::max()
                          ? std::numeric_limits<qint64>::max()
                          : std::chrono::duration_cast<Ms>(step.due - zero).count();
        for (const Answer& a : answers)
            next = std::min(next, a.at);
        if (next == std::numeric_limits<qint64>::max())
            break;
        t = std::max(t, next);
    }
    return seen;
}

void TestSendQueue::wire()
{
    QFETCH(QStringList, asked);
    QFETCH(QVariantMap, roundTripMs);
    QFETCH(QStringList, wire);

    SendQueue queue;
    std::map<uint16_t, QString> labels;
    QVERIFY(AskAll(queue, asked, labels));
    QCOMPARE(RunToEnd(queue, labels, roundTripMs), wire);
    QVERIFY(queue.Empty());
}

// A sender held up between its step and the send (a loaded machine) keeps the
// whole pause after the frame actually left.
void TestSendQueue::pauseCountsFromWhenTheFrameLeft()
{
    SendQueue queue;
    const SendQueue::Timings timings;
    const SendQueue::TimePoint zero = SendQueue::TimePoint() + std::chrono::hours(1);
    for (const QString& text : {QString("*:half1/200"), QString("*:half2")}) {
        SendQueue::Entry e;
        e.frame = FrameFor(Parse(text), 0x0580);
        e.target = kBroadcast;
        e.route = SendQueue::Route::Broadcast;
        e.pauseAfterMs = Parse(text).pauseMs;
        QVERIFY(queue.Push(e));
    }
    QVERIFY(!queue.Next(zero, timings).frame.isEmpty());
    QCOMPARE(queue.Stamp(zero + Ms(30), timings), zero + Ms(230));
    const SendQueue::Step early = queue.Next(zero + Ms(229), timings);
    QVERIFY(early.frame.isEmpty());
    QCOMPARE(early.due, zero + Ms(230));
    QVERIFY(!queue.Next(zero + Ms(230), timings).frame.isEmpty());
    QCOMPARE(queue.Stamp(zero + Ms(230), timings), SendQueue::TimePoint::max());
}

void TestSendQueue::fullQueueRefusesByKind()
{
    SendQueue queue;
    SendQueue::Entry shortFrame;
    shortFrame.frame = FrameFor(Parse("A:s"), 0x0101);
    shortFrame.target = "A";
    SendQueue::Entry batchFrame = shortFrame;
    batchFrame.frame = FrameFor(Parse("A:l="), 0x0102);
    for (int i = 0; i < SendQueue::kShortCapacity; ++i)
        QVERIFY(queue.Push(shortFrame));
    QVERIFY(!queue.Push(shortFrame));
    for (int i = 0; i < SendQueue::kLongCapacity; ++i)
        QVERIFY(queue.Push(batchFrame));
    QVERIFY(!queue.Push(batchFrame));
    QCOMPARE(queue.PendingShort(), SendQueue::kShortCapacity);
    QCOMPARE(queue.PendingLong(), SendQueue::kLongCapacity);

    // Takes have room of their own, and join whole or not at all.
    SendQueue::Entry takeFrame = shortFrame;
    takeFrame.take = true;
    auto takeOf = [&takeFrame](int n) {
        return std::vector<SendQueue::Entry>(size_t(n), takeFrame);
    };
    auto pendingTake = [&queue] {
        return int(std::count_if(queue.Entries().begin(), queue.Entries().end(),
                                 [](const SendQueue::Entry& e) { return e.take; }));
    };
    QVERIFY(queue.PushAll(takeOf(SendQueue::kTakeCapacity - 3)));
    const auto before = queue.Entries().size();
    QVERIFY(!queue.PushAll(takeOf(4)));
    QCOMPARE(queue.Entries().size(), before);
    QCOMPARE(pendingTake(), SendQueue::kTakeCapacity - 3);
    QVERIFY(queue.PushAll(takeOf(3)));
    QVERIFY(!queue.PushAll(takeOf(1)));
    QCOMPARE(pendingTake(), SendQueue::kTakeCapacity);
    QCOMPARE(queue.PendingShort(), SendQueue::kShortCapacity + SendQueue::kTakeCapacity);
    // A mixed ask: the short frames do not fit, so neither does the batch one.
    QVERIFY(!queue.PushAll({batchFrame, shortFrame}));
    QCOMPARE(queue.PendingLong(), SendQueue::kLongCapacity);
}

// After a give-up the link keeps its 2-second rhythm with nothing to send,
// but the next frame asked goes out at once.
void TestSendQueue::firstFrameAfterAGiveUpGoesAtOnce()
{
    SendQueue queue;
    const SendQueue::Timings timings;
    SendQueue::TimePoint t = SendQueue::TimePoint() + std::chrono::hours(1);
    SendQueue::Entry e;
    e.frame = FrameFor(Parse("A:s"), 0x0101);
    e.target = "A";
    QVERIFY(queue.Push(e));
    SendQueue::Step step;
    for (int turn = 0; turn < 20 && step.log != SendQueue::Step::Log::GiveUp; ++turn) {
        step = queue.Next(t, timings);
        if (step.due != SendQueue::TimePoint::max())
            t = step.due;
    }
    QCOMPARE(step.log, SendQueue::Step::Log::GiveUp);
    QVERIFY(step.emptied);
    QVERIFY(queue.Empty());
    QVERIFY(queue.Next(t, timings).frame.isEmpty());  // given up: nothing to send

    QVERIFY(queue.Push(e));
    QCOMPARE(queue.Next(t, timings).frame, e.frame);
}

QTEST_APPLESS_MAIN(TestSendQueue)
#include "test_sendqueue.moc"
