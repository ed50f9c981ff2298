/*
 * Moves one key handle from candidate to candidate, opening a device only where the path names
 * differ and otherwise just applying baud rate and timeout. The starting setting must be captured
 * while its handle is still open, because restoring it later opens the path again by name. Handles
 * are passed by pointer and set to 0 on closing, so the caller can tell after a failure whether a
 * path is still open. The dialog is optional: without one, posting and handing over do nothing.
 */
#include "ui/model/SearchPathThread.h"

#include "core/CommandRoot.h"
#include "ui/model/SearchThreadDialog.h"
#include "vcs/VirtualCommandSet_ManagerBase.h"

namespace arvo {

namespace {

// A USB port then applies only a baud rate or timeout that differs from its current one.
constexpr bool k_OnlyIfChanged = true;

}  // namespace

CSearchThreadDialog::~CSearchThreadDialog() = default;
CSubSearchThreadDialog::~CSubSearchThreadDialog() = default;

CSearchPathThread::CSearchPathThread(bool compareVirtualDevice) : m_compareVirtualDevice(compareVirtualDevice) {}

CSearchPathThread::~CSearchPathThread()
{
    // The body reads the members below; it must have ended before they go.
    Stop();
}

void CSearchPathThread::SetProbeCommand(const CCommandRoot& command)
{
    m_probe = CloneCommandRoot(command);
}

// Answers true even when nothing was captured; whether there is a setting to go back to shows only
// in m_initialSetting.
bool CSearchPathThread::CaptureInitialSetting(uint64_t keyHandle)
{
    // Dropped first, so that a failed read cannot leave the setting of an earlier run to be
    // restored.
    m_initialSetting.reset();
    if (m_manager == nullptr || keyHandle == 0)
        return true;
    auto setting = std::make_unique<CCommunicationSetting>();
    std::string names[5];
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    // The chain stops at the first failed read, and the setting is kept only if all six succeed,
    // since a path with a missing name could not be reopened as it was.
    const bool read = m_manager->GetVirtualDeviceName(keyHandle, names[0], nullptr) &&
                      m_manager->GetDeviceName(keyHandle, names[1], nullptr) &&
                      m_manager->GetProtocolStackName(keyHandle, names[2], nullptr) &&
                      m_manager->GetInterfaceName(keyHandle, names[3], nullptr) &&
                      m_manager->GetPortName(keyHandle, names[4], nullptr) &&
                      m_manager->GetProtocolStackSettings(keyHandle, baudrate, timeoutMs, nullptr);
    if (read) {
        setting->SetNames(names[0], names[1], names[2], names[3], names[4]);
        setting->m_baudrate = baudrate;
        setting->m_timeoutMs = timeoutMs;
        m_initialSetting = std::move(setting);
    }
    return true;
}

bool CSearchPathThread::IsOtherPath(const CCommunicationSetting* candidate,
                                    const CCommunicationSetting* previous) const
{
    // Without a previous candidate, as for the first of a list, there is no path to reuse.
    if (candidate == nullptr || previous == nullptr)
        return true;
    // With the flag off, candidates that differ only in the virtual device name share one open
    // path.
    if (m_compareVirtualDevice && !EqualNamesNoCase(candidate->m_virtualDeviceName, previous->m_virtualDeviceName))
        return true;
    return !EqualNamesNoCase(candidate->m_deviceName, previous->m_deviceName) ||
           !EqualNamesNoCase(candidate->m_protocolStackName, previous->m_protocolStackName) ||
           !EqualNamesNoCase(candidate->m_interfaceName, previous->m_interfaceName) ||
           !EqualNamesNoCase(candidate->m_portName, previous->m_portName);
}

// On false the handle may still be open: a failed open leaves 0, but refused settings leave the
// opened path in the handle, and closing it is up to the caller or the next change of path.
bool CSearchPathThread::OpenSetting(const CCommunicationSetting* candidate, const CCommunicationSetting* previous,
                                    uint64_t* keyHandle)
{
    if (candidate == nullptr || keyHandle == nullptr || m_manager == nullptr)
        return false;
    // Two candidates with equal names and baud rates of 1000000 and 115200 skip this block and
    // only change the settings below. The previous candidate must therefore be the one the handle
    // was opened for.
    if (IsOtherPath(candidate, previous)) {
        if (*keyHandle != 0) {
            // Closed before the next open, so this handle never stands for two paths. The result
            // is ignored and the handle zeroed anyway, as the search goes on to another path.
            static_cast<void>(m_manager->CloseDevice(*keyHandle, nullptr));
            *keyHandle = 0;
        }
        *keyHandle = m_manager->OpenDevice(candidate->m_virtualDeviceName, candidate->m_deviceName,
                                           candidate->m_protocolStackName, candidate->m_interfaceName,
                                           candidate->m_portName, nullptr);
        if (*keyHandle == 0)
            return false;
    }
    return m_manager->SetProtocolStackSettings(*keyHandle, candidate->m_baudrate, candidate->m_timeoutMs,
                                               k_OnlyIfChanged, nullptr);
}

bool CSearchPathThread::RestoreInitialSetting(uint64_t* keyHandle)
{
    if (m_manager == nullptr || keyHandle == nullptr)
        return false;
    // Closed even when the starting path is the one now open; it is then opened afresh with its
    // captured settings.
    if (*keyHandle != 0) {
        static_cast<void>(m_manager->CloseDevice(*keyHandle, nullptr));
        *keyHandle = 0;
    }
    // With no starting path captured, having closed the handle is all there is to restore, and the
    // handle stays 0.
    if (m_initialSetting == nullptr)
        return true;
    const CCommunicationSetting& initial = *m_initialSetting;
    *keyHandle = m_manager->OpenDevice(initial.m_virtualDeviceName, initial.m_deviceName, initial.m_protocolStackName,
                                       initial.m_interfaceName, initial.m_portName, nullptr);
    if (*keyHandle == 0)
        return false;
    // False here means the path is open again but did not take its old baud rate and timeout; the
    // handle remains valid for the caller.
    return m_manager->SetProtocolStackSettings(*keyHandle, initial.m_baudrate, initial.m_timeoutMs, k_OnlyIfChanged,
                                               nullptr);
}

bool CSearchPathThread::HasInputs() const
{
    // The dialog is not required, since Post and HandOver do without it.
    return m_candidates != nullptr && m_manager != nullptr && m_probe != nullptr;
}

void CSearchPathThread::Post(uint32_t id, uint64_t wParam, int64_t lParam)
{
    if (m_dialog != nullptr)
        m_dialog->PostMessage(id, wParam, lParam);
}

void CSearchPathThread::HandOver(const CCommunicationSetting* setting)
{
    // The dialog gets m_keyHandle as it stands at this moment, so a run has to store the handle it
    // leaves open there before calling.
    if (m_dialog != nullptr)
        m_dialog->SetFoundSetting(setting, m_keyHandle);
}

}  // namespace arvo
