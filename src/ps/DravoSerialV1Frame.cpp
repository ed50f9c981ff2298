// src/ps/DravoSerialV1Frame.cpp
#include "ps/DravoSerialV1Frame.h"

#include "util/Crc16.h"

namespace arvo {

namespace {

constexpr uint32_t k_HeaderSize = CDravoSerialV1Frame::k_OpCodeSize + CDravoSerialV1Frame::k_LengthSize;

}  // namespace

bool CDravoSerialV1Frame::CalculateCrc(const uint8_t* bytes, uint32_t count, uint16_t& crc)
{
    if (bytes == nullptr || count < k_HeaderSize || count % 2 != 0) {
        return false;
    }
    // The opcode and the length byte enter in their order, every data word high byte first.
    crc = CalculateCrc16OverWords(bytes + k_HeaderSize, (count - k_HeaderSize) / 2,
                                  CalculateCrc16OverBytes(bytes, k_HeaderSize));
    return true;
}

bool CDravoSerialV1Frame::BuildFrame(uint8_t opCode, std::vector<uint8_t>& data)
{
    m_bytes.clear();
    if (data.size() > k_MaxDataBytes) {
        return false;  // the length byte would wrap and the frame would lie about its size
    }
    if (data.size() % 2 != 0 || data.empty()) {
        data.push_back(0x00);
        if (data.size() < 2) {
            data.push_back(0x00);
        }
    }
    const auto words = static_cast<uint32_t>(data.size() / 2);
    m_bytes.reserve(k_HeaderSize + data.size() + k_CrcSize);
    m_bytes.push_back(opCode);
    m_bytes.push_back(static_cast<uint8_t>(words - 1));
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    uint16_t crc = 0;
    static_cast<void>(CalculateCrc(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()), crc));
    m_bytes.push_back(static_cast<uint8_t>(crc & 0xFF));
    m_bytes.push_back(static_cast<uint8_t>(crc >> 8));
    return true;
}

void CDravoSerialV1Frame::BeginAnswer(uint8_t opCode, uint8_t lengthByte)
{
    const uint32_t dataBytes = 2u * (lengthByte + 1u);
    m_bytes.assign(k_HeaderSize + dataBytes + k_CrcSize, 0);
    m_bytes[0] = opCode;
    m_bytes[1] = lengthByte;
}

uint32_t CDravoSerialV1Frame::GetRestSize() const
{
    return m_bytes.size() > k_HeaderSize ? static_cast<uint32_t>(m_bytes.size() - k_HeaderSize) : 0;
}

bool CDravoSerialV1Frame::HasGoodCrc() const
{
    uint16_t computed = 0;
    return m_bytes.size() >= k_HeaderSize + k_CrcSize &&
           CalculateCrc(m_bytes.data(), static_cast<uint32_t>(m_bytes.size() - k_CrcSize), computed) &&
           computed == GetCrc();
}

uint16_t CDravoSerialV1Frame::GetCrc() const
{
    if (m_bytes.size() < k_HeaderSize + k_CrcSize) {
        return 0;
    }
    const size_t at = m_bytes.size() - k_CrcSize;
    return static_cast<uint16_t>(m_bytes[at] | (m_bytes[at + 1] << 8));
}

std::vector<uint8_t> CDravoSerialV1Frame::GetData() const
{
    if (m_bytes.size() < k_HeaderSize + k_CrcSize) {
        return {};
    }
    return {m_bytes.begin() + k_HeaderSize, m_bytes.end() - k_CrcSize};
}

}  // namespace arvo
