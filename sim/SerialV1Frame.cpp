// sim/SerialV1Frame.cpp
#include "sim/SerialV1Frame.h"

#include "sim/Arvo4Device.h"

#include <algorithm>

namespace arvosim {

namespace {

// V1 opcodes the simulated ARVO and ARVO2 serve.
constexpr uint8_t kV1ReadObject = 0x10;
constexpr uint8_t kV1WriteObject = 0x11;
constexpr uint8_t kV1NmtService = 0x0E;
constexpr uint8_t kV1SendCanFrame = 0x20;
constexpr uint8_t kV1SendLssFrame = 0x30;
constexpr uint8_t kV1Answer = 0x00;

// The register takes each message bit against its top bit (the direct form, no zero bits after).
uint16_t AddBit(uint16_t crc, bool bit)
{
    // The top bit is read before the shift drops it. For register 0x0000 and message bit 1 the two
    // differ, so the result is 0x1021; for 0x8000 and bit 1 they agree and the result is 0x0000.
    const bool top = (crc & 0x8000) != 0;
    crc = static_cast<uint16_t>(crc << 1);
    return top != bit ? static_cast<uint16_t>(crc ^ 0x1021) : crc;
}

uint16_t AddByte(uint16_t crc, uint8_t byte)
{
    for (int bit = 7; bit >= 0; --bit) {
        crc = AddBit(crc, ((byte >> bit) & 1) != 0);
    }
    return crc;
}

// A V1 request in the model's serial V2 form: the object requests carry the node id first there.
uint8_t ToModel(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& modelData)
{
    modelData.assign(data.begin(), data.end());
    // The fourth byte moves to the front: 41 60 00 05 becomes 05 41 60 00. A request too short for
    // its layout skips this block and keeps its V1 opcode and data.
    if ((opCode == kV1ReadObject && data.size() >= 4) || (opCode == kV1WriteObject && data.size() >= 8)) {
        modelData.assign({data[3], data[0], data[1], data[2]});
        if (opCode == kV1WriteObject) {
            modelData.insert(modelData.end(), data.begin() + 4, data.begin() + 8);
        }
        return opCode == kV1ReadObject ? opcode::kReadObject : opcode::kWriteObject;
    }
    if (opCode == kV1NmtService) {
        return opcode::kNmtService;
    }
    // Requests without a serial V2 form reach the model as they came; the ARVO4 knows none.
    return opCode;
}

bool IsSendOnly(uint8_t opCode)
{
    // Asked with the opcode from the wire, so the result is the same whether or not the model
    // takes V1 opcodes natively.
    return opCode == kV1NmtService || opCode == kV1SendCanFrame || opCode == kV1SendLssFrame;
}

}  // namespace

uint16_t SerialV1FrameCrc(uint8_t opCode, uint8_t lengthByte, std::span<const uint8_t> paddedData)
{
    uint16_t crc = AddByte(AddByte(0, opCode), lengthByte);
    for (size_t i = 0; i + 1 < paddedData.size(); i += 2) {
        // Each pair enters with its second byte first: data 11 22 33 44 is summed as 22 11 44 33.
        // A lone last byte would be left out, so callers pass padded data.
        crc = AddByte(AddByte(crc, paddedData[i + 1]), paddedData[i]);
    }
    return crc;
}

std::vector<uint8_t> SerialV1FrameRest(uint8_t opCode, std::span<const uint8_t> data)
{
    std::vector<uint8_t> padded(data.begin(), data.end());
    // The length byte holds words minus one and cannot express zero words, so empty data becomes
    // two zero bytes; three bytes grow to four.
    if (padded.size() % 2 != 0 || padded.empty()) {
        padded.resize(padded.size() + (padded.empty() ? 2 : 1), 0);
    }
    const auto lengthByte = static_cast<uint8_t>(padded.size() / 2 - 1);
    const uint16_t crc = SerialV1FrameCrc(opCode, lengthByte, padded);
    // The length byte, the padded data, the CRC low byte first.
    std::vector<uint8_t> rest(padded.size() + 3);
    rest.front() = lengthByte;
    std::copy(padded.begin(), padded.end(), rest.begin() + 1);
    rest[rest.size() - 2] = static_cast<uint8_t>(crc & 0xFF);
    rest.back() = static_cast<uint8_t>(crc >> 8);
    return rest;
}

std::vector<uint8_t> SerialV1AnswerFrame(std::span<const uint8_t> data)
{
    std::vector<uint8_t> frame{kV1Answer};
    const std::vector<uint8_t> rest = SerialV1FrameRest(kV1Answer, data);
    frame.insert(frame.end(), rest.begin(), rest.end());
    return frame;
}

void CSerialV1Peer::Feed(std::span<const uint8_t> bytes, const RequestHandler& handle, std::vector<uint8_t>& out)
{
    // The state lives in members, so a request may be split between calls at any byte, and one
    // call may carry several requests.
    for (const uint8_t byte : bytes) {
        switch (m_state) {
        case EState::OpCode:
            m_opCode = byte;
            out.push_back(kSerialV1Accepted);
            m_state = EState::Length;
            break;
        case EState::Length:
            m_length = byte;
            // Length byte 1 means two words: 4 data bytes and 2 CRC bytes, so 6 are awaited.
            m_restSize = 2 * (size_t{m_length} + 1) + 2;
            m_rest.clear();
            m_state = EState::Rest;
            break;
        case EState::Rest:
            m_rest.push_back(byte);
            if (m_rest.size() == m_restSize) {
                TakeRequest(handle, out);
            }
            break;
        // The byte's value is not looked at: whatever comes here releases the rest of the answer.
        case EState::AnswerOpCodeAcknowledge:
            out.insert(out.end(), m_answerRest.begin(), m_answerRest.end());
            m_state = EState::AnswerAcknowledge;
            break;
        case EState::AnswerAcknowledge:
            m_state = EState::OpCode;  // 'O' or 'F': the device does not repeat
            break;
        }
    }
}

void CSerialV1Peer::TakeRequest(const RequestHandler& handle, std::vector<uint8_t>& out)
{
    const std::span<const uint8_t> data(m_rest.data(), m_rest.size() - 2);
    const auto received = static_cast<uint16_t>(m_rest[m_rest.size() - 2] | (m_rest[m_rest.size() - 1] << 8));
    // Set before the checks so that both early returns leave the peer ready for a new request; an
    // answered one moves the state on at the end.
    m_state = EState::OpCode;
    if (received != SerialV1FrameCrc(m_opCode, m_length, data)) {
        ++m_crcErrors;
        out.push_back(kSerialV1BadCrc);
        return;
    }
    out.push_back(kSerialV1Accepted);
    std::vector<uint8_t> modelData;
    uint8_t modelOpCode = m_opCode;
    if (m_nativeOpCodes) {
        modelData.assign(data.begin(), data.end());
    } else {
        modelOpCode = ToModel(m_opCode, data, modelData);
    }
    std::vector<uint8_t> answer;
    const bool answers = handle(modelOpCode, modelData, answer);
    // The model has already run the request here; for send-only opcodes its answer is dropped.
    if (IsSendOnly(m_opCode) || !answers) {
        return;
    }
    // The opcode goes out alone; the rest waits in m_answerRest until Feed gets the host's next
    // byte.
    out.push_back(kV1Answer);
    m_answerRest = SerialV1FrameRest(kV1Answer, answer);
    m_state = EState::AnswerOpCodeAcknowledge;
}

}  // namespace arvosim
