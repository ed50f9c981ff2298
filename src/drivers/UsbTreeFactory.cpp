// src/drivers/UsbTreeFactory.cpp
#include "drivers/UsbTreeFactory.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace arvo {

namespace {

namespace fs = std::filesystem;

// The first line of an attribute file, without trailing white space; empty when unreadable.
std::string ReadAttribute(const std::string& folder, const char* name)
{
    std::ifstream file(folder + "/" + name);
    std::string line;
    if (file) {
        std::getline(file, line);
    }
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
        line.pop_back();
    }
    return line;
}

// A whole decimal text as a number; false for anything else (also for an empty text).
bool ParseSysfsDecimal(const std::string& text, int32_t& number)
{
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return false;
    }
    number = std::stoi(text);
    return true;
}

uint16_t ParseHexId(const std::string& text)
{
    unsigned long value = 0;
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); })) {
        value = std::stoul(text.substr(0, 8), nullptr, 16);
    }
    return static_cast<uint16_t>(value);
}

std::string ToUpper(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Sorted names in a folder; empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The node below an interface that a program opens: its hidraw device, else its tty device.
std::string FindInterfaceDevicePath(const std::string& interfaceFolder)
{
    for (const std::string& child : ListFolder(interfaceFolder)) {
        for (const std::string& hidraw : ListFolder(interfaceFolder + "/" + child + "/hidraw")) {
            if (hidraw.rfind("hidraw", 0) == 0) {
                return "/dev/" + hidraw;
            }
        }
    }
    std::vector<std::string> ttys = ListFolder(interfaceFolder);
    for (const std::string& tty : ListFolder(interfaceFolder + "/tty")) {
        ttys.push_back(tty);
    }
    for (const std::string& tty : ttys) {
        if (tty.rfind("ttyUSB", 0) == 0 || tty.rfind("ttyACM", 0) == 0) {
            return "/dev/" + tty;
        }
    }
    return {};
}

bool IsHubClass(const std::string& deviceClass)
{
    return deviceClass == "09";
}

}  // namespace

CUsbTreeFactoryDef::~CUsbTreeFactoryDef() = default;

CUsbTreeFactory::CUsbTreeFactory(std::string sysfsRoot) : m_root(std::move(sysfsRoot))
{}

CUsbTreeFactory::~CUsbTreeFactory() = default;

bool CUsbTreeFactory::ReadEntryNames()
{
    std::error_code error;
    if (!fs::is_directory(m_root, error)) {
        return false;
    }
    m_entryNames = ListFolder(m_root);
    return true;
}

bool CUsbTreeFactory::BuildTree(CUsbHostControllers& roots)
{
    m_devices.clear();
    CUsbDevices devices;
    if (!BuildDeviceList(devices)) {
        return false;
    }
    m_devices = std::move(devices);
    // Root hubs are the entries "usb<bus>"; the controller's number (the chain's first level) is
    // the bus number, so chains match the kernel's names of the ports.
    std::vector<std::pair<int32_t, std::string>> buses;
    for (const std::string& name : m_entryNames) {
        int32_t bus = 0;
        if (name.rfind("usb", 0) == 0 && ParseSysfsDecimal(name.substr(3), bus) && bus > 0) {
            buses.emplace_back(bus, name);
        }
    }
    std::sort(buses.begin(), buses.end());
    for (const auto& [bus, name] : buses) {
        roots.push_back(ReadHostController(name, bus));
    }
    m_devices.clear();
    return true;
}

std::unique_ptr<CUsbHostController> CUsbTreeFactory::ReadHostController(const std::string& rootHubName, int32_t bus)
{
    auto controller = std::make_unique<CUsbHostController>(bus - 1, EntryPath(rootHubName));
    auto hub = std::make_unique<CUsbHub>(true);
    int32_t ports = 0;
    if (!ParseSysfsDecimal(ReadAttribute(EntryPath(rootHubName), "maxchild"), ports)) {
        ports = 0;
    }
    hub->SetHubInfo(0, EntryPath(rootHubName), static_cast<uint32_t>(ports));
    EnumerateHubPorts(*hub, rootHubName);
    controller->AddChild(std::move(hub));
    return controller;
}

