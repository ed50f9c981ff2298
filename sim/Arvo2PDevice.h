// sim/Arvo2PDevice.h
#pragma once

#include "sim/CanSideNode.h"
#include "sim/ObjectDictionary.h"
#include "sim/SimClock.h"
#include "sim/SimulatedController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace arvosim {

// Request opcodes an ARVO2 P answers on serial V2.
namespace arvo2popcode {
inline constexpr uint8_t kReadObject = 0x40;
inline constexpr uint8_t kInitiateSegmentedRead = 0x41;
inline constexpr uint8_t kSegmentRead = 0x42;
inline constexpr uint8_t kWriteObject = 0x48;
inline constexpr uint8_t kInitiateSegmentedWrite = 0x49;
inline constexpr uint8_t kSegmentWrite = 0x4A;
inline constexpr uint8_t kNmtService = 0x4B;
}  // namespace arvo2popcode

// One node of the ARVO2 P family: its object dictionary with the PLC's objects. Program control
// (0x1F51/1: 0x81..0x83 start, 0 stops, 3 erases), the variables of the program selected by
// their selection address (0x2F71/1, their data at 0x2F71/2), the process elements of the eight
// types and the process images (selection 0x2F70/1 and /2, data 0x2F70/3), and a drive
// statusword that follows the controlword far enough for a safe state.
class CArvo2PNode {
public:
    explicit CArvo2PNode(uint8_t nodeId, std::span<const SObjectDefinition> objects);

    uint8_t NodeId() const { return m_nodeId; }
    CObjectDictionary& Dictionary() { return m_dictionary; }
    EAbortCode Read(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes);
    EAbortCode Write(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes);
    // Byte size of a read, 0 for an object the node does not have.
    size_t SizeOf(uint16_t index, uint8_t subIndex);

    // The program's variables by selection address.
    std::map<uint64_t, std::vector<uint8_t>>& Variables() { return m_variables; }
    // The input image as the host wrote it, and the output image the program offers.
    const std::vector<uint8_t>& InputImage() const { return m_inputImage; }
    std::vector<uint8_t>& OutputImage() { return m_outputImage; }
    // The selection values written to 0x2F70/1 and /2, in order.
    const std::vector<uint32_t>& ImageSelections() const { return m_imageSelections; }
    // Objects written, as index << 8 | subindex, in order.
    const std::vector<uint32_t>& Writes() const { return m_writes; }
    uint32_t Resets() const { return m_resets; }
    void CountReset() { ++m_resets; }

private:
    uint64_t SelectedVariable() const;

    uint8_t m_nodeId;
    CObjectDictionary m_dictionary;
    std::map<uint64_t, std::vector<uint8_t>> m_variables;
    std::vector<uint8_t> m_inputImage;
    std::vector<uint8_t> m_outputImage;
    std::vector<uint32_t> m_imageSelections;
    std::vector<uint32_t> m_writes;
    uint32_t m_resets = 0;
};

// A simulated ARVO2 P on serial V2 with one node on a remote network behind it: a request names
// the network and the node (network 0: the controller itself, whatever node it names, unless a
// node of the controller's own CAN network is attached and named), and the
// controller carries a request for the node behind out there, segments of a transfer following
// their initiate. Objects of more than 4 bytes go segmented (segments of up to `SegmentLimit`
// bytes, bit 1 of the control byte marking the last); a plain read of one is answered "segmented
// transfer required" with its size, and its segments follow.
class CArvo2PDevice final : public CSimulatedController {
public:
    static constexpr uint16_t kRemoteNetwork = 2;
    static constexpr uint8_t kRemoteNode = 5;
    // A 300-byte domain only the node on the remote network has.
    static constexpr uint16_t kRemoteUserData = 0x2100;
    // The nodes behind the controller: the remote node first, the node on its own CAN network second.
    static constexpr uint16_t kNetworkList = 0x1F2C;

    explicit CArvo2PDevice(const CSimClock& clock, uint8_t nodeId = 1);

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;
    EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override;
    EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) override;
    EAbortCode PeekObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override;
    // A segmented write's start, checked on the node a network indication chose.
    EAbortCode CheckWrite(uint16_t index, uint8_t subIndex, size_t size) override;
    void RaiseDeviceError(uint16_t errorCode) override;
    bool SelectSdoTarget(uint16_t network, uint8_t node) override;
    uint8_t NodeId() const override { return m_self.NodeId(); }
    CObjectDictionary& Dictionary() override { return m_self.Dictionary(); }

    CArvo2PNode& Self() { return m_self; }
    CArvo2PNode& NodeBehind() { return m_behind; }
    // A node with id `nodeId` on the controller's own CAN network (network 0), listed second in
    // the network list.
    void AttachNodeBehind(uint8_t nodeId);
    CCanSideNode* CanSideNode() { return m_canSide.get(); }
    // From now on every segment of an upload brings no byte and no end mark.
    void SetStallingUploads(bool stalling) { m_stalling = stalling; }
    // Upload segments served since the start.
    uint32_t UploadSegments() const { return m_uploadSegments; }
    // The largest segment the device sends or takes.
    void SetSegmentLimit(uint8_t limit) { m_segmentLimit = limit; }

private:
    struct STransfer {
        bool open = false;
        bool upload = false;
        CArvo2PNode* node = nullptr;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t size = 0;
        std::vector<uint8_t> data;
        size_t offset = 0;
        uint8_t toggle = 0;
    };

    CArvo2PNode* Addressed(std::span<const uint8_t> request);
    uint32_t OnRead(std::span<const uint8_t> request, bool initiate, std::vector<uint8_t>& body);
    uint32_t OnWrite(std::span<const uint8_t> request);
    uint32_t OnInitiateWrite(std::span<const uint8_t> request);
    uint32_t OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& body);
    uint32_t OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& body);
    void OnNmt(std::span<const uint8_t> request);
    // Serves a request for the node on the controller's own CAN network; false when it is not for it.
    bool ServeCanSide(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& body, uint32_t& code);
    // The node of the next host access: the indicated one, else the controller itself.
    CArvo2PNode* SdoNode();

    const CSimClock& m_clock;
    CArvo2PNode m_self;
    CArvo2PNode m_behind;
    CArvo2PNode* m_sdoTarget = nullptr;  // the node of the next host access after a network indication
    STransfer m_transfer;
    std::unique_ptr<CCanSideNode> m_canSide;
    bool m_transferOnCanSide = false;  // the open segmented transfer runs on m_canSide
    bool m_stalling = false;
    uint32_t m_uploadSegments = 0;
    uint8_t m_segmentLimit = 255;
};

}  // namespace arvosim
