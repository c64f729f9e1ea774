#include "UsbHotplug.h"

#include "DeviceLog.h"

UsbHotplug::UsbHotplug(QObject* parent) : QObject(parent)
{
    // Queued to the GUI thread, the change is copied through the meta-type
    // system.
    qRegisterMetaType<UsbDeviceChange>();
}

UsbHotplug::~UsbHotplug()
{
    stop();
}

bool UsbHotplug::start()
{
    if (context_)
        return true;
    const int result = libusb_init(&context_);
    if (result < 0) {
        DeviceWarning("hotplug init error:%d", result);
        context_ = nullptr;
        return false;
    }
    if (!libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        DeviceWarning("libusb offers no hotplug here");
        stop();
        return false;
    }
    // No enumeration of the devices present: the window opens a keyboard that
    // is attached at start by itself.
    const int registered = libusb_hotplug_register_callback(
        context_,
        static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED |
                                          LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
        static_cast<libusb_hotplug_flag>(0), LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
        LIBUSB_HOTPLUG_MATCH_ANY, &UsbHotplug::onHotplug, this, &callback_);
    if (registered != LIBUSB_SUCCESS) {
        DeviceWarning("hotplug register error:%d", registered);
        stop();
        return false;
    }
    registered_ = true;
    running_ = true;
    thread_ = std::thread(&UsbHotplug::eventLoop, this);
    return true;
}

void UsbHotplug::stop()
{
    if (thread_.joinable()) {
        running_ = false;
        libusb_interrupt_event_handler(context_);
        thread_.join();
    }
    if (registered_) {
        libusb_hotplug_deregister_callback(context_, callback_);
        registered_ = false;
    }
    if (context_) {
        libusb_exit(context_);
        context_ = nullptr;
    }
}

void UsbHotplug::eventLoop()
{
    // The callbacks run inside this call; the interrupt of stop() ends it.
    while (running_)
        libusb_handle_events_completed(context_, nullptr);
}

int LIBUSB_CALL UsbHotplug::onHotplug(libusb_context*, libusb_device* device,
                                      libusb_hotplug_event event, void* self)
{
    auto* hotplug = static_cast<UsbHotplug*>(self);
    // libusb keeps the descriptor of a device that has left, too.
    libusb_device_descriptor descriptor;
    if (libusb_get_device_descriptor(device, &descriptor) != LIBUSB_SUCCESS)
        return 0;
    UsbDeviceChange change;
    change.vendorId = descriptor.idVendor;
    change.productId = descriptor.idProduct;
    change.arrived = event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED;
    // The device, then its interface 0 (see the header).
    emit hotplug->sigDeviceChange(change);
    emit hotplug->sigDeviceChange(change);
    return 0;  // stay registered
}
