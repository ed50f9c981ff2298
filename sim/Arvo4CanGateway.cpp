// sim/Arvo4CanGateway.cpp
#include "sim/Arvo4CanGateway.h"

namespace arvosim {

CArvo4CanGateway::CArvo4CanGateway(const CSimClock& clock, uint8_t nodeId, uint8_t nodeBehind)
    : CArvo4Device(clock, nodeId), m_behind(std::make_unique<CArvo4Device>(clock, nodeBehind))
{}

bool CArvo4CanGateway::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    switch (opCode) {
    case opcode::kReadObject:
    case opcode::kWriteObject:
    case opcode::kInitiateSegmentedRead:
    case opcode::kInitiateSegmentedWrite: {
        const bool behind = !data.empty() && IsBehind(data[0]);
        if (opCode == opcode::kInitiateSegmentedRead || opCode == opcode::kInitiateSegmentedWrite) {
            m_transferBehind = behind;
        }
        if (behind) {
            return m_behind->HandleRequest(opCode, data, answer);
        }
        break;
    }
    case opcode::kSegmentedRead:
    case opcode::kSegmentedWrite:
        if (m_transferBehind) {
            return m_behind->HandleRequest(opCode, data, answer);
        }
        break;
    case opcode::kNmtService: {
        // Node 0 addresses the whole network; the gateway answers for itself.
        std::vector<uint8_t> ignored;
        if (data.size() >= 2 && (data[0] | (data[1] << 8)) != NodeId()) {
            m_behind->HandleRequest(opCode, data, ignored);
        }
        break;
    }
    default:
        break;
    }
    return CArvo4Device::HandleRequest(opCode, data, answer);
}

}  // namespace arvosim
