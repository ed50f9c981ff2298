// src/ps/DravoSerialV2Frame.cpp
#include "ps/DravoSerialV2Frame.h"

#include "core/ErrorCodes.h"
#include "util/Crc16.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace arvo {

namespace {

constexpr uint32_t k_HeaderBytes = 4;  // sync, start, opcode, word count
constexpr uint32_t k_CrcBytes = 2;
// 0x90 0x02, then every other byte doubled at worst, plus the room of the last byte's spare
// 0x90 write.
constexpr size_t k_MaxWireBytes = 2 + 2 * (k_HeaderBytes - 2 + CDravoSerialV2Frame::k_MaxDataBytes + k_CrcBytes) + 1;

}  // namespace

uint16_t CDravoSerialV2Frame::CalculateCrc(const uint8_t* bytes, uint32_t length)
{
    if (bytes == nullptr) {
        return 0;
    }
    // The word count of the serial CRC is 16 bits wide.
    const size_t words = std::min<size_t>(length / 2, 0xFFFF);
    return CalculateCrc16OverWords(bytes, words);
}

bool CDravoSerialV2Frame::BuildFrame(uint8_t opCode, std::vector<uint8_t>& data)
{
    if (data.size() <= k_MaxDataBytes && data.size() % 2 != 0) {
        data.push_back(0x00);
    }
    return BuildFrame(opCode, std::span<const uint8_t>(data));
}

bool CDravoSerialV2Frame::BuildFrame(uint8_t opCode, std::span<const uint8_t> data)
{
    // A request repeated (a value polled) is the frame of the last build: its bytes and CRC stand.
    if (m_built && opCode == m_builtOpCode && std::ranges::equal(data, m_builtData)) {
        return true;
    }
    m_built = false;
    m_crc = 0;
    if (data.size() > k_MaxDataBytes) {
        m_bytes.clear();
        return false;  // the word count would wrap and the frame would lie about its length
    }
    // Odd data goes out with one 0x00 after it, as if the caller had padded it.
    const size_t evenBytes = data.size() & ~size_t{1};
    const bool odd = evenBytes != data.size();
    const uint8_t last[2] = {odd ? data.back() : uint8_t{0}, 0x00};
    // The CRC runs over the words of the opcode and word count and then of the data.
    const uint8_t header[2] = {opCode, static_cast<uint8_t>((data.size() + 1) / 2)};
    m_crc = CalculateCrc16OverWords(header, 1);
    m_crc = UpdateCrc16OverWords(m_crc, data.data(), evenBytes / 2);
    if (odd) {
        m_crc = UpdateCrc16OverWords(m_crc, last, 1);
    }
    const uint8_t crc[k_CrcBytes] = {static_cast<uint8_t>(m_crc & 0xFF), static_cast<uint8_t>(m_crc >> 8)};

    // Laid out in one pass on the stack, every byte written with a 0x90 after it and the next
    // byte put one further on a 0x90 (no branch per byte), then copied over in one go: a request
    // of the size of the last one (a command repeated) neither grows nor zero-fills the buffer.
    std::array<uint8_t, k_MaxWireBytes> wire;
    uint8_t* out = wire.data();
    *out++ = k_Sync;
    *out++ = k_Start;
    const auto put = [&out](const uint8_t* from, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const uint8_t byte = from[i];
            out[0] = byte;
            out[1] = k_Sync;
            out += 1 + static_cast<size_t>(byte == k_Sync);
        }
    };
    put(header, sizeof header);
    put(data.data(), evenBytes);
    if (odd) {
        put(last, sizeof last);
    }
    put(crc, sizeof crc);
    const auto size = static_cast<size_t>(out - wire.data());
    if (m_bytes.size() == size) {
        std::memcpy(m_bytes.data(), wire.data(), size);  // the size of the last request: no assign
    } else {
        m_bytes.assign(wire.data(), out);
    }
    m_builtOpCode = opCode;
    m_builtData.assign(data.begin(), data.end());
    m_built = true;
    return true;
}

