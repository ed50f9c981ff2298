// src/interface/InterfacePlugInEventSource.cpp
#include "interface/InterfacePlugInEventSource.h"

#include <linux/netlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace arvo {

namespace {

constexpr uint32_t k_KernelEventGroup = 1;  // the kernel's own uevents (udev's are group 2)
constexpr size_t k_MaxUeventSize = 8192;

// The value of "KEY=value" among the NUL-separated fields of a message; empty when absent.
std::string_view FindField(std::string_view message, std::string_view key)
{
    size_t start = 0;
    while (start < message.size()) {
        size_t end = message.find('\0', start);
        if (end == std::string_view::npos) {
            end = message.size();
        }
        const std::string_view field = message.substr(start, end - start);
        if (field.size() > key.size() && field.substr(0, key.size()) == key && field[key.size()] == '=') {
            return field.substr(key.size() + 1);
        }
        start = end + 1;
    }
    return {};
}

// The device kinds hot plug watches: USB devices, serial ports and HID devices.
bool IsWatchedDevice(std::string_view subsystem, std::string_view deviceType)
{
    return (subsystem == "usb" && deviceType == "usb_device") || subsystem == "tty" || subsystem == "hidraw" ||
           subsystem == "hid";
}

}  // namespace

CInterfacePlugInEventSource::~CInterfacePlugInEventSource() = default;

CUeventPlugInEventSource::CUeventPlugInEventSource()
    : m_socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT)),
      m_interrupt(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!m_socket.IsValid()) {
        return;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = k_KernelEventGroup;
    if (::bind(m_socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        m_socket.Reset();
    }
}

CUeventPlugInEventSource::~CUeventPlugInEventSource() = default;

bool CUeventPlugInEventSource::IsOpen() const
{
    return m_socket.IsValid();
}

EPlugEvent CUeventPlugInEventSource::WaitForEvent(std::chrono::milliseconds timeout)
{
    pollfd entries[2] = {{m_interrupt.Get(), POLLIN, 0}, {m_socket.Get(), POLLIN, 0}};
    const nfds_t count = m_socket.IsValid() ? 2 : 1;
    if (::poll(entries, count, static_cast<int>(timeout.count())) <= 0 || (entries[0].revents & POLLIN) != 0 ||
        count < 2 || (entries[1].revents & POLLIN) == 0) {
        return EPlugEvent::None;
    }
    char message[k_MaxUeventSize];
    // Only the kernel (port id 0) may speak on this group; anything else is ignored.
    sockaddr_nl sender{};
    socklen_t senderSize = sizeof sender;
    const ssize_t got = ::recvfrom(m_socket.Get(), message, sizeof message, 0, reinterpret_cast<sockaddr*>(&sender),
                                   &senderSize);
    if (got <= 0 || sender.nl_pid != 0) {
        return EPlugEvent::Other;
    }
    return ParseUevent(message, static_cast<size_t>(got));
}

void CUeventPlugInEventSource::Interrupt()
{
    const uint64_t one = 1;
    if (m_interrupt.IsValid()) {
        [[maybe_unused]] const ssize_t written = ::write(m_interrupt.Get(), &one, sizeof one);
    }
}

EPlugEvent CUeventPlugInEventSource::ParseUevent(const char* message, size_t length)
{
    if (message == nullptr) {
        return EPlugEvent::Other;
    }
    const std::string_view text(message, length);
    if (!IsWatchedDevice(FindField(text, "SUBSYSTEM"), FindField(text, "DEVTYPE"))) {
        return EPlugEvent::Other;
    }
    const std::string_view action = FindField(text, "ACTION");
    if (action == "add") {
        return EPlugEvent::PlugIn;
    }
    if (action == "remove") {
        return EPlugEvent::PlugOut;
    }
    return EPlugEvent::Other;
}

}  // namespace arvo
