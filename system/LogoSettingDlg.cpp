/*
 * The logo sub-page builds its form in code, sends save, load and delete commands for the checked
 * layer and bus, and turns the device's logo reports into the text field, the Load button's state
 * and a progress dialog. The constructor builds the widgets, sets their texts and lays them out,
 * then follows the handler's logo and whole-configuration signals. Each logo report is read from
 * the current record's M_LogoInfo rather than from the signal's argument. Each command copies the
 * working mode into that record before sending it.
 */
#include "LogoSettingDlg.h"

#include "CustomMsgBox.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "PageHelper.h"
#include "ProgressHelper.h"
#include "SendCommand.h"
#include "TitleBar.h"
#include "WorkModeNames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Logo states of the device's report.
constexpr uint8_t kStateNone = 0;
// Saving and loading are runs in progress, with a progress value. Saved and loaded are finished
// states, and only they show a size and mode. StateText gives these two running states, like any
// state not named here, an empty text.
constexpr uint8_t kStateSaving = 2;
constexpr uint8_t kStateSaved = 3;
constexpr uint8_t kStateLoading = 5;
constexpr uint8_t kStateLoaded = 6;

}  // namespace

LogoSettingDlg::LogoSettingDlg(QWidget* parent) : QWidget(parent)
{
    Look::SetSheets(this, {"LogoSettingDlg"});
    // The order matters: buildForm creates the widgets that retranslate and initWidgets
    // dereference.
    buildForm();
    retranslate();
    initWidgets();

    MiddleHandler* handler = MiddleHandler::GetInstance();
    // The int argument of the logo signal is ignored; the slot always reads the current record.
    connect(handler, SIGNAL(SigUIRefreshLogoData(int)), this, SLOT(On_SigUIRefreshLogoData(int)));
    connect(handler, SIGNAL(SigUIRefreshAllCfg()), this, SLOT(On_SigUIRefreshAllCfg()));
}

void LogoSettingDlg::buildForm()
{
    setObjectName(QStringLiteral("LogoSettingDlg"));
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    // A display only, filled by StateText on each report and each language change.
    lineEdit->setEnabled(false);
    Look::SetLook(lineEdit, "plainField");
    pushButton = Page::MakeButton(this, "pushButton", false);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    Look::SetMeasuredLook(groupBox, "group roomy");
    pushButton_2 = Page::MakeButton(groupBox, "pushButton_2", true);
    pushButton_3 = Page::MakeButton(groupBox, "pushButton_3", true);
    pushButton_4 = Page::MakeButton(groupBox, "pushButton_4", true);
    pushButton_5 = Page::MakeButton(groupBox, "pushButton_5", true);
    pushButton_6 = Page::MakeButton(groupBox, "pushButton_6", false);
    pushButton_7 = Page::MakeButton(groupBox, "pushButton_7", true);
    pushButton_8 = Page::MakeButton(groupBox, "pushButton_8", true);
    pushButton_9 = Page::MakeButton(groupBox, "pushButton_9", false);
    for (QPushButton* b : {pushButton, pushButton_2, pushButton_3, pushButton_4, pushButton_5,
                           pushButton_6, pushButton_7, pushButton_8, pushButton_9})
        Look::SetLook(b, "page");

    buttonGroup = new QButtonGroup(this);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    // The group makes the four layers exclusive, and checking Layer 1 gives checkedLayer a real
    // choice from the start.
    for (QPushButton* b : {pushButton_2, pushButton_3, pushButton_4, pushButton_5})
        buttonGroup->addButton(b);
    pushButton_2->setChecked(true);
    buttonGroup_2 = new QButtonGroup(this);
    buttonGroup_2->setObjectName(QStringLiteral("buttonGroup_2"));
    buttonGroup_2->addButton(pushButton_7);
    buttonGroup_2->addButton(pushButton_8);
    // Preview is the default bus; send turns it into address byte 1 and Program into 0.
    pushButton_7->setChecked(true);

    connect(pushButton_6, &QPushButton::clicked, this, &LogoSettingDlg::on_pushButton_6_clicked);
    connect(pushButton, &QPushButton::clicked, this, &LogoSettingDlg::on_pushButton_clicked);
    connect(pushButton_9, &QPushButton::clicked, this, &LogoSettingDlg::on_pushButton_9_clicked);
}

void LogoSettingDlg::retranslate()
{
    setWindowTitle(tr("Form"));
    pushButton->setText(tr("Load"));
    groupBox->setTitle(tr("LOGO Setting"));
    pushButton_2->setText(tr("Layer 1"));
    pushButton_3->setText(tr("Layer 2"));
    pushButton_4->setText(tr("Layer 3"));
    pushButton_5->setText(tr("Layer 4"));
    pushButton_6->setText(tr("Start"));
    pushButton_7->setText(tr("Preview"));
    pushButton_8->setText(tr("Program"));
    pushButton_9->setText(tr("Delete"));
}