void CDravoSerialV2Frame::BeginReceive(uint32_t dataBytesWithoutLength)
{
    m_built = false;
    m_bytes.clear();
    m_crc = 0;
    m_state = EState::Hunt;
    m_complete = false;
    m_syncPending = false;
    m_dataBytesWithoutLength = dataBytesWithoutLength;
    m_remaining = 0;
}

uint32_t CDravoSerialV2Frame::GetBytesWanted() const
{
    switch (m_state) {
    case EState::Hunt:
        return k_HeaderBytes;
    case EState::Start:
        return 3;
    case EState::OpCode:
        return 2;
    case EState::Length:
        return 1;
    case EState::Data:
        return std::max<uint32_t>(m_remaining, 1);
    case EState::Done:
        return 0;
    }
    return 1;
}

void CDravoSerialV2Frame::StartData(uint8_t wordCount)
{
    const uint32_t dataBytes = wordCount != 0 ? 2u * wordCount : m_dataBytesWithoutLength;
    m_remaining = dataBytes + k_CrcBytes;
    // Asked before the call: the buffer kept from the last answer mostly has the room already.
    if (m_bytes.capacity() < k_HeaderBytes + m_remaining) {
        m_bytes.reserve(k_HeaderBytes + m_remaining);
    }
    m_state = EState::Data;
}

CDravoSerialV2Frame::EReceive CDravoSerialV2Frame::Receive(uint8_t byte, uint32_t& errorCode)
{
    switch (m_state) {
    case EState::Hunt:
        if (byte == k_Sync) {
            m_state = EState::Start;
        }
        return EReceive::More;  // noise before a frame is skipped
    case EState::Start:
        if (byte == k_Start) {
            RestartAtOpCode();
            return EReceive::More;
        }
        if (byte == k_Sync) {
            return EReceive::More;
        }
        // 0x90 and then neither its partner nor the start: the doubling is broken.
        errorCode = k_Error_SerialV2Destuffing;
        return EReceive::Failed;
    case EState::OpCode:
    case EState::Length:
        return TakeHeaderByte(byte, errorCode);
    case EState::Data:
        return TakeDataByte(byte, errorCode);
    case EState::Done:
        return EReceive::Complete;
    }
    return EReceive::Failed;
}

CDravoSerialV2Frame::EReceive CDravoSerialV2Frame::Receive(std::span<const uint8_t> bytes, size_t& taken,
                                                           uint32_t& errorCode)
{
    taken = 0;
    if (m_state == EState::Hunt && IsPlainHead(bytes)) {
        // The head of nearly every answer, without noise before it or a 0x90 in it: taken in
        // one go, as its four bytes one by one would be.
        m_built = false;
        m_bytes.assign(bytes.begin(), bytes.begin() + k_HeaderBytes);
        m_syncPending = false;
        StartData(bytes[k_HeaderBytes - 1]);
        taken = k_HeaderBytes;
    }
    while (taken < bytes.size()) {
        if (m_state == EState::Data && !m_syncPending) {
            // The data bytes up to the next 0x90 or the frame's end go in as one run.
            const uint8_t* from = bytes.data() + taken;
            const uint8_t* end = from + std::min<size_t>(bytes.size() - taken, m_remaining);
            const auto* found = static_cast<const uint8_t*>(std::memchr(from, k_Sync, static_cast<size_t>(end - from)));
            const uint8_t* sync = found != nullptr ? found : end;
            if (sync != from) {
                m_bytes.insert(m_bytes.end(), from, sync);
                const auto run = static_cast<size_t>(sync - from);
                taken += run;
                m_remaining -= static_cast<uint32_t>(run);
                if (m_remaining == 0) {
                    return CompleteData(errorCode);
                }
                continue;
            }
        }
        const EReceive result = Receive(bytes[taken++], errorCode);
        if (result != EReceive::More) {
            return result;
        }
    }
    return EReceive::More;
}

