#include "ui/model/SearchSubCommunicationThread.h"

#include "constants/CiaObjects.h"
#include "platform/WorkerThreadHooks.h"
#include "ui/model/SearchThreadDialog.h"

namespace arvo {

namespace {}  // namespace

CSearchSubCommunicationThread::CSearchSubCommunicationThread() = default;

CSearchSubCommunicationThread::~CSearchSubCommunicationThread()
{
    Stop();
}

uint32_t CSearchSubCommunicationThread::Run()
{
    SetState(ThreadState::Running);
    bool found = false;
    SProgress progress;
    if (EnterWorkerApartment()) {
        if (m_manager != nullptr && m_dialog != nullptr)
            found = Search(progress);
        LeaveWorkerApartment();
    }
    Post(k_MsgSearchStep, found ? 1 : 0, progress.node);
    SetState(ThreadState::Stopped);
    return 0xFFFFFFFF;
}

bool CSearchSubCommunicationThread::Search(SProgress& progress)
{
    for (const uint32_t bitRate : m_bitRates) {
        if (IsStopRequested())
            break;
        // A rate the gateway refuses ends the search; the bus still gets its wait and message,
        // so the stop is asked for only after the wait.
        const bool refused = !m_dialog->SetGatewayBitRate(bitRate);
        WaitForStopRequest(m_settleTime);
        if (refused)
            SetState(ThreadState::StopRequested);
        Post(k_MsgSearchProgress, progress.count++, bitRate);
        if (ProbeNodes(progress))
            return true;  // the gateway stays at the rate the node answered at
    }
    // The dialog logs a failed set-back; the search has nothing more to do about it.
    static_cast<void>(m_dialog->RestoreGatewayBitRate());
    return false;
}

bool CSearchSubCommunicationThread::ProbeNodes(SProgress& progress)
{
    for (const uint8_t nodeId : m_nodeIds) {
        if (IsStopRequested())
            break;
        progress.node = nodeId;
        Post(k_MsgSubSearchNode, progress.count++, nodeId);
        uint32_t deviceType = 0;
        if (m_dialog->GetObject(nodeId, k_Cia301_DeviceType, 0, &deviceType, sizeof deviceType))
            return true;
    }
    return false;
}

void CSearchSubCommunicationThread::Post(uint32_t id, uint64_t wParam, int64_t lParam)
{
    if (m_dialog != nullptr)
        m_dialog->PostMessage(id, wParam, lParam);
}

}  // namespace arvo
