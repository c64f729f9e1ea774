/*
 * Drives the output page's parameter panel: working mode (mosaic, switcher, backup), output mode
 * (DVI or HDMI) and resolution, the HDMI settings rows, three layout presets, and the mosaic and
 * raster window of one selected output. Each edit is first written into the current device's
 * record from Page::CurrentRecord and then sent as the matching command. Output-window edits also
 * emit sigOPPosChange or sigOPOnoff with the canvas cell from cellOfRecord, so the canvas follows.
 * currentOutput_ indexes M_OPDisplayCfg; it is set by a cell click or an output-mode report, and
 * currentRecord yields null outside 0..kWindows-1. Device reports arriving through MiddleHandler
 * redraw the panel, and mode switches show one progress dialog, which SigUIRefreshRequstCmdEnd
 * stops.
 */
#include "OpParamSet.h"

#include "CustomMsgBox.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "OutputResoDlg.h"
#include "OutputWindowRules.h"
#include "PageHelper.h"
#include "ProgressHelper.h"
#include "SendCommand.h"
#include "Unchanged.h"
#include "WorkModeNames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace OutputWindowRules;

namespace {

// A 100 ms tick: an output-mode or working-mode switch times out after about
// 10 s without the device's read-back end.
constexpr int kProgressPeriodMs = 100;
// The caption and time-out texts are marked for translation under the OpParamSet context;
// ProgressHelper receives them through startOperation, together with the same 100 ms tick the
// helper is built with.
const ProgressHelper::Operation kOutputModeSwitch = {
    QT_TRANSLATE_NOOP("OpParamSet", "Switch Output Mode"),
    QT_TRANSLATE_NOOP("OpParamSet", "Switch Output Mode Timeout"), kProgressPeriodMs};
const ProgressHelper::Operation kWorkModeSwitch = {
    QT_TRANSLATE_NOOP("OpParamSet", "Switch Work Mode..."),
    QT_TRANSLATE_NOOP("OpParamSet", "Switch Work Mode Timeout"), kProgressPeriodMs};

// Every read and write of this panel goes to the record of the device currently selected on the
// page; it is fetched again at each call, so a change of device is followed.
MData& Record()
{
    return Page::CurrentRecord();
}

// The panel's rows of HDMI settings: caption object name and text.
struct HdmiCaption {
    // The caption's label_N number. Row r here is the same HDMI row r used by hdmi[r],
    // kHdmiButtonTexts and kHdmiRowButtons.
    int label;  // label_N
    const char* text;
};
const HdmiCaption kHdmiCaptions[kHdmiRows] = {
    {10, QT_TRANSLATE_NOOP("OpParamSet", "色彩空间")},
    {11, QT_TRANSLATE_NOOP("OpParamSet", "颜色位深")},
    {12, QT_TRANSLATE_NOOP("OpParamSet", "RGB色彩范围")},
    {13, QT_TRANSLATE_NOOP("OpParamSet", "HDR")},
    {15, QT_TRANSLATE_NOOP("OpParamSet", "DVI/HDMI")},
    {16, QT_TRANSLATE_NOOP("OpParamSet", "输出端口")},
};
// Two texts per HDMI row: the first for hdmi[r][0], the second for hdmi[r][1].
const char* const kHdmiButtonTexts[kHdmiRows][2] = {
    {QT_TRANSLATE_NOOP("OpParamSet", "RGB444"), QT_TRANSLATE_NOOP("OpParamSet", "YUV444")},
    {QT_TRANSLATE_NOOP("OpParamSet", "8 BIT"), QT_TRANSLATE_NOOP("OpParamSet", "10 BIT")},
    {QT_TRANSLATE_NOOP("OpParamSet", "Limited"), QT_TRANSLATE_NOOP("OpParamSet", "Full")},
    {QT_TRANSLATE_NOOP("OpParamSet", "ON"), QT_TRANSLATE_NOOP("OpParamSet", "OFF")},
    {QT_TRANSLATE_NOOP("OpParamSet", "DVI"), QT_TRANSLATE_NOOP("OpParamSet", "HDMI")},
    {QT_TRANSLATE_NOOP("OpParamSet", "DVI"), QT_TRANSLATE_NOOP("OpParamSet", "HDMI")},
};

}  // namespace

// The panel's form: the widgets that take part in the behaviour, named as
// the slots bound to them by name expect.
struct OpParamSet::Form {
    QLabel* label = nullptr;  // the output-mode caption
    QPushButton* DVIMODEBTN = nullptr;
    QPushButton* HDMIMODEBTN = nullptr;
    QPushButton* OPRESOBTN = nullptr;
    QPushButton* HDMISETTINGBTN = nullptr;
    // Indexed by the number in the object name. Index 1 stays null because no pushButton_1 is
    // made, and likewise edit[0] and caption[0], caption[1] and caption[14] stay null.
    std::array<QPushButton*, 21> button{};  // pushButton (0), pushButton_2 .. pushButton_20
    QGroupBox* MosaicGroup = nullptr;
    QGroupBox* OpWindowGroup = nullptr;
    QGroupBox* HDMISETTINGGBOX = nullptr;
    std::array<QLineEdit*, 9> edit{};  // lineEdit (1), lineEdit_2 .. lineEdit_8
    std::array<QLabel*, 17> caption{};  // label_2 .. label_16
    // Each HDMI row's two choice buttons, looked up by name once they exist.
    std::array<QPushButton*, 2> hdmi[kHdmiRows]{};

