/*
 * A widget that shows the six inputs and two tiles of the current record as a column of cells.
 * Built as the page, it also adds seven panel buttons, the crop, EDID and HDMI range panels, and
 * two rows of eight tile-source buttons; built as the compact column, it has none of these, and
 * every method that reaches them first checks column_. Device reports from MiddleHandler arrive
 * through RedrawCoalescers, which defer drawing while the page is hidden. Clicks on the cells
 * select an input, switch its active port (sent as SEND_INPUTPORTCMD), rename it or edit a tile,
 * writing into Page::CurrentRecord(). The tile editor follows this order: a sub-cell click shows a
 * source row, a source button fills the slot, and Apply writes the tile and sends
 * SEND_INPUTTILECMD.
 */
#include "InputSrcSetDlg.h"

#include "CommandEncoder.h"
#include "EdidDlg.h"
#include "HDMIRGBColorDlg.h"
#include "ImageCrop.h"
#include "InputNames.h"
#include "InputRules.h"
#include "InputSrcCell.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "PageHelper.h"
#include "SendCommand.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using MDataLimits::kInputs;
using MDataLimits::kPorts;
using SourceSlots::IsTile;
using SourceSlots::TileOf;
using SourceSlots::TileSlot;

// Cells 0 to kInputs-1 are inputs; the higher cell indexes are tiles.
bool IsInput(int i)
{
    return i >= 0 && i < kInputs;
}

// Any valid index into cells_, whether input or tile.
bool IsCell(int i)
{
    return i >= 0 && i < InputSrcSetDlg::kCells;
}

// A record whose portNum exceeds kPorts is cut to kPorts, so loops over inputType, chnlId and the
// signal arrays stay in bounds.
int PortCount(const InputPortCfg& port)
{
    return qMin<int>(port.portNum, kPorts);
}

// Texts of the tile-source buttons, by source.
QString TileButtonText(int source)
{
    // Sources 0 to 3 are whole inputs 1 to 4. Sources 4 and 5 are Input 5 left and right, and 6
    // and 7 are Input 6 left and right: for source 5, input is 5 and 5 % 2 is 1, giving "Input 5-R
    // ". Only the whole-input texts go through tr.
    if (source < 4)
        return InputSrcSetDlg::tr("Input %1").arg(source + 1);
    const int input = source < 6 ? 5 : 6;
    return (source % 2 == 0 ? QStringLiteral("Input %1-L ") : QStringLiteral("Input %1-R "))
        .arg(input);
}

// Sub-cell texts before any data has arrived.
const char* const kStartSubTexts[kInputs][3] = {
    {"DVI", "DP", "SDI"},  {"DVI", "DP", "HDMI"},  {"HDMI", "DP", "DVI"},
    {"HDMI", "DP", "DVI"}, {"DVI", "DP", nullptr}, {nullptr, nullptr, nullptr}};

}  // namespace

InputSrcSetDlg::InputSrcSetDlg(QWidget* parent, Kind kind) : QWidget(parent)
{
    // Set before anything else: retranslateUi, initWidgets and every slot branch on it. pageMode_
    // starts as its opposite and is cleared later by SetLayerPanelMode.
    column_ = kind == Kind::LayerColumn;
    pageMode_ = !column_;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("InputSrcSetDlg"));
    Look::SetSheets(this, {"InputSrcCell"});
    if (!column_) {
        // Index i is named "pushButton" or "pushButton_<i+1>", so connectSlotsByName wires
        // buttons_[i] to on_pushButton_<i+1>_clicked.
        for (int i = 0; i < 7; ++i) {
            buttons_[i] = Page::NewButton(this);
            Look::SetLook(buttons_[i], "stretchedPage");
            buttons_[i]->setObjectName(i == 0 ? QStringLiteral("pushButton")
                                              : QStringLiteral("pushButton_%1").arg(i + 1));
        }
    }
    // Must run after the buttons exist, because it sets their texts; in the column it only sets
    // the title.
    retranslateUi();
    // The column has no panel buttons whose slots could be connected.
    if (!column_)
        QMetaObject::connectSlotsByName(this);
    // Builds the cells and panels; the tile buttons made here are named by number and connected by
    // hand.
    initWidgets();
    // Last, because its callbacks reach cells_ and the panels that initWidgets creates.
    followReports();
}

