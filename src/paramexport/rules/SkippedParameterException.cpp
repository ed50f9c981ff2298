// src/paramexport/rules/SkippedParameterException.cpp
#include "paramexport/rules/SkippedParameterException.h"

#include "constants/CiaObjects.h"
#include "dictionary/ObjectEntry.h"

#include <algorithm>
#include <iterator>

namespace arvo {

namespace {

struct SObjectAddress {
    uint16_t index;
    uint8_t subIndex;
};

constexpr SObjectAddress k_SkippedObjects[] = {
    {k_Cia301_ErrorHistory, 0},
    {k_Cia301_StoreParameters, 1},
    {k_Cia301_RestoreDefaultParameters, 1},
    {k_Cia301_RestoreDefaultParameters, 5},
    {0x2026, 1},
    {0x2026, 2},
    {0x2030, 0},
    {0x2FFF, 1},
    {k_Cia402_PositionNotationIndex, 0},
    {k_Cia402_PositionDimensionIndex, 0},
    {k_Cia402_VelocityNotationIndex, 0},
    {k_Cia402_VelocityDimensionIndex, 0},
    {k_Cia402_AccelerationNotationIndex, 0},
    {k_Cia402_AccelerationDimensionIndex, 0},
};

}  // namespace

CSkippedParameterException::~CSkippedParameterException() = default;

bool CSkippedParameterException::IsSkipped(uint16_t index, uint8_t subIndex)
{
    return std::any_of(std::begin(k_SkippedObjects), std::end(k_SkippedObjects), [&](const SObjectAddress& object) {
        return object.index == index && object.subIndex == subIndex;
    });
}

bool CSkippedParameterException::Reset()
{
    m_count = 0;
    return true;
}

bool CSkippedParameterException::TakeObject(CObjectEntry* entry)
{
    if (entry == nullptr || !IsSkipped(entry->GetIndex(), entry->m_subIndex))
        return false;
    ++m_count;
    return true;
}

bool CSkippedParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                           const RunningFlag* /*running*/)
{
    progress += m_count;
    PostPosition(process, progress);
    m_count = 0;
    return true;
}

}  // namespace arvo
