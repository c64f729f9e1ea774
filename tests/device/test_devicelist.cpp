// The device list: discovery replies, sorting, address corrections, set-IP
// requests and confirmations, publishing and look-ups. No sockets.
#include "Announcer.h"
#include "DeviceList.h"

#include <QRandomGenerator>
#include <QtTest>
#include <map>
#include <numeric>
#include <set>

namespace {

// The PC's address in most tests. It is passed both as the local address of each reply and as the
// PC address to the sort.
const QString kPc = QStringLiteral("192.168.1.10");

using Announce::Reply;

MacAddress Mac(uint8_t last)
{
    // MACs that differ only in the last byte: Mac(1) and Mac(2) are two devices.
    return {0x00, 0x1C, 0x88, 0x00, 0x00, last};
}

// The list has an entry at ip.
bool Holds(DeviceList& list, const QString& ip)
{
    // FindMDataByIp needs somewhere to write its selected flag; the flag is ignored here.
    bool selected = false;
    return list.FindMDataByIp(ip, &selected) != nullptr;
}

// The record of the entry at ip (the first one there, in list order).
const MData* RecordAt(DeviceList& list, const QString& ip)
{
    bool selected = false;
    return list.FindMDataByIp(ip, &selected);
}

QStringList Announced(const DeviceList::Outbox& out)
{
    // Addresses in outbox order. The empty list's marker shows up as a single empty string.
    QStringList ips;
    for (const auto& a : out.announcements)
        ips << a.ip;
    return ips;
}

QString AddressAt(const Payload& p, int at)
{
    // Reads four bytes starting at offset at as dotted text. Tests read a set-IP request's new
    // address at offset 6.
    return Ipv4Text(p.data() + at);
}

// The MAC a set-IP request is for (P0..P5).
MacAddress RequestMac(const Payload& p)
{
    // Bytes 0..5 of the request.
    MacAddress mac;
    std::copy(p.data(), p.data() + 6, mac.begin());
    return mac;
}

MacAddress MacOf(int n)
{
    // n goes into the last three bytes, so every n below 2^24 gets its own MAC. For example,
    // MacOf(300) ends 00 01 2C.
    return {0x02, 0x4B, 0x53, uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
}

// The address corrections as a walk over the whole list for every pair, the
// way the list once did them: the reference for the hashed version.
struct RefEntry {
    MacAddress mac;
    QString ip;
    // Set once the reference gives the entry another address.
    bool moved = false;
};

QString RefPrefix(const QString& ip)
{
    return ip.left(ip.lastIndexOf('.') + 1);
}

bool RefTaken(const std::vector<RefEntry>& list, const QString& ip, const QString& pc)
{
    // The PC's own address always counts as taken.
    if (ip == pc)
        return true;
    for (const RefEntry& e : list)
        if (e.ip == ip)
            return true;
    return false;
}

QString RefFreeAfter(const std::vector<RefEntry>& list, const QString& prefix, int octet,
                     const QString& pc)
{
    int n = octet;
    // Steps with NextOctet from octet and returns the first candidate not taken, giving up after
    // 256 steps with an empty string. NextOctet turns 254 into 20 (see nextOctet_data), so from
    // .254 with .20 free the result is .20.
    for (int tries = 0; tries < 256; ++tries) {
        n = NextOctet(n);
        const QString candidate = prefix + QString::number(n);
        if (!RefTaken(list, candidate, pc))
            return candidate;
    }
    return QString();
}

void RefSort(std::vector<RefEntry>& list, const QString& pc)
{
    auto byIp = [](const RefEntry& a, const RefEntry& b) { return a.ip < b.ip; };
    std::stable_sort(list.begin(), list.end(), byIp);
    for (RefEntry& e : list) {
        if (e.ip != pc)
            continue;
        // The walk for an entry on the PC's address starts from the last entry's octet. With .254
        // and .10, .254 sorts last, so the entry moves to .20.
        const QString moved = RefFreeAfter(list, RefPrefix(e.ip), Ipv4Octets(list.back().ip)[3], pc);
        if (moved.isEmpty())
            continue;
        e.ip = moved;
        e.moved = true;
    }
    // For each equal pair, a moves to the first free address after b's octet. Once a has moved it
    // no longer matches later entries, so of any group on one address every entry but the last in
    // list order moves. For .20, .20, .21 with the PC at .10, the first .20 skips the taken .21
    // and moves to .22.
    for (RefEntry& a : list) {
        for (const RefEntry& b : list) {
            if (&b == &a || b.ip != a.ip)
                continue;
            const QString moved = RefFreeAfter(list, RefPrefix(a.ip), Ipv4Octets(b.ip)[3], pc);
            // When no free address is reachable, the entry keeps its duplicate address.
            if (moved.isEmpty())
                continue;
            a.ip = moved;
            a.moved = true;
        }
    }
    // Sorted again because moved addresses may now be out of order.
    std::stable_sort(list.begin(), list.end(), byIp);
}

QString MacText(const MacAddress& mac)
{
    // Twelve lowercase hex digits, as toHex writes them.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(mac.data()), 6).toHex());
}

// "ip mac" per entry that moved (moved) or stayed, in list order.
QStringList Described(const std::vector<RefEntry>& list, bool moved)
{
    QStringList out;
    for (const RefEntry& e : list)
        if (e.moved == moved)
            out << e.ip + " " + MacText(e.mac);
    return out;
}

// The same from what a first sort sends out: a set-IP request for each
// entry that moved, an announcement for each that stayed, in list order.
QStringList Moved(const DeviceList::Outbox& out)
{
    // Each request gives its new address (offset 6) and its MAC, in the same "ip mac" form that
    // Described uses.
    QStringList described;
    for (const Payload& p : out.setIpRequests)
        described << AddressAt(p, 6) + " " + MacText(RequestMac(p));
    return described;
}

QStringList Stayed(const DeviceList::Outbox& out)
{
    QStringList described;
    for (const DeviceList::Announcement& a : out.announcements)
        described << a.ip + " " + MacText(a.mac);
    return described;
}

// Set-IP requests per MAC (P0..P5).
std::map<MacAddress, int> RequestsPerMac(const std::vector<Payload>& requests)
{
    // Counts every request, repeats included, so each MAC's count is its total number of sends.
    std::map<MacAddress, int> count;
    for (const Payload& p : requests)
        ++count[RequestMac(p)];
    return count;
}

}  // namespace

class TestDeviceList : public QObject {
    Q_OBJECT
private slots:
    void sortsAsText();
    void pcAddressConflict_data();
    void pcAddressConflict();
    void deviceOnPcAddressIsReportedAfterConfirmation();
    void outsideNetworkIsReaddressed_data();
    void outsideNetworkIsReaddressed();
    void duplicateAddresses();
    void repeatedRepliesAndAnnouncement();
    void ignoredReplies();
    void emptyListPublishesMarker();
    void ethBoardEntry();
    void ethBoardReaddressing();
    void selectionAndLookUps();
    void splitIpv4();