void InputSrcSetDlg::followReports()
{
    Page::Setup(this, [this] {
        retranslateUi();
        // current_ may hold a tile index; RefreshPortButtons ignores anything that is not an
        // input.
        RefreshPortButtons(current_);
        // The tile cells' default names are texts of the operator's language;
        // a tile the operator is building keeps its entries.
        for (int t = 0; t < 2; ++t) {
            // The source label is always re-texted; the rename label only when the record holds no
            // name for the tile.
            const QString name = tr("Tile %1").arg(t + 1);
            cells_[TileSlot(t)]->SetSrcLabel(name);
            if (Page::CurrentRecord().M_InputData.tile[t].name.isEmpty())
                cells_[TileSlot(t)]->SetRenameLabel(name);
        }
    });

    MiddleHandler* h = MiddleHandler::GetInstance();
    // A read-back brings the port records in several replies; the cells are
    // redrawn once for all of them.
    redraw_ = new RedrawCoalescer(this, [this] { On_SigUIRefreshInputCfg(); });
    redraw_->setObjectName(QStringLiteral("cellRedraw"));
    redraw_->follow(h, &MiddleHandler::SigUIRefreshInputCfg);
    // A read-back reports every port of every input; a hidden page redraws
    // every port's signal from the record once it is shown. Made after
    // redraw_, so that on being shown the page draws them before the
    // configuration's redraw (the event filter installed last runs first),
    // the order in which they reach a page that is up.
    signalRedraw_ = new RedrawCoalescer(this, [this] { RedrawSignals(); });
    // Goes through FollowSignalReport rather than straight to On_SigUIRefreshInputSignal, so that
    // a hidden page can defer the drawing.
    connect(h, &MiddleHandler::SigUIRefreshInputSignal, this, &InputSrcSetDlg::FollowSignalReport);
    connect(h, SIGNAL(SigUIRefreshInputCrop(int, int)), this,
            SLOT(On_SigUIRefreshInputCrop(int, int)));
    connect(h, SIGNAL(SigUIRefreshInputEdid(int, int)), this,
            SLOT(On_SigUIRefreshInputEdid(int, int)));
    connect(h, SIGNAL(SigUIRefreshInputTile()), this, SLOT(On_SigUIRefreshInputTile()));
    // Every port's signal report changes what the tiles show; a read-back
    // brings dozens of them, and the tiles are redrawn once for them all.
    // Made without the page as its parent, so that it never waits for a
    // hidden page to be shown: the tiles' validity reaches the layer panel
    // of the page that is up.
    tileRedraw_ = new RedrawCoalescer(nullptr, [this] { On_SigUIRefreshInputTile(); });
    // The parent is given after construction, so the page still owns and deletes it.
    tileRedraw_->setParent(this);
    // A hidden page owes the tile cells' drawing until it is shown; their
    // validity still follows every report (see above).
    tileCellRedraw_ = new RedrawCoalescer(this, [this] { DrawTiles(); });
}

void InputSrcSetDlg::retranslateUi()
{
    setWindowTitle(tr("Form"));
    if (column_)
        return;
    // Kept in buttons_ order; RefreshPortButtons overwrites the crop and EDID texts with port type
    // names once an input is selected.
    const char* const texts[7] = {QT_TR_NOOP("DVI Image Crop"),
                                  QT_TR_NOOP("DP Image Crop"),
                                  QT_TR_NOOP("SDI Image Crop"),
                                  QT_TR_NOOP("DP EDID"),
                                  QT_TR_NOOP("DVI EDID"),
                                  QT_TR_NOOP("SDI EDID Not Support"),
                                  QT_TR_NOOP("HDMI RGB Color Range")};
    for (int i = 0; i < 7; ++i)
        buttons_[i]->setText(tr(texts[i]));
}

void InputSrcSetDlg::initWidgets()
{
    // Must precede the cells: addCell places tileButtons_ into the row under each tile cell, so
    // they must already exist.
    if (!column_)
        buildPanels();
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kCells; ++i)
        addCell(layout, i);
    if (column_)
        return;
    auto* cropRow = new QHBoxLayout;
    // The HDMI range button (index 6) shares the crop row; the EDID row holds indexes 3 to 5.
    for (int i : {0, 1, 2, 6})
        cropRow->addWidget(buttons_[i]);
    auto* edidRow = new QHBoxLayout;
    for (int i : {3, 4, 5})
        edidRow->addWidget(buttons_[i]);
    layout->addLayout(cropRow);
    layout->addLayout(edidRow);
    layout->addWidget(edid_);
    layout->addWidget(crop_);
    layout->addWidget(range_);

    const QFont font = Look::Font(12);
    for (QPushButton* b : buttons_) {
        b->setFont(font);
        b->setMinimumHeight(36);
    }
    // The source rows stay hidden until a tile's sub-cell is clicked.
    for (QPushButton* b : tileButtons_)
        b->hide();
}

