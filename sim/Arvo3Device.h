// sim/Arvo3Device.h
#pragma once

#include "sim/Cia402Drive.h"
#include "sim/ObjectDictionary.h"
#include "sim/SimulatedController.h"
#include "sim/SimClock.h"

#include <cstdint>
#include <span>
#include <vector>

namespace arvosim {

// Serial V2 request opcodes an ARVO3 answers.
namespace arvo3opcode {
inline constexpr uint8_t kReadObject = 0x10;
inline constexpr uint8_t kWriteObject = 0x11;
inline constexpr uint8_t kInitiateSegmentedRead = 0x12;
inline constexpr uint8_t kInitiateSegmentedWrite = 0x13;
inline constexpr uint8_t kSegmentRead = 0x14;
inline constexpr uint8_t kSegmentWrite = 0x15;
}  // namespace arvo3opcode

// A simulated ARVO3 controller: its object dictionary, CiA 402 drive and error history, answering
// serial V2 requests as the device does (every answer starts with the device's 32-bit error
// code). Segments carry at most 63 bytes; their control byte holds the length in bits 0..5, the
// toggle in bit 6 and "more segments follow" in bit 7.
class CArvo3Device final : public CSimulatedController {
public:
    explicit CArvo3Device(const CSimClock& clock, uint8_t nodeId = 1);

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;
    // Recorded at the front of the error history; the drive goes to fault.
    void RaiseDeviceError(uint16_t errorCode) override;

    // Object access as a host sees it, with access rights, value checks and the device's reactions.
    EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override;
    EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) override;
    uint8_t NodeId() const override { return m_nodeId; }
    // Power-on: kept values reloaded, drive restarted, error history emptied.
    void Reset();

    CObjectDictionary& Dictionary() override { return m_dictionary; }
    CCia402Drive& Drive() { return m_drive; }
    // Every controlword the host wrote, first first.
    const std::vector<uint16_t>& ControlwordLog() const { return m_controlwords; }
    uint32_t Resets() const { return m_resets; }

private:
    struct STransfer {
        bool open = false;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t size = 0;
        std::vector<uint8_t> data;
        size_t offset = 0;
        uint8_t toggle = 0;
    };
    using CHandler = uint32_t (CArvo3Device::*)(std::span<const uint8_t>, std::vector<uint8_t>&);
    struct SRequestRule {
        uint8_t opCode;
        uint8_t minimumLength;  // request bytes
        uint8_t answerLength;   // the answer's fixed part, error code included
        CHandler handler;
    };
    static const SRequestRule* FindRule(uint8_t opCode);

    uint32_t OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);

    EAbortCode CheckValue(uint16_t index, uint8_t subIndex, int64_t value) const;
    void AfterWrite(uint16_t index, uint8_t subIndex, int64_t previous, int64_t value);
    void ClearErrorHistory();
    void OnRecorderControl(uint16_t control);

    const CSimClock& m_clock;
    uint8_t m_nodeId;
    CObjectDictionary m_dictionary;
    CCia402Drive m_drive;
    STransfer m_read;
    STransfer m_write;
    std::vector<uint16_t> m_controlwords;
    bool m_resetPending = false;
    uint32_t m_resets = 0;
};

}  // namespace arvosim
