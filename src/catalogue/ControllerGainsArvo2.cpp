#include "catalogue/ControllerGainsArvo2.h"

#include "constants/CiaObjects.h"

#include <array>

namespace arvo {
namespace {

struct GainObjectRow {
    uint16_t controller;
    uint16_t gain;
    uint16_t objectIndex;
    uint8_t subIndex;
};

constexpr std::array<GainObjectRow, 11> kGainObjects{{
    {1, 1, k_Cia402_CurrentControlParameters, 1},
    {1, 2, k_Cia402_CurrentControlParameters, 2},
    {10, 1, k_Cia402_VelocityControlParameters, 1},
    {10, 2, k_Cia402_VelocityControlParameters, 2},
    {10, 10, k_Cia402_VelocityControlParameters, 4},
    {10, 11, k_Cia402_VelocityControlParameters, 5},
    {20, 1, k_Cia402_PositionControlParameters, 1},
    {20, 2, k_Cia402_PositionControlParameters, 2},
    {20, 3, k_Cia402_PositionControlParameters, 3},
    {20, 10, k_Cia402_PositionControlParameters, 4},
    {20, 11, k_Cia402_PositionControlParameters, 5},
}};

}  // namespace

CControllerGainsArvo2::~CControllerGainsArvo2() = default;

bool CControllerGainsArvo2::GetGainObject(uint16_t controller, uint16_t gain, uint16_t& objectIndex,
                                          uint8_t& subIndex) const
{
    for (const GainObjectRow& row : kGainObjects) {
        if (row.controller == controller && row.gain == gain) {
            objectIndex = row.objectIndex;
            subIndex = row.subIndex;
            return true;
        }
    }
    return false;
}

}  // namespace arvo
