/*
 * The resolution sub-panel of the output settings: a grid of checkable preset buttons, plus a
 * custom group of active size, rate and advanced timing edits. The mode (0 for DVI, any other
 * value for HDMI) chooses the button set: in DVI, button k shows table entry k and button 17 is
 * the custom one; in HDMI, button k shows entry k + 17 and button 10 is the custom one. A preset
 * click or "Set" writes the current record's OutputResoCfg and sends it with command
 * SEND_OUTPUTRESOCMD. Refresh, run on the middle handler's signal, redraws only from that record.
 * Each finished edit is checked against the others by OutputTimingRules::Correct.
 */
#include "OutputResoDlg.h"

#include "Look.h"
#include "MiddleHandler.h"
#include "OutputTimingRules.h"
#include "PageHelper.h"
#include "SendCommand.h"
#include "TitleBar.h"
#include "Unchanged.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

using OutputTimingRules::Field;

namespace {

// The device knows the timing behind each preset index; the panel sends only
// the index. 10 and 26 carry the same label: the DVI and the HDMI default.
const char* const kLabels[OutputResoDlg::kTableSize] = {
    "1024 x 768 60Hz",   "1280 x 1024 60Hz",
    "1024 x 768 120Hz",  "1280 x 720 59.94Hz",
    "1280 x 720 60Hz",   "2048 x 1920 60Hz",
    "1600 x 1200 60Hz",  "1600 x 1200 60Hz Rdc",
    "1680 x 1050 60Hz",  "1920 x 1080 59.94Hz",
    "1920 x 1080 60Hz",  "1920 x 1080 50Hz",
    "1920 x 1200 60Hz",  "1936 x 1280 60Hz",
    "2048 x 1152 60Hz",  "1024 x 1280 60Hz",
    "1536 x 1536 60Hz",  "3840 x 1080 60Hz",
    "3840 x 2160 60Hz",  "3840 x 2160 30Hz",
    "4096 x 1280 60Hz",  "4096 x 2160 60Hz",
    "4096 x 2160 30Hz",  "2560 x 1080 120Hz",
    "1920 x 1080 120Hz", "2560 x 1440 90Hz",
    "1920 x 1080 60Hz",  QT_TRANSLATE_NOOP("OutputResoDlg", "Custom Reso.")};

// The HDMI set shows the table from this entry on.
constexpr int kHdmiFirstEntry = 17;
// These are button numbers, not table entries. DVI button 17 and HDMI button 10 show the custom
// label. The defaults, button 10 in DVI and button 9 in HDMI (entry 26), are the two "1920 x 1080
// 60Hz" entries.
constexpr int kDviCustomButton = 17;
constexpr int kHdmiCustomButton = 10;
constexpr int kDviDefaultButton = 10;
constexpr int kHdmiDefaultButton = 9;

// Command type 15's first address byte: what the device takes the timing from.
constexpr uint8_t kPresetTiming = 0;
// Custom sends the active size and rate; advanced also sends totals, sync widths and back porches,
// as on_pushButton_clicked fills them.
constexpr uint8_t kCustomTiming = 1;
constexpr uint8_t kAdvancedTiming = 2;

// Up to six significant digits, with trailing zeros dropped: 59.94 gives "59.94" and 60.0 gives
// "60".
QString RateText(double hz)
{
    return QString::number(hz, 'g', 6);
}

}  // namespace

// The form's widgets, by the form's object names.
struct OutputResoDlg::Form {
    QGroupBox* groupBox = nullptr;
    QGroupBox* AdvGBox = nullptr;
    QPushButton* pushButton = nullptr;
    // The checked state of "Advance" both shows AdvGBox and picks the advanced timing kind, in Set
    // and in the edit check.
    QPushButton* pushButton_2 = nullptr;
    QLabel* labels[9] = {};
    // Hact, Vact, FPS, H tot, V tot, H Sync, V Sync, Hbp, Vbp: the order of
    // OutputTimingRules::Field.
    QLineEdit* edits[9] = {};
    // What each edit showed when its value was last known good: a refresh
    // or a finished check. An edit whose check cannot run goes back to it.
    QString valid[9];

    QLineEdit* edit(Field f) const { return edits[int(f)]; }
};

