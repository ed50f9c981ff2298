// sim/Arvo4CanGateway.h
#pragma once

#include "sim/Arvo4Device.h"

#include <memory>

namespace arvosim {

// An ARVO4 with a second node on its CAN side. Serial V2 object requests that name the node
// behind (not 0, not the ARVO4's own id) are carried out on that node, as the controller does
// with SDO transfers on its CAN bus; the segments of a transfer follow its initiate, and an NMT
// command for all nodes reaches both.
class CArvo4CanGateway : public CArvo4Device {
public:
    CArvo4CanGateway(const CSimClock& clock, uint8_t nodeId, uint8_t nodeBehind);

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override;

    // The node on the CAN side (an ARVO4 model of its own).
    CArvo4Device& NodeBehind() { return *m_behind; }

private:
    bool IsBehind(uint8_t nodeId) const { return nodeId != 0 && nodeId == m_behind->NodeId(); }

    std::unique_ptr<CArvo4Device> m_behind;
    bool m_transferBehind = false;  // the open segmented transfer runs on the node behind
};

}  // namespace arvosim
