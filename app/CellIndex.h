// A device page's cells by MAC text and by IP text. A page may list a whole
// crowded network, and every announcement looks its device up by MAC and
// every reply its cells up by address: the index follows each change (a new
// cell, a cell at a new address, all cells gone) instead of being built again,
// so that neither costs more with many cells than with one.
//
// Cells are listed in order of creation and leave only all together; the
// cells at one address are kept in that order.
#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <algorithm>

template <typename Cell>
class CellIndex {
public:
    // A new cell, listed after every cell added before it. A MAC names one
    // cell: the page makes a cell only for a MAC it does not list.
    void add(Cell* cell, const QString& mac, const QString& ip)
    {
        positions_.insert(cell, positions_.size());
        byMac_.insert(mac, cell);
        byIp_[ip].append(cell);
    }

    // The cell's address changed from `from` to `to`.
    void readdress(Cell* cell, const QString& from, const QString& to)
    {
        if (from == to || !positions_.contains(cell))
            return;
        const auto old = byIp_.find(from);
        if (old != byIp_.end()) {
            old->removeOne(cell);
            if (old->isEmpty())
                byIp_.erase(old);
        }
        QVector<Cell*>& there = byIp_[to];
        const int position = positions_.value(cell);
        const auto at =
            std::lower_bound(there.begin(), there.end(), position,
                             [this](const Cell* c, int p) { return positions_.value(c) < p; });
        there.insert(at, cell);
    }

    void clear()
    {
        positions_.clear();
        byMac_.clear();
        byIp_.clear();
    }

    // The cell of that MAC, or null.
    Cell* byMac(const QString& mac) const { return byMac_.value(mac); }
    // The cells at that address, in list order (a copy that stays valid
    // whatever the index does meanwhile).
    QVector<Cell*> byIp(const QString& ip) const { return byIp_.value(ip); }
    bool hasIp(const QString& ip) const { return byIp_.contains(ip); }

private:
    QHash<const Cell*, int> positions_;
    QHash<QString, Cell*> byMac_;
    QHash<QString, QVector<Cell*>> byIp_;
};