    void nextOctet_data();
    void nextOctet();
    void announcementWithoutAddress_data();
    void announcementWithoutAddress();
    void listHoldsOneNetwork_data();
    void listHoldsOneNetwork();
    void setIpRepeats_data();
    void setIpRepeats();
    void floodOfNewDevices_data();
    void floodOfNewDevices();
    void addressChangeIsAnnouncedAgain_data();
    void addressChangeIsAnnouncedAgain();
    void freeAddressesAsTheWalkFoundThem_data();
    void freeAddressesAsTheWalkFoundThem();
    void netmaskOfGivenInterfaces_data();
    void netmaskOfGivenInterfaces();
};

void TestDeviceList::sortsAsText()
{
    // The second device answers to a socket at .50 and is sorted with the PC at .50, so .10 is an
    // ordinary device address here.
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.9").data(), kPc);
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(2), "192.168.1.10").data() , "192.168.1.50");
    DeviceList::Outbox out;
    list.SortMachineList("192.168.1.50", out);
    QCOMPARE(list.Count(), 2);
    // Announced in list order.
    QCOMPARE(Announced(out), QStringList({"192.168.1.10", "192.168.1.9"}));
    QVERIFY(out.setIpRequests.empty());
}

void TestDeviceList::pcAddressConflict_data()
{
    // Each row gives the other devices' addresses and the address the device on the PC's address
    // is expected to get.
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("expected");
    // Alone, the device on .10 is also the last entry, so the walk goes from 10 to 11.
    QTest::newRow("alone") << QStringList() << "192.168.1.11";
    QTest::newRow("after .254 comes 20") << QStringList({"192.168.1.254"}) << "192.168.1.20";
    QTest::newRow("after .255 comes 20") << QStringList({"192.168.1.255"}) << "192.168.1.20";
    // .9 sorts last as text; the next octet, .10, is the PC's own.
    QTest::newRow("never onto the PC") << QStringList({"192.168.1.9"}) << "192.168.1.11";
    // With .10, .20 and .254, the walk goes from .254 to 20, which is taken, and then to 21.
    QTest::newRow("never onto another device") << QStringList({"192.168.1.254", "192.168.1.20"})
                                               << "192.168.1.21";
}

void TestDeviceList::pcAddressConflict()
{
    QFETCH(QStringList, others);
    QFETCH(QString, expected);
    DeviceList list;
    // MACs for the other devices start at 10, so none of them equals Mac(1).
    uint8_t n = 10;
    for (const QString& ip : others)
        list.HandleDiscoveryReply(kSearchCode, Reply(Mac(n++), ip).data(), kPc);
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), kPc).data(), kPc);
    DeviceList::Outbox out;
    list.SortMachineList(kPc, out);
    QVERIFY(Holds(list, expected));
    QVERIFY(!Holds(list, kPc));
    // Only the device on the PC's address is moved, so exactly one request is expected.
    QCOMPARE(out.setIpRequests.size(), size_t(1));
    QCOMPARE(AddressAt(out.setIpRequests[0], 6), expected);
}

