// A USB device that came or went, as the platform's hot-plug source tells
// the main window: the window needs only the ids, to know its keyboard.
#pragma once

#include <QMetaType>

struct UsbDeviceChange {
    int vendorId = 0;
    int productId = 0;
    bool arrived = false;  // false: it left
};

Q_DECLARE_METATYPE(UsbDeviceChange)
