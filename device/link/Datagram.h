// Datagrams as the UDP transports hand them on: what a receive thread took
// from its socket, collected until the owner's thread comes round to them and
// delivered in one call.
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <mutex>
#include <utility>

struct Datagram {
    QByteArray data;
    QString sender;  // IPv4 address text
};

using DatagramBatch = QVector<Datagram>;

Q_DECLARE_METATYPE(DatagramBatch)

// Makes the batch type known to queued connections; the transports call it
// when they are built.
inline void RegisterDatagramBatch()
{
    static const int id = qRegisterMetaType<DatagramBatch>("DatagramBatch");
    Q_UNUSED(id)
}

// Where a receive thread leaves its datagrams for the thread that owns the
// transport. The first datagram after a delivery posts the next one at once;
// whatever arrives before the owner's thread runs it joins it, so a
// read-back's burst of replies costs the owner one hand-off per event-loop
// turn, not one per datagram, and no datagram waits for more than that turn.
class DatagramHandOff {
public:
    // Receive thread. True when the caller is to post one delivery to the
    // owner's thread: none is posted yet. That delivery takes this and
    // whatever follows until it runs.
    bool Add(DatagramBatch&& batch)
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (pending_.isEmpty())
            pending_ = std::move(batch);
        else
            pending_ += batch;
        return !std::exchange(posted_, true);
    }

    // Owner's thread: everything that arrived since the last call, in order.
    DatagramBatch Take()
    {
        std::lock_guard<std::mutex> guard(lock_);
        posted_ = false;
        return std::exchange(pending_, DatagramBatch());
    }

    int Pending() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return pending_.size();
    }

private:
    mutable std::mutex lock_;
    DatagramBatch pending_;
    bool posted_ = false;  // a delivery is on its way to the owner's thread
};
