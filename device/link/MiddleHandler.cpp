/*
 * Runs the device link as one lazily built object that owns the TCP, unicast, broadcast and USB
 * transports. Outgoing frames become queue entries under queueMutex_. A dedicated sender thread
 * takes each due step, sends outside the mutex and posts give-up and all-sent notices back to this
 * object's thread. Incoming datagrams reach this object's thread in batches and are scanned for
 * short and long frames. Those frames go to acknowledgement, discovery, set-IP or data-reply
 * handling. A whole-configuration inquiry opens a read-back, which ends on the device's end event,
 * another selection or a quiet spell.
 */
#include "MiddleHandler.h"

#include "CoreBroadcastUdp.h"
#include "CoreNetWorkUDP.h"
#include "DeviceLog.h"
#include "ReplyDecoder.h"
#include "SyncTcpClient.h"
#include "SyncUSBport.h"

#include <QMetaType>
#include <QThread>
#include <algorithm>
#include <cstring>

namespace {

std::mutex g_instanceMutex;
std::atomic<MiddleHandler*> g_instance{nullptr};

// The inquiry of a device's whole configuration; the device ends its answer
// with a reply of the same code.
constexpr uint16_t kInquireAllCode = 0x0600;

// A frame to no device is not queued: nothing could acknowledge it, and its
// give-up would empty the queue.
bool Addressed(const QString& target, uint16_t code)
{
    if (target.isEmpty())
        DeviceLog("No device selected: frame 0x%04X not queued", code);
    return !target.isEmpty();
}

}  // namespace

MiddleHandler* MiddleHandler::GetInstance()
{
    // Fast path without the mutex. The acquire load pairs with the release store below, so a
    // non-null pointer is only ever seen with the object fully built.
    MiddleHandler* instance = g_instance.load(std::memory_order_acquire);
    if (instance)
        return instance;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // Checked again under the mutex: two threads may both miss the fast path, and only the first
    // of them builds.
    instance = g_instance.load(std::memory_order_relaxed);
    if (!instance) {
        instance = new MiddleHandler;
        g_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

MiddleHandler::MiddleHandler()
    : QObject(nullptr),
      tcp_(std::make_unique<SyncTcpClient>()),
      unicast_(std::make_unique<CoreNetWorkUDP>()),
      broadcast_(std::make_unique<CoreBroadcastUdp>()),
      usb_(std::make_unique<SyncUSBport>())
{
    // Registered so that a VerInfo_Enum argument can cross queued connections.
    qRegisterMetaType<VerInfo_Enum>("VerInfo_Enum");
    // GetCurrentMData hands out fallback_ whenever no device is current, so it is prepared before
    // anything can ask.
    InitFallbackRecord(fallback_);
    SetTimings(LinkTimings());
    // Broadcasts start aimed at every host on the device port. HandleDiscovery re-aims them for
    // one frame and then restores this target.
    SetBroadcastRemote(QStringLiteral("255.255.255.255"), kDevicePort);

    // Replies arrive as batches: all that a transport received since this
    // thread last came round to it.
    connect(unicast_.get(), SIGNAL(sigReadBatch(DatagramBatch)), this,
            SLOT(On_ReadBatch(DatagramBatch)));
    connect(broadcast_.get(), SIGNAL(sigBroadcastReadBatch(DatagramBatch)), this,
            SLOT(On_ReadBatch(DatagramBatch)));
    connect(usb_.get(), SIGNAL(sigUsbReadData(QByteArray)), this, SLOT(On_ReadUsbData(QByteArray)));
    connect(tcp_.get(), SIGNAL(sigRecvData(QByteArray, QString)), this,
            SLOT(On_TcpReadData(QByteArray, QString)));

    // Started last, so every member SendProcess touches already exists when the thread first runs
    // it.
    StartSendThread();
}

MiddleHandler::~MiddleHandler()
{
    // The read-back is ended first, so SigReadBackDone goes out while the object is whole. The
    // sender thread is then joined before the transports it sends on are closed.
    ShutdownForTest();
}

void MiddleHandler::ShutdownForTest()
{
    EndReadBack();
    StopSendThread();
    unicast_->closePort();
    broadcast_->closePort();
    usb_->closeDevice();
    tcp_->closeConnection();
}

void MiddleHandler::ResetForTest()
{
    // Returns the link to the state the constructor leaves, without stopping the sender thread.
    // The queue is emptied under its mutex because that thread reads it.
    EndReadBack();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.Reset();
    }
    devices_.Clear();
    unicast_->closePort();
    broadcast_->closePort();
    SetTimings(LinkTimings());
    SetBroadcastRemote(QStringLiteral("255.255.255.255"), kDevicePort);
}

void MiddleHandler::SetTimings(const LinkTimings& timings)
{
    // inquiryDelayMs_ and the TCP timeouts are set without the mutex. The ack timeout, pacing and
    // clock are read by the sender thread under queueMutex_, so they change only while it is held.
    inquiryDelayMs_ = timings.inquiryDelayMs;
    tcp_->setTimeouts(timings.tcpConnectMs, timings.tcpStallMs);
    std::lock_guard<std::mutex> lock(queueMutex_);
    queueTimings_.ackTimeoutMs = timings.ackTimeoutMs;
    queueTimings_.pacingMs = timings.sendPacingMs;
    // An empty clock_ makes NowLocked fall back to Clock::now; a supplied function replaces the
    // time source for every queue decision.
    clock_ = timings.clock;
    // A step due by the old timings may now be due earlier.
    WakeSenderLocked();
}

// ---------------------------------------------------------------------------
// Send queues

bool MiddleHandler::PushAll(std::vector<SendQueue::Entry> entries)
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    // On refusal the sender is not woken and false goes back to the caller, which chooses how to
    // report the loss.
    if (!queue_.PushAll(std::move(entries)))
        return false;
    WakeSenderLocked();
    return true;
}

