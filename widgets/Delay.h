// A wait that may run several times at once: each start fires timeout()
// once, after the interval in force when it started, and a later start does
// not put off an earlier one (as QTimer::singleShot, unlike a QTimer, which
// starts over). A page's waits are named delays, so that a test can find one
// and shorten it.
#pragma once

#include <QObject>
#include <QString>

class Delay : public QObject {
    Q_OBJECT

public:
    Delay(const QString& name, int intervalMs, QObject* parent);

    // For the starts to come; a wait that runs keeps its own.
    void setInterval(int ms) { intervalMs_ = ms; }
    void start();

signals:
    void timeout();

private:
    int intervalMs_;
};
