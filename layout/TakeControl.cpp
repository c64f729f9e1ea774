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
#include <QLoggingCategory>
#include <array>
#include <cstdint>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcLayout, "ledz.app", QtInfoMsg)

// The take duration of a working mode, null in a mode without one.
uint8_t* DurationOf(MData& data, int mode)
{
    switch (mode) {
    case MOSAIC_MODE:
        return &data.M_MosaicLayerCfg.durationTime;
    case SWITCHER_MODE:
        return &data.M_SwitchLayerCfg.durationTime;
    case BACKUP_MODE:
        return &data.M_BackupLayerCfg.durationTime;
    default:
        return nullptr;
    }
}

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
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    pause_.setTimerType(Qt::PreciseTimer);
    connect(&pause_, &QTimer::timeout, this, [this] {
        MiddleHandler::GetInstance()->SetSendHolder({});
        runSteps();
    });

    MiddleHandler* h = MiddleHandler::GetInstance();
    connect(h, &MiddleHandler::SigUIRefreshFreeze, this, &TakeControl::On_SigUIRefreshFreeze);
    connect(h, &MiddleHandler::SigUIRefreshTakeData, this, &TakeControl::On_SigUIRefreshTakeData);
    connect(h, &MiddleHandler::SigUiRefreshTakeStatus, this,
            &TakeControl::On_SigUIRefreshTakeStatus);
}

TakeControl::~TakeControl()
{
    if (!pause_.isActive())
        return;
    MiddleHandler::GetInstance()->SetSendHolder({});
    qCWarning(lcLayout, "The take panel closed within a take's pause: %d commands not sent",
              int(steps_.size()));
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
// The queue

void TakeControl::ask(std::vector<Step> steps)
{
    for (Step& s : steps)
        steps_.push_back(std::move(s));
    if (!pause_.isActive())
        runSteps();
}

void TakeControl::runSteps()
{
    while (!steps_.empty()) {
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        step.send();
        if (step.pauseAfter) {
            // The pause measures from this step's command. Until it is over,
            // every command built anywhere waits at the back of the queue.
            MiddleHandler::GetInstance()->SetSendHolder([this](MiddleHandler::HeldSend send) {
                Step held;
                held.send = std::move(send);
                steps_.push_back(std::move(held));
            });
            pause_.start();
            return;
        }
    }
}

TakeControl::Step TakeControl::durationStep(const QString& ip, int mode, int duration) const
{
    Step s;
    s.send = [ip, mode, duration] {
        const uint8_t item[2] = {uint8_t(mode), uint8_t(duration)};
        SendCommand(item, SEND_TAKEDURATIONCMD, nullptr, ip);
    };
    s.ip = ip;
    s.mode = mode;
    s.duration = duration;
    return s;
}

int TakeControl::durationAfterWhatWasAsked(const QString& ip, int mode) const
{
    for (auto s = steps_.rbegin(); s != steps_.rend(); ++s)
        if (s->mode == mode && s->ip == ip)
            return s->duration;
    const QList<QByteArray> unanswered =
        MiddleHandler::GetInstance()->UnansweredPayloads(ip, DeviceCode::kTake);
    for (auto p = unanswered.rbegin(); p != unanswered.rend(); ++p) {
        int m = -1, d = 0;
        if (DecodeTakeDuration(reinterpret_cast<const uint8_t*>(p->constData()), &m, &d) &&
            m == mode)
            return d;
    }
    const uint8_t* stored = DurationOf(Page::CurrentRecord(), mode);
    return stored ? *stored : 0;
}

std::vector<TakeControl::Step> TakeControl::takeSteps(const QString& ip)
{
    const MData& data = Page::CurrentRecord();
    Step take;
    take.send = [ip] { SendCommand(nullptr, SEND_TAKECMD, nullptr, ip); };
    switch (data.M_AllCfg.workMode) {
    case MOSAIC_MODE:
    case SWITCHER_MODE:
        return {take};
    case BACKUP_MODE:
        break;
    default:
        return {};
    }
    if (CheckedGroupIndex < 0)
        return {take};
    if (data.M_AllCfg.autoBackup) {
        take.send = [this, ip] {
            SendCommand(nullptr, SEND_TAKECMD, nullptr, ip);
            showNotice(AutoBackupRefusalText());
        };
        return {take};
    }
    // Both halves go to the group current at the click, with its members
    // then: the operator may switch tabs or tick devices within the pause.
    auto groups = std::make_shared<std::array<QByteArray, kTakeGroupCount>>();
    std::copy(std::begin(CheckedMachineList), std::end(CheckedMachineList), groups->begin());
    const int group = CheckedGroupIndex;
    const auto half = [groups, group](int type) {
        Step s;
        s.send = [groups, group, type] {
            CommandContext context = CurrentCommandContext(type);
            context.takeGroups = groups->data();
            context.groupIndex = group;
            SendCommand(nullptr, type, nullptr, QString(), context);
        };
        return s;
    };
    Step first = half(SEND_MULTITAKE1CMD);
    first.pauseAfter = true;
    return {first, half(SEND_MULTITAKE2CMD)};
}

// ---------------------------------------------------------------------------
// What the operator asks for

void TakeControl::SetDuration(float value)
{
    MData& data = Page::CurrentRecord();
    const int mode = data.M_AllCfg.workMode;
    const auto d = uint8_t(int(value));
    if (uint8_t* stored = DurationOf(data, mode))
        *stored = d;
    ask({durationStep(SelectedIp(), mode, d)});
}

int TakeControl::CurrentDuration() const
{
    const MData& data = Page::CurrentRecord();
    const uint8_t* stored = DurationOf(const_cast<MData&>(data), data.M_AllCfg.workMode);
    return stored ? int(*stored) : -1;
}

void TakeControl::Take()
{
    ask(takeSteps(SelectedIp()));
}

void TakeControl::QuickTake(bool takeEnabled)
{
    const QString ip = SelectedIp();
    const int mode = Page::CurrentRecord().M_AllCfg.workMode;
    const int restore =
        DurationOf(Page::CurrentRecord(), mode) ? durationAfterWhatWasAsked(ip, mode) : 0;
    std::vector<Step> steps{durationStep(ip, mode, 0)};
    if (takeEnabled)
        for (Step& s : takeSteps(ip))
            steps.push_back(std::move(s));
    // The duration comes back one pause after the take (after a multi-take's
    // second half), so the wall never gets it before the take it was cut for.
    steps.back().pauseAfter = true;
    steps.push_back(durationStep(ip, mode, restore));
    ask(std::move(steps));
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
    const int d = CurrentDuration();
    if (d >= 0)
        emit SigDurationChanged(d);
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