void MiddleHandler::Push(SendQueue::Entry entry)
{
    // Copied before the entry is moved, so the warning and the queued signal can still name the
    // device.
    const QString target = entry.target;
    if (PushAll({std::move(entry)}))
        return;
    // The operator's command never reaches the wall: a failure. Posted, so
    // that a page sending several frames in one go finishes before anyone
    // answers the loss.
    DeviceWarning("Send queue full: a frame for %s was dropped", qPrintable(target));
    QMetaObject::invokeMethod(
        this, [this, target] { emit SigSendQueueFull(target); }, Qt::QueuedConnection);
}

void MiddleHandler::EnqueueShortFrame(uint16_t code, const uint8_t* payload, const QString& target,
                                      uint8_t headerA, uint8_t headerB, int pauseAfterMs)
{
    if (!Addressed(target, code))
        return;
    Push(ShortEntry(code, payload, target, headerA, headerB, pauseAfterMs));
    // The whole-configuration inquiry also opens a read-back wait. BeginReadBack starts a timer
    // owned by this object, so from another thread the call is posted here instead of made
    // directly.
    if (code == kInquireAllCode) {
        if (QThread::currentThread() == thread())
            BeginReadBack(target);
        else
            QMetaObject::invokeMethod(this, [this, target] { BeginReadBack(target); });
    }
}

SendQueue::Entry MiddleHandler::ShortEntry(uint16_t code, const uint8_t* payload,
                                           const QString& target, uint8_t headerA, uint8_t headerB,
                                           int pauseAfterMs) const
{
    // Built on the stack and copied into the entry's QByteArray, so the entry owns its bytes after
    // f is gone.
    const ShortFrame f = BuildShortFrame(code, payload, headerA, headerB);
    SendQueue::Entry entry;
    entry.frame = QByteArray(reinterpret_cast<const char*>(f.data()), int(f.size()));
    entry.target = target;
    entry.port = kDevicePort;
    entry.pauseAfterMs = pauseAfterMs;
    return entry;
}

SendQueue::Entry MiddleHandler::BroadcastEntry(uint16_t code, const uint8_t* payload,
                                               int pauseAfterMs) const
{
    // Aimed at the broadcast target current when the entry is made. SendProcess sends to the
    // entry's own target and port, so a later re-aim does not move a queued frame.
    SendQueue::Entry entry = ShortEntry(code, payload, broadcast_->remoteIp(), Frame::kHeaderA,
                                        Frame::kHeaderB, pauseAfterMs);
    entry.port = broadcast_->remotePort();
    entry.route = SendQueue::Route::Broadcast;
    return entry;
}

bool MiddleHandler::EnqueueTake(const std::vector<TakeFrame>& frames)
{
    std::vector<SendQueue::Entry> entries;
    for (const TakeFrame& f : frames) {
        // Unicast frames with no target are skipped and logged; broadcast frames are always kept.
        if (!f.broadcast && !Addressed(f.target, f.code))
            continue;
        entries.push_back(f.broadcast
                              ? BroadcastEntry(f.code, f.payload.data(), f.pauseAfterMs)
                              : ShortEntry(f.code, f.payload.data(), f.target, Frame::kHeaderA,
                                           Frame::kHeaderB, f.pauseAfterMs));
        entries.back().take = true;
    }
    const size_t count = entries.size();
    // A take with nothing left to queue counts as success. Otherwise the surviving frames go in
    // with one PushAll, under one lock, so no other enqueue can land between them.
    if (count == 0 || PushAll(std::move(entries)))
        return true;
    DeviceWarning("Send queue full: a take of %d frames was not sent", int(count));
    return false;
}

