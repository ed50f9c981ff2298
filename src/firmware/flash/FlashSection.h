// src/firmware/flash/FlashSection.h
#pragma once

#include "firmware/flash/SparseBytes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace arvo {

/// One piece of a section's data: bytes at an offset, or (bytes null) erased bytes.
using FlashDataPieceVisitor = std::function<void(uint64_t offset, const uint8_t* bytes, uint64_t count)>;

// One addressed block of firmware bytes of a flash file: its name and text, record number,
// address (in the list's address units), plain size and data.
class CFlashSection {
public:
    CFlashSection() = default;

    /// Sets every field; the data is copied (a section without data stays empty).
    void Set(const std::string& name, const std::string& text, uint32_t number, uint32_t address, uint32_t size,
             const uint8_t* data, uint32_t length);
    /// Replaces the data by a copy; false (data unchanged) for no data or length 0.
    bool SetData(const uint8_t* data, uint32_t length);
    /// Replaces the data by length bytes that are erased (0xFF) but for the runs, which lie inside.
    /// The erased bytes are filled in only when someone asks for the data as one block: until
    /// then a memory image with far-apart blocks costs only the bytes of its blocks, and reads,
    /// writes and overlays of the data work on its runs.
    void SetSparseData(uint32_t length, CSparseBytes runs);
    /// Whether the data is still held sparse, as its runs.
    bool IsSparse() const { return m_sparseLength != 0; }
    /// The runs of sparse data; none once the data was filled in.
    const CSparseBytes& GetDataRuns() const { return m_runs; }
    /// Copies count data bytes from the offset (which the data must hold), sparse or not.
    void ReadData(uint64_t offset, uint8_t* bytes, size_t count) const;
    /// Writes count bytes at the data offset, as far as the data reaches.
    void WriteData(uint64_t offset, const uint8_t* bytes, size_t count);
    /// Erases (0xFF) count data bytes from the offset, as far as the data reaches.
    void EraseData(uint64_t offset, uint64_t count);
    /// Visits the data from the offset on, count bytes as far as the data reaches, in order:
    /// each run as bytes, each hole between runs as erased.
    void VisitData(uint64_t offset, uint64_t count, const FlashDataPieceVisitor& visit) const;
    /// Copies every field and the data of the other section.
    void CopyFrom(const CFlashSection& other);

    /// "CRC" of "B_BootCode_CRC": the three characters after the last '_', else empty.
    std::string GetNameSuffix() const;
    /// "B" of "B_BootCode": the group letter before a '_' in second place, else empty.
    std::string GetGroup() const;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    uint32_t GetNumber() const { return m_number; }
    void SetNumber(uint32_t number) { m_number = number; }
    uint32_t GetAddress() const { return m_address; }
    void SetAddress(uint32_t address) { m_address = address; }
    uint32_t GetSize() const { return m_size; }
    void SetSize(uint32_t size) { m_size = size; }
    uint32_t GetGapFlag() const { return m_gapFlag; }
    void SetGapFlag(uint32_t gapFlag) { m_gapFlag = gapFlag; }
    uint32_t GetAddressUnit() const { return m_addressUnit; }
    void SetAddressUnit(uint32_t unit) { m_addressUnit = unit; }

    bool HasData() const { return !m_data.empty() || IsSparse(); }
    /// The data; sparse data is filled in first.
    const uint8_t* GetData() const { return Filled().data(); }
    uint8_t* GetData() { return Filled().data(); }
    uint32_t GetDataLength() const { return IsSparse() ? m_sparseLength : static_cast<uint32_t>(m_data.size()); }

private:
    std::vector<uint8_t>& Filled() const;

    std::string m_name;
    std::string m_text;      // "NoCRC" keeps the section out of every CRC range
    uint32_t m_number = 0;   // 0: records are numbered by their index when stored
    uint32_t m_address = 0;  // in address units
    uint32_t m_size = 0;     // plain bytes, which may differ from the data length
    mutable std::vector<uint8_t> m_data;
    mutable CSparseBytes m_runs;          // of sparse data, not yet filled in
    mutable uint32_t m_sparseLength = 0;  // not 0: the data is sparse, this long
    uint32_t m_gapFlag = 0;               // 1: fills a gap between linked sections
    uint32_t m_addressUnit = 1;           // bytes per address, set by the owning list
};

}  // namespace arvo
