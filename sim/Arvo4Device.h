// sim/Arvo4Device.h
#pragma once

#include "sim/Arvo4DataRecorder.h"
#include "sim/Arvo4InputsOutputs.h"
#include "sim/Arvo4ProgramDownload.h"
#include "sim/Cia402Drive.h"
#include "sim/DeviceErrorHistory.h"
#include "sim/ObjectDictionary.h"
#include "sim/SimulatedController.h"
#include "sim/SimClock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <vector>

namespace arvosim {

// Serial V2 request opcodes an ARVO4 answers.
namespace opcode {
inline constexpr uint8_t kReadObject = 0x60;
inline constexpr uint8_t kSegmentedRead = 0x62;
inline constexpr uint8_t kWriteObject = 0x68;
inline constexpr uint8_t kInitiateSegmentedWrite = 0x69;
inline constexpr uint8_t kSegmentedWrite = 0x6A;
inline constexpr uint8_t kNmtService = 0x70;
inline constexpr uint8_t kSendLssFrame = 0x7A;
inline constexpr uint8_t kReadLssFrame = 0x7B;
inline constexpr uint8_t kInitiateSegmentedRead = 0x81;
inline constexpr uint8_t kAnswer = 0x00;  // opcode of every answer frame
}  // namespace opcode

// The device's own answer codes beyond the CiA 301 abort codes.
namespace devicecode {
inline constexpr uint32_t kNodeIdUnknown = 0x0A000002;
inline constexpr uint32_t kNoMoreSegments = 0x0F00FFBB;
inline constexpr uint32_t kErrorLength = 0x0F00FFBD;
inline constexpr uint32_t kIllegalCommand = 0x0F00FFBF;
inline constexpr uint32_t kSegmentedTransferRequired = 0x0F00FFC2;
inline constexpr uint32_t kTimeoutError = 0x0F00FFFE;
}  // namespace devicecode

// A simulated ARVO4 controller: its object dictionary, CiA 402 drive, error history, store and
// restore, NMT and LSS, answering serial V2 requests as the device does (the answer data start
// with the device's 32-bit error code).
class CArvo4Device : public CSimulatedController {
public:
    explicit CArvo4Device(const CSimClock& clock, uint8_t nodeId = 1);

    // Answers one request; false when the device sends no answer.
    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;

    // Object access as a host sees it, with access rights, value checks and the device's reactions.
    EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override;
    EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) override;
    EAbortCode CheckWrite(uint16_t index, uint8_t subIndex, size_t size) override;

    // Raises a device error: recorded in the error history, the drive goes to fault.
    void RaiseDeviceError(uint16_t errorCode) override;
    // Reset node: kept values reloaded, drive and communication restarted.
    void Reset();
    // A node id set by object rather than by the switches: a restore of the defaults brings the
    // node id object back to its default too, and the device answers there after its next reset.
    void SetNodeIdRestoredWithDefaults(bool restored) { m_nodeIdRestoredWithDefaults = restored; }
    // The most data bytes a segmented read's answer carries (at most 255, the count byte's reach):
    // a device may send smaller pieces than the protocol allows.
    void SetReadSegmentBytes(size_t bytes) { m_readSegmentBytes = std::clamp<size_t>(bytes, 1, 255); }

    uint8_t NodeId() const override { return m_nodeId; }
    CObjectDictionary& Dictionary() override { return m_dictionary; }
    CCia402Drive& Drive() { return m_drive; }
    CArvo4InputsOutputs& InputsOutputs() { return m_inputsOutputs; }
    CArvo4DataRecorder& Recorder() { return m_recorder; }
    CArvo4ProgramDownload& Program() { return m_program; }
    std::chrono::milliseconds TakeAnswerDelay() override { return m_program.TakeAnswerDelay(); }
    // Brings the motion, the inputs and outputs and the recorder up to the clock's present time;
    // the recorder samples at its own instants on the way.
    void Advance();

protected:
    // Called at the end of every reset, once the kept values are back.
    virtual void AfterReset() {}

private:
    using CHandler = uint32_t (CArvo4Device::*)(std::span<const uint8_t>, std::vector<uint8_t>&);
    struct SRequestRule {
        uint8_t opCode;
        uint8_t minimumLength;  // request bytes (after padding)
        uint8_t answerLength;   // the answer's fixed part, error code included
        CHandler handler;
    };
    struct SSegmentedRead {
        bool open = false;
        std::vector<uint8_t> data;
        size_t offset = 0;
        uint8_t toggle = 0;
    };
    struct SSegmentedWrite {
        bool open = false;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t size = 0;
        std::vector<uint8_t> data;
        uint8_t toggle = 0;
    };

    static const SRequestRule* FindRule(uint8_t opCode);
    bool IsAddressed(uint8_t nodeId) const { return nodeId == 0 || nodeId == m_nodeId; }

    uint32_t OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnNmtService(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSendLssFrame(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnReadLssFrame(std::span<const uint8_t> request, std::vector<uint8_t>& answer);

    EAbortCode CheckValue(uint16_t index, uint8_t subIndex, int64_t value) const;
    void AfterWrite(uint16_t index, uint8_t subIndex, int64_t previous, int64_t value);
    void QueueLssAnswer(std::initializer_list<uint8_t> bytes, uint32_t value = 0, bool withValue = false);
    // One part (0..3) of LSS switch state selective; the fourth matching part selects the device.
    void OnSwitchStateSelective(uint8_t part, uint32_t value);
    // The node id object holds the present node id, also in the kept image.
    void KeepNodeIdObject();

    const CSimClock& m_clock;
    CObjectDictionary m_dictionary;
    CCia402Drive m_drive;
    CArvo4InputsOutputs m_inputsOutputs;
    CArvo4DataRecorder m_recorder;
    CDeviceErrorHistory m_errors;
    uint8_t m_nodeId;
    uint8_t m_pendingNodeId;  // an LSS-configured node id, taken at the next reset
    bool m_lssConfiguration = false;
    uint8_t m_lssSelectedParts = 0;  // identity parts matched so far by switch state selective
    uint8_t m_nmtState = 0x7F;       // pre-operational
    bool m_resetPending = false;
    bool m_nodeIdRestoredWithDefaults = false;
    size_t m_readSegmentBytes = 255;
    SSegmentedRead m_read;
    SSegmentedWrite m_write;
    std::deque<std::vector<uint8_t>> m_lssAnswers;
    CArvo4ProgramDownload m_program;
};

}  // namespace arvosim
