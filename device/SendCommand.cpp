/*
 * Resolves the target device, encodes either one command or a record's batch tables, and hands the
 * frames to MiddleHandler by the route the encoder chose. Queued sends, broadcast sends and every
 * batch go through SendOrHold, so a paused take can keep them for later. USB frames are sent at
 * once.
 */
#include "SendCommand.h"

#include "BatchEncoder.h"
#include "DeviceLog.h"
#include "MiddleHandler.h"

#include <utility>
#include <vector>

// A null text means the device selected at the moment of the call. An empty but non-null text is
// passed on as given.
static QString TargetOrSelected(const QString& ip)
{
    return ip.isNull() ? MiddleHandler::GetInstance()->GetCurrentIp() : ip;
}

// Hands the command to its route now, or, while a take pauses, to the holder
// (MiddleHandler::SetSendHolder): built and aimed as asked, sent after the pause.
static void SendOrHold(MiddleHandler* handler, std::function<void()> send)
{
    if (!handler->HoldSend(send))
        send();
}

void SendCommand(const void* data, int type, const uint8_t* addr, const QString& ip)
{
    // The context is read now, so a command that is held keeps the context of the moment it was
    // asked.
    SendCommand(data, type, addr, ip, CurrentCommandContext(type));
}

void SendCommand(const void* data, int type, const uint8_t* addr, const QString& ip,
                 const CommandContext& context)
{
    MiddleHandler* handler = MiddleHandler::GetInstance();
    const QString target = TargetOrSelected(ip);
    DeviceLog("Send CommandType:%d IPAddr:%s", type, qPrintable(target));

    const EncodedCommand command = EncodeCommand(data, type, addr, context);
    switch (command.route) {
    case CommandRoute::Queue:
        // The lambda captures command and target by value, so a held send uses the encoding and
        // address fixed here, not the selection at release time.
        SendOrHold(handler, [handler, command, target] {
            handler->EnqueueShortFrame(command.code, command.payload.data(), target,
                                       Frame::kHeaderA, Frame::kHeaderB);
        });
        break;
    case CommandRoute::Broadcast:
        SendOrHold(handler, [handler, command] {
            // Broadcasts ignore the target and pass a null text.
            handler->SendBroadcastCommand(command.code, command.payload.data(), QString());
        });
        break;
    case CommandRoute::Usb:
        handler->SendUsbFrame(command.code, command.payload.data(), Frame::kPayloadSize);
        break;
    case CommandRoute::None:
        break;
    }
}

void SendBatchCommand(const MData* data, int type, const QString& ip)
{
    if (!data)
        return;
    std::vector<BatchArea> batches = EncodeBatch(*data, type);
    if (batches.empty())
        return;
    MiddleHandler* handler = MiddleHandler::GetInstance();
    const QString target = TargetOrSelected(ip);
    // The batches move into the lambda, so a held send owns its frames.
    SendOrHold(handler, [handler, batches = std::move(batches), target] {
        for (const BatchArea& b : batches)
            handler->EnqueueLongFrame(Frame::kBatchCode, b.area.data(), b.count, target);
    });
}
