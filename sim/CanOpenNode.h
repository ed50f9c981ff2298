// sim/CanOpenNode.h
#pragma once

#include "sim/Arvo4Device.h"
#include "sim/SimulatedController.h"
#include "sim/CanVirtualBus.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arvosim {

// The CANopen face of a simulated controller: an SDO server (expedited and segmented transfers) on
// 0x600/0x580 plus node id, NMT on 0x000 with a boot-up message after each reset, and LSS on
// 0x7E5/0x7E4. It produces no heartbeat. Not thread-safe: the caller serialises frames.
class CCanOpenNode {
public:
    explicit CCanOpenNode(CSimulatedController& device) : m_device(device) {}

    // Handles one frame seen on the bus; the answers to send go to `answers` (cleared first).
    void HandleFrame(const SCanBusFrame& frame, std::vector<SCanBusFrame>& answers);

    bool IsStopped() const { return m_stopped; }

private:
    struct STransfer {
        bool open = false;
        bool upload = false;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        bool sizeKnown = false;
        uint32_t size = 0;
        std::vector<uint8_t> data;
        size_t offset = 0;
        uint8_t toggle = 0;
    };

    void OnNmt(const SCanBusFrame& frame, std::vector<SCanBusFrame>& answers);
    void OnLss(const SCanBusFrame& frame, std::vector<SCanBusFrame>& answers);
    void OnSdo(const SCanBusFrame& frame, std::vector<SCanBusFrame>& answers);
    SCanBusFrame InitiateUpload(uint16_t index, uint8_t subIndex);
    SCanBusFrame UploadSegment(uint8_t command);
    SCanBusFrame InitiateDownload(const SCanBusFrame& frame, uint16_t index, uint8_t subIndex);
    SCanBusFrame DownloadSegment(const SCanBusFrame& frame);
    // The byte count of an expedited download that indicates no size.
    size_t ExpeditedWidth(uint16_t index, uint8_t subIndex, const uint8_t* data);
    SCanBusFrame SdoAnswer(uint8_t command, uint16_t index, uint8_t subIndex) const;
    SCanBusFrame Abort(uint16_t index, uint8_t subIndex, uint32_t code);

    CSimulatedController& m_device;
    bool m_stopped = false;
    STransfer m_transfer;
};

}  // namespace arvosim
