// tests/support/FakeUsbSysfs.h
#pragma once

// A fixture of the kernel's USB device folder in a temporary folder: root hubs, hubs, devices with
// their ids and serial numbers, interfaces with a hidraw or tty child. Point a CUsbTree at Root().

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace arvo::test {

class CFakeUsbSysfs {
public:
    CFakeUsbSysfs()
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        const std::string parent = base && *base ? base : "/tmp";
        std::filesystem::create_directories(parent);
        std::string pattern = parent + "/arvo-usb-sysfs-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
    }
    CFakeUsbSysfs(const CFakeUsbSysfs&) = delete;
    CFakeUsbSysfs& operator=(const CFakeUsbSysfs&) = delete;
    ~CFakeUsbSysfs()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    const std::string& Root() const { return m_root; }

    void AddRootHub(int bus, int ports)
    {
        const std::string name = "usb" + std::to_string(bus);
        Write(name, "bDeviceClass", "09");
        Write(name, "maxchild", std::to_string(ports));
        Write(name, "idVendor", "1d6b");
    }
    /// name as the kernel gives it: "1-3", "1-3.2".
    void AddHub(const std::string& name, int ports)
    {
        Write(name, "bDeviceClass", "09");
        Write(name, "maxchild", std::to_string(ports));
        Write(name, "idVendor", "05e3");
        Write(name, "idProduct", "0608");
    }
    /// An empty serial number leaves the attribute out, as for a device without one.
    void AddDevice(const std::string& name, uint16_t vendorId, uint16_t productId, const std::string& serial)
    {
        Write(name, "bDeviceClass", "00");
        Write(name, "idVendor", Hex(vendorId));
        Write(name, "idProduct", Hex(productId));
        if (!serial.empty())
            Write(name, "serial", serial);
    }
    /// An interface "name:1.<number>" with a child "hidrawN" or "ttyUSBN" (empty: none).
    void AddInterface(const std::string& device, int number, const std::string& node)
    {
        const std::string folder = m_root + "/" + device + "/" + device + ":1." + std::to_string(number);
        std::filesystem::create_directories(folder);
        if (node.rfind("hidraw", 0) == 0) {
            std::filesystem::create_directories(folder + "/0003:0000:0000.0001/hidraw/" + node);
        } else if (!node.empty()) {
            std::filesystem::create_directories(folder + "/" + node);
        }
    }
    void Remove(const std::string& name) { std::filesystem::remove_all(m_root + "/" + name); }

private:
    static std::string Hex(uint16_t id)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%04x", id);
        return text;
    }
    void Write(const std::string& entry, const char* attribute, const std::string& value)
    {
        std::filesystem::create_directories(m_root + "/" + entry);
        std::ofstream(m_root + "/" + entry + "/" + attribute) << value << "\n";
    }

    std::string m_root;
};

}  // namespace arvo::test