namespace {

// The object names matter: connectSlotsByName binds each on_lineEdit..._editingFinished slot by
// the edit's name, so lineEdit_13 is the rate.
struct EditSpec {
    const char* edit;
    const char* label;
    const char* text;
};

// In the order of OutputTimingRules::Field.
const EditSpec kEdits[9] = {
    {"lineEdit", "label", QT_TRANSLATE_NOOP("OutputResoDlg", "Hact")},
    {"lineEdit_2", "label_2", QT_TRANSLATE_NOOP("OutputResoDlg", "Vact")},
    {"lineEdit_13", "label_3", QT_TRANSLATE_NOOP("OutputResoDlg", "FPS")},
    {"lineEdit_7", "label_7", QT_TRANSLATE_NOOP("OutputResoDlg", "H tot")},
    {"lineEdit_8", "label_8", QT_TRANSLATE_NOOP("OutputResoDlg", "V tot")},
    {"lineEdit_9", "label_9", QT_TRANSLATE_NOOP("OutputResoDlg", "H Sync")},
    {"lineEdit_10", "label_10", QT_TRANSLATE_NOOP("OutputResoDlg", "V Sync")},
    {"lineEdit_11", "label_11", QT_TRANSLATE_NOOP("OutputResoDlg", "Hbp")},
    {"lineEdit_12", "label_12", QT_TRANSLATE_NOOP("OutputResoDlg", "Vbp")},
};

}  // namespace

OutputResoDlg::OutputResoDlg(QWidget* parent) : QWidget(parent), ui(new Form)
{
    setObjectName(QStringLiteral("OutputResoDlg"));
    Look::SetSheets(this, {"OutputResoDlg"});
    resize(721, 421);

    // Each entry's index equals its position, so a preset's resoId is its table entry. Only the
    // custom label is translated.
    for (int k = 0; k < kTableSize; ++k) {
        resoTable[k].index = k;
        resoTable[k].label = QString::fromLatin1(kLabels[k]);
    }
    resoTable[kCustomResoId].label = tr(kLabels[kCustomResoId]);

    // The resolution buttons: six rows, column by column.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(20);
    for (int i = 0; i < kButtonCount; ++i) {
        // The button's number becomes its object name, which OnClickedResoBtn reads back with
        // toInt.
        QPushButton* b = Page::MakeButton(this, QByteArray::number(i).constData(), true);
        b->setAutoExclusive(true);
        b->setProperty("resoButton", true);
        Look::SetLook(b, "page wide");
        b->setText(resoTable[i].label);
        b->setFixedHeight(32);
        b->setFont(Look::Font(12));
        connect(b, SIGNAL(clicked()), this, SLOT(OnClickedResoBtn()));
        // Six rows, filled column by column: button 7 goes to row 1, column 1.
        buttons->addWidget(b, i % 6, i / 6);
        resoButtons[i] = b;
    }
    // Entry 2 is not offered until the DVI set is chosen.
    resoButtons[2]->hide();
    // This is only a starting check; SetMode or Refresh replaces it.
    resoButtons[0]->setChecked(true);

    // The custom group: active size and rate, "Set" and "Advance" beside the
    // advanced timings.
    ui->groupBox = new QGroupBox(this);
    ui->groupBox->setObjectName(QStringLiteral("groupBox"));
    ui->AdvGBox = new QGroupBox(ui->groupBox);
    ui->AdvGBox->setObjectName(QStringLiteral("AdvGBox"));
    for (QGroupBox* g : {ui->groupBox, ui->AdvGBox})
        Look::SetMeasuredLook(g, "group panel lightLabels");
    // The size and timing edits take whole numbers from 0 to 9999, so they fit the record's
    // uint16_t fields. The rate takes up to two decimals.
    auto* intValidator = new QIntValidator(0, 9999, this);
    auto* rateValidator = new QDoubleValidator(0, 9999, 2, this);
    rateValidator->setNotation(QDoubleValidator::StandardNotation);
    // The rate is read back with the C locale's decimal point.
    rateValidator->setLocale(QLocale::c());
    for (int i = 0; i < 9; ++i) {
        // Hact, Vact and Rate go in the custom group and the six timings in AdvGBox, so hiding
        // AdvGBox hides just the advanced edits.
        QWidget* owner = i < 3 ? ui->groupBox : ui->AdvGBox;
        ui->labels[i] = new QLabel(owner);
        ui->labels[i]->setObjectName(QLatin1String(kEdits[i].label));
        ui->edits[i] = new QLineEdit(owner);
        Look::SetLook(ui->edits[i], "field");
        ui->edits[i]->setObjectName(QLatin1String(kEdits[i].edit));
        ui->edits[i]->setFixedSize(50, 32);
        ui->edits[i]->setAlignment(Qt::AlignCenter);
        ui->edits[i]->setValidator(i == int(Field::Rate) ? static_cast<QValidator*>(rateValidator)
                                                         : intValidator);
    }
    ui->pushButton = Page::MakeButton(ui->groupBox, "pushButton", false);
    ui->pushButton_2 = Page::MakeButton(ui->groupBox, "pushButton_2", true);
    for (QPushButton* b : {ui->pushButton, ui->pushButton_2}) {
        b->setMinimumSize(120, 32);
        Look::SetLook(b, "page wide");
        b->setFont(Look::Font(12));
    }

    auto* size = new QHBoxLayout;
    for (Field f : {Field::Hact, Field::Vact, Field::Rate}) {
        size->addWidget(ui->labels[int(f)]);
        size->addWidget(ui->edit(f));
    }
    auto* advGrid = new QGridLayout(ui->AdvGBox);
    // Row r pairs a horizontal field (columns 0 and 1) with its vertical partner (columns 2 and
    // 3).
    const Field advRows[3][2] = {
        {Field::Htotal, Field::Vtotal}, {Field::Hsync, Field::Vsync}, {Field::Hbp, Field::Vbp}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            advGrid->addWidget(ui->labels[int(advRows[r][c])], r, 2 * c);
            advGrid->addWidget(ui->edit(advRows[r][c]), r, 2 * c + 1);
        }
    auto* setAdvance = new QVBoxLayout;
    setAdvance->addWidget(ui->pushButton);
    setAdvance->addWidget(ui->pushButton_2);
    auto* lower = new QHBoxLayout;
    lower->addLayout(setAdvance, 1);
    lower->addWidget(ui->AdvGBox, 1);
    auto* custom = new QVBoxLayout(ui->groupBox);
    custom->addLayout(size);
    custom->addLayout(lower);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 26, 9, 9);
    layout->addLayout(buttons, 2);
    layout->addWidget(ui->groupBox, 1);

    titleBar_ = Page::AddSubPageTitleBar(this);

    // This runs after every label and button exists. The groups stay hidden until a mode or
    // refresh shows the custom button checked. connectSlotsByName comes after all object names are
    // set.
    retranslate();
    ui->AdvGBox->hide();
    ui->groupBox->hide();
    QMetaObject::connectSlotsByName(this);
    connect(MiddleHandler::GetInstance(), SIGNAL(SigUIRefreshOutputReso()), this,
            SLOT(On_SigUIRefreshOutputReso()));
}