    QPushButton* b(int n) const { return button[size_t(n)]; }
    QLineEdit* e(int n) const { return edit[size_t(n)]; }
};

// setupWidgets runs first because the coalescer and every connected slot reach the widgets in ui_.
OpParamSet::OpParamSet(QWidget* parent) : QWidget(parent), ui_(new Form)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OpParamSet"));
    Look::SetSheets(this, {"OpParamSet"});
    resize(1065, 219);
    setupWidgets();
    // On_SigUIRefreshOutputWindow asks this coalescer to redraw the window edits instead of
    // calling ShowOutputWindow itself.
    windowRedraw_ = new RedrawCoalescer(this, [this] { ShowOutputWindow(); });

    MiddleHandler* h = MiddleHandler::GetInstance();
    connect(h, SIGNAL(SigUIRefreshOutputReso()), this, SLOT(On_SigUIRefreshOutputReso()));
    connect(h, SIGNAL(SigUIRefreshAllCfg()), this, SLOT(On_SigUIRefreshAllCfg()));
    connect(h, SIGNAL(SigUIRefreshOutputWindow(int)), this, SLOT(On_SigUIRefreshOutputWindow(int)));
    connect(h, SIGNAL(SigUIRefreshOutputHdmiSetting(int)), this,
            SLOT(On_SigUIRefreshOutputHdmiSetting(int)));
    connect(h, SIGNAL(SigUIRefreshRequstCmdEnd()), this, SLOT(On_SigUIRefreshRequstCmdEnd()));
    connect(h, SIGNAL(SigUIRefreshHDRStatus(int)), this, SLOT(On_SigUIRefreshHDRStatus(int)));
    connect(h, SIGNAL(SigUIRefreshMachineVer(VerInfo_Enum)), this,
            SLOT(On_SigUIRefreshMachineVer(VerInfo_Enum)));

    // The shared progress dialog for both mode switches; showProgressDialog starts it with an
    // operation's texts.
    progress_ = new ProgressHelper(this, kProgressPeriodMs, QString());
}

OpParamSet::~OpParamSet()
{
    delete ui_;
}

