/*
 * Builds one input or tile cell and turns mouse actions into its signals. The constructor lays out
 * a main frame (signal lamp, name, signal and rename labels, the optional Clear and Apply buttons,
 * and a hidden right-half frame) and, unless compact, four sub-cell frames. The page drives the
 * cell through setters that change texts and looks, and SetLook keeps a copy of each look so that
 * unchanged ones cost nothing. A press on the main frame arms a drag. Moving past the start
 * distance starts a QDrag with an InputDragInfo payload, while a release without a drag reports a
 * click on area 0 or 1. Tile mode disables all but the first sub-cell and keeps the tile invalid
 * until Apply.
 */
#include "InputSrcCell.h"

#include "InputDragInfo.h"
#include "InputLook.h"
#include "Look.h"
#include "PageHelper.h"

#include <QApplication>
#include <QDrag>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace {

// Off unless asked for, like all of the program's diagnostics (README).
Q_LOGGING_CATEGORY(lcInputs, "ledz.inputs", QtInfoMsg)

QLabel* MakeLabel(QWidget* parent, const char* name, int points)
{
    // Every label starts with the light text look. The sub-cell code passes an empty name and sets
    // its own object name afterwards.
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Look::Font(points));
    label->setProperty(InputLook::kTextLook, InputLook::kLabelLight);
    return label;
}

// A signal lamp: checked while the port has a signal. The cell's sheet
// knows the lamps as its checkable buttons.
QPushButton* MakeLamp(QWidget* parent, const QString& name)
{
    // The lamp is disabled so a click cannot toggle it. Only SetSignal and SetSubSignal change its
    // checked state.
    auto* lamp = Page::NewButton(parent);
    lamp->setObjectName(name);
    lamp->setCheckable(true);
    lamp->setEnabled(false);
    lamp->setMaximumSize(16, 16);
    return lamp;
}

// A new look for one widget: its property, and one polish of that widget
// alone (the rules select by the widget's own property, so its children keep
// theirs). A redraw after a read-back sets hundreds of looks, nearly all
// unchanged: those cost nothing. shown is the look the widget was last given.
void SetLook(QWidget* w, const char* property, QString& shown, const QString& look)
{
    // The comparison is made against the cached look, not the widget's property. A null widget is
    // ignored, so callers may pass the frame of a compact cell, which does not exist.
    if (!w || shown == look)
        return;
    shown = look;
    w->setProperty(property, look);
    if (!w->testAttribute(Qt::WA_WState_Polished))
        return;  // polished with the new look when it is first shown
    // setProperty alone does not restyle a widget whose sheet selects on that property. Unpolish
    // followed by polish makes the style read it again.
    QStyle* style = w->style();
    style->unpolish(w);
    style->polish(w);
    w->update();
}

// Frames take their look from kFrameLook and texts from kTextLook, so the two wrappers only choose
// the property.
void SetFrameLook(QWidget* w, QString& shown, const QString& look)
{
    SetLook(w, InputLook::kFrameLook, shown, look);
}

void SetTextLook(QWidget* w, QString& shown, const QString& look)
{
    SetLook(w, InputLook::kTextLook, shown, look);
}

}  // namespace

