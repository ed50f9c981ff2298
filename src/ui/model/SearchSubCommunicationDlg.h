// src/ui/model/SearchSubCommunicationDlg.h
#pragma once

// The sub-device search dialog: reads the gateway's own node id, CAN bit rate and frame timeout,
// lets its worker switch the gateway through the CAN bit rates (its own first) and probe every
// other node id at each, shows the rate and node being tried, and opens the node that answered
// as a sub-device behind the gateway. Shares the template and modes of the path search dialog.

#include "ui/model/DialogMessageQueue.h"
#include "ui/model/DialogModel.h"
#include "ui/model/SearchDialogDisplay.h"
#include "ui/model/SearchDialogs.h"
#include "ui/model/SearchThreadDialog.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CCommandRoot;
class CSearchSubCommunicationThread;
class CVirtualCommandSet_ManagerBase;

class CSearchSubCommunicationDlg final : public CDialogModel,
                                         public CSubSearchThreadDialog,
                                         public CSubSearchDialogInterface {
public:
    static constexpr int k_Template = 7683;
    static constexpr size_t k_RowCount = CSearchDialogDisplay::k_RowCount;
    using SMessage = CDialogMessageQueue::SMessage;
    using SRow = CSearchDialogDisplay::SRow;

    CSearchSubCommunicationDlg();
    ~CSearchSubCommunicationDlg() override;

    // The model's way in.
    int Search(const Input& input) override;
    uint64_t GetSubDeviceKeyHandle() const override { return m_subDeviceKeyHandle; }
    uint8_t GetNodeId() const override { return m_nodeId; }

    /// Manager, gateway key handle, title and mode, for the dialog and its worker.
    void Init(CVirtualCommandSet_ManagerBase* manager, uint64_t gatewayKeyHandle, const std::string& title, int mode);
    /// Shortens the worker's settle waits (tests).
    void SetSettleTime(std::chrono::milliseconds wait);
    /// Exit's action: asks the worker to end and waits until it has; the worker sets the gateway
    /// back and posts its last message on the way.
    void StopSearch();
    int DoModal();
    /// Opens the node that answered behind the gateway, by the name it reports: a key handle of 0
    /// when none answered or the dialog was cancelled.
    void OpenFoundSubDevice();

    // The worker's way back (on its thread).
    void PostMessage(uint32_t id, uint64_t wParam, int64_t lParam) override;
    bool SetGatewayBitRate(uint32_t bitRate) override { return SwitchGatewayBitRate(bitRate); }
    bool GetObject(uint8_t nodeId, uint16_t index, uint8_t subIndex, void* data, uint32_t size) override;
    bool RestoreGatewayBitRate() override;

    /// Reads an object of the node (0: the gateway itself) through the key handle.
    bool ReadNodeObject(uint64_t keyHandle, uint8_t nodeId, uint16_t index, void* data, uint32_t size,
                        uint32_t& bytesRead);
    /// Writes, stores and resets the gateway at the bit rate unless it already runs at it.
    bool SwitchGatewayBitRate(uint32_t code);
    std::string FormatFoundSubDevice();
    bool ReadNodeDeviceName();

    const std::vector<uint32_t>& GetBitRates() const { return m_bitRates; }
    const std::vector<uint8_t>& GetNodeIds() const { return m_nodeIds; }
    const CSearchDialogDisplay::Rows& GetRows() const { return m_display.GetRows(); }
    /// The title label, the progress and the setting rows as the window shows them.
    const CSearchDialogDisplay& GetDisplay() const { return m_display; }
    const std::vector<SMessage>& GetHandledMessages() const { return m_handled; }
    int GetProgressRange() const { return m_progressRange; }
    int GetProgressPosition() const { return m_progressPosition; }
    bool IsFound() const { return m_found; }
    uint32_t GetGatewayBitRate() const { return m_gatewayBitRate; }
    uint32_t GetGatewayTimeout() const { return m_gatewayTimeoutMs; }
    const std::string& GetFoundDeviceName() const { return m_foundDeviceName; }
    /// The progress label's text (shown modes only).
    const std::string& GetLabelText() const { return m_label; }

    /// The name of a CAN bit-rate code; empty for 5 and every unknown code.
    static std::string GetCanBitRateName(uint32_t code);
    /// The first entry equal to the code moves first, the others keep their order.
    static void MoveCodeToFront(std::vector<uint32_t>& codes, uint32_t code);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;

private:
    void ReadGatewaySettings();
    void BuildBitRateList();
    void ShowBitRate(int64_t code);
    void ShowNodeId();
    void SetSettingRow(size_t row, const std::string& label, const std::string& value);
    void HandleMessage(const SMessage& message);
    void OnSearchFinished(const SMessage& message);
    bool TakeMessage(SMessage& message);
    /// Handles the worker's waiting messages for the window; 0 while the search runs.
    int PumpMessages();
    bool IsShownMode() const { return static_cast<unsigned>(m_mode) < 2; }
    bool RunGatewayCommand(CCommandRoot& command, uint8_t nodeId);

    std::unique_ptr<CSearchSubCommunicationThread> m_worker;
    CVirtualCommandSet_ManagerBase* m_manager = nullptr;  // not owned
    uint64_t m_gatewayKeyHandle = 0;
    uint64_t m_subDeviceKeyHandle = 0;
    int m_mode = 1;
    bool m_found = false;
    uint8_t m_nodeId = 0;         // the gateway's own, then the one the end names (answered or last probed)
    uint8_t m_gatewayNodeId = 0;  // read before the worker starts; the worker's commands use it
    uint8_t m_nodeTried = 0;
    uint32_t m_gatewayBitRate = 0;
    uint32_t m_gatewayTimeoutMs = 0;
    std::string m_gatewayDeviceName;
    std::string m_title;
    std::string m_label;
    std::string m_foundDeviceName;
    std::vector<uint8_t> m_nodeIds;
    std::vector<uint32_t> m_bitRates;
    CSearchDialogDisplay m_display;
    int m_progressRange = 0;
    int m_progressPosition = 0;
    std::vector<SMessage> m_handled;
    CDialogMessageQueue m_queue;
};

}  // namespace arvo