void OpParamSet::setupWidgets()
{
    Form& f = *ui_;
    const QFont font = Look::Font(12);
    // Checkable buttons start auto-exclusive. For those placed in a QButtonGroup below, the
    // group's exclusivity takes over, and the checkable buttons left out of groups (HDMISETTINGBTN
    // and button 10) have the flag switched off.
    auto makeButton = [&](const char* name, bool checkable) {
        QPushButton* b = Page::MakeButton(this, name, checkable);
        Look::SetLook(b, "page padded");
        b->setFont(font);
        b->setAutoExclusive(checkable);
        return b;
    };
    f.label = new QLabel(this);
    f.label->setObjectName(QStringLiteral("label"));
    Look::SetLook(f.label, "accent");
    f.label->setFont(font);
    f.DVIMODEBTN = makeButton("DVIMODEBTN", true);
    f.HDMIMODEBTN = makeButton("HDMIMODEBTN", true);
    f.OPRESOBTN = makeButton("OPRESOBTN", false);
    f.HDMISETTINGBTN = makeButton("HDMISETTINGBTN", true);
    f.HDMISETTINGBTN->setAutoExclusive(false);
    // Makes pushButton and pushButton_2 through pushButton_20; number 1 has no button.
    for (int n = 0; n <= 20; ++n) {
        if (n == 1)
            continue;
        const QByteArray name =
            n == 0 ? QByteArray("pushButton") : "pushButton_" + QByteArray::number(n);
        // The on/off button and "Reset" are plain; the others are choices.
        f.button[size_t(n)] = makeButton(name.constData(), n != 10 && n != 11);
    }
    // Button 10 is the output's on/off switch: checkable, yet independent of every other button.
    Look::SetLook(f.b(10), "switch");
    f.b(10)->setCheckable(true);
    f.b(10)->setAutoExclusive(false);
    f.b(10)->setFixedSize(70, 32);
    f.b(11)->setFixedSize(70, 32);

    auto makeGroup = [&](const char* name) {
        auto* g = new QGroupBox(this);
        g->setObjectName(QLatin1String(name));
        g->setFont(font);
        g->setAlignment(Qt::AlignHCenter);
        Look::SetLook(g, "group accent lightLabels");
        return g;
    };
    f.MosaicGroup = makeGroup("MosaicGroup");
    f.OpWindowGroup = makeGroup("OpWindowGroup");
    f.HDMISETTINGGBOX = makeGroup("HDMISETTINGGBOX");
    // Makes label_2 through label_16 except label_14. Labels 10 to 13, 15 and 16 caption the HDMI
    // rows; labels 2 to 9 caption the window edits.
    for (int n = 2; n <= 16; ++n) {
        if (n == 14)
            continue;
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("label_%1").arg(n));
        f.caption[size_t(n)] = l;
    }
    for (int n = 1; n <= 8; ++n) {
        auto* e = new QLineEdit(this);
        Look::SetLook(e, "field");
        e->setObjectName(n == 1 ? QStringLiteral("lineEdit")
                                : QStringLiteral("lineEdit_%1").arg(n));
        e->setFont(font);
        // The canvas and the window sizes take five digits; the window's
        // position in the raster is a 16-bit field, so its edits stop at
        // 65535 instead of storing the low bits of a larger number.
        const bool rasterPosition = n == 5 || n == 7;
        e->setValidator(new QIntValidator(0, rasterPosition ? kMaxPosition : kMaxEdit, e));
        f.edit[size_t(n)] = e;
    }
    // Edits 3 and 4 only mirror the window size typed in edits 6 and 8, so they are read-only.
    f.e(3)->setReadOnly(true);
    f.e(4)->setReadOnly(true);

    // Exclusive groups: output mode, layout, working mode, each HDMI row.
    auto group = [this](std::initializer_list<QPushButton*> buttons) {
        auto* g = new QButtonGroup(this);
        g->setExclusive(true);
        for (QPushButton* b : buttons)
            g->addButton(b);
    };
    group({f.HDMIMODEBTN, f.DVIMODEBTN});
    group({f.b(7), f.b(8), f.b(9)});
    group({f.b(14), f.b(15), f.b(16)});
    for (int r = 0; r < kHdmiRows; ++r) {
        // The row buttons are found by the names in kHdmiRowButtons, so those names must be among
        // the buttons made above.
        f.hdmi[r] = {findChild<QPushButton*>(QLatin1String(kHdmiRowButtons[r].first)),
                     findChild<QPushButton*>(QLatin1String(kHdmiRowButtons[r].second))};
        group({f.hdmi[r][0], f.hdmi[r][1]});
    }

    // The arrangement: controls grid, HDMI settings, canvas place, raster
    // window, and the resolution sub-panel in their place while it is open.
    auto* controls = new QGridLayout;
    controls->addWidget(f.b(14), 0, 0);
    controls->addWidget(f.b(15), 0, 1);
    controls->addWidget(f.b(16), 0, 2);
    controls->addWidget(f.label, 1, 0, 1, 2);
    controls->addWidget(f.DVIMODEBTN, 1, 2);
    controls->addWidget(f.HDMIMODEBTN, 1, 3);
    controls->addWidget(f.OPRESOBTN, 2, 0, 1, 2);
    controls->addWidget(f.HDMISETTINGBTN, 2, 2);
    controls->addWidget(f.b(7), 3, 0);
    controls->addWidget(f.b(8), 3, 1);
    controls->addWidget(f.b(9), 3, 2);

    auto* hdmiGrid = new QGridLayout(f.HDMISETTINGGBOX);
    for (int r = 0; r < kHdmiRows; ++r) {
        hdmiGrid->addWidget(f.caption[size_t(kHdmiCaptions[r].label)], r, 0);
        hdmiGrid->addWidget(f.hdmi[r][0], r, 1);
        hdmiGrid->addWidget(f.hdmi[r][1], r, 2);
    }

    auto* onOff = new QVBoxLayout;
    onOff->addWidget(f.b(10));
    onOff->addWidget(f.b(11));
    auto* mosaicGrid = new QGridLayout;
    mosaicGrid->addWidget(f.caption[2], 0, 0);
    mosaicGrid->addWidget(f.e(1), 0, 1);
    mosaicGrid->addWidget(f.caption[4], 0, 2);
    mosaicGrid->addWidget(f.e(3), 0, 3);
    mosaicGrid->addWidget(f.caption[3], 1, 0);
    mosaicGrid->addWidget(f.e(2), 1, 1);
    mosaicGrid->addWidget(f.caption[5], 1, 2);
    mosaicGrid->addWidget(f.e(4), 1, 3);
    auto* mosaic = new QHBoxLayout(f.MosaicGroup);
    mosaic->addLayout(onOff);
    mosaic->addLayout(mosaicGrid);

    auto* window = new QGridLayout(f.OpWindowGroup);
    window->addWidget(f.caption[6], 0, 0);
    window->addWidget(f.e(5), 0, 1);
    window->addWidget(f.caption[7], 0, 2);
    window->addWidget(f.e(6), 0, 3);
    window->addWidget(f.caption[8], 1, 0);
    window->addWidget(f.e(7), 1, 1);
    window->addWidget(f.caption[9], 1, 2);
    window->addWidget(f.e(8), 1, 3);

    // Checked once the buttons sit in their groups.
    f.DVIMODEBTN->setChecked(true);
    f.b(14)->setChecked(true);
    // The form's own texts; a language change takes the switcher variant's.
    retranslate();
    f.b(15)->setText(tr(WorkModeNames::SwitcherName(0)));
    f.HDMIMODEBTN->setText(tr("HDMI"));
    // Bound before the sub-panel exists: binding by name looks through every
    // descendant, and the sub-panel has widgets of the same names.
    QMetaObject::connectSlotsByName(this);

    // Created after the name binding, as the comment above requires. While open, it is shown in
    // the panel's row in place of the hidden controls.
    resoDlg_ = new OutputResoDlg(this);
    resoDlg_->hide();
    connect(resoDlg_, SIGNAL(DlgClose()), this, SLOT(On_DviResoDlgCLose()));

    auto* row = new QHBoxLayout(this);
    row->addLayout(controls);
    row->addWidget(f.HDMISETTINGGBOX);
    row->addWidget(f.MosaicGroup);
    row->addWidget(f.OpWindowGroup);
    row->addWidget(resoDlg_);
    row->addStretch();

    // Start hidden: the HDMI box until its button is checked, and the switcher button, the
    // output-mode row and the HDMI settings button, as SetControlsHidden also keeps them.
    f.HDMISETTINGGBOX->hide();
    f.b(15)->hide();
    f.HDMIMODEBTN->hide();
    f.HDMISETTINGBTN->hide();
    f.DVIMODEBTN->hide();
    f.label->hide();
}

