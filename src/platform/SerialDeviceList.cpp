// src/platform/SerialDeviceList.cpp
#include "platform/SerialDeviceList.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace arvo {

namespace {

namespace fs = std::filesystem;

// The legacy UART driver registers placeholder ports without hardware under this device.
constexpr const char* k_PlaceholderUartDevice = "serial8250";

// Slaves of the pseudo-terminal multiplexer have no entry in the kernel's device tree.
constexpr unsigned k_PtySlaveMajorFirst = 136;
constexpr unsigned k_PtySlaveMajorLast = 143;

// Resolves the class entry's "device" link and looks at the last part of its target. An entry
// without that link, such as a virtual console, makes canonical() report an error and so counts as
// having no hardware.
bool HasHardwareDevice(const fs::path& entry)
{
    std::error_code error;
    const fs::path device = fs::canonical(entry / "device", error);
    return !error && device.filename() != k_PlaceholderUartDevice;
}

}  // namespace

std::vector<std::string> ListSerialDevices(const std::string& ttyClassFolder, const std::string& deviceFolder)
{
    std::vector<std::string> paths;
    std::error_code error;
    // The error_code overloads do not throw: a folder that cannot be opened gives an empty list,
    // and a failing step ends the loop with the paths found so far.
    for (fs::directory_iterator entry(ttyClassFolder, error), end; !error && entry != end; entry.increment(error)) {
        if (HasHardwareDevice(entry->path())) {
            paths.push_back((fs::path(deviceFolder) / entry->path().filename()).string());
        }
    }
    std::sort(paths.begin(), paths.end());
    // unique() removes only adjacent equals, so the sort has to come first.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

bool IsTerminalDevicePath(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        return false;
    }
    const unsigned major = ::major(info.st_rdev);
    // Decided before the sysfs lookup, which would turn these slaves down.
    if (major >= k_PtySlaveMajorFirst && major <= k_PtySlaveMajorLast) {
        return true;
    }
    // Device 4:64, for instance, gives "/sys/dev/char/4:64", whose "subsystem" link leads to its
    // class folder.
    const std::string node = "/sys/dev/char/" + std::to_string(major) + ":" + std::to_string(::minor(info.st_rdev));
    std::error_code error;
    return fs::canonical(fs::path(node) / "subsystem", error).filename() == "tty" && !error;
}

}  // namespace arvo
