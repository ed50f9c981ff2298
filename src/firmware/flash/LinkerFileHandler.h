// src/firmware/flash/LinkerFileHandler.h
#pragma once

#include "firmware/flash/AutoLinkerMemoryParser.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

/// What a linker file handler reports of one section or gap of its memory image.
struct LinkedBlock {
    std::string name;
    std::string text;
    uint32_t address = 0;
    const uint8_t* data = nullptr;  // into the memory image
    uint32_t size = 0;              // bytes
};

// Splits a flat memory image into named sections; the base knows no layout and reports none.
class CLinkerFileHandler {
public:
    CLinkerFileHandler() = default;
    virtual ~CLinkerFileHandler() = default;
    CLinkerFileHandler(const CLinkerFileHandler&) = delete;
    CLinkerFileHandler& operator=(const CLinkerFileHandler&) = delete;

    /// The image to split; the bytes stay the caller's.
    void SetImage(const uint8_t* image, uint32_t start, uint32_t length);

    virtual bool Parse() { return false; }
    virtual bool ParseText(const std::string& /*text*/) { return false; }
    virtual uint32_t GetSectionCount() const { return 0; }
    virtual bool GetSection(uint32_t /*index*/, LinkedBlock& /*section*/, bool /*flag*/) const { return false; }

protected:
    const uint8_t* m_image = nullptr;
    uint32_t m_start = 0;
    uint32_t m_length = 0;
    uint32_t m_parserWord = 0;  // handed on to the parser, always 0 here
};

// The handler that finds its layout in the memory image itself, through a memory parser.
class CAutoLinkerFileHandler : public CLinkerFileHandler {
public:
    static constexpr const char* k_GapSectionName = "GapSection";

    CAutoLinkerFileHandler();
    ~CAutoLinkerFileHandler() override;

    bool Parse() override;
    bool ParseText(const std::string& text) override;
    uint32_t GetSectionCount() const override;

    /// The hole from the address up to the section after index (or the image end); false when
    /// from is not below that end. Index -1 asks for the hole before the first section.
    bool GetGap(int64_t index, uint32_t from, LinkedBlock& gap) const;

private:
    std::unique_ptr<CAutoLinkerMemoryParser> m_parser;
};

}  // namespace arvo
