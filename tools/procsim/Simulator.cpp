/*
 * Simulates processor devices on UDP port 61214, each with its own socket on its own address, plus
 * one shared socket for limited broadcasts. A datagram is read with its kernel receive stamp and
 * split into frames by ScanDatagram. Discovery, addressing and take frames are answered at once;
 * all other frames pass through the Device's Processor, and are acknowledged and answered. Every
 * reply goes through the Simulator's outbox, which paces sending and writes the log line only when
 * the datagram leaves. Each handled frame rewrites the JSON state dump before its acknowledgement
 * is queued, and start() must succeed before any traffic flows.
 */
#include "Simulator.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <time.h>

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QSaveFile>

namespace sim {

namespace {
// Source of the foreign copies of replies; start() fails when this address cannot be bound on the
// machine.
const QHostAddress kForeignAddress(QStringLiteral("192.168.1.30"));
// Datagrams per millisecond tick: a burst stays well inside an 8 KB receive
// buffer (the size a PC may be held to), as the real device's pace does.
const int kDrainBurst = 4;

QString PeerText(const Peer& p)
{
    return QStringLiteral("%1:%2").arg(QHostAddress(p.addr.toIPv4Address()).toString()).arg(p.port);
}

// True when every byte in [from, from + count) is 0x55, and also when count is zero; setIp takes
// such a field to mean "keep the current value".
bool AllFill(const Bytes32& p, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        if (p.u8(i) != 0x55)
            return false;
    return true;
}

// Reads four bytes most significant first: bytes 10, 0, 0, 5 at `at` give 0x0A000005.
quint32 IpAt(const Bytes32& p, int at)
{
    return quint32(p.u8(at)) << 24 | quint32(p.u8(at + 1)) << 16 | quint32(p.u8(at + 2)) << 8 |
           quint32(p.u8(at + 3));
}

// An empty path yields a default State. Normalise runs either way, and *out is only written on
// success.
bool LoadState(const QString& path, State* out, QString* error)
{
    State s;
    if (!path.isEmpty()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read state %1: %2").arg(path, f.errorString());
            return false;
        }
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
        if (!doc.isObject()) {
            *error = QStringLiteral("state %1 is no JSON object: %2").arg(path, pe.errorString());
            return false;
        }
        s = StateFromJson(doc.object());
    }
    Normalise(s);
    *out = s;
    return true;
}
}  // namespace

QString IpText(quint32 ip)
{
    return QHostAddress(ip).toString();
}

// ---------------------------------------------------------------- Device

Device::Device(Simulator* sim, const DeviceSetup& setup, const State& state)
    : sim(sim), ip(setup.ip), board(setup.board), proc(state), toDrop(sim->options().dropFirst)
{
    std::copy(setup.mac, setup.mac + 6, mac);
    // The status timer runs only for a positive interval, and sendStatus stays quiet until some
    // peer has been seen.
    proc.resetRestarts = sim->options().resetRestarts;
    connect(&status, &QTimer::timeout, this, &Device::sendStatus);
    if (sim->options().statusIntervalMs > 0)
        status.start(sim->options().statusIntervalMs);
}

// Datagrams are logged with the time the kernel took them off the wire, not
// the time this event loop came round to them: a loaded machine must not
// move a frame's time, nor shorten the gap a test reads between two frames.
// The first ask turns the socket's receive stamps on.
static void StampArrivals(QUdpSocket* socket)
{
    timespec ignored{};
    ::ioctl(int(socket->socketDescriptor()), SIOCGSTAMPNS, &ignored);
}

// One datagram, its sender, and when the kernel took it in (zero when it
// cannot say); false when none is waiting.
static bool ReceiveStamped(QUdpSocket* socket, QByteArray* data, Peer* from, timespec* arrived)
{
    if (!socket->hasPendingDatagrams())
        return false;
    const QNetworkDatagram d = socket->receiveDatagram();
    *data = d.data();
    *from = Peer{d.senderAddress(), quint16(d.senderPort())};
    // The stamp belongs to the datagram just read; when the ioctl fails it stays zero, and
    // logTimeMs then uses the time of logging.
    if (::ioctl(int(socket->socketDescriptor()), SIOCGSTAMPNS, arrived) != 0)
        *arrived = timespec{};
    return true;
}