void TestDeviceList::deviceOnPcAddressIsReportedAfterConfirmation()
{
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), kPc).data(), kPc);
    DeviceList::Outbox out;
    list.SortMachineList(kPc, out);
    QCOMPARE(list.Count(), 1);
    QVERIFY(Holds(list, "192.168.1.11"));
    QVERIFY(out.announcements.empty());
    QCOMPARE(out.setIpRequests.size(), size_t(1));
    const Payload& req = out.setIpRequests[0];
    // The request carries the device's MAC at bytes 0..5, and the test expects the fixed values
    // below at offsets 14, 15, 27 and 31.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(req.at(i), Mac(1)[size_t(i)]);
    QCOMPARE(AddressAt(req, 6), QString("192.168.1.11"));
    QCOMPARE(AddressAt(req, 27), QString("192.168.1.1"));
    QCOMPARE(req.at(14), uint8_t(0x55));
    QCOMPARE(req.at(15), uint8_t(0x55));
    QCOMPARE(req.at(31), uint8_t(0x55));

    // A confirmation of some other address changes nothing.
    DeviceList::Outbox wrong;
    list.HandleSetIpConfirmation(Reply(Mac(1), "192.168.1.12").data(), wrong);
    QVERIFY(wrong.announcements.empty());
    // A non-negative NextSetIpRepeatMs means a repeat is still pending; -1 means none is.
    QVERIFY(list.NextSetIpRepeatMs() >= 0);  // still asked again

    DeviceList::Outbox confirmed;
    list.HandleSetIpConfirmation(Reply(Mac(1), "192.168.1.11").data(), confirmed);
    QCOMPARE(Announced(confirmed), QStringList({"192.168.1.11"}));
    // Confirmed: not asked again.
    QCOMPARE(list.NextSetIpRepeatMs(), int64_t(-1));

    // Reported once only.
    DeviceList::Outbox again;
    // A publish after the confirmation must not announce the device again.
    list.PublishMachineList(again);
    QVERIFY(again.announcements.empty());
}

void TestDeviceList::outsideNetworkIsReaddressed_data()
{
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("expected");
    // From another network, the device is expected to get the PC's prefix and the octet after the
    // PC's: .50 gives .51.
    QTest::newRow("other network") << "192.168.1.50" << "10.0.0.7" << "192.168.1.51";
    // The comparison includes the last '.': 192.168.10.x is another network.
    QTest::newRow("longer third octet") << kPc << "192.168.10.5" << "192.168.1.11";
    QTest::newRow("same network keeps it") << kPc << "192.168.1.77" << "192.168.1.77";
}

void TestDeviceList::outsideNetworkIsReaddressed()
{
    QFETCH(QString, pc);
    QFETCH(QString, device);
    QFETCH(QString, expected);
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), device).data(), pc);
    DeviceList::Outbox out;
    list.SortMachineList(pc, out);
    QCOMPARE(list.Count(), 1);
    QVERIFY(Holds(list, expected));
    // A moved device gets a set-IP request and no announcement; one that stays gets only an
    // announcement.
    const bool moved = expected != device;
    QCOMPARE(out.setIpRequests.size(), size_t(moved ? 1 : 0));
    QCOMPARE(out.announcements.size(), size_t(moved ? 0 : 1));
    if (moved)
        QCOMPARE(AddressAt(out.setIpRequests[0], 6), expected);
}

void TestDeviceList::duplicateAddresses()
{
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.20").data(), kPc);
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(2), "192.168.1.20").data(), kPc);
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(3), "192.168.1.21").data(), kPc);
    DeviceList::Outbox out;
    list.SortMachineList(kPc, out);
    // The list keeps all three entries, with the moved one at .22, which .21 pushed past.
    QCOMPARE(list.Count(), 3);
    for (const char* ip : {"192.168.1.20", "192.168.1.21", "192.168.1.22"})
        QVERIFY2(Holds(list, ip), ip);
    // The first of the pair moved, to an address nobody holds.
    QCOMPARE(out.setIpRequests.size(), size_t(1));
    QCOMPARE(RequestMac(out.setIpRequests[0]), Mac(1));
    QCOMPARE(AddressAt(out.setIpRequests[0], 6), QString("192.168.1.22"));
    QCOMPARE(Announced(out), QStringList({"192.168.1.20", "192.168.1.21"}));
    QCOMPARE(out.announcements[0].mac, Mac(2));
    QCOMPARE(out.announcements[1].mac, Mac(3));
}

void TestDeviceList::repeatedRepliesAndAnnouncement()
{
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.20").data(), kPc);
    // A second reply from the same MAC and address adds no entry.
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.20").data(), kPc);
    QCOMPARE(list.Count(), 1);
    DeviceList::Outbox first;
    list.SortMachineList(kPc, first);
    QCOMPARE(first.announcements.size(), size_t(1));

    DeviceList::Outbox second;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.20").data(), kPc);
    list.SortMachineList(kPc, second);
    // Nothing changed since the first sort, so nothing is announced.
    QVERIFY(second.announcements.empty());

    DeviceList::Outbox announced;
    // An announcement from a known device is accepted and makes it announced again at the next
    // sort.
    QVERIFY(list.HandleDiscoveryReply(kAnnounceCode, Reply(Mac(1), "192.168.1.20").data(), kPc));
    list.SortMachineList(kPc, announced);
    QCOMPARE(Announced(announced), QStringList({"192.168.1.20"}));
    QCOMPARE(list.Count(), 1);
}

