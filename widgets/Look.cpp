#include "Look.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLoggingCategory>
#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

// Diagnostics off unless asked for, like all of the program's (README);
// failures are warnings, shown by default.
Q_LOGGING_CATEGORY(lcWidgets, "ledz.widgets", QtInfoMsg)

// The classes whose sheets a widget carries, by name.
const char* const kCarriedSheets = "lookSheets";

// The palette. The sheets name these colours ("@accent"), the functions of
// Look.h return them: each colour of the program is written here alone.
enum Named {
    kAccent,
    kLight,
    kWhite,
    kBlack,
    kGrey,
    kTitleGrey,
    kWindowGrey,
    kDark,
    kField,
    kTableGrey,
    kFadeTop,
    kTabText,
    kScrollBack,
    kScrollHandle,
    kScrollHandleFrame,
    kScrollHandleHover,
    kScrollArrows,
    kScrollTrack,
    kMessageText,
    kMessageFrame,
    kMessagePanel,
    kRectangle,
    kDisabledCell,
    kYellow,
    kGreen,
    kRed,
    kSilver,
    kChosenText,
    kCellFrame,
    kCellTextSelected,
    kNamedCount
};

struct PaletteEntry {
    Named index;
    const char* name;
    QRgb rgb;
};

constexpr PaletteEntry kPalette[] = {
    // The accent: captions, selected buttons, frames, the current device.
    {kAccent, "accent", qRgb(239, 156, 0)},
    // Texts on the dark greys.
    {kLight, "light", qRgb(235, 235, 235)},
    {kWhite, "white", qRgb(255, 255, 255)},
    {kBlack, "black", qRgb(0, 0, 0)},
    // Disabled and read-only texts.
    {kGrey, "grey", qRgb(128, 128, 128)},
    // Title bars, dialogs; window backgrounds; dark panels and texts on
    // light ones; the dark fields behind edits and lists.
    {kTitleGrey, "titleGrey", qRgb(46, 46, 46)},
    {kWindowGrey, "windowGrey", qRgb(64, 64, 64)},
    {kDark, "dark", qRgb(16, 16, 16)},
    {kField, "field", qRgb(36, 36, 36)},
    // The status table and the file dialog's frames.
    {kTableGrey, "tableGrey", qRgb(108, 108, 108)},
    // The top of the group titles that fade into the accent.
    {kFadeTop, "fadeTop", qRgb(255, 255, 254)},
    {kTabText, "tabText", qRgb(250, 250, 250)},
    // The dark scroll bars and the areas they scroll.
    {kScrollBack, "scrollBack", qRgb(64, 64, 71)},
    {kScrollHandle, "scrollHandle", qRgb(35, 35, 41)},
    {kScrollHandleFrame, "scrollHandleFrame", qRgb(82, 82, 82)},
    {kScrollHandleHover, "scrollHandleHover", qRgb(224, 224, 224)},
    {kScrollArrows, "scrollArrows", qRgb(18, 18, 21)},
    {kScrollTrack, "scrollTrack", qRgb(69, 69, 81)},
    // The message box's text on its light panel.
    {kMessageText, "messageText", qRgb(74, 74, 74)},
    {kMessageFrame, "messageFrame", qRgb(44, 112, 177)},
    {kMessagePanel, "messagePanel", qRgb(215, 215, 215)},
    // The resizable rectangle of the crop and zoom panels.
    {kRectangle, "rectangle", qRgb(166, 166, 166)},
    // An input cell's frame while its input is off.
    {kDisabledCell, "disabledCell", qRgb(116, 116, 116)},
    // The progress percentage.
    {kYellow, "yellow", qRgb(255, 255, 0)},
    // Online and offline; the canvas's snap mark and selected cell.
    {kGreen, "green", qRgb(0, 255, 0)},
    {kRed, "red", qRgb(255, 0, 0)},
    // The divider of the preview's quality switch and its chosen entry.
    {kSilver, "silver", qRgb(169, 169, 169)},
    {kChosenText, "chosenText", qRgb(215, 253, 189)},
    // The canvas's cell frame and the text of a selected cell.
    {kCellFrame, "cellFrame", qRgb(192, 230, 192)},
    {kCellTextSelected, "cellTextSelected", qRgb(242, 49, 64)},
};
static_assert(std::size(kPalette) == kNamedCount, "a palette entry for each name");

constexpr bool InOrder()
{
    for (int i = 0; i < kNamedCount; ++i)
        if (kPalette[i].index != i)
            return false;
    return true;
}
static_assert(InOrder(), "the palette in the order of its names");

QColor Colour(Named index)
{
    return QColor(kPalette[index].rgb);
}

const PaletteEntry* Find(QStringView name)
{
    for (const PaletteEntry& e : kPalette)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

bool NameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A sheet's text with its palette names filled in; a name the palette does
// not have is left as it is (Qt's parser then drops the declaration) and
// warned about.
QString Filled(const QString& text, const QString& sheet)
{
    QStringList unknown;
    QString filled = Look::FillPalette(text, &unknown);
    for (const QString& name : unknown)
        qCWarning(lcWidgets, "The style sheet %s names the colour @%s, which the palette lacks.",
                  qPrintable(sheet), qPrintable(name));
    return filled;
}

// The text of a class's sheet, read from the resources the first time a
// widget asks for it.
QString ClassSheet(const QString& name)
{
    static QHash<QString, QString> texts;
    auto it = texts.constFind(name);
    if (it != texts.constEnd())
        return *it;
    QFile file(QStringLiteral(":/res/qss/%1.qss").arg(name));
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = Filled(QString::fromUtf8(file.readAll()), name);
    else
        qCWarning(lcWidgets, "Can't open the style sheet of %s.", qPrintable(name));
    texts.insert(name, text);
    return text;
}

bool CarriedAround(const QWidget* widget, const QString& name)
{
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (w->property(kCarriedSheets).toStringList().contains(name))
            return true;
    return false;
}

}  // namespace