// For example, 2 s and 500 ns give 2000000500.
static qint64 Nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The new socket is bound before the old one is let go, so a failed bind leaves the device serving
// on its old address; the old socket goes through deleteLater because this may run inside its own
// readyRead handling.
bool Device::bind(QString* error)
{
    auto* s = new QUdpSocket(this);
    if (!s->bind(QHostAddress(ip), kDevicePort)) {
        *error = QStringLiteral("cannot bind %1:%2: %3")
                     .arg(ipText())
                     .arg(kDevicePort)
                     .arg(s->errorString());
        delete s;
        return false;
    }
    if (sock)
        sock->deleteLater();
    sock = s;
    StampArrivals(sock);
    connect(sock, &QUdpSocket::readyRead, this, &Device::readPending);
    return true;
}

QString Device::ipText() const
{
    return IpText(ip);
}

// Each byte becomes two lowercase hex digits, for example 0a:1b:2c:3d:4e:5f.
QString Device::macText() const
{
    QStringList parts;
    for (uint8_t b : mac)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(':'));
}

QJsonObject Device::settings() const
{
    return QJsonObject{{QStringLiteral("hostIp"), proc.hostIp},
                       {QStringLiteral("clock"), proc.clock},
                       {QStringLiteral("testPattern"), proc.testPattern},
                       {QStringLiteral("videoFormat"), proc.videoFormat},
                       {QStringLiteral("presetSource"), proc.presetSource}};
}

QString Device::boardText() const
{
    return board == kNoBoard ? QString() : IpText(board);
}

// Reads until nothing is waiting; sock is checked on every pass because setIp may have replaced it
// during receive.
void Device::readPending()
{
    QByteArray data;
    Peer from;
    timespec arrived{};
    while (sock && ReceiveStamped(sock, &data, &from, &arrived))
        receive(data, from, arrived);
}

// Every scanned frame is logged first, bad ones included; only frames that pass the checksum take
// part after that.
void Device::receive(const QByteArray& data, const Peer& from, const timespec& arrived)
{
    const QList<Found> frames = ScanDatagram(data);
    sim->logFrames("rx", ipText(), from, frames, data, &arrived);
    const Options& opt = sim->options();
    for (const Found& f : frames) {
        if (!f.ok)
            continue;
        if (!f.batch) {
            const Msg m = f.msg();
            // Discovery, addressing and take broadcasts may reach the device
            // directly too; they are never acknowledged.
            if (m.code == 0x8080) {
                // Only a search whose first byte is 0xFF is answered; any other 0x8080 is dropped
                // silently.
                if (m.p.u8(0) == 0xFF)
                    search(from, false);
                continue;
            }
            if (m.code == 0x8100) {
                setIp(m, from);
                continue;
            }
            if (m.code == 0x0580 || m.code == 0x0581) {
                multiTake(m, from);
                continue;
            }
            // Acknowledgements from the PC are ignored; batches skip this whole branch and always
            // go to process.
            if (m.code == kAck)
                continue;
        }
        // The drop counter only consumes frames that would otherwise be acknowledged and applied.
        if (toDrop > 0) {
            --toDrop;
            continue;
        }
        // The last sender of a processed frame becomes the target of the periodic status.
        pc = from;
        if (opt.ackDelayMs > 0)
            QTimer::singleShot(opt.ackDelayMs, this, [this, f, from] { process(f, from); });
        else
            process(f, from);
    }
}

