/*
 * A Qt panel that edits one layer of the page's current record in the mosaic, switcher and backup
 * working modes, and holds the take, freeze and auto-backup controls. Operator edits are written
 * into the LayerRecord that WorkingLayer returns for currentLayer(), announced to the canvas
 * through the sig* signals, and sent to the device through sendLayer. Edits that move, switch on
 * or re-source a layer go through the LayerPlacement rules first; a refusal redraws the panel and
 * shows a notice instead. Redraws arrive from MiddleHandler and from the canvas's On_Sig* slots,
 * and chosenLayer_ and chosenMode_ tie the selected layer to the working mode it was chosen in.
 * The zoom, chroma and layer-group sub-panels take the layer controls' place while shown, and the
 * take buttons hand their work to TakeControl.
 */
#include "LayerSettingDlg.h"

#include "ChromaKeyDlg.h"
#include "CommandEncoder.h"
#include "CustomMsgBox.h"
#include "InputNames.h"
#include "InputRules.h"
#include "KSV_LayerGroupDlg.h"
#include "KeyLamps.h"
#include "LayerPlacementRules.h"
#include "LayerZoomDlg.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "NeoSliderComb.h"
#include "PageHelper.h"
#include "ProgressHelper.h"
#include "SendCommand.h"
#include "TakeControl.h"
#include "Unchanged.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

using LayerPlacement::WorkingLayer;

namespace {

// The rotation buttons in the form's order and the value each one sets.
const char* const kRotationNames[8] = {"pushButton",   "pushButton_2", "pushButton_3",
                                       "pushButton_4", "pushButton_5", "pushButton_6",
                                       "pushButton_7", "pushButton_8"};
// Index i here matches kRotationNames[i] and rotation_[i], so rotationClicked(i) stores
// kRotationValue[i]. CheckRotationButton searches this table to find the button for a stored
// value. Indexes 2 to 7 are the half turn and the mirrored values, which rotationClicked treats as
// changing the cell's picture.
const RoationType kRotationValue[8] = {ROTATE_NONE, ROTATE_90,  ROTATE_180,  ROTATE_270,
                                       ROTATE_H,    ROTATE_H90, ROTATE_H180, ROTATE_H270};

// Order of the four rectangle edits: horizontal position, vertical position, width, height. The
// member pointer table in rectEdited and the labels placed beside them in the grid follow the same
// order.
const char* const kEditNames[4] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4"};

// The alpha and duration sliders are told apart by these object names.
const QString kAlphaSlider = QStringLiteral("0");
// Both sliders share the SetSliderValueChange slot, which compares the sender's object name with
// these two values.
const QString kDurationSlider = QStringLiteral("1");

// Keys of the input list: source index in the low byte (inputs 0..5, tiles
// 6 and 7), 1 in the high byte for the right half of a two-half input.
constexpr int kRightHalf = 256;
// The position and size edits take five digits: the canvas reaches beyond
// 65535 device units, and the record's fields are 32-bit.
constexpr int kMaxRectEdit = 99999;

// Every read and write in this panel goes through the page's current record. The reference is
// returned, so changes land in that record rather than in a copy.
MData& Record()
{
    return Page::CurrentRecord();
}

// In other modes, On_SigUIRefreshAllCfg leaves the layer controls' enabled state and visibility as
// they were.
bool IsLayerMode(int mode)
{
    return mode == MOSAIC_MODE || mode == SWITCHER_MODE || mode == BACKUP_MODE;
}

// Builds the input list key the layer's source maps to. For example, input 2 shown as its right
// half gives 2 + 256 * 1 = 258, and SetComboxIndexChange decodes that back as 258 & 0xFF = 2 and
// 258 >> 8 = 1.
int SourceKey(const LayerRecord& l)
{
    return l.tileEnable ? SourceSlots::TileSlot(l.tileId) : l.inputId + kRightHalf * l.halfId;
}

// The label of input shown on port.
QString LabelOn(const MData& d, int input, int port)
{
    // The label is built from the type and channel that the input reports on that port.
    const InputPortCfg& p = d.M_InputData.port[input];
    return InputLabel(input, p.inputType[port], p.chnlId[port]);
}

}  // namespace

// The widgets are built first, because the connections below need take_ and freezeBtn_ to exist.
LayerSettingDlg::LayerSettingDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LayerSettingDlg"));
    Look::SetSheets(this, {"LayerSettingDlg"});
    resize(1081, 245);
    InitWidgets();

    // The freeze button mirrors the take control's freeze state, and a duration set by the take
    // control is shown on the duration slider.
    connect(take_, &TakeControl::SigFreezeChanged, freezeBtn_, &QPushButton::setChecked);
    connect(take_, &TakeControl::SigDurationChanged, this,
            [this](int d) { duration_->setValue(float(d), false); });
    // Take data, take status and freeze reach the take controls directly.
    MiddleHandler* h = MiddleHandler::GetInstance();
    // These string-based connections are resolved at run time, so a slot name that does not match
    // a declared slot only fails at that point.
    connect(h, SIGNAL(SigUIRefreshAllCfg()), this, SLOT(On_SigUIRefreshAllCfg()));
    connect(h, SIGNAL(SigUIRefreshLayerData(int)), this, SLOT(On_SigUIRefreshLayerData(int)));
    connect(h, SIGNAL(SigUIRefreshInputCfg()), this, SLOT(On_SigUIRefreshInputCfg()));
    connect(h, SIGNAL(SigUIRefreshInputSignal(int, int)), this,
            SLOT(On_SigUIRefreshInputSignal(int, int)));
}

LayerSettingDlg::~LayerSettingDlg() = default;

