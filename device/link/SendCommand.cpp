/*
 * Turns a page's command into frames and hands them to MiddleHandler. Each command is logged with
 * its type and target, then encoded with the current context for its type. The encoder's route
 * picks the path: the processor queue, the queued broadcasts, the immediate search, or USB; a
 * route of None sends nothing. A take encodes all its commands for the selected device and queues
 * them as one whole. A batch queues one long frame per encoded area.
 */
#include "SendCommand.h"

#include "BatchEncoder.h"
#include "DeviceLog.h"
#include "MiddleHandler.h"

#include <vector>

static QString TargetOrSelected(const QString& ip)
{
    // Only a null text picks the selected device; an empty but non-null text stays the target as
    // given.
    return ip.isNull() ? MiddleHandler::GetInstance()->GetCurrentIp() : ip;
}

static EncodedCommand Encode(const void* data, int type, const uint8_t* addr, const QString& target)
{
    DeviceLog("Send CommandType:%d IPAddr:%s", type, qPrintable(target));
    return EncodeCommand(data, type, addr, CurrentCommandContext(type));
}

void SendCommand(const void* data, int type, const uint8_t* addr, const QString& ip)
{
    // No pause is kept after this frame.
    SendCommand(data, type, addr, ip, 0);
}

void SendCommand(const void* data, int type, const uint8_t* addr, const QString& ip,
                 int pauseAfterMs)
{
    MiddleHandler* handler = MiddleHandler::GetInstance();
    const QString target = TargetOrSelected(ip);
    const EncodedCommand command = Encode(data, type, addr, target);
    switch (command.route) {
    case CommandRoute::Queue:
        handler->EnqueueShortFrame(command.code, command.payload.data(), target, Frame::kHeaderA,
                                   Frame::kHeaderB, pauseAfterMs);
        break;
    case CommandRoute::QueueBroadcast:
        handler->EnqueueBroadcastFrame(command.code, command.payload.data(), pauseAfterMs);
        break;
    case CommandRoute::Search:
        handler->SendBroadcastCommand(command.code, command.payload.data());
        break;
    case CommandRoute::Usb:
        // The USB frame always carries the full payload size, whatever the command uses.
        handler->SendUsbFrame(command.code, command.payload.data(), Frame::kPayloadSize);
        break;
    case CommandRoute::None:
        break;
    }
}

bool SendTake(const std::vector<TakeCommand>& commands)
{
    MiddleHandler* handler = MiddleHandler::GetInstance();
    // Read once, so every frame of the take names the same device, even if the selection changes
    // while they are being encoded.
    const QString target = handler->GetCurrentIp();
    std::vector<MiddleHandler::TakeFrame> frames;
    for (const TakeCommand& c : commands) {
        const EncodedCommand command = Encode(c.data, c.type, nullptr, target);
        // A take's commands are queued or, refused by the encoder (a
        // multi-take without a group), send nothing, as in SendCommand.
        if (command.route != CommandRoute::Queue && command.route != CommandRoute::QueueBroadcast)
            continue;
        MiddleHandler::TakeFrame f;
        f.code = command.code;
        f.payload = command.payload;
        f.broadcast = command.route == CommandRoute::QueueBroadcast;
        f.target = target;
        f.pauseAfterMs = c.pauseAfterMs;
        frames.push_back(f);
    }
    return handler->EnqueueTake(frames);
}

void SendBatchCommand(const MData* data, int type, const QString& ip)
{
    // A null record sends nothing.
    if (!data)
        return;
    MiddleHandler* handler = MiddleHandler::GetInstance();
    const QString target = TargetOrSelected(ip);
    // Each area is its own long frame, queued on its own rather than whole as a take is.
    for (const BatchArea& b : EncodeBatch(*data, type))
        handler->EnqueueLongFrame(Frame::kBatchCode, b.area.data(), b.count, target);
}
