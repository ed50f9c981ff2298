// src/platform/MemFile.h
#pragma once

#include "platform/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arvo {

// A byte file in memory, as the firmware and parameter readers use to hold a copied stream.
// Its buffer grows in whole growth steps.
class CMemFile : public CFile {
public:
    static constexpr size_t k_DefaultGrowthStep = 1024;

    explicit CMemFile(size_t growthStep = k_DefaultGrowthStep);
    /// A file holding a copy of the bytes, positioned at the start.
    CMemFile(const uint8_t* bytes, size_t count, size_t growthStep = k_DefaultGrowthStep);

    size_t Read(void* buffer, size_t count) override;
    bool Write(const void* buffer, size_t count) override;
    bool Seek(int64_t offset, SeekOrigin origin) override;
    uint64_t GetPosition() const override { return m_position; }
    uint64_t GetLength() const override { return m_bytes.size(); }
    bool SetLength(uint64_t length) override;

    size_t GetGrowthStep() const { return m_growthStep; }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    /// Replaces the contents and rewinds.
    void SetBytes(std::vector<uint8_t> bytes);

private:
    bool Reserve(uint64_t length);

    std::vector<uint8_t> m_bytes;
    uint64_t m_position = 0;  // may lie past the end; a write there fills the gap with zeros
    size_t m_growthStep;
};

}  // namespace arvo
