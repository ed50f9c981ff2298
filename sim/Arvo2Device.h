// sim/Arvo2Device.h
#pragma once

#include "sim/Arvo2DataRecorder.h"
#include "sim/Arvo2FirmwareDownload.h"
#include "sim/CanSideNode.h"
#include "sim/Cia402Drive.h"
#include "sim/DeviceErrorHistory.h"
#include "sim/ObjectDictionary.h"
#include "sim/SimClock.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace arvosim {

// Request opcodes an ARVO2 answers, the same on serial V2 and V1.
namespace arvo2opcode {
inline constexpr uint8_t kNmtService = 0x0E;
inline constexpr uint8_t kReadObject = 0x10;
inline constexpr uint8_t kWriteObject = 0x11;
inline constexpr uint8_t kInitiateSegmentedRead = 0x12;
inline constexpr uint8_t kInitiateSegmentedWrite = 0x13;
inline constexpr uint8_t kSegmentRead = 0x14;
inline constexpr uint8_t kSegmentWrite = 0x15;
inline constexpr uint8_t kSendCanFrame = 0x20;
inline constexpr uint8_t kRequestCanFrame = 0x21;
inline constexpr uint8_t kSendLssFrame = 0x30;
inline constexpr uint8_t kReadLssFrame = 0x31;
}  // namespace arvo2opcode

// The ARVO2's objects: the CiA 301 and CiA 402 objects it shares with the ARVO4, and its own
// communication objects (node id, bit rates, frame timeouts), regulators, motor and sensor
// data, inputs and outputs, position marker and compare, the interpolated position buffer, the
// data recorder and a data buffer of 512 bytes (0x2100/1) for long transfers.
std::span<const SObjectDefinition> Arvo2ObjectTable();

// A simulated ARVO2 controller: its object dictionary and CiA 402 drive, answering the
// object-dictionary requests (index, subindex and node id in each; segments of at most 63
// bytes with a toggle bit), NMT services, CAN frames and LSS switch state selective and global
// as the one LSS slave behind its interface. Every answer starts with the
// device's 32-bit error code. Its interpolated position buffer takes one 8-byte record per write
// of 0x20C1 until it is full (then it refuses with an overflow error), and is emptied by 0 in
// 0x60C4/6; the controlword 0x001F in mode 7 starts the trajectory (IPM status bit 15).
// With a node attached on its CAN side, the object requests and NMT that name that node are
// carried out on it.
class CArvo2Device {
public:
    static constexpr uint32_t kIpmBufferSize = 64;
    using PvtRecord = std::array<uint8_t, 8>;

    explicit CArvo2Device(const CSimClock& clock, uint8_t nodeId = 1);

    // Answers one request; false when the device sends no answer.
    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer);

    uint8_t NodeId() const { return m_nodeId; }
    CObjectDictionary& Dictionary() { return m_dictionary; }
    CCia402Drive& Drive() { return m_drive; }
    // Brings the motion and the recorder up to the clock's present time.
    void Advance();
    // Records a device error (error field, error register); the drive goes to fault.
    void RaiseDeviceError(uint16_t errorCode);
    // The records in the interpolated position buffer, oldest first.
    const std::deque<PvtRecord>& IpmBuffer() const { return m_ipmBuffer; }
    // From now on the digital input and output functions above `code` are refused, as on a
    // device whose firmware has fewer functions.
    void SetHighestFunctionCode(uint16_t code) { m_highestFunctionCode = code; }
    // Host-side object access with the device's reactions (controlword, store, restore).
    EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes);
    // Requests with a node id of another node (other than 0) seen so far.
    uint32_t RequestsForOtherNodes() const { return m_otherNodes; }
    // Whether LSS switch state selective has put the device into the configuration state.
    bool InLssConfiguration() const { return m_lssConfiguration; }
    // Resets of the node over NMT seen so far.
    uint32_t Resets() const { return m_resets; }
    // A device whose name object answers expedited reads only, as older firmware does.
    void SetNameReadExpeditedOnly(bool expeditedOnly) { m_nameExpeditedOnly = expeditedOnly; }
    // Puts a second node (an ARVO4 model with this id) on the controller's CAN side.
    void AttachNodeBehind(uint8_t nodeId) { m_behind = std::make_unique<CCanSideNode>(m_clock, nodeId); }
    // The node on the CAN side; null without one.
    CCanSideNode* NodeBehind() { return m_behind.get(); }
    // The download object 0x2FFF and the flash behind it.
    CArvo2FirmwareDownload& Firmware() { return m_firmware; }

private:
    struct SSegmented {
        bool open = false;
        bool writing = false;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t size = 0;
        std::vector<uint8_t> data;
        size_t offset = 0;
        uint8_t toggle = 0;
    };

    uint32_t OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnWriteObject(std::span<const uint8_t> request);
    uint32_t OnInitiateSegmentedRead(std::span<const uint8_t> request);
    uint32_t OnInitiateSegmentedWrite(std::span<const uint8_t> request);
    uint32_t OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    void OnNmtService(std::span<const uint8_t> request);
    void OnSendLssFrame(std::span<const uint8_t> frame);
    uint32_t OnReadLssFrame(std::vector<uint8_t>& answer);
    bool IsAddressed(uint8_t nodeId);
    // Serves a request on the node behind when it names that node or continues its transfer.
    bool ServeBehind(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer, uint32_t& code);
    EAbortCode CheckDeviceWrite(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes);
    void AfterWrite(uint16_t index, uint8_t subIndex, int64_t previous, int64_t value, std::span<const uint8_t> bytes);
    void OnIpmControlword(uint16_t controlword);
    void SyncRecorderBuffer();

    const CSimClock& m_clock;
    CObjectDictionary m_dictionary;
    CCia402Drive m_drive;
    CArvo2DataRecorder m_recorder;
    CArvo2FirmwareDownload m_firmware{m_dictionary};
    CDeviceErrorHistory m_errors;
    uint8_t m_nodeId;
    uint32_t m_otherNodes = 0;
    SSegmented m_transfer;
    std::map<uint32_t, size_t> m_domainLengths;  // a domain reads back as long as it was written
    bool m_lssConfiguration = false;
    uint8_t m_lssSelectedParts = 0;  // identity parts matched so far by switch state selective
    std::deque<std::vector<uint8_t>> m_lssAnswers;
    uint32_t m_resets = 0;
    bool m_nameExpeditedOnly = false;
    std::deque<PvtRecord> m_ipmBuffer;
    uint16_t m_highestFunctionCode = 15;
    std::unique_ptr<CCanSideNode> m_behind;
    bool m_transferBehind = false;  // the open segmented transfer runs on the node behind
};

}  // namespace arvosim
