// The file dialogs of the pages (projects, the upgrade file): Qt's own
// dialog on every platform, so that it wears the program's style sheets and
// speaks the language of the pack with Qt's own translations, and opens in the
// folder the operator last chose a file in (at first the home folder).
#pragma once

#include <QDir>
#include <QString>

class QWidget;

class FileDialog {
public:
    // Asks for an existing file to open; an empty string when cancelled.
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter);
    // Asks for a file to save to (an existing one after the overwrite
    // question); an empty string when cancelled. The name gets the filter's
    // extension (FilterSuffix) as WithSuffix gives it.
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& filter);

    // The extension of the first pattern of the filter's first entry
    // ("KPrj" of "Config Files (*.KPrj)"); empty when that pattern takes any
    // extension ("*", "*.*").
    static QString FilterSuffix(const QString& filter);
    // The name a file typed as name is saved under: name itself when it ends
    // in "." and suffix (in any case) or suffix is empty, else name with the
    // suffix added ("show.v2" -> "show.v2.KPrj"; a name ending in a dot gets
    // only the suffix). A file saved under another extension would be hidden
    // by the open dialog's filter.
    static QString WithSuffix(const QString& name, const QString& suffix);

private:
    QString run(QWidget* parent, const QString& caption, const QString& filter, bool save);

    QString folder_ = QDir::homePath();
};
