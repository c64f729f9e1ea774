// The program's look in one place. Style rules live in the style sheets of
// the resources (resources/qss): the application sheet (":/res/qss/
// style_Main.qss") holds what every window shares (the title bar, the slider
// with its value box, the resizable rectangle, the dark scroll bars) and the
// looks that widgets of several classes share (page buttons, accent-framed
// groups, switches, fields ...), which a widget takes by its look property
// (SetLook); each class that owns widgets of its own has a sheet named after
// it, which it sets on itself with SetSheets, for what is its alone. Code
// that needs a colour or a font takes it from here.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QGroupBox;
class QWidget;

namespace Look {

// The palette: every colour of the style sheets and of the code, each
// written once, in the table of Look.cpp. A sheet names a colour by its name
// after an "@" ("@accent"); the name is replaced by the colour when the sheet
// is read (FillPalette), before Qt's sheet parser sees it. Code takes its
// colours from the functions below, which read the same table.

// The accent: captions, selected buttons, the current device.
QColor Accent();
// The grey of window backgrounds the program paints itself.
QColor WindowGrey();
// The darker grey of title bars.
QColor TitleGrey();
// The near black of dark panels and of texts on light ones.
QColor Dark();

// The layout canvas: its background and the dots of its grid, the frame
// of a cell (selected: dashed), the text of a selected cell, the mark of the
// edge a cell has just snapped to and the dashed outline of an output under
// the layers.
QColor CanvasBackground();
QColor CanvasDots();
QColor CellFrame();
QColor CellFrameSelected();
QColor CellTextSelected();
QColor SnapMark();
QColor OutputOutline();

// The block of a cell: an output window, or layer 1 to 4; another index
// is white. The colours are those that fixed-function lighting gave the
// blocks (default light and material, normal towards the viewer): every
// component times 1.2, at most 1.
QColor CellBlock(bool output, int layer);

// What a video widget shows where no picture is.
QColor NoPicture();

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
// Children that were polished already (a progress dialog makes and measures
// its own) are polished again.
void SetSheets(QWidget* widget, std::initializer_list<const char*> classes);

// A rule of a sheet that selects by a dynamic property takes effect once the
// widget and the children it styles are polished again.
void Repolish(QWidget* widget);

// The property by which a widget takes shared looks of the application
// sheet: a list of words ("page padded"), each a look or a variant of one,
// that the sheet's rules select by [look~="word"]. The words and what they
// give are listed in the application sheet.
constexpr const char* kLookProperty = "look";

// Gives the widget the looks of the words; called where the widget is made,
// before it is polished (a widget polished already is polished again).
void SetLook(QWidget* widget, const char* words);

// A group box measures its frame (the room its title and border take) by the
// rules it finds as it is made, and keeps those measures until its title,
// font or style changes: a look given afterwards draws the frame but leaves
// the room as the base style measured it. This gives the box its look and
// measures it by the look at once. (The sub-panels' groups and the output
// panel's keep the room the base style gives them, as they always have.)
void SetMeasuredLook(QGroupBox* box, const char* words);

// The sheet's text with each palette name ("@accent") replaced by its colour,
// as Qt's parser takes it. Names the palette lacks are left as they are and,
// when unknown is given, listed there.
QString FillPalette(const QString& text, QStringList* unknown = nullptr);

// The names of the palette.
QStringList PaletteNames();

}  // namespace Look
