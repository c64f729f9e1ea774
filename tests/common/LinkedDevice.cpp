/*
 * Drives a simulated processor through the middle handler as the program would: it starts procsim
 * with device arguments, broadcasts a search, collects announced addresses and boards from the
 * handler's signal, selects one device and waits for its full read-back. link() runs start, search
 * and read-back in that order. settle() waits for a version reply and an idle sender before
 * marking the frame log. diffWithSim() compares the handler's record of a device with the state
 * procsim dumps for it.
 */
#include "LinkedDevice.h"

#include "MDataJson.h"
#include "MiddleHandler.h"
#include "SearchGroups.h"
#include "SendCommand.h"
#include "TestNet.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

QStringList LinkedDevice::oneDevice(const QString& ip, const QStringList& extra)
{
    // One device at ip with kMac1 and state z7050-1.json; the caller's extra arguments come last.
    return QStringList{"--device", ip + "," + kMac1, "--state", ProcSim::stateFile("z7050-1.json")} +
           extra;
}

QStringList LinkedDevice::twoDevices(const QStringList& extra)
{
    // The second device's entry leaves its third field empty and names its own state file.
    return QStringList{"--device",
                       TestNet::kDeviceIp1 + "," + kMac1 + "," + TestNet::kDeviceIp3,
                       "--device",
                       TestNet::kDeviceIp2 + "," + kMac2 + ",," + ProcSim::stateFile("z7050-2.json"),
                       "--state",
                       ProcSim::stateFile("z7050-1.json")} +
           extra;
}

LinkedDevice::LinkedDevice(QObject* parent)
    : QObject(parent),
      h_(MiddleHandler::GetInstance()),
      sim_(new ProcSim(this)),
      frames_(sim_)
{
    // Counts only announcements with both an address and a MAC. announced_ and boards_ grow
    // together, so one index refers to one device.
    connect(h_, &MiddleHandler::SigMachineIPEvent, this, [this](QString ip, BYTE* mac, QString eth) {
        if (!ip.isEmpty() && mac) {
            announced_ << ip;
            boards_ << eth;
        }
    });
}

LinkedDevice::~LinkedDevice()
{
    stop();
}

bool LinkedDevice::start(const QStringList& procsimArgs)
{
    frames_ = FrameLog(sim_);  // a new log: marks of the old one do not apply
    if (sim_->start(procsimArgs))
        return true;
    qWarning() << "procsim did not start:" << sim_->errors();
    return false;
}

void LinkedDevice::stop()
{
    sim_->stop();
}

bool LinkedDevice::search()
{
    announced_.clear();
    boards_.clear();
    // The search command goes out only once the broadcast port is open.
    if (!h_->OpenBroadcastPort(TestNet::kPcIp, kBroadcastLocalPort))
        return false;
    const auto octets = Ipv4Octets(TestNet::kPcIp);
    SendCommand(octets.data(), SEND_SEARCHCMD, nullptr, QString());
    SearchHostIp = TestNet::kPcIp;
    return true;
}

bool LinkedDevice::waitForDevices(int count, int timeoutMs)
{
    // Each announcement is appended, so a device that answers twice counts twice toward count.
    return QTest::qWaitFor([&] { return announced_.size() >= count; }, timeoutMs);
}

void LinkedDevice::select(const QString& ip)
{
    h_->SelectMachine(ip);
    h_->SetUnicastRemote(ip, kDevicePort);
    h_->OpenUnicastPort(h_->GetBroadcastLocalIp(), kDevicePort);
}

bool LinkedDevice::selectAndReadBack(const QString& ip, int timeoutMs)
{
    // The spy is created before selecting and sending, so an end that is signalled during those
    // calls is still caught.
    QSignalSpy end(h_, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    select(ip);
    SendCommand(nullptr, SEND_HOSTIPCMD, nullptr, QString());
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    if (TestSupport::WaitReadBackEnds(h_, end, 1, timeoutMs))
        return true;
    const QList<QJsonObject> log = sim_->logLines();
    qWarning() << "the read-back of" << ip << "did not end; procsim logged" << log.size()
               << "lines, the last" << (log.isEmpty() ? QJsonObject() : log.last());
    return false;
}

bool LinkedDevice::link(const QStringList& procsimArgs, const QString& ip)
{
    announced_.clear();
    boards_.clear();
    if (!start(procsimArgs) || !h_->OpenBroadcastPort(TestNet::kPcIp, kBroadcastLocalPort))
        return false;
    if (!TestSupport::SearchUntil([&] { return announced_.contains(ip); })) {
        qWarning() << "no announcement of" << ip << "; announced:" << announced_;
        return false;
    }
    return selectAndReadBack(ip);
}

bool LinkedDevice::settle()
{
    bool answered = false;
    // The lambda captures a local by reference. Disconnecting before returning keeps a late
    // version reply from writing to it.
    const QMetaObject::Connection c =
        connect(h_, &MiddleHandler::SigUIRefreshMachineVer,
                [&answered](VerInfo_Enum kind) { answered |= kind == VER_ETHBOARD; });
    const uint8_t kind = VER_ETHBOARD;
    SendCommand(&kind, SEND_INQUIREVERCMD, nullptr, QString());
    (void)QTest::qWaitFor([&] { return answered; }, 10000);
    disconnect(c);
    // The log is marked only when the board answered and the sender is idle.
    if (!answered || !TestSupport::WaitSenderIdle(h_))
        return false;
    frames_.mark();
    return true;
}

QStringList LinkedDevice::diffWithSim(const QString& ip, const QStringList& ignored) const
{
    bool selected = false;
    // The selected flag is filled in but not used here.
    MData* record = h_->FindMDataByIp(ip, &selected);
    if (!record)
        return {"no record for " + ip};
    return CompareMDataJson(sim_->dumpedState(ip), MDataToJson(*record), ignored);
}
