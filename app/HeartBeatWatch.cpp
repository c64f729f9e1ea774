/*
 * Answers a cell's one-shot heartbeat timer: whether the period ran out, how long to rearm it for,
 * and when two run-outs mean offline.
 */
#include "HeartBeatWatch.h"

#include <algorithm>

bool HeartBeatWatch::ranOut(qint64 nowMs)
{
    if (nowMs < dueMs_)
        return false;
    dueMs_ = nowMs + periodMs_;
    return true;
}

int HeartBeatWatch::msLeft(qint64 nowMs) const
{
    // Clamped to 0..period, e.g. due 5000, now 4200 gives 800; a timer already past due gives 0.
    return int(std::clamp<qint64>(dueMs_ - nowMs, 0, periodMs_));
}

bool HeartBeatWatch::countRunOut()
{
    if (++runOuts_ > 1) {
        runOuts_ = 0;
        return true;
    }
    return false;
}