void InputSrcSetDlg::buildPanels()
{
    // All three panels start hidden and are shown one at a time by SwitchSubPanel; their DlgClose
    // signals lead back to it.
    crop_ = new ImageCrop(this);
    edid_ = new EdidDlg(this);
    range_ = new HDMIRGBColorDlg(this);
    connect(crop_, SIGNAL(DlgClose()), this, SLOT(On_CropSetDlgCLose()));
    connect(edid_, SIGNAL(DlgClose()), this, SLOT(On_EdidDlgCLose()));
    connect(range_, SIGNAL(DlgClose()), this, SLOT(On_RGBColorDlgCLose()));
    crop_->hide();
    edid_->hide();
    range_->hide();

    const QFont font = Look::Font(12);
    for (int n = 0; n < kTileButtons; ++n) {
        // n % 8 gives both rows the same eight sources, while the object name keeps the full n.
        // OnClickedTileSelectBtn decodes it: button 11 is row 1, source 3.
        auto* b = Page::NewButton(this, TileButtonText(n % 8));
        Look::SetLook(b, "stretchedPage");
        b->setObjectName(QString::number(n));
        b->setFixedHeight(36);
        b->setFont(font);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        connect(b, SIGNAL(clicked()), this, SLOT(OnClickedTileSelectBtn()));
        tileButtons_[n] = b;
    }
}

void InputSrcSetDlg::addCell(QVBoxLayout* layout, int i)
{
    auto* c = new InputSrcCell(this, column_);
    // The cell reports this index in every signal connected below.
    c->index = i;
    cells_[i] = c;
    layout->addWidget(c);
    layout->setSpacing(5);
    if (i < kInputs) {
        // Placeholder text until the first configuration report replaces it.
        c->SetSrcLabel(QString::asprintf("Input %d:%s", i + 1, "DVI"));
        c->SetTileMode(false);
        // The first four inputs get three port sub-cells, the last two get two; tiles get four
        // slot sub-cells.
        c->SetSubCount(i < 4 ? 3 : 2);
        c->SetRenameLabel(QString::asprintf("Input %d", i + 1));
        // A null entry leaves that sub-cell's text unset.
        for (int p = 0; p < 3; ++p)
            if (kStartSubTexts[i][p])
                c->SetSubText(p, QLatin1String(kStartSubTexts[i][p]));
        if (i >= 4)
            c->SetSplit(true);
    } else {
        // The tile's row of sources sits right below its cell.
        const int t = TileOf(i);
        if (!column_) {
            auto* row = new QHBoxLayout;
            // Tile t owns buttons 8t to 8t+7, in the order of the source numbers its slots hold.
            for (int n = t * 8; n < (t + 1) * 8; ++n)
                row->addWidget(tileButtons_[n]);
            layout->addLayout(row);
        }
        c->SetSubCount(4);
        c->SetTileMode(true);
        c->SetSrcLabel(tr("Tile %1").arg(t + 1));
        c->SetRenameLabel(tr("Tile %1").arg(t + 1));
    }
    connect(c, SIGNAL(ClickInputSrcEvent(int, int)), this, SLOT(OnClickInputSrc(int, int)));
    connect(c, SIGNAL(SigClickInputSubSrc(int, int)), this, SLOT(On_SigClickInputSubSrc(int, int)));
    connect(c, SIGNAL(SigRenameInputSrc(int, QString)), this,
            SLOT(On_SigRenameInputSrc(int, QString)));
    connect(c, SIGNAL(SigInputClearBtn(int)), this, SLOT(On_SigClearBtn(int)));
    connect(c, SIGNAL(SigInputApplyBtn(int)), this, SLOT(On_SigConfirmBtn(int)));
}

