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

bool SendQueue::IsLong(const Entry& e)
{
    return e.frame.size() == Frame::kLongSize;
}

int SendQueue::PendingShort() const
{
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return !IsLong(e); }));
}

int SendQueue::PendingLong() const
{
    return int(entries_.size()) - PendingShort();
}

bool SendQueue::Push(Entry entry)
{
    if (timedOut_)
        Reset();
    const bool isLong = IsLong(entry);
    if ((isLong ? PendingLong() : PendingShort()) >= (isLong ? kLongCapacity : kShortCapacity))
        return false;
    entry.sent = false;
    entries_.push_back(std::move(entry));
    return true;
}

void SendQueue::Reset()
{
    entries_.clear();
    ready_ = true;
    timedOut_ = false;
    resendCount_ = 0;
    lastSend_ = TimePoint();
    nextAllowed_ = TimePoint();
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

// The front frame goes out: a processor's frame then waits for its answer, a
// broadcast leaves the queue. Either way the next frame keeps the pacing gap
// and the front's pause from now.
SendQueue::Step SendQueue::Send(TimePoint now, const Timings& timings)
{
    Entry& front = entries_.front();
    Step step;
    step.frame = front.frame;
    step.target = front.target;
    step.port = front.port;
    step.route = front.route;
    lastSend_ = now;
    lastPauseMs_ = front.pauseAfterMs;
    nextAllowed_ = now + Ms(std::max(timings.pacingMs, front.pauseAfterMs));
    if (front.route == Route::Broadcast) {
        entries_.pop_front();
        step.emptied = entries_.empty();
        step.due = entries_.empty() ? TimePoint::max() : nextAllowed_;
        return step;
    }
    front.sent = true;
    ready_ = false;
    // "More than" the wait: the step after it is the one that resends.
    step.due = now + Ms(timings.ackTimeoutMs) + Ms(1);
    return step;
}

SendQueue::Step SendQueue::Next(TimePoint now, const Timings& timings)
{
    const auto ackTimeout = Ms(timings.ackTimeoutMs);
    Step step;
    if (ready_) {
        if (entries_.empty())
            return step;  // idle until something is queued
        if (now < nextAllowed_) {
            step.due = nextAllowed_;
            return step;
        }
        return Send(now, timings);
    }
    if (now - lastSend_ <= ackTimeout) {
        step.due = lastSend_ + ackTimeout + Ms(1);
        return step;
    }
    ++resendCount_;
    if (resendCount_ <= kMaxResends) {
        step.log = Step::Log::Resend;
        ready_ = true;
        // The frame at the front goes out again now; its pause counts anew.
        nextAllowed_ = now;
        step.due = now;
        return step;
    }
    // Given up: what was queued behind the silent frame goes with it. The
    // wait runs on from the give-up, so one more "resend" step follows it
    // with nothing left to send.
    step.log = Step::Log::GiveUp;
    step.givenUp = entries_.empty() ? QString() : entries_.front().target;
    step.dropped = UnicastTargets();
    step.emptied = true;
    entries_.clear();
    resendCount_ = 0;
    lastSend_ = now;
    ready_ = false;
    timedOut_ = true;
    step.due = now + ackTimeout + Ms(1);
    return step;
}

SendQueue::TimePoint SendQueue::Stamp(TimePoint sentAt, const Timings& timings)
{
    nextAllowed_ = std::max(nextAllowed_, sentAt + Ms(std::max(timings.pacingMs, lastPauseMs_)));
    if (!ready_) {
        // Still waiting for its answer (an answer may already have come).
        lastSend_ = std::max(lastSend_, sentAt);
        return lastSend_ + Ms(timings.ackTimeoutMs) + Ms(1);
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
    return true;
}