// Sets the form's fixed texts and the HDMI rows' texts; the switcher button and HDMIMODEBTN take
// their variant texts from applySwitcherTexts, which changeEvent calls after this.
void OpParamSet::retranslate()
{
    Form& f = *ui_;
    setWindowTitle(tr("Form"));
    f.label->setText(tr("输出模式"));
    f.DVIMODEBTN->setText(tr("DVI"));
    f.OPRESOBTN->setText(tr("输出分辨率"));
    f.HDMISETTINGBTN->setText(tr("HDMI 设置"));
    f.b(7)->setText(tr("水平排布"));
    f.b(8)->setText(tr("垂直排布"));
    f.b(9)->setText(tr("田字排布"));
    f.b(14)->setText(tr(WorkModeNames::ModeName(MOSAIC_MODE, 0)));
    f.b(16)->setText(tr(WorkModeNames::ModeName(BACKUP_MODE, 0)));
    f.b(11)->setText(tr("Reset"));
    f.MosaicGroup->setTitle(tr("Mosaic Parameters"));
    f.OpWindowGroup->setTitle(tr("Output Window"));
    f.HDMISETTINGGBOX->setTitle(tr("HDMI 设置"));
    const std::pair<int, const char*> captions[] = {
        {2, QT_TR_NOOP("Hpos")}, {3, QT_TR_NOOP("Vpos")}, {4, QT_TR_NOOP("Hact")},
        {5, QT_TR_NOOP("Vact")}, {6, QT_TR_NOOP("Hpos")}, {7, QT_TR_NOOP("Hact")},
        {8, QT_TR_NOOP("Vpos")}, {9, QT_TR_NOOP("Vact")},
    };
    for (const auto& c : captions)
        f.caption[size_t(c.first)]->setText(tr(c.second));
    for (int r = 0; r < kHdmiRows; ++r) {
        f.caption[size_t(kHdmiCaptions[r].label)]->setText(tr(kHdmiCaptions[r].text));
        f.hdmi[r][0]->setText(tr(kHdmiButtonTexts[r][0]));
        f.hdmi[r][1]->setText(tr(kHdmiButtonTexts[r][1]));
    }
}

void OpParamSet::applySwitcherTexts()
{
    // The switcher type in the record selects the texts of button 15 and of the HDMI mode button.
    const SwitcherVariant v = VariantOf(Record().M_SwitcherType);
    ui_->b(15)->setText(tr(v.switcherText));
    ui_->HDMIMODEBTN->setText(tr(v.hdmiText));
}

void OpParamSet::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        applySwitcherTexts();
        progress_->retranslate();
        progress_->setCancelButtonText(tr("Cancel"));
    }
    QWidget::changeEvent(event);
}

// ---- visibility --------------------------------------------------------

void OpParamSet::SetControlsHidden(bool hidden)
{
    Form& f = *ui_;
    // The switcher button, the output-mode row and the HDMI settings button
    // stay hidden: the row shows only after a version report asks for it.
    // Each widget goes straight to its state: shown and hidden again, they
    // would be laid out anew at every redraw of the page.
    const std::initializer_list<QWidget*> staysHidden{f.b(15), f.HDMIMODEBTN, f.HDMISETTINGBTN,
                                                      f.DVIMODEBTN, f.label};
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.DVIMODEBTN, f.HDMIMODEBTN, f.HDMISETTINGBTN, f.OPRESOBTN, f.label, f.b(7), f.b(8),
             f.b(9), f.b(14), f.b(15), f.b(16), f.MosaicGroup, f.OpWindowGroup})
        w->setHidden(hidden ||
                     std::find(staysHidden.begin(), staysHidden.end(), w) != staysHidden.end());
    // The HDMI box comes back only if its button is still checked.
    f.HDMISETTINGGBOX->setVisible(!hidden && f.HDMISETTINGBTN->isChecked());
}

void OpParamSet::On_SigUIRefreshMachineVer(VerInfo_Enum VerType)
{
    // Only a main-board version report changes the variant-dependent widgets.
    if (VerType != VER_MAINBOARD)
        return;
    const SwitcherVariant v = VariantOf(Record().M_SwitcherType);
    applySwitcherTexts();
    ui_->label->setVisible(v.modeRowShown);
    ui_->DVIMODEBTN->setVisible(v.modeRowShown);
    ui_->HDMIMODEBTN->setVisible(v.modeRowShown);
    // hideHdmiSettings only ever hides; a variant without it leaves the button as it was.
    if (v.hideHdmiSettings)
        ui_->HDMISETTINGBTN->hide();
}

