#include "BareReadBack.h"

#include "BenchUtil.h"
#include "Frames.h"
#include "MData.h"
#include "MiddleHandler.h"
#include "ReplyDecoder.h"
#include "UdpEndpoint.h"

#include <QElapsedTimer>
#include <QObject>
#include <cstdio>

namespace Bench {

std::vector<double> BareReadBackCpuMs(const QString& pc, const QString& device, int count)
{
    MData record;
    MData fallback;
    InitFallbackRecord(fallback);
    int ends = 0;
    // The program's scan of a datagram for its short frames, checksum first;
    // each reply decoded as the program decodes the selected device's.
    const auto receive = [&](const DatagramBatch& batch) {
        for (const Datagram& d : batch) {
            const auto* data = reinterpret_cast<const uint8_t*>(d.data.constData());
            for (int p = 0; p + Frame::kShortSize <= d.data.size();) {
                const uint8_t* f = data + p;
                if (f[0] != Frame::kShortSync0 || f[1] != Frame::kShortSync1) {
                    ++p;
                    continue;
                }
                p += Frame::kShortSize;
                if (!VerifyChecksum(f, Frame::kShortSize - 1, f[Frame::kShortSize - 1]))
                    continue;
                const uint16_t code = ReadLe16(f + 4);
                if (!IsDataReplyCode(code))
                    continue;
                for (const RefreshEvent& e :
                     DecodeReply(code, f + Frame::kPayloadOffset, record, fallback))
                    ends += e.signal == Refresh::RequstCmdEnd;
            }
        }
    };
    QObject owner;
    UdpEndpoint endpoint(UdpEndpoint::Options{}, &owner, receive);
    if (!endpoint.openPort(pc, 0) || !endpoint.setRemote(device, kDevicePort))
        return {};
    const ShortFrame inquiry = BuildShortFrame(0x0600, Payload().data());
    const QByteArray inquiryBytes(reinterpret_cast<const char*>(inquiry.data()),
                                  int(inquiry.size()));

    // The first read-back makes the processor send its status frames here.
    const auto readBack = [&] {
        const int before = ends;
        endpoint.sendData(inquiryBytes);
        if (!WaitFor([&] { return ends > before; }, 10000))
            return false;
        WaitFor([] { return false; }, 300);
        return true;
    };
    if (!readBack())
        return {};
    double restMsPerMs = 0;
    {
        QElapsedTimer t;
        t.start();
        const double cpu = ProcessCpuMs();
        WaitFor([] { return false; }, 3000);
        restMsPerMs = (ProcessCpuMs() - cpu) / double(t.elapsed());
    }
    std::vector<double> cpuMs;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        const double cpu = ProcessCpuMs();
        if (!readBack()) {
            std::fprintf(stderr, "bare read-back %d did not end\n", i);
            return {};
        }
        cpuMs.push_back(ProcessCpuMs() - cpu - restMsPerMs * double(t.elapsed()));
    }
    endpoint.closePort();
    return cpuMs;
}

}  // namespace Bench
