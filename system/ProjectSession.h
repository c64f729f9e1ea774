// The life of the current project, in one place: which file it is, which
// projects this run has read or written whole, whether the start-up project
// could not be read, and so whether the save at exit may write. The system
// page owns the session's state (its open command makes a project current,
// its load and save are the start's and the exit's); the main window reads
// the current project through it.
#pragma once

#include <QSet>
#include <QString>

class XmlStreamHelper;

class ProjectSession {
public:
    // The settings file, in the application directory.
    static QString SettingsPath();
    // The project the settings file names, read now: there is no other copy,
    // so a project opened while the program runs is the one the exit saves.
    // Empty when the file or its element is missing.
    static QString CurrentProject();
    // Makes path the current project. The file is written through xml (the
    // system page's helper: after it wrote a project it formats, and the
    // settings file then starts with a line feed). False when the file
    // cannot be written; the current project stays the one it named.
    static bool SetCurrentProject(XmlStreamHelper& xml, const QString& path);

    // A project read or written whole in this run: writing it again loses
    // nothing of the file.
    void NoteWhole(const QString& path);
    // The start-up project is there but could not be read: nothing of it
    // was applied, so the session's work belongs in no project yet.
    void NoteStartupUnread();

    // What the save at exit does.
    enum class ExitSave {
        Write,  // the record into the current project
        Nothing,  // no current project, and none was meant: nothing to write
        Unsaved,  // no current project after an unreadable start-up project
        LeftOut,  // a file not read in this run: it may be the operator's
                  // only copy of a project (cut by a crash, another tool's)
    };
    // The rule: whether a current project is named, whether its file exists,
    // whether this run read or wrote it whole, and whether the start-up
    // project could not be read.
    static ExitSave ExitSaveFor(bool named, bool exists, bool whole, bool startupUnread);
    // The rule for this session and the current project path.
    ExitSave ExitSaveTo(const QString& path) const;

private:
    QSet<QString> whole_;  // absolute paths
    bool startupUnread_ = false;
};