void CUsbTreeFactory::EnumerateHubPorts(CUsbHub& hub, const std::string& hubName)
{
    // The kernel names what sits on port p of hub "usbB" "B-p", of hub "B-x.y" "B-x.y.p".
    const std::string prefix = hub.IsRootHub() ? hubName.substr(3) + "-" : hubName + ".";
    std::vector<std::pair<int32_t, std::string>> ports;
    for (const std::string& name : m_entryNames) {
        int32_t port = 0;
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            ParseSysfsDecimal(name.substr(prefix.size()), port) && port > 0) {
            ports.emplace_back(port, name);
        }
    }
    std::sort(ports.begin(), ports.end());
    for (const auto& [port, name] : ports) {
        const std::string folder = EntryPath(name);
        if (IsHubClass(ReadAttribute(folder, "bDeviceClass"))) {
            auto child = std::make_unique<CUsbHub>(false);
            int32_t childPorts = 0;
            if (!ParseSysfsDecimal(ReadAttribute(folder, "maxchild"), childPorts)) {
                childPorts = 0;
            }
            child->SetHubInfo(port - 1, folder, static_cast<uint32_t>(childPorts));
            EnumerateHubPorts(*child, name);
            hub.AddChild(std::move(child));
            continue;
        }
        // A device that the device list lacks is left out, as one whose entry vanished meanwhile.
        if (const CUsbDevice* listed = FindDeviceByDriverKey(name)) {
            std::unique_ptr<CUsbDeviceBase> copy = listed->Clone();
            auto& device = static_cast<CUsbDevice&>(*copy);
            device.SetConnectionInfo(port - 1, device.GetDevicePath(), device.GetVendorId(), device.GetProductId(),
                                     device.GetSerialStringIndex(), device.GetSerialNumber());
            hub.AddChild(std::move(copy));
        }
    }
}

bool CUsbTreeFactory::BuildDeviceList(CUsbDevices& devices)
{
    if (!ReadEntryNames()) {
        return false;
    }
    for (const std::string& name : m_entryNames) {
        // Root hubs ("usb1") and interfaces ("1-3:1.0") are not devices on a port.
        if (name.rfind("usb", 0) == 0 || name.find(':') != std::string::npos) {
            continue;
        }
        if (std::unique_ptr<CUsbDevice> device = ReadDevice(name)) {
            devices.push_back(std::move(device));
        }
    }
    return true;
}

std::unique_ptr<CUsbDevice> CUsbTreeFactory::ReadDevice(const std::string& name) const
{
    const std::string folder = EntryPath(name);
    const std::string vendorText = ReadAttribute(folder, "idVendor");
    if (vendorText.empty() || IsHubClass(ReadAttribute(folder, "bDeviceClass"))) {
        return nullptr;
    }
    const uint16_t vendorId = ParseHexId(vendorText);
    const uint16_t productId = ParseHexId(ReadAttribute(folder, "idProduct"));
    const std::string serialNumber = ReadAttribute(folder, "serial");
    char ids[32];
    std::snprintf(ids, sizeof ids, "VID_%04X&PID_%04X", vendorId, productId);
    auto device = std::make_unique<CUsbDevice>();
    device->SetDeviceKeys(name,
                          ToUpper("USB\\" + std::string(ids) + "\\" + (serialNumber.empty() ? name : serialNumber)));
    device->SetConnectionInfo(0, folder, vendorId, productId, serialNumber.empty() ? 0 : 1, serialNumber);
    AddChildNodes(*device, name);
    return device;
}

void CUsbTreeFactory::AddChildNodes(CUsbDevice& device, const std::string& name) const
{
    const std::string folder = EntryPath(name);
    const std::string prefix = name + ":";
    int32_t position = 0;
    for (const std::string& entry : ListFolder(folder)) {
        if (entry.rfind(prefix, 0) != 0) {
            continue;
        }
        auto child = std::make_unique<CUsbDevice>();
        child->SetDeviceKeys({}, ToUpper(device.GetInstanceId() + "\\" + entry));
        child->SetConnectionInfo(position++, FindInterfaceDevicePath(folder + "/" + entry), 0, 0, 0, {});
        device.AddChild(std::move(child));
    }
}

const CUsbDevice* CUsbTreeFactory::FindDeviceByDriverKey(const std::string& driverKey) const
{
    for (const std::unique_ptr<CUsbDevice>& device : m_devices) {
        if (device->GetDriverKey() == driverKey) {
            return device.get();
        }
    }
    return nullptr;
}

}  // namespace arvo
