// The preview's parts by their names and places: stream k's widget (and the
// player that draws into it and the media it plays, which live under it), the
// "Connect" button, the timer that gives the controls back, the waits before
// a reconnect and after a quality switch, the progress and its dialog.
#pragma once

#include "Delay.h"
#include "KSV_ShowVideoDlg.h"
#include "ProgressHelper.h"
#include "VideoPlayer.h"
#include "VideoWidget.h"

#include <QPushButton>
#include <QTimer>

inline VideoWidget* StreamWidget(const KSV_ShowVideoDlg* dlg, int k)
{
    return dlg->findChildren<VideoWidget*>().value(k);
}

inline VideoMedia* Media(const KSV_ShowVideoDlg* dlg, int k)
{
    return StreamWidget(dlg, k)->findChild<VideoMedia*>();
}

inline VideoMediaPlayer* Player(const KSV_ShowVideoDlg* dlg, int k)
{
    return StreamWidget(dlg, k)->findChild<VideoMediaPlayer*>();
}

inline QPushButton* ConnectButton(const KSV_ShowVideoDlg* dlg)
{
    return dlg->findChild<QPushButton*>(QStringLiteral("connectButton"));
}

inline QTimer* PlayerTimer(const KSV_ShowVideoDlg* dlg)
{
    return dlg->findChild<QTimer*>(QStringLiteral("playerTimer"));
}

inline ProgressHelper* Progress(const KSV_ShowVideoDlg* dlg)
{
    return dlg->findChild<ProgressHelper*>();
}

inline Delay* EndWait(const KSV_ShowVideoDlg* dlg)
{
    return dlg->findChild<Delay*>(QStringLiteral("endWait"));
}

inline Delay* QualityWait(const KSV_ShowVideoDlg* dlg)
{
    return dlg->findChild<Delay*>(QStringLiteral("qualityWait"));
}