void LogoSettingDlg::initWidgets()
{
    const QFont font = Look::Font(12);
    auto* top = new QHBoxLayout;
    top->addWidget(lineEdit, 2);
    top->addWidget(pushButton, 1);
    top->addStretch(1);
    auto* grid = new QGridLayout(groupBox);
    grid->addWidget(pushButton_7, 0, 0);
    grid->addWidget(pushButton_8, 0, 1);
    grid->addWidget(pushButton_2, 1, 0);
    grid->addWidget(pushButton_3, 1, 1);
    grid->addWidget(pushButton_4, 1, 2);
    grid->addWidget(pushButton_5, 1, 3);
    grid->addWidget(pushButton_6, 2, 0);
    grid->addWidget(pushButton_9, 2, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(9, 26, 9, 9);
    column->addLayout(top);
    column->addWidget(groupBox);

    for (QPushButton* b : {pushButton, pushButton_2, pushButton_3, pushButton_4, pushButton_5,
                           pushButton_6, pushButton_7, pushButton_8, pushButton_9}) {
        b->setFont(font);
    }
    lineEdit->setFont(font);
    initTitleBar();
    progress_ = new ProgressHelper(this, 0, QString());
    // A save or load that the operator hid with Cancel is over when the
    // device says so all the same.
    progress_->setCompleteWhenHidden(true);
}

void LogoSettingDlg::initTitleBar()
{
    titleBar_ = Page::AddSubPageTitleBar(this);
}

QString LogoSettingDlg::StateText(const LogoInfo& info)
{
    // The logo's record keeps the working mode alone: its switcher is the
    // HDMI one (variant 0).
    const QString mode = tr(WorkModeNames::ModeName(info.workMode, 0));
    // For example, width 1920 and height 1080 give "  1920 x 1080  ", so a saved logo reads "LOGO
    // Saved    1920 x 1080  " followed by the mode name.
    const QString size = QString::asprintf("  %d x %d  ", int(info.width), int(info.height));
    switch (info.state) {
    case kStateNone: return tr("LOGO  None  ");
    case kStateSaved: return tr("LOGO  Saved  ") + size + mode;
    case kStateLoaded: return tr("LOGO  Loaded  ") + size + mode;
    default: return QString();
    }
}

void LogoSettingDlg::On_SigUIRefreshLogoData(int)
{
    const LogoInfo& info = Page::CurrentRecord().M_LogoInfo;
    // Only the two running states drive the dialog; a finished or empty state leaves it as it is.
    if (info.state == kStateSaving || info.state == kStateLoading) {
        const int value = int(info.progress);
        // 100 ends the run; so does a report beyond it, which would
        // otherwise leave the dialog open for good.
        if (value >= ProgressHelper::kSteps) {
            progress_->stopProgressDialog();
        } else {
            // Progress 0 opens the dialog with the run's label. A later value with no dialog
            // running, for example after a report was missed, reopens it with its previous label
            // before setting the value.
            if (value == 0)
                progress_->showProgressDialog(info.state == kStateSaving ? tr("Logo Saving")
                                                                         : tr("Logo Loading"));
            else if (!progress_->isRunning())
                progress_->showProgressDialog();
            progress_->setProgressValue(value);
        }
    }
    // Updated on every report, including each progress step, so while a run is in progress the
    // field is empty.
    lineEdit->setText(StateText(info));
    // Load is refused only when the device reports no logo at all (state 0).
    pushButton->setEnabled(info.state != kStateNone);
}

void LogoSettingDlg::On_SigUIRefreshAllCfg()
{
    const int mode = Page::CurrentRecord().M_AllCfg.workMode;
    // Any other working mode leaves the bus buttons as they were.
    if (mode == SWITCHER_MODE) {
        pushButton_7->show();
        pushButton_8->show();
    } else if (mode == MOSAIC_MODE || mode == BACKUP_MODE) {
        pushButton_7->hide();
        pushButton_8->hide();
    }
}

int LogoSettingDlg::checkedLayer() const
{
    const QPushButton* layers[] = {pushButton_2, pushButton_3, pushButton_4, pushButton_5};
    for (int i = 0; i < 4; ++i)
        if (layers[i]->isChecked())
            return i;
    // Not reached while a layer is checked, as the exclusive group keeps one checked from
    // buildForm on.
    return 0;
}

void LogoSettingDlg::send(LogoOperation operation)
{
    MData& data = Page::CurrentRecord();
    // The three address bytes are the layer index 0 to 3, the bus and the operation. For example,
    // Layer 3, Program and Load give {2, 0, 4}.
    const uint8_t address[3] = {uint8_t(checkedLayer()), uint8_t(pushButton_7->isChecked() ? 1 : 0),
                                operation};
    // The command carries the working mode the page's configuration holds, which StateText later
    // names in the report.
    data.M_LogoInfo.workMode = data.M_AllCfg.workMode;
    SendCommand(&data.M_LogoInfo, SEND_LOGOCMD, address, QString());
}

void LogoSettingDlg::on_pushButton_6_clicked()
{
    const int layer = checkedLayer();
    // The check reads the mosaic layer configuration for the chosen layer whatever the working
    // mode, and it guards only Start (save); load and delete are sent without it.
    if (Page::CurrentRecord().M_MosaicLayerCfg.layer[layer].rotation != 0) {
        ShowNotice(this, tr("Tips"), tr("Layer Roation Is On,Can't Save Logo."));
        return;
    }
    send(LOGO_SAVE);
}

void LogoSettingDlg::on_pushButton_clicked()
{
    send(LOGO_LOAD);
}

void LogoSettingDlg::on_pushButton_9_clicked()
{
    send(LOGO_DELETE);
}

void LogoSettingDlg::resizeEvent(QResizeEvent* event)
{
    Page::ResizeTitleBar(titleBar_, this);
    QWidget::resizeEvent(event);
}

void LogoSettingDlg::closeEvent(QCloseEvent* event)
{
    // The system page answers this signal by showing its own controls again.
    emit DlgClose();
    QWidget::closeEvent(event);
}

void LogoSettingDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Rebuilt from the current record, because the state text is translated at the moment it
        // is made.
        lineEdit->setText(StateText(Page::CurrentRecord().M_LogoInfo));
        if (progress_)
            progress_->retranslate();
    }
    QWidget::changeEvent(event);
}