void InputSrcSetDlg::SetLayerPanelMode()
{
    // With pageMode_ cleared, configuration reports no longer select input 0 or set port
    // sub-counts.
    pageMode_ = false;
    if (!column_) {
        crop_->hide();
        edid_->hide();
        for (QPushButton* b : buttons_)
            b->hide();
    }
    for (InputSrcCell* c : cells_) {
        // A sub-count of zero removes the port sub-cells. Configuration reports later make cells
        // with no ports unclickable again.
        c->SetSubCount(0);
        c->clickable = true;
    }
}

void InputSrcSetDlg::SetInputName(int idx, const QString& name)
{
    // Only the label changes; the record keeps its name, unlike On_SigRenameInputSrc.
    if (IsCell(idx))
        cells_[idx]->SetRenameLabel(name);
}

void InputSrcSetDlg::UiRefreshAll()
{
    // Only the crop panel is refreshed, and only while it is shown, for the current input's port
    // 0.
    if (crop_ && crop_->isVisible())
        crop_->refreshFor(current_, 0);
}

void InputSrcSetDlg::OnClickCell(int IpSrc, int AreadId)
{
    // Exactly one cell ends up selected; every other cell is cleared, and each receives the area.
    for (int i = 0; i < kCells; ++i)
        cells_[i]->SetSelected(i == IpSrc, AreadId);
}

void InputSrcSetDlg::OnClickInputSrc(int id, int AreaId)
{
    if (!IsCell(id))
        return;
    OnClickCell(id, AreaId);
    // Updated even for a tile, so current_ can hold a tile index.
    current_ = id;
    // A tile (only the compact column selects one) has no port record: the
    // listener needs only its index.
    if (IsTile(id)) {
        emit ChangeInputSrcEvent(id, AreaId, false, QString());
        return;
    }
    if (!column_) {
        crop_->setInputIndex(id);
        // Area 1 points the crop panel at the second half; any other area points it at the first.
        crop_->setHalfIndex(AreaId == 1 ? 1 : 0);
        edid_->setInputIndex(id);
        range_->setInputIndex(id);
        RefreshPortButtons(id);
    }

    const InputPortCfg& port = Page::CurrentRecord().M_InputData.port[id];
    const PortRules::Traits traits = PortRules::TraitsOf(Page::CurrentRecord(), id);
    const int ports = PortCount(port);
    if (ports > 0 && !column_) {
        bool hdmi = false;
        // The range button is enabled only if some port of the input has inputType 2. An input
        // with no ports leaves it as it was.
        for (int p = 0; p < ports; ++p)
            hdmi = hdmi || port.inputType[p] == 2;
        buttons_[6]->setEnabled(hdmi);
    }
    // bLR and the type name come from PortRules::TraitsOf, not from the raw port record.
    emit ChangeInputSrcEvent(id, AreaId, traits.twoHalves, InputTypeName(traits.type));
}

void InputSrcSetDlg::RefreshPortButtons(int input)
{
    if (!IsInput(input) || column_)
        return;
    const InputPortCfg& port = Page::CurrentRecord().M_InputData.port[input];
    // Crop buttons 0 to kPorts-1 are named after the type of port p; the EDID button for port p is
    // buttons_[3 + p].
    for (int p = 0; p < kPorts; ++p)
        buttons_[p]->setText(InputTypeName(port.inputType[p]) + QLatin1Char(' ') +
                             tr("Image Crop"));
    // The third crop button works only when the input reports more than two ports.
    buttons_[2]->setEnabled(port.portNum > 2);
    for (int p = 0; p < kPorts; ++p) {
        QPushButton* b = buttons_[3 + p];
        b->setEnabled(false);
        const int type = port.inputType[p];
        b->setText(InputTypeName(type) + QLatin1Char(' ') + tr("EDID"));
        // This decides the final state: EDID is offered only for port types 1, 2 and 4.
        b->setEnabled(type == 1 || type == 2 || type == 4);
    }
}

bool InputSrcSetDlg::SwitchSubPanel(bool closing, int panel)
{
    // Panel 0 is crop, 1 is EDID and 2 is HDMI range.
    QWidget* panels[3] = {crop_, edid_, range_};
    if (panel < 0 || panel > 2 || column_)
        return false;
    // Opening hides all seven buttons and both source rows. Closing brings back the seven buttons
    // only; the source rows wait for the next tile sub-cell click.
    if (!closing) {
        for (QPushButton* b : buttons_)
            b->hide();
        for (QPushButton* b : tileButtons_)
            b->hide();
        panels[panel]->show();
    } else {
        for (QPushButton* b : buttons_)
            b->show();
        panels[panel]->hide();
    }
    return true;
}