void TestDeviceList::ignoredReplies()
{
    DeviceList list;
    Payload search;
    // A payload with only byte 0 set to 0xFF.
    search.set8(0, 0xFF);
    QVERIFY(!list.HandleDiscoveryReply(kSearchCode, search.data(), kPc));
    Payload badMarker = Reply(Mac(1), "192.168.1.20");
    // A valid reply with byte 1 altered is refused.
    badMarker.set8(1, 0x0E);
    QVERIFY(!list.HandleDiscoveryReply(kAnnounceCode, badMarker.data(), kPc));
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "0.1.2.3").data(), kPc);  // P9 = 0
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "255.255.255.255").data(), kPc);
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.20").data(), "");  // no socket
    // None of the five replies may add an entry.
    QCOMPARE(list.Count(), 0);
}

void TestDeviceList::emptyListPublishesMarker()
{
    DeviceList list;
    DeviceList::Outbox out;
    list.SortMachineList(kPc, out);
    QCOMPARE(out.announcements.size(), size_t(1));
    // The marker has neither a device address nor a board address.
    QVERIFY(out.announcements[0].ip.isEmpty());
    QVERIFY(out.announcements[0].ethIp.isEmpty());
}

void TestDeviceList::ethBoardEntry()
{
    DeviceList list;
    // The device's board at .40 becomes a fourth entry. The two other board addresses add none,
    // which is what the count of 4 expects.
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.20", "192.168.1.40").data(), kPc);
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(2), "192.168.1.21", "85.85.85.85").data(), kPc);
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(3), "192.168.1.22", "0.0.0.0").data(), kPc);
    QCOMPARE(list.Count(), 4);
    DeviceList::Outbox out;
    list.SortMachineList(kPc, out);
    // Three announcements for four entries: the board entry is not announced on its own.
    QCOMPARE(out.announcements.size(), size_t(3));
    QCOMPARE(out.announcements[0].ip, QString("192.168.1.20"));
    QCOMPARE(out.announcements[0].ethIp, QString("192.168.1.40"));
    QVERIFY(out.announcements[1].ethIp.isEmpty());

    list.SelectMachine("192.168.1.20");
    // CurrentEthIp is the board address of the selected device, or empty when it has none.
    QCOMPARE(list.CurrentEthIp(), QString("192.168.1.40"));
    list.SelectMachine("192.168.1.21");
    QCOMPARE(list.CurrentEthIp(), QString());
}

void TestDeviceList::ethBoardReaddressing()
{
    // The board answers from the PC's own address: the processor waits for it.
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.20", kPc).data(), kPc);
    DeviceList::Outbox out;
    list.SortMachineList(kPc, out);
    // Expected: while the board's address is being changed, the device is neither moved nor
    // announced.
    QVERIFY(out.announcements.empty());
    QCOMPARE(out.setIpRequests.size(), size_t(1));
    const Payload& req = out.setIpRequests[0];
    // The request names the device's own address at 6. The test expects 0xFF at 14, the board's
    // new address .21 at 15, a mask at 19 and a gateway at 23.
    QCOMPARE(AddressAt(req, 6), QString("192.168.1.20"));
    QCOMPARE(req.at(14), uint8_t(0xFF));
    QCOMPARE(AddressAt(req, 15), QString("192.168.1.21"));
    QCOMPARE(AddressAt(req, 19), QString("255.255.255.0"));
    QCOMPARE(AddressAt(req, 23), QString("192.168.1.1"));

    DeviceList::Outbox confirmed;
    // The confirmation names both the device's and the board's address; only then is the pair
    // announced.
    list.HandleSetIpConfirmation(Reply(Mac(1), "192.168.1.20", "192.168.1.21").data(), confirmed);
    QCOMPARE(confirmed.announcements.size(), size_t(1));
    QCOMPARE(confirmed.announcements[0].ip, QString("192.168.1.20"));
    QCOMPARE(confirmed.announcements[0].ethIp, QString("192.168.1.21"));
}

void TestDeviceList::selectionAndLookUps()
{
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.20").data(), kPc);
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(2), "192.168.1.21").data(), kPc);
    // Nothing is selected until SelectMachine is called.
    QVERIFY(!list.CurrentMData());
    QCOMPARE(list.CurrentIp(), QString());

    // Starts true to show that the look-up clears it for a record that is not selected.
    bool selected = true;
    MData* second = list.FindMDataByIp("192.168.1.21", &selected);
    QVERIFY(second);
    QVERIFY(!selected);
    QVERIFY(!list.FindMDataByIp("192.168.1.99", &selected));

    list.SelectMachine("192.168.1.21");
    QCOMPARE(list.CurrentIp(), QString("192.168.1.21"));
    QCOMPARE(list.CurrentMData(), second);

    // Records keep their addresses across a sort.
    DeviceList::Outbox out;
    // .2 sorts before the others as text, so the sort reorders the list. The selected pointer must
    // still be the same record.
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(3), "192.168.1.2").data(), kPc);
    list.SortMachineList(kPc, out);
    QCOMPARE(list.CurrentMData(), second);

    // Selecting an unknown address clears the selection.
    list.SelectMachine("192.168.1.99");
    QVERIFY(!list.CurrentMData());
}

