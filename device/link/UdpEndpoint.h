// One bound UDP socket with its receive thread and its target: the mechanics
// that the unicast and the broadcast transport share, the hand-off of what
// arrives to the owner's thread included. Each transport names its socket
// options and forwards the datagrams through its own receiver.
//
// The receive thread sleeps in the kernel until a datagram comes, takes
// whatever else the socket holds in the same call and hands the lot on at
// once: the owner's thread is woken by the first datagram after its last
// delivery and takes everything that came until it runs.
//
// Threads: setRemote, sendData and sendDataTo may run on any thread; they
// are serialised by one lock, so a target change never splits sendDataTo.
// openPort, startPort and closePort belong to the owner's thread, where the
// receiver runs too.
#pragma once

#include "Datagram.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class UdpEndpoint {
public:
    struct Options {
        bool reuseAddress = false;
        bool broadcast = false;
        int receiveBufferSize = 0;  // 0 keeps the system's size
    };
    // Called on the owner's thread with every datagram received since its
    // last call, in their order of arrival; never with an empty batch.
    using Receiver = std::function<void(const DatagramBatch& batch)>;

    // The owner holds the endpoint and goes with it: a delivery still posted
    // to the owner then goes too.
    UdpEndpoint(const Options& options, QObject* owner, Receiver receiver);
    ~UdpEndpoint();
    UdpEndpoint(const UdpEndpoint&) = delete;
    UdpEndpoint& operator=(const UdpEndpoint&) = delete;

    bool openPort(const QString& localIp, quint16 localPort);
    bool startPort();
    void closePort();

    bool setRemote(const QString& ip, quint16 port);
    void setRemoteIp(const QString& ip);
    QString remoteIp() const;
    void setRemotePort(quint16 port);
    quint16 remotePort() const;
    QString localIp() const;

    bool sendData(const QByteArray& data);
    bool sendDataTo(const QString& ip, quint16 port, const QByteArray& data);
    // To ip:port once; the target stays what it was.
    bool sendDataOnceTo(const QString& ip, quint16 port, const QByteArray& data);

    // Datagrams received and not yet delivered to the owner's thread.
    int pendingDatagrams() const { return handOff_.Pending(); }

private:
    bool bindLocked();
    bool resolveLocked();
    bool sendLocked(const QByteArray& data);
    void receiveLoop(boost::asio::ip::udp::socket& socket);
    void deliver();

    const Options options_;
    QObject* const owner_;
    const Receiver receiver_;
    DatagramHandOff handOff_;
    boost::asio::io_context io_;
    boost::asio::ip::udp::resolver resolver_{io_};
    std::unique_ptr<boost::asio::ip::udp::socket> socket_;
    mutable std::mutex lock_;  // socket_, target texts and target_, local texts, the thread handle
    std::atomic<bool> running_{false};
    QString remoteIp_;
    quint16 remotePort_ = 0;
    QString localIp_;
    quint16 localPort_ = 0;
    std::optional<boost::asio::ip::udp::endpoint> target_;
    std::thread receiveThread_;
};
