// The take controls of the layer settings panel, apart from their buttons:
// take, take duration, quick take, freeze, auto backup, the multi-take of the
// current take group, and the take progress. Everything goes to the device
// through SendCommand and is written to the selected device's record.
//
// A quick take and a multi-take are commands a pause apart: the wall must see
// the take and what follows it 200 ms apart. The take controls hand all of a
// take's commands to the link at once, each with the pause to keep after it,
// to be queued whole or not at all; the link's queue keeps the pauses on the
// wire and sends whatever is asked later behind them, so nothing here waits
// or holds anything back.
#pragma once

#include "HeldDurations.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class ProgressHelper;
class QWidget;

class TakeControl : public QObject {
    Q_OBJECT

public:
    static constexpr int kPauseMs = 200;  // between the halves of a (quick/multi) take
    static constexpr int kProgressPeriodMs = 50;  // one step of the take progress

    // owner: the panel; it parents the take progress dialog and the notices.
    // Connects MiddleHandler's freeze, take-data and take-status signals.
    explicit TakeControl(QWidget* owner);

    // The duration slider's range top: 2 in mosaic mode, 3 otherwise.
    static int DurationMaximum(int workMode);

    // The duration slider moved to value (SetSliderValueChange): the record
    // holds it at once, the device gets it in turn.
    void SetDuration(float value);
    // The working mode's take duration for the slider; -1 in a mode without one.
    int CurrentDuration() const;
    // The Take button (on_TakeBtn_clicked): a take, or in backup mode with a
    // take group current the multi-take of that group. A take the link
    // refuses is told to the operator; nothing of it goes out.
    void Take();
    // The quick take: (mode, 0), the Take button pressed when it is enabled,
    // then one pause after the take (after a multi-take's second half)
    // (mode, the duration the operator holds once what was asked before is
    // done), all queued together or refused together, as Take.
    // takeEnabled: the Take button's state.
    void QuickTake(bool takeEnabled);
    // Asks the device to toggle freeze (on_Freeze_Btn_clicked); the switch and
    // the lamp follow the device's answer.
    void Freeze();
    // The Auto Backup switch (on_AutoBackupBtn_clicked).
    void SetAutoBackup(bool checked);

    // Take progress (StartTakeProgress, StopTakeProgress).
    void StartTakeProgress();
    void StopTakeProgress();
    ProgressHelper* progress() const { return progress_; }

    // Texts in the panel's translation context.
    static QString AutoBackupRefusalText();
    static QString TakeNotSentText();
    static QString TakeProgressLabel();

signals:
    // The device reported freeze: the Freeze switch shows on.
    void SigFreezeChanged(bool on);
    // The device reported the take durations: the slider shows duration
    // (set without notification).
    void SigDurationChanged(int duration);

public slots:
    void On_SigUIRefreshTakeData();
    void On_SigUIRefreshTakeStatus(int TStatus);
    void On_SigUIRefreshFreeze();

private:
    // The commands a take sends in the working mode now: a take, the
    // multi-take's two halves with a take group current in backup mode, or
    // nothing in a mode without takes. multiTakeRefused: a group's take
    // asked with auto backup on, which becomes a plain take.
    std::vector<int> takeCommands(bool* multiTakeRefused) const;
    // The device's frames were given up: its quick takes' CUTs are no
    // longer to be told from its own durations.
    void On_SigNetworkTimeOut(const QString& ip, const QStringList& dropped);
    void showNotice(const QString& text);

    QWidget* owner_;
    ProgressHelper* progress_;
    // The durations quick takes come back to, put back into the record over
    // the device's reports of their CUTs.
    HeldDurations held_;
};