// Each cached look is given the same value as the property set here, so the first SetLook with
// that value is skipped.
InputSrcCell::InputSrcCell(QWidget* parent, bool compact) : QWidget(parent)
{
    Look::SetSheets(this, {"InputSrcCell"});
    main_ = new QFrame(this);
    main_->setObjectName(QStringLiteral("IPSRCMAIN"));
    mainLook_ = InputLook::kFrameDark;
    main_->setProperty(InputLook::kFrameLook, mainLook_);
    auto* mainLayout = new QHBoxLayout(main_);
    mainLayout->setContentsMargins(2, 2, 2, 2);
    signalLamp_ = MakeLamp(main_, QStringLiteral("INPUTSIGNAL"));
    mainLayout->addWidget(signalLamp_);
    nameLabel_ = MakeLabel(main_, "IPSRCLABEL", 12);
    mainLayout->addWidget(nameLabel_);
    signalLabel_ = MakeLabel(main_, "IPSIGNALLABEL", 10);
    mainLayout->addWidget(signalLabel_);
    renameLabel_ = MakeLabel(main_, "IPSRCRENAMELABEL", 10);
    mainLayout->addWidget(renameLabel_);
    // A compact cell leaves both buttons null. Later code tests clearButton_ only and takes
    // confirmButton_ to exist with it.
    if (!compact) {
        clearButton_ = Page::NewButton(main_);
        clearButton_->setObjectName(QStringLiteral("INPUTCLEAR"));
        confirmButton_ = Page::NewButton(main_);
        confirmButton_->setObjectName(QStringLiteral("INPUTCONFIRM"));
        for (QPushButton* b : {clearButton_, confirmButton_})
            Look::SetLook(b, "page");
        for (QPushButton* button : {clearButton_, confirmButton_}) {
            button->setMaximumSize(50, 32);
            button->setFont(Look::Font(12));
            mainLayout->addWidget(button);
        }
        connect(clearButton_, &QPushButton::clicked, this, &InputSrcCell::OnClickClearBtn);
        connect(confirmButton_, &QPushButton::clicked, this, &InputSrcCell::OnClickConfirmBtn);
    }
    // This frame shows the right half of a split input. It stays hidden until SetSplit(true), and
    // onRightPart treats a hidden frame as absent.
    auto* right = new QFrame(main_);
    right->setObjectName(QStringLiteral("IPSRCRIGHT"));
    rightLook_ = InputLook::kFrameRight;
    right->setProperty(InputLook::kFrameLook, rightLook_);
    auto* rightLayout = new QHBoxLayout(right);
    rightLabel_ = MakeLabel(right, "IPSRCLABELR", 12);
    rightLayout->addWidget(rightLabel_);
    right->hide();
    mainLayout->addWidget(right);
    right_ = right;

    // The !compact condition leaves every sub-cell pointer null in a compact cell. Each sub-cell
    // setter tests the pointer.
    for (int i = 0; i < kSubCells && !compact; ++i) {
        subs_[i] = new QFrame(this);
        subs_[i]->setObjectName(QStringLiteral("SubFrame%1").arg(i));
        subLooks_[i] = InputLook::kFrameDark;
        subs_[i]->setProperty(InputLook::kFrameLook, subLooks_[i]);
        auto* layout = new QHBoxLayout(subs_[i]);
        subLamps_[i] = MakeLamp(subs_[i], QStringLiteral("SubCellSignalBtn%1").arg(i));
        layout->addWidget(subLamps_[i], 1);
        QLabel* label = MakeLabel(subs_[i], "", 12);
        label->setObjectName(QStringLiteral("SubCell%1").arg(i));
        label->setText(QStringLiteral("NONE"));
        layout->addWidget(label, 2);
        subLabels_[i] = label;
        subTextLooks_[i] = InputLook::kLabelLight;
    }

    // The main frame gets stretch 10 and each sub-cell stretch 1, so with four sub-cells the main
    // part takes 10 of 14 shares.
    auto* row = new QHBoxLayout(this);
    row->setSpacing(10);
    row->addWidget(main_, 10);
    for (QFrame* sub : subs_)
        if (sub)
            row->addWidget(sub, 1);
    retranslate();
}

// nameText_ is kept so a later SetSplit can rebuild the "-L" and "-R" texts from it.
void InputSrcCell::SetSrcLabel(const QString& text)
{
    nameText_ = text;
    nameLabel_->setText(text);
}

void InputSrcCell::SetSrcLabel(const QString& text, bool split)
{
    nameText_ = text;
    SetSplit(split);
}

InputSrcCell::~InputSrcCell()
{
    // QWidget's destructor hides the cell and deletes its children after this
    // part of the cell is gone: the rename editor's focus-out (editingFinished)
    // and any other child's signal would run a slot of a half-destroyed cell,
    // and could report a rename during teardown.
    const QList<QObject*> kids = findChildren<QObject*>();
    // Each child's connections to this cell are cut before the base destructor runs, so no child
    // signal can reach a slot of this cell.
    for (QObject* kid : kids)
        disconnect(kid, nullptr, this, nullptr);
}