// A batch expands to its carried frames; bad or nested batch frames inside it are skipped. The
// outcomes are merged so that one read-back serves the whole batch.
void Device::process(const Found& f, const Peer& from)
{
    Outcome all;
    const QList<Found> commands = f.batch ? BatchContents(f.frame) : QList<Found>{f};
    for (const Found& c : commands) {
        if (!c.ok || c.batch)
            continue;
        const Outcome o = proc.apply(c.msg());
        all.replies.append(o.replies);
        all.later.append(o.later);
        all.readBack = all.readBack || o.readBack;
    }
    // The dump is on disk before the answer leaves, so that whoever reads
    // the answer finds the new state there too.
    sim->dump();
    // Connected in start() so that a video board picks up the device's current video format.
    emit handled();
    const Options& opt = sim->options();
    if (!opt.silent && !opt.noAck) {
        // The acknowledgement carries the checksum of the outer frame in byte 0 and its code in
        // bytes 1 and 2; wrongAckCode sends code + 1, and dupAck sends the same datagram twice.
        Msg ack{kAck, Bytes32()};
        ack.p.put8(0, f.checksum);
        ack.p.put16(1, opt.wrongAckCode ? uint16_t(f.code + 1) : f.code);
        const QByteArray frame = BuildShort(ack, opt.badChecksum);
        for (int i = 0; i < (opt.dupAck ? 2 : 1); ++i)
            sim->send(sock, ipText(), frame, from);
    }
    sendOutcome(all, from);
}

void Device::sendOutcome(const Outcome& o, const Peer& to)
{
    if (sim->options().silent)
        return;
    // The answer tells the state as the frame left it, however late it leaves.
    const QList<Msg> replies = o.replies;
    const QList<Msg> readBack = o.readBack ? ReadBack(proc.state()) : QList<Msg>();
    const QList<Later> later = o.later;
    // Captures copies, so a delayed answer does not depend on the outcome object; later messages
    // are timed from when the answer runs, which adds replyDelayMs to their delay.
    const auto answer = [this, replies, readBack, later, to] {
        sendMsgs(replies, to, false);
        sendMsgs(readBack, to, sim->options().batchReplies);
        for (const Later& l : later) {
            const Msg m = l.msg;
            QTimer::singleShot(l.ms, this, [this, m, to] { sendMsgs({m}, to, false); });
        }
    };
    // Equal delays keep the answers in the order of their frames.
    const int delay = sim->options().replyDelayMs;
    if (delay > 0)
        QTimer::singleShot(delay, Qt::PreciseTimer, this, answer);
    else
        answer();
}

// With pack, the built frames are grouped into batches of at most kBatchMaxFrames; if that were 4,
// ten frames would become batches of 4, 4 and 2. A bad checksum then goes on the batch and not on
// the frames inside it.
void Device::sendMsgs(const QList<Msg>& msgs, const Peer& to, bool pack)
{
    const Options& opt = sim->options();
    QList<QByteArray> frames;
    for (const Msg& m : msgs)
        frames.append(BuildShort(m, opt.badChecksum && !pack));
    if (pack) {
        QList<QByteArray> batches;
        for (int i = 0; i < frames.size(); i += kBatchMaxFrames)
            batches.append(BuildBatch(frames.mid(i, kBatchMaxFrames), opt.badChecksum));
        frames = batches;
    }
    for (const QByteArray& frame : frames) {
        sim->send(sock, ipText(), frame, to);
        // The foreign copy goes through the outbox as well, so it is paced and logged with the
        // foreign address as its device.
        if (opt.foreignReplies)
            sim->sendForeign(frame, to);
    }
}

void Device::sendStatus()
{
    // pc is known once a frame has been processed or a search received, since known() tests for a
    // nonzero port.
    if (sim->options().silent || !pc.known())
        return;
    sim->send(sock, ipText(), BuildShort(reply::Status(proc.state()), sim->options().badChecksum),
              pc);
}

void Device::search(const Peer& from, bool viaBroadcast)
{
    pc = from;
    // An announcement answers only a broadcast search: the PC follows an
    // announcement with a search sent to the device itself, and answering
    // that with another announcement would never end.
    const uint16_t code = sim->options().announce && viaBroadcast ? 0x8081 : 0x8080;
    sim->send(sock, ipText(), BuildShort(reply::Discovery(code, mac, ip, board)), from);
}