void InputSrcSetDlg::On_CropSetDlgCLose()
{
    SwitchSubPanel(true, 0);
}

void InputSrcSetDlg::On_EdidDlgCLose()
{
    SwitchSubPanel(true, 1);
}

void InputSrcSetDlg::On_RGBColorDlgCLose()
{
    SwitchSubPanel(true, 2);
}

void InputSrcSetDlg::on_pushButton_clicked()
{
    // setPortIndex runs only after SwitchSubPanel succeeds, because crop_ and edid_ are null in
    // the column. Buttons 1 to 3 give crop ports 0 to 2, buttons 4 to 6 give EDID ports 0 to 2.
    if (SwitchSubPanel(false, 0))
        crop_->setPortIndex(0);
}

void InputSrcSetDlg::on_pushButton_2_clicked()
{
    if (SwitchSubPanel(false, 0))
        crop_->setPortIndex(1);
}

void InputSrcSetDlg::on_pushButton_3_clicked()
{
    if (SwitchSubPanel(false, 0))
        crop_->setPortIndex(2);
}

void InputSrcSetDlg::on_pushButton_4_clicked()
{
    if (SwitchSubPanel(false, 1))
        edid_->setPortIndex(0);
}

void InputSrcSetDlg::on_pushButton_5_clicked()
{
    if (SwitchSubPanel(false, 1))
        edid_->setPortIndex(1);
}

void InputSrcSetDlg::on_pushButton_6_clicked()
{
    if (SwitchSubPanel(false, 1))
        edid_->setPortIndex(2);
}

void InputSrcSetDlg::on_pushButton_7_clicked()
{
    SwitchSubPanel(false, 2);
}

void InputSrcSetDlg::SetInputTileButtonsEnabled(int input, bool enabled)
{
    if (column_)
        return;
    if (IsCell(input)) {
        // tileSourcesEnabled_ starts at -1, which equals neither 0 nor 1, so the first request
        // always passes; a repeat of the same answer does nothing.
        if (tileSourcesEnabled_[input] == int8_t(enabled))
            return;
        tileSourcesEnabled_[input] = int8_t(enabled);
    }
    // Every source that maps to this input is set in both rows, so a split input's left and right
    // sources change together.
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s < TileRules::kSources; ++s)
            if (TileRules::SourceInput(s) == input)
                tileButtons_[8 * row + s]->setEnabled(enabled);
}

void InputSrcSetDlg::On_SigUIRefreshInputCfg()
{
    // In page mode the page first reselects input 0, which retargets the panels and the port
    // buttons.
    if (pageMode_)
        OnClickInputSrc(0, 0);
    const MData& d = Page::CurrentRecord();
    for (int i = 0; i < kInputs; ++i) {
        InputSrcCell* c = cells_[i];
        const InputPortCfg& port = d.M_InputData.port[i];
        const int ports = PortCount(port);
        if (pageMode_)
            c->SetSubCount(ports);
        // An input without ports becomes an inert "None" cell that cannot be clicked, dragged or
        // used as a tile source.
        if (ports == 0) {
            c->clickable = false;
            c->SetSrcLabel(tr("None"));
            c->SetSignal(false);
            c->SetSignalLabel(QStringLiteral("NO SIGNAL"));
            c->SetRenameLabel(tr("None"));
            c->SetDraggable(false);
            c->SetSplit(false);
            SetInputTileButtonsEnabled(i, false);
            continue;
        }
        // Negative when the record has no usable active port; that case is handled just below.
        const int a = PortRules::ActivePort(d, i);
        c->clickable = true;
        c->SetRenameLabel(port.inputRename.isEmpty() ? QString::asprintf("Input %d", i + 1)
                                                     : port.inputRename);
        for (int p = 0; p < ports; ++p)
            c->SetSubText(p, InputTypeName(port.inputType[p]));
        if (a < 0) {
            // No entry for the active port: nothing to show or drag from it.
            c->SetSrcLabel(InputLabel(i, -1, 0));
            c->SetDraggable(false);
            c->SetSignal(false);
            c->SetSignalLabel(QStringLiteral("NO SIGNAL"));
            SetInputTileButtonsEnabled(i, false);
            continue;
        }
        c->SetInputType(port.inputType[a]);
        // The name label carries "-L" while the cell is split.
        c->SetSrcLabel(InputLabel(i, port.inputType[a], port.chnlId[a]), c->isSplit());
        c->activePort = a;
        c->SelectSub(a, false);
        c->SetDraggable(true);
        // Tile sources for this input stay enabled only while the active port's first-half signal
        // is not interlaced.
        SetInputTileButtonsEnabled(i, !d.M_InputData.signal[i].interlaced[0][a]);
    }
}

