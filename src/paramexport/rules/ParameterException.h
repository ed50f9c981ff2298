// src/paramexport/rules/ParameterException.h
#pragma once

// An import rule: a special case of writing a parameter file to a controller. During the write
// pass a rule takes the entries it is made for out of the ordinary order; afterwards it writes
// them in its own order, with its own preparations, or not at all. Nothing is ever thrown.

#include "paramfiles/ParameterFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

class CExportImportCommunicationWrapperBase;
class CObjectEntry;
class CParameterEntry;
class CParameterExportImportReportHandling;
class CParameterProcessBase;

class CParameterException {
public:
    CParameterException() = default;
    virtual ~CParameterException();
    CParameterException(const CParameterException&) = delete;
    CParameterException& operator=(const CParameterException&) = delete;

    /// Ignores the flag in the base.
    virtual bool Enable(int32_t flag);
    /// Forgets every held entry; the count goes to 0.
    virtual bool Reset();
    /// True when the rule keeps the parameter entry; the base takes nothing.
    virtual bool TakeParameter(CParameterEntry* entry);
    /// True when the rule keeps the object entry; the base takes nothing.
    virtual bool TakeObject(CObjectEntry* entry);
    /// Writes what the rule held; the progress grows by exactly what it held. The base writes
    /// nothing and adds its count.
    virtual bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running);

    /// A failed write of the entry, as an object error of kind 1 with the value text.
    bool ReportObjectError(const CObjectEntry* entry, uint32_t errorCode) const;
    /// The same for a parameter entry, its unit text after the value.
    bool ReportParameterError(CParameterEntry* entry, uint32_t errorCode) const;

    void SetCommunication(CExportImportCommunicationWrapperBase* wrapper) { m_communication = wrapper; }
    void SetReportHandling(CParameterExportImportReportHandling* report) { m_reportHandling = report; }
    CExportImportCommunicationWrapperBase* GetCommunication() const { return m_communication; }
    CParameterExportImportReportHandling* GetReportHandling() const { return m_reportHandling; }
    int32_t GetCount() const { return m_count; }

protected:
    // Posts the position; false without a process.
    static bool PostPosition(CParameterProcessBase* process, int32_t position);
    // Writes an object entry while running and files a refusal; true when nothing failed.
    bool WriteObjectWhileRunning(CObjectEntry& entry, const RunningFlag* running) const;
    bool WriteParameterWhileRunning(CParameterEntry& entry, const RunningFlag* running) const;

    // Writes the held records in turn from the rule's position, moves the progress past all the
    // rule held and forgets it; true when no record failed. A record is skipped once the run stops.
    template <class Records>
    bool WriteRecords(const Records& records, CParameterProcessBase* process, int32_t& progress,
                      const RunningFlag* running)
    {
        int32_t position = progress;
        progress += m_count;
        bool result = true;
        for (const auto& record : records) {
            if (IsRunning(running) && !record->Write(process, position, running))
                result = false;
        }
        PostPosition(process, progress);
        Reset();
        return result;
    }

    // Writes one mapping object by the sub-index 0 protocol: sub-index 0 as 0 (entries may only
    // change while the object maps nothing), the other entries, then sub-index 0 as the file holds
    // it. Without a sub-index 0 entry nothing is written and the result is false. `zeroCount` sets
    // the copy's value to 0; `writeOne` writes an entry and files a refusal.
    template <class Entry, class ZeroCount, class WriteOne>
    static bool WriteByCountProtocol(const Entry* countEntry, const std::vector<Entry*>& entries,
                                     ZeroCount zeroCount, WriteOne writeOne, CParameterProcessBase* process,
                                     int32_t& progress, const RunningFlag* running)
    {
        Entry count;
        bool result = false;
        if (countEntry != nullptr) {
            count.Copy(*countEntry);
            result = zeroCount(count);
            if (result && IsRunning(running) && !writeOne(count))
                result = false;
        }
        for (Entry* entry : entries) {
            if (entry->m_subIndex == 0)
                continue;
            if (result && IsRunning(running) && !writeOne(*entry))
                result = false;
            PostPosition(process, ++progress);
        }
        if (countEntry != nullptr) {
            count.Reset();
            count.Copy(*countEntry);
            if (result && IsRunning(running) && !writeOne(count))
                result = false;
            PostPosition(process, ++progress);
        }
        return result;
    }

    CExportImportCommunicationWrapperBase* m_communication = nullptr;  // not owned
    CParameterExportImportReportHandling* m_reportHandling = nullptr;  // not owned
    int32_t m_count = 0;                                               // entries held, as progress steps
};

// The entry's value as a little-endian 16-bit number; none when it holds other than two bytes.
std::optional<uint16_t> TwoByteValue(const CObjectEntry& entry);
// Sets the entry's value to the 16-bit number, little-endian.
void SetTwoBytes(CObjectEntry& entry, uint16_t value);
// Four bytes as a little-endian 32-bit number; 0 for any other length.
uint32_t FourBytes(const std::vector<uint8_t>& bytes);
// The 32-bit number as four little-endian bytes.
std::vector<uint8_t> FourByteValue(uint32_t value);

// The texts both report operations share: the parameter's value text, its unit after a blank.
std::string ParameterValueTextWithUnit(CParameterEntry& entry);

}  // namespace arvo
