/*
 * Builds and drives one layer's zoom panel. Six edits and a draggable ResizeShowComponent show the
 * zoom window (hs, vs, hact, vact) inside its reference range (hRange, vRange), taken from the
 * layer slot that LayerPanelRules::SlotOf finds for layerOf_'s layer in the current MData. Every
 * edit goes through change(), which applies a LayerPanelRules setter only when such a slot exists;
 * send() then posts SEND_LAYERZOOMCMD with the slot's address. Device replies arrive as
 * SigUIRefreshLayerZoomData, and drags arrive as SigRealSize. Both redraw through refreshPanel.
 * The layer is asked of layerOf_ at each call, so the panel follows its owner's current layer.
 */
#include "LayerZoomDlg.h"

#include "LayerPanelRules.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "PageHelper.h"
#include "ResizeShowComponent.h"
#include "SendCommand.h"
#include "TitleBar.h"
#include "Unchanged.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <utility>

namespace {

// The edits in the order of the record's fields they show.
const char* const kEditNames[6] = {"lineEdit",   "lineEdit_2", "lineEdit_3",
                                   "lineEdit_4", "lineEdit_5", "lineEdit_6"};
// The label object names, in the same order as kEditNames; each label captions the edit at the
// same index, and retranslate sets their texts in this order.
const char* const kLabelNames[6] = {"label_2", "label_3", "label_4",
                                    "label_5", "label_6", "label_7"};

// The 12-point face used by the group, the edits and the buttons alike.
QFont PanelFont()
{
    return Look::Font(12);
}

}  // namespace

LayerZoomDlg::LayerZoomDlg(QWidget* parent, std::function<int()> layerOf)
    : QWidget(parent), layerOf_(std::move(layerOf))
{
    setObjectName(QStringLiteral("LayerZoomDlg"));
    resize(783, 134);

    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("groupBox"));
    Look::SetLook(group_, "group panel captions");
    group_->setFont(PanelFont());
    auto* grid = new QGridLayout(group_);
    // One validator, parented to the panel, is shared by all six edits and limits them to 0..9999.
    // Because a line edit with a validator emits editingFinished only for acceptable text, the
    // typed handlers' toInt always sees a number in that range.
    auto* validator = new QIntValidator(0, 9999, this);
    // Row 0: Hpos, Hact, HRange; row 1: Vpos, Vact, VRange.
    const int row[6] = {0, 1, 0, 1, 0, 1};
    // Columns step by two because each label sits in col[i] and its edit in col[i] + 1. For
    // example, i = 4 (HRange) puts the label in column 4 and the edit in column 5 of row 0.
    const int col[6] = {0, 0, 2, 2, 4, 4};
    for (int i = 0; i < 6; ++i) {
        labels_[i] = new QLabel(group_);
        labels_[i]->setObjectName(QLatin1String(kLabelNames[i]));
        labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edits_[i] = new QLineEdit(group_);
        Look::SetLook(edits_[i], "field");
        edits_[i]->setObjectName(QLatin1String(kEditNames[i]));
        edits_[i]->setAlignment(Qt::AlignCenter);
        edits_[i]->setMaximumSize(50, 28);
        edits_[i]->setFont(PanelFont());
        edits_[i]->setValidator(validator);
        grid->addWidget(labels_[i], row[i], col[i]);
        grid->addWidget(edits_[i], row[i], col[i] + 1);
    }
    rect_ = new ResizeShowComponent(group_);
    rect_->setObjectName(QStringLiteral("zoomRect"));
    rect_->setMinimumSize(160, 90);
    // The rectangle spans both rows in column 6, to the right of the three label/edit pairs.
    grid->addWidget(rect_, 0, 6, 2, 1);

    onOff_ = Page::NewButton(this);
    onOff_->setObjectName(QStringLiteral("ZoomOnoffBtn"));
    Look::SetLook(onOff_, "switch");
    onOff_->setCheckable(true);
    onOff_->setFixedSize(70, 32);
    match_ = Page::NewButton(this);
    match_->setObjectName(QStringLiteral("pushButton_2"));
    reset_ = Page::NewButton(this);
    reset_->setObjectName(QStringLiteral("pushButton"));
    exit_ = Page::NewButton(this);
    exit_->setObjectName(QStringLiteral("pushButton_3"));
    for (QPushButton* b : {match_, reset_, exit_}) {
        b->setFont(PanelFont());
        Look::SetLook(b, "page padded");
    }

    auto* buttons = new QGridLayout;
    buttons->setContentsMargins(0, 0, 50, 0);
    buttons->addWidget(onOff_, 1, 0);
    buttons->addWidget(match_, 1, 1);
    buttons->addWidget(reset_, 1, 2);
    auto* layout = new QHBoxLayout(this);
    // The top margin leaves room for the title bar added below; the title bar is not in the
    // layout, and resizeEvent sizes it.
    layout->setContentsMargins(9, TitleBar::kHeight, 9, 9);
    layout->addWidget(group_, 2);
    layout->addLayout(buttons, 1);

    titleBar_ = Page::AddSubPageTitleBar(this);

    retranslate();
    // Binds the on_<object>_<signal> slots to the widgets by the object names set above, so it
    // must run after they exist; for example, ZoomOnoffBtn is bound to on_ZoomOnoffBtn_clicked.
    QMetaObject::connectSlotsByName(this);
    exit_->hide();
    connect(rect_, SIGNAL(SigRealSize(QRect, bool)), this, SLOT(On_SigRealSize(QRect, bool)));
    // Replies for every layer reach this panel; On_SigUIRefreshLayerZoomData keeps only those for
    // the layer shown.
    connect(MiddleHandler::GetInstance(), SIGNAL(SigUIRefreshLayerZoomData(int)), this,
            SLOT(On_SigUIRefreshLayerZoomData(int)));
}

