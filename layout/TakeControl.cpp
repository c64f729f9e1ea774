#include "TakeControl.h"

#include "CommandEncoder.h"
#include "KeyLamps.h"
#include "MiddleHandler.h"
#include "PageHelper.h"
#include "SearchGroups.h"
#include "SendCommand.h"

#include "CustomMsgBox.h"
#include "ProgressHelper.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

namespace {

QString SelectedIp()
{
    return MiddleHandler::GetInstance()->GetCurrentIp();
}

}  // namespace

TakeControl::TakeControl(QWidget* owner)
    : QObject(owner),
      owner_(owner),
      progress_(new ProgressHelper(owner, kProgressPeriodMs, TakeProgressLabel()))
{
    progress_->setParent(this);

    MiddleHandler* h = MiddleHandler::GetInstance();
    connect(h, &MiddleHandler::SigUIRefreshFreeze, this, &TakeControl::On_SigUIRefreshFreeze);
    connect(h, &MiddleHandler::SigUIRefreshTakeData, this, &TakeControl::On_SigUIRefreshTakeData);
    connect(h, &MiddleHandler::SigUiRefreshTakeStatus, this,
            &TakeControl::On_SigUIRefreshTakeStatus);
    connect(h, &MiddleHandler::SigNetworkTimeOut, this, &TakeControl::On_SigNetworkTimeOut);
    connect(h, &MiddleHandler::SigAllSent, this, [this, h] {
        // Posted by the sender: a take queued since keeps the holds on.
        if (h->AllSent())
            held_.AllSent(HeldDurations::Clock::now());
    });
}

int TakeControl::DurationMaximum(int workMode)
{
    return workMode == MOSAIC_MODE ? 2 : 3;
}

QString TakeControl::AutoBackupRefusalText()
{
    return QCoreApplication::translate("LayerSettingDlg",
                                       "Auto Backup Is On,Can't Do Multi-Take Action.");
}

QString TakeControl::TakeNotSentText()
{
    return QCoreApplication::translate("LayerSettingDlg",
                                       "Too Many Changes Waiting, The Take Was Not Sent.");
}

QString TakeControl::TakeProgressLabel()
{
    return QCoreApplication::translate("LayerSettingDlg", "Take Action...");
}

void TakeControl::showNotice(const QString& text)
{
    // Shown without waiting: the notice goes away with its answer.
    ShowNotice(owner_, QCoreApplication::translate("LayerSettingDlg", "Tips"), text);
}

// ---------------------------------------------------------------------------
// What the operator asks for

std::vector<int> TakeControl::takeCommands(bool* multiTakeRefused) const
{
    const MData& data = Page::CurrentRecord();
    *multiTakeRefused = false;
    switch (data.M_AllCfg.workMode) {
    case MOSAIC_MODE:
    case SWITCHER_MODE:
        return {SEND_TAKECMD};
    case BACKUP_MODE:
        if (CheckedGroupIndex < 0)
            return {SEND_TAKECMD};
        // With auto backup on, the group's take is refused after a plain one.
        *multiTakeRefused = data.M_AllCfg.autoBackup != 0;
        if (*multiTakeRefused)
            return {SEND_TAKECMD};
        return {SEND_MULTITAKE1CMD, SEND_MULTITAKE2CMD};
    default:
        return {};
    }
}

void TakeControl::SetDuration(float value)
{
    MData& data = Page::CurrentRecord();
    const int mode = data.M_AllCfg.workMode;
    const auto d = uint8_t(int(value));
    if (uint8_t* stored = HeldDurations::DurationOf(data, mode))
        *stored = d;
    held_.Set(SelectedIp(), mode, d);
    const uint8_t item[2] = {uint8_t(mode), d};
    SendCommand(item, SEND_TAKEDURATIONCMD, nullptr, QString());
}

int TakeControl::CurrentDuration() const
{
    const MData& data = Page::CurrentRecord();
    const uint8_t* stored =
        HeldDurations::DurationOf(const_cast<MData&>(data), data.M_AllCfg.workMode);
    return stored ? int(*stored) : -1;
}

// Every command of a take goes to the link now, in the order asked, whole or
// not at all; the multi-take's second half keeps the pause after the first.
void TakeControl::Take()
{
    bool refused = false;
    const std::vector<int> commands = takeCommands(&refused);
    std::vector<TakeCommand> take;
    for (size_t i = 0; i < commands.size(); ++i)
        take.push_back({nullptr, commands[i], i + 1 < commands.size() ? kPauseMs : 0});
    if (!SendTake(take))
        showNotice(TakeNotSentText());
    else if (refused)
        showNotice(AutoBackupRefusalText());
}

void TakeControl::QuickTake(bool takeEnabled)
{
    const int mode = Page::CurrentRecord().M_AllCfg.workMode;
    const QString ip = SelectedIp();
    // A quick take begun before the last one's CUT was reported comes back to
    // the duration shown, not to the CUT; 0 in a mode without one.
    const int restore = std::max(0, CurrentDuration());
    bool refused = false;
    const std::vector<int> commands = takeEnabled ? takeCommands(&refused) : std::vector<int>{};
    // The duration comes back one pause after the take (after a multi-take's
    // second half), so the wall never gets it before the take it was cut
    // for; without a take, one pause after the CUT.
    const uint8_t cut[2] = {uint8_t(mode), 0};
    const uint8_t back[2] = {uint8_t(mode), uint8_t(restore)};
    std::vector<TakeCommand> take;
    take.push_back({cut, SEND_TAKEDURATIONCMD, commands.empty() ? kPauseMs : 0});
    for (int command : commands)
        take.push_back({nullptr, command, kPauseMs});
    take.push_back({back, SEND_TAKEDURATIONCMD, 0});
    if (!SendTake(take)) {
        showNotice(TakeNotSentText());
        return;
    }
    held_.QuickTake(ip, mode, restore);
    if (refused)
        showNotice(AutoBackupRefusalText());
}

void TakeControl::Freeze()
{
    SendCommand(nullptr, SEND_FREEZECMD, nullptr, QString());
}

void TakeControl::SetAutoBackup(bool checked)
{
    MData& data = Page::CurrentRecord();
    data.M_AllCfg.autoBackup = checked ? 1 : 0;
    SendCommand(&data.M_AllCfg.autoBackup, SEND_AUTOBACKUPCMD, nullptr, QString());
}

// ---------------------------------------------------------------------------
// What the device reports

void TakeControl::StartTakeProgress()
{
    progress_->showProgressDialog();
}

void TakeControl::StopTakeProgress()
{
    progress_->stopProgressDialog();
}

void TakeControl::On_SigUIRefreshTakeData()
{
    // The report may be a quick take's CUT, which a busy device sends long
    // after every frame was acknowledged: the record keeps the operator's
    // duration over it.
    held_.Reported(SelectedIp(), Page::CurrentRecord(), HeldDurations::Clock::now());
    const int d = CurrentDuration();
    if (d >= 0)
        emit SigDurationChanged(d);
}

void TakeControl::On_SigNetworkTimeOut(const QString& ip, const QStringList& dropped)
{
    held_.Release(ip);
    for (const QString& device : dropped)
        held_.Release(device);
}

void TakeControl::On_SigUIRefreshTakeStatus(int TStatus)
{
    if (TStatus == 1)
        StartTakeProgress();
    else if (TStatus == 0)
        StopTakeProgress();
}

void TakeControl::On_SigUIRefreshFreeze()
{
    const bool on = Page::CurrentRecord().M_AllCfg.freeze != 0;
    emit SigFreezeChanged(on);
    SetFreezeLamp(on, false);
}
