// The device link's log, in the logging category "ledz.device".
//
// Diagnostics (a line per frame sent or received, the decoder's notes):
// printf-style lines at debug level, off by default and turned on with
// QT_LOGGING_RULES="ledz.device.debug=true". A line is formatted only when
// that category logs debug messages, so a muted log costs one flag test per
// line, and the arguments are not even evaluated.
//
// Failures (a socket that cannot be opened, bound or written, a keyboard that
// cannot be claimed): warnings, which Qt prints by default. They are rare, and
// the one who has to find out why the wall does not answer needs them without
// knowing of any switch.
#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

Q_DECLARE_LOGGING_CATEGORY(lcDevice)

void DeviceLogWrite(const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);
void DeviceWarningWrite(const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);

#define DeviceLog(...)                       \
    do {                                     \
        if (lcDevice().isDebugEnabled())     \
            DeviceLogWrite(__VA_ARGS__);     \
    } while (0)

#define DeviceWarning(...)                   \
    do {                                     \
        if (lcDevice().isWarningEnabled())   \
            DeviceWarningWrite(__VA_ARGS__); \
    } while (0)
