// The device page's index of its cells by MAC and by address, fed as the page
// feeds it: an announcement of an unknown MAC adds a cell after the others, an
// announcement of a known MAC at another address moves that cell, a search
// step empties the page. After every step the index must find each cell by its
// MAC, and at each address exactly the cells there, in list order, as a look
// through the whole list would.
#include "CellIndex.h"

#include <QtTest>
#include <memory>
#include <vector>

namespace {

struct Cell {
    QString mac;
    QString ip;
};

// The page's cells in list order, and the index that follows them.
class Page {
public:
    // "mac@ip": an announcement; "search": a search step.
    void step(const QString& event)
    {
        if (event == QLatin1String("search")) {
            cells_.clear();
            index_.clear();
            return;
        }
        const QStringList parts = event.split('@');
        const QString mac = parts.at(0);
        const QString ip = parts.at(1);
        if (Cell* cell = index_.byMac(mac)) {
            const QString was = cell->ip;
            cell->ip = ip;
            index_.readdress(cell, was, ip);
            return;
        }
        cells_.push_back(std::make_unique<Cell>(Cell{mac, ip}));
        index_.add(cells_.back().get(), mac, ip);
    }

    // What the index says, against a look through the list; empty when they agree.
    QString mismatch(const QStringList& addresses) const
    {
        for (const auto& cell : cells_)
            if (index_.byMac(cell->mac) != cell.get())
                return QStringLiteral("MAC %1 not found").arg(cell->mac);
        for (const QString& ip : addresses) {
            QVector<Cell*> there;
            for (const auto& cell : cells_)
                if (cell->ip == ip)
                    there << cell.get();
            if (index_.byIp(ip) != there)
                return QStringLiteral("%1 holds %2, the list %3")
                    .arg(ip, macs(index_.byIp(ip)), macs(there));
            if (index_.hasIp(ip) != !there.isEmpty())
                return QStringLiteral("%1 is listed: %2").arg(ip).arg(index_.hasIp(ip));
        }
        return QString();
    }

    // "ip:mac,mac ..." for the given addresses, as the index finds them.
    QString byIp(const QStringList& addresses) const
    {
        QStringList out;
        for (const QString& ip : addresses)
            if (index_.hasIp(ip))
                out << ip + ':' + macs(index_.byIp(ip));
        return out.join(' ');
    }

private:
    static QString macs(const QVector<Cell*>& cells)
    {
        QStringList out;
        for (const Cell* c : cells)
            out << c->mac;
        return out.join(',');
    }

    std::vector<std::unique_ptr<Cell>> cells_;
    CellIndex<Cell> index_;
};

QStringList addressesOf(const QStringList& events)
{
    QStringList out;
    for (const QString& e : events)
        if (e.contains('@') && !out.contains(e.section('@', 1)))
            out << e.section('@', 1);
    return out;
}

}  // namespace

class TestCellIndex : public QObject {
    Q_OBJECT

private slots:
    void followsEachChange_data();
    void followsEachChange();
    void crowdMovingAround();
};

void TestCellIndex::followsEachChange_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("byIp");

    QTest::newRow("one device") << QStringList{"a@20"} << "20:a";
    QTest::newRow("devices in turn") << QStringList{"a@20", "b@21", "c@22"} << "20:a 21:b 22:c";
    QTest::newRow("announced again where it is")
        << QStringList{"a@20", "b@21", "a@20", "b@21"} << "20:a 21:b";
    QTest::newRow("two devices at one address") << QStringList{"a@20", "b@20"} << "20:a,b";
    QTest::newRow("moves to a free address") << QStringList{"a@20", "b@21", "a@25"} << "21:b 25:a";
    // The moved cell takes its place by list order among those already there.
    QTest::newRow("earlier cell moves onto a later one's address")
        << QStringList{"a@20", "b@21", "c@22", "a@22"} << "21:b 22:a,c";
    QTest::newRow("later cell moves onto an earlier one's address")
        << QStringList{"a@20", "b@21", "c@22", "c@20"} << "20:a,c 21:b";
    QTest::newRow("middle cell joins two at one address")
        << QStringList{"a@20", "b@21", "c@20", "b@20"} << "20:a,b,c";
    QTest::newRow("leaves a shared address, the other stays")
        << QStringList{"a@20", "b@20", "a@21"} << "20:b 21:a";
    QTest::newRow("moves away and back") << QStringList{"a@20", "b@20", "a@21", "a@20"} << "20:a,b";
    QTest::newRow("two swap their addresses")
        << QStringList{"a@20", "b@21", "a@21", "b@20"} << "20:b 21:a";
    QTest::newRow("a new cell comes after a moved one")
        << QStringList{"a@20", "b@21", "b@20", "c@20"} << "20:a,b,c";
    QTest::newRow("a search step empties it") << QStringList{"a@20", "b@21", "search"} << "";
    // The numbering of the list starts again after a search step.
    QTest::newRow("filled again after a search step")
        << QStringList{"a@20", "b@21", "c@22", "search", "c@20", "a@21", "b@20", "c@21"}
        << "20:b 21:c,a";
}

void TestCellIndex::followsEachChange()
{
    QFETCH(QStringList, events);
    QFETCH(QString, byIp);

    const QStringList addresses = addressesOf(events);
    Page page;
    for (const QString& event : events) {
        page.step(event);
        QVERIFY2(page.mismatch(addresses).isEmpty(),
                 qPrintable(event + ": " + page.mismatch(addresses)));
    }
    QCOMPARE(page.byIp(addresses), byIp);
}

// A crowd announcing itself again and again, now and then at another address
// of a few shared ones, in a scrambled order.
void TestCellIndex::crowdMovingAround()
{
    QStringList events;
    for (int round = 0; round < 6; ++round)
        for (int i = 0; i < 40; ++i) {
            const int device = (i * 7 + round * 3) % 40;
            const int address = (device * (round + 1) + round) % 9;
            events << QStringLiteral("m%1@%2").arg(device).arg(address);
        }
    const QStringList addresses = addressesOf(events);
    Page page;
    for (const QString& event : events) {
        page.step(event);
        const QString mismatch = page.mismatch(addresses);
        QVERIFY2(mismatch.isEmpty(), qPrintable(event + ": " + mismatch));
    }
}

QTEST_APPLESS_MAIN(TestCellIndex)
#include "test_cellindex.moc"