void TestDeviceList::splitIpv4()
{
    QString a, b, c, d;
    SplitIpv4("192.168.1.10", a, b, c, d);
    QCOMPARE(QStringList({a, b, c, d}), QStringList({"192", "168", "1", "10"}));
    SplitIpv4("1.2", a, b, c, d);
    // Missing parts are left empty.
    QCOMPARE(QStringList({a, b, c, d}), QStringList({"1", "2", "", ""}));
    const auto o = Ipv4Octets("192.168.1.300");
    // Each octet keeps only its low byte: 300 becomes 300 & 0xFF, which is 44.
    QCOMPARE(int(o[3]), 300 & 0xFF);
}

void TestDeviceList::nextOctet_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("next");
    QTest::newRow("plain") << 11 << 12;
    QTest::newRow("from 1") << 1 << 2;
    // Results that would fall on 0, 1, 255 or 256 are replaced by 20.
    QTest::newRow("0 would give 1") << 0 << 20;
    QTest::newRow("not a number (-1) would give 0") << -1 << 20;
    QTest::newRow("253") << 253 << 254;
    QTest::newRow("254 would give 255") << 254 << 20;
    QTest::newRow("255 would give 256") << 255 << 20;
}

void TestDeviceList::nextOctet()
{
    QFETCH(int, n);
    QFETCH(int, next);
    QCOMPARE(NextOctet(n), next);
}

void TestDeviceList::announcementWithoutAddress_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("entries");
    // An all-ones board address means no board, so no entry is made. A real board address still
    // gives the board an entry.
    QTest::newRow("announcement") << int(kAnnounceCode) << "255.255.255.255" << 0;
    QTest::newRow("announcement with a video board") << int(kAnnounceCode) << "192.168.1.40" << 1;
    QTest::newRow("search reply") << int(kSearchCode) << "255.255.255.255" << 0;
}

void TestDeviceList::announcementWithoutAddress()
{
    QFETCH(int, code);
    QFETCH(QString, board);
    QFETCH(int, entries);
    DeviceList list;
    // P9 = 0: no device address. Nothing to answer or publish, whatever the code.
    QVERIFY(!list.HandleDiscoveryReply(uint16_t(code), Reply(Mac(1), "0.168.1.20", board).data(), kPc));
    QCOMPARE(list.Count(), entries);
    // What is listed is the video board: a board is never announced on its
    // own, nor given another address.
    DeviceList::Outbox out;
    list.SortMachineList(kPc, out);
    QVERIFY(out.setIpRequests.empty());
    // With no entry, a sort publishes only the empty list's marker.
    if (entries == 0) {
        QCOMPARE(Announced(out), QStringList{QString()});  // the empty list's marker
    } else {
        QVERIFY(Holds(list, board));
        QVERIFY(out.announcements.empty());
    }
}

void TestDeviceList::listHoldsOneNetwork_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mac");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("known");
    const QString none = "255.255.255.255";
    // MAC 300 is beyond the filled range, so it is new to the list.
    QTest::newRow("a new device") << int(kSearchCode) << 300 << "192.168.1.77" << none << false << false;
    QTest::newRow("a new device announcing itself")
        << int(kAnnounceCode) << 300 << "192.168.1.77" << none << false << false;
    // MacOf(5) was filled in at .7, which is 2 + 5.
    QTest::newRow("a known device announcing itself")
        << int(kAnnounceCode) << 5 << "192.168.1.7" << none << true << true;
    QTest::newRow("a known device at a new address")
        << int(kAnnounceCode) << 5 << "192.168.1.99" << none << true << true;
    // A new board for a known device is not answered, but the device is still found at its own
    // address.
    QTest::newRow("a known device's new video board")
        << int(kSearchCode) << 5 << "192.168.1.7" << "192.168.1.40" << false << true;
}

void TestDeviceList::listHoldsOneNetwork()
{
    QFETCH(int, code);
    QFETCH(int, mac);
    QFETCH(QString, ip);
    QFETCH(QString, board);
    QFETCH(bool, answered);
    QFETCH(bool, known);
    DeviceList list;
    // Fills the list with MacOf(i) at .2 + i. The last one, i = 252, lands on .254.
    for (int i = 0; i < DeviceList::kMaxEntries; ++i)
        list.HandleDiscoveryReply(kSearchCode,
                                  Reply(MacOf(i), "192.168.1." + QString::number(2 + i)).data(), kPc);
    QCOMPARE(list.Count(), 253);
    // Records keep their places: the device with this MAC, if listed, is the
    // record at its old address.
    const MData* ofMac = mac < DeviceList::kMaxEntries
                             ? RecordAt(list, "192.168.1." + QString::number(2 + mac))
                             : nullptr;

    // answered is what HandleDiscoveryReply must return.
    QCOMPARE(list.HandleDiscoveryReply(uint16_t(code), Reply(MacOf(mac), ip, board).data(), kPc),
             answered);
    // Neither the device nor its board took a place of their own.
    QCOMPARE(list.Count(), 253);
    // Listed at ip: the record found there, the first in list order, is the
    // one that device had.
    const bool listed = ofMac && RecordAt(list, ip) == ofMac;
    QCOMPARE(listed, known);
}

