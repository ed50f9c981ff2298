// sim/SerialV1Frame.h
#pragma once

#include "sim/SerialPeer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace arvosim {

// The simulator's own serial V1 encoding, written apart from the library's so that the two sides
// check each other: opcode, data words minus one, data, CRC (low byte first); no stuffing.
inline constexpr uint8_t kSerialV1Accepted = 'O';
inline constexpr uint8_t kSerialV1BadCrc = 'F';

// CRC-16 (polynomial 0x1021, start 0, direct form) bit by bit over opcode, length byte and the data bytes
// swapped in pairs.
uint16_t SerialV1FrameCrc(uint8_t opCode, uint8_t lengthByte, std::span<const uint8_t> paddedData);

// Length byte, padded data and CRC of a frame (what follows its opcode on the wire).
std::vector<uint8_t> SerialV1FrameRest(uint8_t opCode, std::span<const uint8_t> data);

// A whole answer frame in one piece, its opcode first, as a device that no longer waits for the
// host's acknowledges sends it.
std::vector<uint8_t> SerialV1AnswerFrame(std::span<const uint8_t> data);

// An ARVO or ARVO2 answering serial V1: each request frame acknowledged in two steps, the answer
// sent in two steps as the host acknowledges them. Object reads and writes are answered from the
// model; the send-only frames get no answer; other opcodes are answered "illegal command".
class CSerialV1Peer : public CSerialPeer {
public:
    CSerialV1Peer() = default;
    // `nativeOpCodes`: the model speaks the V1 opcodes and layouts itself (an ARVO2 model), so
    // requests reach it unchanged.
    explicit CSerialV1Peer(bool nativeOpCodes) : m_nativeOpCodes(nativeOpCodes) {}

    void Feed(std::span<const uint8_t> bytes, const RequestHandler& handle, std::vector<uint8_t>& out) override;
    bool IsBetweenRequests() const override { return m_state == EState::OpCode; }

    uint32_t CrcErrors() const { return m_crcErrors; }

private:
    enum class EState : uint8_t { OpCode, Length, Rest, AnswerOpCodeAcknowledge, AnswerAcknowledge };

    void TakeRequest(const RequestHandler& handle, std::vector<uint8_t>& out);

    EState m_state = EState::OpCode;
    uint8_t m_opCode = 0;
    uint8_t m_length = 0;
    std::vector<uint8_t> m_rest;
    size_t m_restSize = 0;
    std::vector<uint8_t> m_answerRest;  // sent once the host took the answer's opcode
    uint32_t m_crcErrors = 0;
    bool m_nativeOpCodes = false;
};

}  // namespace arvosim
