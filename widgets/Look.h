// The program's look in one place. Style rules live in the style sheets of
// the resources (resources/qss): the application sheet (":/res/qss/
// style_Main.qss") holds what every window shares (the title bar, the slider
// with its value box, the resizable rectangle, the dark scroll bars), and each
// class that owns widgets of its own has a sheet named after it, which it sets
// on itself with SetSheets. Code that needs a colour or a font takes it from
// here.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <initializer_list>

class QWidget;

namespace Look {

// The accent: captions, selected buttons, the current device.
inline QColor Accent()
{
    return QColor(239, 156, 0);
}

// The grey of window backgrounds the program paints itself.
inline QColor WindowGrey()
{
    return QColor(64, 64, 64);
}

// The darker grey of title bars.
inline QColor TitleGrey()
{
    return QColor(46, 46, 46);
}

// The near black of dark panels and of texts on light ones.
inline QColor Dark()
{
    return QColor(16, 16, 16);
}

// The layout canvas: its background and the dots of its grid, the frame
// of a cell (selected: dashed), the text of a selected cell, the mark of the
// edge a cell has just snapped to and the dashed outline of an output under
// the layers.
inline QColor CanvasBackground()
{
    return QColor(Qt::black);
}
inline QColor CanvasDots()
{
    return QColor(Qt::white);
}
inline QColor CellFrame()
{
    return QColor(192, 230, 192);
}
inline QColor CellFrameSelected()
{
    return QColor(255, 0, 0);
}
inline QColor CellTextSelected()
{
    return QColor(242, 49, 64);
}
inline QColor SnapMark()
{
    return QColor(0, 255, 0);
}
inline QColor OutputOutline()
{
    return QColor(Qt::red);
}

// The block of a cell: an output window, or layer 1 to 4; another index
// is white. The colours are those that fixed-function lighting gave the
// blocks (default light and material, normal towards the viewer): every
// component times 1.2, at most 1.
QColor CellBlock(bool output, int layer);

// What a video widget shows where no picture is.
inline QColor NoPicture()
{
    return QColor(Qt::black);
}

// The Windows UI font the pages are laid out with; where it is missing a
// stand-in of similar metrics is substituted (InitAppResources).
constexpr const char* kFamily = "Microsoft YaHei";
constexpr const char* kFamilyUi = "Microsoft YaHei UI";
// The weight the pages give their texts (between bold and extra bold).
constexpr int kWeight = 80;

QFont Font(int pointSize, int weight = kWeight);

// A font of the size that pointSize has on the 96 dpi screens the pages were
// laid out for, whatever the screen's dpi: for texts that must fit a fixed
// widget width.
QFont LaidOutFont(int pointSize, int weight = kWeight);

// The wide bold face of number fields.
QFont FieldFont(int pointSize);

constexpr const char* kStyleSheet = ":/res/qss/style_Main.qss";

// Sets the text of the style sheet file, up to its first NUL byte, as the
// application's style sheet. False, with the warning "Can't open the style
// sheet file.", when the file cannot be read; the program then runs unstyled.
bool ApplyStyleSheet(const QString& path = QString::fromLatin1(kStyleSheet));

// Sets on the widget the sheets of the named classes (":/res/qss/<name>.qss",
// read from the resources once for the whole run), leaving out those that a
// widget around it carries already. A class gives its own name; a class that
// holds many instances of another (cells, tabs) gives that class's name too:
// Qt parses a sheet again for every widget it is set on, and the instances,
// which give their own name when they are built, then find it carried. Called
// before the widget has children, or at least before it is shown and after
// its window flags are final: a change of flags restyles all of its children.
void SetSheets(QWidget* widget, std::initializer_list<const char*> classes);

// A rule of a sheet that selects by a dynamic property takes effect once the
// widget and the children it styles are polished again.
void Repolish(QWidget* widget);

}  // namespace Look
