// src/drivers/QorHidHndl.cpp
#include "drivers/QorHidHndl.h"

#include "drivers/HidReportDescriptor.h"
#include "drivers/UsbTree.h"
#include "drivers/deviceinfo/UsbDeviceInfo.h"
#include "platform/DeviceRoot.h"
#include "platform/SystemErrorText.h"
#include "util/Log.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace arvo {

namespace {

constexpr size_t k_MaxDescriptorSize = 4096;  // the kernel's bound on a report descriptor
constexpr uint32_t k_MaxFlushedReports = 1024;  // a device that never stops sending is not drained for ever

// The hidraw node; a Unix socket in its place (the root-free stand-in of a hidraw node that tests
// serve) is connected as a packet socket, which keeps report boundaries as hidraw does.
int OpenHidrawNode(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) {
            errno = ENAMETOOLONG;
            return -1;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }
    return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CQorHidHndlBase::CQorHidHndlBase(CUsbTree* tree) : m_tree(tree)
{}

CQorHidHndlBase::~CQorHidHndlBase() = default;

CQorHidHndl::~CQorHidHndl() = default;

bool CQorHidHndlBase::GetHidGuid()
{
    return true;
}

std::string CQorHidHndlBase::GetDeviceInfoTypeName() const
{
    return CHidDeviceInfo().DeviceInfoTypeName();
}

bool CQorHidHndlBase::IsBaudrateSupported(uint32_t baudrate) const
{
    return baudrate == 1000000 || baudrate == 1041700;
}

// ---- device listing ----

bool CQorHidHndlBase::GetDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId, uint16_t productId,
                                     bool isHid)
{
    if (IsLogEnabled(LogMessageType::Info, UsbEnumLevel())) {
        char line[128];
        std::snprintf(line, sizeof line, "CQorHidHndlBase::GetDeviceInfos: VID 0x%.8X, PID 0x%.8X, oIsHidDevice %i",
                      vendorId, productId, isHid ? 1 : 0);
        WriteLog(LogMessageType::Info, UsbEnumLevel(), line);
    }
    CUsbTree* tree = m_tree != nullptr ? m_tree : GetGlobalUsbTree();
    if (tree == nullptr) {
        return false;
    }
    (void)tree->Refresh();  // a failed build leaves an empty tree, which is searched all the same
    std::vector<std::string> chains;
    if (!tree->FindPortChains(vendorId, productId, chains)) {
        return false;
    }
    DeviceInfoList<CUsbDeviceInfo> found;
    for (const std::string& chain : chains) {
        std::string path;
        std::string serialNumber;
        uint16_t foundVendorId = 0;
        uint16_t foundProductId = 0;
        (void)tree->FindByPortChain(chain, path, foundVendorId, foundProductId, serialNumber);
        std::unique_ptr<CUsbDeviceInfo> record =
            isHid ? std::make_unique<CHidDeviceInfo>() : std::make_unique<CUsbDeviceInfo>();
        record->SetDeviceData(chain, path, foundVendorId, foundProductId, serialNumber);
        found.push_back(std::move(record));
    }
    if (IsLogEnabled(LogMessageType::Info, UsbEnumLevel())) {
        std::string text = "GetDeviceInfosFromUsbTree: ";
        for (const std::unique_ptr<CUsbDeviceInfo>& record : found) {
            std::string line;
            record->GetInfoText(line, 1);
            text += line;
        }
        WriteLog(LogMessageType::Info, UsbEnumLevel(), text);
    }
    for (std::unique_ptr<CUsbDeviceInfo>& record : found) {
        records.push_back(std::move(record));
    }
    return true;
}

// ---- device ----

bool CQorHidHndlBase::OpenDevice(const CUsbDeviceInfo& record)
{
    if (IsDeviceOpen()) {
        SetLastError(EBUSY);
        return false;
    }
    if (record.GetDevicePath().empty()) {
        SetLastError(ENOENT);
        return false;
    }
    CUniqueFd device(OpenHidrawNode(DeviceRootPath(record.GetDevicePath())));
    if (!device.IsValid()) {
        SetLastError(errno);
        return false;
    }
    // Another program (or port) that holds the device keeps it: a HID device is not shared.
    if (::flock(device.Get(), LOCK_EX | LOCK_NB) != 0) {
        SetLastError(errno);
        return false;
    }
    if (!ReadReportLengths(record.GetDevicePath())) {
        return false;
    }
    m_device = std::move(device);
    SetLastError(0);
    return true;
}

