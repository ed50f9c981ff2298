// src/firmware/download/FirmwareDownloadMethodFactory.cpp
#include "firmware/download/FirmwareDownloadMethodFactory.h"

#include "firmware/download/DownloadMessages.h"
#include "firmware/download/FirmwareDownloadCommunication.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "platform/UiHook.h"

#include <utility>

namespace arvo {

CFirmwareDownloadMethodFactory::CFirmwareDownloadMethodFactory() = default;

CFirmwareDownloadMethodFactory::~CFirmwareDownloadMethodFactory()
{
    DeleteAllMethods();
}

bool CFirmwareDownloadMethodFactory::CheckInterface(const std::string& /*packagePath*/, bool showMessage)
{
    if (m_communication != nullptr) {
        uint32_t current = 0;
        GetCurrentMethodId(current);
        if (m_communication->IsUSB())
            return true;
        const bool allowed =
            m_communication->IsRS232() ? (current == 1 || current == 3 || current == 6) : current == 1;
        if (allowed)
            return true;
    }
    if (showMessage)
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), DownloadMessageText(kMsgNotSupported), {},
                          DownloadMessageText(kMsgConnectToUsb));
    return false;
}

bool CFirmwareDownloadMethodFactory::AddMethod(std::unique_ptr<CFirmwareDownloadMethod> method)
{
    if (!method)
        return false;
    method->SetMethodFactory(this);
    method->SetCommunication(m_communication);
    std::lock_guard<std::mutex> guard(m_lock);
    m_methods.push_back(std::move(method));
    return true;
}

bool CFirmwareDownloadMethodFactory::DeleteAllMethods()
{
    std::vector<std::unique_ptr<CFirmwareDownloadMethod>> methods;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        methods.swap(m_methods);
        m_currentMethod = nullptr;
    }
    // Outside the lock: a method stops its worker, whose last state change takes the lock.
    methods.clear();
    return true;
}

bool CFirmwareDownloadMethodFactory::SetCommunication(CFirmwareDownloadCommunication* communication)
{
    m_communication = communication;
    for (CFirmwareDownloadMethod* method : GetMethods())
        method->SetCommunication(communication);
    return true;
}

std::vector<CFirmwareDownloadMethod*> CFirmwareDownloadMethodFactory::GetMethods() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<CFirmwareDownloadMethod*> methods;
    for (const auto& method : m_methods)
        methods.push_back(method.get());
    return methods;
}

CFirmwareDownloadMethod* CFirmwareDownloadMethodFactory::FindListedLocked(uint32_t methodId) const
{
    for (const auto& method : m_methods)
        if (method->GetMethodId() == methodId)
            return method.get();
    return nullptr;
}

bool CFirmwareDownloadMethodFactory::SelectMethod(uint32_t methodId)
{
    CFirmwareDownloadMethod* method = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        method = FindListedLocked(methodId);
        if (method == nullptr)
            return false;
        m_currentMethod = method;
    }
    method->ClearStepTexts();
    method->ClearStepResults();
    return true;
}

bool CFirmwareDownloadMethodFactory::GetCurrentMethodId(uint32_t& methodId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    methodId = m_currentMethod != nullptr ? m_currentMethod->GetMethodId() : 0;
    return m_currentMethod != nullptr;
}

bool CFirmwareDownloadMethodFactory::GetCurrentMethod(CFirmwareDownloadMethod*& method) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    method = m_currentMethod != nullptr ? FindListedLocked(m_currentMethod->GetMethodId()) : nullptr;
    return method != nullptr;
}

int32_t CFirmwareDownloadMethodFactory::CurrentStateLocked() const
{
    const CFirmwareDownloadMethod* listed =
        m_currentMethod != nullptr ? FindListedLocked(m_currentMethod->GetMethodId()) : nullptr;
    if (listed != nullptr && listed->GetState() == ThreadState::Running)
        return k_StateRunning;
    return m_downloadState;
}

bool CFirmwareDownloadMethodFactory::GetDownloadState(int32_t& state) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    state = CurrentStateLocked();
    return true;
}

int32_t CFirmwareDownloadMethodFactory::GetStoredDownloadState() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_downloadState;
}

bool CFirmwareDownloadMethodFactory::GetInterfaceName(std::string& name) const
{
    return m_communication != nullptr && m_communication->GetInterfaceName(name);
}

bool CFirmwareDownloadMethodFactory::GetProtocolStackName(std::string& name) const
{
    return m_communication != nullptr && m_communication->GetProtocolStackName(name);
}

int32_t CFirmwareDownloadMethodFactory::ExchangeDownloadState(int32_t state)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const int32_t previous = std::exchange(m_downloadState, state);
    m_stateChanged.notify_all();
    return previous;
}

void CFirmwareDownloadMethodFactory::OnWorkerStateChanged(bool stopped)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (stopped && m_downloadState == k_StateRunning)
        m_downloadState = k_StateFailed;
    m_stateChanged.notify_all();
}

bool CFirmwareDownloadMethodFactory::CurrentWorkerActiveLocked() const
{
    const CFirmwareDownloadMethod* listed =
        m_currentMethod != nullptr ? FindListedLocked(m_currentMethod->GetMethodId()) : nullptr;
    return listed != nullptr && listed->IsActive();
}

int32_t CFirmwareDownloadMethodFactory::WaitWhileRunning() const
{
    std::unique_lock<std::mutex> guard(m_lock);
    // A worker asked to stop no longer counts as running, yet it still tells the callback the
    // end after storing its result: wait for its last state change too, so that a host may
    // drop its callback as soon as the wait is over.
    m_stateChanged.wait(guard,
                        [this] { return CurrentStateLocked() != k_StateRunning && !CurrentWorkerActiveLocked(); });
    return CurrentStateLocked();
}

}  // namespace arvo
