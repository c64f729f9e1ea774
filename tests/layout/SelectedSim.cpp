/*
 * Starts a device simulator and drives the shared MiddleHandler through discovery, selection and
 * one full read-back of that device, returning the running simulator. The handler is reset and
 * given a 300 ms inquiry delay first. Each step waits on the one before, and any failure returns
 * nullptr, with a warning unless the broadcast port fails to open.
 */
#include "SelectedSim.h"

#include "DeviceList.h"
#include "MiddleHandler.h"
#include "SearchGroups.h"
#include "SendCommand.h"
#include "TestNet.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>

namespace SelectedSim {

std::unique_ptr<ProcSim> Start(MiddleHandler* h, const QString& statePath)
{
    using namespace TestNet;
    h->ResetForTest();
    MiddleHandler::LinkTimings timings;
    timings.inquiryDelayMs = 300;
    h->SetTimings(timings);
    auto sim = std::make_unique<ProcSim>();
    if (!sim->start({"--device", kDeviceIp1 + ",02:4b:53:00:00:20,," + statePath})) {
        qWarning() << sim->errors();
        // Returning nullptr here or below drops the unique_ptr, so a simulator that did start is
        // destroyed with it.
        return nullptr;
    }
    bool announced = false;
    // Only an announcement with a non-empty address and a MAC counts. The lambda holds a reference
    // to a local, so the connection is dropped right after the search.
    const QMetaObject::Connection c = QObject::connect(
        h, &MiddleHandler::SigMachineIPEvent,
        [&announced](QString ip, BYTE* mac, QString) { announced |= !ip.isEmpty() && mac; });
    if (!h->OpenBroadcastPort(kPcIp, kBroadcastLocalPort))
        return nullptr;
    const bool found = TestSupport::SearchUntil([&] { return announced; });
    QObject::disconnect(c);
    if (!found) {
        qWarning() << "no device announced";
        return nullptr;
    }
    // The spy exists before the inquiries are sent, so an end signal raised during the sends is
    // still counted.
    QSignalSpy end(h, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    h->SelectMachine(kDeviceIp1);
    h->SetUnicastRemote(kDeviceIp1, kDevicePort);
    h->OpenUnicastPort(h->GetBroadcastLocalIp(), kDevicePort);
    SendCommand(nullptr, SEND_HOSTIPCMD, nullptr, QString());
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    if (!TestSupport::WaitReadBackEnds(h, end, 1)) {
        qWarning() << "read-back did not end";
        return nullptr;
    }
    return sim;
}

}  // namespace SelectedSim
