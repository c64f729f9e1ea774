/*
 * Shows the gamma scene buttons and gamma slider of the picture settings and keeps them in step
 * with the selected device's AllCfg. ColorScene converts between button positions, the device's
 * gammaMode numbers and slider positions. A click or slider move writes gammaMode or gammaValue
 * into the current MData and sends the whole AllCfg; On_SigUIRefreshAllCfg goes the other way and
 * redraws from the record without sending. Both the click handler and the redraw enable the slider
 * only for the Disable scene.
 */
#include "ColorManagementDlg.h"

#include "LayerPicSetTabDlg.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "NeoSliderComb.h"
#include "PageHelper.h"
#include "SendCommand.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Button position to gammaMode: button 0 sends 8, buttons 1 to 4 send 0 to 3.
const int kGammaModes[ColorScene::kButtons] = {8, 0, 1, 2, 3};

// Only marked for translation; retranslate passes each text through tr() at run time.
const char* const kSceneTexts[ColorScene::kButtons] = {
    QT_TRANSLATE_NOOP("ColorManagementDlg", "Disable"),
    QT_TRANSLATE_NOOP("ColorManagementDlg", "Low Gray"),
    QT_TRANSLATE_NOOP("ColorManagementDlg", "Suppress Red"),
    QT_TRANSLATE_NOOP("ColorManagementDlg", "Enhance Blue"),
    QT_TRANSLATE_NOOP("ColorManagementDlg", "Vivid")};

}  // namespace

int ColorScene::GammaModeOfButton(int button)
{
    // A position outside the row gives -1, which callers treat as no scene.
    return button >= 0 && button < kButtons ? kGammaModes[button] : -1;
}

int ColorScene::ButtonOfGammaMode(int gammaMode)
{
    // Inverse of kGammaModes, with 7 also shown as Disable; mode 2 gives button 3, and unknown
    // modes give -1.
    switch (gammaMode) {
    case 7:  // the device's own word for no scene
    case 8:
        return kDisable;
    case 0:
    case 1:
    case 2:
    case 3:
        return gammaMode + 1;
    default:
        return -1;
    }
}

uint8_t ColorScene::GammaValueOf(float value)
{
    // One decimal of the slider value is kept: 2.24 gives 22, 2.25 gives 23, and results below 0
    // or above kGammaMax are clamped.
    const long position = std::lround(static_cast<double>(value) * 10.0);
    return static_cast<uint8_t>(std::clamp<long>(position, 0, kGammaMax));
}

int ColorScene::GammaSliderPosition(int gammaValue)
{
    // Stored values outside the slider's range are pinned to its ends.
    return std::clamp(gammaValue, 0, kGammaMax);
}

ColorManagementDlg::ColorManagementDlg(QWidget* parent) : QWidget(parent)
{
    groupBox_ = SetUpPicturePanel(this, QStringLiteral("ColorManagementDlg"));
    const QFont font = Look::Font(12);

    gammaSlider_ = new NeoSliderComb(groupBox_);
    gammaSlider_->setObjectName(QStringLiteral("gammaSlider"));
    gammaSlider_->setAllFont(font);
    gammaSlider_->setLabelFixedSize(100, 28);
    gammaSlider_->setRange(0, ColorScene::kGammaMax);
    // The factor of 10 in GammaValueOf matches this divisor.
    gammaSlider_->divisor = 10.0f;
    gammaSlider_->setSpecialText(QStringLiteral("OFF"), false);
    gammaSlider_->setValue(ColorScene::kGammaMax, false);
    connect(gammaSlider_, SIGNAL(SliderValueChange(float)), this,
            SLOT(SetSliderValueChange(float)));

    auto* row = new QHBoxLayout;
    for (int s = 0; s < ColorScene::kButtons; ++s) {
        auto* b = Page::NewButton(groupBox_);
        // The button's position in the row becomes its object name; OnClickedColorScenesBtn parses
        // it back to pick the gamma mode.
        b->setObjectName(QString::number(s));
        Look::SetLook(b, "stretchedPage");
        b->setCheckable(true);
        // Auto-exclusive buttons sharing the group box behave as one radio group, so one scene
        // stays checked.
        b->setAutoExclusive(true);
        b->setFixedHeight(36);
        b->setFont(font);
        connect(b, SIGNAL(clicked()), this, SLOT(OnClickedColorScenesBtn()));
        row->addWidget(b);
        buttons_[s] = b;
    }
    auto* inner = new QVBoxLayout(groupBox_);
    inner->addLayout(row);
    inner->addWidget(gammaSlider_);
    inner->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(groupBox_);
    // Runs after the slider and buttons_ exist, since it sets their texts.
    retranslate();
}

void ColorManagementDlg::OnClickedColorScenesBtn()
{
    auto* b = qobject_cast<QPushButton*>(sender());
    if (!b)
        return;
    // A name that does not parse, or maps to no mode, sends nothing.
    const std::optional<int> s = IndexFromName(b->objectName());
    const int mode = s ? ColorScene::GammaModeOfButton(*s) : -1;
    if (mode < 0)
        return;
    gammaSlider_->setSliderEnabled(*s == ColorScene::kDisable);
    MData* record = MiddleHandler::GetInstance()->GetCurrentMData();
    record->M_AllCfg.gammaMode = mode;
    // The whole AllCfg goes out, so the other fields go as the record currently holds them.
    SendCommand(&record->M_AllCfg, SEND_ALLCFGCMD, nullptr, QString());
}

void ColorManagementDlg::SetSliderValueChange(float Value)
{
    MData* record = MiddleHandler::GetInstance()->GetCurrentMData();
    // Written into the record before sending, so the sent AllCfg carries the new value.
    record->M_AllCfg.gammaValue = ColorScene::GammaValueOf(Value);
    SendCommand(&record->M_AllCfg, SEND_ALLCFGCMD, nullptr, QString());
}

void ColorManagementDlg::On_SigUIRefreshAllCfg()
{
    const AllCfg& cfg = MiddleHandler::GetInstance()->GetCurrentMData()->M_AllCfg;
    // An unknown gammaMode leaves the checked button as it is, but the slider is still updated
    // below.
    const int s = ColorScene::ButtonOfGammaMode(cfg.gammaMode);
    if (s >= 0) {
        // setChecked raises no clicked(): a redraw sends nothing.
        buttons_[s]->setChecked(true);
        gammaSlider_->setSliderEnabled(s == ColorScene::kDisable);
    }
    gammaSlider_->setValue(ColorScene::GammaSliderPosition(cfg.gammaValue), false);
}

void ColorManagementDlg::retranslate()
{
    setWindowTitle(tr("Form"));
    groupBox_->setTitle(tr("Color Management"));
    gammaSlider_->setLabelText(tr("Gamma"));
    for (int s = 0; s < ColorScene::kButtons; ++s)
        buttons_[s]->setText(tr(kSceneTexts[s]));
}

void ColorManagementDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base handler still runs for every event.
    QWidget::changeEvent(event);
}
