// The output and layer page's parts as the operator finds them: the canvas
// and its cells, the panels' stack, the cell and zoom buttons over the canvas.
#pragma once

#include "KSV_OpSetDlg.h"
#include "OpParamSet.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"

#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVariant>

#include <algorithm>

// The canvas's output cells (outputs true) or layer cells, in their order.
inline QList<PicVideoCell*> CanvasCells(const PaintCellCtrl* canvas, bool outputs)
{
    QList<PicVideoCell*> cells;
    for (PicVideoCell* c :
         canvas->findChildren<PicVideoCell*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->isWnd == outputs)
            cells << c;
    std::stable_sort(cells.begin(), cells.end(), [](const PicVideoCell* a, const PicVideoCell* b) {
        return a->index < b->index;
    });
    return cells;
}

inline QList<PicVideoCell*> OutputCells(const PaintCellCtrl* canvas)
{
    return CanvasCells(canvas, true);
}

inline QList<PicVideoCell*> LayerCells(const PaintCellCtrl* canvas)
{
    return CanvasCells(canvas, false);
}

inline PaintCellCtrl* Canvas(const KSV_OpSetDlg* page)
{
    return page->findChild<PaintCellCtrl*>(QStringLiteral("PaintCellCtrl"));
}

inline QScrollArea* CanvasArea(const KSV_OpSetDlg* page)
{
    return page->findChild<QScrollArea*>(QStringLiteral("opSetScrollArea"));
}

inline QStackedWidget* PanelStack(const KSV_OpSetDlg* page)
{
    return page->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"),
                                            Qt::FindDirectChildrenOnly);
}

inline OpParamSet* OutputPanel(const KSV_OpSetDlg* page)
{
    return page->findChild<OpParamSet*>();
}

// Cell button i (0..3, its text i + 1) over the canvas.
inline QPushButton* CellButton(const KSV_OpSetDlg* page, int i)
{
    for (QPushButton* b : CanvasArea(page)->findChildren<QPushButton*>(QString::number(i)))
        if (b->property("opSetCellButton").toBool())
            return b;
    return nullptr;
}

// The zoom button "in" or "out" over the canvas.
inline QPushButton* ZoomButton(const KSV_OpSetDlg* page, const char* way)
{
    for (QPushButton* b : CanvasArea(page)->findChildren<QPushButton*>())
        if (b->property("opSetZoom").toString() == QLatin1String(way))
            return b;
    return nullptr;
}
