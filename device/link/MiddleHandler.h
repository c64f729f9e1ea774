// The one protocol object of the process: owns the transports, the ordered
// send queue with its sender thread, the device list and the fallback record.
// Every page reaches a device only through it, and it answers with signals.
//
// Threads: the object belongs to the thread that first calls GetInstance,
// which in the program is the GUI thread; everything not marked otherwise
// below belongs to that thread. The transports' receive threads never call
// into it: what they receive is handed to this thread's event loop, so the
// receive path, the records and every signal run on the GUI thread, and the
// pages' slots are called directly. The sender thread runs SendProcess only;
// it shares the send queue (SendQueue: the frames and the sender's state)
// with the GUI thread under queueMutex_, and reaches the network only through
// the transports' locked sendDataTo. The device list has a mutex of its own, but the records
// it hands out (GetCurrentMData, FindMDataByIp) are not locked: the GUI thread
// alone reads and writes them.
#pragma once

#include "Datagram.h"
#include "DeviceList.h"
#include "ReplyDecoder.h"
#include "Frames.h"
#include "SendQueue.h"
#include "MData.h"
#include "MachineRecord.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CoreBroadcastUdp;
class CoreNetWorkUDP;
class SyncTcpClient;
class SyncUSBport;

typedef unsigned char BYTE;

constexpr quint16 kDevicePort = 61214;
constexpr quint16 kBroadcastLocalPort = 61215;

class MiddleHandler : public QObject {
    Q_OBJECT

public:
    // Any thread; the first call creates the object on the calling thread.
    static MiddleHandler* GetInstance();

    // --- The send queue and immediate sends -----------------------------
    // Every frame to a processor joins one queue, in the order asked, with
    // the pause to keep after it before the next frame goes out (a take's
    // pair), and waits for its acknowledgement before the next one goes. The
    // multi-take's broadcasts (EnqueueBroadcastFrame) take their turn in it
    // too, at the broadcast target of the moment they were asked: each goes
    // once everything asked before it has gone out and its pauses are kept,
    // never waiting for an answer; a processor that let its frame go
    // unanswered past the answer wait holds back none of them, and a give-up
    // never takes one with it. A take's frames join whole (EnqueueTake). The
    // enqueues take queueMutex_ and wake the sender; the pages call them from
    // the GUI thread. What is not a command to a processor goes out at once
    // on the calling thread, under the transport's own lock: the search and
    // its answers to announcements, set-IP, the keyboard's frames (the key
    // lamps call SendUsbFrame on the GUI thread). SendBroadcastCommand is
    // the search's entry (any other code sends nothing): it arms a timer of
    // this object, GUI thread only.
    void EnqueueShortFrame(uint16_t code, const uint8_t* payload, const QString& target,
                           uint8_t headerA, uint8_t headerB, int pauseAfterMs = 0);
    void EnqueueLongFrame(uint16_t code, const uint8_t* area, uint8_t count, const QString& target);
    void EnqueueBroadcastFrame(uint16_t code, const uint8_t* payload, int pauseAfterMs = 0);
    // A take's commands (a take's two halves; a quick take's CUT, take and
    // restore) join the queue together, in room of their own that the other
    // frames cannot fill, or none of them does. False when the take was
    // refused: nothing of it was queued, and the caller tells the operator.
    struct TakeFrame {
        uint16_t code = 0;
        Payload payload;
        bool broadcast = false;  // else to target
        QString target;
        int pauseAfterMs = 0;
    };
    bool EnqueueTake(const std::vector<TakeFrame>& frames);
    void SendBroadcastFrame(uint16_t code, const uint8_t* payload, uint8_t headerA, uint8_t headerB);
    void SendBroadcastCommand(uint16_t code, const uint8_t* payload);
    bool SendUsbFrame(uint16_t code, const uint8_t* data, int length);

    // GUI thread. Stop wakes the sender thread and joins it once it has
    // finished its current step.
    void StartSendThread();
    void StopSendThread();

    using Clock = SendQueue::Clock;
    // One step of the sender: sends the next frame, or resends, or gives up.
    // Returns when the next step is due (Clock::time_point::max(): only when
    // woken). The sender thread runs it; tests with the thread stopped call it.
    // It logs and sends after releasing queueMutex_.
    Clock::time_point SendProcess();

    // The link's timings. The defaults are the program's own; tests and
    // benchmarks shorten them, and a test with the sender thread stopped
    // steps the sender on a clock of its own.
    struct LinkTimings {
        // An acknowledgement not in after more than this: the frame goes out
        // again (three times at most, then it is given up).
        int ackTimeoutMs = 2000;
        // The shortest gap between two frames sent to the devices.
        int sendPacingMs = 10;
        // From a search frame to the sort and publication of the device list:
        // the time the devices have to answer.
        int inquiryDelayMs = 3000;
        // The video board's upgrade: a connect gives up on a board that does
        // not answer within tcpConnectMs, a send when the board took nothing
        // for tcpStallMs.
        int tcpConnectMs = 5000;
        int tcpStallMs = 30000;
        // The sender's clock; empty: the steady clock.
        std::function<Clock::time_point()> clock;
    };
    // GUI thread. The acknowledgement wait, the pacing and the clock are set
    // under queueMutex_: the sender thread, woken for it, works
    // with them from its next step on. The inquiry delay holds from the next
    // search, the TCP timeouts from the next connect or send.
    void SetTimings(const LinkTimings& timings);

