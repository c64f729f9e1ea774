/*
 * Builds the schedule sub-page in code, lays it out, and moves one task at a time between the
 * selected device's record and the editor. Selecting a task button calls showTaskConfig, which
 * writes the record's date, option, period and preset into the widgets. "Set" reads the widgets
 * back into the checked task's record and sends it. The handler's refresh signals redraw the
 * selected task, the status and the preset buttons. The date/time edit keeps a stored day outside
 * the allowed range through showDateTime and onDateTimeEntered, and its calendar is built on the
 * first show and re-localised on each language change.
 */
#include "ScheduleTaskDlg.h"

#include "Look.h"
#include "MiddleHandler.h"
#include "PageHelper.h"
#include "SendCommand.h"
#include "TitleBar.h"
#include "Unchanged.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// These are option values as stored in a task. Option 0 leaves a task's indicator unchecked, and
// option 3 is the one that shows the minute spin box.
constexpr uint8_t kOptionSkip = 0;
constexpr uint8_t kOptionPeriod = 3;
// This is sent with the clear command, while on_pushButton_clicked clears every task in the record
// itself. The two status values are compared with the record's schedule status.
constexpr uint8_t kAllTasks = 0xFF;
constexpr uint8_t kStatusStopped = 0;
constexpr uint8_t kStatusRunning = 1;

// The page's texts, the date/time edit's and its calendar's.
QFont PageFont()
{
    return Look::Font(12);
}

}  // namespace

ScheduleTaskDlg::ScheduleTaskDlg(QWidget* parent) : QWidget(parent)
{
    Look::SetSheets(this, {"ScheduleTaskDlg"});
    // The order matters: retranslate and initWidgets reach the widgets buildForm creates, and
    // initWidgets sets allowed_ before any task is shown.
    buildForm();
    retranslate();
    initWidgets();

    // The sub-page is mostly folded away while a read-back brings it several
    // reports; hidden, it shows each kind once it is opened, from the record.
    MiddleHandler* handler = MiddleHandler::GetInstance();
    auto* presets = new RedrawCoalescer(this, [this] { On_SigUiRefreshPresetValid(); });
    connect(handler, &MiddleHandler::SigUiRefreshPresetValid, this, [this, presets] {
        // When oweWhileHidden returns true, the redraw is left to the coalescer's callback;
        // otherwise the page redraws at once.
        if (!presets->oweWhileHidden())
            On_SigUiRefreshPresetValid();
    });
    auto* tasks = new RedrawCoalescer(this, [this] { On_SigUIRefreshTaskData(); });
    connect(handler, &MiddleHandler::SigUIRefreshTaskData, this, [this, tasks] {
        if (!tasks->oweWhileHidden())
            On_SigUIRefreshTaskData();
    });
}

