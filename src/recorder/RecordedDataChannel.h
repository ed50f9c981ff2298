// src/recorder/RecordedDataChannel.h
#pragma once

// One recorded channel: its name, value type, time unit, axis, display settings and its samples
// in time order. Filled by the recorder read-out or from a recorded-data file.

#include "recorder/plot/DataPoint.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CArchive;

/// Recorded-data type codes: how a raw value is read from the recorder buffer.
enum RecordedDataType : int32_t {
    kRecordedUInt8 = 0,
    kRecordedUInt16 = 1,
    kRecordedInt16 = 2,
    kRecordedUInt32 = 3,
    kRecordedInt32 = 4,
    kRecordedFloat32 = 5,
    kRecordedUInt8Alt = 7,
    kRecordedUInt16Alt = 8,
    kRecordedUInt32Alt = 9,
    kRecordedNone = 11,
};

/// Bytes one raw value of that type code takes; 0 for a code that cannot be converted.
uint32_t RecordedValueWidth(int32_t typeCode);

/// The time unit the read-out gives its channels: "µs" as the two bytes B5 73.
inline constexpr char k_MicrosecondsUnit[] = "\xB5\x73";

class CRecordedDataChannel {
public:
    CRecordedDataChannel() = default;
    virtual ~CRecordedDataChannel();
    CRecordedDataChannel(const CRecordedDataChannel&) = default;
    CRecordedDataChannel& operator=(const CRecordedDataChannel&) = default;
    bool operator==(const CRecordedDataChannel& other) const = default;

    /// Empties the samples and sets the fields.
    void Init(const std::string& name, int32_t typeCode, const std::string& timeUnit, uint8_t axis, int32_t visible,
              int32_t displayMode);

    void SetName(const std::string& name) { m_name = name; }
    void SetTypeCode(int32_t typeCode) { m_typeCode = typeCode; }
    void SetTimeUnit(const std::string& unit) { m_timeUnit = unit; }
    void SetAxis(uint8_t axis) { m_axis = axis; }
    void SetVisible(int32_t visible) { m_visible = visible; }
    void SetDisplayMode(int32_t mode) { m_displayMode = mode; }
    void SetTimeStep(int32_t step) { m_timeStep = step; }

    const std::string& GetName() const { return m_name; }
    int32_t GetTypeCode() const { return m_typeCode; }
    const std::string& GetTimeUnit() const { return m_timeUnit; }
    uint8_t GetAxis() const { return m_axis; }
    int32_t GetVisible() const { return m_visible; }
    int32_t GetDisplayMode() const { return m_displayMode; }
    int32_t GetTimeStep() const { return m_timeStep; }
    size_t GetSampleCount() const { return m_samples.size(); }
    const std::vector<CDataPoint>& GetSamples() const { return m_samples; }
    /// For loading: the sample records are appended here.
    std::vector<CDataPoint>& GetSamples() { return m_samples; }

    /// Converts the raw little-endian values by the type code and appends one sample per value,
    /// the first at time 0 (or the last time + step), each next one step later.
    void AppendSamples(const void* raw, size_t byteCount, int32_t timeStep, double scale);
    /// Time of the last sample; false when there is none.
    bool GetLastTime(uint32_t* time) const;
    /// Whole values of that type in so many bytes; 0 for a type without a width.
    static size_t GetValueCount(size_t byteCount, int32_t typeCode);
    void ClearSamples() { m_samples.clear(); }

    /// Stores the channel record. Loading: see CRecordedData, which checks what it reads.
    void Store(CArchive& archive) const;
    /// Reads a channel record; every count is checked against the bytes left. Throws
    /// CArchiveException on damaged data.
    void Load(CArchive& archive);

    /// The time cell of that line (the separator alone when the channel has no such sample).
    void WriteTimeCell(std::string& file, size_t line, CellSeparator separator) const;
    /// The value cell of that line (the separator alone when the channel has no such sample).
    void WriteValueCell(std::string& file, size_t line, CellSeparator separator) const;

private:
    int32_t m_visible = 1;  // 0 hidden; the dialog stores 8192 when a curve is checked again
    uint8_t m_axis = 1;     // 1 left value axis, any other value right
    std::string m_name;
    std::string m_timeUnit;
    std::vector<CDataPoint> m_samples;
    int32_t m_timeStep = 0;
    int32_t m_typeCode = 0;
    int32_t m_displayMode = 0;  // 0 linear, 1 sample and hold
};

}  // namespace arvo
