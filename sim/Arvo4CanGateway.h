// sim/Arvo4CanGateway.h
#pragma once

#include "sim/Arvo4Device.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace arvosim {

// An ARVO4 passing object requests on to the nodes of its CAN bus. Serial V2 object requests that
// name a node on the bus (not 0, not the ARVO4's own id) are carried out on that node, as the
// controller does with SDO transfers; the segments of a transfer follow its initiate, and an NMT
// command for all nodes reaches every node. A node hears the bus only at its own bit rate: the
// gateway runs at the bit rate of its object 0x2001 as it was at its last reset, and a request to
// a node that does not hear it (or to no node) fails at once with the SDO timeout, the short
// stand-in for the CAN timeout of a real bus.
class CArvo4CanGateway : public CArvo4Device {
public:
    static constexpr uint32_t kAnyBitRate = 0xFFFFFFFF;
    static constexpr uint32_t kSdoTimeout = 0x05040000;

    // `nodeBehind` (0 for none) answers at every bit rate.
    CArvo4CanGateway(const CSimClock& clock, uint8_t nodeId, uint8_t nodeBehind);

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;

    // The node given at construction (an ARVO4 model of its own; id 0 when none was).
    CArvo4Device& NodeBehind() { return *m_bus.front().device; }
    // Puts another node on the bus, heard only at the bit-rate code (kAnyBitRate: at every one).
    CArvo4Device& AddNode(uint8_t nodeId, uint32_t bitRateCode);
    // Sets, stores and applies the gateway's bit-rate code at once (a device configured so).
    void SetBitRate(uint32_t code);
    // The bit-rate code the gateway's CAN side runs at.
    uint32_t ActiveBitRate() const { return m_activeBitRate; }

protected:
    void AfterReset() override;

private:
    struct SBusNode {
        std::unique_ptr<CArvo4Device> device;
        uint32_t bitRate = kAnyBitRate;
    };

    // The node of that id on the bus that hears the present bit rate; null for none.
    CArvo4Device* Reachable(uint8_t nodeId);
    bool IsOwn(uint8_t nodeId) const { return nodeId == 0 || nodeId == NodeId(); }
    bool AnswerTimeout(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer);

    const CSimClock& m_clock;
    std::vector<SBusNode> m_bus;  // never empty: the first is the node given at construction
    uint32_t m_activeBitRate = 0;
    CArvo4Device* m_transferNode = nullptr;  // the open segmented transfer runs on it
};

}  // namespace arvosim
