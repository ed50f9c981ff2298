// sim/ArvoObjects.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <cstdint>
#include <span>

namespace arvosim {

// Indices of the first-generation ARVO objects that the simulated device itself acts on.
namespace gen1 {
inline constexpr uint16_t kNodeIdObject = 0x2000;
inline constexpr uint16_t kRecorderControl = 0x2010;   // 1 start, 0 stop, 2 force the trigger
inline constexpr uint16_t kSamplingVariables = 0x2014;  // active channels
inline constexpr uint16_t kChannelObjects = 0x2015;     // sub n: object index of channel n
inline constexpr uint16_t kChannelSubIndices = 0x2016;  // sub n: its sub-index
inline constexpr uint16_t kRecorderStatus = 0x2017;     // bit 0 running, bit 1 triggered
inline constexpr uint16_t kVectorSize = 0x2018;
inline constexpr uint16_t kRecordedSamples = 0x2019;
inline constexpr uint16_t kVectorStartOffset = 0x201A;
inline constexpr uint16_t kRecordedData = 0x201B;
inline constexpr uint16_t kCurrentAveraged = 0x2027;
inline constexpr uint16_t kVelocityAveraged = 0x2028;
inline constexpr uint16_t kHomePosition = 0x2081;
inline constexpr uint16_t kSensorConfiguration = 0x2210;  // 1 encoder counts, 2 type, 4 polarity
inline constexpr uint16_t kCurrentActual = 0x6078;
inline constexpr uint16_t kHomeOffset = 0x607C;
inline constexpr uint8_t kRecorderChannels = 4;
inline constexpr uint8_t kDefaultNodeId = 1;
}  // namespace gen1

// The object table of a simulated first-generation ARVO. It also holds the few objects of the
// shared CiA 402 drive model that the ARVO keeps elsewhere (encoder lines, home position and
// offset, actual current and averaged velocity); the device mirrors them.
std::span<const SObjectDefinition> ArvoObjectTable();

}  // namespace arvosim