void MiddleHandler::BeginReadBack(const QString& ip)
{
    // Made on first use and parented to this object, so it lives on this object's thread and is
    // deleted with it.
    if (!readBackTimer_) {
        readBackTimer_ = new QTimer(this);
        readBackTimer_->setSingleShot(true);
        connect(readBackTimer_, &QTimer::timeout, this, &MiddleHandler::ReadBackTimeout);
    }
    // Another device's read-back in the middle ends the wait for the first's.
    readBackUnderWay_ = true;
    readBackIp_ = ip;
    // readBackHeard_ measures the quiet time and is restarted by each data reply from readBackIp_
    // in DispatchCommand. The timer only decides when to look at it.
    readBackHeard_.start();
    readBackTimer_->start(kReadBackQuietMs);
}

// The device sent nothing of its answer for kReadBackQuietMs (each reply
// starts the quiet time afresh).
void MiddleHandler::ReadBackTimeout()
{
    if (!readBackUnderWay_)
        return;
    const qint64 quiet = readBackHeard_.elapsed();
    // Replies restart readBackHeard_ but not the timer, so the timer waits only the remainder.
    // With a quiet time of 3000 ms and the last reply 1200 ms ago, it restarts for 1800 ms.
    if (quiet < kReadBackQuietMs) {
        readBackTimer_->start(int(kReadBackQuietMs - quiet));
        return;
    }
    DeviceWarning("Read-back of %s: no end after %d ms of quiet", qPrintable(readBackIp_),
                  kReadBackQuietMs);
    EndReadBack();
}

void MiddleHandler::EndReadBack()
{
    // Repeated calls do nothing, so SigReadBackDone is emitted once per read-back, whichever path
    // arrives first. The paths are the end event, another selection, the quiet limit, a reset and
    // a shutdown.
    if (!readBackUnderWay_)
        return;
    readBackUnderWay_ = false;
    readBackIp_.clear();
    if (readBackTimer_)
        readBackTimer_->stop();
    emit SigReadBackDone();
}

void MiddleHandler::EnqueueLongFrame(uint16_t code, const uint8_t* area, uint8_t count,
                                     const QString& target)
{
    if (target.isEmpty()) {
        DeviceLog("No device selected: batch frame 0x%04X not queued", code);
        return;
    }
    const LongFrame f = BuildLongFrame(code, area, count);
    SendQueue::Entry entry;
    entry.frame = QByteArray(reinterpret_cast<const char*>(f.data()), int(f.size()));
    entry.target = target;
    // pauseAfterMs, route and the take mark keep the Entry's defaults.
    entry.port = kDevicePort;
    Push(std::move(entry));
}

void MiddleHandler::StartSendThread()
{
    // A second call while the thread exists starts nothing and leaves the queue untouched.
    if (sender_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Reset before the thread exists, so its first SendProcess starts from an empty queue and
        // no stale wake-up.
        queue_.Reset();
        wakePending_ = false;
    }
    // Written before the std::thread is constructed, which orders this store before any read by
    // the new thread.
    running_ = true;
    sender_ = std::thread(&MiddleHandler::SendThreadProc, this);
}

void MiddleHandler::StopSendThread()
{
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Cleared under queueMutex_ and followed by a wake. A sender that has just checked its
        // predicate therefore cannot fall asleep and miss the stop.
        running_ = false;
        WakeSenderLocked();
    }
    // joinable makes a second stop harmless, as when the destructor runs after ShutdownForTest.
    if (sender_.joinable())
        sender_.join();
}

void MiddleHandler::WakeSenderLocked()
{
    // The flag makes a wake-up sticky. A notify that comes while the sender is busy in SendProcess
    // still satisfies its next wait predicate. Callers hold queueMutex_.
    wakePending_ = true;
    senderWake_.notify_one();
}

MiddleHandler::Clock::time_point MiddleHandler::NowLocked() const
{
    return clock_ ? clock_() : Clock::now();
}