void LayerZoomDlg::retranslate()
{
    setWindowTitle(tr("Form"));
    group_->setTitle(tr("Zoom Setting"));
    const char* const texts[6] = {QT_TR_NOOP("Hpos"), QT_TR_NOOP("Vpos"),   QT_TR_NOOP("Hact"),
                                  QT_TR_NOOP("Vact"), QT_TR_NOOP("HRange"), QT_TR_NOOP("VRange")};
    for (int i = 0; i < 6; ++i)
        labels_[i]->setText(tr(texts[i]));
    reset_->setText(tr("Reset"));
    match_->setText(tr("Match To Input"));
    exit_->setText(tr("Exit"));
}

// Reads the zoom record fresh from the current MData at each call. When SlotOf finds no slot, the
// edits keep their text, but withRect still reaches updateResizeRect.
void LayerZoomDlg::refreshPanel(bool withRect)
{
    MData* d = MiddleHandler::GetInstance()->GetCurrentMData();
    const auto slot = LayerPanelRules::SlotOf(*d, layerIndex());
    if (slot) {
        const LayerZoomCfg& z = *slot->zoom;
        onOff_->setChecked(z.onOff);
        const int values[6] = {z.hs, z.vs, z.hact, z.vact, z.hRange, z.vRange};
        // Every reply of the layer and every selection announced by the
        // canvas redraws the panel, nearly always with what it shows.
        for (int i = 0; i < 6; ++i)
            Unchanged::SetText(edits_[i], QString::number(values[i]));
    }
    if (withRect)
        updateResizeRect();
}

// Converts sizes into inclusive corners. With hRange 1920 and vRange 1080 the canvas runs from 0,0
// to 1919,1079, and hs 100 with hact 200 gives left 100 and right 299. The minimum drag size is
// set even when no slot is found.
void LayerZoomDlg::updateResizeRect()
{
    MData* d = MiddleHandler::GetInstance()->GetCurrentMData();
    const auto slot = LayerPanelRules::SlotOf(*d, layerIndex());
    if (slot) {
        const LayerZoomCfg& z = *slot->zoom;
        rect_->setRealCanvas(0, 0, z.hRange - 1, z.vRange - 1);
        rect_->setRealRect(z.hs, z.vs, z.hs + z.hact - 1, z.vs + z.vact - 1);
    }
    rect_->setMinimumRealSize(LayerPanelRules::kMinZoomSize, LayerPanelRules::kMinZoomSize);
}

void LayerZoomDlg::send()
{
    MData* d = MiddleHandler::GetInstance()->GetCurrentMData();
    if (const auto slot = LayerPanelRules::SlotOf(*d, layerIndex()))
        SendCommand(slot->zoom, SEND_LAYERZOOMCMD, slot->addr.data(), QString());
}

template <typename Edit>
bool LayerZoomDlg::change(Edit edit)
{
    MData* d = MiddleHandler::GetInstance()->GetCurrentMData();
    const auto slot = LayerPanelRules::SlotOf(*d, layerIndex());
    if (!slot)
        return false;
    edit(*slot->zoom);
    return true;
}

void LayerZoomDlg::On_SigUIRefreshLayerZoomData(int idx)
{
    if (idx == layerIndex())
        refreshPanel(true);
}