// ---- output window -----------------------------------------------------

OutputWindowRecord* OpParamSet::currentRecord()
{
    if (currentOutput_ < 0 || currentOutput_ >= kWindows)
        return nullptr;
    return &Record().M_OutputData.M_OPDisplayCfg[currentOutput_];
}

int OpParamSet::cellOfRecord(int record) const
{
    const MData& d = Record();
    // Maps a record index to the canvas cell that shows it under the current working and output
    // modes.
    return CellOfRecord(record, d.M_AllCfg.workMode, d.M_OutputData.M_OutputResoCfg.outputMode);
}

void OpParamSet::sendWindow(const OutputWindowRecord& record)
{
    SendCommand(&record, SEND_OUTPUTWINDOWCMD, nullptr, QString());
}

void OpParamSet::ShowOutputWindow()
{
    const OutputWindowRecord* w = currentRecord();
    if (!w)
        return;
    Form& f = *ui_;
    // values[0] is padding, so values[n] lines up with edit n: edits 1 to 4 show the mosaic
    // window, 5 shows hs, 6 hact, 7 vs and 8 vact.
    const int values[] = {0,     w->mosaicHs, w->mosaicVs, w->mosaicHact, w->mosaicVact,
                          w->hs, w->hact,     w->vs,       w->vact};
    for (int n = 1; n <= 8; ++n)
        Unchanged::SetText(f.e(n), QString::number(values[n]));
    // The button shows the output's state, off included: left checked from
    // another output, it would offer to turn off an output that is off.
    f.b(10)->setChecked(w->onOff != 0);
}

// A cell without a record (negative from RecordOfCell) leaves the selection as it was. With HDMI
// outputs in use, only cell 0 enables HDR; otherwise, in mosaic or backup mode, HDR is disabled,
// and in any other case it stays as it was.
void OpParamSet::On_SigClickOutputCell(int id)
{
    const MData& d = Record();
    const int wm = d.M_AllCfg.workMode;
    const int om = d.M_OutputData.M_OutputResoCfg.outputMode;
    const int record = RecordOfCell(id, wm, om);
    if (record < 0)
        return;
    currentOutput_ = record;
    if (HdmiOutputsInUse(wm, om))
        setHdrEnabled(id == 0);
    else if (wm == MOSAIC_MODE || wm == BACKUP_MODE)
        setHdrEnabled(false);
    ShowOutputWindow();
}

void OpParamSet::On_SigOutputCellOnOff(int idx, bool IsOnOff)
{
    const MData& d = Record();
    const int record =
        RecordOfCell(idx, d.M_AllCfg.workMode, d.M_OutputData.M_OutputResoCfg.outputMode);
    if (record < 0)
        return;
    OutputWindowRecord& w = Record().M_OutputData.M_OPDisplayCfg[record];
    // The button belongs to the edited output; another cell's switch leaves
    // it showing the edited one.
    if (record == currentOutput_)
        ui_->b(10)->setChecked(IsOnOff);
    w.onOff = IsOnOff ? 1 : 0;
    sendWindow(w);
}

// A drag on the canvas. The size is clipped to the output resolution by ClipToOutput, the position
// is stored as dragged, and the mosaic and raster sizes both take the clipped size.
void OpParamSet::On_SigMouseMoveOPCell(QRect realRc)
{
    OutputWindowRecord* w = currentRecord();
    if (!w || !realRc.isValid())
        return;
    const Size s =
        ClipToOutput(realRc.width(), realRc.height(), Record().M_OutputData.M_OutputResoCfg);
    w->mosaicHs = realRc.left();
    w->mosaicVs = realRc.top();
    w->hact = uint16_t(s.width);
    w->mosaicHact = s.width;
    w->vact = uint16_t(s.height);
    w->mosaicVact = s.height;
    sendWindow(*w);
    if (s.clipped) {
        // The cell snaps back to the stored size.
        emit sigOPPosChange(w, cellOfRecord(currentOutput_));
        showExceedTip();
    }
    Form& f = *ui_;
    // The edits show the dragged position and the clipped size; the raster position edits 5 and 7
    // are left untouched.
    f.e(1)->setText(QString::number(realRc.left()));
    f.e(2)->setText(QString::number(realRc.top()));
    f.e(3)->setText(QString::number(s.width));
    f.e(4)->setText(QString::number(s.height));
    f.e(6)->setText(QString::number(s.width));
    f.e(8)->setText(QString::number(s.height));
}

void OpParamSet::showExceedTip()
{
    ShowNotice(this, tr("Tips"), tr("Output Window Exceed Output Resolution."));
}

// Return ends an edit, and the focus leaving it ends it a second time: only
// a text typed since the last finish is stored and sent. A value equal to
// the record's is sent all the same: typing it again is how the operator
// brings a device that holds something else back in line.
bool OpParamSet::takeFinishedEdit(int n)
{
    QLineEdit* e = ui_->e(n);
    if (!e->isModified())
        return false;
    e->setModified(false);
    return true;
}