void InputSrcCell::SetRenameLabel(const QString& text)
{
    renameLabel_->setText(text);
}

void InputSrcCell::SetSignalLabel(const QString& text)
{
    signalLabel_->setText(text);
}

void InputSrcCell::SetSignal(bool on)
{
    signalLamp_->setChecked(on);
}

// An index outside 0..3, or any index in a compact cell, is ignored.
void InputSrcCell::SetSubSignal(int sub, bool on)
{
    if (sub >= 0 && sub < kSubCells && subLamps_[sub])
        subLamps_[sub]->setChecked(on);
}

void InputSrcCell::SetSubText(int sub, const QString& text)
{
    if (sub < 0 || sub >= kSubCells || !subLabels_[sub])
        return;
    subLabels_[sub]->setText(text);
}

// The first count sub-cells are shown: count 2 shows 0 and 1 and hides 2 and 3. Count 0 also hides
// Clear and Apply, and a larger count does not show them again.
void InputSrcCell::SetSubCount(int count)
{
    for (int i = 0; i < kSubCells; ++i)
        if (subs_[i])
            subs_[i]->setVisible(i < count);
    if (count == 0 && clearButton_) {
        clearButton_->hide();
        confirmButton_->hide();
    }
}

// The source is stored even in a compact cell, which has no sub-cell frames.
void InputSrcCell::SetSubSource(int sub, int source)
{
    if (sub >= 0 && sub < kSubCells)
        subSource_[sub] = source;
}

int InputSrcCell::SubSource(int sub) const
{
    // An index outside 0..3 reads as kNoSource (255).
    return sub >= 0 && sub < kSubCells ? subSource_[sub] : kNoSource;
}

// A disabled sub-cell takes the disabled look whether or not it is selected. Its subSelected_ flag
// is kept, so enabling it again brings back the accent.
void InputSrcCell::SetSubEnabled(int sub, bool enabled)
{
    if (sub < 0 || sub >= kSubCells || !subs_[sub])
        return;
    QFrame* frame = subs_[sub];
    QLabel* label = subLabels_[sub];
    frame->setEnabled(enabled);
    if (enabled && subSelected_[sub]) {
        SetFrameLook(frame, subLooks_[sub], InputLook::kFrameAccent);
        SetTextLook(label, subTextLooks_[sub], InputLook::kLabelDark);
    } else {
        SetFrameLook(frame, subLooks_[sub],
                     enabled ? InputLook::kFrameDark : InputLook::kFrameDisabled);
        SetTextLook(label, subTextLooks_[sub], InputLook::kLabelLight);
    }
}

// Disabled or missing sub-cells are skipped, so their looks and flags stay as they were. The
// chosen index is marked and given the accent even when disabled or absent.
void InputSrcCell::SelectSub(int sub, bool notify)
{
    if (sub < 0 || sub >= kSubCells)
        return;
    for (int i = 0; i < kSubCells; ++i) {
        if (!subs_[i] || !subs_[i]->isEnabled())
            continue;
        // The chosen sub-cell goes straight to its own look: through the
        // others' and back would polish it twice at every read-back.
        if (i != sub) {
            SetFrameLook(subs_[i], subLooks_[i], InputLook::kFrameDark);
            SetTextLook(subLabels_[i], subTextLooks_[i], InputLook::kLabelLight);
        }
        subSelected_[i] = false;
    }
    subSelected_[sub] = true;
    SetFrameLook(subs_[sub], subLooks_[sub], InputLook::kFrameAccent);
    SetTextLook(subLabels_[sub], subTextLooks_[sub], InputLook::kLabelDark);
    // SetTileMode passes notify false, so a selection made by the code emits nothing.
    if (notify)
        emit SigClickInputSubSrc(index, sub);
}