// The sender sleeps until its next step is due: the end of the pacing gap, the
// end of the acknowledgement wait, or a wake-up by an enqueue, an
// acknowledgement or a search broadcast. Idle, it does not wake at all.
void MiddleHandler::SendThreadProc()
{
    while (running_) {
        const Clock::time_point due = SendProcess();
        std::unique_lock<std::mutex> lock(queueMutex_);
        auto woken = [this] { return wakePending_ || !running_; };
        // Time_point max() is SendProcess's way of saying nothing is due, so the sender waits only
        // for a wake-up or a stop.
        if (due == Clock::time_point::max())
            senderWake_.wait(lock, woken);
        else
            senderWake_.wait_until(lock, due, woken);
        // Cleared however the wait ended, so the next sleep needs a fresh wake-up or its own due
        // time.
        wakePending_ = false;
    }
}

MiddleHandler::Clock::time_point MiddleHandler::SendProcess()
{
    SendQueue::Step step;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The queue and clock are read only here under the mutex; the rest of this call works from
        // the copied step.
        step = queue_.Next(NowLocked(), queueTimings_);
    }
    // Logged and sent outside the queue's mutex: neither may hold up the GUI
    // thread's enqueues and acknowledgements.
    // A give-up loses the operator's queued commands: a failure, shown by
    // default; a resend is only a diagnostic.
    if (step.log == SendQueue::Step::Log::GiveUp) {
        DeviceWarning("The Network is TimeOut\n");
        const QString givenUp = step.givenUp;
        const QStringList dropped = step.dropped;
        // Posted to this object's thread, because this code runs on the sender thread.
        QMetaObject::invokeMethod(
            this, [this, givenUp, dropped] { emit SigNetworkTimeOut(givenUp, dropped); },
            Qt::QueuedConnection);
    } else if (step.log == SendQueue::Step::Log::Resend) {
        DeviceLog("Resend the command \n");
    }
    // An empty frame means this step has nothing to put on the wire, for example during a pacing
    // gap or an acknowledgement wait.
    if (!step.frame.isEmpty()) {
        // Target and send are one step of the transport: a selection or a
        // re-aimed broadcast on the GUI thread cannot redirect this frame.
        // An unsent frame to a processor times out like an unacknowledged one.
        if (step.route == SendQueue::Route::Broadcast)
            broadcast_->sendDataTo(step.target, step.port, step.frame);
        else
            unicast_->sendDataTo(step.target, step.port, step.frame);
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Stamp gets the time after the send has returned, and its result replaces the due time
        // that Next gave.
        step.due = queue_.Stamp(NowLocked(), queueTimings_);
    }
    // Posted to this object's thread like the give-up notice.
    if (step.emptied)
        QMetaObject::invokeMethod(this, [this] { emit SigAllSent(); }, Qt::QueuedConnection);
    return step.due;
}

void MiddleHandler::HandleAck(const uint8_t* payload, const QString& ip)
{
    bool emptied = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Byte 0 and the little-endian word at bytes 1..2 of the payload, together with the
        // sender's address, go to Acknowledge. An ack it does not accept changes nothing and wakes
        // no one.
        if (!queue_.Acknowledge(ReadLe16(payload + 1), payload[0], ip))
            return;
        emptied = queue_.Empty();
        // Woken so that the next frame goes out now rather than at the end of the acknowledgement
        // wait.
        WakeSenderLocked();
    }
    // Emitted directly, not posted: acks arrive here through On_ReadBatch on this object's thread.
    if (emptied)
        emit SigAllSent();
}

int MiddleHandler::PendingShortFrames() const
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.PendingShort();
}

int MiddleHandler::PendingLongFrames() const
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.PendingLong();
}

bool MiddleHandler::AllSent() const
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.Empty();
}

// ---------------------------------------------------------------------------
// Immediate sends

void MiddleHandler::SendBroadcastFrame(uint16_t code, const uint8_t* payload, uint8_t headerA,
                                       uint8_t headerB)
{
    // Skips the queue: sent at once to the broadcast socket's current target, with no pacing and
    // no acknowledgement wait.
    const ShortFrame f = BuildShortFrame(code, payload, headerA, headerB);
    broadcast_->sendData(QByteArray(reinterpret_cast<const char*>(f.data()), int(f.size())));
}

void MiddleHandler::EnqueueBroadcastFrame(uint16_t code, const uint8_t* payload, int pauseAfterMs)
{
    Push(BroadcastEntry(code, payload, pauseAfterMs));
}

void MiddleHandler::SendBroadcastCommand(uint16_t code, const uint8_t* payload)
{
    // The search's entry alone: anything else sent here would arm the
    // publishing of the device list and resend the frame on the wire.
    if (code != kSearchCode) {
        DeviceWarning("Broadcast 0x%04X is no search: nothing sent", code);
        return;
    }
    SendBroadcastFrame(code, payload, Frame::kHeaderA, Frame::kHeaderB);
    // The device list is sorted and published inquiryDelayMs_ after the search, which gives the
    // devices that long to answer.
    QTimer::singleShot(inquiryDelayMs_, this, SLOT(On_InquireTimer()));
    // A frame awaiting its acknowledgement goes out again at the next step,
    // without counting as a resend.
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.SendAgainNow();
    WakeSenderLocked();
}

