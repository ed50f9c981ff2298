// src/util/ThreadBase.cpp
#include "util/ThreadBase.h"

#include "platform/UnshownQuestions.h"
#include "platform/WorkerThreadHooks.h"
#include "util/ThreadExitSignal.h"

#include <system_error>

namespace arvo {

CThreadBase::CThreadBase() = default;

CThreadBase::~CThreadBase()
{
    Stop();
    if (m_thread.joinable()) {
        // Destroyed by its own worker: nothing can wait for that thread any more.
        m_thread.detach();
    }
}

bool CThreadBase::Start()
{
    std::lock_guard<std::mutex> guard(m_startLock);
    if (IsRunning()) {
        return false;
    }
    JoinEndedWorker();
    // Set before the thread exists, so the body never sees the flag clear at its start.
    m_running.store(true);
    auto exit = std::make_shared<CThreadExitSignal>();
    try {
        // A question the body cannot show is its starter's export's to report.
        m_thread = std::thread([this, exit, questions = CurrentUnshownQuestionRecord()] {
            AdoptUnshownQuestionRecord(questions);
            ThreadProc(this, exit);
        });
    } catch (const std::system_error&) {
        m_running.store(false);
        return false;
    }
    m_exit.store(exit);
    return true;
}

void CThreadBase::ThreadProc(CThreadBase* self, std::shared_ptr<CThreadExitSignal> exit)
{
    self->m_threadId.store(std::this_thread::get_id());
    self->Run();
    exit->MarkFinished();
}

bool CThreadBase::Stop()
{
    if (IsCalledFromWorker()) {
        ClearRunningFlag();
        return true;
    }
    std::lock_guard<std::mutex> guard(m_startLock);
    ClearRunningFlag();
    const std::shared_ptr<CThreadExitSignal> exit = m_exit.load();
    if (exit && m_thread.joinable()) {
        exit->Wait();
    }
    JoinEndedWorker();
    return true;
}

bool CThreadBase::IsRunning() const
{
    if (m_running.load()) {
        return true;
    }
    const std::shared_ptr<CThreadExitSignal> exit = m_exit.load();
    return exit && !exit->IsFinished();
}

void CThreadBase::ClearRunningFlag()
{
    {
        std::lock_guard<std::mutex> guard(m_wakeMutex);
        m_running.store(false);
    }
    m_wake.notify_all();
}

bool CThreadBase::WaitWhileRunning(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> guard(m_wakeMutex);
    m_wake.wait_for(guard, timeout, [this] { return !m_running.load(); });
    return m_running.load();
}

uint32_t CThreadBase::Run()
{
    if (EnterWorkerApartment()) {
        std::unique_lock<std::mutex> guard(m_wakeMutex);
        m_wake.wait(guard, [this] { return !m_running.load(); });
        guard.unlock();
        LeaveWorkerApartment();
    }
    ClearRunningFlag();
    return 0xFFFFFFFF;
}

bool CThreadBase::IsCalledFromWorker() const
{
    return m_threadId.load() == std::this_thread::get_id();
}

void CThreadBase::JoinEndedWorker()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
        m_thread.join();
        m_threadId.store(std::thread::id{});
    }
}

}  // namespace arvo
