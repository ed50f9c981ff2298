// src/recorder/RecordedData.h
#pragma once

// What was recorded: the ordered channels, each with its samples. The position of a channel in the
// list is its identity (curve key, curve-list row, recorder variable number). Filled by the
// recorder read-out or a recorded-data file; written to ".rda", ".txt" and ".csv" files.

#include "recorder/RecordedDataChannel.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CArchive;

// Takes the next piece of an exported table; false stops the export.
using TablePieceSink = std::function<bool(std::string_view piece)>;

class CRecordedData {
public:
    CRecordedData() = default;
    virtual ~CRecordedData();
    CRecordedData(const CRecordedData&) = delete;
    CRecordedData& operator=(const CRecordedData&) = delete;

    /// Appends a channel; returns its position (count - 1).
    int AddChannel(const std::string& name, int32_t typeCode, const std::string& timeUnit, uint8_t axis,
                   int32_t visible, int32_t displayMode);
    /// Sets the fields of an existing channel; its visible flag, display mode and samples stay.
    bool SetChannel(int position, const std::string& name, int32_t typeCode, const std::string& timeUnit,
                    uint8_t axis);
    CRecordedDataChannel* GetChannel(int position) const;
    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }
    void RemoveAllChannels() { m_channels.clear(); }
    /// Exchanges the channels (with their samples) of the two.
    void Swap(CRecordedData& other) noexcept { m_channels.swap(other.m_channels); }
    /// Empties every channel's samples and keeps the channels.
    void ClearAllSamples();
    void SetChannelVisible(int position, int32_t visible);
    void SetChannelDisplayMode(int position, int32_t mode);
    /// Converts and appends the raw values to the channel (scale 1); false for a missing position.
    bool AddSamples(int position, const void* raw, size_t byteCount, int32_t timeStep);

    /// Stores the channel count and every channel record.
    void Store(CArchive& archive) const;
    /// Loads channel count and records into a new set of channels and takes it only when the whole
    /// record set read cleanly; damaged or truncated data changes nothing and returns false.
    bool Load(CArchive& archive);

    /// The tab-separated table; nothing written and false when not enabled.
    bool WriteTextExport(std::string& file, bool enabled) const;
    /// The semicolon-separated table; nothing written and false when not enabled.
    bool WriteCsvExport(std::string& file, bool enabled) const;
    /// The same tables handed to the sink a few rows at a time, so that the memory an export takes
    /// stays within a row or two whatever the table's size; false also when the sink refused a piece.
    bool WriteTextExport(const TablePieceSink& sink, bool enabled) const;
    bool WriteCsvExport(const TablePieceSink& sink, bool enabled) const;

private:
    bool WriteTable(const TablePieceSink& sink, CellSeparator separator) const;

    std::vector<std::unique_ptr<CRecordedDataChannel>> m_channels;
};

}  // namespace arvo