bool MiddleHandler::SendUsbFrame(uint16_t code, const uint8_t* data, int length)
{
    // The write result is returned as it is; nothing is queued or retried for USB.
    const UsbTransfer t = BuildUsbTransfer(code, data, length);
    return usb_->writePacket(t.data(), int(t.size()));
}

// ---------------------------------------------------------------------------
// Pass-through to the transports

bool MiddleHandler::OpenUnicastPort(const QString& localIp, quint16 port)
{
    return unicast_->openPort(localIp, port);
}

bool MiddleHandler::OpenBroadcastPort(const QString& localIp, quint16 port)
{
    // A new search step starts from an empty list, even when the bind below fails.
    devices_.Clear();
    // A publication still due belongs to the list just emptied.
    if (publishTimer_)
        publishTimer_->stop();
    return broadcast_->openPort(localIp, port);
}

bool MiddleHandler::SetUnicastRemote(const QString& ip, quint16 port)
{
    return unicast_->setRemote(ip, port);
}

bool MiddleHandler::SetBroadcastRemote(const QString& ip, quint16 port)
{
    return broadcast_->setRemote(ip, port);
}

QString MiddleHandler::GetBroadcastLocalIp() const
{
    return broadcast_->localIp();
}

bool MiddleHandler::OpenUsbPort(quint16 vendorId, quint16 productId)
{
    // Closed first, so that each open starts from a closed device.
    usb_->closeDevice();
    return usb_->openDevice(vendorId, productId);
}

void MiddleHandler::CloseUsbPort()
{
    usb_->closeDevice();
}

bool MiddleHandler::ConnectTcp(const QString& ip, quint16 port)
{
    return tcp_->connectTo(ip, port);
}

void MiddleHandler::DisconnectTcp()
{
    tcp_->closeConnection();
}

bool MiddleHandler::SendTcpData(const uint8_t* data, int length)
{
    // A negative length is refused before any QByteArray is built from data.
    if (length < 0)
        return false;
    return tcp_->sendData(QByteArray(reinterpret_cast<const char*>(data), length));
}

void MiddleHandler::On_TcpReadData(QByteArray, QString)
{
    // The video board's answers during an upgrade carry nothing we act on.
}

// ---------------------------------------------------------------------------
// Device list

void MiddleHandler::SelectMachine(const QString& ip)
{
    devices_.SelectMachine(ip);
    // The pages now show another record: they wait for no other device.
    if (readBackUnderWay_ && ip != readBackIp_)
        EndReadBack();
}

MData* MiddleHandler::GetCurrentMData()
{
    // Never null: with no current device, the pages read and write fallback_.
    MData* current = devices_.CurrentMData();
    return current ? current : &fallback_;
}

QString MiddleHandler::GetCurrentIp() const
{
    return devices_.CurrentIp();
}

MData* MiddleHandler::FindMDataByIp(const QString& ip, bool* selected)
{
    return devices_.FindMDataByIp(ip, selected);
}

QString MiddleHandler::GetCurrentEthIp() const
{
    return devices_.CurrentEthIp();
}

int MiddleHandler::GetMachineCount() const
{
    return devices_.Count();
}

void MiddleHandler::On_InquireTimer()
{
    SortMachineList();
}

void MiddleHandler::SortMachineList()
{
    // Stamped before sorting, so PublishSoon measures its gap from this sort whichever path called
    // it.
    lastSortMs_ = DeviceList::NowMs();
    // A coalesced publication still due is covered by this one.
    if (publishTimer_)
        publishTimer_->stop();
    // The interfaces are asked here, not under the list's mutex.
    const LocalNetmasks locals = LocalInterfaceNetmasks();
    DeviceList::Outbox outbox;
    devices_.SortMachineList(GetBroadcastLocalIp(), locals, lastSortMs_, outbox);
    Carry(outbox);
}

