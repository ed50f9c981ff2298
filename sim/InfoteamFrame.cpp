// sim/InfoteamFrame.cpp
#include "sim/InfoteamFrame.h"
#include "sim/ByteFields.h"

#include "sim/Arvo4Device.h"

namespace arvosim {

namespace {

constexpr size_t kHeadSize = 11;
constexpr uint8_t kReadObject = 0x10;
constexpr uint8_t kWriteObject = 0x11;
constexpr uint8_t kUnknownToModel = 0xFF;

uint32_t Little(std::span<const uint8_t> bytes, size_t at, size_t width)
{
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

// An opcode package's request (after the port number) in the model's serial V2 form.
uint8_t ToModel(uint8_t opCode, std::span<const uint8_t> request, std::vector<uint8_t>& modelData)
{
    if ((opCode == kReadObject && request.size() >= 5) || (opCode == kWriteObject && request.size() >= 9)) {
        modelData.assign({request[4], request[1], request[2], request[3]});
        if (opCode == kWriteObject) {
            modelData.insert(modelData.end(), request.begin() + 5, request.begin() + 9);
        }
        return opCode == kReadObject ? opcode::kReadObject : opcode::kWriteObject;
    }
    return kUnknownToModel;
}

}  // namespace

uint16_t InfoteamCrc(std::span<const uint8_t> bytes)
{
    uint16_t crc = 0;
    for (const uint8_t byte : bytes) {
        crc = static_cast<uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) != 0 ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
        }
    }
    return crc;
}

std::vector<uint8_t> InfoteamPackage(std::span<const uint8_t> data)
{
    std::vector<uint8_t> bytes;
    PutLong(bytes, static_cast<uint32_t>(data.size()));
    PutLong(bytes, InfoteamCrc(data));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

void CInfoteamPeer::Feed(std::span<const uint8_t> bytes, const RequestHandler& handle, std::vector<uint8_t>& out)
{
    for (const uint8_t byte : bytes) {
        if (m_awaitingAcknowledge && m_chunk.empty()) {
            m_awaitingAcknowledge = false;
            if (byte == kInfoteamRepeat) {
                out.insert(out.end(), m_lastAnswer.begin(), m_lastAnswer.end());
                m_awaitingAcknowledge = true;
            }
            continue;
        }
        m_chunk.push_back(byte);
        if (m_chunk.size() >= kHeadSize && m_chunk.size() == kHeadSize + Little(m_chunk, 4, 2)) {
            TakeChunk(handle, out);
        }
    }
}

void CInfoteamPeer::TakeChunk(const RequestHandler& handle, std::vector<uint8_t>& out)
{
    const std::span<const uint8_t> data(m_chunk.data() + kHeadSize, m_chunk.size() - kHeadSize);
    const bool last = m_chunk[6] != 0;
    const bool good = Little(m_chunk, 7, 4) == InfoteamCrc(data);
    if (!good) {
        m_chunk.clear();
        out.push_back(kInfoteamRepeat);
        return;
    }
    m_package.insert(m_package.end(), data.begin(), data.end());
    m_chunk.clear();
    out.push_back(kInfoteamAccepted);
    if (!last) {
        return;
    }
    std::vector<uint8_t> answer{kInfoteamOpCodePackage};
    std::vector<uint8_t> modelAnswer;
    if (m_wholePackages) {
        answer.clear();
        handle(kInfoteamWholePackage, m_package, modelAnswer);
    } else if (m_package.size() >= 2 && m_package[0] == kInfoteamOpCodePackage) {
        std::vector<uint8_t> modelData;
        const std::span<const uint8_t> request(m_package.data() + 2, m_package.size() - 2);
        handle(ToModel(m_package[1], request, modelData), modelData, modelAnswer);
    } else {
        PutLong(modelAnswer, devicecode::kIllegalCommand);
    }
    m_package.clear();
    answer.insert(answer.end(), modelAnswer.begin(), modelAnswer.end());
    m_lastAnswer = InfoteamPackage(answer);
    out.insert(out.end(), m_lastAnswer.begin(), m_lastAnswer.end());
    m_awaitingAcknowledge = true;
}

}  // namespace arvosim
