/*
 * Drives one simulated processor for the GUI tests. start() launches procsim with a state file,
 * waits for the device to answer a broadcast search, selects it and opens the unicast socket, then
 * (unless silent) sends the host address and a whole inquiry and waits for that read-back to end.
 * catchUp() uses a version inquiry as a barrier, because the device answers in order. markFrames()
 * and frames() read procsim's JSON log from a saved index. The free helpers must be armed before
 * the click that opens a box or dialog.
 */
#include "SystemDevice.h"

#include "SearchGroups.h"
#include "SendCommand.h"
#include "TestNet.h"
#include "TestSupport.h"

#include "CustomMsgBox.h"
#include "GuiTest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace TestNet;

// Polls every 5 ms with an unparented timer, which is freed only once a box turns up; until then
// it keeps polling.
void AnswerNextBox(int button, QString* text)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, text] {
        auto* box = qobject_cast<CustomMsgBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Falls back to any visible top-level CustomMsgBox, for notices that are not modal;
            // the last visible one in the list wins.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* notice = qobject_cast<CustomMsgBox*>(w); notice && notice->isVisible())
                    box = notice;
        }
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        if (text)
            *text = box->findChild<QLabel*>(QStringLiteral("messageLabel"))->text();
        // Button 0 uses the box's title-row close slot rather than a standard button.
        if (button == 0)
            box->sltOnBtnClose();
        else
            box->findChild<QDialogButtonBox*>()
                ->button(QDialogButtonBox::StandardButton(button))
                ->click();
    });
    poll->start(5);
}

void ChooseInNextFileDialog(const QString& path)
{
    GuiTest::onNextDialog<QFileDialog>([path](QFileDialog* dialog) {
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // Accept is invoked by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

bool NoticeShown(const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CustomMsgBox*>(w) && w->isVisible())
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->text() == text)
                    return true;
    return false;
}

SystemDevice::SystemDevice()
{
    // Only the inquiry delay differs from LinkTimings' defaults; setTimings() replaces the whole
    // set.
    timings_.inquiryDelayMs = 300;
}

bool SystemDevice::start(const QString& stateName, const QStringList& extraArgs,
                         const QString& videoBoard)
{
    h_ = MiddleHandler::GetInstance();
    h_->SetTimings(timings_);
    proc_ = std::make_unique<ProcSim>();
    // The device argument is "ip,mac" with an optional ",board-address" appended.
    QString processor = kDeviceIp1 + ",00:1c:88:00:00:01";
    if (!videoBoard.isEmpty())
        processor += "," + videoBoard;
    if (!proc_->start(QStringList{"--device", processor, "--state", ProcSim::stateFile(stateName)} +
                      extraArgs)) {
        error_ = QStringLiteral("procsim did not start: ") + proc_->errors();
        return false;
    }
    // Found and selected as the communication page does, then read back.
    bool announced = false;
    // Any non-empty IP in a search reply counts, and the flag stays set once true. The lambda
    // refers to a local, so the connection is dropped once the search ends.
    const QMetaObject::Connection announcement = QObject::connect(
        h_, &MiddleHandler::SigMachineIPEvent,
        [&announced](QString ip, BYTE*, QString) { announced = announced || !ip.isEmpty(); });
    if (!h_->OpenBroadcastPort(kPcIp, kBroadcastLocalPort)) {
        error_ = QStringLiteral("broadcast port not opened");
        return false;
    }
    const bool found = TestSupport::SearchUntil([&] { return announced; });
    QObject::disconnect(announcement);
    if (!found) {
        error_ = QStringLiteral("the device did not answer the search");
        return false;
    }
    // The spy exists before the inquiry is sent, so an early end signal is not missed.
    QSignalSpy ends(h_, &MiddleHandler::SigUIRefreshRequstCmdEnd);
    h_->SelectMachine(kDeviceIp1);
    h_->SetUnicastRemote(kDeviceIp1, kDevicePort);
    h_->OpenUnicastPort(h_->GetBroadcastLocalIp(), kDevicePort);
    // A silent device is selected without the read-back, which it would not answer.
    if (extraArgs.contains(QStringLiteral("--silent")))
        return true;
    SendCommand(nullptr, SEND_HOSTIPCMD, nullptr, QString());
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    if (!TestSupport::WaitReadBackEnds(h_, ends, 1)) {
        error_ = QStringLiteral("the read-back did not end");
        return false;
    }
    return true;
}

void SystemDevice::stop()
{
    // procsim is stopped before the handler's test shutdown.
    proc_.reset();
    if (h_)
        h_->ShutdownForTest();
}

bool SystemDevice::catchUp()
{
    bool answered = false;
    const QMetaObject::Connection c =
        QObject::connect(h_, &MiddleHandler::SigUIRefreshMachineVer,
                         [&answered](VerInfo_Enum kind) { answered |= kind == VER_ETHBOARD; });
    // The Ethernet-board version reply arrives after every reply to earlier commands. The wait
    // below gives up after 10 s, and then the sender must also go idle.
    const uint8_t kind = VER_ETHBOARD;
    SendCommand(&kind, SEND_INQUIREVERCMD, nullptr, QString());
    (void)QTest::qWaitFor([&] { return answered; }, 10000);  // answered says it
    QObject::disconnect(c);
    return answered && TestSupport::WaitSenderIdle(h_);
}

bool SystemDevice::settle()
{
    if (!catchUp())
        return false;
    markFrames();
    return true;
}

void SystemDevice::markFrames()
{
    // Stores an index into procsim's log, not a time.
    mark_ = proc_->logLines().size();
}

QStringList SystemDevice::frames(int code, int bytes) const
{
    QStringList out;
    const QList<QJsonObject> lines = proc_->logLines();
    // Keeps only received frames with that code, cut to 2 hex characters per byte: bytes 32 keeps
    // 64 characters.
    for (int i = mark_; i < lines.size(); ++i)
        if (lines[i].value("dir").toString() == "rx" && lines[i].value("code").toInt() == code)
            out << lines[i].value("payload").toString().left(2 * bytes);
    return out;
}
