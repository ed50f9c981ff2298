// src/constants/XdcSkeleton.h
#pragma once

// The text from which every new XDC document (a CANopen device configuration in XML) starts:
// one device profile and one communication-network profile of a CANopen slave, with empty
// places that the XDC writer fills from the device. One line, no line breaks.

#include <string_view>

namespace arvo {

// The skeleton text; exactly 4155 characters. The communication profile's identity carries the
// maker's CANopen vendor identifier as "0x00000000": the maker holds no registered identifier.
extern const std::string_view k_XdcSkeleton;

}  // namespace arvo