void ScheduleTaskDlg::buildForm()
{
    setObjectName(QStringLiteral("ScheduleTaskDlg"));
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox_2 = new QGroupBox(this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_3 = new QGroupBox(this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    // The preset and option groups are children of the task-config group, and initWidgets lays
    // them out inside it.
    groupBox_4 = new QGroupBox(groupBox_3);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    groupBox_5 = new QGroupBox(groupBox_3);
    groupBox_5->setObjectName(QStringLiteral("groupBox_5"));
    for (QGroupBox* g : {groupBox, groupBox_2, groupBox_3, groupBox_4, groupBox_5})
        Look::SetMeasuredLook(g, "group roomy");

    pushButton = Page::MakeButton(groupBox_2, "pushButton", false);
    pushButton_2 = Page::MakeButton(groupBox_2, "pushButton_2", true);
    pushButton_3 = Page::MakeButton(groupBox_2, "pushButton_3", true);
    // Run and Stop exclude each other, so the one On_SigUIRefreshTaskData checks shows the
    // schedule status. "Clear Tasks" shares their group but stays outside this pairing.
    pushButton_2->setAutoExclusive(true);
    pushButton_3->setAutoExclusive(true);
    pushButton_4 = Page::MakeButton(groupBox_3, "pushButton_4", false);
    pushButton_4->setFixedSize(160, 32);
    pushButton_5 = Page::MakeButton(groupBox_5, "pushButton_5", true);
    pushButton_6 = Page::MakeButton(groupBox_5, "pushButton_6", true);
    pushButton_7 = Page::MakeButton(groupBox_5, "pushButton_7", true);
    pushButton_8 = Page::MakeButton(groupBox_5, "pushButton_8", true);
    for (QPushButton* b : {pushButton, pushButton_2, pushButton_3, pushButton_4, pushButton_5,
                           pushButton_6, pushButton_7, pushButton_8})
        Look::SetLook(b, "page dimmed");
    // All four option buttons share groupBox_5, so auto-exclusivity leaves at most one checked;
    // Set takes the option from whichever is checked.
    for (QPushButton* b : optionButtons())
        b->setAutoExclusive(true);

    dateTimeEdit = new QDateTimeEdit(groupBox_3);
    dateTimeEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    Look::SetLook(dateTimeEdit, "plainField");
    dateTimeEdit->setMinimumSize(217, 32);
    dateTimeEdit->setCalendarPopup(true);
    spinBox = new QSpinBox(groupBox_5);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    Look::SetLook(spinBox, "plainField");

    connect(pushButton, &QPushButton::clicked, this, &ScheduleTaskDlg::on_pushButton_clicked);
    connect(pushButton_2, &QPushButton::clicked, this, &ScheduleTaskDlg::on_pushButton_2_clicked);
    connect(pushButton_3, &QPushButton::clicked, this, &ScheduleTaskDlg::on_pushButton_3_clicked);
    connect(pushButton_4, &QPushButton::clicked, this, &ScheduleTaskDlg::on_pushButton_4_clicked);
    connect(pushButton_5, &QPushButton::clicked, this, &ScheduleTaskDlg::on_pushButton_5_clicked);
    connect(pushButton_6, &QPushButton::clicked, this, &ScheduleTaskDlg::on_pushButton_6_clicked);
    connect(pushButton_7, &QPushButton::clicked, this, &ScheduleTaskDlg::on_pushButton_7_clicked);
    connect(pushButton_8, &QPushButton::clicked, this, &ScheduleTaskDlg::on_pushButton_8_clicked);
    // Each change of the edit lands in onDateTimeEntered. showDateTime blocks the edit's signals,
    // so its own writes do not loop back here.
    connect(dateTimeEdit, &QDateTimeEdit::dateTimeChanged, this,
            &ScheduleTaskDlg::onDateTimeEntered);
}

std::array<QPushButton*, 4> ScheduleTaskDlg::optionButtons() const
{
    // The index in this array is the stored option value: showTaskConfig checks options[option]
    // and Set stores the index of the checked one.
    return {pushButton_5, pushButton_6, pushButton_7, pushButton_8};
}

void ScheduleTaskDlg::retranslate()
{
    // This is called from the constructor and again on each language change, so it sets every
    // visible text.
    setWindowTitle(tr("Form"));
    groupBox->setTitle(tr("Task Select"));
    groupBox_2->setTitle(tr("Schedule Status"));
    groupBox_3->setTitle(tr("Task Config"));
    groupBox_4->setTitle(tr("Preset Select"));
    groupBox_5->setTitle(tr("频率"));
    pushButton->setText(tr("Clear Tasks"));
    pushButton_2->setText(tr("Run"));
    pushButton_3->setText(tr("Stop"));
    pushButton_4->setText(tr("Set"));
    pushButton_5->setText(tr("Skip"));
    pushButton_6->setText(tr("Only Once"));
    pushButton_7->setText(tr("Every Day"));
    pushButton_8->setText(tr("Period"));
}

void ScheduleTaskDlg::initWidgets()
{
    const QFont font = PageFont();

    auto* presetGrid = new QGridLayout(groupBox_4);
    auto* taskGrid = new QGridLayout(groupBox);
    for (int i = 0; i < kPresetCount; ++i) {
        auto* preset = Page::NewButton(groupBox_4, QString::number(i + 1));
        Look::SetLook(preset, "page dimmed");
        // The object name holds the zero-based index and the label the one-based number.
        preset->setObjectName(QString::number(i));
        preset->setCheckable(true);
        preset->setAutoExclusive(true);
        preset->setFixedHeight(36);
        // Presets start disabled; On_SigUiRefreshPresetValid enables the ones valid for the
        // current working mode.
        preset->setEnabled(false);
        preset->setFont(font);
        // There are five presets per row, so preset index 12 sits in row 2, column 2.
        presetGrid->addWidget(preset, i / 5, i % 5);
        connect(preset, SIGNAL(clicked()), this, SLOT(OnClickedPresetBtn()));
        presetButtons_[i] = preset;
    }
    for (int i = 0; i < kTaskCount; ++i) {
        auto* indicator = Page::NewButton(groupBox);
        indicator->setCheckable(true);
        indicator->setMaximumSize(36, 36);
        indicator->setEnabled(false);
        indicator->setObjectName(QStringLiteral("taskIndicator"));
        // An indicator precedes each task button. Task i takes columns 2*(i%5) and 2*(i%5)+1, so
        // task index 7 uses row 1, columns 4 and 5.
        taskGrid->addWidget(indicator, i / 5, 2 * (i % 5));
        indicators_[i] = indicator;

        auto* task = Page::NewButton(groupBox, QString::number(i + 1));
        Look::SetLook(task, "page dimmed");
        // OnClickedTaskBtn parses this name back: the button labelled 7 carries "6" and shows task
        // index 6.
        task->setObjectName(QString::number(i));
        task->setCheckable(true);
        task->setAutoExclusive(true);
        task->setFixedHeight(36);
        task->setFont(font);
        taskGrid->addWidget(task, i / 5, 2 * (i % 5) + 1);
        connect(task, SIGNAL(clicked()), this, SLOT(OnClickedTaskBtn()));
        taskButtons_[i] = task;
    }
    // Task 0 starts checked, so Set and the refresh have a task to act on. With auto-exclusivity,
    // a click moves the check rather than clearing it.
    taskButtons_[0]->setChecked(true);

    auto* statusGrid = new QGridLayout(groupBox_2);
    // "Clear Tasks" spans both columns above Run and Stop.
    statusGrid->addWidget(pushButton, 0, 0, 1, 2);
    statusGrid->addWidget(pushButton_2, 1, 0);
    statusGrid->addWidget(pushButton_3, 1, 1);

    auto* optionRow = new QHBoxLayout(groupBox_5);
    for (QPushButton* b : optionButtons())
        optionRow->addWidget(b);
    optionRow->addWidget(spinBox);

    auto* config = new QVBoxLayout(groupBox_3);
    config->addWidget(dateTimeEdit, 0, Qt::AlignHCenter);
    config->addWidget(groupBox_5);
    config->addWidget(groupBox_4);
    config->addWidget(pushButton_4, 0, Qt::AlignHCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(groupBox);
    left->addWidget(groupBox_2);
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(9, 26, 9, 9);
    columns->addLayout(left, 1);
    columns->addWidget(groupBox_3, 1);

    for (QPushButton* b : {pushButton, pushButton_2, pushButton_3, pushButton_4, pushButton_5,
                           pushButton_6, pushButton_7, pushButton_8}) {
        b->setFont(font);
    }
    for (QGroupBox* g : {groupBox, groupBox_2, groupBox_3, groupBox_4, groupBox_5}) {
        g->setFont(font);
    }

    const QDate today = QDate::currentDate();
    // The operator may enter dates from a year back to roughly a century ahead. The range is fixed
    // here, so a page left open past midnight keeps the earlier range.
    allowed_ = {today.addDays(-365), today.addDays(36500)};
    dateTimeEdit->setDateRange(allowed_.first, allowed_.last);
    dateTimeEdit->setFont(font);
    // Digits only: the page keeps the window's Chinese locale whatever the
    // language, whose own format would put Chinese words before the operator
    // of an English interface.
    dateTimeEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The period is counted in minutes, from 1 up to 1440, a whole day. Set stores the value as
    // the task's 16-bit period.
    spinBox->setRange(1, 1440);
    spinBox->setSuffix(QStringLiteral(" min"));
    spinBox->setFont(font);
    // The spin box stays hidden until the Period option is shown or clicked.
    spinBox->hide();
    initTitleBar();
}

void ScheduleTaskDlg::initTitleBar()
{
    titleBar_ = Page::AddSubPageTitleBar(this);
}

void ScheduleTaskDlg::showTaskConfig(int task)
{
    // Indexes from object names or callers outside the task array are ignored.
    if (task < 0 || task >= kTaskCount)
        return;
    const ScheduleTask& t = Page::CurrentRecord().M_TaskCfg.task[task];
    // The year is stored as an offset from 2000, so a stored 25 reads as 2025. A never-set task
    // whose month is 0 makes an invalid QDate.
    const QTime time(t.hour, t.minute, t.second, 0);
    const QDate date(2000 + t.year, t.month, t.day);
    // Starting from the edit's current value lets an invalid stored date or time keep the part
    // already shown.
    QDateTime when = dateTimeEdit->dateTime();
    if (time.isValid())
        when.setTime(time);
    if (date.isValid())
        when.setDate(date);
    showDateTime(when);
    if (t.presetId < kPresetCount)
        presetButtons_[t.presetId]->setChecked(true);
    // Only Period shows the spin box; the other three options hide it.
    if (t.option <= kOptionPeriod) {
        optionButtons()[t.option]->setChecked(true);
        spinBox->setVisible(t.option == kOptionPeriod);
    }
    // The stored period reaches the spin box whatever the option, so picking Period afterwards
    // starts from the task's minutes.
    Unchanged::SetValue(spinBox, t.period);
}

void ScheduleTaskDlg::showDateTime(const QDateTime& when)
{
    // A task set up long ago (a daily cue from two years back) lies before
    // the first date the operator may enter. Clamped into that range, the
    // edit would show, and "Set" would send back, another day at midnight:
    // the edit takes in the stored day instead. Redrawn from the record or
    // held to the range, the shown value is no entry of the operator's.
    const QSignalBlocker shown(dateTimeEdit);
    // If the stored day is 500 days back and allowed_ starts 365 days back, the range opens at the
    // stored day while its end stays allowed_.last.
    const ScheduleDateRules::Range range = ScheduleDateRules::ShownRange(when.date(), allowed_);
    // setDateRange clamps the current value into the new range. Widening it before the time and
    // date are written keeps the stored day from being pulled back to the range.
    if (dateTimeEdit->minimumDate() != range.first || dateTimeEdit->maximumDate() != range.last)
        dateTimeEdit->setDateRange(range.first, range.last);
    Unchanged::SetTime(dateTimeEdit, when.time());
    Unchanged::SetDate(dateTimeEdit, when.date());
}

void ScheduleTaskDlg::onDateTimeEntered(const QDateTime& entered)
{
    // This is the range in force when the operator entered the value. It is wider than allowed_
    // only while a stored day outside it is shown.
    const ScheduleDateRules::Range shown{dateTimeEdit->minimumDate(), dateTimeEdit->maximumDate()};
    // If the operator steps a stored day forward from 500 days back, KeptEntry clamps it to
    // allowed_.first with the time kept. ShownRange then yields allowed_ again, and the widened
    // range is gone.
    showDateTime(ScheduleDateRules::KeptEntry(entered, shown, allowed_));
}

void ScheduleTaskDlg::On_SigUIRefreshTaskData()
{
    const TaskCfg& cfg = Page::CurrentRecord().M_TaskCfg;
    // Setting one of the auto-exclusive pair unchecks the other; a status other than 0 or 1 leaves
    // both as they are.
    if (cfg.status == kStatusRunning)
        pushButton_2->setChecked(true);
    else if (cfg.status == kStatusStopped)
        pushButton_3->setChecked(true);
    for (int i = 0; i < kTaskCount; ++i) {
        // Only the selected task is drawn into the editor, while the indicators follow every
        // task's option.
        if (taskButtons_[i]->isChecked())
            showTaskConfig(i);
        indicators_[i]->setChecked(Page::CurrentRecord().M_TaskCfg.task[i].option != kOptionSkip);
    }
}

void ScheduleTaskDlg::On_SigUiRefreshPresetValid()
{
    const MData& data = Page::CurrentRecord();
    const int mode = data.M_AllCfg.workMode;
    // A working mode outside the table's rows leaves the buttons as they are.
    if (mode < 0 || mode >= MDataLimits::kWorkModes)
        return;
    // A nonzero entry in the current working mode's validity row enables a preset button.
    for (int i = 0; i < kPresetCount; ++i)
        presetButtons_[i]->setEnabled(data.M_PresetValid[mode][i] != 0);
}

// A click only checks the preset; Set reads which preset button is checked.
void ScheduleTaskDlg::OnClickedPresetBtn() {}

void ScheduleTaskDlg::OnClickedTaskBtn()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    bool ok = false;
    const int task = button->objectName().toInt(&ok);
    // A sender whose name is not a number shows nothing.
    if (ok)
        showTaskConfig(task);
}

void ScheduleTaskDlg::on_pushButton_5_clicked()
{
    spinBox->hide();
}

void ScheduleTaskDlg::on_pushButton_6_clicked()
{
    spinBox->hide();
}

void ScheduleTaskDlg::on_pushButton_7_clicked()
{
    spinBox->hide();
}

void ScheduleTaskDlg::on_pushButton_8_clicked()
{
    // Only Period needs a minute count; the spin box keeps its value while the other options hide
    // it.
    spinBox->show();
}

void ScheduleTaskDlg::on_pushButton_4_clicked()
{
    // This acts on the task button left checked by auto-exclusivity and sends that one task.
    for (int i = 0; i < kTaskCount; ++i) {
        if (!taskButtons_[i]->isChecked())
            continue;
        ScheduleTask& t = Page::CurrentRecord().M_TaskCfg.task[i];
        const QDateTime when = dateTimeEdit->dateTime();
        // The year is stored as its offset from 2000, so 2025 goes out as 25, the reverse of
        // showTaskConfig's 2000 + year.
        t.year = uint8_t(when.date().year() - 2000);
        t.month = uint8_t(when.date().month());
        t.day = uint8_t(when.date().day());
        t.hour = uint8_t(when.time().hour());
        t.minute = uint8_t(when.time().minute());
        t.second = uint8_t(when.time().second());
        // The option becomes the index of the checked option button. With none checked, the
        // record's option stays as it was.
        const auto options = optionButtons();
        for (int option = 0; option < int(options.size()); ++option)
            if (options[option]->isChecked()) {
                t.option = uint8_t(option);
                break;
            }
        // The period is stored whatever option is chosen, just as showTaskConfig always reads it
        // back.
        t.period = uint16_t(spinBox->value());
        for (int p = 0; p < kPresetCount; ++p)
            if (presetButtons_[p]->isChecked()) {
                t.presetId = uint8_t(p);
                break;
            }
        // The indicator is updated from the new option before the command is sent.
        indicators_[i]->setChecked(t.option != kOptionSkip);
        SendCommand(&t, SEND_TASKCONFIGCMD, nullptr, QString());
    }
}

void ScheduleTaskDlg::on_pushButton_clicked()
{
    const uint8_t all = kAllTasks;
    // After the clear command goes out, the record is cleared locally. Only each task's option
    // becomes Skip; dates, periods and presets stay.
    SendCommand(&all, SEND_TASKCLEARCMD, nullptr, QString());
    for (int i = 0; i < kTaskCount; ++i) {
        Page::CurrentRecord().M_TaskCfg.task[i].option = kOptionSkip;
        // Redrawing the selected task checks Skip and hides the spin box.
        if (taskButtons_[i]->isChecked())
            showTaskConfig(i);
        indicators_[i]->setChecked(false);
    }
}

void ScheduleTaskDlg::on_pushButton_2_clicked()
{
    const uint8_t run = 1;
    // Run and Stop share one command and differ only in the byte sent: 1 runs and 0 stops.
    SendCommand(&run, SEND_TASKRUNCMD, nullptr, QString());
}

void ScheduleTaskDlg::on_pushButton_3_clicked()
{
    const uint8_t stop = 0;
    SendCommand(&stop, SEND_TASKRUNCMD, nullptr, QString());
}

void ScheduleTaskDlg::resizeEvent(QResizeEvent* event)
{
    // The title bar follows the page's new size before the base handling.
    Page::ResizeTitleBar(titleBar_, this);
    QWidget::resizeEvent(event);
}

void ScheduleTaskDlg::closeEvent(QCloseEvent* event)
{
    // Listeners learn of the close before the base class handles it.
    emit DlgClose();
    QWidget::closeEvent(event);
}

void ScheduleTaskDlg::buildCalendar()
{
    // The calendar is parented to the edit, so it goes with it.
    calendar_ = new QCalendarWidget(dateTimeEdit);
    Look::SetLook(calendar_, "darkList darkMenus");
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setFont(PageFont());
    dateTimeEdit->setCalendarWidget(calendar_);
    // The locale is applied now, since a language change before the first show found no calendar.
    calendarFollowsLanguage();
}

void ScheduleTaskDlg::calendarFollowsLanguage()
{
    // The pop-up names months and weekdays in its locale; the page itself
    // keeps the window's Chinese one. Each language pack names the locale
    // of its language, as Qt's own packs name their layout direction.
    if (!calendar_)
        return;
    // Without a translation the source text stands, and the calendar uses en_US.
    const QLocale locale(tr("en_US", "locale name of the calendar's month and day names"));
    calendar_->setLocale(locale);
    // The weeks start on the language's first day however the operator
    // came to the language. A calendar is built with the first day of the
    // computer's locale and takes its own locale's on a change of locale
    // only; the window's locale is Chinese, so a calendar built in
    // simplified Chinese saw no change and kept the computer's day (Monday
    // in most of Europe) until the next switch.
    calendar_->setFirstDayOfWeek(locale.firstDayOfWeek());
    // Wide enough for the day names in the page's large bold font: the
    // pop-up would otherwise cut them ("M...", "W...").
    const QFontMetrics metrics(calendar_->font());
    int widest = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        widest =
            std::max(widest, metrics.horizontalAdvance(locale.dayName(day, QLocale::ShortFormat)));
    // The width is seven columns of the widest short day name plus 16 px; a widest name of 30 px
    // gives 7 * 46 = 322 px.
    calendar_->setMinimumWidth(7 * (widest + 16));
}

void ScheduleTaskDlg::showEvent(QShowEvent* event)
{
    // The calendar is built before the base show handling, so the first shown page already has it.
    if (!calendar_)
        buildCalendar();
    QWidget::showEvent(event);
}

void ScheduleTaskDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // calendarFollowsLanguage returns at once until the calendar exists; buildCalendar then
        // applies the current language.
        calendarFollowsLanguage();
    }
    QWidget::changeEvent(event);
}
