#include "DeviceLog.h"

#include <QDebug>
#include <QString>
#include <cstdarg>

// Debug lines off unless asked for (QT_LOGGING_RULES="ledz.device.debug=true"):
// a line per frame would cost the link far more than the frame itself.
// Warnings are on.
Q_LOGGING_CATEGORY(lcDevice, "ledz.device", QtInfoMsg)

namespace {
QString Line(const char* format, va_list args)
{
    QString line = QString::vasprintf(format, args);
    // Several formats end in a newline of their own; the log adds one.
    while (line.endsWith(QLatin1Char('\n')))
        line.chop(1);
    return line;
}
}  // namespace

void DeviceLogWrite(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString line = Line(format, args);
    va_end(args);
    qCDebug(lcDevice).noquote() << line;
}

void DeviceWarningWrite(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString line = Line(format, args);
    va_end(args);
    qCWarning(lcDevice).noquote() << line;
}