void LayerSettingDlg::InitWidgets()
{
    // One 12-point font is shared by the labels, edits, buttons and sliders.
    const QFont font = Look::Font(12);

    // The layer controls.
    layerGroup_ = new QGroupBox(this);
    layerGroup_->setObjectName(QStringLiteral("groupBox"));
    Look::SetLook(layerGroup_, "group panel lightLabels");
    // Labels 0 to 3 sit beside the rectangle edits, 4 and 5 label the logo switch and the input
    // list, and 6 and 7 are moved into the freeze and auto-backup group boxes further down.
    const char* const labelNames[8] = {"label_5", "label_3", "label_2",      "label_4",
                                       "label",   "label_6", "Freeze_Label", "AutoBack_label"};
    for (int i = 0; i < 8; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(QLatin1String(labelNames[i]));
        labels_[i]->setFont(font);
    }
    for (int i = 0; i < 4; ++i)
        labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The four edits share one validator, which is owned by the panel. The validator only limits
    // typing, so text set by code is checked again in rectEdited.
    auto* validator = new QIntValidator(0, kMaxRectEdit, this);
    for (int i = 0; i < 4; ++i) {
        edits_[i] = new QLineEdit(layerGroup_);
        Look::SetLook(edits_[i], "field");
        edits_[i]->setObjectName(QLatin1String(kEditNames[i]));
        edits_[i]->setAlignment(Qt::AlignCenter);
        edits_[i]->setMaximumSize(50, 28);
        edits_[i]->setFont(font);
        edits_[i]->setValidator(validator);
    }
    layerOnOff_ = Page::MakeButton(layerGroup_, "LayerOnOffBtn", true);
    reset_ = Page::MakeButton(layerGroup_, "pushButton_9", false);
    logoOnOff_ = Page::MakeButton(layerGroup_, "LOGOOnOffBtn", true);
    for (QPushButton* b : {layerOnOff_, reset_, logoOnOff_})
        b->setFixedSize(70, 32);
    for (QPushButton* b : {layerOnOff_, logoOnOff_})
        Look::SetLook(b, "switch");
    combo_ = new QComboBox(layerGroup_);
    combo_->setObjectName(QStringLiteral("comboBox"));
    combo_->setView(new QListView(combo_));
    Look::SetLook(combo_, "combo");
    Look::SetLook(combo_->view(), "greyDisabled");
    combo_->setFont(font);

    // The grid has four rows: the input list, then the on/off, logo and reset controls, then the
    // horizontal position and width, then the vertical position and height.
    auto* grid = new QGridLayout;
    grid->addWidget(labels_[5], 0, 0);
    grid->addWidget(combo_, 0, 1, 1, 3);
    grid->addWidget(layerOnOff_, 1, 0);
    grid->addWidget(labels_[4], 1, 1);
    grid->addWidget(logoOnOff_, 1, 2);
    grid->addWidget(reset_, 1, 3);
    grid->addWidget(labels_[2], 2, 0);
    grid->addWidget(edits_[0], 2, 1);
    grid->addWidget(labels_[3], 2, 2);
    grid->addWidget(edits_[2], 2, 3);
    grid->addWidget(labels_[1], 3, 0);
    grid->addWidget(edits_[1], 3, 1);
    grid->addWidget(labels_[0], 3, 2);
    grid->addWidget(edits_[3], 3, 3);

    propsGroup_ = new QGroupBox(layerGroup_);
    propsGroup_->setObjectName(QStringLiteral("groupBox_2"));
    Look::SetLook(propsGroup_, "group panel");
    propsGroup_->setMaximumWidth(280);
    colorKeyer_ = Page::MakeButton(propsGroup_, "ColorKeyerBtn", false);
    colorKeyer_->setMaximumHeight(32);
    // Alpha runs from 0 to 64. fade() writes 64 for fully shown and 0 for hidden.
    alpha_ = new NeoSliderComb(propsGroup_);
    alpha_->setObjectName(kAlphaSlider);
    alpha_->setRange(0, 64);
    alpha_->setValue(10, false);
    alpha_->setLabelFixedSize(50, 28);
    alpha_->setSliderFixedSize(100, 28);
    alpha_->setEditFixedSize(38, 28);
    alpha_->setAllFont(font);
    auto* propsGrid = new QGridLayout(propsGroup_);
    propsGrid->addWidget(colorKeyer_, 0, 0);
    propsGrid->addWidget(alpha_, 2, 0);

    rotationGroup_ = new QGroupBox(layerGroup_);
    rotationGroup_->setObjectName(QStringLiteral("groupBox_3"));
    Look::SetLook(rotationGroup_, "group panel");
    rotationGroup_->setMaximumWidth(240);
    auto* rotationGrid = new QGridLayout(rotationGroup_);
    // The buttons are laid out as two rows of four. For example, button 5 goes to row 5 / 4 = 1
    // and column 5 % 4 = 1. Auto-exclusive keeps one checked button among siblings in
    // rotationGroup_.
    for (int i = 0; i < 8; ++i) {
        rotation_[i] = Page::MakeButton(rotationGroup_, kRotationNames[i], true);
        rotation_[i]->setAutoExclusive(true);
        rotation_[i]->setMaximumSize(48, 32);
        rotation_[i]->setMinimumSize(40, 28);
        rotationGrid->addWidget(rotation_[i], i / 4, i % 4);
    }

    zoomBtn_ = Page::MakeButton(layerGroup_, "ZoomSetBtn", false);
    layerGroupBtn_ = Page::MakeButton(layerGroup_, "LayerGroupBtn", false);
    fadeIn_ = Page::MakeButton(layerGroup_, "FadeInBtn", true);
    fadeOut_ = Page::MakeButton(layerGroup_, "FadeOutBtn", true);
    for (QPushButton* b : {reset_, colorKeyer_, zoomBtn_, layerGroupBtn_, fadeIn_, fadeOut_})
        Look::SetLook(b, "stretchedPage");
    // A QButtonGroup is exclusive by default, so checking one fade button unchecks the other.
    fadeGroup_ = new QButtonGroup(this);
    fadeGroup_->setObjectName(QStringLiteral("buttonGroup_2"));
    fadeGroup_->addButton(fadeIn_);
    fadeGroup_->addButton(fadeOut_);
    auto* fades = new QHBoxLayout;
    fades->addWidget(fadeIn_);
    fades->addWidget(fadeOut_);
    auto* subPanels = new QVBoxLayout;
    subPanels->addWidget(zoomBtn_);
    subPanels->addWidget(layerGroupBtn_);
    subPanels->addLayout(fades);

    auto* layerRow = new QHBoxLayout(layerGroup_);
    layerRow->addLayout(grid, 4);
    layerRow->addWidget(propsGroup_, 3);
    layerRow->addWidget(rotationGroup_, 2);
    layerRow->addLayout(subPanels);

    // The take controls.
    duration_ = new NeoSliderComb(this);
    duration_->setObjectName(kDurationSlider);
    // This range is only the starting one. On_SigUIRefreshAllCfg sets the top from
    // TakeControl::DurationMaximum for the current mode.
    duration_->setRange(0, 3);
    duration_->setSpecialText(QStringLiteral("CUT"), false);
    duration_->setValue(0, false);
    duration_->setLabelFixedSize(80, 28);
    duration_->setSliderFixedSize(80, 28);
    duration_->setAllFont(font);
    takeBtn_ = Page::MakeButton(this, "TakeBtn", false);
    takeBtn_->setFixedSize(220, 32);
    Look::SetLook(takeBtn_, "stretchedPage");
    freezeGroup_ = new QGroupBox(this);
    freezeGroup_->setObjectName(QStringLiteral("FreezeGBox"));
    freezeBtn_ = Page::MakeButton(freezeGroup_, "Freeze_Btn", true);
    autoBackGroup_ = new QGroupBox(this);
    autoBackGroup_->setObjectName(QStringLiteral("AutoBackGBox"));
    autoBackupBtn_ = Page::MakeButton(autoBackGroup_, "AutoBackupBtn", true);
    for (QPushButton* b : {freezeBtn_, autoBackupBtn_})
        b->setFixedSize(70, 22);
    for (QPushButton* b : {freezeBtn_, autoBackupBtn_})
        Look::SetLook(b, "switch");
    for (QGroupBox* g : {freezeGroup_, autoBackGroup_})
        Look::SetLook(g, "group panel lightLabels");
    // The labels were created with the panel as parent and are moved into their group boxes here,
    // so each sits next to its switch.
    labels_[6]->setParent(freezeGroup_);
    labels_[7]->setParent(autoBackGroup_);
    auto* freezeRow = new QHBoxLayout(freezeGroup_);
    freezeRow->addWidget(labels_[6]);
    freezeRow->addWidget(freezeBtn_);
    auto* autoBackRow = new QHBoxLayout(autoBackGroup_);
    autoBackRow->addWidget(labels_[7]);
    autoBackRow->addWidget(autoBackupBtn_);
    auto* takeColumn = new QVBoxLayout;
    takeColumn->setSpacing(2);
    takeColumn->addWidget(duration_);
    takeColumn->addWidget(takeBtn_);
    takeColumn->addWidget(freezeGroup_);
    takeColumn->addWidget(autoBackGroup_);

    // This only reaches the buttons that exist at this point. The sub-panels are created further
    // down and keep their own fonts.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setFont(font);
    for (QGroupBox* g : {layerGroup_, propsGroup_, rotationGroup_})
        g->setFont(font);

    // The input list: inputs 1..6 and tiles 1 and 2, keyed by source.
    for (int k = 0; k < SourceSlots::kCount; ++k)
        combo_->addItem(QString(), k);
    // The first entry is selected before currentIndexChanged is connected below, so this selection
    // sends nothing.
    combo_->setCurrentIndex(0);

    // Entry texts and labels are set before the slots are connected, so filling them in triggers
    // none of the edit handlers.
    retranslate();
    // The form's slots by name, before the sub-panels exist: their own
    // buttons and edits share some of the form's object names.
    QMetaObject::connectSlotsByName(this);
    // Connected after the by-name pass: these slot names do not follow the on_<object>_<signal>
    // pattern.
    connect(combo_, SIGNAL(currentIndexChanged(int)), this, SLOT(SetComboxIndexChange(int)));
    connect(alpha_, SIGNAL(SliderValueChange(float)), this, SLOT(SetSliderValueChange(float)));
    connect(duration_, SIGNAL(SliderValueChange(float)), this, SLOT(SetSliderValueChange(float)));

    // The sub-panels receive a callback rather than a layer number, so they read the selected
    // layer each time they use it.
    zoom_ = new LayerZoomDlg(this, [this] { return currentLayer(); });
    chroma_ = new ChromaKeyDlg(this, [this] { return currentLayer(); });
    group_ = new KSV_LayerGroupDlg(this);
    for (QWidget* w : {static_cast<QWidget*>(zoom_), static_cast<QWidget*>(chroma_),
                       static_cast<QWidget*>(group_)})
        w->hide();
    connect(zoom_, SIGNAL(DlgClose()), this, SLOT(On_ZoomSetDlgCLose()));
    connect(chroma_, SIGNAL(DlgClose()), this, SLOT(On_ChromaKeyDlgClose()));
    connect(group_, SIGNAL(DlgClose()), this, SLOT(On_LayerGroupDlgCLose()));
    connect(chroma_, SIGNAL(SigChromakeyOnOff(bool)), this, SLOT(On_SigChromakeyOnOff(bool)));

    // The sub-panels share the row with the layer group. HideLayerControls hides the layer group
    // and take controls while one of them is shown, so it takes their place.
    auto* row = new QHBoxLayout(this);
    row->addWidget(zoom_);
    row->addWidget(chroma_);
    row->addWidget(group_);
    row->addWidget(layerGroup_, 2);
    row->addLayout(takeColumn);

    // The take controls with their progress, which starts completed and
    // hidden.
    take_ = new TakeControl(this);
}

