#include "Look.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// Diagnostics off unless asked for, like all of the program's (README);
// failures are warnings, shown by default.
Q_LOGGING_CATEGORY(lcWidgets, "ledz.widgets", QtInfoMsg)

// The classes whose sheets a widget carries, by name.
const char* const kCarriedSheets = "lookSheets";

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
        text = QString::fromUtf8(file.readAll());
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
    qApp->setStyleSheet(QString::fromUtf8(text));
    return true;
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
    if (output)
        return lit(0.937, 0.61, 0);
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
        return QColor(Qt::white);
    }
}

}  // namespace Look
