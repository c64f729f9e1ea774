#include "WorkModeNames.h"

#include "MData.h"

#include <QtGlobal>

namespace WorkModeNames {

namespace {

const char kMosaic[] = "Mosaic Mode";
const char kBackup[] = "Backup Mode";

struct Switcher {
    int type;
    const char* name;
};
const Switcher kSwitchers[] = {
    {0, "HDMI Switcher"},
    {1, "DP Switcher Mode"},
    {4, "Switcher Mode"},
};

// The contexts in which the pages translate the names: lupdate collects them
// from here, so that a name added above is added to every page's context.
[[maybe_unused]] const char* const kTranslatedIn[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Mosaic Mode"),
    QT_TRANSLATE_NOOP("MainWindow", "Backup Mode"),
    QT_TRANSLATE_NOOP("MainWindow", "HDMI Switcher"),
    QT_TRANSLATE_NOOP("MainWindow", "DP Switcher Mode"),
    QT_TRANSLATE_NOOP("MainWindow", "Switcher Mode"),
    QT_TRANSLATE_NOOP("MiscDlg", "Mosaic Mode"),
    QT_TRANSLATE_NOOP("MiscDlg", "Backup Mode"),
    QT_TRANSLATE_NOOP("MiscDlg", "HDMI Switcher"),
    QT_TRANSLATE_NOOP("MiscDlg", "DP Switcher Mode"),
    QT_TRANSLATE_NOOP("MiscDlg", "Switcher Mode"),
    QT_TRANSLATE_NOOP("OpParamSet", "Mosaic Mode"),
    QT_TRANSLATE_NOOP("OpParamSet", "Backup Mode"),
    QT_TRANSLATE_NOOP("OpParamSet", "HDMI Switcher"),
    QT_TRANSLATE_NOOP("OpParamSet", "DP Switcher Mode"),
    QT_TRANSLATE_NOOP("OpParamSet", "Switcher Mode"),
    // The logo's record keeps the working mode alone: its switcher is the
    // HDMI one.
    QT_TRANSLATE_NOOP("LogoSettingDlg", "Mosaic Mode"),
    QT_TRANSLATE_NOOP("LogoSettingDlg", "Backup Mode"),
    QT_TRANSLATE_NOOP("LogoSettingDlg", "HDMI Switcher"),
};

}  // namespace

const char* SwitcherName(int switcherType)
{
    for (const Switcher& s : kSwitchers)
        if (s.type == switcherType)
            return s.name;
    return "";
}

const char* ModeName(int workMode, int switcherType)
{
    switch (workMode) {
    case MOSAIC_MODE:
        return kMosaic;
    case BACKUP_MODE:
        return kBackup;
    case SWITCHER_MODE:
        return SwitcherName(switcherType);
    default:
        return "";
    }
}

}  // namespace WorkModeNames