void OpParamSet::on_lineEdit_editingFinished()
{
    OutputWindowRecord* w = currentRecord();
    if (!takeFinishedEdit(1) || !w)
        return;
    // The mosaic position moves the canvas cell, so the canvas is told before the device.
    w->mosaicHs = EditValue(ui_->e(1)->text());
    emit sigOPPosChange(w, cellOfRecord(currentOutput_));
    sendWindow(*w);
}

void OpParamSet::on_lineEdit_2_editingFinished()
{
    OutputWindowRecord* w = currentRecord();
    if (!takeFinishedEdit(2) || !w)
        return;
    w->mosaicVs = EditValue(ui_->e(2)->text());
    emit sigOPPosChange(w, cellOfRecord(currentOutput_));
    sendWindow(*w);
}

void OpParamSet::on_lineEdit_5_editingFinished()
{
    OutputWindowRecord* w = currentRecord();
    if (!takeFinishedEdit(5) || !w)
        return;
    // The raster position is not drawn on the canvas, so only the device is told.
    w->hs = RasterPosition(EditValue(ui_->e(5)->text()));
    sendWindow(*w);
}

void OpParamSet::on_lineEdit_7_editingFinished()
{
    OutputWindowRecord* w = currentRecord();
    if (!takeFinishedEdit(7) || !w)
        return;
    w->vs = RasterPosition(EditValue(ui_->e(7)->text()));
    sendWindow(*w);
}

void OpParamSet::on_lineEdit_6_editingFinished()
{
    OutputWindowRecord* w = currentRecord();
    if (!takeFinishedEdit(6) || !w)
        return;
    const int typed = EditValue(ui_->e(6)->text());
    // Only the width is checked, as ClipToOutput gets 0 for the height. A typed width that exceeds
    // the output is replaced by the clipped width in the edit, the tip is shown, and the clipped
    // width is stored.
    const Size s = ClipToOutput(typed, 0, Record().M_OutputData.M_OutputResoCfg);
    if (s.width != typed) {
        ui_->e(6)->setText(QString::number(s.width));
        showExceedTip();
    }
    w->hact = uint16_t(s.width);
    w->mosaicHact = s.width;
    // The read-only mosaic width edit mirrors the raster width, since both fields now hold the
    // same size.
    ui_->e(3)->setText(QString::number(w->mosaicHact));
    emit sigOPPosChange(w, cellOfRecord(currentOutput_));
    sendWindow(*w);
}

void OpParamSet::on_lineEdit_8_editingFinished()
{
    OutputWindowRecord* w = currentRecord();
    if (!takeFinishedEdit(8) || !w)
        return;
    const int typed = EditValue(ui_->e(8)->text());
    // The same check as for the width, on the height alone.
    const Size s = ClipToOutput(0, typed, Record().M_OutputData.M_OutputResoCfg);
    if (s.height != typed) {
        ui_->e(8)->setText(QString::number(s.height));
        showExceedTip();
    }
    w->vact = uint16_t(s.height);
    w->mosaicVact = s.height;
    ui_->e(4)->setText(QString::number(w->mosaicVact));
    emit sigOPPosChange(w, cellOfRecord(currentOutput_));
    sendWindow(*w);
}

void OpParamSet::on_pushButton_10_clicked(bool checked)
{
    OutputWindowRecord* w = currentRecord();
    if (!w)
        return;
    // The switch edits the selected output only; sigOPOnoff lets the canvas cell follow.
    w->onOff = checked ? 1 : 0;
    emit sigOPOnoff(w, cellOfRecord(currentOutput_));
    sendWindow(*w);
}

void OpParamSet::on_pushButton_11_clicked()
{
    OutputWindowRecord* w = currentRecord();
    if (!w)
        return;
    // Reset recomputes the window from the output resolution; the edits are redrawn before the
    // canvas and the device are told.
    Reset(*w, Record().M_OutputData.M_OutputResoCfg);
    ShowOutputWindow();
    emit sigOPPosChange(w, cellOfRecord(currentOutput_));
    sendWindow(*w);
}

void OpParamSet::applyLayout(int kind)
{
    MData& d = Record();
    const int wm = d.M_AllCfg.workMode;
    const int om = d.M_OutputData.M_OutputResoCfg.outputMode;
    const Range range = LayoutRange(wm, om);
    OutputWindowRecord* windows = d.M_OutputData.M_OPDisplayCfg;
    const QVector<int> moved = Arrange(windows, range, Layout(kind));
    for (int i : moved) {
        emit sigOPPosChange(&windows[i], i - range.first);
        sendWindow(windows[i]);
    }
    ShowOutputWindow();
    emit SigOuputLayout();
}

void OpParamSet::on_pushButton_7_clicked()
{
    applyLayout(int(Layout::Horizontal));
}

void OpParamSet::on_pushButton_8_clicked()
{
    applyLayout(int(Layout::Vertical));
}

void OpParamSet::on_pushButton_9_clicked()
{
    applyLayout(int(Layout::Grid));
}

// ---- output mode and resolution ------------------------------------------

void OpParamSet::setHdrEnabled(bool enabled)
{
    // Both choices of the HDR row are enabled or disabled together.
    ui_->hdmi[Hdr][0]->setEnabled(enabled);
    ui_->hdmi[Hdr][1]->setEnabled(enabled);
}

