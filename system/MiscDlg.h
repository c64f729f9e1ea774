// The system page: working mode, sync lock, test patterns, factory reset,
// language, project files, and reading and sending the whole configuration
// of the selected device. Its long operations share one progress at a time,
// each with its own label, tick and time-out text.
#pragma once

#include "FileDialog.h"
#include "LanguageType.h"
#include "MData.h"
#include "UpgradeWorker.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class LogoSettingDlg;
class NeoSliderComb;
class ProgressHelper;
class ProjectSession;
class QGroupBox;
class QPushButton;
class RedrawCoalescer;
class ScheduleTaskDlg;
class StatusInfoDlg;

class MiscDlg : public QWidget {
    Q_OBJECT

public:
    // The page's project commands work through project, the program's one
    // project session; the page holds it, the main window owns it.
    MiscDlg(QWidget* parent, ProjectSession& project);

    void UiRefreshAll();
    // Enables the "Eth Output" group for a video board's address; the group
    // stays hidden either way.
    void EnableEthOutput(QString ethIp);
    // Checks the language button of the language in force, whichever way it
    // came (the buttons, or the start in a language); reports nothing.
    void ShowLanguage(LANGUAGE_TYPE language);
    // Tells the selected device the PC's search address and reads its whole
    // configuration back, with the progress until the device ends the reply.
    void InquireMachineData();
    // One project file read into the record the pages show, or the record
    // written into one, as the project session does them at the start and
    // at exit (ProjectSession::LoadProject, ProjectSession::SaveProject).
    bool LoadProject(const QString& path);
    bool SaveProject(const QString& path);

signals:
    void sigSysWorkModeChange(SystemWorkingMode mode);
    void sigLanguageChange(LANGUAGE_TYPE lanType);
    void sigUIRefreshAll();
    void sigVideoShow();

public slots:
    void On_SigUIRefreshAllCfg();
    void On_SigUIRefreshTestPattern(int Status1, int Status2);
    void On_SigUIRefreshResetFactory(int Status);
    void On_SigUIRefreshRequstCmdEnd();
    void On_SigUIRefreshMachineVer(VerInfo_Enum VerType);
    void SetSliderValueChange(float Value);

    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void onStatusDlgClose();
    void onLogoDlgClose();
    void onSchTaskDlgClose();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_9_clicked();
    void on_pushButton_10_clicked();
    void on_pushButton_11_clicked();
    void on_pushButton_12_clicked();
    void on_pushButton_13_clicked();
    void on_pushButton_14_clicked();
    void on_pushButton_15_clicked();
    void on_pushButton_16_clicked();
    void on_pushButton_17_clicked();
    void on_pushButton_18_clicked();
    void on_pushButton_19_clicked();
    void on_pushButton_20_clicked();
    void On_ShowMsgTimer();
    void On_UpgradeCanceled();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Operation { kModeSwitch, kWholeRead, kFactoryReset, kRebuild, kUpgrade, kOperations };

    void initButtons();
    // A transfer cut after its result was shown (a stall ends after 30 s)
    // shows its own message then.
    void On_UpgradeCut(const QString& message);
    void initWidgets();
    void finishBuild();
    void initProgressDialog();
    void retranslate();
    void fitButtonWidths();
    QString switcherText() const;
    void showPageControls(bool show);
    void switchWorkMode(SystemWorkingMode mode);
    void setSyncLock(int lock);
    void SendMachineData();
    void startProgress(Operation op);
    void finishProgress();
    bool confirm(const QString& text);

    QPushButton* button(int n) const { return buttons_[n]; }

    QPushButton* buttons_[21] = {};
    QGroupBox* groups_[7] = {};
    NeoSliderComb* testPattern_ = nullptr;
    StatusInfoDlg* statusDlg_ = nullptr;
    LogoSettingDlg* logoDlg_ = nullptr;
    ScheduleTaskDlg* schTaskDlg_ = nullptr;
    // The one progress of the page; each operation starts it with its own
    // label, tick and time-out text.
    ProgressHelper* progress_ = nullptr;
    Operation progressOp_ = kModeSwitch;
    RedrawCoalescer* redraw_ = nullptr;
    // The video-board upgrade: started with the page; when the page goes
    // away, a transfer in hand is ended and the worker joined.
    UpgradeWorker upgrade_;
    // Shows the upgrade's result 10 s after the request; a cancelled
    // transfer shows none.
    QTimer upgradeResult_;
    ProjectSession& project_;
    // Upgrade files are kept apart from projects (the session's dialogs):
    // the dialog opens where an upgrade file was last chosen.
    FileDialog upgradeFiles_;
};