// Steps "op@ms": sort, publish, repeat; confirm (the device confirms the
// address it was given); moved (it answers from the PC's address once more
// while another device has taken the address it was given).
void TestDeviceList::setIpRepeats_data()
{
    // sent is how many requests each step must produce. nextDue is NextSetIpRepeatMs right after
    // that step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<QList<int>>("nextDue");
    // Sends at 0, 1000 and 2000. repeat@999 is early, the publish and the second sort add nothing,
    // and after the third send nothing is due.
    QTest::newRow("three in all, a second apart")
        << QStringList{"sort@0",    "publish@10", "repeat@999", "repeat@1000", "sort@1500",
                       "repeat@1999", "repeat@2000", "repeat@3000", "publish@4000"}
        << QList<int>{1, 0, 0, 1, 0, 0, 1, 0, 0}
        << QList<int>{1000, 1000, 1000, 2000, 2000, 2000, -1, -1, -1};
    // A repeat at 5000 sends once and sets the next one a second later, at 6000, rather than
    // catching up on missed repeats.
    QTest::newRow("a late repeat goes once")
        << QStringList{"sort@0", "repeat@5000", "repeat@5500", "repeat@6000", "repeat@9000"}
        << QList<int>{1, 1, 0, 1, 0} << QList<int>{1000, 6000, 6000, -1, -1};
    QTest::newRow("confirmed: no more")
        << QStringList{"sort@0", "confirm@400", "repeat@1000", "publish@2000"}
        << QList<int>{1, 0, 0, 0} << QList<int>{1000, -1, -1, -1};
    // The sort at 1200 sends the third and last request at once, so nothing is pending afterwards.
    QTest::newRow("moved again: told at once, within the three")
        << QStringList{"sort@0", "repeat@1000", "moved@1200", "sort@1200", "repeat@2200",
                       "repeat@3200"}
        << QList<int>{1, 1, 0, 1, 0, 0} << QList<int>{1000, 2000, 2000, -1, -1, -1};
    // The second send comes at 300, so the next one is due at 1300 and repeat@1000 is early.
    QTest::newRow("moved before its first repeat")
        << QStringList{"sort@0", "moved@300", "sort@300", "repeat@1000", "repeat@1300",
                       "repeat@2300"}
        << QList<int>{1, 0, 1, 0, 1, 0} << QList<int>{1000, 1000, 1300, 1300, -1, -1};
}

void TestDeviceList::setIpRepeats()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, sent);
    QFETCH(QList<int>, nextDue);
    // An empty table of local netmasks.
    const LocalNetmasks locals;
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), kPc).data(), kPc);
    // The device's record, used at the end to check that the last request names the address that
    // record now holds.
    const MData* device = RecordAt(list, kPc);
    // The address it was given last (each step's requests name it).
    Payload last;
    for (int i = 0; i < steps.size(); ++i) {
        // A step such as "repeat@999" splits into the operation and its time in ms.
        const QStringList step = steps[i].split('@');
        const QString op = step[0];
        const int64_t t = step[1].toLongLong();
        DeviceList::Outbox out;
        if (op == "sort") {
            list.SortMachineList(kPc, locals, t, out);
        } else if (op == "publish") {
            list.PublishMachineList(locals, t, out);
        } else if (op == "repeat") {
            list.RepeatSetIpRequests(t, out);
        } else if (op == "confirm") {
            // The device confirms exactly the address named in the last request.
            list.HandleSetIpConfirmation(Reply(Mac(1), AddressAt(last, 6)).data(), out);
        } else if (op == "moved") {
            const QString given = AddressAt(last, 6);
            // Mac(1) answers from the PC's address again, and Mac(9) takes the address Mac(1) was
            // given, so a sort must pick another one.
            list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), kPc).data(), kPc);
            list.HandleDiscoveryReply(kSearchCode, Reply(Mac(9), given).data(), kPc);
        } else {
            QFAIL(qPrintable("unknown step " + op));
        }
        QVERIFY2(int(out.setIpRequests.size()) == sent[i],
                 qPrintable(QString("%1: %2 requests").arg(steps[i]).arg(out.setIpRequests.size())));
        QVERIFY2(list.NextSetIpRepeatMs() == nextDue[i],
                 qPrintable(QString("%1: next at %2").arg(steps[i]).arg(list.NextSetIpRepeatMs())));
        // Keeps the newest request for the confirm and moved steps, and for the checks after the
        // loop.
        if (!out.setIpRequests.empty())
            last = out.setIpRequests.back();
    }
    // What went out last was for the device and named the address that it
    // holds in the list.
    QCOMPARE(RequestMac(last), Mac(1));
    QCOMPARE(RecordAt(list, AddressAt(last, 6)), device);
    // Three at most, whatever happened.
    QVERIFY(std::accumulate(sent.begin(), sent.end(), 0) <= DeviceList::kSetIpSends);
}

