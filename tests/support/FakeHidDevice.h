// tests/support/FakeHidDevice.h
#pragma once

// Stand-in HID devices without root rights: a temporary device root ($ARVO_DEVICE_ROOT for the
// object's life) holding a USB sysfs fixture, each device's report descriptor where the kernel
// shows it (sys/class/hidraw/<node>/device/report_descriptor) and, in place of its hidraw node
// (dev/<node>), a listening packet socket that keeps report boundaries as hidraw does. Each
// device is served on a thread of its own; its responder answers every output report (id byte
// first, as the host wrote it) with input reports given without the id, as the kernel gives
// those of a device without numbered reports.

#include "platform/UniqueFd.h"
#include "support/FakeUsbSysfs.h"
#include "support/ScopedEnvironment.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace arvo::test {

using HidBytes = std::vector<uint8_t>;

// A vendor-defined device with one unnumbered input and one output report of `payload` bytes.
inline HidBytes VendorReportDescriptor(uint8_t payload = 64)
{
    return {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95,
            payload, 0x09, 0x01, 0x81, 0x02, 0x95, payload, 0x09, 0x01, 0x91, 0x02, 0xC0};
}

class CFakeHidRoot {
public:
    CFakeHidRoot()
    {
        std::string pattern = m_sysfs.Root() + "-root-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/sys/bus/usb");
        std::filesystem::create_directories(m_root + "/dev");
        std::filesystem::create_directory_symlink(m_sysfs.Root(), m_root + "/sys/bus/usb/devices");
        m_deviceRoot.emplace("ARVO_DEVICE_ROOT", m_root);
    }
    CFakeHidRoot(const CFakeHidRoot&) = delete;
    CFakeHidRoot& operator=(const CFakeHidRoot&) = delete;
    ~CFakeHidRoot()
    {
        m_deviceRoot.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    CFakeUsbSysfs& Sysfs() { return m_sysfs; }
    const std::string& Root() const { return m_root; }
    void WriteDescriptor(const std::string& node, const HidBytes& descriptor)
    {
        const std::string folder = m_root + "/sys/class/hidraw/" + node + "/device";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/report_descriptor", std::ios::binary)
            .write(reinterpret_cast<const char*>(descriptor.data()), static_cast<std::streamsize>(descriptor.size()));
    }

private:
    CFakeUsbSysfs m_sysfs;
    std::string m_root;
    std::optional<CScopedEnvironment> m_deviceRoot;
};

class CFakeHidDevice {
public:
    using Responder = std::function<std::vector<HidBytes>(const HidBytes& outputReport)>;

    /// A device on USB port `name` ("1-2") with interface 0 on hidraw node `node` ("hidraw5").
    CFakeHidDevice(CFakeHidRoot& root, const std::string& name, uint16_t vendorId, uint16_t productId,
                   const std::string& node, HidBytes descriptor = VendorReportDescriptor())
        : m_wake(::eventfd(0, EFD_CLOEXEC))
    {
        root.Sysfs().AddDevice(name, vendorId, productId, "SN-" + node);
        root.Sysfs().AddInterface(name, 0, node);
        root.WriteDescriptor(node, descriptor);
        m_listener.Reset(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = root.Root() + "/dev/" + node;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::bind(m_listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener.Get(), 4) != 0)
            throw std::runtime_error("stand-in hidraw node cannot listen at " + path);
        m_thread = std::thread([this] { Serve(); });
    }
    CFakeHidDevice(const CFakeHidDevice&) = delete;
    CFakeHidDevice& operator=(const CFakeHidDevice&) = delete;
    ~CFakeHidDevice()
    {
        const uint64_t one = 1;
        (void)!::write(m_wake.Get(), &one, sizeof one);
        m_thread.join();
    }

    /// Set before the host opens the device.
    void SetResponder(Responder responder)
    {
        std::lock_guard lock(m_mutex);
        m_responder = std::move(responder);
    }
    /// Every output report received so far.
    std::vector<HidBytes> OutputReports()
    {
        std::lock_guard lock(m_mutex);
        return m_outputs;
    }
    /// The output reports once at least `count` have come (what came by then after 2 s).
    std::vector<HidBytes> WaitForOutputReports(size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_received.wait_for(lock, std::chrono::seconds(2), [&] { return m_outputs.size() >= count; });
        return m_outputs;
    }
    /// An input report that no output report asked for.
    void Send(const HidBytes& report)
    {
        std::lock_guard lock(m_mutex);
        if (m_connection.IsValid())
            (void)!::send(m_connection.Get(), report.data(), report.size(), MSG_NOSIGNAL);
    }
    /// Ends the host's connection, as a device that is pulled out.
    void HangUp()
    {
        std::lock_guard lock(m_mutex);
        if (m_connection.IsValid())
            ::shutdown(m_connection.Get(), SHUT_RDWR);
    }

private:
    void Serve()
    {
        for (;;) {
            pollfd fds[3] = {{m_wake.Get(), POLLIN, 0}, {m_listener.Get(), POLLIN, 0}, {-1, POLLIN, 0}};
            {
                std::lock_guard lock(m_mutex);
                fds[2].fd = m_connection.Get();
            }
            if (::poll(fds, 3, -1) < 0)
                continue;
            if (fds[0].revents != 0)
                return;
            if (fds[1].revents & POLLIN) {
                CUniqueFd client(::accept4(m_listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
                std::lock_guard lock(m_mutex);
                m_connection = std::move(client);  // the latest opener is served
                continue;
            }
            if (fds[2].revents != 0)
                ServeReport(fds[2].fd);
        }
    }
    void ServeReport(int fd)
    {
        HidBytes report(4096);
        const ssize_t got = ::recv(fd, report.data(), report.size(), 0);
        std::lock_guard lock(m_mutex);
        if (got <= 0) {
            m_connection.Reset();
            return;
        }
        report.resize(static_cast<size_t>(got));
        m_outputs.push_back(report);
        m_received.notify_all();
        if (!m_responder)
            return;
        for (const HidBytes& answer : m_responder(report))
            (void)!::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    CUniqueFd m_wake;
    CUniqueFd m_listener;
    std::mutex m_mutex;  // guards everything below
    CUniqueFd m_connection;
    Responder m_responder;
    std::vector<HidBytes> m_outputs;
    std::condition_variable m_received;
    std::thread m_thread;
};

}  // namespace arvo::test
