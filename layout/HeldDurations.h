// The take durations the operator set, held against the device's reports
// while a quick take is under way.
//
// A quick take sends the working mode's duration 0 (the CUT) and, after the
// take, the operator's duration again; the device answers every duration it
// is sent with a report of all its durations, which the reply decoder writes
// into the record. A busy processor acknowledges at once and reports hundreds
// of milliseconds later, so the CUT's 0 can reach the record when everything
// has long been acknowledged, and stays there until the restore is reported.
// The record is what the pages show, what the fade sends and what a project
// is saved from: it must not take the CUT for the operator's duration. So
// from a quick take until the device has reported every duration sent to it
// since, each of its reports is followed by the operator's durations put
// back into the record. The device reports in the order it was sent, so the
// last report owed is the one of the operator's own duration.
#pragma once

#include "MData.h"

#include <QHash>
#include <QString>
#include <cstdint>

class HeldDurations {
public:
    // The take duration of a working mode in data, null in a mode without one.
    static uint8_t* DurationOf(MData& data, int mode);

    // A quick take of mode on the device at ip, record being that device's:
    // returns the duration its restore sends (the one held for mode, else the
    // record's; 0 in a mode without one) and holds it until both of its
    // durations are reported.
    int QuickTake(const QString& ip, int mode, MData& record);
    // The operator sent duration for mode to the device at ip: while a hold
    // is on, it is the duration held and its report is owed too.
    void Set(const QString& ip, int mode, int duration);
    // The device at ip reported its durations into record: the durations held
    // for it go back in. Reports are heard from the selected device only, so
    // a hold of another device ends (it is read back when selected again).
    void Reported(const QString& ip, MData& record);
    // The reports owed by the device at ip will not all come (its frames were
    // given up): its hold ends, and its record shows what it reports.
    void Release(const QString& ip);

    // The duration held for mode of the device at ip, -1 when none.
    int Held(const QString& ip, int mode) const;
    // The reports the device at ip still owes to its hold (0 without one).
    int Owed(const QString& ip) const;

private:
    struct Hold {
        int owed = 0;
        QHash<int, int> durations;  // by working mode
    };
    QHash<QString, Hold> holds_;
};
