// The life of the current project, in one place: the settings file that
// names it, the start-up project and its fallback, the system page's open and
// save-as commands, the save at exit and whether it may write, and what the
// operator is told when a project cannot be read or written. The main window
// makes the one session and hands it to the system page.
//
// Everything works on the record the pages show (the selected device's, or
// the default one): nothing is sent to a device, and the callers redraw the
// pages after a project was read.
#pragma once

#include "FileDialog.h"

#include <QSet>
#include <QString>

class QWidget;

class ProjectSession {
public:
    // The settings file, in the application directory.
    static QString SettingsPath();
    // The project the settings file names, read now: there is no other copy,
    // so a project opened while the program runs is the one the exit saves.
    // Empty when the file or its element is missing.
    static QString CurrentProject();

    // The start: the current project, or else "PRO.xml" in the application
    // directory, into the record. The fallback does not become the current
    // project. A project that is there but cannot be read applies nothing and
    // is said once window is on screen. False when neither file is there:
    // nothing was read, and the pages need no redraw.
    bool LoadStartupProject(QWidget* window);
    // The open command: asks for a project, reads it and, once it was read,
    // makes it the current project; one that cannot be read is said. False
    // when the operator chose none.
    bool Open(QWidget* page);
    // The save-as command: asks for a file and writes the record there; the
    // current project stays. A failed write is said.
    void SaveAs(QWidget* page);
    // The save at exit, once everything the operator asked has gone out:
    // writes the record into the current project as the session allows. When
    // the work reaches no project, the operator is asked whether to leave
    // anyway (staying is the default). True when the program may end.
    bool SaveAtExit(QWidget* window);

    // What the start and the exit do with one file. LoadProject reads path
    // into the record; false when it could not be read whole (nothing
    // applied). SaveProject writes the record into path when the session may:
    // a file that this run did not read or write whole is left as it is (it
    // may be the operator's only copy of a project, cut by a crash or written
    // by another tool), and with no path nothing is written. True when the
    // record reached the file, or when no project is named and none was meant.
    bool LoadProject(const QString& path);
    bool SaveProject(const QString& path);

private:
    bool ReadProjectXml(const QString& path);
    bool WriteProjectXml(const QString& path);
    void setCurrentProject(const QString& path);

    // Projects read or written whole in this run, by absolute path: writing
    // one again loses nothing of the file.
    QSet<QString> whole_;
    // The start-up project is there but could not be read: nothing of it was
    // applied, so the session's work belongs in no project until the
    // operator opens one.
    bool startupUnread_ = false;
    // Projects are opened and saved in one folder: each dialog opens where a
    // project was last chosen.
    FileDialog files_;
};
