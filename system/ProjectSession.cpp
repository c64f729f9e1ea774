#include "ProjectSession.h"

#include "AppPaths.h"
#include "XmlStreamHelper.h"

#include <QFileInfo>

namespace {
const QString kProjectPathTag = QStringLiteral("PROJECTPATH");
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

bool ProjectSession::SetCurrentProject(XmlStreamHelper& xml, const QString& path)
{
    xml.openWrite(SettingsPath());
    xml.writeTextElement(kProjectPathTag, path);
    return xml.close();
}

void ProjectSession::NoteWhole(const QString& path)
{
    whole_.insert(QFileInfo(path).absoluteFilePath());
}

void ProjectSession::NoteStartupUnread()
{
    startupUnread_ = true;
}

ProjectSession::ExitSave ProjectSession::ExitSaveFor(bool named, bool exists, bool whole,
                                                     bool startupUnread)
{
    if (!named)
        return startupUnread ? ExitSave::Unsaved : ExitSave::Nothing;
    return exists && !whole ? ExitSave::LeftOut : ExitSave::Write;
}

ProjectSession::ExitSave ProjectSession::ExitSaveTo(const QString& path) const
{
    const bool named = !path.isEmpty();
    const QFileInfo file(path);
    return ExitSaveFor(named, named && file.exists(),
                       named && whole_.contains(file.absoluteFilePath()), startupUnread_);
}
