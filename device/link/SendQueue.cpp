#include "SendQueue.h"

#include "Frames.h"

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds Ms(int ms)
{
    return std::chrono::milliseconds(ms);
}

// The code and checksum an acknowledgement names, where each kind keeps them.
uint16_t CodeOf(const QByteArray& frame)
{
    const auto* b = reinterpret_cast<const uint8_t*>(frame.constData());
    return ReadLe16(b + (frame.size() == Frame::kLongSize ? 8 : 4));
}

uint8_t ChecksumOf(const QByteArray& frame)
{
    return uint8_t(frame.at(frame.size() - 1));
}

}  // namespace

SendQueue::Room SendQueue::RoomOf(const Entry& e)
{
    if (e.frame.size() == Frame::kLongSize)
        return Room::Long;
    return e.take ? Room::Take : Room::Short;
}

int SendQueue::CapacityOf(Room room)
{
    switch (room) {
    case Room::Short:
        return kShortCapacity;
    case Room::Long:
        return kLongCapacity;
    case Room::Take:
        return kTakeCapacity;
    }
    return 0;
}

int SendQueue::Pending(Room room) const
{
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [room](const Entry& e) { return RoomOf(e) == room; }));
}

int SendQueue::PendingShort() const
{
    return Pending(Room::Short) + Pending(Room::Take);
}

int SendQueue::PendingLong() const
{
    return Pending(Room::Long);
}

bool SendQueue::Push(Entry entry)
{
    std::vector<Entry> one;
    one.push_back(std::move(entry));
    return PushAll(std::move(one));
}

bool SendQueue::PushAll(std::vector<Entry> entries)
{
    if (timedOut_)
        Reset();
    for (Room room : {Room::Short, Room::Long, Room::Take}) {
        const auto asked = std::count_if(entries.begin(), entries.end(),
                                         [room](const Entry& e) { return RoomOf(e) == room; });
        if (asked > 0 && Pending(room) + asked > CapacityOf(room))
            return false;
    }
    for (Entry& entry : entries) {
        entry.sent = false;
        entries_.push_back(std::move(entry));
    }
    return true;
}

void SendQueue::Reset()
{
    entries_.clear();
    ready_ = true;
    timedOut_ = false;
    resendCount_ = 0;
    frontOverdue_ = false;
    lastSend_ = TimePoint();
    nextAllowed_ = TimePoint();
    lastWire_ = TimePoint();
}

void SendQueue::SendAgainNow()
{
    ready_ = true;
    resendCount_ = 0;
}

QStringList SendQueue::UnicastTargets() const
{
    QStringList targets;
    for (const Entry& e : entries_)
        if (e.route == Route::Unicast && !targets.contains(e.target))
            targets << e.target;
    return targets;
}

// The sender's step for e, going out now: the next frame keeps the pacing gap
// and e's pause from now. A resend keeps a pause still running after a
// broadcast sent while it waited.
SendQueue::Step SendQueue::HandOut(const Entry& e, TimePoint now, const Timings& timings)
{
    Step step;
    step.frame = e.frame;
    step.target = e.target;
    step.port = e.port;
    step.route = e.route;
    lastPauseMs_ = e.pauseAfterMs;
    lastWasBroadcast_ = e.route == Route::Broadcast;
    lastWire_ = now;
    nextAllowed_ = std::max(nextAllowed_, now + Ms(std::max(timings.pacingMs, e.pauseAfterMs)));
    return step;
}

// The front frame goes out: a processor's frame then waits for its answer, a
// broadcast leaves the queue.
SendQueue::Step SendQueue::Send(TimePoint now, const Timings& timings)
{
    Entry& front = entries_.front();
    Step step = HandOut(front, now, timings);
    if (front.route == Route::Broadcast) {
        entries_.pop_front();
        step.emptied = entries_.empty();
        step.due = entries_.empty() ? TimePoint::max() : nextAllowed_;
        return step;
    }
    lastSend_ = now;
    front.sent = true;
    ready_ = false;
    step.due = WaitDue(timings);
    return step;
}

size_t SendQueue::BroadcastBehindTheWait() const
{
    // Only the front can be on the wire unanswered; the frames to processors
    // behind it have not gone out.
    if (ready_ || timedOut_ || entries_.size() < 2 || !entries_.front().sent)
        return 0;
    if (!frontOverdue_)
        return entries_[1].route == Route::Broadcast ? 1 : 0;
    const auto broadcast = std::find_if(entries_.begin() + 1, entries_.end(),
                                        [](const Entry& e) { return e.route == Route::Broadcast; });
    return broadcast == entries_.end() ? 0 : size_t(broadcast - entries_.begin());
}

