// The schedule page's buttons by their names: task i's button and its lamp
// in the task group, preset i's button in the preset group.
#pragma once

#include "ScheduleTaskDlg.h"

#include <QGroupBox>
#include <QPushButton>

inline QPushButton* TaskButton(const ScheduleTaskDlg* page, int i)
{
    return page->findChild<QGroupBox*>(QStringLiteral("groupBox"))
        ->findChild<QPushButton*>(QString::number(i));
}

// The lamps share one name, in the order of their tasks.
inline QPushButton* TaskIndicator(const ScheduleTaskDlg* page, int i)
{
    return page->findChild<QGroupBox*>(QStringLiteral("groupBox"))
        ->findChildren<QPushButton*>(QStringLiteral("taskIndicator"))
        .value(i);
}

inline QPushButton* PresetButton(const ScheduleTaskDlg* page, int i)
{
    return page->findChild<QGroupBox*>(QStringLiteral("groupBox_4"))
        ->findChild<QPushButton*>(QString::number(i));
}