namespace Look {

QFont Font(int pointSize, int weight)
{
    QFont font(QString::fromLatin1(kFamily), pointSize, weight);
    font.setItalic(false);
    return font;
}

QFont LaidOutFont(int pointSize, int weight)
{
    QFont font = Font(pointSize, weight);
    font.setPixelSize(pointSize * 96 / 72);
    return font;
}

QFont FieldFont(int pointSize)
{
    return QFont(QStringLiteral("Arial Black"), pointSize, QFont::Bold);
}

bool ApplyStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcWidgets, "Can't open the style sheet file.");
        return false;
    }
    QByteArray text = file.readAll();
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    qApp->setStyleSheet(Filled(QString::fromUtf8(text), path));
    return true;
}

QString FillPalette(const QString& text, QStringList* unknown)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int from = 0;
    for (int at = text.indexOf(QLatin1Char('@')); at >= 0;
         at = text.indexOf(QLatin1Char('@'), from)) {
        int end = at + 1;
        while (end < text.size() && NameChar(text.at(end)))
            ++end;
        out += QStringView(text).mid(from, at - from);
        const QStringView name = QStringView(text).mid(at + 1, end - at - 1);
        if (const PaletteEntry* e = Find(name)) {
            const QColor c(e->rgb);
            out += QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
        } else {
            out += QStringView(text).mid(at, end - at);
            if (unknown)
                unknown->append(name.toString());
        }
        from = end;
    }
    out += QStringView(text).mid(from);
    return out;
}

QStringList PaletteNames()
{
    QStringList names;
    for (const PaletteEntry& e : kPalette)
        names << QString::fromLatin1(e.name);
    return names;
}

void SetLook(QWidget* widget, const char* words)
{
    widget->setProperty(kLookProperty, QString::fromLatin1(words));
    if (widget->testAttribute(Qt::WA_WState_Polished))
        Repolish(widget);
}

void SetMeasuredLook(QGroupBox* box, const char* words)
{
    SetLook(box, words);
    if (box->testAttribute(Qt::WA_WState_Polished))
        return;
    // The rules the box was measured by are its style's until it is
    // polished: it takes them again, with the look, and measures again.
    box->style()->polish(box);
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(box, &change);
}

QColor Accent()
{
    return Colour(kAccent);
}
QColor WindowGrey()
{
    return Colour(kWindowGrey);
}
QColor TitleGrey()
{
    return Colour(kTitleGrey);
}
QColor Dark()
{
    return Colour(kDark);
}
QColor CanvasBackground()
{
    return Colour(kBlack);
}
QColor CanvasDots()
{
    return Colour(kWhite);
}
QColor CellFrame()
{
    return Colour(kCellFrame);
}
QColor CellFrameSelected()
{
    return Colour(kRed);
}
QColor CellTextSelected()
{
    return Colour(kCellTextSelected);
}
QColor SnapMark()
{
    return Colour(kGreen);
}
QColor OutputOutline()
{
    return Colour(kRed);
}
QColor NoPicture()
{
    return Colour(kBlack);
}

void SetSheets(QWidget* widget, std::initializer_list<const char*> classes)
{
    QStringList names;
    QString text;
    for (const char* c : classes) {
        const QString name = QString::fromLatin1(c);
        if (CarriedAround(widget, name))
            continue;
        names << name;
        text += ClassSheet(name);
    }
    if (names.isEmpty())
        return;
    widget->setProperty(kCarriedSheets, names);
    widget->setStyleSheet(text);
    // The sheet style keeps its parse of a sheet under the address of the
    // widget that carries it, and forgets it when that widget goes away only
    // if it has met the widget itself. A carrier whose children were styled
    // but which was never polished (a page of a window that was never shown)
    // would hand its parse to the next widget born at its address. Asking
    // the style about the carrier now introduces them; the answer is thrown
    // away and asked again at polish.
    widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    // A widget that is not polished yet but shares the sheet style of a
    // parent with a sheet takes its own sheet without restyling anything:
    // children it made and polished before (a progress dialog makes its
    // label, bar and button in its constructor and sizes itself by them)
    // would keep the looks found without the sheet for good.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        for (QWidget* child : widget->findChildren<QWidget*>())
            if (child->testAttribute(Qt::WA_WState_Polished)) {
                child->style()->unpolish(child);
                child->style()->polish(child);
            }
}

void Repolish(QWidget* widget)
{
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->style()->unpolish(child);
        child->style()->polish(child);
    }
    widget->update();
}

QColor CellBlock(bool output, int layer)
{
    auto lit = [](double r, double g, double b) {
        return QColor::fromRgbF(std::min(1.0, r * 1.2), std::min(1.0, g * 1.2),
                                std::min(1.0, b * 1.2));
    };
    if (output) {
        // An output's material is the accent.
        const QColor accent = Accent();
        return lit(accent.redF(), accent.greenF(), accent.blueF());
    }
    switch (layer) {
    case 0:
        return lit(0.5, 0.3, 0.6);
    case 1:
        return lit(0.12, 0.61, 0.57);
    case 2:
        return lit(0.54, 0.63, 0.9);
    case 3:
        return lit(0.54, 0.12, 0.14);
    default:
        return Colour(kWhite);
    }
}

}  // namespace Look