// Returns false, with no reply, when bytes 0 to 5 are not this device's MAC. Otherwise the address
// in bytes 6 to 9 is taken unless byte 14 is 0xFF or the field is all 0x55, and the board address
// in bytes 15 to 18 is taken unless it is all 0x55.
bool Device::setIp(const Msg& m, const Peer& from)
{
    for (int i = 0; i < 6; ++i)
        if (m.p.u8(i) != mac[i])
            return false;
    if (m.p.u8(14) != 0xFF && !AllFill(m.p, 6, 4)) {
        const quint32 newIp = IpAt(m.p, 6);
        // An unchanged address keeps the current socket, with no rebind.
        if (newIp != ip) {
            const quint32 oldIp = ip;
            ip = newIp;
            QString error;
            // A new address that is not local keeps the old socket serving.
            if (!bind(&error))
                qWarning("procsim: device %s keeps its socket: %s", qPrintable(IpText(oldIp)),
                         qPrintable(error));
        }
    }
    if (!AllFill(m.p, 15, 4))
        board = IpAt(m.p, 15);
    sim->dump();
    // Sent on sock after any rebind, so a successful move answers from the new address.
    sim->send(sock, ipText(), BuildShort(reply::Discovery(0x8100, mac, ip, board)), from);
    return true;
}

void Device::multiTake(const Msg& m, const Peer& from)
{
    if (m.code != 0x0581)
        return;
    for (int i = 0; i < kPayloadLen && m.p.u8(i) != 0xFF; ++i) {
        if (m.p.u8(i) == int(ip & 0xFF)) {
            sendOutcome(proc.apply(Msg{0x0700, Bytes32()}), from);
            return;
        }
    }
}

// ---------------------------------------------------------------- Simulator

Simulator::Simulator(const Options& options) : opt(options)
{
    // Log times are milliseconds since construction. The drain timer stops itself on the first
    // tick that finds the outbox empty.
    clock.start();
    connect(&drainTimer, &QTimer::timeout, this, [this] {
        if (outbox.isEmpty())
            drainTimer.stop();
        else
            drain();
    });
    connect(&broadcast, &QUdpSocket::readyRead, this, &Simulator::readBroadcast);
}

Simulator::~Simulator() = default;

