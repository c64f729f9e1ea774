// Whole files as bytes, for the tests of the project and settings files,
// and the one value those tests read back from a project.
#pragma once

#include "ProjectFile.h"
#include "XmlStreamHelper.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The file's bytes, or none when it cannot be read.
inline QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file with bytes; false when it cannot be written whole.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The brightness level a project file holds, or -1 when it is no whole
// project.
inline int BrightLevelIn(const QString& project)
{
    MData m;
    XmlStreamHelper xml;
    if (ProjectFile::Read(xml, project, m) != ProjectFile::ReadResult::Loaded)
        return -1;
    return m.M_AllCfg.brightLevel;
}