void OpParamSet::on_DVIMODEBTN_clicked()
{
    Form& f = *ui_;
    // The resolution sub-panel and the HDMI settings follow the click at once. The record and the
    // device change only when the mode actually differs, so clicking the mode already in force
    // sends nothing and shows no dialog.
    resoDlg_->SetMode(DVI_MODE, true);
    f.HDMISETTINGBTN->setEnabled(false);
    f.HDMISETTINGGBOX->hide();
    f.HDMISETTINGBTN->setChecked(false);
    OutputResoCfg& reso = Record().M_OutputData.M_OutputResoCfg;
    if (reso.outputMode == DVI_MODE)
        return;
    reso.outputMode = DVI_MODE;
    reso.resoId = 10;  // "1920 x 1080 60Hz" of the DVI presets
    const uint8_t preset = 0;
    // The preset byte 0 goes with the resolution record as the command's extra data.
    SendCommand(&reso, SEND_OUTPUTRESOCMD, &preset, QString());
    setHdrEnabled(false);
    // The dialog runs until the device's read-back end arrives through
    // On_SigUIRefreshRequstCmdEnd, or until the operation times out.
    showProgressDialog(kOutputModeSwitch);
}

void OpParamSet::on_HDMIMODEBTN_clicked()
{
    resoDlg_->SetMode(HDMI_MODE, true);
    ui_->HDMISETTINGBTN->setEnabled(true);
    OutputResoCfg& reso = Record().M_OutputData.M_OutputResoCfg;
    if (reso.outputMode == HDMI_MODE)
        return;
    reso.outputMode = HDMI_MODE;
    reso.resoId = 26;  // "1920 x 1080 60Hz" of the HDMI presets
    const uint8_t preset = 0;
    SendCommand(&reso, SEND_OUTPUTRESOCMD, &preset, QString());
    // The device's answer moves the edits to record 4.
    setHdrEnabled(currentOutput_ == kFirstHdmi);
    showProgressDialog(kOutputModeSwitch);
}

void OpParamSet::on_OPRESOBTN_clicked()
{
    // The resolution sub-panel takes the controls' place; its DlgClose, or CloseResoDlg, brings
    // them back.
    SetControlsHidden(true);
    resoDlg_->Refresh();
    resoDlg_->show();
}

void OpParamSet::On_DviResoDlgCLose()
{
    SetControlsHidden(false);
}

void OpParamSet::CloseResoDlg()
{
    resoDlg_->hide();
    SetControlsHidden(false);
}

// ---- HDMI settings ---------------------------------------------------------

void OpParamSet::on_HDMISETTINGBTN_clicked(bool checked)
{
    ui_->HDMISETTINGGBOX->setVisible(checked);
}

// Writes the row's field through SetHdmiField and sends the whole HDMI settings record.
void OpParamSet::setHdmiField(int row, int value)
{
    HdmiSettingCfg& cfg = Record().M_OutputData.M_HdmiSettingCfg;
    SetHdmiField(cfg, row, value);
    SendCommand(&cfg, SEND_HDMISETTINGCMD, nullptr, QString());
}

void OpParamSet::on_pushButton_clicked()
{
    // Each slot below passes value[0] or value[1] of its row's entry in kHdmiRowButtons.
    setHdmiField(ColorSpace, kHdmiRowButtons[ColorSpace].value[0]);
}
void OpParamSet::on_pushButton_2_clicked()
{
    setHdmiField(ColorSpace, kHdmiRowButtons[ColorSpace].value[1]);
}
void OpParamSet::on_pushButton_3_clicked()
{
    setHdmiField(ColorDepth, kHdmiRowButtons[ColorDepth].value[0]);
}
void OpParamSet::on_pushButton_4_clicked()
{
    setHdmiField(ColorDepth, kHdmiRowButtons[ColorDepth].value[1]);
}
void OpParamSet::on_pushButton_5_clicked()
{
    setHdmiField(RgbRange, kHdmiRowButtons[RgbRange].value[0]);
}
void OpParamSet::on_pushButton_6_clicked()
{
    setHdmiField(RgbRange, kHdmiRowButtons[RgbRange].value[1]);
}
void OpParamSet::on_pushButton_13_clicked()
{
    setHdmiField(Hdr, kHdmiRowButtons[Hdr].value[0]);
}
void OpParamSet::on_pushButton_12_clicked()
{
    setHdmiField(Hdr, kHdmiRowButtons[Hdr].value[1]);
}
void OpParamSet::on_pushButton_17_clicked()
{
    setHdmiField(DviHdmi, kHdmiRowButtons[DviHdmi].value[0]);
}
void OpParamSet::on_pushButton_18_clicked()
{
    setHdmiField(DviHdmi, kHdmiRowButtons[DviHdmi].value[1]);
}
void OpParamSet::on_pushButton_19_clicked()
{
    setHdmiField(OutputPort, kHdmiRowButtons[OutputPort].value[0]);
}
void OpParamSet::on_pushButton_20_clicked()
{
    setHdmiField(OutputPort, kHdmiRowButtons[OutputPort].value[1]);
}