SendQueue::Step SendQueue::SendBehindTheWait(size_t index, TimePoint now, const Timings& timings)
{
    const Entry broadcast = entries_[index];
    entries_.erase(entries_.begin() + std::ptrdiff_t(index));
    Step step = HandOut(broadcast, now, timings);
    step.due = WaitDue(timings);
    return step;
}

SendQueue::TimePoint SendQueue::WaitDue(const Timings& timings) const
{
    // "More than" the wait: the step after it is the one that resends.
    const TimePoint answerDue = lastSend_ + Ms(timings.ackTimeoutMs) + Ms(1);
    return BroadcastBehindTheWait() != 0 ? std::min(answerDue, nextAllowed_) : answerDue;
}

SendQueue::Step SendQueue::Next(TimePoint now, const Timings& timings)
{
    const auto ackTimeout = Ms(timings.ackTimeoutMs);
    Step step;
    if (ready_) {
        if (entries_.empty())
            return step;  // idle until something is queued
        // A frame going out again was asked before whatever went out after
        // it: it keeps only the pacing gap, not the pause of a broadcast
        // sent while it waited for its answer.
        const TimePoint allowed =
            entries_.front().sent ? lastWire_ + Ms(timings.pacingMs) : nextAllowed_;
        if (now < allowed) {
            step.due = allowed;
            return step;
        }
        return Send(now, timings);
    }
    if (now - lastSend_ <= ackTimeout) {
        const size_t broadcast = BroadcastBehindTheWait();
        if (broadcast != 0 && now >= nextAllowed_)
            return SendBehindTheWait(broadcast, now, timings);
        step.due = WaitDue(timings);
        return step;
    }
    ++resendCount_;
    // Unanswered past the wait: the processor may have gone silent, and no
    // take of the group waits for it any longer.
    frontOverdue_ = true;
    if (resendCount_ <= kMaxResends) {
        step.log = Step::Log::Resend;
        ready_ = true;
        // The frame at the front goes out again now; its pause counts anew.
        step.due = std::max(now, lastWire_ + Ms(timings.pacingMs));
        return step;
    }
    // Given up: the frames to processors queued behind the silent frame go
    // with it; the broadcasts go on, in order, with their pauses.
    step.log = Step::Log::GiveUp;
    step.givenUp = entries_.empty() ? QString() : entries_.front().target;
    step.dropped = UnicastTargets();
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.route == Route::Unicast; }),
                   entries_.end());
    resendCount_ = 0;
    frontOverdue_ = false;
    if (!entries_.empty()) {
        ready_ = true;
        step.due = std::max(nextAllowed_, now);
        return step;
    }
    // The wait runs on from the give-up, so one more "resend" step follows it
    // with nothing left to send.
    step.emptied = true;
    lastSend_ = now;
    ready_ = false;
    timedOut_ = true;
    step.due = now + ackTimeout + Ms(1);
    return step;
}

SendQueue::TimePoint SendQueue::Stamp(TimePoint sentAt, const Timings& timings)
{
    lastWire_ = std::max(lastWire_, sentAt);
    nextAllowed_ = std::max(nextAllowed_, sentAt + Ms(std::max(timings.pacingMs, lastPauseMs_)));
    if (!ready_) {
        // A frame to a processor still waiting for its answer (an answer may
        // already have come); a broadcast sent meanwhile moves no wait.
        if (!lastWasBroadcast_)
            lastSend_ = std::max(lastSend_, sentAt);
        return WaitDue(timings);
    }
    return entries_.empty() ? TimePoint::max() : nextAllowed_;
}

bool SendQueue::Acknowledge(uint16_t code, uint8_t checksum, const QString& from)
{
    // Only the processor the frame went to may free it, and only once it has
    // gone out: a repeated or late acknowledgement of an earlier, identical
    // frame must not free the next one before it is ever sent.
    if (entries_.empty())
        return false;
    const Entry& front = entries_.front();
    if (!front.sent || front.target != from || CodeOf(front.frame) != code ||
        ChecksumOf(front.frame) != checksum)
        return false;
    entries_.pop_front();
    ready_ = true;
    resendCount_ = 0;
    frontOverdue_ = false;
    return true;
}