OutputResoDlg::~OutputResoDlg()
{
    delete ui;
}

void OutputResoDlg::retranslate()
{
    setWindowTitle(tr("Form"));
    ui->groupBox->setTitle(tr("自定义分辨率"));
    ui->AdvGBox->setTitle(tr("Advance"));
    ui->pushButton->setText(tr("Set"));
    ui->pushButton_2->setText(tr("Advance"));
    for (int i = 0; i < 9; ++i)
        ui->labels[i]->setText(tr(kEdits[i].text));
}

// Mode 0 gives button 17; any other mode gives button 10.
int OutputResoDlg::customButton() const
{
    return mode == 0 ? kDviCustomButton : kHdmiCustomButton;
}

void OutputResoDlg::showDviSet(int checkedEntry)
{
    // Every button is shown, including the ones the HDMI set or the constructor hid.
    for (int k = 0; k < kButtonCount; ++k) {
        resoButtons[k]->show();
        // Straight to its label: through the table's entry and back would
        // repaint the button at every redraw.
        resoButtons[k]->setText(resoTable[k == kDviCustomButton ? kCustomResoId : k].label);
    }
    checkOnly(checkedEntry);
}

void OutputResoDlg::showHdmiSet(int checkedButton)
{
    // Buttons 0 to 9 show entries 17 to 26, button 10 the custom label, and the rest are hidden.
    for (int k = 0; k <= kHdmiCustomButton; ++k) {
        // Every button of the set, whichever set was shown before.
        resoButtons[k]->show();
        resoButtons[k]->setText(
            resoTable[k == kHdmiCustomButton ? kCustomResoId : k + kHdmiFirstEntry].label);
    }
    for (int k = kHdmiCustomButton + 1; k < kButtonCount; ++k)
        resoButtons[k]->hide();
    checkOnly(checkedButton);
}

// A negative number leaves the checks as they are. Any other number checks only that button, so a
// number past the last button leaves none checked.
void OutputResoDlg::checkOnly(int button)
{
    if (button < 0)
        return;
    // Auto-exclusive buttons cannot be all unchecked by setChecked(false) on
    // the checked one; switching exclusivity off for the pass can.
    for (int k = 0; k < kButtonCount; ++k) {
        resoButtons[k]->setAutoExclusive(false);
        resoButtons[k]->setChecked(k == button);
        resoButtons[k]->setAutoExclusive(true);
    }
}

