// The simulated processor seen from the PC's side: raw sockets on the PC's
// test address send frames built by the PC's own frame code and read what
// procsim answers.
#include "BatchEncoder.h"
#include "CommandEncoder.h"
#include "Frames.h"
#include "MDataJson.h"
#include "ProcSim.h"
#include "ReplyDecoder.h"
#include "TestFrames.h"
#include "TestNet.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QSet>
#include <QUdpSocket>
#include <QtTest>
#include <functional>

using namespace TestFrames;

namespace {

// Frames to a device always go to this port, from either PC socket; the unicast socket is also
// bound to it on the PC's test address, so the acknowledgements, replies and status frames that
// tests collect arrive there.
constexpr quint16 kDevicePort = 61214;
// The search socket is bound to this port. Search, announcement and set-address answers are
// collected from that socket, never from the unicast one.
constexpr quint16 kSearchPort = 61215;
// Both device addresses come from TestNet, so procsim's devices and the raw sockets agree on the
// test network.
const QString kDev1 = TestNet::kDeviceIp1;  // 192.168.1.20, video board .40
const QString kDev2 = TestNet::kDeviceIp2;  // 192.168.1.21, no video board
// The default device list in startSim pairs these MACs with kDev1 and kDev2; search_data expects
// the same six bytes in hex form.
const QString kMac1 = QStringLiteral("02:00:00:00:00:20");
const QString kMac2 = QStringLiteral("02:00:00:00:00:21");

// One short frame as the tests see it, whether it came alone in a datagram or was unpacked from a
// batch frame.
struct Rx {
    // Read little-endian from bytes 4 and 5 of the short frame.
    uint16_t code = 0;
    QByteArray payload;  // 32 bytes
    QByteArray frame;    // the whole short frame
    QString from;
    bool batched = false;
};

// Byte sum modulo 256 of the first n bytes; the uint8_t cast wraps each step, so 0xFF plus 0x02
// gives 0x01. Tests compare Sum(frame, 38) with byte 38 as the frame's checksum.
uint8_t Sum(const QByteArray& b, int n)
{
    uint8_t s = 0;
    for (int i = 0; i < n; ++i)
        s = uint8_t(s + uint8_t(b[i]));
    return s;
}

// Turns a dotted IPv4 string into four bytes, most significant octet first, so the bytes follow
// the dotted order the reply payloads use. A string that is not an IPv4 address gives four zero
// bytes.
QByteArray IpBytes(const QString& ip)
{
    const quint32 a = QHostAddress(ip).toIPv4Address();
    const char b[4] = {char(a >> 24), char(a >> 16), char(a >> 8), char(a)};
    return QByteArray(b, 4);
}

// Little-endian 16-bit read: bytes 0x00 then 0x04 at `at` give 0x0400. The caller must leave at +
// 1 inside p.
int U16(const QByteArray& p, int at)
{
    return uint8_t(p[at]) | (uint8_t(p[at + 1]) << 8);
}

// A datagram of procsim holds one short frame or one batch frame; frames
// with a wrong checksum are kept (ok is checked by the tests that care).
QList<Rx> Decode(const QNetworkDatagram& d)
{
    const QByteArray data = d.data();
    // Going through toIPv4Address and back gives the plain dotted form, so `from` compares equal
    // to strings such as kDev1 even when the sender is reported as an IPv4-mapped address.
    const QString from = QHostAddress(d.senderAddress().toIPv4Address()).toString();
    // Builds one Rx from a single short frame; the frame is kept whole so tests can check its
    // checksum byte.
    auto one = [&from](const QByteArray& f, bool batched) {
        Rx r;
        r.code = uint16_t(U16(f, 4));
        r.payload = f.mid(Frame::kPayloadOffset, Frame::kPayloadSize);
        r.frame = f;
        r.from = from;
        r.batched = batched;
        return r;
    };
    QList<Rx> out;
    // A short frame is exactly kShortSize bytes with lead byte 0xED. A datagram of any other size
    // or lead byte yields an empty list, so collect counts it as nothing; wrongAckCode reads such
    // a datagram raw for that reason.
    if (data.size() == Frame::kShortSize && uint8_t(data[0]) == 0xED)
        out.append(one(data, false));
    // A batch frame is kLongSize bytes with lead byte 0xD1; byte 10 holds how many short frames
    // are packed, each kShortSize bytes apart from kLongAreaOffset. A count of 0 yields no frames.
    if (data.size() == Frame::kLongSize && uint8_t(data[0]) == 0xD1) {
        for (int i = 0; i < uint8_t(data[10]); ++i)
            out.append(one(
                data.mid(Frame::kLongAreaOffset + i * Frame::kShortSize, Frame::kShortSize), true));
    }
    return out;
}

}  // namespace

// Each test function starts one procsim and binds two PC sockets; cleanup stops and closes them
// after every test and data row, so the next startSim can bind the same ports again.
class TestProcSim : public QObject {
    Q_OBJECT

private:
    // The simulator process; its dumped state and log lines are what tests compare against the
    // frames on the wire.
    ProcSim sim;
    QUdpSocket pcUnicast;
    QUdpSocket pcSearch;
    // Every datagram that collect has read during the current test, in arrival order; readBack
    // checks the batch frame layout from here. cleanup empties it.
    QList<QNetworkDatagram> datagrams;  // raw, for the batch layout checks

    // Two devices unless told otherwise: .20 with a video board at .40, .21 without.
    bool startSim(const QStringList& extra, const QStringList& devices = {})
    {
        // Each device string follows its own --device flag. A caller's list replaces the two
        // default devices entirely; it does not add to them.
        QStringList args;
        for (const QString& d : devices.isEmpty() ? QStringList{kDev1 + QLatin1Char(',') + kMac1 +
                                                                    QStringLiteral(",192.168.1.40"),
                                                                kDev2 + QLatin1Char(',') + kMac2}
                                                  : devices)
            args << QStringLiteral("--device") << d;
        // A failed start is logged with procsim's error output and reported as false, so the
        // calling QVERIFY fails instead of the test waiting on sockets.
        if (!sim.start(args + extra)) {
            qWarning("procsim did not start: %s", qPrintable(sim.errors()));
            return false;
        }
        // The sockets are bound only after procsim has started. Both use the PC's test address,
        // and binding fails if a previous test left them open, which cleanup prevents.
        return pcUnicast.bind(QHostAddress(TestNet::kPcIp), kDevicePort) &&
               pcSearch.bind(QHostAddress(TestNet::kPcIp), kSearchPort);
    }