bool CQorHidHndlBase::ReadReportLengths(const std::string& devicePath)
{
    const std::string file =
        DeviceRootPath("/sys/class/hidraw/" + BaseName(devicePath) + "/device/report_descriptor");
    CUniqueFd descriptorFile(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptorFile.IsValid()) {
        SetLastError(errno);
        return false;
    }
    std::vector<uint8_t> descriptor(k_MaxDescriptorSize);
    const ssize_t size = ::read(descriptorFile.Get(), descriptor.data(), descriptor.size());
    if (size < 0) {
        SetLastError(errno);
        return false;
    }
    descriptor.resize(static_cast<size_t>(size));
    SHidReportLengths lengths;
    if (!ParseHidReportDescriptor(descriptor, lengths)) {
        SetLastError(EINVAL);
        return false;
    }
    m_inputReportLength = lengths.inputLength;
    m_outputReportLength = lengths.outputLength;
    m_numberedReports = lengths.numbered;
    return true;
}

bool CQorHidHndlBase::CloseDevice()
{
    if (!IsDeviceOpen()) {
        return false;
    }
    m_device.Reset();  // closing the descriptor also drops the flock
    return true;
}

bool CQorHidHndlBase::WaitFor(short events, uint32_t timeoutMs)
{
    pollfd entry{m_device.Get(), events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min<uint32_t>(timeoutMs, INT32_MAX)));
        if (ready > 0) {
            return true;
        }
        if (ready == 0) {
            SetLastError(ETIMEDOUT);
            return false;
        }
        if (errno != EINTR) {
            SetLastError(errno);
            return false;
        }
    }
}

bool CQorHidHndlBase::Read(uint8_t* report, uint32_t size, uint32_t timeoutMs, uint32_t& count)
{
    count = 0;
    if (!IsDeviceOpen()) {
        SetLastError(EBADF);
        return false;
    }
    if (report == nullptr || size < 2) {
        SetLastError(EINVAL);
        return false;
    }
    if (!WaitFor(POLLIN, timeoutMs)) {
        return false;
    }
    // Without numbered reports the kernel gives the report without its id byte; the id 0 is put
    // in front, so that every report reads id first.
    uint8_t* target = m_numberedReports ? report : report + 1;
    const size_t room = m_numberedReports ? size : size - 1;
    ssize_t got = -1;
    do {
        got = ::read(m_device.Get(), target, room);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        SetLastError(errno);
        return false;
    }
    if (got > 0 && !m_numberedReports) {
        report[0] = 0;
        ++got;
    }
    count = static_cast<uint32_t>(got);
    return true;
}

bool CQorHidHndlBase::Write(const uint8_t* report, uint32_t size, uint32_t timeoutMs, uint32_t& count)
{
    count = 0;
    if (!IsDeviceOpen()) {
        SetLastError(EBADF);
        return false;
    }
    if (report == nullptr || size == 0) {
        SetLastError(EINVAL);
        return false;
    }
    if (!WaitFor(POLLOUT, timeoutMs)) {
        return false;
    }
    ssize_t written = -1;
    do {
        written = ::write(m_device.Get(), report, size);
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        SetLastError(errno);
        return false;
    }
    count = static_cast<uint32_t>(written);
    return true;
}

bool CQorHidHndlBase::FlushQueue()
{
    if (!IsDeviceOpen()) {
        SetLastError(EBADF);
        return false;
    }
    std::vector<uint8_t> report(std::max<size_t>(m_inputReportLength, 2));
    for (uint32_t dropped = 0; dropped < k_MaxFlushedReports; ++dropped) {
        const ssize_t got = ::read(m_device.Get(), report.data(), report.size());
        if (got > 0) {
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            SetLastError(errno);
            return false;
        }
        return true;  // empty, or a device that hung up: nothing is queued
    }
    return true;
}

std::string CQorHidHndlBase::GetStatusText() const
{
    const int error = GetLastError();
    if (std::string text = SystemErrorText(error); !text.empty()) {
        return text;
    }
    char unknown[64];
    std::snprintf(unknown, sizeof unknown, "Unknown Error: 0x%.8X (%d)", static_cast<unsigned>(error), error);
    return unknown;
}

}  // namespace arvo
