// src/firmware/download/ProgressBarThread.cpp
#include "firmware/download/ProgressBarThread.h"

#include "firmware/download/DownloadClock.h"
#include "firmware/download/FirmwareDownloadMethod.h"

namespace arvo {

CProgressBarThread::CProgressBarThread() : m_clock(CDownloadClock::GetSystemClock()) {}

CProgressBarThread::~CProgressBarThread()
{
    CQorThread::Stop();
}

bool CProgressBarThread::Start(CFirmwareDownloadMethod* method, uint32_t durationMs)
{
    if (GetState() != ThreadState::Stopped)
        return false;
    m_method = method;
    m_durationMs = durationMs;
    return CQorThread::Start();
}

bool CProgressBarThread::Stop()
{
    return CQorThread::Stop();
}

uint32_t CProgressBarThread::Run()
{
    const uint32_t start = m_clock->GetTickCount();
    SetState(ThreadState::Running);
    uint32_t elapsed = 0;
    if (m_method != nullptr) {
        while (GetState() != ThreadState::StopRequested) {
            m_clock->Sleep(k_StepMs);
            elapsed = m_clock->GetTickCount() - start;
            if (elapsed >= m_durationMs) {
                elapsed = m_durationMs;
                m_method->ReportProgress(elapsed);
                break;
            }
            m_method->ReportProgress(elapsed);
        }
        m_elapsedMs.store(elapsed);
        m_method->AddProgressDone(elapsed);
        m_method->ReportProgress(0);
    }
    SetState(ThreadState::Stopped);
    return 0;
}

}  // namespace arvo