    // The destination port is always kDevicePort; the socket passed in decides which PC socket the
    // answers are collected from.
    void sendTo(QUdpSocket& s, const QString& ip, const QByteArray& frame)
    {
        s.writeDatagram(frame, QHostAddress(ip), kDevicePort);
    }

    // Frames arriving on s until done() holds or timeoutMs has passed.
    QList<Rx> collect(QUdpSocket& s, const std::function<bool(const QList<Rx>&)>& done,
                      int timeoutMs = 5000)
    {
        // done is checked before any wait, so a condition already true for an empty list, as with
        // a count of 0, returns at once.
        QList<Rx> got;
        QDeadlineTimer deadline(timeoutMs);
        // The loop ends on whichever comes first, done or the deadline; on timeout the caller gets
        // whatever arrived so far and detects the shortfall by size.
        while (!done(got) && !deadline.hasExpired()) {
            // The wait is at least 1 ms because a remaining time of 0 would not wait at all; an
            // empty wait just goes round the loop to recheck the deadline.
            if (!s.hasPendingDatagrams() &&
                !s.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                continue;
            // All pending datagrams are drained before done is checked again, so `got` may hold
            // more frames than done asked for.
            while (s.hasPendingDatagrams()) {
                const QNetworkDatagram d = s.receiveDatagram();
                datagrams.append(d);
                got.append(Decode(d));
            }
        }
        return got;
    }

    // With n of 0 the condition already holds, so it returns an empty list without waiting.
    QList<Rx> collectCount(QUdpSocket& s, int n, int timeoutMs = 5000)
    {
        return collect(
            s, [n](const QList<Rx>& g) { return g.size() >= n; }, timeoutMs);
    }

    // The answer to one frame: waits as long as collectCount for the n frames
    // expected, however slow a loaded machine makes the device, then listens
    // quietMs more for any that should not come.
    QList<Rx> collectExactly(QUdpSocket& s, int n, int quietMs = 300)
    {
        // The count phase returns as soon as n frames are in, which may be well before its timeout
        // on a fast machine.
        QList<Rx> got = collectCount(s, n);
        // This condition never holds, so the collect always runs the full quietMs; any extra frame
        // is appended and makes the size exceed n, which the callers' size checks catch.
        got += collect(
            s, [](const QList<Rx>&) { return false; }, quietMs);
        return got;
    }

    // Asks for the whole configuration; the frames up to its end marker.
    QList<Rx> readBackFrames(const QString& ip)
    {
        // An empty 0x0600 request; the device answers with an acknowledgement, the configuration
        // frames and a final 0x0600 frame, which is where collecting stops. Without that end
        // marker it returns after the 5 s default.
        sendTo(pcUnicast, ip, Short(0x0600, {}));
        return collect(pcUnicast,
                       [](const QList<Rx>& g) { return !g.isEmpty() && g.last().code == 0x0600; });
    }

    // Sends one frame and waits for its acknowledgement, as the PC's sender does.
    bool sendAcked(const QString& ip, const QByteArray& frame)
    {
        // Collecting stops at the first 0x0400 frame. Success needs an acknowledgement whose
        // payload byte 0 equals the last byte of the frame sent, the same pairing acknowledge()
        // checks.
        sendTo(pcUnicast, ip, frame);
        const QList<Rx> got = collect(pcUnicast, [](const QList<Rx>& g) {
            return std::any_of(g.begin(), g.end(), [](const Rx& r) { return r.code == 0x0400; });
        });
        return std::any_of(got.begin(), got.end(), [&frame](const Rx& r) {
            return r.code == 0x0400 && uint8_t(r.payload[0]) == uint8_t(frame[frame.size() - 1]);
        });
    }

    // Every frame other than an acknowledgement is decoded into the same record, in arrival order;
    // an empty default MData is passed as the fallback for each.
    static MData Decoded(const QList<Rx>& frames)
    {
        MData record;
        const MData fallback;
        for (const Rx& r : frames)
            if (r.code != 0x0400)
                DecodeReply(r.code, reinterpret_cast<const uint8_t*>(r.payload.constData()), record,
                            fallback);
        return record;
    }

    // Keeps the order of the remaining frames, so index 0 is still the first reply that arrived.
    static QList<Rx> without(const QList<Rx>& in, uint16_t code)
    {
        QList<Rx> out;
        for (const Rx& r : in)
            if (r.code != code)
                out.append(r);
        return out;
    }

private slots:
    // Runs after every test function and data row, also after a failed one, so no process, port
    // binding or stored datagram carries over.
    void cleanup()
    {
        sim.stop();
        pcUnicast.close();
        pcSearch.close();
        datagrams.clear();
    }

    // mac is the six-byte form of the row's MAC string; board is the four bytes expected at
    // payload 17 to 20, all 0xFF for the device without a video board.
    void search_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QByteArray>("mac");
        QTest::addColumn<QByteArray>("board");
        QTest::newRow("with video board")
            << kDev1 << QByteArray::fromHex("020000000020") << QByteArray::fromHex("c0a80128");
        QTest::newRow("without video board")
            << kDev2 << QByteArray::fromHex("020000000021") << QByteArray::fromHex("ffffffff");
    }

