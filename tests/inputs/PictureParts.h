// The picture page's parts by their names: its tab widget (the destination
// page's is named alike), layer tab t, a tab's slider k, the page's own
// brightness slider, and the colour panel's gamma slider and scene buttons.
#pragma once

#include "ColorManagementDlg.h"
#include "KSV_PicSetDlg.h"
#include "LayerPicSetTabDlg.h"
#include "NeoSliderComb.h"

#include <QPushButton>
#include <QTabWidget>

inline QTabWidget* Tabs(const QWidget* page)
{
    return page->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
}

inline LayerPicSetTabDlg* Tab(const KSV_PicSetDlg* page, int t)
{
    return page->findChild<LayerPicSetTabDlg*>(QString::number(t));
}

inline NeoSliderComb* TabSlider(const LayerPicSetTabDlg* tab, int k)
{
    return tab->findChild<NeoSliderComb*>(QString::number(k));
}

// The brightness slider sits on the page itself; the tabs' sliders are
// named by number too.
inline NeoSliderComb* BrightLevel(const KSV_PicSetDlg* page)
{
    return page->findChild<NeoSliderComb*>(QStringLiteral("0"), Qt::FindDirectChildrenOnly);
}

inline NeoSliderComb* GammaSlider(const ColorManagementDlg* panel)
{
    return panel->findChild<NeoSliderComb*>(QStringLiteral("gammaSlider"));
}

// Scene button s, beside the gamma slider (the slider's own parts are not
// the scenes).
inline QPushButton* SceneButton(const ColorManagementDlg* panel, int s)
{
    return GammaSlider(panel)->parentWidget()->findChild<QPushButton*>(QString::number(s),
                                                                       Qt::FindDirectChildrenOnly);
}
