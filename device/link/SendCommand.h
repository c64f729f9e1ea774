// The two entry points through which pages send to devices: one command item
// at a time, or whole tables of the record packed into batch frames.
#pragma once

#include "CommandEncoder.h"
#include "MData.h"

#include <QString>
#include <cstdint>
#include <vector>

// data: a pointer into the selected record or a small buffer (see
// CommandEncoder.h for what each type reads); addr: the address bytes of the
// type, may be null where unused; ip: the target, a null text meaning the
// selected device. The frame joins the link's queue behind everything asked
// before it (the search broadcast and the keyboard's frames go at once).
void SendCommand(const void* data, int type, const uint8_t* addr, const QString& ip);
// The same, and the next frame to any processor goes out pauseAfterMs after
// this one (a take and the command that must follow it a pause later).
void SendCommand(const void* data, int type, const uint8_t* addr, const QString& ip,
                 int pauseAfterMs);

// One command of a take: its data as SendCommand takes it, and the pause to
// keep after it.
struct TakeCommand {
    const void* data = nullptr;
    int type = 0;
    int pauseAfterMs = 0;
};
// A take's commands to the selected device (the multi-take's halves as
// broadcasts), queued together or not at all. False when the take was
// refused and nothing of it will be sent.
bool SendTake(const std::vector<TakeCommand>& commands);

// Types 40 to 43 with a whole record; any other type sends nothing.
void SendBatchCommand(const MData* data, int type, const QString& ip);
