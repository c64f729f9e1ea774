/*
 * Times a bare read-back. The endpoint hands each received batch to receive, which finds short
 * frames, checks them, decodes data replies into record_ and counts end-of-answer events in ends_.
 * run sends one inquiry and waits for that count to rise, so ready() should be true before run is
 * called.
 */
#include "BareReadBack.h"

#include "BenchUtil.h"
#include "Frames.h"
#include "MiddleHandler.h"
#include "ReplyDecoder.h"

namespace Bench {

BareReadBack::BareReadBack(const QString& pc, const QString& device)
{
    InitFallbackRecord(fallback_);
    endpoint_ = std::make_unique<UdpEndpoint>(UdpEndpoint::Options{}, &owner_,
                                              [this](const DatagramBatch& b) { receive(b); });
    ready_ = endpoint_->openPort(pc, 0) && endpoint_->setRemote(device, kDevicePort);
}

// The program's scan of a datagram for its short frames, checksum first; each
// reply decoded as the program decodes the selected device's.
void BareReadBack::receive(const DatagramBatch& batch)
{
    for (const Datagram& d : batch) {
        const auto* data = reinterpret_cast<const uint8_t*>(d.data.constData());
        // A frame is only read when all of it fits in the datagram; on a sync mismatch the scan
        // moves one byte to find the next frame.
        for (int p = 0; p + Frame::kShortSize <= d.data.size();) {
            const uint8_t* f = data + p;
            if (f[0] != Frame::kShortSync0 || f[1] != Frame::kShortSync1) {
                ++p;
                continue;
            }
            // Advancing before the checksum test skips a bad frame whole instead of rescanning its
            // bytes.
            p += Frame::kShortSize;
            if (!VerifyChecksum(f, Frame::kShortSize - 1, f[Frame::kShortSize - 1]))
                continue;
            const uint16_t code = ReadLe16(f + 4);
            if (!IsDataReplyCode(code))
                continue;
            for (const RefreshEvent& e :
                 DecodeReply(code, f + Frame::kPayloadOffset, record_, fallback_))
                ends_ += e.signal == Refresh::RequstCmdEnd;
        }
    }
}

bool BareReadBack::run()
{
    static const ShortFrame inquiry = BuildShortFrame(0x0600, Payload().data());
    // Only an end counted after this point satisfies the wait, not one from an earlier run.
    const int before = ends_;
    endpoint_->sendData(
        QByteArray(reinterpret_cast<const char*>(inquiry.data()), int(inquiry.size())));
    return WaitFor([&] { return ends_ > before; }, 10000);
}

}  // namespace Bench