// Carries out what the list decided, outside its mutex: listeners of
// SigMachineIPEvent select a device and send at once.
void MiddleHandler::Carry(DeviceList::Outbox& outbox)
{
    // The order is log lines, then set-IP frames, then announcements. Frames a listener sends in
    // answer to an announcement therefore follow the set-IP requests.
    for (const QString& line : outbox.log)
        DeviceLog("%s", qPrintable(line));
    for (const Payload& request : outbox.setIpRequests)
        SendBroadcastFrame(kSetIpCode, request.data(), Frame::kHeaderA, Frame::kHeaderB);
    // Repeats are armed only when this pass sent requests; RepeatSetIpRequests arms them again
    // itself.
    if (!outbox.setIpRequests.empty())
        ArmSetIpRepeat();
    for (DeviceList::Announcement& a : outbox.announcements) {
        // An empty address announces no device, so listeners get empty strings and a null MAC.
        if (a.ip.isEmpty())
            emit SigMachineIPEvent(QString(), nullptr, QString());
        else
            emit SigMachineIPEvent(a.ip, a.mac.data(), a.ethIp);
    }
}

void MiddleHandler::HandleDiscovery(uint16_t code, const uint8_t* payload)
{
    const QString localIp = GetBroadcastLocalIp();
    // Unless the list asks for an answer, nothing is sent, re-aimed or published.
    if (!devices_.HandleDiscoveryReply(code, payload, localIp))
        return;
    // An announcement: answer the device directly with our search frame, then
    // aim the broadcasts at everyone again, and publish.
    SetBroadcastRemote(Ipv4Text(payload + 9), kDevicePort);
    Payload search;
    search.set8(0, 0xFF);
    const auto octets = Ipv4Octets(localIp);
    for (int i = 0; i < 4; ++i)
        search.set8(1 + i, octets[size_t(i)]);
    SendBroadcastFrame(kSearchCode, search.data(), Frame::kHeaderA, Frame::kHeaderB);
    SetBroadcastRemote(QStringLiteral("255.255.255.255"), kDevicePort);
    PublishSoon();
}

void MiddleHandler::HandleSetIpConfirmation(const uint8_t* payload)
{
    DeviceList::Outbox outbox;
    devices_.HandleSetIpConfirmation(payload, outbox);
    Carry(outbox);
}

// ---------------------------------------------------------------------------
// Discovery: coalesced publishing and set-IP repeats

QTimer* MiddleHandler::DiscoveryTimer(QTimer*& timer, void (MiddleHandler::*handler)())
{
    // Creates the single-shot timer on first use and stores it through the reference, so each
    // timer pointer gets its own timer bound to its own handler.
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, handler);
    }
    return timer;
}

// The first announcement after a quiet spell is published at once; the rest
// of a burst waits for the end of the gap, so that a flood of announcements
// costs one sort and one publication per kPublishGapMs.
void MiddleHandler::PublishSoon()
{
    QTimer* timer = DiscoveryTimer(publishTimer_, &MiddleHandler::PublishDue);
    // A publication already waiting covers this announcement too.
    if (timer->isActive())
        return;
    const int64_t since = DeviceList::NowMs() - lastSortMs_;
    // A negative lastSortMs_ counts as no sort yet. With a gap of 500 ms and the last sort 200 ms
    // ago, the timer is set for 300 ms.
    if (lastSortMs_ < 0 || since >= kPublishGapMs) {
        SortMachineList();
        return;
    }
    timer->start(int(kPublishGapMs - since));
}

void MiddleHandler::PublishDue()
{
    // The list emptied meanwhile (a new search step): nothing is due.
    if (devices_.Count() > 0)
        SortMachineList();
}

void MiddleHandler::ArmSetIpRepeat()
{
    QTimer* timer = DiscoveryTimer(setIpTimer_, &MiddleHandler::RepeatSetIpRequests);
    const int64_t due = devices_.NextSetIpRepeatMs();
    // A negative time means no request awaits a repeat, so the timer is stopped.
    if (due < 0) {
        timer->stop();
        return;
    }
    // Clamped at 0, so a repeat already overdue fires on the next event-loop turn.
    timer->start(int(std::max<int64_t>(0, due - DeviceList::NowMs())));
}

void MiddleHandler::RepeatSetIpRequests()
{
    DeviceList::Outbox outbox;
    devices_.RepeatSetIpRequests(DeviceList::NowMs(), outbox);
    Carry(outbox);
    // Armed again after each pass, so repeats go on until the list reports none due.
    ArmSetIpRepeat();
}

// ---------------------------------------------------------------------------
// Receive path

void MiddleHandler::On_ReadBatch(DatagramBatch batch)
{
    // Each datagram is parsed alone with its own sender address, so no frame is pieced together
    // across datagrams.
    for (const Datagram& d : batch)
        ParseNetData(reinterpret_cast<const uint8_t*>(d.data.constData()), d.data.size(), d.sender);
}

