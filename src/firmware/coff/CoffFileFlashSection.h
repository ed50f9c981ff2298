// src/firmware/coff/CoffFileFlashSection.h
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CFile;
class CCoffFileFlashSection;

/// Sections that a lookup hands out; they belong to the code file they came from.
using CoffSectionRefs = std::vector<CCoffFileFlashSection*>;

// One section of a code file: its 48-byte section header, its resolved name and, for a section
// that is loaded into the controller, its raw data.
class CCoffFileFlashSection {
public:
    // The section header in file order.
    class CSectionHeader {
    public:
        virtual ~CSectionHeader();

        std::array<uint8_t, 8> nameField{};  // 8 characters, or 4 zeros and a string table offset
        std::string sectionName;
        uint32_t physicalAddress = 0;
        uint32_t virtualAddress = 0;
        uint32_t size = 0;  // in 16-bit words
        uint32_t rawDataPointer = 0;
        uint32_t relocationPointer = 0;
        uint32_t lineNumberPointer = 0;
        uint32_t relocationCount = 0;
        uint32_t lineNumberCount = 0;
        uint32_t flags = 0;
        uint16_t reserved = 0;
        uint16_t memoryPage = 0;
    };

    /// Reads the 48-byte header at the file's position; false on a short read.
    bool ReadHeader(CFile& stream);
    /// A non-empty text becomes the name, else the name field's text does.
    void SetName(const std::string& name);
    const std::string& GetName() const { return m_header.sectionName; }
    /// Group letter, suffix and base name as for flash sections ("B_BootCode_CRC": "B", "CRC",
    /// "B_BootCode").
    std::string GetGroup() const;
    std::string GetSuffix() const;
    std::string GetBaseName() const;
    /// The name field's text up to its first NUL.
    std::string GetNameFieldText() const;

    uint32_t GetPhysicalAddress() const { return m_header.physicalAddress; }
    uint32_t GetVirtualAddress() const { return m_header.virtualAddress; }
    const CSectionHeader& GetHeader() const { return m_header; }

    /// The raw data; false when there is none.
    bool GetData(const uint8_t*& data, uint32_t& length) const;
    uint32_t GetDataLength() const { return static_cast<uint32_t>(m_rawData.size()); }
    void SetRawData(std::vector<uint8_t> data) { m_rawData = std::move(data); }
    /// Copies n bytes over the start of the raw data; false (nothing written) for no bytes,
    /// n = 0, no data or n beyond the data.
    bool OverwriteData(const uint8_t* bytes, uint32_t count);
    /// Blocks of blockSize bytes the data needs, a last partial block included; false for
    /// block size 0.
    bool GetBlockCount(uint32_t blockSize, uint32_t& count) const;

    /// Total raw data bytes of the sections.
    static uint64_t SumDataLengths(const CoffSectionRefs& sections);
    /// Total of their block counts; 0 for block size 0.
    static uint64_t SumBlockCounts(const CoffSectionRefs& sections, uint32_t blockSize);
    /// Appends every entry of from to to (lists of code file or flash sections alike).
    template <typename Refs>
    static void AppendAll(const Refs& from, Refs& to)
    {
        to.insert(to.end(), from.begin(), from.end());
    }
    /// Makes to a copy of from.
    template <typename Refs>
    static void CopyAllTo(const Refs& from, Refs& to)
    {
        if (&from != &to)
            to.assign(from.begin(), from.end());
    }

private:
    CSectionHeader m_header;
    std::vector<uint8_t> m_rawData;
};

}  // namespace arvo