    // The one seam for tests, which share this process-wide object: on the
    // GUI thread, between cases and at teardown.
    // ResetForTest empties the send queue and the device list, closes both UDP
    // sockets and puts the program's own timings back.
    void ResetForTest();
    // ShutdownForTest stops the sender thread and closes every transport,
    // joining their threads. The program never calls it (the object lives as
    // long as the process).
    void ShutdownForTest();

    // --- Transports ----------------------------------------------------
    // Opening, closing and aiming the UDP and USB transports: GUI thread (one
    // controlling thread per transport; OpenBroadcastPort also empties the
    // device list and stops this object's publishing timer). The USB
    // transport's reader and dispatcher threads are its own.
    bool OpenUnicastPort(const QString& localIp, quint16 port);
    bool OpenBroadcastPort(const QString& localIp, quint16 port);
    bool SetUnicastRemote(const QString& ip, quint16 port);
    bool SetBroadcastRemote(const QString& ip, quint16 port);
    QString GetBroadcastLocalIp() const;
    bool OpenUsbPort(quint16 vendorId, quint16 productId);
    void CloseUsbPort();
    // The video board's upgrade: ConnectTcp and SendTcpData block; they belong to
    // the upgrade worker's thread, never the GUI thread. DisconnectTcp may
    // run on any thread at any time: it wakes a blocked connect or send,
    // which then fails. Connect and send give up as LinkTimings says.
    bool ConnectTcp(const QString& ip, quint16 port);
    void DisconnectTcp();
    bool SendTcpData(const uint8_t* data, int length);

    // --- Device list ---------------------------------------------------
    // GUI thread. The list locks itself; the MData records and the fallback
    // record are read and written without a lock, by the GUI thread alone.
    void SelectMachine(const QString& ip);
    MData* GetCurrentMData();
    QString GetCurrentIp() const;
    MData* FindMDataByIp(const QString& ip, bool* selected);
    QString GetCurrentEthIp() const;
    int GetMachineCount() const;

    // --- Receive path ---------------------------------------------------
    // GUI thread: the transports deliver here through queued calls (the UDP
    // transports as batches, the USB and TCP transports one block each). An
    // acknowledgement frees its slot under queueMutex_ and wakes the sender.
    void ParseNetData(const uint8_t* data, int length, const QString& ip);
    void GetLongCommandParam(const uint8_t* batchFromCode, int available, const QString& ip);
    void ParseUsbData(const uint8_t* data, int length);
    void DispatchCommand(const uint8_t* payload, uint16_t code, int length, const QString& ip);
    void DispatchUsbCommand(const uint8_t* data, uint16_t code, int length);
    void EmitUsbNormalToPc(const uint8_t* data, int length);

    // --- Read-back (GUI thread) -------------------------------------------
    // From the inquiry of a device's whole configuration until that device
    // ends its answer (or has sent nothing for kReadBackQuietMs): the answer
    // comes in many batches, and the pages' coalesced redraws (PageHelper's
    // RedrawCoalescer) wait for SigReadBackDone, so that a read-back costs
    // each of them one redraw instead of one per batch.
    static constexpr int kReadBackQuietMs = 300;
    bool ReadBackUnderWay() const { return readBackUnderWay_; }