void MiddleHandler::ParseNetData(const uint8_t* data, int length, const QString& ip)
{
    // Scans for a short sync pair or the long sync sequence. Any other byte is skipped on its own
    // until a frame start lines up.
    int p = 0;
    while (p < length) {
        const int left = length - p;
        if (left >= 2 && data[p] == Frame::kShortSync0 && data[p + 1] == Frame::kShortSync1) {
            // A truncated frame ends the scan of this buffer; its bytes are not kept for the next
            // datagram.
            if (left < Frame::kShortSize)
                return;
            const uint8_t* f = data + p;
            // Advanced past the whole frame before it is checked, so a frame with a bad checksum
            // is skipped whole rather than searched for syncs.
            p += Frame::kShortSize;
            // The checksum covers every byte but the last and is compared with the last. The code
            // word is read little-endian at offset 4.
            if (VerifyChecksum(f, Frame::kShortSize - 1, f[Frame::kShortSize - 1]))
                DispatchCommand(f + Frame::kPayloadOffset, ReadLe16(f + 4), Frame::kPayloadSize, ip);
            else
                DeviceLog("chech Sum Error\n");
        } else if (left >= int(Frame::kLongSync.size()) &&
                   std::equal(Frame::kLongSync.begin(), Frame::kLongSync.end(), data + p)) {
            if (left < Frame::kLongSize)
                return;
            const uint8_t* f = data + p;
            p += Frame::kLongSize;
            if (VerifyChecksum(f, Frame::kLongSize - 1, f[Frame::kLongSize - 1]))
                GetLongCommandParam(f + 8, Frame::kLongSize - 8, ip);
            else
                DeviceLog("chech Sum Error\n");
        } else {
            ++p;
        }
    }
}

void MiddleHandler::GetLongCommandParam(const uint8_t* batch, int available, const QString& ip)
{
    // batch points at the code; the area starts 6 bytes later.
    constexpr int kAreaFromCode = Frame::kLongAreaOffset - 8;
    // Only the batch code with a complete area is unpacked; any other long frame is ignored.
    if (available < kAreaFromCode + Frame::kLongAreaSize || ReadLe16(batch) != Frame::kBatchCode)
        return;
    const int count = batch[2];
    DeviceLog("GetLongCommandParam B_Frac_Num:%d", count);
    // The area holds count short frames back to back, capped at the area's size. With count 3, 3 ×
    // kShortSize bytes are scanned; a count too large for the area is cut to the area.
    const int span = std::min(count * Frame::kShortSize, Frame::kLongAreaSize);
    // The embedded frames go through the same scan, so each is checked and dispatched like one
    // sent alone.
    ParseNetData(batch + kAreaFromCode, span, ip);
}

void MiddleHandler::On_ReadUsbData(QByteArray data)
{
    ParseUsbData(reinterpret_cast<const uint8_t*>(data.constData()), data.size());
}

void MiddleHandler::ParseUsbData(const uint8_t* data, int length)
{
    int p = 0;
    while (p < length) {
        // USB frames vary in length. Byte 6 holds the data length n, the data starts at 7, and the
        // checksum is at 7+n, so a frame is n+8 bytes. With n 4, the data is at 7..10, the
        // checksum at 11, and the next frame starts at p+12.
        if (length - p >= 2 && data[p] == Frame::kShortSync0 && data[p + 1] == Frame::kShortSync1) {
            // The length byte at p+6 must be inside the buffer before it is read.
            if (p + 6 >= length)
                return;
            const int n = data[p + 6];
            if (p + n + 8 > length)
                return;
            const uint8_t* f = data + p;
            p += n + 8;
            // The checksum covers bytes 3 to n+6: the n+4 bytes from after the sync through the
            // end of the data.
            if (VerifyChecksum(f + 3, n + 4, f[n + 7]))
                DispatchUsbCommand(f + 7, ReadLe16(f + 4), n);
            else
                DeviceLog("chech Sum Error\n");
        } else {
            ++p;
        }
    }
}

void MiddleHandler::DispatchUsbCommand(const uint8_t* data, uint16_t code, int length)
{
    // Only key reports are passed on; any other USB code is dropped.
    if (code == Frame::kKeyReportCode)
        EmitUsbNormalToPc(data, length);
}

void MiddleHandler::EmitUsbNormalToPc(const uint8_t* data, int length)
{
    emit SigUsbNormalToPc(QByteArray(reinterpret_cast<const char*>(data), length));
}

