/*
 * Joins a label, a horizontal slider and a line edit into one control whose value is the slider
 * position divided by divisor. Every change of the slider's value, whether made by code, a drag or
 * a typed box, reaches setValueChange, which rewrites the box. The holdingBack_ and emitPending_
 * flags decide whether setValueChange also emits SliderValueChange. During a drag the box follows
 * without signals, and a release or a finished edit emits once with the clamped value.
 */
#include "NeoSliderComb.h"

#include "Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

NeoSliderComb::NeoSliderComb(QWidget* parent) : QWidget(parent)
{
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("slider"));
    slider_->setFixedSize(140, 28);
    slider_->setSingleStep(1);
    label_ = new QLabel(QStringLiteral("BrightLevel"), this);
    label_->setObjectName(QStringLiteral("label"));
    label_->setAlignment(Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("valueBox"));
    Look::SetLook(edit_, "field");
    edit_->setFixedSize(50, 28);
    edit_->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout(this);
    row->addWidget(label_);
    row->addWidget(slider_);
    row->addWidget(edit_);
    row->setSpacing(2);
    row->addStretch();

    // Slider, value box and label are styled by the application style sheet,
    // as every window has sliders.

    connect(slider_, SIGNAL(valueChanged(int)), this, SLOT(setValueChange(int)));
    connect(slider_, SIGNAL(sliderPressed()), this, SLOT(On_sliderPressed()));
    connect(slider_, SIGNAL(sliderReleased()), this, SLOT(On_sliderReleased()));
    connect(edit_, SIGNAL(editingFinished()), this, SLOT(EditFinished()));
}

void NeoSliderComb::setLabelText(const QString& text)
{
    label_->setText(text);
}

void NeoSliderComb::setRange(float min, float max)
{
    // The float ends are truncated to whole slider positions and are not divided by divisor: a
    // range of 0..100 with divisor 10 gives values 0 to 10.
    slider_->setRange(static_cast<int>(min), static_cast<int>(max));
}

void NeoSliderComb::setValue(float position, bool emitChange)
{
    // With holdingBack_ set, the valueChanged that follows refreshes the box but emits only if
    // emitChange asked for it, and then only once.
    holdingBack_ = true;
    emitPending_ = emitChange;
    slider_->setValue(static_cast<int>(position));
    holdingBack_ = false;
    // The slider emits nothing when the position already is its value, so the special word is
    // written here as well: with the word at minimum 0, setValue(0, false) on a slider already at
    // 0 still shows it.
    if (showsSpecialAt(position))
        edit_->setText(specialText_);
}

void NeoSliderComb::setSliderEnabled(bool enabled)
{
    edit_->setEnabled(enabled);
    slider_->setEnabled(enabled);
}

void NeoSliderComb::setSpecialText(const QString& text, bool atMaximum)
{
    specialText_ = text;
    specialAtMax_ = atMaximum;
}

void NeoSliderComb::setEditFixedSize(int w, int h)
{
    edit_->setFixedSize(w, h);
}

void NeoSliderComb::setSliderFixedSize(int w, int h)
{
    slider_->setFixedSize(w, h);
}

void NeoSliderComb::setLabelFixedSize(int w, int h)
{
    label_->setFixedSize(w, h);
}

void NeoSliderComb::setAllFont(const QFont& font)
{
    setFont(font);
    edit_->setFont(font);
    label_->setFont(font);
}

int NeoSliderComb::chosenEnd() const
{
    // In raw slider units, as are the positions that showsSpecialAt compares with it.
    return specialAtMax_ ? slider_->maximum() : slider_->minimum();
}

bool NeoSliderComb::showsSpecialAt(float position) const
{
    return !specialText_.isEmpty() && position == static_cast<float>(chosenEnd());
}

QString NeoSliderComb::numberText(float value) const
{
    return QStringLiteral("%1").arg(static_cast<double>(value), 0, 'g');
}

float NeoSliderComb::readBox() const
{
    const QString text = edit_->text();
    if (!specialText_.isEmpty() && text == specialText_)
        return static_cast<float>(chosenEnd()) / divisor;
    return text.toFloat();  // not a number reads as 0
}

float NeoSliderComb::clamp(float value)
{
    // Bounds in divided units. With range 0..100 and divisor 10, a typed 12 becomes 10 and the box
    // is rewritten to "10".
    const float low = static_cast<float>(slider_->minimum()) / divisor;
    const float high = static_cast<float>(slider_->maximum()) / divisor;
    if (value < low) {
        value = low;
        edit_->setText(numberText(low));
    } else if (value > high) {
        value = high;
        edit_->setText(numberText(high));
    }
    return value;
}

void NeoSliderComb::setValueChange(int Value)
{
    const float value = static_cast<float>(Value) / divisor;
    edit_->setText(showsSpecialAt(static_cast<float>(Value)) ? specialText_ : numberText(value));
    // Outside setValue, a press or an edit, every change is reported; inside them only a pending
    // request from setValue is.
    if (!holdingBack_) {
        emit SliderValueChange(value);
    } else if (emitPending_) {
        emitPending_ = false;
        emit SliderValueChange(value);
    }
}

void NeoSliderComb::On_sliderPressed()
{
    // While the slider is held, drag steps only update the box, and the release reports.
    holdingBack_ = true;
}

void NeoSliderComb::On_sliderReleased()
{
    // The box holds the last dragged value. Clearing emitPending_ keeps the setValue below from
    // reporting a second time.
    const float value = clamp(readBox());
    emitPending_ = false;
    slider_->setValue(static_cast<int>(value * divisor));
    emit SliderValueChange(value);
    holdingBack_ = false;
}

void NeoSliderComb::EditFinished()
{
    float value = readBox();
    // An edit that leaves the value unchanged reports nothing, as when editingFinished fires again
    // on focus loss after Return.
    if (value == static_cast<float>(slider_->value()) / divisor)
        return;
    value = clamp(value);
    holdingBack_ = true;
    emitPending_ = false;
    // The product is truncated to a whole position: with divisor 10, 2.57 moves the slider to 25.
    slider_->setValue(static_cast<int>(value * divisor));
    emit SliderValueChange(value);
    holdingBack_ = false;
}
