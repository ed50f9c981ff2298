// sim/ZeltaDevice.h
#pragma once

#include "sim/ObjectDictionary.h"
#include "sim/SimClock.h"
#include "sim/SimulatedController.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace arvosim {

// Serial V2 request opcodes a ZELTA answers.
namespace zeltaopcode {
inline constexpr uint8_t kReadObject = 0x60;
inline constexpr uint8_t kInitiateSegmentedRead = 0x61;
inline constexpr uint8_t kSegmentRead = 0x62;
inline constexpr uint8_t kWriteObject = 0x68;
inline constexpr uint8_t kInitiateSegmentedWrite = 0x69;
inline constexpr uint8_t kSegmentWrite = 0x6A;
}  // namespace zeltaopcode

// The ZELTA's own objects.
namespace zelta {
inline constexpr uint16_t kControl = 0x2000;
inline constexpr uint16_t kStatus = 0x2001;
inline constexpr uint16_t kRebootProbe = 0x2003;
inline constexpr uint16_t kStore = 0x2005;
inline constexpr uint16_t kDeviceName = 0x5000;
inline constexpr uint16_t kSerialNumber = 0x5001;
inline constexpr uint16_t kVersion = 0x5002;
inline constexpr uint16_t kUserData = 0x5010;    // 10 bytes, kept by store
inline constexpr uint16_t kMaxCurrent = 0x3000;  // a kept parameter, mA
inline constexpr uint16_t kDigitalInputs = 0x3012;     // bit k: the state of digital input k+1
inline constexpr uint16_t kInputPolarities = 0x4120;   // nibble k: the polarity of digital input k+1
inline constexpr uint16_t kInputFunctions = 0x4121;    // nibble k: the function of digital input k+1
inline constexpr uint16_t kInputConfiguration = 0x4122;  // kept settings of the inputs, sub-indices 1 and 2
inline constexpr uint16_t kFirstTuningOutput = 0x3302;   // 0x3302 to 0x3304: outputs of the auto tuning
inline constexpr uint16_t kStatusDisabled = 0x0100;
inline constexpr uint16_t kStatusEnabled = 0x0200;
inline constexpr uint16_t kStatusFault = 0x1000;
inline constexpr uint32_t kSaveSignature = 0x65766173;  // "save"
inline constexpr uint32_t kLoadSignature = 0x64616F6C;  // "load"
inline constexpr uint32_t kNodeIdUnknown = 0x0A000002;
}  // namespace zelta

// The objects of the simulated ZELTA.
std::span<const SObjectDefinition> ZeltaObjectTable();

// A simulated ZELTA servo controller answering serial V2 requests (every answer starts with the
// device's 32-bit error code). Its state lives in the status object: disabled, enabled (a short
// while after the enable order) or fault; the control object orders enable (bit 0), stop and
// clear fault. Segments carry a separate length byte; their control byte holds the toggle in
// bit 0 and the last-segment mark in bit 1.
class CZeltaDevice final : public CSimulatedController {
public:
    // Simulated time between the enable order and the enabled status.
    static constexpr std::chrono::milliseconds kEnableDelay{5};
    // Data bytes of one upload segment.
    static constexpr size_t kUploadSegment = 32;

    explicit CZeltaDevice(const CSimClock& clock, uint8_t nodeId = 1);

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;
    EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override;
    EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) override;
    // The controller goes to fault.
    void RaiseDeviceError(uint16_t errorCode) override;
    uint8_t NodeId() const override { return m_nodeId; }
    CObjectDictionary& Dictionary() override { return m_dictionary; }
    uint16_t Status();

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
    using CHandler = uint32_t (CZeltaDevice::*)(std::span<const uint8_t>, std::vector<uint8_t>&);
    struct SRequestRule {
        uint8_t opCode;
        uint8_t minimumLength;  // request bytes
        uint8_t answerLength;   // the answer's fixed part, error code included
        bool addressed;         // the request starts with the node byte
        CHandler handler;
    };
    static const SRequestRule* FindRule(uint8_t opCode);

    uint32_t OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);

    void Advance();
    void SetStatus(uint16_t status);
    EAbortCode OnControl(uint16_t control);
    EAbortCode OnStore(uint8_t subIndex, uint32_t signature);

    const CSimClock& m_clock;
    uint8_t m_nodeId;
    CObjectDictionary m_dictionary;
    std::optional<std::chrono::nanoseconds> m_enableDue;  // when the enable order shows
    STransfer m_read;
    STransfer m_write;
};

}  // namespace arvosim