void InputSrcSetDlg::On_SigUIRefreshInputSignal(int GId, int PId)
{
    // Reports for inputs or ports outside the record are dropped.
    if (!IsInput(GId) || PId < 0 || PId >= kPorts)
        return;
    const MData& d = Page::CurrentRecord();
    const InputPortCfg& port = d.M_InputData.port[GId];
    const InputSignalInfo& sig = d.M_InputData.signal[GId];
    InputSrcCell* c = cells_[GId];
    // Only the active port's report changes the split state, the resolution label and the signal
    // flag.
    const bool active = port.actId == PId;
    // The split view shows the active port's picture: a report of another
    // port leaves it alone (the device reports every port of every input in
    // a read-back, and those of version 1 would otherwise always end it).
    if (active)
        c->SetSplit(HalfRules::ShownSplit(d, GId, PId));
    if (active) {
        const int w = sig.width[0][PId], h = sig.height[0][PId];
        if (w == 0 || h == 0)
            c->SetSignalLabel(QStringLiteral("NO SIGNAL"));
        else if (sig.interlaced[0][PId])
            c->SetSignalLabel(QString::asprintf("%d i", h));
        else
            c->SetSignalLabel(QString::asprintf("%d x %d", w + sig.width[1][PId], h));
        c->SetSignal(w != 0 && h != 0);
    }
    // An input without ports (or without a usable active port) offers no
    // source, whatever its ports report.
    SetInputTileButtonsEnabled(
        GId, PortCount(port) > 0 && PortRules::ActivePort(d, GId) >= 0 && !sig.interlaced[0][PId]);
    c->SetSubSignal(PId, HalfRules::HasSignal(d, GId, 0, PId));
    // Every report also re-derives the tiles, coalesced into one redraw.
    tileRedraw_->request();
}

void InputSrcSetDlg::FollowSignalReport(int GId, int PId)
{
    // When oweWhileHidden() is true, nothing is drawn now; signalRedraw_ later runs RedrawSignals,
    // which draws every port from the record.
    if (!signalRedraw_->oweWhileHidden()) {
        On_SigUIRefreshInputSignal(GId, PId);
        return;
    }
    // The tiles' validity reaches the layer panel of the page that is up.
    tileRedraw_->request();
}

void InputSrcSetDlg::RedrawSignals()
{
    // The active port last: its report decides what the cell shows of the
    // input, as at the end of a read-back.
    const MData& d = Page::CurrentRecord();
    // An input without a usable active port has all its ports drawn, with none of them singled out
    // as last.
    for (int i = 0; i < kInputs; ++i) {
        const int active = PortRules::ActivePort(d, i);
        for (int p = 0; p < kPorts; ++p)
            if (p != active)
                On_SigUIRefreshInputSignal(i, p);
        if (active >= 0)
            On_SigUIRefreshInputSignal(i, active);
    }
}

void InputSrcSetDlg::On_SigClickInputSubSrc(int idx, int SubId)
{
    if (!IsCell(idx) || SubId < 0 || SubId >= InputSrcCell::kSubCells)
        return;
    // A click on a tile slot toggles the tile's whole source row, taking the visibility of its
    // first button as the state of the row. It also remembers the cell and slot, which
    // OnClickedTileSelectBtn needs.
    if (IsTile(idx)) {
        // The column edits no tile: it has no source rows.
        if (column_)
            return;
        const int row = TileOf(idx);
        const bool shown = tileButtons_[8 * row]->isVisible();
        for (int s = 0; s < 8; ++s)
            tileButtons_[8 * row + s]->setVisible(!shown);
        editedCell_ = idx;
        editedSlot_ = SubId;
        return;
    }
    if (SubId >= kPorts)
        return;
    MData& d = Page::CurrentRecord();
    InputPortCfg& port = d.M_InputData.port[idx];
    // The record changes before the command is sent, so the redraw below already treats SubId as
    // the active port.
    port.actId = uint8_t(SubId);
    // The command carries two bytes: the input index, then the port.
    const uint8_t buf[2] = {uint8_t(idx), uint8_t(SubId)};
    SendCommand(buf, SEND_INPUTPORTCMD, nullptr, QString());
    InputSrcCell* c = cells_[idx];
    c->SetInputType(port.inputType[SubId]);
    c->SetSrcLabel(InputLabel(idx, port.inputType[SubId], port.chnlId[SubId]));
    c->activePort = SubId;
    On_SigUIRefreshInputSignal(idx, SubId);
    emit SigChangeInputSubSrc(idx, SubId);
}

