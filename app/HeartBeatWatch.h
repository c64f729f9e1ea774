// When a device cell's heartbeat timer runs out, and when that turns the
// device offline, as times in ms on any monotonic clock. Every reply of a
// device is a heartbeat for its cell on each tab of the communication page:
// restarting a timer for each of them would cost a read-back more than
// decoding it, so the cell keeps one timer armed for the period under way and
// asks this, when the timer comes, whether the period has really run out
// (no heartbeat since it was armed) or what is left of it.
#pragma once

#include <QtGlobal>

class HeartBeatWatch {
public:
    HeartBeatWatch(int periodMs, qint64 nowMs) : periodMs_(periodMs), dueMs_(nowMs + periodMs) {}

    // The cell was set online or offline: the period starts afresh.
    void restart(qint64 nowMs) { dueMs_ = nowMs + periodMs_; }
    // The timer came at nowMs: true when the period has run out, and the
    // next one then starts at nowMs (the timer repeats).
    bool ranOut(qint64 nowMs);
    // What is left of the period under way: what to arm the timer for.
    int msLeft(qint64 nowMs) const;
    // Counts a run-out: true at the second one counted since the start or
    // since the last such answer (the device has gone offline). A heartbeat
    // leaves the count as it is.
    bool countRunOut();

private:
    const int periodMs_;
    qint64 dueMs_;
    int runOuts_ = 0;
};
