// The names of the looks of an input cell's frames and texts: the values of
// their frameLook and textLook properties, by which the rules of the cell's
// sheet (resources/qss/InputSrcCell.qss) give the colours. A change of look
// is a property change and one polish of that widget, never a new style
// sheet.
#pragma once

#include <QString>

namespace InputLook {

inline constexpr char kFrameLook[] = "frameLook";
inline constexpr char kTextLook[] = "textLook";
inline const QString kFrameDark = QStringLiteral("dark");
inline const QString kFrameAccent = QStringLiteral("accent");
inline const QString kFrameRight = QStringLiteral("right");
inline const QString kFrameInvalid = QStringLiteral("invalid");
inline const QString kFrameDisabled = QStringLiteral("disabled");
inline const QString kLabelLight = QStringLiteral("light");
inline const QString kLabelDark = QStringLiteral("dark");

}  // namespace InputLook