// Area 0 accents the main frame and area 1 the right half. Any other area, while selected, updates
// only selected_. When unselected, the main frame is dark, or has the invalid look while
// tileValid_ is false.
void InputSrcCell::SetSelected(bool selected, int area)
{
    selected_ = selected;
    QWidget* right = rightPart();
    if (selected) {
        if (area == 0) {
            SetFrameLook(main_, mainLook_, InputLook::kFrameAccent);
            SetFrameLook(right, rightLook_, InputLook::kFrameRight);
        } else if (area == 1) {
            SetFrameLook(main_, mainLook_, InputLook::kFrameDark);
            SetFrameLook(right, rightLook_, InputLook::kFrameAccent);
        }
        return;
    }
    SetFrameLook(main_, mainLook_, tileValid_ ? InputLook::kFrameDark : InputLook::kFrameInvalid);
    SetFrameLook(right, rightLook_, InputLook::kFrameRight);
}

// The right frame is shown or hidden with split. When unsplit, rightLabel_ keeps its old text
// while hidden.
void InputSrcCell::SetSplit(bool split)
{
    split_ = split;
    rightPart()->setVisible(split);
    if (split) {
        nameLabel_->setText(nameText_ + QStringLiteral("-L"));
        rightLabel_->setText(nameText_ + QStringLiteral("-R"));
    } else {
        nameLabel_->setText(nameText_);
    }
}

// In tile mode clickable is false, so a release emits no click, and only sub-cell 0 stays enabled.
// The frame look is not refreshed here; SetTileValid or SetSelected does that.
void InputSrcCell::SetTileMode(bool tile)
{
    tileMode = tile;
    if (clearButton_) {
        clearButton_->setVisible(tile);
        confirmButton_->setVisible(tile);
    }
    signalLamp_->setVisible(!tile);
    if (tile) {
        tileValid_ = false;
        for (int i = 0; i < kSubCells; ++i) {
            if (subLamps_[i])
                subLamps_[i]->hide();
            SetSubEnabled(i, i == 0);
        }
        clickable = false;
    } else {
        clickable = true;
        // Leaving tile mode selects sub-cell 0 without a signal.
        SelectSub(0, false);
    }
}

void InputSrcCell::SetTileValid(bool valid)
{
    // SetSelected is called again with area 0, so a selected cell gets the accent on its main
    // frame.
    tileValid_ = valid;
    SetSelected(selected_, 0);
}

void InputSrcCell::SetApplyEnabled(bool enabled)
{
    if (confirmButton_)
        confirmButton_->setEnabled(enabled);
}

void InputSrcCell::SetInputType(int type)
{
    inputType_ = type;
}

void InputSrcCell::SetDraggable(bool on)
{
    draggable_ = on;
}

QWidget* InputSrcCell::rightPart() const
{
    return right_;
}

// right_ is a child of main_, so mapTo gives its corner in cell coordinates before the hit test.
bool InputSrcCell::onRightPart(const QPoint& pos) const
{
    const QWidget* right = rightPart();
    if (!right->isVisible())
        return false;
    return QRect(right->mapTo(this, QPoint(0, 0)), right->size()).contains(pos);
}

// The half comes from where the press fell. For example, a press on the right frame of a split
// input gives half 1 and split 1.
QByteArray InputSrcCell::DragPayload(const QPoint& pos) const
{
    InputDragInfo info;
    info.source = index;
    info.port = activePort;
    info.half = onRightPart(pos) ? 1 : 0;
    info.split = split_ ? 1 : 0;
    info.type = inputType_;
    return info.toBytes();
}

void InputSrcCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    // main_ is a direct child, so its geometry is already in cell coordinates.
    if (main_->geometry().contains(p)) {
        setFocus(Qt::MouseFocusReason);
        // A press that does not arm a drag leaves dragDone_ true from the last release, so neither
        // a move nor the release acts on it.
        if (!draggable_ || (tileMode && !tileValid_))
            return;
        dragDone_ = false;
        pressPos_ = p;
        return;
    }
    // A sub-cell is chosen on press, not on release, and only while it is enabled and visible.
    for (int i = 0; i < kSubCells; ++i) {
        if (subs_[i] && subs_[i]->geometry().contains(p) && subs_[i]->isEnabled() &&
            subs_[i]->isVisible()) {
            SelectSub(i, true);
            return;
        }
    }
}

void InputSrcCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    // A click is reported only when the release falls inside the main frame, no drag has started,
    // and the cell is clickable. Setting dragDone_ afterwards disarms the next move.
    if (main_->geometry().contains(p) && !dragDone_ && clickable)
        emit ClickInputSrcEvent(index, onRightPart(p) ? 1 : 0);
    dragDone_ = true;
}

void InputSrcCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Only a double-click on the rename label opens the editor. The editor is created once,
    // reused, and laid over the label's rectangle.
    QLabel* label = renameLabel_;
    const QRect rect(label->mapTo(this, QPoint(0, 0)), label->size());
    if (!rect.contains(event->pos()))
        return;
    qCDebug(lcInputs, "mouseDoubleClickEvent IPSRCRENAMELABEL");
    if (!renameEdit_) {
        renameEdit_ = new QLineEdit(this);
        Look::SetLook(renameEdit_, "field");
        renameEdit_->setFont(Look::Font(12));
        connect(renameEdit_, &QLineEdit::editingFinished, this, &InputSrcCell::RenameEditFinished);
    }
    label->hide();
    renameEdit_->setGeometry(rect);
    renameEdit_->setText(label->text());
    renameEdit_->show();
    renameEdit_->raise();
    renameEdit_->setFocus(Qt::MouseFocusReason);
    renameEdit_->selectAll();
}

void InputSrcCell::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint d = event->pos() - pressPos_;
    // For example, with a start distance of 10, a move of (6,5) has a Manhattan length of 11 and
    // starts the drag. dragDone_ stops a second drag from the same press.
    if (d.manhattanLength() < QApplication::startDragDistance() || dragDone_)
        return;
    dragDone_ = true;
    startDrag();
}

void InputSrcCell::startDrag()
{
    // The payload uses pressPos_, not the current position, so the half is where the press fell.
    // exec blocks until the drop ends and offers only LinkAction.
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(InputDragInfo::kFormat), DragPayload(pressPos_));
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap(QStringLiteral(":/res/Image/DrageBmp.bmp"))
                        .scaled(30, 40, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    drag->setHotSpot(QPoint(15, 30));
    drag->exec(Qt::LinkAction);
}

void InputSrcCell::OnClickClearBtn()
{
    // The slot texts, sources and selection flags are reset. The sub-cell frame looks stay as they
    // were until SetSubEnabled or SelectSub runs.
    for (int i = 0; i < kSubCells; ++i) {
        SetSubText(i, QStringLiteral("NONE"));
        subSource_[i] = kNoSource;
        subSelected_[i] = false;
    }
    SetApplyEnabled(false);
    tileValid_ = false;
    SetSelected(selected_, 0);
    emit SigInputClearBtn(index);
}

void InputSrcCell::OnClickConfirmBtn()
{
    // The tile is marked valid here before the page is told. The page can undo this with
    // SetTileValid.
    tileValid_ = true;
    SetSelected(selected_, 0);
    emit SigInputApplyBtn(index);
}

void InputSrcCell::RenameEditFinished()
{
    // editingFinished also comes when the hidden editor loses the focus.
    if (!renameEdit_->isVisible())
        return;
    // Hiding the editor first makes the editingFinished that the lost focus may send return early.
    // The rename is reported even when the text is unchanged.
    renameEdit_->hide();
    QLabel* label = renameLabel_;
    const QString text = renameEdit_->text();
    label->setText(text);
    label->show();
    emit SigRenameInputSrc(index, text);
}

void InputSrcCell::retranslate()
{
    // A compact cell has no buttons, so there is nothing to translate.
    if (!clearButton_)
        return;
    clearButton_->setText(tr("Clear"));
    confirmButton_->setText(tr("Apply"));
}

void InputSrcCell::changeEvent(QEvent* event)
{
    // LanguageChange arrives when a translator is installed or removed. The event still goes on to
    // the base class.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
