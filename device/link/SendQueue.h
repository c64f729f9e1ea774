// The frames asked for the processors, in the order asked, each with the
// pause to keep after it, and the stop-and-wait rule that sends them: one
// frame on the wire at a time, acknowledged before the next goes out, sent
// again after a silence and given up after the third resend.
//
// A take is a pair of commands that the wall must see a pause apart (the
// take, then the duration it was cut for; the two halves of a multi-take).
// The pause is kept here, where frames leave, so that it holds on the wire
// whatever was queued ahead, and everything asked later waits behind it.
//
// A broadcast (a multi-take's half) is answered by no one: it waits until
// everything asked before it has gone out at least once, and for the pauses,
// but never for an answer. Once the frame on the wire has gone unanswered
// past the answer wait, its processor holds back no broadcast: those queued
// behind it, and behind the frames stuck after it, go in their order with
// their pauses, while the stuck frames keep theirs. A give-up drops the
// frames to processors only; the broadcasts still queued go on, in order.
//
// A take's frames (a take's two halves; a quick take's CUT, take and
// restore) join the queue together or not at all, in room of their own that
// the other frames cannot fill: the wall is never left between the halves
// of a take.
//
// Plain data and rules: no thread, socket or lock of its own. The sender
// thread and the GUI thread share one instance under their owner's mutex;
// Next says what to send and when to look again, and the owner sends.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

class SendQueue {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    // The device's fixed slots: short frames and batch frames waiting at
    // once; and apart from them, short frames of takes (four whole quick
    // takes of a group, each its CUT, two halves and restore).
    static constexpr int kShortCapacity = 40;
    static constexpr int kLongCapacity = 30;
    static constexpr int kTakeCapacity = 16;
    static constexpr int kMaxResends = 3;

    // A frame to one processor waits for its acknowledgement before the next
    // one goes; a broadcast (the multi-take's halves) is never acknowledged
    // and goes once everything ahead of it has gone out.
    enum class Route { Unicast, Broadcast };

    struct Entry {
        QByteArray frame;  // a whole short or batch frame
        QString target;    // the processor's address, or the broadcast address
        quint16 port = 0;
        Route route = Route::Unicast;
        int pauseAfterMs = 0;  // from this frame's send to the next frame's
        bool take = false;     // one of a take's frames: queued in the takes' room
        bool sent = false;     // gone out at least once: an acknowledgement may be for it
    };

    struct Timings {
        int ackTimeoutMs = 2000;  // more than this unanswered: sent again
        int pacingMs = 10;        // the shortest gap between two frames
    };

    // What one step of the sender comes to.
    struct Step {
        enum class Log { None, Resend, GiveUp };
        QByteArray frame;  // empty: nothing to send now
        QString target;
        quint16 port = 0;
        Route route = Route::Unicast;
        Log log = Log::None;
        // On a give-up: the processor that went silent, and every processor
        // that lost a frame with it, once each, in the order asked.
        QString givenUp;
        QStringList dropped;
        // The queue emptied with this step (a broadcast sent last, a give-up
        // with no broadcast left behind it).
        bool emptied = false;
        // When the next step is due; TimePoint::max(): only when woken.
        TimePoint due = TimePoint::max();
    };

    // Queues the frame behind everything asked before it. After a give-up the
    // first frame starts the sender afresh. False, and nothing queued, when
    // its kind's slots are all taken.
    bool Push(Entry entry);
    // Queues the frames behind everything asked before them, in their order:
    // all of them, or none when their slots are not all free.
    bool PushAll(std::vector<Entry> entries);

    // One step of the sender at now.
    Step Next(TimePoint now, const Timings& timings);

    // The frame the last step handed out left at sentAt, once its send
    // returned: the pacing, the pause after it and the wait for its answer
    // count from then, so that a sender held up between its step and the
    // send never shortens a pause on the wire. Returns when the next step is
    // due.
    TimePoint Stamp(TimePoint sentAt, const Timings& timings);

    // An acknowledgement (code and checksum of the frame it answers) from
    // the processor at from: frees the frame on the wire when it is that one.
    // True when it freed one.
    bool Acknowledge(uint16_t code, uint8_t checksum, const QString& from);

    // A search broadcast: a frame awaiting its acknowledgement goes out again
    // at the next step, without counting as a resend.
    void SendAgainNow();

    // Empty, ready, nothing given up, nothing counted.
    void Reset();

    bool Empty() const { return entries_.empty(); }
    int PendingShort() const;
    int PendingLong() const;
    // The frames waiting, in the order they go out.
    const std::deque<Entry>& Entries() const { return entries_; }

private:
    enum class Room { Short, Long, Take };
    static Room RoomOf(const Entry& e);
    static int CapacityOf(Room room);
    int Pending(Room room) const;
    QStringList UnicastTargets() const;
    Step HandOut(const Entry& e, TimePoint now, const Timings& timings);
    // The front frame goes out (ready: nothing awaits an answer).
    Step Send(TimePoint now, const Timings& timings);
    // While the front frame awaits its answer: the broadcast that may go
    // before that answer, or 0 when none may. Within the answer wait only
    // the frame right behind it may, so that everything asked before a
    // broadcast has gone out first; once the front frame has gone
    // unanswered past the wait, the first broadcast anywhere behind it.
    size_t BroadcastBehindTheWait() const;
    // That broadcast goes out.
    Step SendBehindTheWait(size_t index, TimePoint now, const Timings& timings);
    // When the step after a wait for an answer is due: the answer's time-out,
    // or earlier a broadcast that may go meanwhile.
    TimePoint WaitDue(const Timings& timings) const;

    std::deque<Entry> entries_;
    bool ready_ = true;     // false: the front frame awaits its acknowledgement
    bool timedOut_ = false; // the last frame was given up and the queue emptied
    int resendCount_ = 0;
    bool frontOverdue_ = false;  // the front frame went unanswered past the answer wait
    TimePoint lastSend_{};  // the front frame's last send, or the give-up
    TimePoint nextAllowed_{};  // the pacing gap and the pause of what went last, from its send
    TimePoint lastWire_{};     // the last frame handed out, of either route
    int lastPauseMs_ = 0;      // the pause after the frame last handed out
    bool lastWasBroadcast_ = false;  // the frame last handed out awaits no answer
};
