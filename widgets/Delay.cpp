#include "Delay.h"

#include <QTimer>

Delay::Delay(const QString& name, int intervalMs, QObject* parent)
    : QObject(parent), intervalMs_(intervalMs)
{
    setObjectName(name);
}

void Delay::start()
{
    // Ends with the delay, and so with its owner: no wait outlives them.
    QTimer::singleShot(intervalMs_, this, [this] { emit timeout(); });
}