// The inverse of updateResizeRect: inclusive corners become position and size, so left 100 and
// right 299 give hact 200.
void LayerZoomDlg::On_SigRealSize(QRect RealRc, bool bSendCMD)
{
    const bool done = change([&](LayerZoomCfg& z) {
        z.hs = uint16_t(RealRc.left());
        z.vs = uint16_t(RealRc.top());
        z.hact = uint16_t(RealRc.right() - RealRc.left() + 1);
        z.vact = uint16_t(RealRc.bottom() - RealRc.top() + 1);
    });
    if (!done)
        return;
    // While the rectangle is dragged only the numbers follow; the release
    // sends the final window once.
    if (bSendCMD)
        send();
    // Only the numbers are redrawn; the rectangle stays where the drag put it.
    refreshPanel(false);
}

// Used for Hpos, Vpos, Hact and Vact. The panel is always redrawn from the stored record,
// rectangle included, before sending, so whatever the rule stored is what the operator sees.
void LayerZoomDlg::positionOrSizeTyped(int edit, void (*rule)(LayerZoomCfg&, int))
{
    const int v = edits_[edit]->text().toInt();
    if (change([&](LayerZoomCfg& z) { rule(z, v); })) {
        refreshPanel(true);
        send();
    }
}

// The rule reports whether it had to correct the typed range. When there is no slot, nothing is
// stored, redrawn or sent.
void LayerZoomDlg::rangeTyped(int edit, bool (*rule)(LayerZoomCfg&, int))
{
    const int v = edits_[edit]->text().toInt();
    bool corrected = false;
    if (change([&](LayerZoomCfg& z) { corrected = rule(z, v); })) {
        // An accepted range keeps the typed text; a corrected one shows what
        // was stored.
        if (corrected)
            refreshPanel(true);
        send();
    }
}

void LayerZoomDlg::on_lineEdit_editingFinished()
{
    positionOrSizeTyped(0, LayerPanelRules::SetHpos);
}

void LayerZoomDlg::on_lineEdit_2_editingFinished()
{
    positionOrSizeTyped(1, LayerPanelRules::SetVpos);
}

void LayerZoomDlg::on_lineEdit_3_editingFinished()
{
    positionOrSizeTyped(2, LayerPanelRules::SetHact);
}

void LayerZoomDlg::on_lineEdit_4_editingFinished()
{
    positionOrSizeTyped(3, LayerPanelRules::SetVact);
}

void LayerZoomDlg::on_lineEdit_5_editingFinished()
{
    rangeTyped(4, LayerPanelRules::SetHRange);
}

void LayerZoomDlg::on_lineEdit_6_editingFinished()
{
    rangeTyped(5, LayerPanelRules::SetVRange);
}

// Only the on/off flag changes; the panel is not redrawn, because the checked button already shows
// the new state.
void LayerZoomDlg::on_ZoomOnoffBtn_clicked(bool checked)
{
    if (change([checked](LayerZoomCfg& z) { z.onOff = checked; }))
        send();
}

// Match To Input takes the size of the layer's source from LayerPanelRules and lets MatchTo fit
// the zoom record to it. When MatchTo returns false, nothing is sent or redrawn.
void LayerZoomDlg::on_pushButton_2_clicked()
{
    MData* d = MiddleHandler::GetInstance()->GetCurrentMData();
    const auto slot = LayerPanelRules::SlotOf(*d, layerIndex());
    if (!slot)
        return;
    const QSize source = LayerPanelRules::SourceSize(*d, *slot->layer);
    if (!LayerPanelRules::MatchTo(*slot->zoom, source.width(), source.height()))
        return;
    send();
    refreshPanel(true);
}

// LayerPanelRules::Reset restores the zoom record; the record is sent before the panel is redrawn
// from it.
void LayerZoomDlg::on_pushButton_clicked()
{
    if (change([](LayerZoomCfg& z) { LayerPanelRules::Reset(z); })) {
        send();
        refreshPanel(true);
    }
}

void LayerZoomDlg::on_pushButton_3_clicked() {}

// The title bar is outside the layout, so its width is made to follow the panel's here.
void LayerZoomDlg::resizeEvent(QResizeEvent* event)
{
    titleBar_->resize(width(), TitleBar::kHeight);
    event->ignore();
}

// Emits DlgClose so the owner can restore its own controls; the close event itself is left
// accepted.
void LayerZoomDlg::closeEvent(QCloseEvent*)
{
    emit DlgClose();
}

// Retitles every text on a language change, then passes the event on to QWidget.
void LayerZoomDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
