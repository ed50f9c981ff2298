#include "catalogue/ControllerGainsArvo2.h"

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
    {1, 1, 0x60F6, 1},
    {1, 2, 0x60F6, 2},
    {10, 1, 0x60F9, 1},
    {10, 2, 0x60F9, 2},
    {10, 10, 0x60F9, 4},
    {10, 11, 0x60F9, 5},
    {20, 1, 0x60FB, 1},
    {20, 2, 0x60FB, 2},
    {20, 3, 0x60FB, 3},
    {20, 10, 0x60FB, 4},
    {20, 11, 0x60FB, 5},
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
