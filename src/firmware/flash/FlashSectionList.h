// src/firmware/flash/FlashSectionList.h
#pragma once

#include "firmware/flash/CrcAlgorithm.h"
#include "firmware/flash/FlashSection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

/// Sections that a lookup hands out; they belong to the list they came from.
using FlashSectionRefs = std::vector<CFlashSection*>;

// The sections of a flash file: owns them and the file's CRC algorithm, and decides whether the
// section addresses count bytes or 16-bit words.
class CFlashSectionList {
public:
    CFlashSectionList();
    ~CFlashSectionList();
    CFlashSectionList(const CFlashSectionList&) = delete;
    CFlashSectionList& operator=(const CFlashSectionList&) = delete;

    const std::vector<std::unique_ptr<CFlashSection>>& GetSections() const { return m_sections; }
    size_t GetCount() const { return m_sections.size(); }
    /// The section at the position, none past the end.
    CFlashSection* GetAt(size_t position) const;

    uint32_t GetStartAddress() const { return m_startAddress; }
    void SetStartAddress(uint32_t address) { m_startAddress = address; }
    uint32_t GetLength() const { return m_length; }
    void SetLength(uint32_t length) { m_length = length; }
    uint32_t GetAddressUnit() const { return m_addressUnit; }
    void SetAddressUnit(uint32_t unit) { m_addressUnit = unit; }
    bool GetAutomaticUnitDetection() const { return m_automaticUnitDetection; }
    void SetAutomaticUnitDetection(bool on) { m_automaticUnitDetection = on; }
    uint32_t GetCrcKind() const { return m_crcKind; }
    /// Sets the CRC kind; SelectCrc makes its algorithm.
    void SetCrcKind(uint32_t kind) { m_crcKind = kind; }
    /// Replaces the CRC algorithm by the one of the CRC kind (none for an unknown kind).
    void SelectCrc();
    const CCrcAlgorithm* GetCrc() const { return m_crc.get(); }

    /// Deletes every section.
    void Clear();
    /// Appends a copy of the section (false for none), then detects the address unit.
    bool AddCopy(const CFlashSection* section);
    /// Takes the section over and appends it (false for none), then detects the address unit.
    bool Add(std::unique_ptr<CFlashSection> section);
    /// Takes the sections over and appends them in order, then detects the address unit once: the
    /// list ends as it would after appending them one by one.
    void AddAll(std::vector<std::unique_ptr<CFlashSection>> sections);
    /// Adds by mode: 0 append a copy; 1 replace every section of the name; 2 append only when
    /// no section has the name; 3 overlay the section's bytes on the sections already there.
    /// changed tells whether an overlay wrote a byte. False for no section or another mode.
    bool AddWithMode(const CFlashSection* section, uint32_t mode, bool& changed);

    /// The first section of the name; false when none.
    bool FindByName(const std::string& name, CFlashSection*& section) const;
    /// Every section of the name, in list order (found replaces the earlier contents).
    void CollectByName(const std::string& name, FlashSectionRefs& found) const;
    /// Every section of the group letter and, when asked, every section without a group.
    void CollectByGroup(const std::string& letter, bool includeUngrouped, FlashSectionRefs& found) const;

    /// Copies the bytes over the starts of the sections of the name in list order, each taking
    /// as many as its data holds; false when they run out first (what fitted stays written).
    bool WriteNamedBytes(const std::string& name, const uint8_t* bytes, uint32_t count);
    /// Reads the first two data bytes of the sections of the name, in the same walk.
    bool ReadNamedBytes(const std::string& name, uint8_t* twoBytes) const;
    /// Reads count bytes from the address (in address units); bytes before a section read as
    /// 0xFF. False when the sections end before count bytes came.
    bool ReadBytes(uint32_t address, uint8_t* bytes, uint32_t count) const;
    /// Writes byte i - first of the source (byteCount bytes) at every address i from first to
    /// last that a section covers; with 16-bit units each word gets its byte twice. False when
    /// a section has no data (the others are still written).
    bool OverlayRange(uint32_t first, uint32_t last, const uint8_t* bytes, size_t byteCount, bool& changed);

    /// Adds every section of the other list in its order by mode, as AddWithMode one after the
    /// other would, stopping at the first that fails; the address unit is detected once, for the
    /// list that results. changed tells whether an overlay wrote a byte.
    bool AddAllWithMode(const CFlashSectionList& sources, uint32_t mode, bool& changed);
    /// Overlays every section of the other list in its order, as AddWithMode with mode 3 one
    /// after the other would, stopping at the first that fails. changed tells whether a byte was
    /// written.
    bool OverlaySections(const CFlashSectionList& sources, bool& changed);

    /// Stable sort by address: 1 ascending, 2 descending, anything else leaves the order.
    void SortByAddress(uint32_t order);
    /// Bytes when no section starts inside the previous one counted in bytes, else 16-bit
    /// words when none does so counted in words, else bytes; sets the unit of the list and of
    /// every section. False (nothing changed) while automatic detection is off.
    bool DetectAddressUnit();
    /// Moves the section at from in front of the one at to; true for from == to, false for
    /// to > from or a position past the end.
    bool Move(size_t from, size_t to);

private:
    bool OverlaySpan(uint64_t first, uint64_t unitCount, const CFlashSection& source, bool& changed);
    static bool OverlayOnto(CFlashSection& target, uint64_t first, uint64_t rangeStart, uint64_t rangeEnd,
                            const CFlashSection& source);
    static uint32_t UnitOf(const CFlashSection& section);
    // Appends copies of the sources, each one only when keep says so, and detects the address
    // unit once when any was appended.
    template <class Keep>
    void AppendCopies(const CFlashSectionList& sources, const Keep& keep);
    bool HasSectionNamed(const std::string& name) const;
    void RemoveSectionsNamed(const std::string& name);

    std::vector<std::unique_ptr<CFlashSection>> m_sections;
    uint32_t m_startAddress = 0;  // of the memory image the sections came from, in units
    uint32_t m_length = 0;        // of that memory image, in bytes
    uint32_t m_addressUnit = 1;   // 1 byte addresses, 2 word addresses
    bool m_automaticUnitDetection = true;
    uint32_t m_crcKind = 0;
    std::unique_ptr<CCrcAlgorithm> m_crc;
};

}  // namespace arvo
