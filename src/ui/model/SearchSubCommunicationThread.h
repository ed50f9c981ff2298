// src/ui/model/SearchSubCommunicationThread.h
#pragma once

// The worker of the sub-device search: sets the gateway's CAN bit rates one after the other and
// probes the node ids at each until a node answers a read of its device type.

#include "util/QorThread.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace arvo {

class CSubSearchThreadDialog;
class CVirtualCommandSet_ManagerBase;

class CSearchSubCommunicationThread final : public CQorThread {
public:
    CSearchSubCommunicationThread();
    ~CSearchSubCommunicationThread() override;

    void SetDialog(CSubSearchThreadDialog* dialog) { m_dialog = dialog; }
    /// Only tested for presence; the dialog reads through it.
    void SetManager(CVirtualCommandSet_ManagerBase* manager) { m_manager = manager; }
    void SetGatewayKeyHandle(uint64_t keyHandle) { m_gatewayKeyHandle = keyHandle; }
    void SetBitRates(std::vector<uint32_t> bitRates) { m_bitRates = std::move(bitRates); }
    void SetNodeIds(std::vector<uint8_t> nodeIds) { m_nodeIds = std::move(nodeIds); }
    /// How long the bus settles after a bit-rate change (500 ms); a stop request ends it early.
    void SetSettleTime(std::chrono::milliseconds wait) { m_settleTime = wait; }
    uint64_t GetGatewayKeyHandle() const { return m_gatewayKeyHandle; }

    uint32_t Run() override;

private:
    struct SProgress {
        uint64_t count = 0;
        uint8_t node = 0;
    };
    bool Search(SProgress& progress);
    bool ProbeNodes(SProgress& progress);
    void Post(uint32_t id, uint64_t wParam, int64_t lParam);

    CSubSearchThreadDialog* m_dialog = nullptr;           // not owned
    CVirtualCommandSet_ManagerBase* m_manager = nullptr;  // not owned
    uint64_t m_gatewayKeyHandle = 0;
    std::vector<uint32_t> m_bitRates;
    std::vector<uint8_t> m_nodeIds;
    std::chrono::milliseconds m_settleTime{500};
};

}  // namespace arvo
