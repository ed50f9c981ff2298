// src/paramexport/rules/ParameterException.cpp
#include "paramexport/rules/ParameterException.h"

#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/ParameterProcessBase.h"

#include <algorithm>

namespace arvo {

namespace {

// Gives the import rules their common ground: defaults that take nothing, writes of a single entry
// that turn a refusal into a report line, progress posting and little-endian conversions. A write
// helper passes the error code of a refused write to the matching report method, which asks the
// communication for the error text and adds the line. Both pointers may be null: without the
// communication nothing is written, and without either of the two nothing is reported.
constexpr int k_FailedWrite = 1;
constexpr int32_t k_DecimalFormat = 1;

}  // namespace

// A value that does not format gives an empty text, so the error line is still filed, only without
// its value. Value "100" with unit "rpm" gives "100 rpm"; without a unit no blank is added.
std::string ParameterValueTextWithUnit(CParameterEntry& entry)
{
    std::string valueText;
    std::string unitText;
    if (!entry.FormatValue(&entry.Value(), valueText, unitText, k_DecimalFormat))
        return {};
    if (!unitText.empty())
        valueText += " " + unitText;
    return valueText;
}

std::optional<uint16_t> TwoByteValue(const CObjectEntry& entry)
{
    const std::vector<uint8_t>& bytes = entry.GetValueBytes();
    if (bytes.size() != 2)
        return std::nullopt;
    // Bytes 34 12 give 0x1234: the shift binds tighter than the or.
    return uint16_t(bytes[0] | bytes[1] << 8);
}

void SetTwoBytes(CObjectEntry& entry, uint16_t value)
{
    const uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    entry.SetValue(bytes, 2);
}

uint32_t FourBytes(const std::vector<uint8_t>& bytes)
{
    // The result 0 does not tell a wrong length from four zero bytes; a caller that needs the
    // difference has to check the length itself.
    if (bytes.size() != 4)
        return 0;
    // Each byte is widened before its shift, because a plain byte becomes a signed int and bit 31
    // would be its sign. Bytes 01 02 00 80 give 0x80000201.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

std::vector<uint8_t> FourByteValue(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

CParameterException::~CParameterException() = default;

bool CParameterException::Enable(int32_t /*flag*/)
{
    return true;
}

bool CParameterException::Reset()
{
    return true;
}

bool CParameterException::TakeParameter(CParameterEntry* /*entry*/)
{
    return false;
}

bool CParameterException::TakeObject(CObjectEntry* /*entry*/)
{
    return false;
}

bool CParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* /*running*/)
{
    progress += m_count;
    PostPosition(process, progress);
    return true;
}

bool CParameterException::ReportObjectError(const CObjectEntry* entry, uint32_t errorCode) const
{
    if (m_reportHandling == nullptr || m_communication == nullptr || entry == nullptr)
        return false;
    std::string valueText;
    entry->GetValueText(valueText);
    std::string errorText;
    m_communication->GetErrorText(errorCode, errorText);
    return m_reportHandling->AddObjectError(k_FailedWrite, entry->GetIndex(), entry->m_subIndex,
                                            entry->m_parameterName, valueText, errorCode, errorText);
}

bool CParameterException::ReportParameterError(CParameterEntry* entry, uint32_t errorCode) const
{
    if (m_reportHandling == nullptr || m_communication == nullptr || entry == nullptr)
        return false;
    std::string name;
    entry->GetName(name);
    std::string errorText;
    m_communication->GetErrorText(errorCode, errorText);
    return m_reportHandling->AddObjectError(k_FailedWrite, entry->m_index, entry->m_subIndex, name,
                                            ParameterValueTextWithUnit(*entry), errorCode, errorText);
}

bool CParameterException::PostPosition(CParameterProcessBase* process, int32_t position)
{
    if (process == nullptr)
        return false;
    // A rule that writes an entry twice counts it twice, while the pass's range counts it once:
    // the position stays within the range so that the progress never shows more than done.
    const uint32_t total = process->GetStepTotal();
    // Limiting the base first keeps the unsigned total - base from wrapping. With total 10 and
    // base 4, position 8 is cut to 6 steps; a negative position becomes 0 before the cast, which
    // would otherwise make it huge.
    const uint32_t base = std::min(process->GetStepBase(), total);
    const uint32_t steps = std::min(position < 0 ? 0u : static_cast<uint32_t>(position), total - base);
    return process->ReportProgressSteps(steps);
}

bool CParameterException::WriteObjectWhileRunning(CObjectEntry& entry, const RunningFlag* running) const
{
    // True means that nothing failed, not that the entry was written: a stopped run also ends
    // here.
    if (!IsRunning(running) || m_communication == nullptr)
        return true;
    uint32_t errorCode = 0;
    if (m_communication->WriteObjectEntry(&entry, &errorCode))
        return true;
    ReportObjectError(&entry, errorCode);
    return false;
}

bool CParameterException::WriteParameterWhileRunning(CParameterEntry& entry, const RunningFlag* running) const
{
    if (!IsRunning(running) || m_communication == nullptr)
        return true;
    uint32_t errorCode = 0;
    if (m_communication->WriteParameterEntry(&entry, &errorCode))
        return true;
    ReportParameterError(&entry, errorCode);
    return false;
}

}  // namespace arvo
