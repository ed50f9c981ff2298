// sim/ArvoDevice.h
#pragma once

#include "sim/ArvoObjects.h"
#include "sim/CanSideNode.h"
#include "sim/Cia402Drive.h"
#include "sim/ObjectDictionary.h"
#include "sim/SimClock.h"
#include "sim/SimulatedController.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace arvosim {

// A simulated first-generation ARVO controller: its object dictionary, the shared CiA 402 drive,
// store and restore, NMT reset, and a data recorder that samples its channels when the trigger
// is forced. Serial requests arrive in the serial V2 form for the expedited object accesses and
// NMT (the V1 peer translates them) and as the V1 opcodes themselves for the segmented
// transfers; CANopen reaches it through host object accesses. With a node attached on its CAN
// side, the object requests and NMT that name that node are carried out on it.
class CArvoDevice final : public CSimulatedController {
public:
    explicit CArvoDevice(const CSimClock& clock, uint8_t nodeId = gen1::kDefaultNodeId);

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;
    EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override;
    EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) override;
    void RaiseDeviceError(uint16_t errorCode) override;
    uint8_t NodeId() const override { return m_nodeId; }
    CObjectDictionary& Dictionary() override { return m_dictionary; }

    CCia402Drive& Drive() { return m_drive; }
    // Puts a second node (an ARVO4 model with this id) on the controller's CAN side.
    void AttachNodeBehind(uint8_t nodeId) { m_behind = std::make_unique<CCanSideNode>(m_clock, nodeId); }
    // The node on the CAN side; null without one.
    CCanSideNode* NodeBehind() { return m_behind.get(); }
    // Reset node: kept values reloaded, drive restarted, node id taken from 0x2000.
    void Reset();
    // Requests whose opcode the device does not know (the older object commands among them).
    uint32_t UnknownRequests() const { return m_unknownRequests; }

private:
    struct SSegmented {
        bool open = false;
        bool upload = false;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t size = 0;
        std::vector<uint8_t> data;
        size_t offset = 0;
    };

    bool IsAddressed(uint8_t nodeId) const { return nodeId == 0 || nodeId == m_nodeId; }
    bool IsBehind(uint8_t nodeId) const { return m_behind != nullptr && m_behind->Addresses(nodeId); }
    uint32_t OnSegmentReadBehind(uint8_t control, std::vector<uint8_t>& answer);
    uint32_t OnSegmentWriteBehind(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    void Advance();
    // The drive model's own objects from and to the ARVO's.
    void MirrorToDrive();
    void MirrorFromDrive();
    void AfterWrite(uint16_t index, uint16_t previous, int64_t value);
    void ForceTrigger();

    uint32_t OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnWriteObject(std::span<const uint8_t> request);
    uint32_t OnNmtService(std::span<const uint8_t> request);
    uint32_t OnInitiateSegmented(std::span<const uint8_t> request, bool upload);
    uint32_t OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    uint32_t OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer);

    const CSimClock& m_clock;
    CObjectDictionary m_dictionary;
    CCia402Drive m_drive;
    uint8_t m_nodeId;
    bool m_resetPending = false;
    SSegmented m_transfer;
    uint32_t m_unknownRequests = 0;
    std::unique_ptr<CCanSideNode> m_behind;
    bool m_transferBehind = false;  // the open segmented transfer runs on the node behind
};

}  // namespace arvosim
