// sim/InfoteamFrame.h
#pragma once

#include "sim/SerialPeer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace arvosim {

// The simulator's own encoding of the Infoteam serial packages: chunks of an 11-byte head
// (package size, chunk size, last-chunk flag, checksum) and data; answer packages of length,
// checksum and data; 0xF0 accepts, 0x0F asks again.
inline constexpr uint8_t kInfoteamAccepted = 0xF0;
inline constexpr uint8_t kInfoteamRepeat = 0x0F;
inline constexpr uint8_t kInfoteamOpCodePackage = 0xF1;
// The opcode under which a model that reads the packages itself gets each package whole.
inline constexpr uint8_t kInfoteamWholePackage = 0xFE;

// CRC-16 (polynomial 0x1021, start 0) bit by bit over the bytes.
uint16_t InfoteamCrc(std::span<const uint8_t> bytes);

// The wire bytes of an answer package.
std::vector<uint8_t> InfoteamPackage(std::span<const uint8_t> data);

// A controller answering opcode packages (type 0xF1): object reads and writes from the model,
// everything else "illegal command". A chunk with a wrong checksum is asked for again; a package
// the host asks for again is sent again.
class CInfoteamPeer : public CSerialPeer {
public:
    CInfoteamPeer() = default;
    // With `wholePackages` every package goes whole to the model (opcode kInfoteamWholePackage)
    // and its answer data are sent as they stand.
    explicit CInfoteamPeer(bool wholePackages) : m_wholePackages(wholePackages) {}

    void Feed(std::span<const uint8_t> bytes, const RequestHandler& handle, std::vector<uint8_t>& out) override;

private:
    void TakeChunk(const RequestHandler& handle, std::vector<uint8_t>& out);

    std::vector<uint8_t> m_chunk;    // head and data of the chunk coming in
    std::vector<uint8_t> m_package;  // data of the chunks accepted so far
    std::vector<uint8_t> m_lastAnswer;
    bool m_awaitingAcknowledge = false;
    bool m_wholePackages = false;
};

}  // namespace arvosim
