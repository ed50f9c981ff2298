// sim/CanSideNode.h
#pragma once

#include "sim/SimClock.h"
#include "sim/SimulatedController.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace arvosim {

// A second node on the CAN side of a controller model (an ARVO4 model of its own): the
// controller carries out the object requests that name this node on it, as it does with SDO
// transfers on its CAN bus. Each controller reads its own request forms and asks this node for
// the object steps; the node keeps the one segmented transfer that runs on it. Expedited reads
// answer at most four bytes, longer objects ask for the segmented transfer.
class CCanSideNode {
public:
    CCanSideNode(const CSimClock& clock, uint8_t nodeId);

    // Whether a request's node id names this node (0 is the controller's own broadcast).
    bool Addresses(uint32_t nodeId) const { return nodeId != 0 && nodeId == m_node->NodeId(); }
    CSimulatedController& Node() { return *m_node; }

    // Up to four bytes of the object, zero-filled; "segmented transfer required" for longer ones.
    uint32_t ReadExpedited(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& four);
    uint32_t WriteExpedited(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes);
    // Opens a segmented read; `size` is the object's length.
    uint32_t OpenUpload(uint16_t index, uint8_t subIndex, uint32_t& size);
    // Opens a segmented write of `size` bytes.
    uint32_t OpenDownload(uint16_t index, uint8_t subIndex, uint32_t size);
    // The next at most `most` bytes of the open read; `last` with the object's last byte.
    uint32_t UploadSegment(size_t most, std::vector<uint8_t>& bytes, bool& last);
    // More bytes of the open write; the object is written when all announced bytes came, and a
    // segment marked `last` before that (or bytes beyond the size) fail the transfer.
    uint32_t DownloadSegment(std::span<const uint8_t> bytes, bool last);
    // Ends an open transfer without writing anything.
    void Abort() { m_transfer = {}; }
    // NMT from the controller: node 0 addresses the whole network.
    void NmtService(uint16_t nodeId, uint16_t commandSpecifier);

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

    std::unique_ptr<CSimulatedController> m_node;
    STransfer m_transfer;
};

// The factory of a controller model whose CAN side carries a second node with id `nodeBehind`
// (the plain model for 0); TModel offers AttachNodeBehind.
template <class TModel>
ControllerFactory ModelWithNodeBehind(uint8_t nodeBehind)
{
    return [nodeBehind](const CSimClock& clock, uint8_t nodeId) {
        auto model = std::make_unique<TModel>(clock, nodeId);
        if (nodeBehind != 0) {
            model->AttachNodeBehind(nodeBehind);
        }
        return model;
    };
}

}  // namespace arvosim
