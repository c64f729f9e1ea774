/*
 * One layer tab of the picture page, plus the helpers the page and its panels share for finding a
 * layer's picture entry and reading indices from object names. The tab has brightness, contrast
 * and saturation sliders, a colour-temperature list, and red, green and blue sliders in a group
 * box. Every slider change goes out as FindSliderValueChange with the slider's index, read back
 * from its object name. Choosing an item enables the colour sliders only for Custom and loads that
 * item's row from table_. On_SigUIRefreshPictureData redraws everything from the record entry of
 * the tab's own layer, again found through its object name.
 */
#include "LayerPicSetTabDlg.h"

#include "DeviceLog.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "NeoSliderComb.h"
#include "PageHelper.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Each row is its list index followed by the red, green and blue values the colour sliders show;
// row 8 is the custom row and starts at 128 for each channel.
const ColorTempRow kFixedRows[ColorTempTable::kRows] = {
    {0, 128, 107, 81},  // 4000K
    {1, 128, 114, 103},  // 5000K
    {2, 128, 128, 128},  // 6500K
    {3, 119, 120, 128},  // 7500K
    {4, 114, 116, 128},  // 8200K
    {5, 107, 112, 128},  // 9300K
    {6, 104, 109, 128},  // 10000K
    {7, 99, 106, 128},  // 11500K
    {8, 128, 128, 128},  // Custom, until the operator or the device sets it
};

// Texts for the first eight list items only; the text of item 8 is set by retranslate.
const char* const kFixedTexts[ColorTempTable::kCustom] = {"4000K", "5000K", "6500K",  "7500K",
                                                          "8200K", "9300K", "10000K", "11500K"};

}  // namespace

QGroupBox* SetUpPicturePanel(QWidget* panel, const QString& name)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(name);
    panel->resize(400, 300);
    panel->setWindowFlags(panel->windowFlags() | Qt::FramelessWindowHint);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    // The box is not put into any layout here: the caller places it, as the tab's constructor does
    // in its column.
    auto* box = new QGroupBox(panel);
    box->setObjectName(QStringLiteral("groupBox"));
    Look::SetLook(box, "group captions");
    box->setFont(Look::Font(12));
    return box;
}

int PictureLayerCount(int workMode)
{
    switch (workMode) {
    case MOSAIC_MODE:
        return MDataLimits::kMosaicLayers;
    case SWITCHER_MODE:
        return MDataLimits::kSwitchGroupLayers;
    case BACKUP_MODE:
        return MDataLimits::kBackupLayers;
    // Any other mode has no layers, so PictureEntryOf returns null for every layer in it.
    default:
        return 0;
    }
}

LayerPictureCfg* PictureEntryOf(MData& data, int layer)
{
    const int mode = data.M_AllCfg.workMode;
    // Checked before the switch, so no array index below is out of range: in switcher, layer 3 is
    // refused because the count is 3.
    if (layer < 0 || layer >= PictureLayerCount(mode))
        return nullptr;
    switch (mode) {
    case MOSAIC_MODE:
        return &data.M_MosaicLayerCfg.picture[layer];
    case SWITCHER_MODE:
        // The pages edit group 1 of the switch set.
        return &data.M_SwitchLayerCfg.picture[MDataLimits::kSwitchGroupLayers + layer];
    case BACKUP_MODE:
        return &data.M_BackupLayerCfg.picture[layer];
    default:
        return nullptr;
    }
}

