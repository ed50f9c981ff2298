// src/gateways/vcs_dcs/arvo4/GatewayVCStoArvo4_Sensors.cpp
//
// The sensor helpers of the ARVO4 family base: the device's three sensor slots (kind codes in
// 0x3000/1, main and auxiliary selection in 0x3000/2) decoded into one sensor type code, and the
// increments per turn of a sensor of each code.
#include "gateways/vcs_dcs/arvo4/GatewayVCStoArvo4.h"

#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo4/Arvo4SensorKinds.h"

namespace arvo {

namespace {

// Turns the packed sensor settings of the axis configuration object into sensor type codes, and a
// type code into increments per turn. The selection word names a slot from 1 to 3, the kinds word
// holds that slot's kind byte, and FindArvo4SensorKind maps the pair to a code, in some cases with
// the help of one more configuration bit. GetSensorResolution takes such a code and finds the
// object and formula in a table. Read errors are dropped here, so callers learn of a failure only
// from the return value.
constexpr uint16_t kVCStoArvo4SensorsAxisConfiguration = 0x3000;
constexpr uint8_t kVCStoArvo4SensorsSensorKindsSubIndex = 1;
constexpr uint8_t kVCStoArvo4SensorsSensorSelectionSubIndex = 2;
constexpr uint32_t kVCStoArvo4SensorsMainSensorShift = 16;
constexpr uint32_t kAuxiliarySensorShift = 20;
constexpr uint8_t kSensorCount = 3;

// How a code's resolution follows from the one object it reads.
enum class EResolutionRule : uint8_t {
    TimesFour,    // quadrature counting of an encoder's lines
    TimesSix,     // Hall sensor edges of one pole pair
    PowerOfTwo,   // 2^(bits 8..15): an SSI encoder's single-turn bits
    CountShifted  // (bits 8..31) << (bits 0..4)
};

// Covers the codes firstCode to lastCode inclusive, which share one object and one rule.
struct ResolutionRow {
    uint16_t firstCode;
    uint16_t lastCode;
    uint16_t index;
    uint8_t subIndex;
    uint8_t width;  // bytes read
    EResolutionRule rule;
};

constexpr ResolutionRow kResolutionRows[] = {
    {1, 2, 0x3010, 0x01, 4, EResolutionRule::TimesFour},    {3, 3, 0x3001, 0x03, 1, EResolutionRule::TimesSix},
    {4, 5, 0x3012, 0x02, 4, EResolutionRule::PowerOfTwo},   {6, 7, 0x3020, 0x01, 4, EResolutionRule::TimesFour},
    {8, 9, 0x3011, 0x02, 4, EResolutionRule::CountShifted},
};

// Examples: 500 lines give 2000 with TimesFour, 4 pole pairs give 24 with TimesSix, and 0x0D00
// holds 13 bits and gives 8192 with PowerOfTwo.
uint32_t ApplyResolutionRule(EResolutionRule rule, uint32_t value)
{
    switch (rule) {
    case EResolutionRule::TimesFour:
        return value * 4u;
    case EResolutionRule::TimesSix:
        return value * 6u;
    case EResolutionRule::PowerOfTwo: {
        // 2^n taken to 64 bits keeps only its low 32 bits: 0 from n = 32 on.
        const uint32_t bits = (value >> 8) & 0xFFu;
        return bits < 32 ? (uint32_t{1} << bits) : 0u;
    }
    case EResolutionRule::CountShifted:
        // For 0x00040002 the count is 0x400 and the shift 2, which gives 4096. The mask keeps the
        // shift at 31 or less, as shifting a 32-bit value by 32 or more is undefined.
        return (value >> 8) << (value & 0x1Fu);
    }
    return 0;
}

}  // namespace

// The main sensor's slot is in bits 16 to 19 of the selection: 0x00210000 gives main sensor 1 and
// auxiliary sensor 2. Values up to 15 pass unchecked here; GetNumberedSensorType rejects those
// above 3.
bool CGatewayVCStoArvo4::ReadMainSensorNumber(const DeviceLayerPath& path, uint8_t& number)
{
    CErrorInfo dropped;
    uint32_t selection = 0;
    if (!ReadUInt32Checked(path, kVCStoArvo4SensorsAxisConfiguration, kVCStoArvo4SensorsSensorSelectionSubIndex, selection, &dropped)) {
        return false;
    }
    number = static_cast<uint8_t>((selection >> kVCStoArvo4SensorsMainSensorShift) & 0xFu);
    return true;
}

bool CGatewayVCStoArvo4::ReadAuxiliarySensorNumber(const DeviceLayerPath& path, uint8_t& number)
{
    CErrorInfo dropped;
    uint32_t selection = 0;
    if (!ReadUInt32Checked(path, kVCStoArvo4SensorsAxisConfiguration, kVCStoArvo4SensorsSensorSelectionSubIndex, selection, &dropped)) {
        return false;
    }
    number = static_cast<uint8_t>((selection >> kAuxiliarySensorShift) & 0xFu);
    return true;
}

// Leaves the code untouched on failure. An empty slot is not a failure: it succeeds with the code
// for no sensor.
bool CGatewayVCStoArvo4::GetNumberedSensorType(const DeviceLayerPath& path, uint8_t sensorNumber, uint16_t& code)
{
    // Also protects the shift below, where a sensor number of 0 would wrap to a huge shift count.
    if (sensorNumber < 1 || sensorNumber > kSensorCount) {
        return false;
    }
    CErrorInfo dropped;
    uint32_t kinds = 0;
    if (!ReadUInt32Checked(path, kVCStoArvo4SensorsAxisConfiguration, kVCStoArvo4SensorsSensorKindsSubIndex, kinds, &dropped)) {
        return false;
    }
    // Each slot has one byte, slot 1 the lowest. For sensor 2 the shift is 8, so kinds of
    // 0x00000201 give kind 2.
    const auto kindCode = static_cast<uint8_t>(kinds >> (8u * (sensorNumber - 1u)));
    if (kindCode == 0) {
        code = k_Arvo4SensorTypeNone;
        return true;
    }
    // The look-up needs the slot as well as the kind code; a pair it does not know fails the call.
    const std::optional<Arvo4SensorKind> kind = FindArvo4SensorKind(sensorNumber, kindCode);
    if (!kind) {
        return false;
    }
    // A bit index of 0 marks a kind with a single code, so no further object is read.
    if (kind->bitIndex == 0) {
        code = kind->codeBitSet;
        return true;
    }
    uint16_t bits = 0;
    if (!ReadUInt16Checked(path, kind->bitIndex, kind->bitSubIndex, bits, &dropped)) {
        return false;
    }
    // Bit 0 of the kind's configuration object chooses between its two codes.
    code = (bits & 1u) != 0 ? kind->codeBitSet : kind->codeBitClear;
    return true;
}

bool CGatewayVCStoArvo4::GetSensor1Type(const DeviceLayerPath& path, uint16_t& code)
{
    return GetNumberedSensorType(path, 1, code);
}

bool CGatewayVCStoArvo4::GetSensor2Type(const DeviceLayerPath& path, uint16_t& code)
{
    return GetNumberedSensorType(path, 2, code);
}

bool CGatewayVCStoArvo4::GetSensor3Type(const DeviceLayerPath& path, uint16_t& code)
{
    return GetNumberedSensorType(path, 3, code);
}

bool CGatewayVCStoArvo4::GetMainSensorType(const DeviceLayerPath& path, uint16_t& code)
{
    uint8_t number = 0;
    if (!ReadMainSensorNumber(path, number)) {
        return false;
    }
    // Selection 0 means that no main sensor is chosen. It must be handled here, because
    // GetNumberedSensorType would refuse 0 as a slot.
    if (number == 0) {
        code = k_Arvo4SensorTypeNone;
        return true;
    }
    return GetNumberedSensorType(path, number, code);
}

// Fails for a code outside the table, including any code without a resolution object, and leaves
// the resolution unwritten then and on a failed read.
bool CGatewayVCStoArvo4::GetSensorResolution(const DeviceLayerPath& path, uint16_t code, uint32_t& resolution)
{
    for (const ResolutionRow& row : kResolutionRows) {
        if (code < row.firstCode || code > row.lastCode) {
            continue;
        }
        CErrorInfo dropped;
        uint32_t value = 0;
        bool read = false;
        // The read must match the object's size, so a one-byte object goes through the 8-bit read
        // and is then widened for the rule.
        if (row.width == 1) {
            uint8_t narrow = 0;
            read = ReadUInt8Checked(path, row.index, row.subIndex, narrow, &dropped);
            value = narrow;
        } else {
            read = ReadUInt32Checked(path, row.index, row.subIndex, value, &dropped);
        }
        if (!read) {
            return false;
        }
        resolution = ApplyResolutionRule(row.rule, value);
        return true;
    }
    return false;
}

}  // namespace arvo
