// src/platform/SerialDeviceList.h
#pragma once

// Which serial devices this machine has: the terminal devices of the kernel's tty class that sit
// on real hardware (UARTs, USB serial adapters, USB modems), and the test whether a path names a
// terminal device at all (pseudo-terminals and by-id links included).

#include <string>
#include <vector>

namespace arvo {

/// Full device paths ("/dev/ttyUSB0"), sorted byte-wise, each once. The class folder and the
/// device folder can be given for tests.
std::vector<std::string> ListSerialDevices(const std::string& ttyClassFolder = "/sys/class/tty",
                                           const std::string& deviceFolder = "/dev");

/// True when the path (links followed) is a character device of the terminal kind.
bool IsTerminalDevicePath(const std::string& path);

}  // namespace arvo
