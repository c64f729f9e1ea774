/*
 * Keeps, per device address, the durations to write back over a reported 0. QuickTake opens a
 * hold, or reopens one, with no end, and Set changes a duration only in a hold already open.
 * AllSent gives each hold that has no end a deadline kReportWait after now. Reported drops the
 * holds of other addresses and any expired hold, then patches the record; Release drops one hold.
 */
#include "HeldDurations.h"

#include <iterator>

uint8_t* HeldDurations::DurationOf(MData& data, int mode)
{
    switch (mode) {
    case MOSAIC_MODE:
        return &data.M_MosaicLayerCfg.durationTime;
    case SWITCHER_MODE:
        return &data.M_SwitchLayerCfg.durationTime;
    case BACKUP_MODE:
        return &data.M_BackupLayerCfg.durationTime;
    default:
        return nullptr;
    }
}

void HeldDurations::QuickTake(const QString& ip, int mode, int restore)
{
    // In a mode without a duration nothing is put back (Reported finds no
    // duration of it in the record), but a hold of another mode lasts while
    // these frames go too.
    Hold& hold = holds_[ip];
    hold.durations.insert(mode, restore);
    // A later quick take also clears a deadline that AllSent had already set, so the hold lasts
    // again until the next AllSent.
    hold.until = Clock::time_point::max();
}

void HeldDurations::Set(const QString& ip, int mode, int duration)
{
    const auto hold = holds_.find(ip);
    if (hold != holds_.end())
        hold->durations.insert(mode, duration);
}

void HeldDurations::AllSent(Clock::time_point now)
{
    for (Hold& hold : holds_)
        if (hold.until == Clock::time_point::max())
            hold.until = now + kReportWait;
}

void HeldDurations::Reported(const QString& ip, MData& record, Clock::time_point now)
{
    for (auto it = holds_.begin(); it != holds_.end();)
        it = it.key() == ip ? std::next(it) : holds_.erase(it);
    const auto hold = holds_.find(ip);
    if (hold == holds_.end())
        return;
    // A report at exactly the deadline still counts as held; only a later one ends the hold.
    if (now > hold->until) {
        holds_.erase(hold);
        return;
    }
    for (auto d = hold->durations.cbegin(); d != hold->durations.cend(); ++d) {
        uint8_t* stored = DurationOf(record, d.key());
        // A held 20 over a reported 0 puts 20 in the record, a reported 35 stays 35, and a mode
        // with no duration field (null) is passed over.
        if (stored && *stored == 0)
            *stored = uint8_t(d.value());
    }
}

void HeldDurations::Release(const QString& ip)
{
    holds_.remove(ip);
}
