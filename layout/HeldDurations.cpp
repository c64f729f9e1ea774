#include "HeldDurations.h"

#include <iterator>

namespace {
// A quick take sends two durations: the CUT and the restore.
constexpr int kQuickTakeReports = 2;
}  // namespace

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

int HeldDurations::QuickTake(const QString& ip, int mode, MData& record)
{
    const uint8_t* stored = DurationOf(record, mode);
    if (!stored) {
        // Its two durations are still sent and reported.
        const auto hold = holds_.find(ip);
        if (hold != holds_.end())
            hold->owed += kQuickTakeReports;
        return 0;
    }
    Hold& hold = holds_[ip];
    const int restore = hold.durations.value(mode, *stored);
    hold.durations.insert(mode, restore);
    hold.owed += kQuickTakeReports;
    return restore;
}

void HeldDurations::Set(const QString& ip, int mode, int duration)
{
    const auto hold = holds_.find(ip);
    if (hold == holds_.end())
        return;
    hold->durations.insert(mode, duration);
    ++hold->owed;
}

void HeldDurations::Reported(const QString& ip, MData& record)
{
    for (auto it = holds_.begin(); it != holds_.end();)
        it = it.key() == ip ? std::next(it) : holds_.erase(it);
    const auto hold = holds_.find(ip);
    if (hold == holds_.end())
        return;
    // Put back on the last report owed too: it is normally the operator's
    // own duration, but a report not counted here (a read-back's) ends the
    // hold one report early, on the CUT of the last quick take; what is left
    // to come is its restore.
    for (auto d = hold->durations.cbegin(); d != hold->durations.cend(); ++d)
        if (uint8_t* stored = DurationOf(record, d.key()))
            *stored = uint8_t(d.value());
    if (--hold->owed <= 0)
        holds_.erase(hold);
}

void HeldDurations::Release(const QString& ip)
{
    holds_.remove(ip);
}

int HeldDurations::Held(const QString& ip, int mode) const
{
    const auto hold = holds_.constFind(ip);
    return hold == holds_.constEnd() ? -1 : hold->durations.value(mode, -1);
}

int HeldDurations::Owed(const QString& ip) const
{
    const auto hold = holds_.constFind(ip);
    return hold == holds_.constEnd() ? 0 : hold->owed;
}
