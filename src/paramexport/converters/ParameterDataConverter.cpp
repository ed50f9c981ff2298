// src/paramexport/converters/ParameterDataConverter.cpp
#include "paramexport/converters/ParameterDataConverter.h"

#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ParameterExportImportReportHandling.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace arvo {

CParameterDataConverter::CParameterDataConverter(uint16_t firstVersion, uint16_t secondVersion, int32_t kind)
    : m_kind(kind)
{
    m_firstVersion.softwareVersion = firstVersion;
    m_secondVersion.softwareVersion = secondVersion;
}

CParameterDataConverter::~CParameterDataConverter() = default;

bool CParameterDataConverter::ConvertObjectDictionary(CObjectDictionary& /*dictionary*/, int32_t /*direction*/)
{
    return false;
}

bool CParameterDataConverter::ConvertParameterDictionary(CParameterDictionary& /*dictionary*/, int32_t /*direction*/)
{
    return false;
}

bool CParameterDataConverter::GetStep(uint16_t current, uint16_t target, SVersionRecord& stepStart,
                                      SVersionRecord& stepEnd) const
{
    const uint16_t first = m_firstVersion.softwareVersion;
    const uint16_t second = m_secondVersion.softwareVersion;
    const bool upward = current < target;
    const bool kindFits = m_kind == k_BothWays || (m_kind == k_OneWay && (upward ? first < second : first > second));
    if (!kindFits)
        return false;
    const uint16_t low = std::min(current, target);
    const uint16_t high = std::max(current, target);
    const auto inRange = [&](uint16_t version) { return version >= low && version <= high; };
    if (!inRange(first) || !inRange(second))
        return false;
    const bool firstIsLower = first < second;
    const SVersionRecord& lower = firstIsLower ? m_firstVersion : m_secondVersion;
    const SVersionRecord& higher = firstIsLower ? m_secondVersion : m_firstVersion;
    stepStart = upward ? lower : higher;
    stepEnd = upward ? higher : lower;
    return true;
}

bool CParameterDataConverter::ReportConversion(bool upward, const CObjectEntry& before, const CObjectEntry& after) const
{
    if (m_reportHandling == nullptr)
        return false;
    std::string oldText;
    std::string newText;
    before.GetValueText(oldText);
    after.GetValueText(newText);
    if (oldText == newText)
        return true;
    const uint16_t oldVersion = upward ? m_firstVersion.softwareVersion : m_secondVersion.softwareVersion;
    const uint16_t newVersion = upward ? m_secondVersion.softwareVersion : m_firstVersion.softwareVersion;
    return m_reportHandling->AddObjectConversion(before.GetIndex(), before.m_subIndex, before.m_parameterName,
                                                 oldVersion, newVersion, oldText, newText);
}

uint16_t CParameterDataConverter::RoundGain(double value)
{
    // Limited in double first: converting a double outside the integer's range is undefined.
    if (!(value > 0.0))
        return 0;
    if (value >= double(k_MaxGain))
        return k_MaxGain;
    const double truncated = std::trunc(value);
    const double rounded = value - truncated >= (truncated + 1.0) - value ? truncated + 1.0 : truncated;
    return static_cast<uint16_t>(std::min(rounded, double(k_MaxGain)));
}

bool CParameterDataConverter::GetWord(const CObjectEntry* entry, uint16_t& value)
{
    uint8_t bytes[2] = {};
    if (entry == nullptr || !entry->GetValue(bytes, sizeof bytes))
        return false;
    value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool CParameterDataConverter::StoreWord(bool upward, CObjectEntry& entry, uint16_t value) const
{
    CObjectEntry before;
    before.Copy(entry);
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    if (!entry.SetValue(bytes, sizeof bytes))
        return false;
    ReportConversion(upward, before, entry);
    return true;
}

bool CParameterDataConverter::ScaleGroup(bool upward, const std::vector<CObjectEntry*>& entries,
                                         const std::vector<double>& factors, bool divide) const
{
    std::vector<uint16_t> values(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!GetWord(entries[i], values[i]))
            return true;  // a group that is not complete stays as it is
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!StoreWord(upward, *entries[i], RoundGain(divide ? double(values[i]) / factors[i] : double(values[i]) * factors[i])))
            return false;
    }
    return true;
}

std::vector<CObjectEntry*> CParameterDataConverter::CollectEntries(
    const CObjectDictionary& dictionary, const std::vector<std::pair<uint16_t, uint8_t>>& addresses)
{
    std::vector<CObjectEntry*> found(addresses.size(), nullptr);
    const std::unique_ptr<CEntryIterator> iterator = dictionary.CreateIterator();
    if (iterator == nullptr)
        return found;
    for (bool more = iterator->FirstObjectEntry(); more && !iterator->IsEnd(); more = iterator->NextObjectEntry()) {
        CObjectEntry* entry = iterator->GetCurrentObjectEntry();
        if (entry == nullptr)
            break;
        for (size_t i = 0; i < addresses.size(); ++i) {
            if (entry->GetIndex() == addresses[i].first && entry->m_subIndex == addresses[i].second)
                found[i] = entry;
        }
    }
    return found;
}

void CParameterDataConverterQueue::Assign(const CParameterDataConverterQueue& other)
{
    if (&other == this)
        return;
    m_converters = other.m_converters;
    m_direction = other.m_direction;
}

}  // namespace arvo
