// src/paramexport/converters/ParameterDataConverter.h
#pragma once

// A firmware-version data converter: rewrites, in memory, the objects of a parameter file whose
// meaning changed between two software versions, one step of a chain from the file's version to
// the controller's, and files every changed value in the report. A queue is one such chain.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace arvo {

class CExportImportCommunicationWrapperBase;
class CObjectDictionary;
class CObjectEntry;
class CParameterDictionary;
class CParameterExportImportReportHandling;

// Versions in the order files, wrapper and devices pass them; converters look at the software version.
struct SVersionRecord {
    uint16_t softwareVersion = 0;
    uint16_t hardwareVersion = 0;
    uint16_t applicationNumber = 0;
    uint16_t applicationVersion = 0;
};

// The direction of a chain: from a converter's first version to its second, or back.
inline constexpr int32_t k_ConvertUpward = 1;
inline constexpr int32_t k_ConvertDownward = 2;

class CParameterDataConverter {
public:
    static constexpr int32_t k_OneWay = 1;
    static constexpr int32_t k_BothWays = 2;
    static constexpr uint16_t k_MaxGain = 0x7FFF;

    CParameterDataConverter(uint16_t firstVersion, uint16_t secondVersion, int32_t kind);
    virtual ~CParameterDataConverter();
    CParameterDataConverter(const CParameterDataConverter&) = delete;
    CParameterDataConverter& operator=(const CParameterDataConverter&) = delete;

    /// Rewrites the dictionary for the other version; the base converts nothing (false).
    virtual bool ConvertObjectDictionary(CObjectDictionary& dictionary, int32_t direction);
    /// No converter rewrites parameter dictionaries: false.
    virtual bool ConvertParameterDictionary(CParameterDictionary& dictionary, int32_t direction);

    /// True when both versions lie between current and target and the kind allows the direction;
    /// start and end are then the version nearer the current one and the one nearer the target.
    bool GetStep(uint16_t current, uint16_t target, SVersionRecord& stepStart, SVersionRecord& stepEnd) const;
    /// Files one conversion when the value text changed; false without a report handler.
    bool ReportConversion(bool upward, const CObjectEntry& before, const CObjectEntry& after) const;

    void SetCommunication(CExportImportCommunicationWrapperBase* wrapper) { m_communication = wrapper; }
    void SetReportHandling(CParameterExportImportReportHandling* report) { m_reportHandling = report; }
    uint16_t GetFirstVersion() const { return m_firstVersion.softwareVersion; }
    uint16_t GetSecondVersion() const { return m_secondVersion.softwareVersion; }

    /// Rounds half up from the truncated value and limits it to 0..32767, in double, before any
    /// conversion to an integer.
    static uint16_t RoundGain(double value);

protected:
    CExportImportCommunicationWrapperBase* Communication() const { return m_communication; }
    CParameterExportImportReportHandling* ReportHandling() const { return m_reportHandling; }
    // The value of a two-byte entry; false for another size.
    static bool GetWord(const CObjectEntry* entry, uint16_t& value);
    // Stores a two-byte value and files the change; false when the entry refuses it.
    bool StoreWord(bool upward, CObjectEntry& entry, uint16_t value) const;
    // Each entry times its factor (or divided by it), rounded and limited; a group with an
    // entry missing or of another size than two bytes stays as it is and counts as done.
    bool ScaleGroup(bool upward, const std::vector<CObjectEntry*>& entries, const std::vector<double>& factors,
                    bool divide = false) const;
    // The last entry at each address, in the order of the addresses; none where there is none.
    static std::vector<CObjectEntry*> CollectEntries(const CObjectDictionary& dictionary,
                                                     const std::vector<std::pair<uint16_t, uint8_t>>& addresses);

private:
    SVersionRecord m_firstVersion;
    SVersionRecord m_secondVersion;
    int32_t m_kind = k_BothWays;
    CExportImportCommunicationWrapperBase* m_communication = nullptr;  // not owned
    CParameterExportImportReportHandling* m_reportHandling = nullptr;  // not owned
};

// A chain of converters run in order, and its direction; the converters belong to the device.
class CParameterDataConverterQueue {
public:
    /// Takes the other's converters and direction (nothing for itself).
    void Assign(const CParameterDataConverterQueue& other);
    void PushBack(CParameterDataConverter* converter) { m_converters.push_back(converter); }
    void PushFront(CParameterDataConverter* converter) { m_converters.insert(m_converters.begin(), converter); }
    const std::vector<CParameterDataConverter*>& GetConverters() const { return m_converters; }
    int32_t GetDirection() const { return m_direction; }
    void SetDirection(int32_t direction) { m_direction = direction; }

private:
    std::vector<CParameterDataConverter*> m_converters;  // not owned
    int32_t m_direction = k_ConvertUpward;
};

}  // namespace arvo
