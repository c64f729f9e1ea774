#include "ProjectSession.h"

#include "AppPaths.h"
#include "CustomMsgBox.h"
#include "MiddleHandler.h"
#include "ProjectFile.h"
#include "XmlStreamHelper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace {

// Diagnostics off unless asked for, like all of the program's (README);
// failures to read or write a project or the settings file are warnings,
// shown by default.
Q_LOGGING_CATEGORY(lcProject, "ledz.project", QtInfoMsg)

const QString kProjectPathTag = QStringLiteral("PROJECTPATH");

// What the session says is said on the system page and in the exit's
// question, and the language packs hold it in those two contexts.
QString PageText(const char* text)
{
    return QCoreApplication::translate("MiscDlg", text);
}
QString WindowText(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}
const char* const kTips = QT_TRANSLATE_NOOP("MiscDlg", "Tips");
const char* const kOpenFile = QT_TRANSLATE_NOOP("MiscDlg", "Open File");
const char* const kSaveAs = QT_TRANSLATE_NOOP("MiscDlg", "save as");
const char* const kProjectFilter = QT_TRANSLATE_NOOP("MiscDlg", "Config Files (*.KPrj)");
const char* const kOpenFailed = QT_TRANSLATE_NOOP("MiscDlg", "Open Project Failed!");
const char* const kSaveFailed = QT_TRANSLATE_NOOP("MiscDlg", "Save Project Failed!");
const char* const kExitTips = QT_TRANSLATE_NOOP("MainWindow", "Tips");
const char* const kExitSystem = QT_TRANSLATE_NOOP("MainWindow", "Exit System?");

MData& Record()
{
    return *MiddleHandler::GetInstance()->GetCurrentMData();
}

// Runs an action once, on the turn of the event loop after the window is
// first shown: a message raised while the window is being built would come
// up alone, before the window it speaks of.
class AfterFirstShow : public QObject {
public:
    AfterFirstShow(QWidget* window, std::function<void()> action)
        : QObject(window), action_(std::move(action))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, parent(), action_);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

QString ProjectSession::SettingsPath()
{
    return AppDirPath() + QStringLiteral("/Config_ksv4.xml");
}

QString ProjectSession::CurrentProject()
{
    XmlStreamHelper xml;
    xml.openRead(SettingsPath());
    QString path;
    xml.findElementText(kProjectPathTag, path);
    return path;
}

bool ProjectSession::LoadStartupProject(QWidget* window)
{
    // The record filled here is the default one: no device is selected yet.
    QString path = CurrentProject();
    if (!QFileInfo::exists(path)) {
        path = AppDirPath() + QStringLiteral("/PRO.xml");
        if (!QFileInfo::exists(path))
            return false;
    }
    if (!LoadProject(path)) {
        // Nothing of it was applied: the pages show what they showed before,
        // and the exit leaves the file alone. Said as the open command says
        // it, so that the operator knows the work belongs in another project.
        const auto say = [window] { ShowNotice(window, PageText(kTips), PageText(kOpenFailed)); };
        if (window->isVisible())
            say();
        else
            new AfterFirstShow(window, say);
    }
    return true;
}

bool ProjectSession::Open(QWidget* page)
{
    const QString fileName =
        files_.OpenFileName(page, PageText(kOpenFile), PageText(kProjectFilter));
    qCDebug(lcProject, "Open fileName:%s", qPrintable(fileName));
    if (fileName.isEmpty())
        return false;
    // The settings file names a project only once it has been read: a file
    // that failed to load must not become the target of the save at exit.
    if (ReadProjectXml(fileName))
        setCurrentProject(fileName);
    else
        ShowNotice(page, PageText(kTips), PageText(kOpenFailed));
    return true;
}

void ProjectSession::SaveAs(QWidget* page)
{
    const QString fileName = files_.SaveFileName(page, PageText(kSaveAs), PageText(kProjectFilter));
    qCDebug(lcProject, "save fileName:%s", qPrintable(fileName));
    if (!fileName.isEmpty() && !WriteProjectXml(fileName))
        ShowNotice(page, PageText(kTips), PageText(kSaveFailed));
}

bool ProjectSession::SaveAtExit(QWidget* window)
{
    if (SaveProject(CurrentProject()))
        return true;
    // The session's work did not reach the project (read-only file, full
    // disk, folder gone, a damaged project left alone, no project after a
    // start-up project that could not be read): leaving now loses it, so the
    // operator decides, and staying to save it elsewhere is the default.
    CustomMsgBox failed(window, WindowText(kExitTips),
                        PageText(kSaveFailed) + QLatin1Char('\n') + WindowText(kExitSystem),
                        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
    return failed.exec() == QDialogButtonBox::Ok;
}

bool ProjectSession::LoadProject(const QString& path)
{
    const bool loaded = ReadProjectXml(path);
    // A missing file is no project to read; one that is there and cannot be
    // read leaves the session's work without a project.
    if (!loaded && QFileInfo::exists(path))
        startupUnread_ = true;
    return loaded;
}

bool ProjectSession::SaveProject(const QString& path)
{
    if (path.isEmpty()) {
        if (startupUnread_)
            qCWarning(lcProject,
                      "Nothing saved: the start-up project could not be read, and no "
                      "project was opened since");
        return !startupUnread_;
    }
    const QFileInfo file(path);
    if (file.exists() && !whole_.contains(file.absoluteFilePath())) {
        qCWarning(lcProject,
                  "Project %s not saved: it was not read in this run, and a file that "
                  "cannot be read is never overwritten",
                  qPrintable(path));
        return false;
    }
    return WriteProjectXml(path);
}

bool ProjectSession::ReadProjectXml(const QString& path)
{
    XmlStreamHelper xml;
    switch (ProjectFile::Read(xml, path, Record())) {
    case ProjectFile::ReadResult::Loaded:
        whole_.insert(QFileInfo(path).absoluteFilePath());
        return true;
    case ProjectFile::ReadResult::Unreadable:
        qCWarning(lcProject, "Cannot read project %s: the file cannot be opened", qPrintable(path));
        return false;
    case ProjectFile::ReadResult::Damaged:
        qCWarning(lcProject, "Cannot read project %s: not a whole project file, nothing applied",
                  qPrintable(path));
        return false;
    }
    return false;
}

bool ProjectSession::WriteProjectXml(const QString& path)
{
    XmlStreamHelper xml;
    if (!ProjectFile::Write(xml, path, Record())) {
        qCWarning(lcProject, "Cannot write project %s: the file there before is unchanged",
                  qPrintable(path));
        return false;
    }
    whole_.insert(QFileInfo(path).absoluteFilePath());
    return true;
}

void ProjectSession::setCurrentProject(const QString& path)
{
    // A helper of its own, which never wrote a document: the file is the one
    // element alone, the same whatever the session wrote before.
    XmlStreamHelper xml;
    xml.openWrite(SettingsPath());
    xml.writeTextElement(kProjectPathTag, path);
    if (!xml.close())
        qCWarning(lcProject,
                  "Cannot write the settings file %s: the current project stays the one it named",
                  qPrintable(SettingsPath()));
}
