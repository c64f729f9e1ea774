/*
 * Shows three checkable, auto-exclusive buttons (Auto, Limited, Full) in one row under a title
 * bar, and emits DlgClose when closed. The constructor builds and names the buttons before
 * connectSlotsByName runs. initWidgets lays them out and initTitleBar adds the bar.
 */
#include "HDMIRGBColorDlg.h"

#include "Look.h"
#include "PageHelper.h"
#include "TitleBar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>

HDMIRGBColorDlg::HDMIRGBColorDlg(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HDMIRGBColorDlg"));
    setWindowTitle(QStringLiteral("Form"));
    // Set once: the panel keeps the texts of the start on a language change.
    const std::pair<const char*, QString> texts[] = {
        {"pushButton", tr("Auto")}, {"pushButton_2", tr("Limited")}, {"pushButton_3", tr("Full")}};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = Page::NewButton(this, texts[i].second);
        buttons_[i]->setObjectName(QLatin1String(texts[i].first));
        Look::SetLook(buttons_[i], "stretchedPage");
        buttons_[i]->setCheckable(true);
        // The buttons are auto-exclusive as siblings, so checking one unchecks the other two.
        buttons_[i]->setAutoExclusive(true);
        buttons_[i]->setMaximumHeight(32);
    }
    QMetaObject::connectSlotsByName(this);
    initWidgets();
    initTitleBar();
}

void HDMIRGBColorDlg::initWidgets()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 15, 0, 0);
    for (QPushButton* button : buttons_) {
        button->setFont(Look::Font(12));
        layout->addWidget(button);
    }
}

void HDMIRGBColorDlg::initTitleBar()
{
    titleBar_ = Page::AddSubPageTitleBar(this);
}

void HDMIRGBColorDlg::resizeEvent(QResizeEvent* event)
{
    // Keeps the title bar as wide as the panel on each resize.
    titleBar_->resize(width(), TitleBar::kHeight);
    QWidget::resizeEvent(event);
}

void HDMIRGBColorDlg::closeEvent(QCloseEvent* event)
{
    emit DlgClose();
    event->accept();
}
