// The input page's cells and their frames, as the tests find them: cell i
// (its number, inputs 0..5, tiles 6..7), a cell's main frame (name, signal,
// the split's right part) and sub-cell frame n by the names the cell gives
// them.
#pragma once

#include "InputSrcCell.h"
#include "InputSrcSetDlg.h"

#include <QFrame>
#include <QString>

inline QFrame* MainFrame(const InputSrcCell* cell)
{
    return cell->findChild<QFrame*>(QStringLiteral("IPSRCMAIN"), Qt::FindDirectChildrenOnly);
}

inline QFrame* SubFrame(const InputSrcCell* cell, int sub)
{
    return cell->findChild<QFrame*>(QStringLiteral("SubFrame%1").arg(sub),
                                    Qt::FindDirectChildrenOnly);
}

inline InputSrcCell* Cell(const InputSrcSetDlg* page, int i)
{
    for (InputSrcCell* c : page->findChildren<InputSrcCell*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->index == i)
            return c;
    return nullptr;
}
