// src/paramexport/converters/ParameterDataConverter_2033hTo2100h.cpp
#include "paramexport/converters/ParameterDataConverter_2033hTo2100h.h"

#include "constants/CiaObjects.h"
#include "dictionary/ObjectEntry.h"

#include <algorithm>

namespace arvo {

namespace {

// The rows of the object table, named after the objects they convert: its own namespace, as other
// converters name theirs after the same objects.
namespace rows_2033hTo2100h {
enum Object : size_t { k2001, k60F6_1, k60F6_2, k60FB_1, k60FB_2, k60FB_3, k60FB_4, k60FB_5, k60F9_1, k60F9_2 };

const std::vector<std::pair<uint16_t, uint8_t>> k_Objects = {
    {0x2001, 0},
    {k_Cia402_CurrentControlParameters, 1},
    {k_Cia402_CurrentControlParameters, 2},
    {k_Cia402_PositionControlParameters, 1},
    {k_Cia402_PositionControlParameters, 2},
    {k_Cia402_PositionControlParameters, 3},
    {k_Cia402_PositionControlParameters, 4},
    {k_Cia402_PositionControlParameters, 5},
    {k_Cia402_VelocityControlParameters, 1},
    {k_Cia402_VelocityControlParameters, 2},
};

}  // namespace rows_2033hTo2100h

// The sensor-type numbering: a code moved up by one from 5 on.
uint16_t ConvertSensorCode(bool upward, uint16_t value)
{
    if (upward)
        return value == 5 ? 6 : value == 6 ? 7 : value;
    return value == 6 ? 5 : value == 7 ? 6 : value;
}

}  // namespace

CParameterDataConverter_2033hTo2100h::CParameterDataConverter_2033hTo2100h()
    : CParameterDataConverter(0x2033, 0x2100, k_BothWays)
{
}

CParameterDataConverter_2033hTo2100h::~CParameterDataConverter_2033hTo2100h() = default;

bool CParameterDataConverter_2033hTo2100h::ConvertObjectDictionary(CObjectDictionary& dictionary, int32_t direction)
{
    using namespace rows_2033hTo2100h;
    const std::vector<CObjectEntry*> e = CollectEntries(dictionary, k_Objects);
    if (std::all_of(e.begin(), e.end(), [](const CObjectEntry* entry) { return entry == nullptr; }))
        return false;
    if (direction != k_ConvertUpward && direction != k_ConvertDownward)
        return false;
    const bool up = direction == k_ConvertUpward;
    bool result = true;
    uint16_t code = 0;
    if (GetWord(e[k2001], code) && !StoreWord(up, *e[k2001], ConvertSensorCode(up, code)))
        result = false;
    const double gainFactor = 0.275;
    result = ScaleGroup(up, {e[k60F6_1], e[k60F6_2]}, {gainFactor, gainFactor}, !up) && result;
    result = ScaleGroup(up, {e[k60FB_1], e[k60FB_2], e[k60FB_3]}, up ? std::vector{2.0, 32.0, 2.0}
                                                                      : std::vector{0.5, 0.03125, 0.5}) &&
             result;
    result = ScaleGroup(up, {e[k60FB_4], e[k60FB_5]}, up ? std::vector{0.015625, 0.015625} : std::vector{64.0, 64.0}) &&
             result;
    result = ScaleGroup(up, {e[k60F9_1], e[k60F9_2]}, up ? std::vector{1.0, 4.0} : std::vector{1.0, 0.25}) && result;
    return result;
}

}  // namespace arvo
