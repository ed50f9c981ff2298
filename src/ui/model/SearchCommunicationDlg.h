// src/ui/model/SearchCommunicationDlg.h
#pragma once

// The "Search Communication" dialog: builds every setting the manager offers (the path in use
// first), lets its worker try them one after the other, shows the one being tried and ends when
// the worker reports. The worker's messages wait in the dialog's queue until its thread takes
// them. The whole-CAN-id dialog is its twin on the same template.

#include "ui/model/CommunicationSetting.h"
#include "ui/model/DialogMessageQueue.h"
#include "ui/model/DialogModel.h"
#include "ui/model/SearchDialogDisplay.h"
#include "ui/model/SearchDialogs.h"
#include "ui/model/SearchPathThread.h"
#include "ui/model/SearchThreadDialog.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CVirtualCommandSet_ManagerBase;

class CSearchCommunicationDlg : public CDialogModel, public CSearchThreadDialog, public CSearchDialogInterface {
public:
    static constexpr int k_Template = 7683;
    using SMessage = CDialogMessageQueue::SMessage;

    CSearchCommunicationDlg();
    ~CSearchCommunicationDlg() override;

    // The model's way in.
    int Search(const Input& input) override;
    uint64_t GetKeyHandle() const override { return m_keyHandle; }
    uint16_t GetNodeId() const override { return m_nodeId; }
    bool IsFound() const override { return m_found; }

    /// Manager, starting key handle (its path is read as the first try), probe, title, mode.
    void Init(CVirtualCommandSet_ManagerBase* manager, uint64_t keyHandle, const CCommandRoot* probe,
              const std::string& title, int mode);
    void SetSearchScope(const std::array<std::string, 5>& scope) { m_scope = scope; }
    /// Shortens the worker's settle waits (tests).
    void SetSettleTime(std::chrono::milliseconds wait) { m_worker->SetSettleTime(wait); }
    /// Exit's action: asks the worker to end and waits until it has (on the worker's own thread
    /// it only asks).
    void StopSearch() { m_worker->Stop(); }
    /// Runs the dialog: builds the candidates, starts the worker and handles its messages until
    /// the last one (or a cancel).
    int DoModal();

    // The worker's way back.
    void PostMessage(uint32_t id, uint64_t wParam, int64_t lParam) override;
    void SetFoundSetting(const CCommunicationSetting* setting, uint64_t keyHandle) override;

    void BuildCandidates();
    const CommunicationSettingList& GetCandidates() const { return m_candidates; }
    /// The text of the result box.
    std::string FormatFoundSetting() const;
    /// The messages handled so far, in order.
    const std::vector<SMessage>& GetHandledMessages() const { return m_handled; }
    const std::string& GetTitle() const { return m_title; }
    /// The title label, the progress and the setting rows as the window shows them.
    const CSearchDialogDisplay& GetDisplay() const { return m_display; }

    /// The title label's text (the default one for an empty text), once the window is there.
    void SetTitle(const std::string& text);
    /// The rows for the candidate at the position (empty values without one): the searched
    /// levels from row 0 down, then the baud rate and timeout; the rows below are hidden.
    void ShowSetting(size_t position);
    /// A row's label and value; an empty label hides the row (rows 0 to 6).
    void SetSettingRow(size_t row, const std::string& label, const std::string& value);
    /// Whether a level (device .. port) is searched, hence shown as a row and a result line: a
    /// level is searched when its scope name or that of a level above it (the virtual device
    /// aside) is empty.
    bool IsSearched(size_t level) const;
    /// The rows shown: the searched levels, the baud rate and the timeout.
    int CountShownRows() const;

    /// The entry equal to the name without regard to case moves first; no match for "".
    static void MoveNameToFront(std::vector<std::string>& names, const std::string& name);
    /// The key first (if there), the others in descending order, stable.
    static void OrderBaudrates(std::vector<uint32_t>& baudrates, uint32_t key);

protected:
    explicit CSearchCommunicationDlg(std::unique_ptr<CSearchPathThread> worker);

    void OnInitDialog() override;
    /// Exit asks the worker to end; its last message ends the dialog.
    void OnOK() override;
    void OnDestroy() override;

    /// Differences of the whole-CAN-id twin.
    virtual bool IsOutsideScope(const CCommunicationSetting& /*candidate*/) const { return false; }
    virtual void OrderCandidateBaudrates(std::vector<uint32_t>& baudrates, uint32_t key) const;
    virtual void HandleMessage(const SMessage& message);

    bool IsShownMode() const { return m_mode == 0 || m_mode == 1; }
    void ShowSearchResult();
    /// The pixels the window loses for the rows it does not use.
    virtual int ComputeShrinkPixels() const;
    /// Whether the title label and the rows are written while the window is there.
    virtual bool WritesWindow() const { return true; }
    /// Handles the worker's waiting messages for the window; 0 while the search runs.
    int PumpMessages();
    /// The progress as the window shows it (modes 0 and 1).
    void SyncDisplayProgress();

    CVirtualCommandSet_ManagerBase* m_manager = nullptr;  // not owned
    int m_mode = 0;
    bool m_found = false;
    uint16_t m_nodeId = 0;
    int m_progressPosition = 0;
    int m_progressRange = 0;
    std::array<std::string, 5> m_scope;

private:
    void LoadCurrentSetting(uint64_t keyHandle);
    void AddLevel(size_t level, std::array<std::string, 5>& names);
    void AddBaudrateCandidates(const std::array<std::string, 5>& names);
    bool TakeMessage(SMessage& message);

    std::unique_ptr<CSearchPathThread> m_worker;
    std::unique_ptr<CCommunicationSetting> m_current;  // the path in use when the dialog opened
    std::unique_ptr<CCommunicationSetting> m_foundSetting;
    std::string m_title;
    CommunicationSettingList m_candidates;
    uint64_t m_keyHandle = 0;
    std::vector<SMessage> m_handled;
    CDialogMessageQueue m_queue;

protected:
    CSearchDialogDisplay m_display;
};

}  // namespace arvo
