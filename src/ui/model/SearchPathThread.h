// src/ui/model/SearchPathThread.h
#pragma once

// The part the two path searches share: the worker that switches one key handle from candidate
// to candidate through the application-layer manager, reusing an open path where the names
// allow, and that puts the starting path back when nothing answered.

#include "ui/model/CommunicationSetting.h"
#include "util/QorThread.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace arvo {

class CCommandRoot;
class CSearchThreadDialog;
class CVirtualCommandSet_ManagerBase;

using CommunicationSettingList = std::vector<std::unique_ptr<CCommunicationSetting>>;

class CSearchPathThread : public CQorThread {
public:
    ~CSearchPathThread() override;

    void SetManager(CVirtualCommandSet_ManagerBase* manager) { m_manager = manager; }
    /// Keeps a copy of the command that tells whether a device answers on a path.
    void SetProbeCommand(const CCommandRoot& command);
    void SetDialog(CSearchThreadDialog* dialog) { m_dialog = dialog; }
    void SetKeyHandle(uint64_t keyHandle) { m_keyHandle = keyHandle; }
    uint64_t GetKeyHandle() const { return m_keyHandle; }
    /// The dialog's candidates, which outlive the run.
    void SetCandidates(const CommunicationSettingList* candidates) { m_candidates = candidates; }
    /// How long a path settles after it was opened or changed before it is probed (500 ms);
    /// a stop request ends the wait early.
    void SetSettleTime(std::chrono::milliseconds wait) { m_settleTime = wait; }

    bool CaptureInitialSetting(uint64_t keyHandle);
    /// Whether the candidate needs a path of its own rather than the previous one's.
    bool IsOtherPath(const CCommunicationSetting* candidate, const CCommunicationSetting* previous) const;
    bool OpenSetting(const CCommunicationSetting* candidate, const CCommunicationSetting* previous,
                     uint64_t* keyHandle);
    bool RestoreInitialSetting(uint64_t* keyHandle);

protected:
    /// compareVirtualDevice: whether the virtual device name takes part in IsOtherPath.
    explicit CSearchPathThread(bool compareVirtualDevice);

    /// False when the run has nothing to work with (no list, manager or probe).
    bool HasInputs() const;
    /// Waits the settle time; true when a stop was asked meanwhile.
    bool Settle() const { return WaitForStopRequest(m_settleTime); }
    void Post(uint32_t id, uint64_t wParam, int64_t lParam);
    void HandOver(const CCommunicationSetting* setting);

    CVirtualCommandSet_ManagerBase* m_manager = nullptr;  // not owned
    std::unique_ptr<CCommandRoot> m_probe;
    CSearchThreadDialog* m_dialog = nullptr;  // not owned
    uint64_t m_keyHandle = 0;
    const CommunicationSettingList* m_candidates = nullptr;  // not owned
    std::unique_ptr<CCommunicationSetting> m_initialSetting;

private:
    bool m_compareVirtualDevice;
    std::chrono::milliseconds m_settleTime{500};
};

}  // namespace arvo
