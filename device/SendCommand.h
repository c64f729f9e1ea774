// The two entry points through which pages send to devices: one command item
// at a time, or whole tables of the record packed into batch frames.
#pragma once

#include "CommandEncoder.h"
#include "MData.h"

#include <QString>
#include <cstdint>

// data: a pointer into the selected record or a small buffer (see
// CommandEncoder.h for what each type reads); addr: the address bytes of the
// type, may be null where unused; ip: the target, a null text meaning the
// selected device. While a take pauses, the command is built and aimed now
// and sent after the pause (MiddleHandler::SetSendHolder).
void SendCommand(const void* data, int type, const uint8_t* addr, const QString& ip);
// The same with what the encoder reads besides data and addr given by the
// caller: a command asked for now and sent later carries the context of the
// moment it was asked (the take group of a multi-take).
void SendCommand(const void* data, int type, const uint8_t* addr, const QString& ip,
                 const CommandContext& context);

// Types 40 to 43 with a whole record; any other type sends nothing.
void SendBatchCommand(const MData* data, int type, const QString& ip);
