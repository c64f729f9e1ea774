// The baseline of bench_program's read-back: a bare program that receives the
// same read-back the same way the program does, and does nothing else with
// it. It has the program's UDP transport (a receive thread, one posted
// delivery per batch) and the program's reply decoder into a record of its
// own; no send queue, no acknowledgement, no signal, no page, no repaint.
#pragma once

#include "MData.h"
#include "UdpEndpoint.h"

#include <QObject>
#include <QString>
#include <memory>

namespace Bench {

class BareReadBack {
public:
    // Asks device from a port of its own on pc; the device then sends its
    // status frames there too, which are received and decoded as well.
    BareReadBack(const QString& pc, const QString& device);
    bool ready() const { return ready_; }
    // One whole read-back: the inquiry, until the device's end of its
    // answer (at most 10 s). False when the end did not come.
    bool run();

private:
    void receive(const DatagramBatch& batch);

    MData record_;
    MData fallback_;
    int ends_ = 0;
    QObject owner_;
    std::unique_ptr<UdpEndpoint> endpoint_;
    bool ready_ = false;
};

}  // namespace Bench