// Runs once from InitWidgets and again on every language change.
void LayerSettingDlg::retranslate()
{
    setWindowTitle(tr("Form"));
    layerGroup_->setTitle(tr("Layer Setting"));
    propsGroup_->setTitle(tr("图层属性"));
    rotationGroup_->setTitle(tr("旋转"));
    // QT_TR_NOOP only marks the texts for extraction; tr() translates them below. The order
    // matches labels_.
    const char* const texts[8] = {
        QT_TR_NOOP("Vact"),  QT_TR_NOOP("Vpos"),   QT_TR_NOOP("Hpos"),   QT_TR_NOOP("Hact"),
        QT_TR_NOOP("LOGO:"), QT_TR_NOOP("Input:"), QT_TR_NOOP("Freeze"), QT_TR_NOOP("Auto Backup")};
    for (int i = 0; i < 8; ++i)
        labels_[i]->setText(tr(texts[i]));
    reset_->setText(tr("Reset"));
    colorKeyer_->setText(tr("Color Keyer"));
    zoomBtn_->setText(tr("Zoom Setting"));
    takeBtn_->setText(tr("Take"));
    fadeIn_->setText(tr("Fade In"));
    fadeOut_->setText(tr("Fade Out"));
    layerGroupBtn_->setText(tr("Layer Group"));
    alpha_->setLabelText(tr("Alpha"));
    duration_->setLabelText(tr("Duration"));
    // The input entries keep their names (the device's); only the defaults
    // of the construction are set here.
    for (int k = 0; k < SourceSlots::kCount; ++k) {
        // Only empty entries get a default name, so the device names written by
        // On_SigUIRefreshInputCfg survive a language change. For example, key 0 gives "Input 1".
        const int i = findEntry(k);
        if (i >= 0 && combo_->itemText(i).isEmpty())
            combo_->setItemText(i, SourceSlots::IsTile(k)
                                       ? tr("Tile ") + QString::number(SourceSlots::TileOf(k) + 1)
                                       : tr("Input ") + QString::number(k + 1));
    }
    // Kept for a dialog not built yet as well: the first take after a
    // language change shows it.
    if (take_)
        take_->progress()->setCancelButtonText(tr("Cancel"));
}

