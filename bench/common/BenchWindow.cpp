/*
 * Runs the communication page's device search from a benchmark and waits for its outcome: first
 * the end signal of a read-back is counted, then the handler's queues of short and long frames
 * must drain.
 */
#include "BenchWindow.h"

#include "BenchUtil.h"
#include "Delay.h"
#include "DestinationDlg.h"
#include "DeviceList.h"
#include "MiddleHandler.h"

#include <QWidget>
#include <cstdio>

namespace Bench {

DestinationDlg* SearchAndReadBack(QWidget* window, const QString& pc, int timeoutMs)
{
    auto* comm = window->findChild<DestinationDlg*>();
    if (!comm)
        return nullptr;
    if (LocalIpv4Addresses().value(0) != pc) {
        std::fprintf(stderr, "%s is not the first local address: no search\n", qPrintable(pc));
        return nullptr;
    }
    MiddleHandler* h = MiddleHandler::GetInstance();
    int readBacks = 0;
    // Disconnected right after the wait, because the lambda holds a reference to this local
    // counter.
    const QMetaObject::Connection c = QObject::connect(h, &MiddleHandler::SigUIRefreshRequstCmdEnd,
                                                       [&readBacks] { ++readBacks; });
    // The search frame 50 ms into the step rather than the program's 500.
    comm->findChild<Delay*>(QStringLiteral("inquireDelay"))->setInterval(50);
    comm->StartSearch();
    const bool readBack = WaitFor([&readBacks] { return readBacks > 0; }, timeoutMs);
    QObject::disconnect(c);
    // Checked only once a read-back came; both pending counts must reach zero within 5 s.
    const bool idle =
        readBack &&
        WaitFor([h] { return h->PendingShortFrames() == 0 && h->PendingLongFrames() == 0; }, 5000);
    return idle ? comm : nullptr;
}

}  // namespace Bench