void OutputResoDlg::showCustomGroupIfChecked(int custom)
{
    ui->groupBox->setVisible(resoButtons[custom]->isChecked());
}

// With reset, the set's default button is checked. Without it, whichever button was checked stays
// checked. Either way, the custom group follows the custom button.
void OutputResoDlg::SetMode(int m, bool reset)
{
    mode = m;
    if (mode == 0) {
        showDviSet(reset ? kDviDefaultButton : -1);
        showCustomGroupIfChecked(kDviCustomButton);
    } else {
        showHdmiSet(reset ? kHdmiDefaultButton : -1);
        showCustomGroupIfChecked(kHdmiCustomButton);
    }
}

void OutputResoDlg::Refresh()
{
    // Rate is kept in hundredths: fps 5994 shows "59.94". Each shown text also becomes the
    // fallback for a failed check.
    const OutputResoCfg& r = Page::CurrentRecord().M_OutputData.M_OutputResoCfg;
    const int values[9] = {r.hact, r.vact, 0, r.htotal, r.vtotal, r.hsync, r.vsync, r.hbp, r.vbp};
    for (int i = 0; i < 9; ++i) {
        const QString text =
            i == int(Field::Rate) ? RateText(r.fps / 100.0) : QString::number(values[i]);
        Unchanged::SetText(ui->edits[i], text);
        ui->valid[i] = text;
    }
    if (r.outputMode == 0) {
        // Entry 17 is not offered in the DVI set: its button is the custom one.
        const bool custom = r.resoId == kCustomResoId || r.resoId == kDviCustomButton;
        const bool preset = r.resoId >= 0 && r.resoId < kDviCustomButton;
        showDviSet(custom ? kDviCustomButton : preset ? r.resoId : kButtonCount);
        showCustomGroupIfChecked(kDviCustomButton);
    } else {
        // For example, resoId 26 gives k = 9 and checks button 9. A DVI entry such as 5 gives k =
        // -12 and checks none. k = 10 checks the custom button.
        const int k = r.resoId - kHdmiFirstEntry;
        showHdmiSet(k >= 0 && k <= kHdmiCustomButton ? k : kButtonCount);
        showCustomGroupIfChecked(kHdmiCustomButton);
    }
}

void OutputResoDlg::On_SigUIRefreshOutputReso()
{
    Refresh();
}

void OutputResoDlg::OnClickedResoBtn()
{
    // Only a button's click is handled; a direct call has no sender button and does nothing.
    auto* b = qobject_cast<QPushButton*>(sender());
    if (!b)
        return;
    bool ok = false;
    const int n = b->objectName().toInt(&ok);
    if (!ok || n < 0 || n >= kButtonCount)
        return;
    // The custom button only opens the group and sends nothing; "Set" sends the custom timing.
    if (n == customButton()) {
        ui->groupBox->show();
        return;
    }
    // For example, HDMI button 3 maps to entry 20, "4096 x 1280 60Hz". Entries at or past the
    // custom id are never sent as presets.
    const int entry = mode == 0 ? n : n + kHdmiFirstEntry;
    if (entry >= kCustomResoId)
        return;
    ui->groupBox->hide();
    OutputResoCfg& r = Page::CurrentRecord().M_OutputData.M_OutputResoCfg;
    // The record is changed before the send, which takes its address.
    r.resoId = resoTable[entry].index;
    const uint8_t addr[3] = {kPresetTiming, 0, 0};
    SendCommand(&r, SEND_OUTPUTRESOCMD, addr, QString());
}

void OutputResoDlg::on_pushButton_clicked()
{
    OutputResoCfg& r = Page::CurrentRecord().M_OutputData.M_OutputResoCfg;
    uint8_t kind = kCustomTiming;
    // Hact, Vact and rate are always read. An empty edit reads as 0. Without "Advance", the record
    // keeps its earlier advanced timings.
    r.hact = uint16_t(ui->edit(Field::Hact)->text().toInt());
    r.vact = uint16_t(ui->edit(Field::Vact)->text().toInt());
    // Rounded, not truncated: "59.94" read as a float is 59.9399986.
    r.fps = OutputTimingRules::RateToHundredths(ui->edit(Field::Rate)->text().toFloat());
    if (ui->pushButton_2->isChecked()) {
        kind = kAdvancedTiming;
        r.htotal = uint16_t(ui->edit(Field::Htotal)->text().toInt());
        r.hsync = uint16_t(ui->edit(Field::Hsync)->text().toInt());
        r.hbp = uint16_t(ui->edit(Field::Hbp)->text().toInt());
        r.vtotal = uint16_t(ui->edit(Field::Vtotal)->text().toInt());
        r.vsync = uint16_t(ui->edit(Field::Vsync)->text().toInt());
        r.vbp = uint16_t(ui->edit(Field::Vbp)->text().toInt());
    }
    r.resoId = kCustomResoId;
    const uint8_t addr[3] = {kind, 0, 0};
    SendCommand(&r, SEND_OUTPUTRESOCMD, addr, QString());
}

