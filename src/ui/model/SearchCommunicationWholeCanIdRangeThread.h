// src/ui/model/SearchCommunicationWholeCanIdRangeThread.h
#pragma once

// The worker of the whole-CAN-id search: as the plain search, but on a "CANopen" candidate it
// probes every node id from 1 to 127 and takes a node only when it reports the path's device name.

#include "ui/model/SearchPathThread.h"

#include <string>

namespace arvo {

class CSearchCommunicationWholeCanIdRangeThread final : public CSearchPathThread {
public:
    static constexpr uint8_t k_FirstNodeId = 1;
    static constexpr uint8_t k_LastNodeId = 127;

    CSearchCommunicationWholeCanIdRangeThread();
    ~CSearchCommunicationWholeCanIdRangeThread() override;

    uint32_t Run() override;

    /// The device name node reports (k_Cia301_DeviceName through the scanning command).
    bool ReadDeviceName(uint8_t nodeId, std::string& name);
    /// Whether the node reports the same device name as the key handle's path, byte for byte.
    bool IsExpectedDevice(uint8_t nodeId);

private:
    struct SProgress {
        uint64_t step = 0;
        uint64_t index = 0;
        uint8_t node = 0;
    };
    bool TryCandidates(SProgress& progress);
    /// True on a find; leaves progress.node at the node probed last.
    bool ScanNodes(SProgress& progress);
    bool ProbeNode(uint8_t nodeId);
};

}  // namespace arvo
