// An input cell's frames, found by the names the cell gives them: the main
// frame (name, signal, the split's right part) and sub-cell frame n.
#pragma once

#include "InputSrcCell.h"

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
