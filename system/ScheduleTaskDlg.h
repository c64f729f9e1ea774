// The schedule sub-page of the system page: the device's twenty scheduled
// tasks (a preset recalled once, every day or every N minutes), one edited
// and sent at a time; "Clear Tasks", "Run" and "Stop" for the whole
// schedule. Everything is read from and written to the selected device's
// record at the moment it is needed; the page keeps no copy.
#pragma once

#include "MData.h"
#include "ScheduleDateRules.h"

#include <QDateTime>
#include <QWidget>

#include <array>

class QCalendarWidget;
class QDateTimeEdit;
class QGroupBox;
class QPushButton;
class QSpinBox;
class TitleBar;

class ScheduleTaskDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTaskCount = MDataLimits::kTasks;
    static constexpr int kPresetCount = MDataLimits::kPresets;

    explicit ScheduleTaskDlg(QWidget* parent);

    // Shows task i of the selected device's record; values that no widget
    // can show (preset 20 and above, option above 3, an invalid date or
    // time) leave their widgets as they are.
    void showTaskConfig(int task);

signals:
    void DlgClose();

public slots:
    void On_SigUiRefreshPresetValid();
    void On_SigUIRefreshTaskData();

private slots:
    void OnClickedPresetBtn();
    void OnClickedTaskBtn();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void retranslate();
    // The date/time edit's pop-up calendar, built when the page is first
    // shown: the operator reaches it from the shown page only, and the window
    // starts without building and styling a calendar nobody opened.
    void buildCalendar();
    void calendarFollowsLanguage();
    void initWidgets();
    void initTitleBar();
    // The option buttons in option order 0..3.
    std::array<QPushButton*, 4> optionButtons() const;
    // Shows when in the date/time edit as it is, its range widened to
    // when's day where that lies outside the dates the operator may enter.
    void showDateTime(const QDateTime& when);
    // An entry of the operator's: a stored day outside the range stays
    // while only the time is touched; another day is held to the range.
    void onDateTimeEntered(const QDateTime& entered);

    QGroupBox* groupBox = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QGroupBox* groupBox_5 = nullptr;
    QPushButton* pushButton = nullptr;
    QPushButton* pushButton_2 = nullptr;
    QPushButton* pushButton_3 = nullptr;
    QPushButton* pushButton_4 = nullptr;
    QPushButton* pushButton_5 = nullptr;
    QPushButton* pushButton_6 = nullptr;
    QPushButton* pushButton_7 = nullptr;
    QPushButton* pushButton_8 = nullptr;
    QDateTimeEdit* dateTimeEdit = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QSpinBox* spinBox = nullptr;
    // The dates the operator may enter, fixed when the page is built.
    ScheduleDateRules::Range allowed_;

    TitleBar* titleBar_ = nullptr;
    std::array<QPushButton*, kTaskCount> indicators_{};
    std::array<QPushButton*, kTaskCount> taskButtons_{};
    std::array<QPushButton*, kPresetCount> presetButtons_{};
};
