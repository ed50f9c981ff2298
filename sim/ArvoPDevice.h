// sim/ArvoPDevice.h
#pragma once

#include "sim/ArvoDevice.h"
#include "sim/CanSideNode.h"
#include "sim/ObjectDictionary.h"
#include "sim/SimClock.h"
#include "sim/SimulatedController.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace arvosim {

// A simulated ARVO P, the positioning controller with programmable logic: the drive of a
// first-generation ARVO (its dictionary, CiA 402 drive, store, restore and reset) with the node id
// at 0x5000, the CAN bit rate at 0x5001, the versions at 0x5003 and the RS232 frame timeout at 0x5005. CANopen reaches it through host object accesses; on the
// Infoteam serial line it reads each package itself: the opcode packages of object access
// (segments of up to 127 bytes, bit 7 of the control byte marking the last) and NMT, and the raw
// login, logout and state packages. The PLC program's data (0x1F50/1) take up to 1024 bytes.
// With a node attached on its CAN side, the object packages and NMT that name that node are
// carried out on it.
class CArvoPDevice final : public CSimulatedController {
public:
    explicit CArvoPDevice(const CSimClock& clock, uint8_t nodeId = 1);

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;
    EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override;
    EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) override;
    void RaiseDeviceError(uint16_t errorCode) override { m_drive.RaiseDeviceError(errorCode); }
    uint8_t NodeId() const override { return m_drive.NodeId(); }
    CObjectDictionary& Dictionary() override { return m_drive.Dictionary(); }

    // Puts a second node (an ARVO4 model with this id) on the controller's CAN side.
    void AttachNodeBehind(uint8_t nodeId) { m_behind = std::make_unique<CCanSideNode>(m_clock, nodeId); }
    // The node on the CAN side; null without one.
    CCanSideNode* NodeBehind() { return m_behind.get(); }

    // Answers every opcode package with its error code alone, the data left out, as a device
    // that answers each request as it answers a write (or a short one) would.
    void AnswerWithCodeAlone(bool alone) { m_codeAlone = alone; }

    bool LoggedIn() const { return m_loggedIn; }
    uint16_t MaxReceiveSize() const { return m_maxReceiveSize; }
    uint8_t RunState() const { return m_runState; }
    // Segment sizes of the segmented transfers served so far, in order.
    const std::vector<uint8_t>& SegmentCounts() const { return m_segmentCounts; }
    // Port numbers of the object packages, in order.
    const std::vector<uint8_t>& Ports() const { return m_ports; }
    // The raw packages (login, logout, run state and any other) received so far, in order.
    const std::vector<std::vector<uint8_t>>& RawPackages() const { return m_rawPackages; }

private:
    struct STransfer {
        bool open = false;
        bool upload = false;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t size = 0;
        std::vector<uint8_t> data;
        size_t offset = 0;
    };

    std::vector<uint8_t> AnswerPackage(std::span<const uint8_t> package);
    std::vector<uint8_t> AnswerRawPackage(std::span<const uint8_t> package);
    uint32_t OnOpCode(uint8_t opCode, std::span<const uint8_t> request, std::vector<uint8_t>& body);
    uint32_t OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& body);
    uint32_t OnInitiate(std::span<const uint8_t> request, bool upload, std::vector<uint8_t>& body);
    uint32_t OnSegmentRead(std::vector<uint8_t>& body);
    uint32_t OnSegmentWrite(std::span<const uint8_t> request);
    bool IsAddressed(uint8_t node) const { return node == 0 || node == NodeId(); }
    bool IsBehind(uint8_t node) const { return m_behind != nullptr && m_behind->Addresses(node); }
    uint32_t OnSegmentReadBehind(std::vector<uint8_t>& body);
    uint32_t OnSegmentWriteBehind(std::span<const uint8_t> request);

    const CSimClock& m_clock;
    CArvoDevice m_drive;
    STransfer m_transfer;
    std::unique_ptr<CCanSideNode> m_behind;
    bool m_transferBehind = false;  // the open segmented transfer runs on the node behind
    bool m_loggedIn = false;
    bool m_codeAlone = false;
    uint16_t m_maxReceiveSize = 0;
    uint8_t m_runState = 0;
    std::vector<uint8_t> m_segmentCounts;
    std::vector<uint8_t> m_ports;
    std::vector<std::vector<uint8_t>> m_rawPackages;
    std::vector<uint8_t> m_program;  // 0x1F50/1
};

}  // namespace arvosim