void InputSrcSetDlg::On_SigRenameInputSrc(int idx, QString Str)
{
    if (!IsCell(idx))
        return;
    // Emitted before the record changes; nothing is sent to the device here.
    emit SigRenameInputSrc(idx, Str);
    MData& d = Page::CurrentRecord();
    if (IsInput(idx))
        d.M_InputData.port[idx].inputRename = Str;
    else
        d.M_InputData.tile[TileOf(idx)].name = Str;
}

void InputSrcSetDlg::On_SigUIRefreshInputCrop(int Gid, int Pid)
{
    // Crop and EDID reports redraw a panel only while it is shown.
    if (crop_ && crop_->isVisible())
        crop_->refreshFor(Gid, Pid);
}

void InputSrcSetDlg::On_SigUIRefreshInputEdid(int Gid, int Pid)
{
    if (edid_ && edid_->isVisible())
        edid_->refreshFor(Gid, Pid);
}

void InputSrcSetDlg::On_SigRenameToInputSrc(int idx, QString Str)
{
    // Renames from elsewhere change the label only.
    SetInputName(idx, Str);
}

// --- Tile editor -------------------------------------------------------

void InputSrcSetDlg::OnClickedTileSelectBtn()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    // Acts only for a tile button, after a tile slot has been picked with On_SigClickInputSubSrc.
    if (!button || column_ || !IsTile(editedCell_) || editedSlot_ < 0 || editedSlot_ >= 4)
        return;
    bool ok = false;
    const int n = button->objectName().toInt(&ok);
    if (!ok || n < 0 || n >= kTileButtons)
        return;
    const int row = n / 8, source = n % 8;
    for (int s = 0; s < 8; ++s)
        tileButtons_[8 * row + s]->hide();

    InputSrcCell* c = cells_[editedCell_];
    const TileRules::Slots now = HeldSlots(TileOf(editedCell_));
    TileRules::Slots cand = now;
    // The candidate is the tile's current slots with the edited slot replaced by the chosen
    // source.
    cand[editedSlot_] = uint8_t(source);
    int k = 0;
    for (uint8_t v : cand)
        k += v < TileRules::kSources ? 1 : 0;
    const bool valid = TileRules::SlotsValid(Page::CurrentRecord(), cand);
    c->SetApplyEnabled(valid);
    // A lone first source is accepted even if SlotsValid rejects it, so the operator can start
    // building a tile; picking it also enables the next slot.
    if (k == 1 || valid) {
        if (editedSlot_ < 3)
            c->SetSubEnabled(editedSlot_ + 1, true);
        c->SetSubSource(editedSlot_, source);
        c->SetSubText(editedSlot_, button->text());
        return;
    }
    // A rejected pick leaves the slot as it was, and Apply follows the validity of the unchanged
    // slots.
    c->SetApplyEnabled(TileRules::SlotsValid(Page::CurrentRecord(), now));
}

void InputSrcSetDlg::On_SigConfirmBtn(int Gid)
{
    if (!IsTile(Gid))
        return;
    MData& d = Page::CurrentRecord();
    InputTileCfg& tile = d.M_InputData.tile[TileOf(Gid)];
    InputSrcCell* c = cells_[Gid];
    int k = 0;
    // A slot is written at its own index; a slot without a valid source leaves tile.input[i] and
    // tile.half[i] as they were. With sources {2, 5, none, none}, count becomes 2.
    for (int i = 0; i < 4; ++i) {
        const int s = c->SubSource(i);
        if (s < 0 || s >= TileRules::kSources)
            continue;
        tile.input[i] = TileRules::SourceInput(s);
        tile.half[i] = TileRules::SourceHalf(s);
        ++k;
    }
    tile.count = k;
    // Listeners are told the tile is usable only when it has more than one source.
    emit SigInputTileEnable(Gid, k > 1);
    // The whole input block is sent, not just this tile.
    SendCommand(&d.M_InputData, SEND_INPUTTILECMD, nullptr, QString());
    On_SigUIRefreshInputTile();
}