// The texts are redone first, and the event is then passed on to QWidget.
void LayerSettingDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// Current layer

int LayerSettingDlg::currentLayer() const
{
    // A layer of another working mode may lie past this mode's smaller set
    // (mosaic 4, switcher 3, backup 2): the panel is then on layer 0.
    return chosenMode_ == Record().M_AllCfg.workMode ? chosenLayer_ : 0;
}

// This may return null when WorkingLayer finds no record for the layer, and every caller checks
// for that.
LayerRecord* LayerSettingDlg::current()
{
    return WorkingLayer(Record(), currentLayer());
}

// The command is addressed by two bytes, the sub-command and the layer index. Nothing is sent when
// the layer has no record.
void LayerSettingDlg::sendLayer(int sub, int layer)
{
    const LayerRecord* rec = WorkingLayer(Record(), layer);
    if (!rec)
        return;
    // Both values are truncated to a byte, so a layer index above 255 would wrap.
    const uint8_t addr[2] = {uint8_t(sub), uint8_t(layer)};
    SendCommand(rec, SEND_LAYERCMD, addr, QString());
}

// An empty message, which is what the rules return when they have nothing to report, shows
// nothing.
void LayerSettingDlg::showMessage(const LayerPlacement::RuleMessage& message)
{
    if (message.isEmpty())
        return;
    // Not waited for: the edit has ended (or goes on) whatever the answer.
    ShowNotice(this, message.translatedTitle(), message.translatedText());
}

// ---------------------------------------------------------------------------
// Redraw

void LayerSettingDlg::On_SigUIRefreshAllCfg()
{
    // A negative chosenMode_ means no layer cell has been clicked yet, and then the mode
    // comparison below is skipped.
    const MData& d = Record();
    const int mode = d.M_AllCfg.workMode;
    if (chosenMode_ >= 0 && chosenMode_ != mode) {
        // The choice ends with its working mode: back in that mode the panel
        // starts at layer 0 as well.
        chosenLayer_ = 0;
        chosenMode_ = mode;
        // The sub-panels reload for layer 0 of the new mode.
        zoom_->refreshPanel(true);
        chroma_->refreshPanel();
    }
    if (IsLayerMode(mode)) {
        const bool mosaic = mode == MOSAIC_MODE;
        {
            // Narrowing the range pulls a larger value down to the new top:
            // that is a redraw, not the operator's choice, and sends nothing.
            const QSignalBlocker quiet(duration_);
            duration_->setRange(0, float(TakeControl::DurationMaximum(mode)));
        }
        // Enabled in mosaic mode while the current layer may rotate, as the
        // layer's redraw that follows leaves it: enabled here and disabled
        // there would repaint it at every read-back.
        rotationGroup_->setEnabled(IsRotationAvailable(currentLayer()));
        // In mosaic mode the fade buttons work and Take is disabled; in the other layer modes it
        // is the other way round.
        SetFadeEnable(mosaic);
        propsGroup_->setEnabled(mosaic);
        // In backup mode the layer's on/off switch cannot be used from this panel.
        layerOnOff_->setEnabled(mode != BACKUP_MODE);
        // isVisibleTo is false while a sub-panel has hidden the layer group, so the auto-backup
        // group stays hidden until the sub-panel closes.
        autoBackGroup_->setVisible(mode == BACKUP_MODE && layerGroup_->isVisibleTo(this));
        layerGroupBtn_->setVisible(mosaic);
    }
    // The auto-backup and freeze states are redrawn in every working mode, not only the layer
    // modes.
    autoBackupBtn_->setChecked(d.M_AllCfg.autoBackup != 0);
    freezeBtn_->setChecked(d.M_AllCfg.freeze != 0);
    SetFreezeLamp(d.M_AllCfg.freeze != 0, false);
}

// Copies the selected layer into the controls. It returns early when the layer has no record,
// leaving the controls as they were.
void LayerSettingDlg::RefreshLayerPanel()
{
    const LayerRecord* l = current();
    if (!l)
        return;
    const int mode = Record().M_AllCfg.workMode;
    Unchanged::SetText(edits_[0], QString::number(l->hs));
    Unchanged::SetText(edits_[1], QString::number(l->vs));
    // While the logo is on, the size edits show the logo's size. For example, with logoWidth 300
    // and hact 1920, the width edit shows 300.
    Unchanged::SetText(edits_[2],
                       QString::number(l->logoOnOff ? qint64(l->logoWidth) : qint64(l->hact)));
    Unchanged::SetText(edits_[3],
                       QString::number(l->logoOnOff ? qint64(l->logoHeight) : qint64(l->vact)));
    layerOnOff_->setChecked(l->onOff != 0);
    logoOnOff_->setChecked(l->logoOnOff != 0);
    // Only the backup partner rule disables these; out of backup mode they
    // are editable again.
    if (mode != BACKUP_MODE) {
        logoOnOff_->setEnabled(true);
        edits_[0]->setEnabled(true);
        edits_[1]->setEnabled(true);
    }
    // Width, height and Reset are disabled while the logo is on. rectEdited relies on this,
    // because it writes hact and vact rather than the logo size.
    SetSizeEditEnable(l->logoOnOff == 0);
    alpha_->setValue(float(l->alpha), false);
    // A rotation this tool does not know checks no button.
    if (l->rotation >= ROTATE_NONE && l->rotation <= ROTATE_H90)
        CheckRotationButton(RoationType(l->rotation));
    // In backup mode the partner rule runs after the enabling above and may disable the controls
    // again.
    if (mode == BACKUP_MODE)
        UpdateBackupEditEnable(currentLayer());
    else if (mode == MOSAIC_MODE)
        rotationGroup_->setEnabled(IsRotationAvailable(currentLayer()));
    // The input list is set last and quietly, to match the layer's source.
    selectEntry(SourceKey(*l));
}

// Only the matching button is checked, and auto-exclusivity unchecks the others.
void LayerSettingDlg::CheckRotationButton(RoationType type)
{
    for (int i = 0; i < 8; ++i)
        if (kRotationValue[i] == type)
            rotation_[i]->setChecked(true);
}