    void search()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(QString, ip);
        QFETCH(QByteArray, mac);
        QFETCH(QByteArray, board);
        // An interval of 0 is passed by the tests that count frames; status() alone sets 100 and
        // then waits for a 0x0500 frame.
        QVERIFY(startSim({QStringLiteral("--status-interval"), QStringLiteral("0")}));
        // A broadcast search from the search socket; both default devices answer it, hence two
        // replies.
        sendTo(pcSearch, QStringLiteral("255.255.255.255"),
               Short(0x8080, QByteArray::fromHex("ffc0a8010a")));
        const QList<Rx> replies = collectCount(pcSearch, 2);
        QCOMPARE(replies.size(), 2);
        // The two replies may arrive in either order, so the row's device is picked by its sender
        // address.
        const auto it = std::find_if(replies.begin(), replies.end(),
                                     [&ip](const Rx& r) { return r.from == ip; });
        QVERIFY(it != replies.end());
        const QByteArray& p = it->payload;
        QCOMPARE(it->code, uint16_t(0x8080));
        // Payload layout: 3 fixed bytes, 6 of MAC, 4 of address, 4 of 0x55, 4 of video board
        // address and 11 of 0x55, which is 3 + 6 + 4 + 4 + 4 + 11 = 32 bytes.
        QCOMPARE(p.left(3), QByteArray::fromHex("020d04"));
        QCOMPARE(p.mid(3, 6), mac);
        QCOMPARE(p.mid(9, 4), IpBytes(ip));
        QCOMPARE(p.mid(13, 4), QByteArray(4, char(0x55)));
        QCOMPARE(p.mid(17, 4), board);
        QCOMPARE(p.mid(21), QByteArray(11, char(0x55)));
        // The checksum byte covers the 38 bytes before it.
        QCOMPARE(Sum(it->frame, 38), uint8_t(it->frame[38]));
    }

    // An announcement answers a broadcast search; the PC's follow-up search
    // sent to the device itself gets a plain reply, so the two never loop.
    void announce()
    {
        REQUIRE_PRIVATE_NETWORK();
        // With --announce a broadcast search is answered with 0x8081 by both devices rather than
        // with the plain 0x8080 reply.
        QVERIFY(startSim({QStringLiteral("--announce")}));
        const QByteArray search = Short(0x8080, QByteArray::fromHex("ffc0a8010a"));
        sendTo(pcSearch, QStringLiteral("255.255.255.255"), search);
        const QList<Rx> announced = collectCount(pcSearch, 2);
        QCOMPARE(announced.size(), 2);
        QCOMPARE(announced[0].code, uint16_t(0x8081));
        QCOMPARE(announced[1].code, uint16_t(0x8081));
        // The same search sent to one device's address gets a single 0x8080 reply from that device
        // only.
        sendTo(pcSearch, kDev1, search);
        const QList<Rx> direct = collectCount(pcSearch, 1);
        QCOMPARE(direct.size(), 1);
        QCOMPARE(direct[0].code, uint16_t(0x8080));
        QCOMPARE(direct[0].from, kDev1);
        // Nothing may arrive on the unicast socket within 300 ms: search frames get no
        // acknowledgement.
        QVERIFY(collectCount(pcUnicast, 1, 300).isEmpty());  // not acknowledged
    }

    // ackedCode is the code the acknowledgement names: the frame's own code for a short frame and
    // 0x0402 for a batch. replyCodes lists the replies after the acknowledgement, in order.
    void acknowledge_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("ackedCode");
        QTest::addColumn<QList<int>>("replyCodes");
        QTest::newRow("version request")
            << Short(0x0710, QByteArray::fromHex("02")) << 0x0710 << QList<int>{0x0710};
        QTest::newRow("host address, no reply")
            << Short(0x0401, QByteArray::fromHex("c0a8010a")) << 0x0401 << QList<int>{};
        // An unknown code is still acknowledged but gets no reply.
        QTest::newRow("unknown code") << Short(0x1234, {}) << 0x1234 << QList<int>{};
        const QByteArray crop0 = Short(0x0614, QByteArray::fromHex("001a0100"));
        const QByteArray crop1 = Short(0x0614, QByteArray::fromHex("031a0102"));
        // A batch of two crop commands gets one acknowledgement for the batch and a 0x0615 reply
        // per crop.
        QTest::newRow("batch of two crops")
            << Batch({crop0, crop1}) << 0x0402 << QList<int>{0x0615, 0x0615};
    }

    void acknowledge()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(QByteArray, frame);
        QFETCH(int, ackedCode);
        QFETCH(QList<int>, replyCodes);
        QVERIFY(startSim({QStringLiteral("--status-interval"), QStringLiteral("0")}));
        sendTo(pcUnicast, kDev1, frame);
        // Expects the acknowledgement plus each reply; any frame beyond that during the quiet time
        // makes the size check fail.
        const QList<Rx> got = collectExactly(pcUnicast, 1 + replyCodes.size());
        QCOMPARE(got.size(), 1 + replyCodes.size());
        // The acknowledgement must come before every reply.
        const Rx& ack = got[0];
        QCOMPARE(ack.from, kDev1);
        QCOMPARE(ack.code, uint16_t(0x0400));
        // Payload byte 0 copies the last byte of the frame sent, bytes 1 and 2 hold the
        // acknowledged code little-endian, and the other 29 bytes are 0x55: 1 + 2 + 29 = 32.
        QCOMPARE(uint8_t(ack.payload[0]), uint8_t(frame[frame.size() - 1]));
        QCOMPARE(U16(ack.payload, 1), ackedCode);
        QCOMPARE(ack.payload.mid(3), QByteArray(29, char(0x55)));
        QCOMPARE(Sum(ack.frame, 38), uint8_t(ack.frame[38]));
        // Replies are checked in the order they arrived.
        for (int i = 0; i < replyCodes.size(); ++i)
            QCOMPARE(int(got[i + 1].code), replyCodes[i]);
    }

    // Commands change the state, and the reply carries the new values in
    // the reply's own layout (which differs from the command's in places).
    void commandReply_data()
    {
        // field is a dotted path into the device's dumped JSON state, where numeric segments index
        // arrays; value is the number expected there after the command.
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("replyCode");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        // The command's byte pairs f0 10, e0 20 and d0 30 come back as 10 f0, 20 e0 and 30 d0; the
        // second pair's smaller byte, 0x20, is the minG expected.
        QTest::newRow("chroma key: max before min in, min before max out")
            << 0x0651
            << QByteArray::fromHex(
                   "00000103"
                   "01f010e020d030")
            << 0x0661
            << QByteArray::fromHex(
                   "00000103"
                   "0110f020e030d0")
            << "M_MosaicLayerCfg.chromaKey.1.minG" << double(0x20);
        // The crop reply carries the command's own layout back.
        const QByteArray crop = QByteArray::fromHex("021a0101" "01" "0a00" "1400" "8007" "3804"
                                                    "8007" "3804" "00" "0100" "0200" "0300"
                                                    "0400" "0500" "0600");
        // The reply is compared with the very bytes of the command, since the crop reply repeats
        // its layout.
        QTest::newRow("crop: left and right half of port 1") << 0x0614
                                                             << crop
                                                             << 0x0615
                                                             << crop
                                                             << "M_InputData.crop.2.hact.4" << 3.0;
        // The command's four 32-bit little-endian values reappear at the end of a longer reply;
        // the last, 38 04 00 00, is 1080, the vact expected.
        QTest::newRow("layer rectangle, sub-command 3 on mosaic layer 1")
            << 0x0650
            << QByteArray::fromHex(
                   "035501"
                   "55"
                   "10000000"
                   "20000000"
                   "80070000"
                   "38040000")
            << 0x0661
            << QByteArray::fromHex(
                   "00000100"
                   "0000000000000000"
                   "55555555"
                   "10000000"
                   "20000000"
                   "80070000"
                   "38040000")
            << "M_MosaicLayerCfg.layer.1.vact" << 1080.0;
        // The command's duration bytes 02 03 reappear in the reply, and the state's durationTime
        // becomes 3.
        QTest::newRow("take duration of the switch set") << 0x0700
                                                         << QByteArray::fromHex(
                                                                "00112233"
                                                                "0201"
                                                                "0203")
                                                         << 0x0701
                                                         << QByteArray::fromHex(
                                                                "00112233"
                                                                "0203"
                                                                "0000"
                                                                "0203"
                                                                "0400")
                                                         << "M_SwitchLayerCfg.durationTime" << 3.0;
        // The reply's payload differs from the command's at byte 1 and elsewhere in grouping; only
        // the leading reply bytes listed here are compared.
        QTest::newRow("task 5, flag from the command") << 0x0607
                                                       << QByteArray::fromHex(
                                                              "000e0155"
                                                              "05180b1e1700000314000107")
                                                       << 0x0608
                                                       << QByteArray::fromHex(
                                                              "000c0155"
                                                              "05180b1e170000031400"
                                                              "0107")
                                                       << "M_TaskCfg.task.5.period" << 20.0;
        // The command and reply carry identical bytes; the state's mosaicVs must then read 1080.
        QTest::newRow("output window 4") << 0x0632
                                         << QByteArray::fromHex(
                                                "0401"
                                                "0000"
                                                "0000"
                                                "000f"
                                                "7008"
                                                "00000000"
                                                "38040000"
                                                "000f0000"
                                                "70080000")
                                         << 0x0633
                                         << QByteArray::fromHex(
                                                "0401"
                                                "0000"
                                                "0000"
                                                "000f"
                                                "7008"
                                                "00000000"
                                                "38040000"
                                                "000f0000"
                                                "70080000")
                                         << "M_OutputData.M_OPDisplayCfg.4.mosaicVs" << 1080.0;
        // The reply repeats the four command bytes and adds the timing; its first 16-bit value, 00
        // 0f read little-endian, is 0x0f00 = 3840, the hact expected.
        QTest::newRow("table resolution: the device fills in its timing")
            << 0x0630 << QByteArray::fromHex("00ff0112") << 0x0631
            << QByteArray::fromHex(
                   "00ff0112"
                   "000f"
                   "7008"
                   "7017")
            << "M_OutputData.M_OutputResoCfg.hact" << 3840.0;
    }

    void commandReply()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(int, code);
        QFETCH(QByteArray, command);
        QFETCH(int, replyCode);
        QFETCH(QByteArray, reply);
        QFETCH(QString, field);
        QFETCH(double, value);
        QVERIFY(startSim({QStringLiteral("--status-interval"), QStringLiteral("0")}));
        sendTo(pcUnicast, kDev1, Short(uint16_t(code), command));
        // Collects until the expected reply code shows up, however many acknowledgements come
        // first.
        const QList<Rx> got = collect(pcUnicast, [replyCode](const QList<Rx>& g) {
            return std::any_of(g.begin(), g.end(),
                               [replyCode](const Rx& r) { return r.code == replyCode; });
        });
        // Acknowledgements are dropped so that index 0 is the first real reply; a different code
        // there fails the test.
        const QList<Rx> replies = without(got, 0x0400);
        QVERIFY(!replies.isEmpty());
        QCOMPARE(int(replies[0].code), replyCode);
        // Only as many leading payload bytes as the row lists are compared; the rest of the 32 are
        // not checked.
        QCOMPARE(replies[0].payload.left(reply.size()).toHex(), reply.toHex());

        // The dumped state is checked too, so the command must have changed the device, not only
        // been echoed.
        QJsonValue v = sim.dumpedState(kDev1);
        // Walks the path one segment at a time: "M_TaskCfg.task.5.period" reads key M_TaskCfg, key
        // task, array index 5, key period. A missing key or index leaves an undefined value, which
        // reads as 0.
        for (const QString& key : field.split(QLatin1Char('.'))) {
            bool isIndex = false;
            const int index = key.toInt(&isIndex);
            v = isIndex ? v.toArray().at(index) : v.toObject().value(key);
        }
        QCOMPARE(v.toDouble(), value);
    }

    // replyFrom is the address the reply must come from, empty when no device should answer;
    // ipAndBoard is the eight bytes expected at payload 9 to 12 followed by 17 to 20.
    void setIp_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("replyFrom");
        QTest::addColumn<QByteArray>("ipAndBoard");  // P9..P12 and P17..P20 of the reply
        QTest::newRow("new address")
            << QByteArray::fromHex(
                   "020000000020"
                   "c0a80116"
                   "ffffff00"
                   "55"
                   "55555555"
                   "55555555"
                   "55555555"
                   "c0a80101")
            << TestNet::kDeviceIp3 << QByteArray::fromHex("c0a80116c0a80128");
        QTest::newRow("video board only") << QByteArray::fromHex(
                                                 "020000000020"
                                                 "c0a80114"
                                                 "ffffff00"
                                                 "ff"
                                                 "c0a80129"
                                                 "ffffff00"
                                                 "c0a80101"
                                                 "c0a80101")
                                          << kDev1 << QByteArray::fromHex("c0a80114c0a80129");
        // A MAC that belongs to neither device: no reply at all is expected.
        QTest::newRow("another MAC") << QByteArray::fromHex(
                                            "020000000099"
                                            "c0a80116"
                                            "ffffff00"
                                            "55")
                                     << QString() << QByteArray();
    }

    void setIp()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(QByteArray, request);
        QFETCH(QString, replyFrom);
        QFETCH(QByteArray, ipAndBoard);
        QVERIFY(startSim({QStringLiteral("--status-interval"), QStringLiteral("0")}));
        // The set-address request is broadcast from the search socket, so the matching device
        // answers there.
        sendTo(pcSearch, QStringLiteral("255.255.255.255"), Short(0x8100, request));
        // With no reply expected the count is 0, and collectExactly only listens for its quiet
        // time.
        const QList<Rx> got = collectExactly(pcSearch, replyFrom.isEmpty() ? 0 : 1);
        if (replyFrom.isEmpty()) {
            QVERIFY(got.isEmpty());
            return;
        }
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].code, uint16_t(0x8100));
        QCOMPARE(got[0].from, replyFrom);
        // The 3 fixed bytes and then the first device's MAC, 9 bytes in all.
        QCOMPARE(got[0].payload.left(9), QByteArray::fromHex("020d04020000000020"));
        QCOMPARE(got[0].payload.mid(9, 4) + got[0].payload.mid(17, 4), ipAndBoard);

        // The device now answers on its (new) address.
        sendTo(pcUnicast, replyFrom, Short(0x0401, QByteArray::fromHex("c0a8010a")));
        const QList<Rx> acks = collectCount(pcUnicast, 1);
        QCOMPARE(acks.size(), 1);
        QCOMPARE(acks[0].from, replyFrom);
        QCOMPARE(acks[0].code, uint16_t(0x0400));
        // The first entry of the dump's devices array is read as the device whose MAC matched, the
        // first one given to procsim.
        const QJsonArray devices = sim.dump().value(QStringLiteral("devices")).toArray();
        QCOMPARE(devices[0].toObject().value(QStringLiteral("ip")).toString(), replyFrom);
    }

    // An empty argument list means one frame per datagram; readBack uses that emptiness to know
    // which form to expect.
    void readBack_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("one frame per datagram") << QStringList();
        QTest::newRow("batch frames") << QStringList{QStringLiteral("--batch-replies")};
    }

    // The PC's own decoder turns the read-back into a record equal to the
    // device's state in every field that a reply carries.
    void readBack()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(QStringList, args);
        // The device starts from a saved state file, so the read-back carries values other than
        // the defaults.
        QVERIFY(
            startSim(args + QStringList{QStringLiteral("--state"),
                                        ProcSim::stateFile(QStringLiteral("z7050-1.json")),
                                        QStringLiteral("--status-interval"), QStringLiteral("0")}));
        const QList<Rx> got = readBackFrames(kDev1);
        // More than two frames means real configuration frames came between the acknowledgement
        // and the end marker.
        QVERIFY(got.size() > 2);
        QCOMPARE(got.first().code, uint16_t(0x0400));
        QCOMPARE(got.last().code, uint16_t(0x0600));
        // Payload byte 2 of the closing 0x0600 frame must be 0xAA.
        QCOMPARE(uint8_t(got.last().payload[2]), uint8_t(0xAA));

        const bool batched = !args.isEmpty();
        // Only batch datagrams are checked; in the unbatched row every datagram is skipped.
        for (const QNetworkDatagram& d : datagrams) {
            const QByteArray b = d.data();
            if (!batched || b.size() == Frame::kShortSize)
                continue;
            QCOMPARE(b.size(), Frame::kLongSize);
            const int count = uint8_t(b[10]);
            // Byte 10 holds the number of packed frames, from 1 up to kLongMaxFrames.
            QVERIFY(count >= 1 && count <= Frame::kLongMaxFrames);
            QCOMPARE(U16(b, 8), 0x0402);
            const int used = Frame::kLongAreaOffset + count * Frame::kShortSize;
            // Every byte after the packed frames, up to but not including the last, is filler
            // 0x55.
            QCOMPARE(b.mid(used, Frame::kLongSize - 1 - used),
                     QByteArray(Frame::kLongSize - 1 - used, char(0x55)));
            // The last byte is the checksum of every byte before it.
            QCOMPARE(Sum(b, Frame::kLongSize - 1), uint8_t(b[Frame::kLongSize - 1]));
        }

        QMap<int, int> counts;
        for (const Rx& r : without(got, 0x0400)) {
            // Each reply must have come the way the row asked, all batched or none.
            QCOMPARE(r.batched, batched);
            QCOMPARE(Sum(r.frame, 38), uint8_t(r.frame[38]));
            ++counts[r.code];
        }
        QCOMPARE(counts.value(0x0661), 48);  // 12 layers x 4 kinds
        // The other expected counts per reply code for this state file.
        QCOMPARE(counts.value(0x0613), 18);
        QCOMPARE(counts.value(0x0615), 18);
        QCOMPARE(counts.value(0x0633), 6);
        // Paths the reply frames do not carry are left out of the comparison; [*] stands for any
        // index and a leading * for any top-level section.
        const QStringList notCarried{QStringLiteral("M_MosaicLayerCfg.layer[*].bMain"),
                                     QStringLiteral("*.chromaKey[*].mode"),
                                     QStringLiteral("M_InputData.port[*].inputRename"),
                                     QStringLiteral("M_InputData.tile[*].name"),
                                     QStringLiteral("M_PresetName")};
        // Compares the device's own state with what the PC decoder built from the frames, field by
        // field.
        const QStringList diff =
            CompareMDataJson(sim.dumpedState(kDev1), MDataToJson(Decoded(got)), notCarried);
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char(' '))));
    }

    // The whole-configuration send, built by the PC's encoders from one
    // device's read-back and sent to a second device in another state,
    // leaves the second device with the first one's values in everything
    // those frames carry.
    void wholeConfigurationSend()
    {
        REQUIRE_PRIVATE_NETWORK();
        // Each device string here leaves its video board field empty and adds a state file, so the
        // two devices start in different states.
        QVERIFY(startSim({QStringLiteral("--status-interval"), QStringLiteral("0")},
                         {kDev1 + QLatin1Char(',') + kMac1 + QStringLiteral(",,") +
                              ProcSim::stateFile(QStringLiteral("z7050-1.json")),
                          kDev2 + QLatin1Char(',') + kMac2 + QStringLiteral(",,") +
                              ProcSim::stateFile(QStringLiteral("z7050-2.json"))}));
        // The record is decoded from the first device's read-back.
        const MData record = Decoded(readBackFrames(kDev1));
        const QJsonObject before = sim.dumpedState(kDev2);
        // The two states must differ before the send; otherwise matching states afterwards would
        // prove nothing.
        QVERIFY(!CompareMDataJson(MDataToJson(record), before).isEmpty());

        // The general settings go as one short frame whose payload is the first kPayloadSize bytes
        // the encoder produced.
        const EncodedCommand allCfg = EncodeCommand(&record.M_AllCfg, 3, nullptr, CommandContext());
        QVERIFY(sendAcked(
            kDev2,
            Short(allCfg.code, QByteArray(reinterpret_cast<const char*>(allCfg.payload.data()),
                                          Frame::kPayloadSize))));
        // Each batch area for these types becomes one long frame, and each must be acknowledged
        // before the next is sent.
        for (int type = 40; type <= 43; ++type) {
            for (const BatchArea& a : EncodeBatch(record, type)) {
                const LongFrame f = BuildLongFrame(Frame::kBatchCode, a.area.data(), a.count);
                QVERIFY(sendAcked(
                    kDev2, QByteArray(reinterpret_cast<const char*>(f.data()), int(f.size()))));
            }
        }
        // Fields those frames do not carry, or carry without setting, are left out of the
        // comparison.
        const QStringList notSent{QStringLiteral("M_AllCfg.freeze"),
                                  QStringLiteral("M_AllCfg.autoBackup"),
                                  QStringLiteral("M_OutputData.M_HdmiSettingCfg"),
                                  QStringLiteral("*.durationTime"),
                                  QStringLiteral("*.layer[*].logoWidth"),
                                  QStringLiteral("*.layer[*].logoHeight"),
                                  QStringLiteral("M_MosaicLayerCfg.layer[*].bMain"),
                                  QStringLiteral("*.chromaKey[*].mode"),
                                  QStringLiteral("M_PresetValid"),
                                  QStringLiteral("M_InputData.port"),
                                  QStringLiteral("M_InputData.signal"),
                                  QStringLiteral("M_InputData.tile"),
                                  QStringLiteral("M_InputData.edid"),
                                  QStringLiteral("M_MachineInfo"),
                                  QStringLiteral("M_LogoInfo"),
                                  QStringLiteral("M_TaskCfg.status"),
                                  QStringLiteral("M_TaskCfg.task[*].flag"),
                                  QStringLiteral("M_SwitcherType"),
                                  QStringLiteral("M_PresetName")};
        // After the send the second device must match the record in every remaining field.
        const QStringList diff =
            CompareMDataJson(MDataToJson(record), sim.dumpedState(kDev2), notSent);
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char(' '))));
    }

    void status()
    {
        REQUIRE_PRIVATE_NETWORK();
        // Status frames every 100 ms, unlike the other tests.
        QVERIFY(
            startSim({QStringLiteral("--state"), ProcSim::stateFile(QStringLiteral("z7050-2.json")),
                      QStringLiteral("--status-interval"), QStringLiteral("100")}));
        // For 400 ms nothing may arrive: no status is sent before a PC has sent a frame.
        QVERIFY2(collectCount(pcUnicast, 1, 400).isEmpty(), "status before any PC talked");
        // The first frame from the PC; afterwards status frames reach the PC's unicast socket.
        sendTo(pcUnicast, kDev1, Short(0x0401, QByteArray::fromHex("c0a8010a")));
        const QList<Rx> got = collect(pcUnicast, [](const QList<Rx>& g) {
            return std::any_of(g.begin(), g.end(), [](const Rx& r) { return r.code == 0x0500; });
        });
        const auto it =
            std::find_if(got.begin(), got.end(), [](const Rx& r) { return r.code == 0x0500; });
        QVERIFY(it != got.end());
        QCOMPARE(uint8_t(it->payload[6]), uint8_t(2));  // sync lock: genlock
        QCOMPARE(uint8_t(it->payload[7]), uint8_t(1));  // HDR on
        const QJsonObject settings = sim.dump()
                                         .value(QStringLiteral("devices"))
                                         .toArray()
                                         .at(0)
                                         .toObject()
                                         .value(QStringLiteral("settings"))
                                         .toObject();
        // The device records the PC's test address as its host, as the dumped settings show.
        QCOMPARE(settings.value(QStringLiteral("hostIp")).toString(), TestNet::kPcIp);
    }

    // Each row gives the codes expected after a first request and after a second, equal one;
    // checksumsOk says whether every frame's checksum must hold or must fail.
    void faults_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QList<int>>("firstCodes");   // after the first frame
        QTest::addColumn<QList<int>>("secondCodes");  // after a second, equal frame
        QTest::addColumn<bool>("checksumsOk");
        QTest::newRow("no ack") << QStringList{QStringLiteral("--no-ack")} << QList<int>{0x0710}
                                << QList<int>{0x0710} << true;
        // Only the first frame is dropped, so the second request gets the usual acknowledgement
        // and reply.
        QTest::newRow("drop first")
            << QStringList{QStringLiteral("--drop-first"), QStringLiteral("1")} << QList<int>{}
            << QList<int>{0x0400, 0x0710} << true;
        // Decode keeps frames with a wrong checksum, so the codes still arrive and the checksum
        // check expects every one to fail.
        QTest::newRow("bad checksum")
            << QStringList{QStringLiteral("--bad-checksum")} << QList<int>{0x0400, 0x0710}
            << QList<int>{0x0400, 0x0710} << false;
        QTest::newRow("duplicate ack")
            << QStringList{QStringLiteral("--dup-ack")} << QList<int>{0x0400, 0x0400, 0x0710}
            << QList<int>{0x0400, 0x0400, 0x0710} << true;
        QTest::newRow("silent") << QStringList{QStringLiteral("--silent")} << QList<int>{}
                                << QList<int>{} << true;
    }

    void faults()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(QStringList, args);
        QFETCH(QList<int>, firstCodes);
        QFETCH(QList<int>, secondCodes);
        QFETCH(bool, checksumsOk);
        QVERIFY(
            startSim(args + QStringList{QStringLiteral("--status-interval"), QStringLiteral("0")}));
        const QByteArray request = Short(0x0710, QByteArray::fromHex("03"));
        // The same request twice, each answer collected with collectExactly so that extra frames
        // fail the comparison.
        for (const QList<int>& expected : {firstCodes, secondCodes}) {
            sendTo(pcUnicast, kDev1, request);
            const QList<Rx> got = collectExactly(pcUnicast, expected.size());
            QList<int> codes;
            for (const Rx& r : got) {
                codes.append(r.code);
                // True requires every frame's checksum to hold; false requires every one to fail.
                QCOMPARE(Sum(r.frame, 38) == uint8_t(r.frame[38]), checksumsOk);
            }
            QCOMPARE(codes, expected);
        }
    }

    // "drop N" on stdin while it runs: each device loses its next N frames
    // (logged as received, never answered) and answers the ones after them;
    // "drop N IP" the device at IP alone.
    void dropNextWhileRunning()
    {
        REQUIRE_PRIVATE_NETWORK();
        QVERIFY(startSim({QStringLiteral("--status-interval"), QStringLiteral("0")}));
        const QByteArray request = Short(0x0710, QByteArray::fromHex("03"));
        const QList<int> answered = {0x0400, 0x0710};
        // An expected count of 0 means only the quiet time is spent listening.
        auto codesAfterSending = [&](const QString& dev, int expected) {
            sendTo(pcUnicast, dev, request);
            QList<int> codes;
            for (const Rx& r : collectExactly(pcUnicast, expected))
                codes.append(r.code);
            return codes;
        };
        // Before any drop, a request gets the acknowledgement and then the reply.
        QCOMPARE(codesAfterSending(kDev1, 2), answered);
        // Dropping 2 applies to each device separately: both lose their next two frames.
        QVERIFY(sim.dropNext(2));
        for (const QString& dev : {kDev1, kDev2}) {
            QCOMPARE(codesAfterSending(dev, 0), QList<int>{});
            QCOMPARE(codesAfterSending(dev, 0), QList<int>{});
            QCOMPARE(codesAfterSending(dev, 2), answered);
        }
        // "drop N IP": only that device loses them.
        QVERIFY(sim.dropNext(1, kDev2));
        // After a drop for one address, the other device still answers.
        QCOMPARE(codesAfterSending(kDev1, 2), answered);
        QCOMPARE(codesAfterSending(kDev2, 0), QList<int>{});
        QCOMPARE(codesAfterSending(kDev2, 2), answered);
        // Dropped frames are still logged as received: 1 + 2 × 3 + 1 + 2 = 10 requests in all.
        int received = 0;
        for (const QJsonObject& l : sim.logLines())
            received += l.value(QStringLiteral("dir")).toString() == QStringLiteral("rx") &&
                        l.value(QStringLiteral("code")).toInt() == 0x0710;
        QCOMPARE(received, 10);
    }

    // --reply-delay: a busy processor acknowledges and applies each frame at
    // once; its report leaves the delay after the frame arrived (on
    // procsim's log clock), behind the acknowledgement.
    void replyDelay()
    {
        REQUIRE_PRIVATE_NETWORK();
        QVERIFY(startSim({QStringLiteral("--reply-delay"), QStringLiteral("300"),
                          QStringLiteral("--status-interval"), QStringLiteral("0")}));
        // The switcher's take duration 3.
        sendTo(pcUnicast, kDev1, Short(0x0700, QByteArray::fromHex("0011223302010203")));
        // The acknowledgement still comes first, at once; the reply follows after the delay.
        QList<int> codes;
        for (const Rx& r : collectExactly(pcUnicast, 2))
            codes.append(r.code);
        QCOMPARE(codes, (QList<int>{0x0400, 0x0701}));
        double arrived = -1;
        double reported = -1;
        for (const QJsonObject& l : sim.logLines()) {
            const QString dir = l.value(QStringLiteral("dir")).toString();
            const int code = l.value(QStringLiteral("code")).toInt();
            if (dir == QLatin1String("rx") && code == 0x0700)
                arrived = l.value(QStringLiteral("t")).toDouble();
            else if (dir == QLatin1String("tx") && code == 0x0701)
                reported = l.value(QStringLiteral("t")).toDouble();
        }
        // Both log lines must have been found, since −1 marks a time that was never seen.
        QVERIFY(arrived >= 0 && reported >= 0);
        // The time between arrival and report on procsim's log clock must be at least 299 ms for
        // the 300 ms delay asked.
        QVERIFY2(reported - arrived >= 299, qPrintable(QString::number(reported - arrived)));
        // The state change is applied as well, not only reported.
        QCOMPARE(sim.dumpedState(kDev1)
                     .value(QStringLiteral("M_SwitchLayerCfg"))
                     .toObject()
                     .value(QStringLiteral("durationTime"))
                     .toInt(),
                 3);
    }

    void wrongAckCode()
    {
        REQUIRE_PRIVATE_NETWORK();
        // --junk-before puts three bytes ahead of the frame, so Decode would drop the datagram; it
        // is read raw here.
        QVERIFY(startSim({QStringLiteral("--wrong-ack-code"), QStringLiteral("--junk-before"),
                          QStringLiteral("--status-interval"), QStringLiteral("0")}));
        sendTo(pcUnicast, kDev1, Short(0x0401, QByteArray::fromHex("c0a8010a")));
        QVERIFY(pcUnicast.waitForReadyRead(5000));
        const QByteArray d = pcUnicast.receiveDatagram().data();
        // The first three bytes are the junk; the frame starts at offset 3.
        QCOMPARE(d.left(3), QByteArray::fromHex("00ed11"));
        // Offset 4 of the frame still holds the acknowledgement code.
        QCOMPARE(U16(d, 3 + 4), 0x0400);
        // Frame offset 7 holds the acknowledged code, 0x0402 here rather than the 0x0401 that was
        // sent.
        QCOMPARE(U16(d, 3 + 6 + 1), 0x0402);
    }

    void logsEveryFrame()
    {
        REQUIRE_PRIVATE_NETWORK();
        QVERIFY(startSim({QStringLiteral("--status-interval"), QStringLiteral("0")}));
        sendTo(pcUnicast, kDev2, Short(0x0710, QByteArray::fromHex("01")));
        // Waits until the reply's log line is there, so all three lines of the exchange are
        // logged.
        QVERIFY(sim.waitForLog(
            [](const QJsonObject& l) {
                return l.value(QStringLiteral("dir")) == QLatin1String("tx") &&
                       l.value(QStringLiteral("code")).toInt() == 0x0710;
            },
            5000));
        QList<QJsonObject> lines = sim.logLines();
        // Three lines: the request received, the acknowledgement and the reply sent.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].value(QStringLiteral("dir")).toString(), QStringLiteral("rx"));
        QCOMPARE(lines[0].value(QStringLiteral("dev")).toString(), kDev2);
        // The peer is the PC's test address with the port the frame came from.
        QCOMPARE(lines[0].value(QStringLiteral("peer")).toString(),
                 QStringLiteral("192.168.1.10:61214"));
        // The payload is logged as hex: 01 and then 62 characters of '5', that is 31 bytes of
        // 0x55, 32 bytes in all.
        QCOMPARE(lines[0].value(QStringLiteral("payload")).toString(),
                 QStringLiteral("01") + QString(62, QLatin1Char('5')));
        QVERIFY(lines[0].value(QStringLiteral("ok")).toBool());
        QCOMPARE(lines[1].value(QStringLiteral("code")).toInt(), 0x0400);
        // Each line carries its time on procsim's log clock, which replyDelay relies on.
        QVERIFY(lines[1].contains(QStringLiteral("t")));
    }

    // The PC-side JSON form of a record and the field-by-field comparison.
    void mdataJson()
    {
        // No network is needed here; only the PC's JSON form and the comparison are exercised.
        MData a;
        a.M_AllCfg.brightLevel = 17;
        a.M_InputData.crop[2].hs[4] = 100;
        a.M_InputData.signal[1].interlaced[1][2] = true;
        a.M_PresetName[4][19] = QStringLiteral("Last");
        a.M_SwitchLayerCfg.chromaKey[5].mode = 3;
        const QJsonObject ja = MDataToJson(a);
        QCOMPARE(ja.value(QStringLiteral("M_AllCfg"))
                     .toObject()
                     .value(QStringLiteral("brightLevel"))
                     .toInt(),
                 17);
        QCOMPARE(ja.value(QStringLiteral("M_SwitchLayerCfg"))
                     .toObject()
                     .value(QStringLiteral("layer"))
                     .toArray()
                     .size(),
                 6);
        // Every preset group has 20 entries, so index 19 is the last one.
        QCOMPARE(ja.value(QStringLiteral("M_PresetValid")).toArray().at(4).toArray().size(), 20);
        QCOMPARE(
            ja.value(QStringLiteral("M_PresetName")).toArray().at(4).toArray().at(19).toString(),
            QStringLiteral("Last"));
        // A record compared with itself gives no differences.
        QVERIFY(CompareMDataJson(ja, ja, {}).isEmpty());

        MData b = a;
        b.M_InputData.crop[2].hs[4] = 101;
        b.M_InputData.signal[1].interlaced[1][2] = false;
        b.M_PresetName[4][19].clear();
        b.M_SwitchLayerCfg.chromaKey[5].mode = 0;
        b.M_MachineInfo.board[1].buildDate = QStringLiteral("x");
        const QJsonObject jb = MDataToJson(b);
        // Each changed field is reported once, by its full path with [n] indexes, in this exact
        // order.
        QCOMPARE(CompareMDataJson(ja, jb, {}),
                 (QStringList{QStringLiteral("M_InputData.crop[2].hs[4]"),
                              QStringLiteral("M_InputData.signal[1].interlaced[1][2]"),
                              QStringLiteral("M_MachineInfo.board[1].buildDate"),
                              QStringLiteral("M_PresetName[4][19]"),
                              QStringLiteral("M_SwitchLayerCfg.chromaKey[5].mode")}));
        // A whole section, wildcard paths and a path ending inside a nested array each remove
        // their differences.
        QCOMPARE(CompareMDataJson(
                     ja, jb,
                     {QStringLiteral("M_InputData.crop"), QStringLiteral("*.chromaKey[*].mode"),
                      QStringLiteral("M_PresetName"), QStringLiteral("M_MachineInfo.board[*]"),
                      QStringLiteral("M_InputData.signal[1].interlaced[1]")}),
                 QStringList());
        // "M_InputData.cro" names no field: no prefix match inside a key.
        QCOMPARE(CompareMDataJson(ja, jb, {QStringLiteral("M_InputData.cro")}).size(), 5);

        // Booleans equal numbers of the same value; a missing key differs.
        QJsonObject c = ja;
        // freeze becomes a boolean of the same value and compares equal; autoBackup is removed and
        // is the only difference.
        QJsonObject all = c.value(QStringLiteral("M_AllCfg")).toObject();
        all.insert(QStringLiteral("freeze"), false);
        all.remove(QStringLiteral("autoBackup"));
        c.insert(QStringLiteral("M_AllCfg"), all);
        QCOMPARE(CompareMDataJson(ja, c, {}), QStringList{QStringLiteral("M_AllCfg.autoBackup")});
    }
};

LEDZ_TEST_GUILESS_MAIN(TestProcSim)
#include "test_procsim.moc"
