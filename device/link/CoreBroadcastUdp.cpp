/*
 * Wraps one UdpEndpoint that is allowed to broadcast. Each call is forwarded to the endpoint. Each
 * batch the endpoint hands over is raised again as sigBroadcastReadBatch.
 */
#include "CoreBroadcastUdp.h"

#include "UdpEndpoint.h"

CoreBroadcastUdp::CoreBroadcastUdp(QObject* parent) : QObject(parent)
{
    UdpEndpoint::Options options;
    // Only broadcasting is asked for here; the unicast transport's address reuse and larger
    // receive buffer are left at their defaults.
    options.broadcast = true;
    endpoint_ = std::make_unique<UdpEndpoint>(
        options, this, [this](const DatagramBatch& batch) { emit sigBroadcastReadBatch(batch); });
}

int CoreBroadcastUdp::pendingDatagrams() const
{
    return endpoint_->pendingDatagrams();
}

CoreBroadcastUdp::~CoreBroadcastUdp()
{
    // The receive thread posts to this object: it stops while the object is whole.
    endpoint_->closePort();
}

bool CoreBroadcastUdp::setRemoteIp(const QString& ip)
{
    endpoint_->setRemoteIp(ip);
    // Always true, since the endpoint's setter reports nothing; setRemote returns the endpoint's
    // own result.
    return true;
}

QString CoreBroadcastUdp::remoteIp() const
{
    return endpoint_->remoteIp();
}

bool CoreBroadcastUdp::setRemotePort(quint16 port)
{
    endpoint_->setRemotePort(port);
    return true;
}

quint16 CoreBroadcastUdp::remotePort() const
{
    return endpoint_->remotePort();
}

bool CoreBroadcastUdp::setRemote(const QString& ip, quint16 port)
{
    return endpoint_->setRemote(ip, port);
}

QString CoreBroadcastUdp::localIp() const
{
    return endpoint_->localIp();
}

bool CoreBroadcastUdp::sendData(const QByteArray& data)
{
    return endpoint_->sendData(data);
}

bool CoreBroadcastUdp::sendDataTo(const QString& ip, quint16 port, const QByteArray& data)
{
    // Calls sendDataOnceTo rather than sendDataTo, so the endpoint's stored remote stays as it was
    // after this frame.
    return endpoint_->sendDataOnceTo(ip, port, data);
}

bool CoreBroadcastUdp::openPort(const QString& localIp, quint16 localPort)
{
    return endpoint_->openPort(localIp, localPort);
}

bool CoreBroadcastUdp::startPort()
{
    return endpoint_->startPort();
}

void CoreBroadcastUdp::closePort()
{
    endpoint_->closePort();
}