    // The frames queued and not yet sent or acknowledged; any thread (each
    // takes queueMutex_).
    int PendingShortFrames() const;
    int PendingLongFrames() const;
    // Nothing left to send: every frame asked went out and was answered, or
    // was given up (SigNetworkTimeOut said so). Any thread.
    bool AllSent() const;

signals:
    // All emitted on the GUI thread. The MAC bytes of SigMachineIPEvent live
    // only as long as the emission.
    void SigMachineIPEvent(QString ip, BYTE* macAddr, QString EthIp);
    void SigHpsEvent(QString ip);
    void SigUIRefreshRequstCmdEnd();
    void SigUIRefreshAllCfg();
    void SigUIRefreshFreeze();
    void SigUiRefreshPresetValid();
    void SigUiRefreshPresetOPResult(int id);
    void SigUIRefreshInputCfg();
    void SigUIRefreshInputSignal(int GId, int PortId);
    void SigUIRefreshInputCrop(int Gid, int Pid);
    void SigUIRefreshInputEdid(int Gid, int Pid);
    void SigUIRefreshInputTile();
    void SigUIRefreshOutputReso();
    void SigUIRefreshOutputWindow(int idx);
    void SigUIRefreshOutputHdmiSetting(int idx);
    void SigUIRefreshLayerData(int idx);
    void SigUIRefreshPictureData(int idx);
    void SigUIRefreshLayerZoomData(int idx);
    void SigUIRefreshLayerChromaKey(int idx);
    void SigUIRefreshTakeData();
    void SigUiRefreshTakeStatus(int Status);
    void SigUIRefreshMachineVer(VerInfo_Enum VerType);
    void SigUIRefreshMachineElectric();
    void SigUIRefreshLogoData(int idx);
    void SigUIRefreshTestPattern(int Status1, int Status2);
    void SigUIRefreshResetFactory(int Status);
    void SigUIRefreshTaskData();
    void SigUIRefreshSyncLock(int Status);
    void SigUIRefreshHDRStatus(int Status);
    void SigUsbNormalToPc(QByteArray data);
    void SigIpBoardVideoFormat(int format);
    // The read-back under way has ended (emitted after its last reply's
    // signals), or was given up.
    void SigReadBackDone();
    // The sender gave up on a frame for the device at ip after its last
    // resend, and on every frame to a device queued behind it: those never go
    // out (the broadcasts queued go on). dropped names every device that lost a frame with it (ip
    // among them), once each, in the order their frames were queued: a selection made while the
    // frame waited is lost with it. Posted by the sender thread, once per give-up.
    void SigNetworkTimeOut(QString ip, QStringList dropped);
    // The send queue emptied: its last frame was answered or sent (a
    // broadcast), or the queue was given up (after SigNetworkTimeOut).
    void SigAllSent();
    // A frame for target found every slot of its kind taken and was not
    // queued: the device never gets that change. Posted, once per frame.
    void SigSendQueueFull(QString target);

public slots:
    void On_ReadBatch(DatagramBatch batch);
    void On_ReadUsbData(QByteArray data);
    void On_TcpReadData(QByteArray data, QString IpAddr);
    void On_InquireTimer();

private:
    MiddleHandler();
    ~MiddleHandler() override;

    void SendThreadProc();
    // Wakes the sender thread: a frame was queued, acknowledged or released.
    void WakeSenderLocked();
    Clock::time_point NowLocked() const;
    void HandleAck(const uint8_t* payload, const QString& ip);
    void HandleDiscovery(uint16_t code, const uint8_t* payload);
    void HandleSetIpConfirmation(const uint8_t* payload);
    void SortMachineList();
    void Carry(DeviceList::Outbox& outbox);
    void EmitRefresh(const RefreshEvent& event);
    // Queues the entries whole under queueMutex_ and wakes the sender; false
    // when they did not fit. Push also tells the loss.
    bool PushAll(std::vector<SendQueue::Entry> entries);
    void Push(SendQueue::Entry entry);
    SendQueue::Entry ShortEntry(uint16_t code, const uint8_t* payload, const QString& target,
                                uint8_t headerA, uint8_t headerB, int pauseAfterMs) const;
    SendQueue::Entry BroadcastEntry(uint16_t code, const uint8_t* payload, int pauseAfterMs) const;
    void BeginReadBack(const QString& ip);
    void EndReadBack();
    void ReadBackTimeout();

    std::unique_ptr<SyncTcpClient> tcp_;
    std::unique_ptr<CoreNetWorkUDP> unicast_;
    std::unique_ptr<CoreBroadcastUdp> broadcast_;
    std::unique_ptr<SyncUSBport> usb_;

    // Queue state, shared by the GUI thread and the sender thread.
    mutable std::mutex queueMutex_;
    SendQueue queue_;
    std::condition_variable senderWake_;
    bool wakePending_ = false;
    std::function<Clock::time_point()> clock_;

    DeviceList devices_;
    MData fallback_;

    std::thread sender_;
    std::atomic<bool> running_{false};
    // Set by SetTimings, from the constructor on; under queueMutex_.
    SendQueue::Timings queueTimings_;
    int inquiryDelayMs_ = 0;

    // --- Discovery: coalesced publishing and set-IP repeats (GUI thread) ---
    static constexpr int64_t kPublishGapMs = 100;
    QTimer* DiscoveryTimer(QTimer*& timer, void (MiddleHandler::*handler)());
    void PublishSoon();
    void PublishDue();
    void ArmSetIpRepeat();
    void RepeatSetIpRequests();
    QTimer* publishTimer_ = nullptr;  // the end of a burst of announcements
    QTimer* setIpTimer_ = nullptr;    // the next set-IP repeat that is due
    int64_t lastSortMs_ = -1;

    // --- Read-back under way (GUI thread) ---
    bool readBackUnderWay_ = false;
    QString readBackIp_;
    // Armed for the end of the quiet time and, when a reply came meanwhile,
    // again for the rest: a read-back's hundreds of replies restart no timer.
    QTimer* readBackTimer_ = nullptr;
    QElapsedTimer readBackHeard_;  // since the device's last reply to the read-back
};
