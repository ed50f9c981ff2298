// src/ps/InfoteamSerialFrame.cpp
#include "ps/InfoteamSerialFrame.h"

#include "util/Crc16.h"

namespace arvo {

namespace {

constexpr size_t k_MaxCrcBytes = 0x7AFFFFF;
constexpr size_t k_HeadSize =
    CInfoteamSerialReceivingFrame::k_LengthSize + CInfoteamSerialReceivingFrame::k_ChecksumSize;

// The table is built at compile time (util/Crc16.h), so no thread ever writes it.
uint16_t PackageCrc(const uint8_t* data, size_t count)
{
    if (data == nullptr || count == 0 || count > k_MaxCrcBytes) {
        return 0;
    }
    return CalculateCrc16OverBytes(data, count);
}

void AppendLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

uint32_t LittleEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

}  // namespace

uint16_t CInfoteamSerialSendingFrame::CalculateCrc(const uint8_t* data, size_t count)
{
    return PackageCrc(data, count);
}

uint32_t CInfoteamSerialSendingFrame::BuildChunk(uint32_t packageSize, uint16_t chunkSize, uint8_t lastChunkFlag,
                                                 const uint8_t* data, uint32_t count)
{
    const uint32_t checksum = CalculateCrc(data, count);
    m_bytes.clear();
    m_bytes.reserve(k_HeadSize + size_t{count});
    AppendLittleEndian(m_bytes, packageSize, 4);
    AppendLittleEndian(m_bytes, chunkSize, 2);
    m_bytes.push_back(lastChunkFlag);
    AppendLittleEndian(m_bytes, checksum, 4);
    if (count > 0) {
        m_bytes.insert(m_bytes.end(), data, data + count);
    }
    return checksum;
}

uint16_t CInfoteamSerialReceivingFrame::CalculateCrc(const uint8_t* data, size_t count)
{
    return PackageCrc(data, count);
}

bool CInfoteamSerialReceivingFrame::BeginPackage(uint32_t length, uint32_t limit)
{
    m_bytes.clear();
    if (length > limit || length > k_MaxPackageSize) {
        return false;  // a device-given size is never allocated unchecked
    }
    m_bytes.assign(k_HeadSize + size_t{length}, 0);
    for (size_t i = 0; i < k_LengthSize; ++i) {
        m_bytes[i] = static_cast<uint8_t>(length >> (8 * i));
    }
    return true;
}

uint32_t CInfoteamSerialReceivingFrame::GetRestSize() const
{
    return m_bytes.size() > k_LengthSize ? static_cast<uint32_t>(m_bytes.size() - k_LengthSize) : 0;
}

bool CInfoteamSerialReceivingFrame::HasGoodChecksum() const
{
    if (m_bytes.size() < k_HeadSize) {
        return false;
    }
    return GetChecksum() == CalculateCrc(m_bytes.data() + k_HeadSize, m_bytes.size() - k_HeadSize);
}

uint32_t CInfoteamSerialReceivingFrame::GetLength() const
{
    return m_bytes.size() >= k_HeadSize ? LittleEndian32(m_bytes, 0) : 0;
}

uint32_t CInfoteamSerialReceivingFrame::GetChecksum() const
{
    return m_bytes.size() >= k_HeadSize ? LittleEndian32(m_bytes, k_LengthSize) : 0;
}

std::vector<uint8_t> CInfoteamSerialReceivingFrame::GetData() const
{
    if (m_bytes.size() <= k_HeadSize) {
        return {};
    }
    return {m_bytes.begin() + static_cast<std::ptrdiff_t>(k_HeadSize), m_bytes.end()};
}

}  // namespace arvo