// 300 devices with ever new MACs announce themselves, each followed at once
// by a sort (no coalescing here) and a look at the repeats, 50 ms apart.
void TestDeviceList::floodOfNewDevices_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("all on the PC's address") << kPc;
    QTest::newRow("all on one device address") << "192.168.1.21";
    QTest::newRow("all outside the network") << "10.0.0.7";
}

void TestDeviceList::floodOfNewDevices()
{
    QFETCH(QString, address);
    const LocalNetmasks locals;
    DeviceList list;
    std::vector<Payload> requests;
    std::set<MacAddress> announced;
    int answered = 0;
    int64_t t = 0;
    for (int i = 0; i < 300; ++i, t += 50) {
        DeviceList::Outbox out;
        // Only accepted replies are followed by a sort. Repeats are collected at every step.
        if (list.HandleDiscoveryReply(kAnnounceCode, Reply(MacOf(i), address).data(), kPc)) {
            ++answered;
            list.SortMachineList(kPc, locals, t, out);
        }
        list.RepeatSetIpRequests(t, out);
        requests.insert(requests.end(), out.setIpRequests.begin(), out.setIpRequests.end());
        for (const DeviceList::Announcement& a : out.announcements)
            announced.insert(a.mac);
    }
    // Drains the outstanding repeats 50 ms apart. The check inside bounds the loop at 20000 ms.
    for (; list.NextSetIpRepeatMs() >= 0; t += 50) {
        QVERIFY(t < 20000);
        DeviceList::Outbox out;
        list.RepeatSetIpRequests(t, out);
        requests.insert(requests.end(), out.setIpRequests.begin(), out.setIpRequests.end());
    }

    // Only kMaxEntries of the 300 MACs are accepted.
    QCOMPARE(list.Count(), DeviceList::kMaxEntries);
    QCOMPARE(answered, DeviceList::kMaxEntries);
    const std::map<MacAddress, int> perMac = RequestsPerMac(requests);
    // Each device given an address was told three times in all. The walk
    // never hands out octets below its start, so a few stay where they are.
    for (const auto& m : perMac)
        QCOMPARE(m.second, DeviceList::kSetIpSends);
    // At least 230 distinct devices must have been given an address.
    QVERIFY2(perMac.size() >= 230, qPrintable(QString::number(perMac.size())));
    // Every device the list took was either told its address or announced.
    for (int i = 0; i < answered; ++i)
        QVERIFY2(perMac.count(MacOf(i)) || announced.count(MacOf(i)),
                 qPrintable(QString::number(i)));
}

void TestDeviceList::addressChangeIsAnnouncedAgain_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("announced");
    // A search reply that repeats the same address and board announces nothing. An announcement,
    // or any change of address or board, announces the device once.
    QTest::newRow("search reply, same address")
        << int(kSearchCode) << "192.168.1.20" << "192.168.1.40" << QStringList();
    QTest::newRow("announcement, same address")
        << int(kAnnounceCode) << "192.168.1.20" << "192.168.1.40"
        << QStringList{"192.168.1.20 192.168.1.40"};
    QTest::newRow("search reply, new address")
        << int(kSearchCode) << "192.168.1.25" << "192.168.1.40"
        << QStringList{"192.168.1.25 192.168.1.40"};
    QTest::newRow("announcement, new address")
        << int(kAnnounceCode) << "192.168.1.25" << "192.168.1.40"
        << QStringList{"192.168.1.25 192.168.1.40"};
    QTest::newRow("its video board at a new address")
        << int(kSearchCode) << "192.168.1.20" << "192.168.1.41"
        << QStringList{"192.168.1.20 192.168.1.41"};
}

void TestDeviceList::addressChangeIsAnnouncedAgain()
{
    QFETCH(int, code);
    QFETCH(QString, ip);
    QFETCH(QString, board);
    QFETCH(QStringList, announced);
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "192.168.1.20", "192.168.1.40").data(), kPc);
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(2), "192.168.1.21").data(), kPc);
    DeviceList::Outbox first;
    list.SortMachineList(kPc, first);
    QCOMPARE(first.announcements.size(), size_t(2));
    // Selected before the change, so the checks below also cover the selection following the
    // record.
    list.SelectMachine("192.168.1.20");

    list.HandleDiscoveryReply(uint16_t(code), Reply(Mac(1), ip, board).data(), kPc);
    DeviceList::Outbox out;
    list.SortMachineList(kPc, out);
    QStringList got;
    for (const DeviceList::Announcement& a : out.announcements) {
        QCOMPARE(a.mac, Mac(1));
        got << a.ip + " " + a.ethIp;
    }
    QCOMPARE(got, announced);
    QVERIFY(out.setIpRequests.empty());
    // Still one entry for it, still the selected one, at its address now.
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.CurrentIp(), ip);
    QCOMPARE(list.CurrentEthIp(), board);

    // Reported once for the change.
    DeviceList::Outbox again;
    list.PublishMachineList(again);
    QVERIFY(again.announcements.empty());
}

