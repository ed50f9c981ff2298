// src/drivers/UsbTreeFactory.h
#pragma once

// Builds the USB tree from the kernel's view of the buses (sysfs, "/sys/bus/usb/devices"): one host
// controller per bus with its root hub, the hubs and devices on the ports, and each device's
// interfaces as child nodes whose path is the interface's hidraw or tty device.

#include "drivers/UsbDeviceBase.h"

#include <memory>
#include <string>
#include <vector>

namespace arvo {

/// The controllers of one build, in bus order.
using CUsbHostControllers = std::vector<std::unique_ptr<CUsbHostController>>;

// The builder's interface.
class CUsbTreeFactoryDef {
public:
    virtual ~CUsbTreeFactoryDef();
    /// Appends one controller per bus; false when the buses cannot be read at all.
    virtual bool BuildTree(CUsbHostControllers& roots) = 0;
    /// Appends every device (hubs left out) with its child nodes; false when nothing can be read.
    virtual bool BuildDeviceList(CUsbDevices& devices) = 0;
};

class CUsbTreeFactory : public CUsbTreeFactoryDef {
public:
    /// The folder that lists the buses' entries ("usb1", "1-3", "1-3.2", ...).
    static constexpr const char* k_SystemRoot = "/sys/bus/usb/devices";

    explicit CUsbTreeFactory(std::string sysfsRoot = k_SystemRoot);
    ~CUsbTreeFactory() override;

    bool BuildTree(CUsbHostControllers& roots) override;
    bool BuildDeviceList(CUsbDevices& devices) override;

private:
    bool ReadEntryNames();
    std::unique_ptr<CUsbHostController> ReadHostController(const std::string& rootHubName, int32_t bus);
    void EnumerateHubPorts(CUsbHub& hub, const std::string& hubName);
    std::unique_ptr<CUsbDevice> ReadDevice(const std::string& name) const;
    void AddChildNodes(CUsbDevice& device, const std::string& name) const;
    const CUsbDevice* FindDeviceByDriverKey(const std::string& driverKey) const;
    std::string EntryPath(const std::string& name) const { return m_root + "/" + name; }

    std::string m_root;
    std::vector<std::string> m_entryNames;  // of the last read, sorted
    CUsbDevices m_devices;                  // the device list of the last BuildTree
};

}  // namespace arvo
