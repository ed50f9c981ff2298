// src/drivers/HidReportDescriptor.h
#pragma once

// The report lengths of a HID device from its report descriptor: the longest input and output
// report in bytes, one byte for the report id included (as the host's report buffers need it),
// and whether the device numbers its reports (then the kernel hands the id byte through).

#include <cstdint>
#include <span>

namespace arvo {

struct SHidReportLengths {
    uint16_t inputLength = 0;   // 0: the device has no input report
    uint16_t outputLength = 0;  // 0: the device has no output report
    bool numbered = false;      // the descriptor declares report ids
};

/// False for a descriptor that ends inside an item, nests its pushes too deep or declares a
/// report longer than a 16-bit length holds.
bool ParseHidReportDescriptor(std::span<const uint8_t> descriptor, SHidReportLengths& lengths);

}  // namespace arvo