std::optional<int> IndexFromName(const QString& objectName)
{
    bool ok = false;
    // "3" gives 3, while a name like "Reset_Btn" gives nullopt; "-1" parses, so every caller still
    // range-checks the result.
    const int n = objectName.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

ColorTempTable::ColorTempTable()
{
    // Each tab gets its own copy, so one tab's custom row never affects another's.
    for (int i = 0; i < kRows; ++i)
        rows_[i] = kFixedRows[i];
}

const ColorTempRow* ColorTempTable::row(int i) const
{
    if (i < 0 || i >= kRows)
        return nullptr;
    return &rows_[i];
}

void ColorTempTable::setCustom(uint8_t red, uint8_t green, uint8_t blue)
{
    rows_[kCustom].red = red;
    rows_[kCustom].green = green;
    rows_[kCustom].blue = blue;
}

bool ColorTempTable::setCustomChannel(int slider, uint8_t value)
{
    if (slider < SLIDER_RED || slider > SLIDER_BLUE)
        return false;
    ColorTempRow& custom = rows_[kCustom];
    // The pointers follow slider order, so SLIDER_BLUE (5) minus SLIDER_RED (3) selects blue.
    uint8_t* const channel[] = {&custom.red, &custom.green, &custom.blue};
    *channel[slider - SLIDER_RED] = value;
    return true;
}

QString ColorTempTable::fixedText(int i)
{
    // Index 8, the custom row, falls outside 0..7 and gets an empty text.
    if (i < 0 || i >= kCustom)
        return QString();
    return QString::fromLatin1(kFixedTexts[i]);
}

LayerPicSetTabDlg::LayerPicSetTabDlg(QWidget* parent) : QWidget(parent)
{
    Look::SetSheets(this, {"LayerPicSetTabDlg"});
    groupBox_ = SetUpPicturePanel(this, QStringLiteral("LayerPicSetTabDlg"));
    const QFont font = Look::Font(12);
    comboBox_ = new QComboBox(groupBox_);
    comboBox_->setObjectName(QStringLiteral("comboBox"));
    Look::SetLook(comboBox_, "combo");
    comboBox_->setFixedWidth(100);
    comboBox_->setFont(font);
    comboBox_->setView(new QListView(comboBox_));
    label_ = new QLabel(groupBox_);
    label_->setObjectName(QStringLiteral("label"));
    label_->setFont(font);
    pushButton_ = Page::NewButton(groupBox_);
    pushButton_->setObjectName(QStringLiteral("pushButton"));
    pushButton_->setMaximumHeight(32);
    resetBtn_ = Page::NewButton(this);
    resetBtn_->setObjectName(QStringLiteral("Reset_Btn"));
    resetBtn_->setMinimumSize(160, 32);
    for (QPushButton* b : {pushButton_, resetBtn_}) {
        b->setFont(font);
        Look::SetLook(b, "stretchedPage");
    }
    connect(pushButton_, &QPushButton::clicked, this, &LayerPicSetTabDlg::on_pushButton_clicked);
    connect(resetBtn_, &QPushButton::clicked, this, &LayerPicSetTabDlg::on_Reset_Btn_clicked);

    // Sliders 0 to 2 sit on the tab with a range of 0..100 and start at 10; sliders 3 to 5 sit in
    // the group box with a range of 0..255 and start at 128. The object name "k" is what
    // SetSliderValueChange reads back.
    for (int k = 0; k < kPicSliders; ++k) {
        const bool colour = k >= SLIDER_RED;
        auto* s = new NeoSliderComb(colour ? static_cast<QWidget*>(groupBox_) : this);
        s->setObjectName(QString::number(k));
        s->setAllFont(font);
        s->setRange(0, colour ? 255 : 100);
        if (colour) {
            s->setLabelFixedSize(80, 28);
            s->setSliderFixedSize(90, 28);
        } else {
            s->setLabelFixedSize(100, 28);
        }
        s->setValue(colour ? 128 : 10, false);
        connect(s, SIGNAL(SliderValueChange(float)), this, SLOT(SetSliderValueChange(float)));
        sliders_[k] = s;
    }

    // Label and list on row 1, one colour slider per row in column 2, and the colour-temperature
    // reset button across the first two columns of row 3.
    auto* grid = new QGridLayout(groupBox_);
    grid->addWidget(label_, 1, 0);
    grid->addWidget(comboBox_, 1, 1);
    grid->addWidget(sliders_[SLIDER_RED], 1, 2);
    grid->addWidget(sliders_[SLIDER_GREEN], 2, 2);
    grid->addWidget(sliders_[SLIDER_BLUE], 3, 2);
    grid->addWidget(pushButton_, 3, 0, 1, 2);

    // The three picture sliders, the colour group and the tab reset button are stacked in one
    // centred column.
    auto* column = new QVBoxLayout(this);
    for (int k = SLIDER_BRIGHTNESS; k <= SLIDER_SATURATION; ++k)
        column->addWidget(sliders_[k], 0, Qt::AlignHCenter);
    column->addWidget(groupBox_, 0, Qt::AlignHCenter);
    column->addWidget(resetBtn_, 0, Qt::AlignHCenter);

    for (int i = 0; i < ColorTempTable::kRows; ++i)
        comboBox_->addItem(ColorTempTable::fixedText(i));
    // The tab starts at 6500K with the colour sliders locked, as the device
    // does after a factory reset; chosen before the list is followed, so
    // nothing is sent.
    comboBox_->setCurrentIndex(ColorTempTable::kDefault);
    connect(comboBox_, SIGNAL(currentIndexChanged(int)), this, SLOT(SetComboxIndexChange(int)));
    applyRow(ColorTempTable::kDefault);
    setColorSlidersEnabled(false);
    retranslate();
}

void LayerPicSetTabDlg::SetSliderValueChange(float Value)
{
    auto* s = qobject_cast<NeoSliderComb*>(sender());
    if (!s)
        return;
    const std::optional<int> k = IndexFromName(s->objectName());
    if (!k || *k < 0 || *k >= kPicSliders)
        return;
    // The custom row follows the colour sliders, which work only while
    // Custom is chosen: choosing Custom again shows what was set last.
    table_.setCustomChannel(*k, static_cast<uint8_t>(static_cast<int>(Value)));
    DeviceLog("SliderValueChange:%d Value:%f", *k, static_cast<double>(Value));
    // Emitted for all six sliders; the picture sliders leave the table untouched because
    // setCustomChannel refuses them.
    emit FindSliderValueChange(Value, static_cast<PicSlider>(*k));
}

void LayerPicSetTabDlg::SetComboxIndexChange(int Id)
{
    // Only item 8 unlocks the colour sliders; every other item locks them, since a fixed row's
    // values are not meant to be edited.
    setColorSlidersEnabled(Id == ColorTempTable::kCustom);
    applyRow(Id);
    // Reported for every choice, fixed rows included, after the sliders already show the new row.
    emit ColorTempComboxIndexChange(Id);
}

void LayerPicSetTabDlg::On_SigUIRefreshPictureData(int idx)
{
    // The layer is the tab's own object name, so a report about any other layer is ignored.
    const std::optional<int> n = IndexFromName(objectName());
    if (!n || idx != *n)
        return;
    const LayerPictureCfg* entry =
        PictureEntryOf(*MiddleHandler::GetInstance()->GetCurrentMData(), *n);
    if (!entry)
        return;
    sliders_[SLIDER_BRIGHTNESS]->setValue(entry->brightness, false);
    sliders_[SLIDER_CONTRAST]->setValue(entry->contrast, false);
    sliders_[SLIDER_SATURATION]->setValue(entry->saturation, false);
    const int m = entry->colorTempMode;
    setColorSlidersEnabled(m == ColorTempTable::kCustom);
    // Loaded before applyRow, so applyRow(8) shows the record's custom values. With a fixed mode,
    // the table keeps the last custom values.
    if (m == ColorTempTable::kCustom)
        table_.setCustom(entry->colorTempR, entry->colorTempG, entry->colorTempB);
    // A mode outside the list (from the device or a file) shows no item and
    // indexes nothing.
    const int item = table_.row(m) ? m : -1;
    if (comboBox_->currentIndex() != item) {
        // Moved by the tab itself: neither applied twice nor reported (a
        // redraw never sends).
        const QSignalBlocker quiet(comboBox_);
        comboBox_->setCurrentIndex(item);
    }
    // For a fixed mode this shows that row's values; for a mode outside 0..8, such as 12, row() is
    // null and the colour sliders keep what they showed.
    applyRow(m);
}

void LayerPicSetTabDlg::on_Reset_Btn_clicked()
{
    // Only the colour sliders jump to the 6500K row here; the list item is left as it is and moves
    // only when a redraw brings the record's mode.
    applyRow(ColorTempTable::kDefault);
    emit ClickResetBtn();
}

void LayerPicSetTabDlg::on_pushButton_clicked()
{
    // Same local change as the tab reset, but reported through the colour-temperature reset
    // signal.
    applyRow(ColorTempTable::kDefault);
    emit ClickColorTempResetBtn();
}

void LayerPicSetTabDlg::applyRow(int i)
{
    const ColorTempRow* row = table_.row(i);
    if (!row)
        return;
    sliders_[SLIDER_RED]->setValue(row->red, false);
    sliders_[SLIDER_GREEN]->setValue(row->green, false);
    sliders_[SLIDER_BLUE]->setValue(row->blue, false);
}

void LayerPicSetTabDlg::setColorSlidersEnabled(bool enabled)
{
    for (int k = SLIDER_RED; k <= SLIDER_BLUE; ++k)
        sliders_[k]->setSliderEnabled(enabled);
}

void LayerPicSetTabDlg::retranslate()
{
    setWindowTitle(tr("Form"));
    groupBox_->setTitle(tr("Color Temperature Setting"));
    label_->setText(tr("Color Temperature"));
    pushButton_->setText(tr("Reset"));
    resetBtn_->setText(tr("Reset"));
    const char* const labels[kPicSliders] = {QT_TR_NOOP("Brightness"), QT_TR_NOOP("Contranst"),
                                             QT_TR_NOOP("Saturation"), QT_TR_NOOP("Red"),
                                             QT_TR_NOOP("Green"),      QT_TR_NOOP("Blue")};
    for (int k = 0; k < kPicSliders; ++k)
        sliders_[k]->setLabelText(tr(labels[k]));
    // Item 8 has no fixed text, so its translated text is set here on every retranslation.
    comboBox_->setItemText(ColorTempTable::kCustom, tr("Custom"));
    for (int k = SLIDER_RED; k <= SLIDER_BLUE; ++k)
        sliders_[k]->setRange(0, 255);
}

void LayerPicSetTabDlg::changeEvent(QEvent* event)
{
    // Rebuilds every text when the application language changes, before the base class handles the
    // event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
