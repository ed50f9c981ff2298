#include "ui/model/SearchCommunicationThread.h"

#include "platform/WorkerThreadHooks.h"
#include "ui/model/SearchThreadDialog.h"
#include "vcs/VirtualCommandSet_ManagerBase.h"

namespace arvo {

CSearchCommunicationThread::CSearchCommunicationThread() : CSearchPathThread(false) {}

CSearchCommunicationThread::~CSearchCommunicationThread()
{
    Stop();
}

uint32_t CSearchCommunicationThread::Run()
{
    SetState(ThreadState::Running);
    bool found = false;
    if (EnterWorkerApartment()) {
        if (HasInputs())
            found = TryCandidates();
        LeaveWorkerApartment();
    }
    Post(k_MsgSearchFinished, found ? 1 : 0, 0);
    SetState(ThreadState::Stopped);
    return 0xFFFFFFFF;
}

bool CSearchCommunicationThread::TryCandidates()
{
    CaptureInitialSetting(m_keyHandle);
    const CCommunicationSetting* previous = m_initialSetting.get();
    uint64_t index = 0;
    for (const auto& candidate : *m_candidates) {
        if (IsStopRequested())
            break;
        Post(k_MsgSearchProgress, index++, 0);
        if (!OpenSetting(candidate.get(), previous, &m_keyHandle)) {
            previous = nullptr;
            continue;
        }
        // A stop during the settle wait is honoured before the next candidate; the probe runs.
        Settle();
        if (m_manager->ExecuteCommand(m_probe.get(), m_keyHandle, 0)) {
            HandOver(candidate.get());
            return true;
        }
        previous = candidate.get();
    }
    RestoreInitialSetting(&m_keyHandle);
    HandOver(previous);
    return false;
}

}  // namespace arvo
