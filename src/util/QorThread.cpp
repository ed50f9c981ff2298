// src/util/QorThread.cpp
#include "util/QorThread.h"

#include "platform/QorSingleLock.h"
#include "platform/WorkerThreadHooks.h"
#include "util/ThreadBaseEventsSource.h"
#include "util/ThreadExitSignal.h"

#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace arvo {

namespace {

// Nice steps between normal and highest priority of the desktop system's thread classes.
constexpr int kHighestPriorityBoost = 2;

}  // namespace

CQorThread::CQorThread() = default;

CQorThread::~CQorThread()
{
    Stop();
    if (m_thread.joinable()) {
        // Destroyed by its own worker: nothing can wait for that thread any more.
        m_thread.detach();
    }
}

bool CQorThread::Start()
{
    if (GetState() != ThreadState::Stopped) {
        return false;
    }
    CQorSingleLock guard(&m_startStopLock, true);
    if (GetState() != ThreadState::Stopped) {
        return false;
    }
    JoinEndedWorker();
    SetState(ThreadState::Starting);
    auto exit = std::make_shared<CThreadExitSignal>();
    try {
        m_thread = std::thread(&CQorThread::ThreadProc, this, exit);
    } catch (const std::system_error&) {
        SetState(ThreadState::StartFailed);
        return false;
    }
    m_exit.store(exit);
    return true;
}

void CQorThread::ThreadProc(CQorThread* self, std::shared_ptr<CThreadExitSignal> exit)
{
    self->m_threadId.store(std::this_thread::get_id());
    self->m_systemThreadId.store(::gettid());
    self->Run();
    // The body's last act was its final state change; from here on only our own share of
    // the exit signal is touched, never the object.
    exit->MarkFinished();
}

bool CQorThread::Stop()
{
    if (IsCalledFromWorker()) {
        RequestStop();
        return true;
    }
    CQorSingleLock guard(&m_startStopLock, true);
    RequestStop();
    WaitForThreadEnd();
    JoinEndedWorker();
    return true;
}

void CQorThread::RequestStop()
{
    ChangeStateFrom({ThreadState::Starting, ThreadState::Running}, ThreadState::StopRequested);
}

void CQorThread::WaitForThreadEnd()
{
    const std::shared_ptr<CThreadExitSignal> exit = m_exit.load();
    if (exit && m_thread.joinable()) {
        exit->Wait();
    }
}

void CQorThread::JoinEndedWorker()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
        m_thread.join();
        m_threadId.store(std::thread::id{});
        m_systemThreadId.store(0);
    }
}

bool CQorThread::IsCalledFromWorker() const
{
    return m_threadId.load() == std::this_thread::get_id();
}

bool CQorThread::IsThreadAlive() const
{
    const std::shared_ptr<CThreadExitSignal> exit = m_exit.load();
    return exit && !exit->IsFinished();
}

bool CQorThread::SetHighestPriority()
{
    const pid_t thread = m_systemThreadId.load();
    if (thread == 0 || !IsThreadAlive()) {
        return false;
    }
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (current == -1 && errno != 0) {
        return false;
    }
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), current - kHighestPriorityBoost) != 0) {
        return false;
    }
    GetEventsSource()->NotifyPriorityChanged();
    return true;
}

uint32_t CQorThread::Run()
{
    SetState(ThreadState::Running);
    if (EnterWorkerApartment()) {
        WaitForStopRequest();
        LeaveWorkerApartment();
    }
    SetState(ThreadState::Stopped);
    return 0xFFFFFFFF;
}

}  // namespace arvo