void OpParamSet::On_SigUIRefreshOutputHdmiSetting(int)
{
    const HdmiSettingCfg& cfg = Record().M_OutputData.M_HdmiSettingCfg;
    for (int r = 0; r < kHdmiRows; ++r) {
        // A negative result means the stored value matches neither button; that row keeps its
        // current check.
        const int b = HdmiButtonOf(cfg, r);
        if (b >= 0)
            ui_->hdmi[r][size_t(b)]->setChecked(true);
    }
}

void OpParamSet::On_SigUIRefreshHDRStatus(int Status)
{
    // Only bit 0 counts: when set, the first HDR choice is checked; when clear, the second.
    ui_->hdmi[Hdr][(Status & 1) ? 0 : 1]->setChecked(true);
}

// ---- working mode ----------------------------------------------------------

void OpParamSet::selectWorkMode(int mode)
{
    MData& d = Record();
    // Choosing the mode in force sends nothing and shows no dialog; otherwise the whole AllCfg
    // record is sent with the new mode.
    if (d.M_AllCfg.workMode == mode)
        return;
    d.M_AllCfg.workMode = mode;
    SendCommand(&d.M_AllCfg, SEND_ALLCFGCMD, nullptr, QString());
    showProgressDialog(kWorkModeSwitch);
}

void OpParamSet::on_pushButton_14_clicked()
{
    selectWorkMode(MOSAIC_MODE);
}

void OpParamSet::on_pushButton_15_clicked()
{
    selectWorkMode(SWITCHER_MODE);
}

void OpParamSet::on_pushButton_16_clicked()
{
    selectWorkMode(BACKUP_MODE);
}

// ---- refresh ---------------------------------------------------------------

void OpParamSet::On_SigUIRefreshOutputReso()
{
    Form& f = *ui_;
    const int om = Record().M_OutputData.M_OutputResoCfg.outputMode;
    // Resets the edited output to the mode's first record: 0 for DVI, kFirstHdmi for HDMI.
    if (om == DVI_MODE) {
        resoDlg_->SetMode(DVI_MODE, false);
        f.DVIMODEBTN->setChecked(true);
        f.HDMISETTINGBTN->setEnabled(false);
        f.HDMISETTINGGBOX->hide();
        currentOutput_ = 0;
    } else if (om == HDMI_MODE) {
        resoDlg_->SetMode(HDMI_MODE, false);
        f.HDMIMODEBTN->setChecked(true);
        f.HDMISETTINGBTN->setEnabled(true);
        currentOutput_ = kFirstHdmi;
    } else {
        // A mode this tool does not know (a newer firmware's, a damaged
        // file's) changes nothing and never becomes an OutputMode_Enum.
        return;
    }
    emit SigOuputMode(OutputMode_Enum(om));
}

void OpParamSet::On_SigUIRefreshOutputWindow(int idx)
{
    // Reports for outputs other than the edited one are ignored.
    if (idx == currentOutput_)
        windowRedraw_->request();
}

void OpParamSet::On_SigUIRefreshAllCfg()
{
    Form& f = *ui_;
    const int wm = Record().M_AllCfg.workMode;
    // An unknown working mode leaves these widgets as they are, but the output mode is still
    // refreshed below. In switcher mode the HDMI mode button is checked, DVI, the layout presets
    // and both window groups are disabled, and the output-port row (buttons 19 and 20) is enabled.
    if (wm == MOSAIC_MODE || wm == BACKUP_MODE || wm == SWITCHER_MODE) {
        const bool switcher = wm == SWITCHER_MODE;
        (switcher ? f.HDMIMODEBTN : f.DVIMODEBTN)->setChecked(true);
        f.DVIMODEBTN->setEnabled(!switcher);
        for (QWidget* w : std::initializer_list<QWidget*>{f.b(7), f.b(8), f.b(9), f.MosaicGroup,
                                                          f.OpWindowGroup})
            w->setEnabled(!switcher);
        f.b(19)->setEnabled(switcher);
        f.b(20)->setEnabled(switcher);
        if (switcher)
            f.HDMISETTINGBTN->setEnabled(true);
        // Button 14 for mosaic, 15 for switcher, 16 for backup.
        f.b(wm == MOSAIC_MODE ? 14 : switcher ? 15 : 16)->setChecked(true);
    }
    On_SigUIRefreshOutputReso();
}

void OpParamSet::UiRefreshAll()
{
    // The full refresh, which also runs the output-mode refresh.
    On_SigUIRefreshAllCfg();
}

// ---- progress --------------------------------------------------------------

void OpParamSet::showProgressDialog(const ProgressHelper::Operation& op)
{
    // One dialog for both switches: a new switch restarts the count on the
    // dialog on screen and takes over the time-out text.
    progress_->startOperation(op);
}

void OpParamSet::stopProgressDialog()
{
    progress_->stopProgressDialog();
}

void OpParamSet::updateProgressDialog()
{
    // Ticks that arrive while no operation runs are ignored.
    if (progress_->isRunning())
        progress_->updateProgressDialog();
}

void OpParamSet::On_SigUIRefreshRequstCmdEnd()
{
    // The device's read-back end closes the dialog of whichever mode switch is running.
    stopProgressDialog();
}
