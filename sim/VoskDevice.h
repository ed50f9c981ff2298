// sim/VoskDevice.h
#pragma once

#include "sim/Cia402Drive.h"
#include "sim/ObjectDictionary.h"
#include "sim/SimulatedController.h"
#include "sim/SimClock.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

namespace arvosim {

// Serial V2 request opcodes a VOSK or YELVO answers beyond the object, NMT and LSS ones it shares
// with the ARVO4 (opcode namespace of Arvo4Device.h).
namespace voskopcode {
inline constexpr uint8_t kSendCanFrame = 0x71;
inline constexpr uint8_t kRequestCanFrame = 0x72;
}  // namespace voskopcode

// A simulated VOSK drive: its object dictionary and CiA 402 drive, answering serial V2 requests
// as the drive does (every answer starts with the drive's 32-bit error code, and keeps its
// layout with zero fields after a refusal). Segments carry at most 255 bytes behind a count byte
// and a control byte with the toggle in bit 0 and the last segment in bit 1. Program control
// "reset" restarts the drive before it answers; a restarting drive stays silent on its serial
// link for a boot time.
class CVoskDevice : public CSimulatedController {
public:
    explicit CVoskDevice(const CSimClock& clock, uint8_t nodeId = 1);

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;
    EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override;
    EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) override;
    // The drive goes to fault.
    void RaiseDeviceError(uint16_t errorCode) override;
    uint8_t NodeId() const override { return m_nodeId; }
    CObjectDictionary& Dictionary() override { return m_dictionary; }

    // Power-on: kept values reloaded, drive restarted.
    void Reset();
    // From now on every access to the object index is answered "object does not exist".
    void RefuseObject(uint16_t index) { m_refused.insert(index); }
    CCia402Drive& Drive() { return m_drive; }
    // From now on configuration values above `highest` written to the object are refused.
    void LimitConfigurationValues(uint16_t index, uint16_t highest) { m_highestConfiguration[index] = highest; }
    // The PVT records the interpolation buffer holds.
    const std::vector<std::vector<uint8_t>>& IpmBuffer() const { return m_ipmBuffer; }
    uint32_t Resets() const { return m_resets; }
    // One host write of a number object.
    struct SWrite {
        uint16_t index;
        uint8_t subIndex;
        int64_t value;
        bool operator==(const SWrite&) const = default;
    };
    // Every number the host wrote, first first.
    const std::vector<SWrite>& WriteLog() const { return m_writes; }
    // The writes of one object, values only.
    std::vector<int64_t> WritesOf(uint16_t index, uint8_t subIndex) const;

protected:
    CVoskDevice(const CSimClock& clock, uint8_t nodeId, std::span<const SObjectDefinition> table);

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
    using CHandler = uint32_t (CVoskDevice::*)(std::span<const uint8_t>, std::vector<uint8_t>&);
    struct SRequestRule {
        uint8_t opCode;
        uint8_t minimumLength;  // request bytes
        uint8_t answerLength;   // the answer's fixed part, error code included
        CHandler handler;
    };
    static const SRequestRule* FindRule(uint8_t opCode);
    bool IsAddressed(uint8_t nodeId) const { return nodeId == 0 || nodeId == m_nodeId; }
    // A reset the last write ordered takes effect before the next access.
    void TakePendingReset();

    uint32_t OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnNmtService(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSendCanFrame(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnRequestCanFrame(std::span<const uint8_t> request, std::vector<uint8_t>& answer);

    EAbortCode CheckValue(uint16_t index, uint8_t subIndex, int64_t value) const;
    void AfterWrite(uint16_t index, uint8_t subIndex, int64_t previous, int64_t value);
    // The interpolation buffer: a record in, the trajectory bit of the controlword, clear/enable.
    void TakePvtRecord(std::span<const uint8_t> record);
    void OnIpmControlword(uint16_t previous, uint16_t controlword);
    void OnIpmBufferControl(int64_t value);
    void UpdateIpmObjects();

    const CSimClock& m_clock;
    uint8_t m_nodeId;
    CObjectDictionary m_dictionary;
    CCia402Drive m_drive;
    STransfer m_read;
    STransfer m_write;
    std::set<uint16_t> m_refused;
    std::map<uint16_t, uint16_t> m_highestConfiguration;
    std::vector<std::vector<uint8_t>> m_ipmBuffer;
    bool m_ipmEnabled = true;
    uint16_t m_ipmStatus = 0;
    std::vector<SWrite> m_writes;
    bool m_resetPending = false;
    std::chrono::nanoseconds m_bootDone{0};  // the serial link is silent until then
    uint32_t m_resets = 0;
};

// A simulated YELVO drive: the VOSK drive with the YELVO objects.
class CYelvoDevice final : public CVoskDevice {
public:
    explicit CYelvoDevice(const CSimClock& clock, uint8_t nodeId = 1);
};

}  // namespace arvosim
