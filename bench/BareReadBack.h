// The baseline of bench_program's read-back: a bare program that receives the
// same read-back the same way the program does, and does nothing else with
// it. It has the program's UDP transport (a receive thread, one posted
// delivery per batch) and the program's reply decoder into a record of its
// own; no send queue, no acknowledgement, no signal, no page, no repaint.
#pragma once

#include <QString>
#include <vector>

namespace Bench {

// count read-backs of the processor at device, each asked from its own port
// on pc: the process's processor time of each, from the inquiry to its end
// and 300 ms of quiet after it, less what the process spends at rest (the
// processor's status frames received and decoded) over the same time. Empty
// when the port cannot be opened or a read-back does not end.
std::vector<double> BareReadBackCpuMs(const QString& pc, const QString& device, int count);

}  // namespace Bench
