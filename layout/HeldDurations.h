// The take durations the operator set, held against the CUTs of quick takes.
//
// A quick take sends the working mode's duration 0 (the CUT) and, after the
// take, the operator's duration again; the device answers every duration it
// is sent with a report of all its durations, which the reply decoder writes
// into the record. A busy processor acknowledges at once and reports hundreds
// of milliseconds later, so the CUT's 0 can reach the record when everything
// has long been acknowledged. The record is what the pages show, what the
// fade sends and what a project is saved from: it must not take the CUT for
// the operator's duration.
//
// So while a hold is on, a report of 0 in the working mode of a quick take
// is taken for its CUT and the operator's duration goes back into the record;
// any other value reported is the device's own and stays. The hold lasts
// from the quick take until the link has sent everything asked, and for the
// time a report may still take after that; a give-up or a report of another
// device (the selection moved) ends it at once. It counts no reports: a
// report lost or doubled changes nothing.
#pragma once

#include "MData.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <cstdint>

class HeldDurations {
public:
    using Clock = std::chrono::steady_clock;
    // How late a report may come after the link has had every frame asked
    // answered: as long as the link waits for an answer.
    static constexpr std::chrono::milliseconds kReportWait{2000};

    // The take duration of a working mode in data, null in a mode without one.
    static uint8_t* DurationOf(MData& data, int mode);

    // A quick take of mode coming back to restore went to the link for the
    // device at ip: its CUT is held off the record.
    void QuickTake(const QString& ip, int mode, int restore);
    // The operator sent duration for mode to the device at ip: while a hold
    // is on, it is the duration held.
    void Set(const QString& ip, int mode, int duration);
    // The link has had every frame asked answered, or sent, at now: the holds
    // end kReportWait later, unless a quick take comes first.
    void AllSent(Clock::time_point now);
    // The device at ip reported its durations into record at now: a CUT's 0
    // in a held mode gives way to the duration held. Reports are heard from
    // the selected device only, so a hold of another device ends (it is read
    // back when selected again).
    void Reported(const QString& ip, MData& record, Clock::time_point now);
    // The device at ip lost its frames (a give-up): its hold ends, and its
    // record shows what it reports.
    void Release(const QString& ip);

private:
    struct Hold {
        QHash<int, int> durations;  // by working mode
        Clock::time_point until = Clock::time_point::max();  // max: the link still sends
    };
    QHash<QString, Hold> holds_;
};