void InputSrcSetDlg::On_SigClearBtn(int Gid)
{
    if (!IsTile(Gid))
        return;
    InputSrcCell* c = cells_[Gid];
    // Only the first slot stays enabled. The commit then reads whatever sources the sub-cells
    // report afterwards.
    for (int i = 0; i < 4; ++i)
        c->SetSubEnabled(i, i == 0);
    On_SigConfirmBtn(Gid);
}

TileRules::Slots InputSrcSetDlg::HeldSlots(int t) const
{
    TileRules::Slots held;
    for (int i = 0; i < 4; ++i)
        held[i] = uint8_t(cells_[TileSlot(t)]->SubSource(i));
    return held;
}

void InputSrcSetDlg::On_SigUIRefreshInputTile()
{
    // The tiles' validity reaches the other pages at every report; a hidden
    // page draws its tile cells as it is shown.
    if (!tileCellRedraw_->oweWhileHidden())
        DrawTiles();
    ReportTiles();
}

void InputSrcSetDlg::ReportTiles()
{
    const MData& d = Page::CurrentRecord();
    for (int t = 0; t < 2; ++t) {
        // Validity is emitted for both tiles on every call, whether or not it changed.
        const bool valid = TileRules::TileValid(d, t, HeldSlots(t));
        cells_[TileSlot(t)]->SetTileValid(valid);
        emit SigInputTileEnable(TileSlot(t), valid);
    }
}

void InputSrcSetDlg::DrawTiles()
{
    const MData& d = Page::CurrentRecord();
    for (int t = 0; t < 2; ++t) {
        const InputTileCfg& tile = d.M_InputData.tile[t];
        InputSrcCell* c = cells_[TileSlot(t)];
        const TileRules::Slots sources = TileRules::SlotsOf(d, t, HeldSlots(t));
        // Only counts of 2 to 4 are drawn as a tile; any other count, including 1, is drawn as
        // empty.
        const bool filled = tile.count >= 2 && tile.count <= 4;
        const int count = filled ? tile.count : 0;
        c->SetRenameLabel(tile.name.isEmpty() ? tr("Tile %1").arg(t + 1) : tile.name);
        QString summary = QStringLiteral("Input:");
        for (int i = 0; i < 4; ++i) {
            c->SetSubSource(i, sources[i]);
            // Slots past the count read "NONE", and only the first of them is enabled. With count
            // 2, slot 2 is enabled and slot 3 is disabled.
            if (i >= count) {
                c->SetSubText(i, QStringLiteral("NONE"));
                c->SetSubEnabled(i, i == count);
                continue;
            }
            const int in = tile.input[i];
            // A slot whose input the record has no entry for keeps its text.
            if (!IsInput(in))
                continue;
            QString text;
            if (tile.half[i] != 0) {
                text = QString::asprintf("Input %d -R", in + 1);
                // The summary lists each slot in order, for example "Input:1,5R," with a trailing
                // comma.
                summary += QString::number(in + 1) + QStringLiteral("R,");
            } else if (HalfRules::WideOnActivePort(d, in)) {
                text = QString::asprintf("Input %d -L", in + 1);
                summary += QString::number(in + 1) + QStringLiteral("L,");
            } else {
                text = QString::asprintf("Input %d", in + 1);
                summary += QString::number(in + 1) + QStringLiteral(",");
            }
            c->SetSubText(i, text);
            c->SetSubEnabled(i, true);
        }
        // Apply stays disabled unless the tile is filled and its sources pass SlotsValid.
        c->SetApplyEnabled(filled && TileRules::SlotsValid(d, sources));
        c->SetSignalLabel(filled ? summary : QString());
    }
}

void InputSrcSetDlg::SetTileEnable(int idx, bool bEnable)
{
    if (IsTile(idx))
        cells_[idx]->SetTileValid(bEnable);
    // Any value set here lasts only until the coalesced redraw, which recomputes validity from the
    // record and emits it again.
    tileRedraw_->request();
}
