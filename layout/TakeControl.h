// The take controls of the layer settings panel, apart from their buttons:
// take, take duration, quick take, freeze, auto backup, the multi-take of the
// current take group, and the take progress. Everything goes to the device
// through SendCommand and is written to the selected device's record.
//
// A quick take and a multi-take are two commands 200 ms apart. The device
// must get them whole and everything else in turn, as from a panel whose
// thread slept through the pause, yet the GUI thread keeps handling replies
// meanwhile. So the take controls keep one queue of steps, each built when
// the operator asked for it from what was current then (working mode,
// target, duration, take group): a step sends, then the next one waits one
// pause or none. Whatever the operator causes elsewhere within a pause (a
// layer moved, Freeze, a preset) is held by the queue too: TakeControl is the
// holder of MiddleHandler::SetSendHolder while its pause runs, and those
// commands go out after the pause's second command, in the order asked.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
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
    ~TakeControl() override;

    // The duration slider's range top: 2 in mosaic mode, 3 otherwise.
    static int DurationMaximum(int workMode);

    // The duration slider moved to value (SetSliderValueChange): the record
    // holds it at once, the device gets it in turn.
    void SetDuration(float value);
    // The working mode's take duration for the slider; -1 in a mode without one.
    int CurrentDuration() const;
    // The Take button (on_TakeBtn_clicked): a take, or in backup mode with a
    // take group current the multi-take of that group.
    void Take();
    // The quick take: (mode, 0), the Take button pressed when it is enabled,
    // then one pause after the take (after a multi-take's second half)
    // (mode, the duration the device holds once what was asked before is
    // done). takeEnabled: the Take button's state.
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
    // One step of the queue: what it sends, and whether the next step waits
    // one pause after it. A step that sets a working mode's take duration on
    // a device says which and to what, so that a quick take asked later
    // knows the duration to come back to before the device has it.
    struct Step {
        std::function<void()> send;
        bool pauseAfter = false;
        QString ip;
        int mode = -1;
        int duration = 0;
    };

    // The steps of a take asked for now: a plain take, or the two halves of
    // a multi-take with the take group current now.
    std::vector<Step> takeSteps(const QString& ip);
    Step durationStep(const QString& ip, int mode, int duration) const;
    // mode's duration on the device at ip once everything asked before has
    // gone out and been answered: the steps not run yet, then the frames not
    // yet answered (the device answers a quick take's CUT with 0, which must
    // not be taken for the duration), then the record.
    int durationAfterWhatWasAsked(const QString& ip, int mode) const;
    void ask(std::vector<Step> steps);
    // Runs the steps in turn up to the first pause (or the end).
    void runSteps();
    void showNotice(const QString& text);

    QWidget* owner_;
    ProgressHelper* progress_;
    std::deque<Step> steps_;
    QTimer pause_;  // running while a step's pause runs; the queue holds sends meanwhile
};