// Steps run in order, and the first failure returns at once, leaving what was already bound in
// place. A device's own state path overrides the global one.
bool Simulator::start(QString* error)
{
    if (!opt.logPath.isEmpty()) {
        logFile.setFileName(opt.logPath);
        if (!logFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("cannot write log %1").arg(opt.logPath);
            return false;
        }
    }
    for (const DeviceSetup& setup : opt.devices) {
        State state;
        if (!LoadState(setup.statePath.isEmpty() ? opt.statePath : setup.statePath, &state, error))
            return false;
        devices.push_back(std::make_unique<Device>(this, setup, state));
        if (!devices.back()->bind(error))
            return false;
    }
    // Boards are created only for devices with a board address, and only when the option is set.
    if (opt.videoBoard) {
        for (const auto& dev : devices) {
            if (dev->boardAddress() == kNoBoard)
                continue;
            auto board = std::make_unique<VideoBoard>(
                QHostAddress(dev->boardAddress()), [this](const QJsonObject& line) { log(line); },
                this);
            VideoBoard* b = board.get();
            Device* d = dev.get();
            connect(d, &Device::handled, b, [b, d] { b->setFormat(d->videoFormat()); });
            if (!b->start(error))
                return false;
            boards.push_back(std::move(board));
        }
    }
    // ShareAddress and the reuse hint let the port be bound next to the per-device sockets.
    if (!broadcast.bind(QHostAddress::Broadcast, kDevicePort,
                        QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        *error = QStringLiteral("cannot bind 255.255.255.255:%1: %2")
                     .arg(kDevicePort)
                     .arg(broadcast.errorString());
        return false;
    }
    StampArrivals(&broadcast);
    if (opt.foreignReplies && !foreign.bind(kForeignAddress, kDevicePort)) {
        *error = QStringLiteral("cannot bind %1:%2: %3")
                     .arg(kForeignAddress.toString())
                     .arg(kDevicePort)
                     .arg(foreign.errorString());
        return false;
    }
    // Writes the first dump, so the file exists before any frame arrives.
    dump();
    return true;
}

// Every valid short frame is offered to every device. setIp filters by MAC, every device answers a
// search, and nothing here is acknowledged or counted against dropNext.
void Simulator::readBroadcast()
{
    QByteArray data;
    Peer from;
    timespec arrived{};
    while (ReceiveStamped(&broadcast, &data, &from, &arrived)) {
        const QList<Found> frames = ScanDatagram(data);
        logFrames("rx", QHostAddress(QHostAddress::Broadcast).toString(), from, frames, data,
                  &arrived);
        for (const Found& f : frames) {
            if (!f.ok || f.batch)
                continue;
            const Msg m = f.msg();
            for (const auto& dev : devices) {
                if (m.code == 0x8080 && m.p.u8(0) == 0xFF)
                    dev->search(from, true);
                else if (m.code == 0x8100)
                    dev->setIp(m, from);
                else if (m.code == 0x0580 || m.code == 0x0581)
                    dev->multiTake(m, from);
            }
        }
    }
}

void Simulator::send(QUdpSocket* from, const QString& devText, const QByteArray& frame,
                     const Peer& to)
{
    outbox.enqueue(Outgoing{from, devText, frame, to});
    // The first datagram goes at once; what follows within the same tick
    // waits for the timer, kDrainBurst per millisecond.
    if (!drainTimer.isActive()) {
        drain();
        drainTimer.start(1);
    }
}

void Simulator::sendForeign(const QByteArray& frame, const Peer& to)
{
    send(&foreign, kForeignAddress.toString(), frame, to);
}

// At most kDrainBurst datagrams per call. An entry whose socket has since been deleted (after a
// rebind) is dropped without a log line.
void Simulator::drain()
{
    for (int n = 0; n < kDrainBurst && !outbox.isEmpty(); ++n) {
        const Outgoing out = outbox.dequeue();
        if (!out.from)
            continue;
        // Only frames that are not discovery or addressing answers carry the
        // junk prefix, so that a test can still find the device.
        const QList<Found> frames = ScanDatagram(out.frame);
        const uint16_t code = frames.value(0).code;
        const bool protocol = code != 0x8080 && code != 0x8081 && code != 0x8100;
        QByteArray datagram = out.frame;
        // The log records the frame without the prefix, as scanned before it is added.
        if (opt.junkBefore && protocol)
            datagram.prepend(QByteArray::fromHex("00ed11"));
        out.from->writeDatagram(datagram, out.to.addr, out.to.port);
        logFrames("tx", out.devText, out.to, frames, out.frame);
    }
}

// Nothing is built when no log is open. Each frame gets one JSON line sharing time, direction,
// device and peer.
void Simulator::logFrames(const char* dir, const QString& devText, const Peer& peer,
                          const QList<Found>& frames, const QByteArray& datagram,
                          const timespec* arrived)
{
    if (!logFile.isOpen())
        return;
    QJsonObject base;
    base.insert(QStringLiteral("t"), logTimeMs(arrived));
    base.insert(QStringLiteral("dir"), QLatin1String(dir));
    base.insert(QStringLiteral("dev"), devText);
    base.insert(QStringLiteral("peer"), PeerText(peer));
    // A datagram with no recognisable frame still gets one line, with code -1 and the whole
    // datagram in hex.
    if (frames.isEmpty()) {
        QJsonObject line = base;
        line.insert(QStringLiteral("code"), -1);
        line.insert(QStringLiteral("payload"), QString::fromLatin1(datagram.toHex()));
        line.insert(QStringLiteral("ok"), false);
        log(line);
    }
    for (const Found& f : frames) {
        QJsonObject line = base;
        line.insert(QStringLiteral("code"), f.code);
        line.insert(QStringLiteral("payload"),
                    QString::fromLatin1((f.batch ? f.frame : f.frame.mid(6, kPayloadLen)).toHex()));
        line.insert(QStringLiteral("ok"), f.ok);
        log(line);
        if (!f.batch)
            continue;
        // The carried frames too, so that a reader finds every code in one place.
        for (const Found& inner : BatchContents(f.frame)) {
            QJsonObject in = base;
            in.insert(QStringLiteral("code"), inner.code);
            in.insert(QStringLiteral("payload"),
                      QString::fromLatin1(inner.frame.mid(6, kPayloadLen).toHex()));
            in.insert(QStringLiteral("ok"), inner.ok);
            in.insert(QStringLiteral("inBatch"), true);
            log(in);
        }
    }
}

void Simulator::endStreams()
{
    for (const auto& b : boards)
        b->endStreams();
}

// An empty ip matches every device. The count replaces any drop still pending rather than adding
// to it.
bool Simulator::dropNext(int n, const QString& ip)
{
    bool found = false;
    for (const auto& d : devices)
        if (ip.isEmpty() || d->ipText() == ip) {
            d->dropNext(n);
            found = true;
        }
    return found;
}

void Simulator::dropBoardClients()
{
    for (const auto& b : boards)
        b->dropClients();
}

void Simulator::log(const QJsonObject& line)
{
    QJsonObject o = line;
    // Lines that carry no time get the current one.
    if (!o.contains(QStringLiteral("t")))
        o.insert(QStringLiteral("t"), double(clock.nsecsElapsed()) / 1e6);
    logFile.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    logFile.write("\n");
    // Flushed after every line, so a test reading the file sees each frame as soon as it is
    // logged.
    logFile.flush();
}

double Simulator::logTimeMs(const timespec* arrived) const
{
    // A missing or zero stamp falls back to now.
    if (!arrived || Nanoseconds(*arrived) == 0)
        return double(clock.nsecsElapsed()) / 1e6;
    // The kernel's stamp is on the wall clock, the log counts on its own
    // monotonic one: the two are read side by side, and read again when
    // something came between them (the thread put aside on a busy machine),
    // so that neither the work since the arrival nor a pause in the reading
    // moves the line's time.
    constexpr qint64 kCloseNs = 20000;
    qint64 logNs = 0, wallNs = 0;
    // Up to 20 tries; when none falls within kCloseNs, the last reading is used anyway.
    for (int attempt = 0; attempt < 20; ++attempt) {
        timespec before{}, after{};
        ::clock_gettime(CLOCK_REALTIME, &before);
        logNs = clock.nsecsElapsed();
        ::clock_gettime(CLOCK_REALTIME, &after);
        wallNs = (Nanoseconds(before) + Nanoseconds(after)) / 2;
        if (Nanoseconds(after) - Nanoseconds(before) <= kCloseNs)
            break;
    }
    // The age of the arrival is clamped at zero, so a stamp ahead of the wall reading yields now.
    // For example, logNs of 500 ms and an arrival 3 ms before the wall midpoint give 497 ms.
    const qint64 agoNs = std::max<qint64>(0, wallNs - Nanoseconds(*arrived));
    return double(logNs - agoNs) / 1e6;
}

// A QSaveFile writes a temporary file and replaces the target only on commit, so a reader never
// sees a half-written dump. A file that cannot be opened is skipped silently.
void Simulator::dump()
{
    if (opt.dumpPath.isEmpty())
        return;
    QJsonArray list;
    for (const auto& dev : devices) {
        QJsonObject d;
        d.insert(QStringLiteral("ip"), dev->ipText());
        d.insert(QStringLiteral("mac"), dev->macText());
        d.insert(QStringLiteral("videoBoard"), dev->boardText());
        d.insert(QStringLiteral("state"), StateToJson(dev->state()));
        d.insert(QStringLiteral("settings"), dev->settings());
        list.append(d);
    }
    QSaveFile f(opt.dumpPath);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("devices"), list}})
                .toJson(QJsonDocument::Compact));
    f.commit();
}

}  // namespace sim
