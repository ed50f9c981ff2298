// src/firmware/flash/AutoLinkerMemoryParser.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace arvo {

// Cuts a flat flash memory image into runs of programmed 16-bit words ("F_Data0", "F_Data1", ...);
// erased flash reads as 0xFFFF, and up to 512 erased words inside a run belong to it.
class CAutoLinkerMemoryParser {
public:
    static constexpr uint16_t k_ErasedWord = 0xFFFF;
    static constexpr uint32_t k_GapLimitWords = 512;

    // One run of programmed words.
    class CSectionElement {
    public:
        CSectionElement(std::string name, uint32_t address, uint32_t length, std::string text)
            : m_name(std::move(name)), m_address(address), m_length(length), m_text(std::move(text))
        {}
        virtual ~CSectionElement() = default;

        const std::string& GetName() const { return m_name; }
        uint32_t GetAddress() const { return m_address; }
        uint32_t GetLength() const { return m_length; }
        const std::string& GetText() const { return m_text; }

    private:
        std::string m_name;
        uint32_t m_address;
        uint32_t m_length;   // bytes
        std::string m_text;  // empty from this parser
    };

    CAutoLinkerMemoryParser() = default;
    virtual ~CAutoLinkerMemoryParser() = default;

    /// The image to parse; the bytes stay the caller's.
    void SetImage(const uint8_t* data, uint32_t baseAddress, uint32_t length);
    /// Replaces the elements by the runs of the image; true when the whole image was scanned.
    bool Parse();
    /// Deletes every element.
    void Clear() { m_sections.clear(); }
    void AddSection(const std::string& name, uint32_t address, uint32_t length, const std::string& text);

    const std::vector<std::unique_ptr<CSectionElement>>& GetSections() const { return m_sections; }

private:
    /// The little-endian word at the offset; a last byte of an odd image has an erased high byte.
    uint16_t WordAt(uint32_t offset) const;

    const uint8_t* m_data = nullptr;
    uint32_t m_baseAddress = 0;
    uint32_t m_length = 0;
    std::vector<std::unique_ptr<CSectionElement>> m_sections;
};

}  // namespace arvo