void LayerSettingDlg::SetSizeEditEnable(bool enable)
{
    edits_[2]->setEnabled(enable);
    edits_[3]->setEnabled(enable);
    reset_->setEnabled(enable);
}

// Take is the opposite of the fade buttons: a transition goes through either a fade or a take,
// never both.
void LayerSettingDlg::SetFadeEnable(bool enable)
{
    fadeIn_->setEnabled(enable);
    fadeOut_->setEnabled(enable);
    takeBtn_->setEnabled(!enable);
}

// For a backup layer, bMain 0 makes the logo switch, Reset and the four edits editable, and 1
// disables them all. For example, a layer with bMain 1 has its rectangle copied from edits made
// elsewhere, as rectEdited shows. Any other value, a layer out of range or a mode other than
// backup leaves the controls as they are.
void LayerSettingDlg::UpdateBackupEditEnable(int layer)
{
    const MData& d = Record();
    if (d.M_AllCfg.workMode != BACKUP_MODE || layer < 0 || layer >= MDataLimits::kBackupLayers)
        return;
    const int v = d.M_BackupLayerCfg.layer[layer].bMain;
    if (v != 0 && v != 1)
        return;
    for (QWidget* w : {static_cast<QWidget*>(logoOnOff_), static_cast<QWidget*>(reset_),
                       static_cast<QWidget*>(edits_[0]), static_cast<QWidget*>(edits_[1]),
                       static_cast<QWidget*>(edits_[2]), static_cast<QWidget*>(edits_[3])})
        w->setEnabled(v == 0);
}

// The mode is stored with the layer, so currentLayer() returns this index only while the same
// working mode stays on.
void LayerSettingDlg::On_SigClickLayerCell(int idx)
{
    chosenLayer_ = idx;
    chosenMode_ = Record().M_AllCfg.workMode;
    // The sub-panels find nothing to edit for an index outside the set.
    zoom_->refreshPanel(true);
    chroma_->refreshPanel();
    RefreshLayerPanel();
}

// A report about a layer other than the one shown changes nothing here.
void LayerSettingDlg::On_SigUIRefreshLayerData(int idx)
{
    if (idx == currentLayer())
        RefreshLayerPanel();
}

// ---------------------------------------------------------------------------
// Sub-panels

void LayerSettingDlg::HideLayerControls(bool hide)
{
    // Hidden while a sub-panel is shown, and shown again when it closes.
    for (QWidget* w : {static_cast<QWidget*>(layerGroup_), static_cast<QWidget*>(duration_),
                       static_cast<QWidget*>(takeBtn_), static_cast<QWidget*>(freezeGroup_)})
        w->setVisible(!hide);
    // The auto-backup group only ever appears in backup mode.
    const int mode = Record().M_AllCfg.workMode;
    if (mode == MOSAIC_MODE || mode == SWITCHER_MODE)
        autoBackGroup_->hide();
    else if (mode == BACKUP_MODE)
        autoBackGroup_->setVisible(!hide);
}

void LayerSettingDlg::on_ZoomSetBtn_clicked()
{
    HideLayerControls(true);
    zoom_->show();
    // The zoom panel reloads each time it opens, after it is shown.
    zoom_->refreshPanel(true);
}

void LayerSettingDlg::on_ColorKeyerBtn_clicked()
{
    HideLayerControls(true);
    chroma_->show();
}

void LayerSettingDlg::on_LayerGroupBtn_clicked()
{
    HideLayerControls(true);
    group_->show();
}

void LayerSettingDlg::On_ZoomSetDlgCLose()
{
    HideLayerControls(false);
}

void LayerSettingDlg::On_ChromaKeyDlgClose()
{
    HideLayerControls(false);
}

void LayerSettingDlg::On_LayerGroupDlgCLose()
{
    HideLayerControls(false);
}

// With chroma keying on, the alpha slider is locked.
void LayerSettingDlg::On_SigChromakeyOnOff(bool bonOff)
{
    alpha_->setSliderEnabled(!bonOff);
}

// ---------------------------------------------------------------------------
// Input list

int LayerSettingDlg::findEntry(int key) const
{
    // Entries are searched by key, because inserted right-half entries shift positions. The result
    // is -1 when no entry has the key.
    for (int i = 0; i < combo_->count(); ++i)
        if (combo_->itemData(i).toInt() == key)
            return i;
    return -1;
}

void LayerSettingDlg::selectEntry(int key)
{
    const int i = findEntry(key);
    // Nothing changes when the key has no entry or is already selected.
    if (i < 0 || i == combo_->currentIndex())
        return;
    // The record's own source: no choice of the operator's.
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(i);
}

// Renames and enables the plain input entries from the record. Right-half entries are named by the
// signal reports in On_SigUIRefreshInputSignal.
void LayerSettingDlg::On_SigUIRefreshInputCfg()
{
    const MData& d = Record();
    // By key, not by position: a right-half entry may sit among the inputs.
    for (int input = 0; input < MDataLimits::kInputs; ++input) {
        const int i = findEntry(input);
        if (i < 0)
            continue;
        const int port = PortRules::ActivePort(d, input);
        // An input with no ports, or without an active port, is listed as NONE and disabled.
        const bool present = d.M_InputData.port[input].portNum != 0 && port >= 0;
        // An input that delivers two halves keeps its "-L" (its signal
        // report gives it): taken off here, a read-back would relabel the
        // entry twice.
        const bool halves = present && HalfRules::HasRightHalfEntry(d, input, port);
        Unchanged::SetItemText(combo_, i,
                               !present ? QStringLiteral("NONE")
                               : halves ? LabelOn(d, input, port) + QStringLiteral("-L")
                                        : LabelOn(d, input, port));
        SetInputEnable(input, present);
    }
}

// Works only when the list's model is a QStandardItemModel, which is what QComboBox creates by
// default. The left and right entries of an input change together.
void LayerSettingDlg::SetInputEnable(int idx, bool bEnable)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo_->model());
    if (!model)
        return;
    for (int i = 0; i < combo_->count(); ++i) {
        const int key = combo_->itemData(i).toInt();
        // For example, idx 2 matches both key 2 and key 258.
        if (key != idx && key != idx + kRightHalf)
            continue;
        QStandardItem* item = model->item(i);
        const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        item->setFlags(bEnable ? item->flags() | flags : item->flags() & ~flags);
    }
}

