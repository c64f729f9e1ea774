// The dates a scheduled task's date/time edit offers. The operator enters
// dates within a range around today; a task the device has kept for long
// (a daily cue set up two years ago) may lie outside it. The edit shows such
// a task as stored, its range widened to the stored day, and keeps that day
// while the operator changes only the time: clamped into the range, the
// task would silently move to another day. A day the operator steps or
// picks is held to the range.
#pragma once

#include <QDate>
#include <QDateTime>

namespace ScheduleDateRules {

struct Range {
    QDate first;
    QDate last;
};

// The range the edit holds while it shows day: the operator's range,
// widened to day where day lies outside it.
Range ShownRange(const QDate& day, const Range& allowed);

// What the edit keeps of the operator's entry, made while it held the range
// shown: a day outside the allowed range is kept only when it is the stored
// day the range was widened to (the operator touched the time); any other
// day comes to the nearest end of the allowed range, the time as entered.
QDateTime KeptEntry(const QDateTime& entered, const Range& shown, const Range& allowed);

}  // namespace ScheduleDateRules
