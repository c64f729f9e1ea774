// The names the pages give the working modes: mosaic and backup by the mode,
// the switcher mode by the device's switcher variant (M_SwitcherType).
//
// The names are source texts. Each page translates them in its own context
// (its tr()), in which the language packs have always held them; the file
// beside this one marks them there for lupdate.
#pragma once

namespace WorkModeNames {

// "HDMI Switcher", "DP Switcher Mode" and "Switcher Mode" for the variants 0,
// 1 and 4; an empty text for any other.
const char* SwitcherName(int switcherType);

// "Mosaic Mode" (MOSAIC_MODE), "Backup Mode" (BACKUP_MODE), the switcher
// variant's name (SWITCHER_MODE); an empty text for any other working mode.
const char* ModeName(int workMode, int switcherType);

}  // namespace WorkModeNames