// Acts only for the active port of an input whose halves the rules list. With a right half it
// labels both entries and adds the "-R" entry if it is missing; otherwise it drops the suffixes
// and removes the right-half entries.
void LayerSettingDlg::On_SigUIRefreshInputSignal(int GId, int PId)
{
    const MData& d = Record();
    if (!HalfRules::ListsHalves(d, GId, PId) || PortRules::ActivePort(d, GId) != PId)
        return;
    const QString label = LabelOn(d, GId, PId);
    if (HalfRules::HasRightHalfEntry(d, GId, PId)) {
        int last = -1;
        bool hasRight = false;
        for (int i = 0; i < combo_->count(); ++i) {
            const int key = combo_->itemData(i).toInt();
            if (key == GId) {
                combo_->setItemText(i, label + QStringLiteral("-L"));
                last = i;
            } else if (key == GId + kRightHalf) {
                combo_->setItemText(i, label + QStringLiteral("-R"));
                hasRight = true;
            }
        }
        if (!hasRight) {
            // An entry inserted before the current one moves it down a row,
            // which is no choice of the operator's.
            const QSignalBlocker quiet(combo_);
            // The right half is placed just after the last left entry; for example, a left entry
            // at row 2 puts it at row 3. With no left entry it goes to row 1.
            combo_->insertItem(last < 0 ? 1 : last + 1, label + QStringLiteral("-R"),
                               GId + kRightHalf);
        }
        return;
    }
    for (int i = 0; i < combo_->count(); ++i) {
        if (combo_->itemData(i).toInt() != GId)
            continue;
        const QString text = combo_->itemText(i);
        // Everything from the first dash on is cut, so "X-L" becomes "X".
        const int dash = text.indexOf(QLatin1Char('-'));
        if (dash >= 0)
            combo_->setItemText(i, text.left(dash));
    }
    // Walking backwards keeps the rows not yet visited in place as entries are removed.
    for (int i = combo_->count() - 1; i >= 0; --i) {
        if (combo_->itemData(i).toInt() != GId + kRightHalf)
            continue;
        // The entry before a current right half takes its place, and removing
        // an entry before the current one moves it up a row: no choice of the
        // operator's either.
        const QSignalBlocker quiet(combo_);
        if (i == combo_->currentIndex() && i > 0)
            combo_->setCurrentIndex(i - 1);
        combo_->removeItem(i);
    }
}

// Rotation availability is recomputed before the range check, so even a report that is out of
// range updates it.
void LayerSettingDlg::UpdateInputEntry(int input, int port)
{
    rotationGroup_->setEnabled(IsRotationAvailable(currentLayer()));
    const MData& d = Record();
    if (input < 0 || input >= MDataLimits::kInputs || port < 0 || port >= MDataLimits::kPorts)
        return;
    const QString label = LabelOn(d, input, port);
    const bool halves = HalfRules::HasRightHalfEntry(d, input, port);
    for (int i = 0; i < combo_->count(); ++i) {
        const int key = combo_->itemData(i).toInt();
        if (key == input)
            combo_->setItemText(i, halves ? label + QStringLiteral("-L") : label);
        else if (key == input + kRightHalf)
            combo_->setItemText(i, halves ? label + QStringLiteral("-R") : label);
    }
}

// Ignores a negative index, which QComboBox sends when it is emptied.
void LayerSettingDlg::SetComboxIndexChange(int Id)
{
    if (Id < 0 || Id >= combo_->count())
        return;
    const int key = combo_->itemData(Id).toInt();
    // The key is split into the source in the low byte and the half in the high byte.
    const int source = key & 0xFF;
    const int half = key >> 8;
    const PortRules::Traits traits = PortRules::TraitsOf(Record(), source);
    // The input column first: the canvas hands the choice back at once, and
    // a refused choice then puts the old source back in the column too.
    emit sigChangeInputSrc(source, half);
    // The final true asks the receiver to send the source command, as opposed to handBackSource's
    // restoring call, which passes false.
    emit sigChangeInputSrcEvent(currentLayer(), source, half, traits.twoHalves,
                                InputTypeName(traits.type), true);
}

// ---------------------------------------------------------------------------
// Alpha, duration, rotation, position and size, fades

void LayerSettingDlg::SetSliderValueChange(float Value)
{
    // Only the two sliders are connected here, and any other sender is ignored.
    auto* slider = qobject_cast<NeoSliderComb*>(sender());
    if (!slider)
        return;
    if (slider->objectName() == kDurationSlider) {
        // The duration goes to the take control and is not stored in a layer.
        take_->SetDuration(Value);
        return;
    }
    if (slider->objectName() != kAlphaSlider)
        return;
    LayerRecord* l = current();
    if (!l)
        return;
    // The value is truncated, so 37.6 becomes 37. Changes are sent as they arrive while the slider
    // moves.
    l->alpha = uint8_t(int(Value));
    sendLayer(LAYER_ALPHA, currentLayer());
}

// Stores the rotation of button i on the selected layer and sends it.
void LayerSettingDlg::rotationClicked(int button)
{
    const int n = currentLayer();
    LayerRecord* l = current();
    if (!l)
        return;
    l->rotation = kRotationValue[button];
    // Turning by 180 or mirroring changes the cell's picture: the page
    // rebuilds it.
    if (button >= 2)
        emit sigLayerOnoff(l, n);
    sendLayer(LAYER_ROTATION, n);
    // Only the mosaic canvas is told of rotations.
    if (Record().M_AllCfg.workMode == MOSAIC_MODE)
        emit sigLayerRotationSet(n, kRotationValue[button]);
}

void LayerSettingDlg::on_pushButton_clicked()
{
    rotationClicked(0);
}
void LayerSettingDlg::on_pushButton_2_clicked()
{
    rotationClicked(1);
}
void LayerSettingDlg::on_pushButton_3_clicked()
{
    rotationClicked(2);
}
void LayerSettingDlg::on_pushButton_4_clicked()
{
    rotationClicked(3);
}
void LayerSettingDlg::on_pushButton_5_clicked()
{
    rotationClicked(4);
}
void LayerSettingDlg::on_pushButton_6_clicked()
{
    rotationClicked(5);
}
void LayerSettingDlg::on_pushButton_7_clicked()
{
    rotationClicked(6);
}
void LayerSettingDlg::on_pushButton_8_clicked()
{
    rotationClicked(7);
}

