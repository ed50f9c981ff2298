// sim/Arvo4CanGateway.cpp
#include "sim/Arvo4CanGateway.h"

#include "sim/Arvo4Objects.h"

#include <algorithm>

namespace arvosim {

CArvo4CanGateway::CArvo4CanGateway(const CSimClock& clock, uint8_t nodeId, uint8_t nodeBehind)
    : CArvo4Device(clock, nodeId),
      m_clock(clock),
      m_activeBitRate(static_cast<uint32_t>(Dictionary().Get(arvo4::kCanBitRate, 0)))
{
    m_bus.push_back({std::make_unique<CArvo4Device>(clock, nodeBehind), kAnyBitRate});
}

CArvo4Device& CArvo4CanGateway::AddNode(uint8_t nodeId, uint32_t bitRateCode)
{
    m_bus.push_back({std::make_unique<CArvo4Device>(m_clock, nodeId), bitRateCode});
    return *m_bus.back().device;
}

void CArvo4CanGateway::SetBitRate(uint32_t code)
{
    Dictionary().Set(arvo4::kCanBitRate, 0, code);
    Dictionary().StorePersistent();
    m_activeBitRate = code;
}

void CArvo4CanGateway::AfterReset()
{
    m_activeBitRate = static_cast<uint32_t>(Dictionary().Get(arvo4::kCanBitRate, 0));
}

CArvo4Device* CArvo4CanGateway::Reachable(uint8_t nodeId)
{
    for (SBusNode& node : m_bus) {
        if (node.device->NodeId() == nodeId && (node.bitRate == kAnyBitRate || node.bitRate == m_activeBitRate)) {
            // A node reports the bit rate it serves at, which is the one it hears the gateway at.
            node.device->Dictionary().Set(arvo4::kCanBitRate, 0, m_activeBitRate);
            return node.device.get();
        }
    }
    return nullptr;
}

bool CArvo4CanGateway::AnswerTimeout(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    // The gateway's own answer to a node it does not know has the request's layout; only the
    // code differs.
    CArvo4Device::HandleRequest(opCode, data, answer);
    answer.resize(std::max<size_t>(answer.size(), 4));
    for (size_t i = 0; i < 4; ++i) {
        answer[i] = static_cast<uint8_t>(kSdoTimeout >> (8 * i));
    }
    return true;
}

bool CArvo4CanGateway::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    switch (opCode) {
    case opcode::kReadObject:
    case opcode::kWriteObject:
    case opcode::kInitiateSegmentedRead:
    case opcode::kInitiateSegmentedWrite: {
        const bool initiate = opCode == opcode::kInitiateSegmentedRead || opCode == opcode::kInitiateSegmentedWrite;
        if (initiate) {
            m_transferNode = nullptr;
        }
        if (data.empty() || IsOwn(data[0])) {
            break;
        }
        CArvo4Device* node = Reachable(data[0]);
        if (node == nullptr) {
            return AnswerTimeout(opCode, data, answer);
        }
        if (initiate) {
            m_transferNode = node;
        }
        return node->HandleRequest(opCode, data, answer);
    }
    case opcode::kSegmentedRead:
    case opcode::kSegmentedWrite:
        if (m_transferNode != nullptr) {
            return m_transferNode->HandleRequest(opCode, data, answer);
        }
        break;
    case opcode::kNmtService: {
        // Node 0 addresses the whole network; the gateway answers for itself.
        std::vector<uint8_t> ignored;
        if (data.size() >= 2 && (data[0] | (data[1] << 8)) != NodeId()) {
            for (SBusNode& node : m_bus) {
                if (node.bitRate == kAnyBitRate || node.bitRate == m_activeBitRate) {
                    node.device->HandleRequest(opCode, data, ignored);
                }
            }
        }
        break;
    }
    default:
        break;
    }
    return CArvo4Device::HandleRequest(opCode, data, answer);
}

}  // namespace arvosim
