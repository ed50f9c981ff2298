#include "ui/model/SearchSubCommunicationDlg.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "platform/UiHook.h"
#include "ui/model/CommunicationSetting.h"
#include "ui/model/SearchSubCommunicationThread.h"
#include "util/Log.h"
#include "vcs/VirtualCommandSet_ManagerBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace arvo {

namespace {

constexpr uint16_t k_NodeIdObject = 0x2000;
constexpr uint16_t k_BitRateObject = 0x2001;
constexpr uint16_t k_Rs232TimeoutObject = 0x2005;
constexpr uint16_t k_UsbTimeoutObject = 0x2006;
constexpr uint32_t k_DeviceNameSize = 50;
constexpr uint8_t k_LastNodeId = 127;

constexpr int k_SearchSubCommunicationDlgMessageKindInformation = 3;
constexpr int k_UnusedRows = 2;  // the template's last two rows
const char* const k_ResultCaption = "Device Setting";
const char* const k_SearchSubCommunicationDlgTextNotFound = "No communication setting found.";
const char* const k_SearchSubCommunicationDlgTextFound = "Correct communication setting found.";
const char* const k_LabelDevice = "   Device\t\t";
const char* const k_LabelProtocol = "   Protocol\t";
const char* const k_LabelBaudrate = "   Baudrate\t";
const char* const k_LabelNodeId = "   Node-ID\t";

// The bit rates the search tries, in this order before the gateway's own moves first.
constexpr uint32_t k_SearchedBitRates[] = {0, 1, 2, 3, 4, 6, 7};

struct SBitRateName {
    uint32_t code;
    const char* name;
};
constexpr SBitRateName k_BitRateNames[] = {
    {0, "1 MBit/s"},   {1, "800 kBit/s"}, {2, "500 kBit/s"},
    {3, "250 kBit/s"}, {4, "125 kBit/s"}, {6, "50 kBit/s"},
    {7, "20 kBit/s"},  {8, "10 kBit/s"},  {9, "Automatic bit rate detection"},
};

std::string Printed(const char* format, int value)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CSearchSubCommunicationDlg::CSearchSubCommunicationDlg()
    : CDialogModel(k_Template, "Search Communication", CSearchDialogDisplay::k_Width, CSearchDialogDisplay::k_Height),
      m_worker(std::make_unique<CSearchSubCommunicationThread>())
{
    m_worker->SetDialog(this);
}

CSearchSubCommunicationDlg::~CSearchSubCommunicationDlg()
{
    // The worker calls back into this dialog: it must have ended first.
    m_worker->Stop();
}

void CSearchSubCommunicationDlg::Init(CVirtualCommandSet_ManagerBase* manager, uint64_t gatewayKeyHandle,
                                      const std::string& title, int mode)
{
    m_manager = manager;
    m_gatewayKeyHandle = gatewayKeyHandle;
    m_title = title;
    m_mode = mode;
    m_worker->SetManager(manager);
    m_worker->SetGatewayKeyHandle(gatewayKeyHandle);
}

void CSearchSubCommunicationDlg::SetSettleTime(std::chrono::milliseconds wait)
{
    m_worker->SetSettleTime(wait);
}

void CSearchSubCommunicationDlg::StopSearch()
{
    // The worker ends the search itself (state 3) before its last message; waiting for the
    // thread, not the state, keeps the dialog alive until it no longer calls back.
    m_worker->Stop();
}

int CSearchSubCommunicationDlg::Search(const Input& input)
{
    Init(input.manager, input.gatewayKeyHandle, input.title, input.mode);
    const int result = DoModal();
    OpenFoundSubDevice();
    return result;
}

int CSearchSubCommunicationDlg::DoModal()
{
    // Shown in the window of the view library in modes 0 and 1 when a display is there; else
    // hidden, the messages handled here.
    const View noView = SetView([this](CDialogModel&) {
        if (IsShownMode() && m_display.ShowInView(*this, [this] { return PumpMessages(); }))
            return;
        SMessage message;
        while (!IsDone() && TakeMessage(message))
            HandleMessage(message);
    });
    const int result = RunModal();
    SetView(noView);
    return result;
}

void CSearchSubCommunicationDlg::OnInitDialog()
{
    if (IsShownMode()) {
        m_display.SetTitle(m_title);
        m_label = m_display.GetTitle();
    }
    if (m_manager != nullptr && !m_manager->GetDeviceName(m_gatewayKeyHandle, m_gatewayDeviceName, nullptr))
        m_gatewayDeviceName.clear();
    BuildBitRateList();
    uint32_t read = 0;
    uint8_t ownNode = 0;
    if (ReadNodeObject(m_gatewayKeyHandle, 0, k_NodeIdObject, &ownNode, sizeof ownNode, read))
        m_nodeId = ownNode;
    m_gatewayNodeId = m_nodeId;
    m_nodeIds.clear();
    for (uint8_t node = 1; node <= k_LastNodeId; ++node) {
        if (node != m_gatewayNodeId)
            m_nodeIds.push_back(node);
    }
    ShowBitRate(-1);
    if (IsShownMode()) {
        m_display.m_shrinkPixels = k_UnusedRows * CSearchDialogDisplay::k_RowPixels;
        m_progressRange = static_cast<int>(static_cast<uint16_t>(m_nodeIds.size() * m_bitRates.size()));
        m_display.m_progressRange = m_progressRange;
    }
    m_worker->SetBitRates(m_bitRates);
    m_worker->SetNodeIds(m_nodeIds);
    if (!m_worker->Start())
        PostMessage(k_MsgSearchStep, 0, 0);  // nothing will be searched: end as not found
}

void CSearchSubCommunicationDlg::OnOK()
{
    StopSearch();
    // The worker's last message is in the queue now and ends the dialog.
    SMessage message;
    while (!IsDone() && TakeMessage(message))
        HandleMessage(message);
}

void CSearchSubCommunicationDlg::OnDestroy()
{
    // A cancel ends the dialog at once; the worker sets the gateway back before it ends here.
    m_worker->Stop();
}

void CSearchSubCommunicationDlg::ReadGatewaySettings()
{
    uint32_t read = 0;
    if (!ReadNodeObject(m_gatewayKeyHandle, 0, k_BitRateObject, &m_gatewayBitRate, sizeof m_gatewayBitRate, read))
        return;
    std::string interfaceName;
    if (m_manager == nullptr || !m_manager->GetInterfaceName(m_gatewayKeyHandle, interfaceName, nullptr))
        return;
    uint16_t timeoutObject = 0;
    if (EqualNamesNoCase(interfaceName, "USB"))
        timeoutObject = k_UsbTimeoutObject;
    else if (EqualNamesNoCase(interfaceName, "RS232"))
        timeoutObject = k_Rs232TimeoutObject;
    else
        return;
    static_cast<void>(
        ReadNodeObject(m_gatewayKeyHandle, 0, timeoutObject, &m_gatewayTimeoutMs, sizeof m_gatewayTimeoutMs, read));
}

void CSearchSubCommunicationDlg::BuildBitRateList()
{
    ReadGatewaySettings();
    m_bitRates.assign(std::begin(k_SearchedBitRates), std::end(k_SearchedBitRates));
    MoveCodeToFront(m_bitRates, m_gatewayBitRate);
}

void CSearchSubCommunicationDlg::MoveCodeToFront(std::vector<uint32_t>& codes, uint32_t code)
{
    const auto match = std::find(codes.begin(), codes.end(), code);
    if (match != codes.end())
        std::rotate(codes.begin(), match, match + 1);
}

std::string CSearchSubCommunicationDlg::GetCanBitRateName(uint32_t code)
{
    for (const SBitRateName& entry : k_BitRateNames) {
        if (entry.code == code)
            return entry.name;
    }
    return {};
}

bool CSearchSubCommunicationDlg::ReadNodeObject(uint64_t keyHandle, uint8_t nodeId, uint16_t index, void* data,
                                                uint32_t size, uint32_t& bytesRead)
{
    if (m_manager == nullptr || data == nullptr || size == 0)
        return false;
    CCommand_VCS_CanOpen command(k_Vcs_GetObject);
    const uint8_t subIndex = 0;
    if (!command.SetParameterData(0, &index, sizeof index) ||
        !command.SetParameterData(1, &subIndex, sizeof subIndex) || !command.SetParameterData(2, &size, sizeof size))
        return false;
    CLayerParameterSet node(k_Layer_Device);
    if (!node.AddParameter("NodeId", &nodeId, sizeof nodeId, 0) || !command.AddLayerParameterSet(node))
        return false;
    if (!m_manager->ExecuteCommand(&command, keyHandle, 0))
        return false;
    // The answer may be shorter than asked for: the buffer takes the bytes read, zero-filled.
    std::vector<uint8_t> bytes(size, 0);
    static_cast<void>(command.GetReturnParameterData(0, bytes.data(), size));
    std::memcpy(data, bytes.data(), size);
    bytesRead = 0;
    static_cast<void>(command.GetReturnParameterData(1, &bytesRead, sizeof bytesRead));
    return true;
}

bool CSearchSubCommunicationDlg::GetObject(uint8_t nodeId, uint16_t index, uint8_t /*subIndex*/, void* data,
                                           uint32_t size)
{
    uint32_t read = 0;
    return ReadNodeObject(m_gatewayKeyHandle, nodeId, index, data, size, read);
}

bool CSearchSubCommunicationDlg::RunGatewayCommand(CCommandRoot& command, uint8_t nodeId)
{
    CLayerParameterSet node(k_Layer_Device);
    return node.AddParameter("NodeId", &nodeId, sizeof nodeId, 0) && command.AddLayerParameterSet(node) &&
           m_manager != nullptr && m_manager->ExecuteCommand(&command, m_gatewayKeyHandle, 0);
}

bool CSearchSubCommunicationDlg::SwitchGatewayBitRate(uint32_t code)
{
    uint32_t current = 0;
    uint32_t read = 0;
    if (!ReadNodeObject(m_gatewayKeyHandle, m_gatewayNodeId, k_BitRateObject, &current, sizeof current, read))
        return false;
    if (current == code)
        return true;
    CCommand_VCS_CanOpen write(k_Vcs_SetObject);
    const uint16_t index = k_BitRateObject;
    const uint8_t subIndex = 0;
    const uint32_t size = sizeof code;
    if (!write.SetParameterData(0, &index, sizeof index) || !write.SetParameterData(1, &subIndex, sizeof subIndex) ||
        !write.SetParameterData(2, &code, size) || !write.SetParameterData(3, &size, sizeof size) ||
        !RunGatewayCommand(write, m_gatewayNodeId))
        return false;
    CCommand_VCS_CanOpen store(k_Vcs_Store);
    if (!RunGatewayCommand(store, m_gatewayNodeId))
        return false;
    // The gateway takes the stored bit rate when it starts again.
    CCommand_VCS_ErrorHandling reset(k_Vcs_ResetDevice);
    const uint32_t waitForReboot = 1;  // a 4-byte flag
    return reset.SetParameterData(0, &waitForReboot, sizeof waitForReboot) && RunGatewayCommand(reset, m_gatewayNodeId);
}

bool CSearchSubCommunicationDlg::RestoreGatewayBitRate()
{
    if (SwitchGatewayBitRate(m_gatewayBitRate))
        return true;
    WriteLog(LogMessageType::Error, CUserDefinedMessageLevel("Search"),
             "Gateway bit rate not set back to " + std::to_string(m_gatewayBitRate));
    return false;
}

void CSearchSubCommunicationDlg::PostMessage(uint32_t id, uint64_t wParam, int64_t lParam)
{
    m_queue.Post(id, wParam, lParam);
}

int CSearchSubCommunicationDlg::PumpMessages()
{
    return CSearchDialogDisplay::PumpMessages(
        *this, m_queue, k_MsgSearchStep, [this](const SMessage& message) { HandleMessage(message); },
        [this] { return m_worker->IsThreadAlive(); });
}

bool CSearchSubCommunicationDlg::TakeMessage(SMessage& message)
{
    // The worker always posts a last message; should it end without one, the wait ends with it.
    return m_queue.Take(message, [this] { return m_worker->IsThreadAlive(); });
}

void CSearchSubCommunicationDlg::HandleMessage(const SMessage& message)
{
    m_handled.push_back(message);
    switch (message.id) {
    case k_MsgSearchProgress:
        if (IsShownMode())
            m_progressPosition = static_cast<int>(message.wParam);
        ShowBitRate(message.lParam);
        break;
    case k_MsgSubSearchNode:
        if (IsShownMode())
            m_progressPosition = static_cast<int>(message.wParam);
        m_nodeTried = static_cast<uint8_t>(message.lParam & 0xFF);
        ShowNodeId();
        break;
    case k_MsgSearchStep:
        OnSearchFinished(message);
        break;
    default:
        break;
    }
    m_display.m_progressPosition = m_progressPosition;
}

void CSearchSubCommunicationDlg::OnSearchFinished(const SMessage& message)
{
    if (IsShownMode()) {
        m_progressPosition = m_progressRange;
        m_display.m_progressPosition = m_progressPosition;
        m_display.DrawNow();  // the full bar is on screen before the result box
    }
    m_found = message.wParam != 0;
    // The node that answered, or the last one probed when none did.
    m_nodeId = static_cast<uint8_t>(message.lParam & 0xFF);
    if (m_mode == 1 || m_mode == 2) {
        const std::string text =
            m_found ? FormatFoundSubDevice() : std::string(k_SearchSubCommunicationDlgTextNotFound);
        ShowMessageDialog(k_SearchSubCommunicationDlgMessageKindInformation, text, {}, {}, {}, k_ResultCaption);
    }
    EndDialog(k_IdOk);
}

void CSearchSubCommunicationDlg::SetSettingRow(size_t row, const std::string& label, const std::string& value)
{
    if (!IsShownMode() || row >= k_RowCount)
        return;
    // A row without a label is hidden.
    m_display.SetRow(row, label, value);
}

void CSearchSubCommunicationDlg::ShowBitRate(int64_t code)
{
    if (!IsWindowOpen() || !IsShownMode())
        return;
    SetSettingRow(0, "Device", m_gatewayDeviceName + " (Node " + std::to_string(m_nodeId) + ")");
    SetSettingRow(1, "ProtocolStack", "CANopen-Gateway");
    // -1 and every code that is not a bit rate show an empty name.
    SetSettingRow(2, "Baudrate", code < 0 ? std::string() : GetCanBitRateName(static_cast<uint32_t>(code)));
    SetSettingRow(3, "Timeout", Printed("%i ms", static_cast<int32_t>(m_gatewayTimeoutMs)));
    SetSettingRow(4, "Node-ID", "");
    SetSettingRow(5, "", "");
    SetSettingRow(6, "", "");
}

void CSearchSubCommunicationDlg::ShowNodeId()
{
    SetSettingRow(4, "Node-ID", std::to_string(m_nodeTried));
}

bool CSearchSubCommunicationDlg::ReadNodeDeviceName()
{
    char name[k_DeviceNameSize] = {};
    uint32_t read = 0;
    const bool ok = ReadNodeObject(m_gatewayKeyHandle, m_nodeId, k_Cia301_DeviceName, name, sizeof name, read);
    // Never assumed zero-terminated: at most the buffer, up to the first zero byte.
    m_foundDeviceName = ok ? std::string(name, ::strnlen(name, sizeof name)) : std::string();
    return ok;
}

std::string CSearchSubCommunicationDlg::FormatFoundSubDevice()
{
    std::string text = std::string(k_SearchSubCommunicationDlgTextFound) + "\n\n";
    if (ReadNodeDeviceName())
        text += k_LabelDevice + m_foundDeviceName + "\n";
    text += std::string(k_LabelProtocol) + "CANopen\n";
    uint32_t code = 0;
    uint32_t read = 0;
    if (ReadNodeObject(m_gatewayKeyHandle, m_nodeTried, k_BitRateObject, &code, sizeof code, read))
        text += k_LabelBaudrate + GetCanBitRateName(code) + "\n";
    if (m_nodeTried != 0)
        text += k_LabelNodeId + std::to_string(m_nodeTried) + "\n";
    return text;
}

void CSearchSubCommunicationDlg::OpenFoundSubDevice()
{
    // Only a node that answered is opened. A cancel (Escape, the close box) ends the dialog before
    // the worker's end message, and the node id then still holds the gateway's own: opened by the
    // name the gateway reports for itself, it would read as a find.
    m_subDeviceKeyHandle = 0;
    if (m_manager == nullptr || !m_found)
        return;
    std::string virtualDeviceName;
    if (!m_manager->GetVirtualDeviceName(m_gatewayKeyHandle, virtualDeviceName, nullptr))
        virtualDeviceName.clear();
    if (m_foundDeviceName.empty())
        static_cast<void>(ReadNodeDeviceName());
    m_subDeviceKeyHandle =
        m_manager->OpenSubDevice(virtualDeviceName, m_foundDeviceName, "CANopen", m_gatewayKeyHandle, nullptr);
}

}  // namespace arvo