// Stores one rectangle field from edit 'field' (0 to 3) in the selected layer and sends the
// rectangle.
void LayerSettingDlg::rectEdited(int field)
{
    // Return and the focus leaving the edit afterwards both finish an edit:
    // only a text changed since the last one is stored and sent.
    QLineEdit* e = edits_[field];
    if (!e->isModified())
        return;
    e->setModified(false);
    LayerRecord* l = current();
    if (!l)
        return;
    bool ok = false;
    // toUInt refuses signs, spaces and empty text, so these keep the record's value through the
    // refresh below.
    const uint value = e->text().toUInt(&ok);
    // A text that is no number (or past the validator's top, when set by
    // code) keeps the record's value: a typo must not move the layer to the
    // corner.
    if (!ok || value > uint(kMaxRectEdit)) {
        RefreshLayerPanel();
        return;
    }
    // Member pointers in the same order as the edits, so fields[1] is vs for edits_[1].
    uint32_t LayerRecord::*const fields[4] = {&LayerRecord::hs, &LayerRecord::vs,
                                              &LayerRecord::hact, &LayerRecord::vact};
    l->*fields[field] = value;
    emit sigLayerPosChange(l, currentLayer());
    MData& d = Record();
    // In backup mode, every backup layer with bMain 1 takes the same value. For example, editing
    // the horizontal position to 100 sets hs to 100 on each such layer and redraws each one on the
    // canvas.
    if (d.M_AllCfg.workMode == BACKUP_MODE) {
        for (int k = 0; k < MDataLimits::kBackupLayers; ++k) {
            LayerRecord& b = d.M_BackupLayerCfg.layer[k];
            if (b.bMain != 1)
                continue;
            b.*fields[field] = value;
            emit sigLayerPosChange(&b, k);
        }
    }
    // Only the selected layer's rectangle is sent.
    sendLayer(LAYER_RECT, currentLayer());
}

void LayerSettingDlg::on_lineEdit_editingFinished()
{
    rectEdited(0);
}
void LayerSettingDlg::on_lineEdit_2_editingFinished()
{
    rectEdited(1);
}
void LayerSettingDlg::on_lineEdit_3_editingFinished()
{
    rectEdited(2);
}
void LayerSettingDlg::on_lineEdit_4_editingFinished()
{
    rectEdited(3);
}

// Fades are handled in mosaic mode only. The alpha is set to its end value right away, and a
// five-byte raw command is sent carrying the layer, the direction and the mosaic duration.
void LayerSettingDlg::fade(bool in)
{
    MData& d = Record();
    LayerRecord* l = current();
    if (!l || d.M_AllCfg.workMode != MOSAIC_MODE)
        return;
    l->alpha = in ? 64 : 0;
    RefreshLayerPanel();
    const int32_t count = 5;
    // The layer index and the duration are each sent as one byte.
    const uint8_t bytes[5] = {LAYER_RAW, 0x55, uint8_t(currentLayer()), uint8_t(in ? 1 : 0),
                              d.M_MosaicLayerCfg.durationTime};
    SendCommand(&count, SEND_LAYERCMD, bytes, QString());
}

void LayerSettingDlg::on_FadeInBtn_clicked()
{
    fade(true);
}

void LayerSettingDlg::on_FadeOutBtn_clicked()
{
    fade(false);
}

// ---------------------------------------------------------------------------
// Placement-guarded edits

bool LayerSettingDlg::IsRotationAvailable(int layer) const
{
    return LayerPlacement::IsRotationAvailable(Record(), layer);
}

// Order matters: the panel and canvas show the rectangle the rules already wrote back, it is sent,
// and only then is the notice shown.
void LayerSettingDlg::resourceRefusal(int layer)
{
    // The rules parked the layer below the outputs already.
    RefreshLayerPanel();
    LayerRecord* l = WorkingLayer(Record(), layer);
    if (l)
        emit sigLayerPosChange(l, layer);
    sendLayer(LAYER_RECT, layer);
    showMessage(LayerPlacement::kResourceRefused);
}

// The canvas reports each dragged rectangle. A drag that the rules refuse puts the layer back
// through resourceRefusal.
void LayerSettingDlg::On_SigMouseMoveLayerCell(QRect realRc)
{
    const int n = currentLayer();
    MData& d = Record();
    if (!LayerPlacement::CheckDrag(d, n, realRc).isEmpty()) {
        resourceRefusal(n);
        return;
    }
    // The rectangle is sent only when StoreDraggedRect reports true.
    if (LayerPlacement::StoreDraggedRect(d, n, realRc))
        sendLayer(LAYER_RECT, n);
    rotationGroup_->setEnabled(IsRotationAvailable(n));
    // setText clears the edits' modified flag, so these updates do not resend through rectEdited.
    edits_[0]->setText(QString::number(realRc.left()));
    edits_[1]->setText(QString::number(realRc.top()));
    edits_[2]->setText(QString::number(realRc.width()));
    edits_[3]->setText(QString::number(realRc.height()));
}

// Switching off is never checked. Switching on may be refused for the source, which only shows a
// notice, or for resources, which also moves the layer back.
void LayerSettingDlg::on_LayerOnOffBtn_clicked(bool checked)
{
    const int n = currentLayer();
    LayerRecord* l = current();
    if (!l)
        return;
    MData& d = Record();
    if (checked) {
        const LayerPlacement::RuleMessage refused = LayerPlacement::CheckLayerOn(d, n);
        // The two refusals are told apart by comparing the message text.
        if (refused.text == LayerPlacement::kSourceRefused.text) {
            showMessage(refused);
            layerOnOff_->setChecked(false);
            return;
        }
        if (!refused.isEmpty()) {
            resourceRefusal(n);
            layerOnOff_->setChecked(false);
            return;
        }
    }
    l->onOff = checked ? 1 : 0;
    emit sigLayerOnoff(l, n);
    sendLayer(LAYER_ONOFF, n);
}

// The canvas switched a cell. In mosaic and switcher modes a source the rules refuse keeps the
// layer off and sends nothing.
void LayerSettingDlg::On_SigLayerCellOnOff(int idx, bool IsOnOff)
{
    MData& d = Record();
    LayerRecord* l = WorkingLayer(d, idx);
    if (!l)
        return;
    const int mode = d.M_AllCfg.workMode;
    if (IsOnOff && (mode == MOSAIC_MODE || mode == SWITCHER_MODE) &&
        !LayerPlacement::IsLayerSourceAllowed(d, idx)) {
        l->onOff = 0;
        layerOnOff_->setChecked(false);
        return;
    }
    l->onOff = IsOnOff ? 1 : 0;
    sendLayer(LAYER_ONOFF, idx);
    layerOnOff_->setChecked(IsOnOff);
}