void CDravoSerialV2Frame::RestartAtOpCode()
{
    // Two stores into the room the buffer kept: cheaper than assigning a list.
    m_built = false;
    m_bytes.resize(2);
    m_bytes[0] = k_Sync;
    m_bytes[1] = k_Start;
    m_state = EState::OpCode;
    m_syncPending = false;
}

CDravoSerialV2Frame::EReceive CDravoSerialV2Frame::TakeHeaderByte(uint8_t byte, uint32_t& errorCode)
{
    if (byte == k_Sync && !m_syncPending) {
        m_syncPending = true;
        return EReceive::More;
    }
    if (m_syncPending && byte == k_Start) {
        RestartAtOpCode();  // a new frame starts
        return EReceive::More;
    }
    if (m_syncPending && byte != k_Sync) {
        errorCode = k_Error_SerialV2Destuffing;
        return EReceive::Failed;
    }
    m_syncPending = false;
    return StoreHeaderByte(byte);
}

bool CDravoSerialV2Frame::IsPlainHead(std::span<const uint8_t> bytes)
{
    return bytes.size() >= k_HeaderBytes && bytes[0] == k_Sync && bytes[1] == k_Start && bytes[2] != k_Sync &&
           bytes[3] != k_Sync;
}

CDravoSerialV2Frame::EReceive CDravoSerialV2Frame::StoreHeaderByte(uint8_t byte)
{
    m_bytes.push_back(byte);
    if (m_state == EState::OpCode) {
        m_state = EState::Length;
        return EReceive::More;
    }
    StartData(byte);
    return EReceive::More;
}

CDravoSerialV2Frame::EReceive CDravoSerialV2Frame::TakeDataByte(uint8_t byte, uint32_t& errorCode)
{
    if (byte == k_Sync && !m_syncPending) {
        m_syncPending = true;
        return EReceive::More;
    }
    if (m_syncPending) {
        m_syncPending = false;
        if (byte == k_Start) {
            RestartAtOpCode();
            return EReceive::More;
        }
        if (byte != k_Sync) {
            errorCode = k_Error_SerialV2Destuffing;
            return EReceive::Failed;
        }
    }
    return Store(byte, errorCode);
}

CDravoSerialV2Frame::EReceive CDravoSerialV2Frame::Store(uint8_t byte, uint32_t& errorCode)
{
    m_bytes.push_back(byte);
    if (--m_remaining > 0) {
        return EReceive::More;
    }
    return CompleteData(errorCode);
}

CDravoSerialV2Frame::EReceive CDravoSerialV2Frame::CompleteData(uint32_t& errorCode)
{
    m_state = EState::Done;
    const size_t crcAt = m_bytes.size() - k_CrcBytes;
    m_crc = static_cast<uint16_t>(m_bytes[crcAt] | (m_bytes[crcAt + 1] << 8));
    const uint16_t computed = CalculateCrc(m_bytes.data() + 2, static_cast<uint32_t>(crcAt - 2));
    if (computed != m_crc) {
        errorCode = k_Error_SerialV2BadCrc;
        return EReceive::Failed;
    }
    m_complete = true;
    return EReceive::Complete;
}

std::vector<uint8_t> CDravoSerialV2Frame::GetReceivedData() const
{
    const std::span<const uint8_t> data = ViewReceivedData();
    return {data.begin(), data.end()};
}

std::span<const uint8_t> CDravoSerialV2Frame::ViewReceivedData() const
{
    if (!m_complete || m_bytes.size() < k_HeaderBytes + k_CrcBytes) {
        return {};
    }
    return {m_bytes.data() + k_HeaderBytes, m_bytes.size() - k_HeaderBytes - k_CrcBytes};
}

}  // namespace arvo
