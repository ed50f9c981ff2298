// src/paramexport/converters/ParameterDataConverter_2101hTo2110h.cpp
#include "paramexport/converters/ParameterDataConverter_2101hTo2110h.h"

#include "constants/CiaObjects.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"

#include <algorithm>

namespace arvo {

namespace {

// The rows of the object table, named after the objects they convert: its own namespace, as other
// converters name theirs after the same objects.
namespace rows_2101hTo2110h {
enum Object : size_t { k2210_1, k2210_2, k6410_3, k60F9_1, k60F9_2, k60FB_1, k60FB_2, k60FB_3 };

const std::vector<std::pair<uint16_t, uint8_t>> k_Objects = {
    {0x2210, 1},
    {0x2210, 2},
    {k_Cia402_MotorData, 3},
    {k_Cia402_VelocityControlParameters, 1},
    {k_Cia402_VelocityControlParameters, 2},
    {k_Cia402_PositionControlParameters, 1},
    {k_Cia402_PositionControlParameters, 2},
    {k_Cia402_PositionControlParameters, 3},
};

}  // namespace rows_2101hTo2110h

constexpr double k_Pi = 3.14159265359;
constexpr uint16_t k_SensorTypeHall = 3;

bool ReadDeviceWord(CExportImportCommunicationWrapperBase* wrapper, uint8_t subIndex, uint32_t& value)
{
    uint8_t bytes[4] = {};
    if (wrapper == nullptr || !wrapper->ReadObject(0x2210, subIndex, bytes, sizeof bytes, nullptr))
        return false;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return value <= 0xFFFF;
}

// The increments per revolution decide the scale of the new gains.
double ScaleOfResolution(uint32_t resolution)
{
    return resolution <= 800 ? 1.0 : resolution <= 4000 ? 2.0 : resolution <= 20000 ? 4.0 : 16.0;
}

}  // namespace

CParameterDataConverter_2101hTo2110h::CParameterDataConverter_2101hTo2110h()
    : CParameterDataConverter(0x2101, 0x2110, k_BothWays)
{
}

CParameterDataConverter_2101hTo2110h::~CParameterDataConverter_2101hTo2110h() = default;

bool CParameterDataConverter_2101hTo2110h::GetResolution(const CObjectEntry* pulses, const CObjectEntry* sensorType,
                                                         const CObjectEntry* polePairs, uint32_t& resolution) const
{
    uint16_t type = 0;
    uint8_t pairs = 0;
    if (pulses == nullptr || !GetWord(sensorType, type) || polePairs == nullptr || !polePairs->GetValue(&pairs, 1))
        return false;
    uint32_t pulseNumber = 0;
    if (pulses->m_dataType == kObjUInt16) {
        uint16_t word = 0;
        pulseNumber = GetWord(pulses, word) ? word : 0;
    } else {
        uint8_t bytes[4] = {};
        if (pulses->GetValue(bytes, sizeof bytes))
            pulseNumber = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                          uint32_t(bytes[3]) << 24;
    }
    if (type > k_SensorTypeHall) {
        uint32_t deviceType = 0;
        if (!ReadDeviceWord(Communication(), 2, deviceType))
            return false;
        type = static_cast<uint16_t>(deviceType);
    }
    if (type == k_SensorTypeHall) {
        resolution = 6u * pairs;
        return true;
    }
    if (type > k_SensorTypeHall)
        return false;
    if (pulseNumber > 0xFFFF) {
        // A pulse number beyond 16 bits is taken only from a device that knows the object.
        uint8_t bytes[4] = {};
        if (Communication() == nullptr || !Communication()->ReadObject(0x2210, 1, bytes, sizeof bytes, nullptr))
            return false;
    }
    resolution = 4u * pulseNumber;
    return true;
}

bool CParameterDataConverter_2101hTo2110h::ConvertObjectDictionary(CObjectDictionary& dictionary, int32_t direction)
{
    using namespace rows_2101hTo2110h;
    const std::vector<CObjectEntry*> e = CollectEntries(dictionary, k_Objects);
    if (std::all_of(e.begin(), e.end(), [](const CObjectEntry* entry) { return entry == nullptr; }))
        return false;
    if (direction != k_ConvertUpward && direction != k_ConvertDownward)
        return false;
    uint32_t resolution = 0;
    if (!GetResolution(e[k2210_1], e[k2210_2], e[k6410_3], resolution))
        return false;
    const double w = resolution == 0 ? 1.0 : double(resolution);
    const double u = ScaleOfResolution(resolution);
    // Each gain's new unit k and its old unit c: upward old * c / k, downward k * old / c.
    const struct {
        double k;
        double c;
    } position[] = {{u * 32000 * k_Pi / w, 100.53}, {u * 4096 * k_Pi / w, 12.868}, {u * 4000000 * k_Pi / w, 12566.37}},
      velocity[] = {{32000000 * k_Pi / w, 50265.48}, {128000 * k_Pi / w, 201.062}};
    const bool up = direction == k_ConvertUpward;
    const auto factor = [&](const auto& unit) { return up ? unit.c / unit.k : unit.k / unit.c; };
    bool result = ScaleGroup(up, {e[k60FB_1], e[k60FB_2], e[k60FB_3]},
                             {factor(position[0]), factor(position[1]), factor(position[2])});
    result = ScaleGroup(up, {e[k60F9_1], e[k60F9_2]}, {factor(velocity[0]), factor(velocity[1])}) && result;
    return result;
}

}  // namespace arvo