// The combo's own choice (SetComboxIndexChange) signals in the other order; here the event goes
// first.
void LayerSettingDlg::handBackSource(int idx, int gid, int half, bool sendCmd)
{
    const PortRules::Traits traits = PortRules::TraitsOf(Record(), gid);
    emit sigChangeInputSrcEvent(idx, gid, half, traits.twoHalves, InputTypeName(traits.type),
                                sendCmd);
    emit sigChangeInputSrc(gid, half);
}

// The canvas asks for layer idx to take half AreadId of source Gid. The request is checked against
// the ranges first, then against the placement rules.
void LayerSettingDlg::On_SigLayerInputSrcChange(int idx, int Gid, int AreadId)
{
    MData& d = Record();
    LayerRecord* l = WorkingLayer(d, idx);
    if (!l || Gid < 0 || Gid >= SourceSlots::kCount || AreadId < 0 ||
        AreadId >= MDataLimits::kHalves)
        return;
    const LayerPlacement::SourceChange change =
        LayerPlacement::ApplySourceChange(d, idx, Gid, AreadId);
    if (!change.message.isEmpty()) {
        // With the old source restored, the list and canvas are handed it back without a command.
        // Otherwise the rules changed the layer's on/off state and the cell is rebuilt.
        if (change.restored)
            handBackSource(idx, change.oldInputId, change.oldHalfId, false);
        else
            emit sigLayerOnoff(l, idx);
        showMessage(change.message);
        RefreshLayerPanel();
        return;
    }
    sendLayer(LAYER_SOURCE, idx);
    if (l->logoOnOff)
        on_LOGOOnOffBtn_clicked(false);
    if (d.M_AllCfg.workMode == MOSAIC_MODE)
        RefreshLayerPanel();
    // For example, Gid 3 with AreadId 1 selects the entry with key 3 + 256 = 259.
    selectEntry(Gid + kRightHalf * AreadId);
}

// Applies the rules' logo switch to the selected layer, then sends each part of the change the
// rules report.
void LayerSettingDlg::on_LOGOOnOffBtn_clicked(bool checked)
{
    const int n = currentLayer();
    MData& d = Record();
    const LayerPlacement::LogoSwitch s = LayerPlacement::ApplyLogoSwitch(d, n, checked);
    if (!s.refused.isEmpty()) {
        showMessage(s.refused);
        logoOnOff_->setChecked(false);
        return;
    }
    if (s.applied) {
        LayerRecord* l = WorkingLayer(d, n);
        emit sigLayerLogoOnOff(l, n);
        if (!s.resource.isEmpty())
            resourceRefusal(n);
        if (s.rotationReset) {
            sendLayer(LAYER_ROTATION, n);
            emit sigLayerRotationSet(n, ROTATE_NONE);
        }
        if (s.moved)
            sendLayer(LAYER_RECT, n);
        // Backup layers that follow the main one were moved as well and are redrawn on the canvas.
        for (int k : s.followers)
            emit sigLayerPosChange(&d.M_BackupLayerCfg.layer[k], k);
        emit sigLayerPosChange(l, n);
        sendLayer(LAYER_LOGO, n);
    }
    // The size controls follow the requested state, even when the rules did not apply the change.
    SetSizeEditEnable(!checked);
    RefreshLayerPanel();
}

void LayerSettingDlg::on_pushButton_9_clicked()
{
    const int n = currentLayer();
    MData& d = Record();
    LayerRecord* l = WorkingLayer(d, n);
    if (!l)
        return;
    if (!LayerPlacement::ApplyReset(d, n).isEmpty()) {
        resourceRefusal(n);
        return;
    }
    emit sigLayerPosChange(l, n);
    // Reuses the cell click to reload the sub-panels and the panel for the reset layer.
    On_SigClickLayerCell(n);
    sendLayer(LAYER_RECT, n);
}

// After the outputs' layout changes, the rules re-place the layers. In mosaic mode layer 0 is
// moved and re-sourced; in backup mode each placed layer is moved and, when listed in sourced,
// re-sourced.
void LayerSettingDlg::On_SigOuputLayout()
{
    MData& d = Record();
    const int mode = d.M_AllCfg.workMode;
    const LayerPlacement::Replacement r = LayerPlacement::ReplaceAfterOutputLayout(d);
    if (mode == MOSAIC_MODE) {
        LayerRecord* l = d.M_MosaicLayerCfg.layer;
        for (int i : r.switchedOff)
            emit sigLayerOnoff(&l[i], i);
        emit sigLayerPosChange(&l[0], 0);
        sendLayer(LAYER_RECT, 0);
        if (r.switchedOn)
            emit sigLayerOnoff(&l[0], 0);
        // The source is handed back with a command, so the device receives layer 0's source again.
        handBackSource(0, l[0].inputId, l[0].halfId, true);
        RefreshLayerPanel();
    } else if (mode == BACKUP_MODE) {
        LayerRecord* b = d.M_BackupLayerCfg.layer;
        for (int k : r.placed) {
            emit sigLayerPosChange(&b[k], k);
            sendLayer(LAYER_RECT, k);
            if (r.sourced.contains(k))
                handBackSource(k, b[k].inputId, b[k].halfId, true);
            // The panel is redrawn for the selected layer after each placed layer.
            RefreshLayerPanel();
        }
    }
}

// ---------------------------------------------------------------------------
// Take controls

void LayerSettingDlg::QuickTake()
{
    // The take button's enabled state is passed on; SetFadeEnable turns it off in mosaic mode.
    take_->QuickTake(takeBtn_->isEnabled());
}

void LayerSettingDlg::on_TakeBtn_clicked()
{
    take_->Take();
}

void LayerSettingDlg::on_Freeze_Btn_clicked()
{
    take_->Freeze();
}

void LayerSettingDlg::on_AutoBackupBtn_clicked(bool checked)
{
    take_->SetAutoBackup(checked);
}

void LayerSettingDlg::On_SigUIRefreshFreeze()
{
    take_->On_SigUIRefreshFreeze();
}

void LayerSettingDlg::On_SigUIRefreshTakeStatus(int TStatus)
{
    take_->On_SigUIRefreshTakeStatus(TStatus);
}

void LayerSettingDlg::updateProgressDialog()
{
    // The progress keeps its own 50 ms timer (ProgressHelper); nothing is
    // left for the panel to count.
}

// Both progress calls go straight to the take control, which owns the progress dialog.
void LayerSettingDlg::StartTakeProgress()
{
    take_->StartTakeProgress();
}

void LayerSettingDlg::StopTakeProgress()
{
    take_->StopTakeProgress();
}