// The corrections find the addresses that a walk over the whole list for
// every pair found.
void TestDeviceList::freeAddressesAsTheWalkFoundThem_data()
{
    // Each row lists last octets on 192.168.1.x. The list and RefSort must move the same devices
    // to the same addresses.
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QStringList>("octets");
    QTest::newRow("two on .20 beside .21") << kPc << QStringList{"20", "20", "21"};
    QTest::newRow("one on the PC's address") << kPc << QStringList{"10"};
    QTest::newRow("PC's address, last entry .254") << kPc << QStringList{"254", "10"};
    QTest::newRow("PC's address, last entry .255") << kPc << QStringList{"255", "10"};
    QTest::newRow("PC's address, .9 sorts last") << kPc << QStringList{"9", "10"};
    QTest::newRow("PC at .50, device on it") << "192.168.1.50" << QStringList{"50", "7"};
    QTest::newRow("three on one address") << kPc << QStringList{"20", "20", "20"};
    QTest::newRow("a chain of taken octets") << kPc << QStringList{"20", "20", "21", "22", "23"};
    QTest::newRow("PC's address twice, and a pair") << kPc << QStringList{"10", "10", "11", "11"};
    QTest::newRow("a pair on .255") << kPc << QStringList{"255", "255", "20"};
    QTest::newRow("a pair on .0") << kPc << QStringList{"0", "0", "1", "1"};
    QStringList forty;
    for (int i = 0; i < 40; ++i)
        forty << "21";
    QTest::newRow("forty on one address") << kPc << forty;
    // 253 entries; .11 is free but no walk from .20 up reaches it.
    QStringList full;
    for (int o = 2; o <= 254; ++o)
        if (o != 10 && o != 11)
            full << QString::number(o);
    // .20 is doubled and one entry is on the PC's .10. From .20 the walk runs up to .254 and wraps
    // back to 20 without reaching .11, so RefFreeAfter returns empty and both entries keep their
    // addresses.
    full << "10" << "20";
    QTest::newRow("no free address the walk reaches") << kPc << full;
    // The fixed seed gives the same random rows on every run. The pool mixes the PC's octet, its
    // neighbours and the octets where NextOctet wraps.
    QRandomGenerator random(8);
    const QList<int> pool = {2, 9, 10, 11, 12, 19, 20, 21, 22, 25, 100, 253, 254, 255};
    for (int row = 0; row < 12; ++row) {
        QStringList octets;
        const int n = 2 + int(random.bounded(30));
        for (int i = 0; i < n; ++i)
            octets << QString::number(pool[int(random.bounded(pool.size()))]);
        QTest::newRow(qPrintable(QString("random %1").arg(row))) << kPc << octets;
    }
}

void TestDeviceList::freeAddressesAsTheWalkFoundThem()
{
    QFETCH(QString, pc);
    QFETCH(QStringList, octets);
    DeviceList list;
    std::vector<RefEntry> reference;
    for (int i = 0; i < octets.size(); ++i) {
        const QString ip = "192.168.1." + octets[i];
        list.HandleDiscoveryReply(kSearchCode, Reply(MacOf(i), ip).data(), pc);
        reference.push_back({MacOf(i), ip});
    }
    RefSort(reference, pc);
    DeviceList::Outbox out;
    // Time 0 and no local netmasks.
    list.SortMachineList(pc, LocalNetmasks(), 0, out);
    // The same devices moved, to the same addresses; the others stayed.
    QCOMPARE(Moved(out), Described(reference, true));
    QCOMPARE(Stayed(out), Described(reference, false));
    QCOMPARE(list.Count(), int(reference.size()));
}

void TestDeviceList::netmaskOfGivenInterfaces_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::newRow("a /24") << "192.168.1.10" << "255.255.255.0";
    QTest::newRow("a /16") << "10.1.2.3" << "255.255.0.0";
    QTest::newRow("loopback") << "127.0.0.1" << "255.0.0.0";
    QTest::newRow("no such address: kept") << "192.168.1.11" << "caller's";
    QTest::newRow("empty text: kept") << "" << "caller's";
}

void TestDeviceList::netmaskOfGivenInterfaces()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    // The given interface table; NetmaskOfLocalIp looks only at these entries.
    const LocalNetmasks locals = {{"127.0.0.1", "255.0.0.0"},
                                  {"192.168.1.10", "255.255.255.0"},
                                  {"10.1.2.3", "255.255.0.0"}};
    QString got = "caller's";
    // When no entry matches, got keeps the caller's value.
    NetmaskOfLocalIp(ip, got, locals);
    QCOMPARE(got, mask);

    // A set-IP request takes the mask of the address it names.
    DeviceList list;
    list.HandleDiscoveryReply(kSearchCode, Reply(Mac(1), "10.1.2.3").data(), "10.1.2.3");
    DeviceList::Outbox out;
    list.SortMachineList("10.1.2.3", locals, 0, out);
    QCOMPARE(out.setIpRequests.size(), size_t(1));
    QCOMPARE(AddressAt(out.setIpRequests[0], 6), QString("10.1.2.4"));
    QCOMPARE(AddressAt(out.setIpRequests[0], 10), QString("255.255.255.0"));  // 10.1.2.4 is not local
}

QTEST_GUILESS_MAIN(TestDeviceList)
#include "test_devicelist.moc"
