// src/gateways/vcs_dcs/arvo4/ControllerGainsArvo4.cpp
#include "gateways/vcs_dcs/arvo4/ControllerGainsArvo4.h"

#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/ParameterTypes.h"

namespace arvo {
namespace {

// Maps a pair of controller and gain numbers to the object entry that stores the gain, by
// searching a constant table from its start. Both numbers together form the key, while several
// keys may share an entry: gain 1 of controllers 10 and 11 is 0x30A2 sub-index 1 in both cases.
// The type code travels with the entry because widths differ; gain 110 of controller 21 is the one
// 16-bit row.
struct GainObjectRow {
    uint16_t controller;
    uint16_t gain;
    uint16_t objectIndex;
    uint16_t subIndex;
    uint32_t dataType;
};

constexpr uint32_t U32 = kTypeUInt32;
constexpr uint32_t U16 = kTypeUInt16;

// Controller 1 current, 10 velocity, 11 velocity with its observer entries, 20 position,
// 21 the regulation object 0x30AE.
constexpr GainObjectRow kGainObjects[] = {
    {1, 1, 0x30A0, 0x01, U32},    {1, 2, 0x30A0, 0x02, U32},    {10, 1, 0x30A2, 0x01, U32},
    {10, 2, 0x30A2, 0x02, U32},   {10, 10, 0x30A2, 0x03, U32},  {10, 11, 0x30A2, 0x04, U32},
    {11, 1, 0x30A2, 0x01, U32},   {11, 2, 0x30A2, 0x02, U32},   {11, 10, 0x30A2, 0x03, U32},
    {11, 11, 0x30A2, 0x04, U32},  {11, 20, 0x30A3, 0x01, U32},  {11, 21, 0x30A3, 0x02, U32},
    {11, 22, 0x30A3, 0x03, U32},  {20, 1, 0x30A1, 0x01, U32},   {20, 2, 0x30A1, 0x02, U32},
    {20, 3, 0x30A1, 0x03, U32},   {20, 10, 0x30A1, 0x04, U32},  {20, 11, 0x30A1, 0x05, U32},
    {21, 1, 0x30AE, 0x20, U32},   {21, 2, 0x30AE, 0x21, U32},   {21, 10, 0x30AE, 0x22, U32},
    {21, 11, 0x30AE, 0x23, U32},  {21, 20, 0x30AE, 0x30, U32},  {21, 21, 0x30AE, 0x31, U32},
    {21, 22, 0x30AE, 0x32, U32},  {21, 101, 0x30AE, 0x01, U32}, {21, 102, 0x30AE, 0x02, U32},
    {21, 110, 0x30AE, 0x03, U16}, {21, 120, 0x30AE, 0x10, U32}, {21, 121, 0x30AE, 0x11, U32},
    {21, 122, 0x30AE, 0x12, U32}, {21, 123, 0x30AE, 0x13, U32}, {21, 124, 0x30AE, 0x14, U32},
};

}  // namespace

CControllerGainsArvo4::~CControllerGainsArvo4() = default;

// The three outputs are written together and only on a match. Controller 21 with gain 110 gives
// 0x30AE, sub-index 3 and the 16-bit type; controller 20 with gain 20 has no row and is refused.
bool CControllerGainsArvo4::GetGainObject(uint16_t controller, uint16_t gain, uint16_t& objectIndex, uint16_t& subIndex,
                                          uint32_t& dataType, CErrorInfo* errorInfo) const
{
    for (const GainObjectRow& row : kGainObjects) {
        if (row.controller == controller && row.gain == gain) {
            objectIndex = row.objectIndex;
            subIndex = row.subIndex;
            dataType = row.dataType;
            return true;
        }
    }
    // The error info is optional; without it the false result alone tells the caller that the pair
    // is unknown.
    if (errorInfo != nullptr) {
        errorInfo->SetErrorCode(k_Error_ControllerGainNotSupported);
    }
    return false;
}

}  // namespace arvo
