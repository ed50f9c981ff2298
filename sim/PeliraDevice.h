// sim/PeliraDevice.h
#pragma once

#include "sim/Cia402Drive.h"
#include "sim/EtherCatSlave.h"
#include "sim/ObjectDictionary.h"
#include "sim/SimulatedController.h"
#include "sim/SimClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace arvosim {

// Serial V2 request opcodes a PELIRA answers.
namespace peliraopcode {
inline constexpr uint8_t kReadObject = 0x60;
inline constexpr uint8_t kInitiateSegmentedRead = 0x61;
inline constexpr uint8_t kSegmentRead = 0x62;
inline constexpr uint8_t kWriteObject = 0x68;
inline constexpr uint8_t kInitiateSegmentedWrite = 0x69;
inline constexpr uint8_t kSegmentWrite = 0x6A;
}  // namespace peliraopcode

// How the drive answers a store or restore order: `busyReads` polls see the busy bit, then the
// object holds `finalBits` (bit 0 done, bit 1 error; bit 2 keeps it busy for good).
struct SPersistenceAnswer {
    uint32_t busyReads = 0;
    uint32_t finalBits = 1;
};

// A simulated multi-axis PELIRA drive: one object dictionary as a host sees it, made of the
// drive's own objects and, per axis, a CiA 402 drive whose objects sit at the axis's moved
// indices. It answers serial V2 requests as the device does (every answer starts with the
// device's 32-bit error code); segments carry a length byte and a control byte (bit 0 toggle,
// bit 1 last segment on reads, more segments on writes).
class CPeliraDevice final : public CSimulatedController {
public:
    explicit CPeliraDevice(const CSimClock& clock, uint8_t nodeId = 1, uint8_t axes = 2);
    ~CPeliraDevice() override;

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;
    EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override;
    EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) override;
    // Every axis goes to fault, and the diagnosis history gets a message with the code in the
    // upper half of its diagnosis code.
    void RaiseDeviceError(uint16_t errorCode) override;
    // Writes the next message of the diagnosis history's ring and makes it the newest.
    void AddDiagnosisMessage(uint32_t diagnosisCode);
    // A device error of one unit of the drive, 0 the controller as a whole or axis n: its message
    // carries 0xE000 + unit in the lower half of the diagnosis code and the error code in the
    // upper; the axis (every axis, for the controller) goes to fault.
    void RaiseUnitError(uint8_t unit, uint16_t errorCode);
    uint8_t NodeId() const override { return m_nodeId; }
    // The drive's own objects (the axes keep theirs apart, see AxisDictionary).
    CObjectDictionary& Dictionary() override { return m_dictionary; }

    // What the drive's slave information says on EtherCAT: its identity object and the 1 KiB
    // write mailbox at 0x1000 and read mailbox at 0x1400 the host expects of a PELIRA.
    SEtherCatSlaveIdentity SlaveIdentity() const;

    uint8_t Axes() const { return static_cast<uint8_t>(m_axes.size()); }
    // The objects of axis n (from 1) at the indices axis 1 has them.
    CObjectDictionary& AxisDictionary(uint8_t axis);
    CCia402Drive& Drive(uint8_t axis);
    // Every controlword the host wrote to axis n, first first.
    const std::vector<uint16_t>& ControlwordLog(uint8_t axis) const;
    void SetStoreAnswer(const SPersistenceAnswer& answer) { m_storeAnswer = answer; }
    void SetRestoreAnswer(const SPersistenceAnswer& answer) { m_restoreAnswer = answer; }
    // From now on host reads of the object (as the host addresses it) are refused.
    void RefuseReads(uint16_t index) { m_refusedReads.push_back(index); }
    uint32_t Stores() const { return m_stores; }
    uint32_t Resets() const { return m_resets; }
    // Power-on: kept values reloaded, every axis restarted.
    void Reset();

private:
    struct SAxis;
    struct SObjectAddress {
        CObjectDictionary* dictionary;
        SAxis* axis;     // null for a drive object
        uint16_t index;  // in that dictionary
    };
    struct SPersistence {
        uint32_t busyReadsLeft = 0;
        uint32_t finalBits = 1;
    };
    struct STransfer {
        bool open = false;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t size = 0;
        std::vector<uint8_t> data;
        size_t offset = 0;
        uint8_t toggle = 0;
    };
    using CHandler = uint32_t (CPeliraDevice::*)(std::span<const uint8_t>, std::vector<uint8_t>&);
    struct SRequestRule {
        uint8_t opCode;
        uint8_t minimumLength;  // request bytes
        uint8_t answerLength;   // the answer's fixed part, error code included
        CHandler handler;
    };
    static const SRequestRule* FindRule(uint8_t opCode);

    // The dictionary and index an index of the host's addresses.
    SObjectAddress Locate(uint16_t index);
    void AdvanceAxes();
    void StartPersistence(SPersistence& state, const SPersistenceAnswer& answer);
    int64_t PollPersistence(SPersistence& state);
    void AfterWrite(const SObjectAddress& address, uint8_t subIndex, int64_t previous, int64_t value);
    // The dictionaries that a persistence subindex stands for.
    void ForEachPersistedDictionary(uint8_t subIndex, const std::function<void(CObjectDictionary&)>& action);

    uint32_t OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);

    const CSimClock& m_clock;
    uint8_t m_nodeId;
    CObjectDictionary m_dictionary;
    std::vector<std::unique_ptr<SAxis>> m_axes;
    SPersistenceAnswer m_storeAnswer;
    SPersistenceAnswer m_restoreAnswer;
    SPersistence m_store;
    SPersistence m_restore;
    STransfer m_read;
    STransfer m_write;
    std::vector<uint16_t> m_refusedReads;
    bool m_resetPending = false;
    uint32_t m_stores = 0;
    uint32_t m_resets = 0;
};

}  // namespace arvosim