void MiddleHandler::DispatchCommand(const uint8_t* payload, uint16_t code, int, const QString& ip)
{
    if (code != 0x0500)
        DeviceLog("CommandType:%x IPAddr:%s", code, qPrintable(ip));

    switch (code) {
    case Frame::kAckCode:
        HandleAck(payload, ip);
        return;
    case kSearchCode:
    case kAnnounceCode:
        HandleDiscovery(code, payload);
        return;
    case kSetIpCode:
        HandleSetIpConfirmation(payload);
        return;
    default:
        break;
    }
    // Codes that are not data replies stop here, after acks, discovery and set-IP were handled
    // above.
    if (!IsDataReplyCode(code))
        return;

    bool selected = false;
    // selected tells whether the record belongs to the current device; only then do the pages hear
    // of the change.
    MData* record = FindMDataByIp(ip, &selected);
    const bool readBackReply = readBackUnderWay_ && ip == readBackIp_;
    // Any data reply from the read-back device restarts the quiet time, even when no record
    // matches it.
    if (readBackReply)
        readBackHeard_.start();
    if (record) {
        // Decoded into the device's record whether or not it is selected. The read-back is checked
        // again after the refresh signals, because their listeners run at once and may already
        // have ended it.
        const RefreshEvents events = DecodeReply(code, payload, *record, fallback_);
        if (selected)
            for (const RefreshEvent& e : events)
                EmitRefresh(e);
        // The device's end of its answer; the pages' redraws follow it.
        if (readBackReply && readBackUnderWay_)
            for (const RefreshEvent& e : events)
                if (e.signal == Refresh::RequstCmdEnd) {
                    // Ended at the first end event, so SigReadBackDone goes out once, after the
                    // redraw signals above.
                    EndReadBack();
                    break;
                }
    }
    // Raised for heartbeat codes even when no record matches the sender.
    if (RaisesHeartbeat(code))
        emit SigHpsEvent(ip);
}

void MiddleHandler::EmitRefresh(const RefreshEvent& e)
{
    // Each decoded event maps to one signal; arg1 and arg2 are passed on only to signals that take
    // them.
    switch (e.signal) {
    case Refresh::RequstCmdEnd: emit SigUIRefreshRequstCmdEnd(); break;
    case Refresh::AllCfg: emit SigUIRefreshAllCfg(); break;
    case Refresh::Freeze: emit SigUIRefreshFreeze(); break;
    case Refresh::PresetValid: emit SigUiRefreshPresetValid(); break;
    case Refresh::PresetOPResult: emit SigUiRefreshPresetOPResult(e.arg1); break;
    case Refresh::InputCfg: emit SigUIRefreshInputCfg(); break;
    case Refresh::InputSignal: emit SigUIRefreshInputSignal(e.arg1, e.arg2); break;
    case Refresh::InputCrop: emit SigUIRefreshInputCrop(e.arg1, e.arg2); break;
    case Refresh::InputEdid: emit SigUIRefreshInputEdid(e.arg1, e.arg2); break;
    case Refresh::InputTile: emit SigUIRefreshInputTile(); break;
    case Refresh::OutputReso: emit SigUIRefreshOutputReso(); break;
    case Refresh::OutputWindow: emit SigUIRefreshOutputWindow(e.arg1); break;
    case Refresh::OutputHdmiSetting: emit SigUIRefreshOutputHdmiSetting(e.arg1); break;
    case Refresh::LayerData: emit SigUIRefreshLayerData(e.arg1); break;
    case Refresh::PictureData: emit SigUIRefreshPictureData(e.arg1); break;
    case Refresh::LayerZoomData: emit SigUIRefreshLayerZoomData(e.arg1); break;
    case Refresh::LayerChromaKey: emit SigUIRefreshLayerChromaKey(e.arg1); break;
    case Refresh::TakeData: emit SigUIRefreshTakeData(); break;
    case Refresh::TakeStatus: emit SigUiRefreshTakeStatus(e.arg1); break;
    case Refresh::MachineVer: emit SigUIRefreshMachineVer(static_cast<VerInfo_Enum>(e.arg1)); break;
    case Refresh::MachineElectric: emit SigUIRefreshMachineElectric(); break;
    case Refresh::LogoData: emit SigUIRefreshLogoData(e.arg1); break;
    case Refresh::TestPattern: emit SigUIRefreshTestPattern(e.arg1, e.arg2); break;
    case Refresh::ResetFactory: emit SigUIRefreshResetFactory(e.arg1); break;
    case Refresh::TaskData: emit SigUIRefreshTaskData(); break;
    case Refresh::SyncLock: emit SigUIRefreshSyncLock(e.arg1); break;
    case Refresh::HDRStatus: emit SigUIRefreshHDRStatus(e.arg1); break;
    case Refresh::IpBoardVideoFormat: emit SigIpBoardVideoFormat(e.arg1); break;
    }
}
