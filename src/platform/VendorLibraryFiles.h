// src/platform/VendorLibraryFiles.h
// A table laid out by hand.
// clang-format off
#pragma once

// The one table of the Linux files that stand for each vendor driver library: the files its
// vendor's Linux package installs, in the order the loader tries them. After them the loader
// always tries the mapped name ("lib" + the lower-case stem + ".so"). A vendor without a Linux
// library has no files of its own here, so only the mapped name is looked for.

#include <array>

namespace arvo {

struct SVendorLibraryFiles {
    const char* libraryName;                 // as the driver handles load it
    const char* vendorLibrary;               // the vendor library as users know it
    std::array<const char*, 2> linuxFiles;   // its Linux package's files in order; null where none
};

inline constexpr SVendorLibraryFiles k_VendorLibraryFiles[] = {
    // The runtime package installs the versioned file; the unversioned link comes with the
    // development files.
    {"canlib32.dll",  "Kvaser CANlib",            {"libcanlib.so.1", "libcanlib.so"}},
    // Installed by hand as the versioned file with the unversioned link beside it.
    {"ftd2xx.dll",    "FTDI D2XX",                {"libftd2xx.so", "libftd2xx.so.1"}},
    {"nixnet.dll",    "NI-XNET",                  {"libnixnet.so.1", "libnixnet.so"}},
    {"NiCan.dll",     "NI-CAN",                   {nullptr, nullptr}},
    {"vxlapi64.dll",  "Vector XL Driver Library", {nullptr, nullptr}},
    {"vcinpl.dll",    "IXXAT VCI 4 and VCI 3",    {nullptr, nullptr}},
    {"Vci11un6.dll",  "IXXAT VCI 2",              {nullptr, nullptr}},
};

}  // namespace arvo