void OutputResoDlg::on_pushButton_2_clicked(bool checked)
{
    ui->AdvGBox->setVisible(checked);
}

// All nine edits are gathered, and Correct adjusts them for the field just edited, the mode and
// the Advance state. On failure, only the edited field goes back to its last good text.
void OutputResoDlg::editFinished(int field)
{
    OutputTimingRules::Timing t;
    auto value = [this](Field f) { return ui->edit(f)->text().toInt(); };
    t.hact = value(Field::Hact);
    t.vact = value(Field::Vact);
    t.rate = ui->edit(Field::Rate)->text().toFloat();
    t.htotal = value(Field::Htotal);
    t.vtotal = value(Field::Vtotal);
    t.hsync = value(Field::Hsync);
    t.vsync = value(Field::Vsync);
    t.hbp = value(Field::Hbp);
    t.vbp = value(Field::Vbp);
    if (!OutputTimingRules::Correct(t, Field(field), mode, ui->pushButton_2->isChecked())) {
        // A zero rate or total leaves no clock to check against.
        ui->edits[field]->setText(ui->valid[field]);
        return;
    }
    // Rate has no integer slot: it is rewritten only when rate was the edited field. An integer
    // edit keeps its text when its value is unchanged, so "0060" stays "0060" for 60, but a
    // corrected 2000 becomes "2200".
    const int values[9] = {t.hact, t.vact, 0, t.htotal, t.vtotal, t.hsync, t.vsync, t.hbp, t.vbp};
    for (int i = 0; i < 9; ++i) {
        // Only what the check corrected is rewritten: the other edits keep
        // their text as typed.
        QString text = ui->edits[i]->text();
        if (i == int(Field::Rate)) {
            if (field == int(Field::Rate))
                text = RateText(t.rate);
        } else if (values[i] != text.toInt()) {
            text = QString::number(values[i]);
        }
        ui->edits[i]->setText(text);
    }
    // After a passing check, every edit's text becomes the new fallback.
    for (int i = 0; i < 9; ++i)
        ui->valid[i] = ui->edits[i]->text();
}

// Each of these slots hands its edit's field to editFinished. They are found by object name
// through connectSlotsByName.
void OutputResoDlg::on_lineEdit_editingFinished()
{
    editFinished(int(Field::Hact));
}

void OutputResoDlg::on_lineEdit_2_editingFinished()
{
    editFinished(int(Field::Vact));
}

void OutputResoDlg::on_lineEdit_7_editingFinished()
{
    editFinished(int(Field::Htotal));
}

void OutputResoDlg::on_lineEdit_8_editingFinished()
{
    editFinished(int(Field::Vtotal));
}

void OutputResoDlg::on_lineEdit_9_editingFinished()
{
    editFinished(int(Field::Hsync));
}

void OutputResoDlg::on_lineEdit_10_editingFinished()
{
    editFinished(int(Field::Vsync));
}

void OutputResoDlg::on_lineEdit_11_editingFinished()
{
    editFinished(int(Field::Hbp));
}

void OutputResoDlg::on_lineEdit_12_editingFinished()
{
    editFinished(int(Field::Vbp));
}

void OutputResoDlg::on_lineEdit_13_editingFinished()
{
    editFinished(int(Field::Rate));
}

// The title bar is refitted to the new width at each resize.
void OutputResoDlg::resizeEvent(QResizeEvent* event)
{
    Page::ResizeTitleBar(titleBar_, this);
    event->ignore();
}

// The owner learns of the close only through DlgClose.
void OutputResoDlg::closeEvent(QCloseEvent*)
{
    emit DlgClose();
}

// On a language change, the fixed texts are retranslated. The custom label is refreshed on
// whichever button is custom in the current mode; the preset labels stay untranslated.
void OutputResoDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        resoTable[kCustomResoId].label = tr(kLabels[kCustomResoId]);
        resoButtons[customButton()]->setText(resoTable[kCustomResoId].label);
    }
    QWidget::changeEvent(event);
}
