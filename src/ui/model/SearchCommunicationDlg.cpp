#include "ui/model/SearchCommunicationDlg.h"

#include "core/CommandRoot.h"
#include "platform/UiHook.h"
#include "ui/model/SearchCommunicationThread.h"
#include "vcs/VirtualCommandSet_ManagerBase.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace arvo {

namespace {

constexpr int k_MessageKindInformation = 3;
const char* const k_TextNotFound = "No communication setting found.";
const char* const k_TextFound = "Correct communication setting found.";
// Labels of the result lines, by level (device .. port), then baud rate and timeout.
const char* const k_ResultLabels[6] = {"   Device\t\t", "   Protocol\t", "   Interface\t",
                                       "   Port\t\t",   "   Baudrate\t", "   Timeout\t"};

enum Level : size_t { VirtualDevice = 0, Device, ProtocolStack, Interface, Port };

// Row labels of the searched levels (device .. port).
const char* const k_RowLabels[4] = {"Device", "ProtocolStack", "Interface", "Port"};

std::string Printed(const char* format, uint32_t value)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, format, static_cast<int32_t>(value));
    return text;
}

}  // namespace

CSearchCommunicationDlg::CSearchCommunicationDlg()
    : CSearchCommunicationDlg(std::make_unique<CSearchCommunicationThread>())
{}

CSearchCommunicationDlg::CSearchCommunicationDlg(std::unique_ptr<CSearchPathThread> worker)
    : CDialogModel(k_Template, "Search Communication", CSearchDialogDisplay::k_Width,
                   CSearchDialogDisplay::k_Height), m_worker(std::move(worker))
{
    m_worker->SetDialog(this);
}

CSearchCommunicationDlg::~CSearchCommunicationDlg()
{
    // The worker calls back into this dialog: it must have ended first.
    m_worker->Stop();
}

void CSearchCommunicationDlg::Init(CVirtualCommandSet_ManagerBase* manager, uint64_t keyHandle,
                                   const CCommandRoot* probe, const std::string& title, int mode)
{
    m_manager = manager;
    LoadCurrentSetting(keyHandle);
    m_title = title;
    m_mode = mode;
    m_worker->SetManager(manager);
    if (probe != nullptr)
        m_worker->SetProbeCommand(*probe);
}

int CSearchCommunicationDlg::Search(const Input& input)
{
    Init(input.manager, input.keyHandle, input.probe, input.title, input.mode);
    SetSearchScope(input.scope);
    return DoModal();
}

void CSearchCommunicationDlg::LoadCurrentSetting(uint64_t keyHandle)
{
    m_keyHandle = keyHandle;
    m_worker->SetKeyHandle(keyHandle);
    m_current.reset();
    if (m_manager == nullptr || keyHandle == 0)
        return;
    auto setting = std::make_unique<CCommunicationSetting>();
    std::string names[5];
    const bool read = m_manager->GetVirtualDeviceName(keyHandle, names[0], nullptr) &&
                      m_manager->GetDeviceName(keyHandle, names[1], nullptr) &&
                      m_manager->GetProtocolStackName(keyHandle, names[2], nullptr) &&
                      m_manager->GetInterfaceName(keyHandle, names[3], nullptr) &&
                      m_manager->GetPortName(keyHandle, names[4], nullptr) &&
                      m_manager->GetProtocolStackSettings(keyHandle, setting->m_baudrate, setting->m_timeoutMs,
                                                          nullptr);
    if (!read)
        return;
    setting->SetNames(names[0], names[1], names[2], names[3], names[4]);
    m_current = std::move(setting);
}

int CSearchCommunicationDlg::DoModal()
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

int CSearchCommunicationDlg::PumpMessages()
{
    return CSearchDialogDisplay::PumpMessages(
        *this, m_queue, k_MsgSearchFinished, [this](const SMessage& message) { HandleMessage(message); },
        [this] { return m_worker->IsThreadAlive(); });
}

bool CSearchCommunicationDlg::TakeMessage(SMessage& message)
{
    // The worker always posts a last message; should it end without one, the wait ends with it.
    return m_queue.Take(message, [this] { return m_worker->IsThreadAlive(); });
}

void CSearchCommunicationDlg::PostMessage(uint32_t id, uint64_t wParam, int64_t lParam)
{
    m_queue.Post(id, wParam, lParam);
}

void CSearchCommunicationDlg::SetFoundSetting(const CCommunicationSetting* setting, uint64_t keyHandle)
{
    m_keyHandle = keyHandle;
    m_foundSetting.reset();
    if (setting != nullptr) {
        m_foundSetting = std::make_unique<CCommunicationSetting>();
        m_foundSetting->Assign(*setting);
    }
}

void CSearchCommunicationDlg::OnInitDialog()
{
    SetTitle(m_title);
    m_candidates.clear();
    BuildCandidates();
    m_progressRange = static_cast<int>(static_cast<uint16_t>(m_candidates.size()));
    SyncDisplayProgress();
    ShowSetting(0);
    m_display.m_shrinkPixels = ComputeShrinkPixels();
    m_worker->SetCandidates(&m_candidates);
    if (!m_worker->Start())
        PostMessage(k_MsgSearchFinished, 0, 0);  // nothing will be searched: end as not found
}

void CSearchCommunicationDlg::OnOK()
{
    StopSearch();
    // The worker's last message is in the queue now and ends the dialog.
    SMessage message;
    while (!IsDone() && TakeMessage(message))
        HandleMessage(message);
}

void CSearchCommunicationDlg::OnDestroy()
{
    // A cancel ends the dialog at once; the worker ends here and the key handle it settled on
    // is the one the caller gets.
    m_worker->Stop();
    m_keyHandle = m_worker->GetKeyHandle();
}

void CSearchCommunicationDlg::HandleMessage(const SMessage& message)
{
    m_handled.push_back(message);
    switch (message.id) {
    case k_MsgSearchProgress:
        m_progressPosition = static_cast<int>(message.wParam);
        ShowSetting(static_cast<size_t>(message.wParam));
        break;
    case k_MsgSearchFinished:
        m_progressPosition = m_progressRange;
        SyncDisplayProgress();
        m_display.DrawNow();  // the full bar is on screen before the result box
        m_found = message.wParam != 0;
        ShowSearchResult();
        EndDialog(k_IdOk);
        break;
    default:
        break;
    }
    SyncDisplayProgress();
}

void CSearchCommunicationDlg::SyncDisplayProgress()
{
    if (!IsShownMode())
        return;
    m_display.m_progressRange = m_progressRange;
    m_display.m_progressPosition = m_progressPosition;
}

void CSearchCommunicationDlg::SetTitle(const std::string& text)
{
    m_title = text;
    if (IsWindowOpen() && WritesWindow())
        m_display.SetTitle(text);
}

bool CSearchCommunicationDlg::IsSearched(size_t level) const
{
    for (size_t above = Device; above <= level && above <= Port; ++above) {
        if (m_scope[above].empty())
            return true;
    }
    return false;
}

int CSearchCommunicationDlg::CountShownRows() const
{
    int rows = 2;  // baud rate and timeout
    for (size_t level = Device; level <= Port; ++level)
        rows += IsSearched(level) ? 1 : 0;
    return rows;
}

int CSearchCommunicationDlg::ComputeShrinkPixels() const
{
    return (static_cast<int>(CSearchDialogDisplay::k_RowCount) - CountShownRows()) * CSearchDialogDisplay::k_RowPixels;
}

void CSearchCommunicationDlg::ShowSetting(size_t position)
{
    if (!IsWindowOpen() || !WritesWindow())
        return;
    const CCommunicationSetting* candidate = position < m_candidates.size() ? m_candidates[position].get() : nullptr;
    const std::string names[4] = {candidate ? candidate->m_deviceName : "",
                                  candidate ? candidate->m_protocolStackName : "",
                                  candidate ? candidate->m_interfaceName : "", candidate ? candidate->m_portName : ""};
    size_t row = 0;
    for (size_t level = Device; level <= Port; ++level) {
        if (IsSearched(level))
            SetSettingRow(row++, k_RowLabels[level - Device], names[level - Device]);
    }
    SetSettingRow(row++, "Baudrate", candidate ? Printed("%i bps", candidate->m_baudrate) : "");
    SetSettingRow(row++, "Timeout", candidate ? Printed("%i ms", candidate->m_timeoutMs) : "");
    while (row < CSearchDialogDisplay::k_RowCount)
        SetSettingRow(row++, "", "");
}

void CSearchCommunicationDlg::SetSettingRow(size_t row, const std::string& label, const std::string& value)
{
    m_display.SetRow(row, label, value);
}

void CSearchCommunicationDlg::ShowSearchResult()
{
    if (m_mode != 1 && m_mode != 2)
        return;
    ShowMessageDialog(k_MessageKindInformation, m_found ? FormatFoundSetting() : std::string(k_TextNotFound));
}

std::string CSearchCommunicationDlg::FormatFoundSetting() const
{
    std::string text = std::string(k_TextFound) + "\n\n";
    if (m_foundSetting == nullptr)
        return text;
    const CCommunicationSetting& found = *m_foundSetting;
    const std::string* names[4] = {&found.m_deviceName, &found.m_protocolStackName, &found.m_interfaceName,
                                   &found.m_portName};
    for (size_t level = Device; level <= Port; ++level) {
        if (IsSearched(level))
            text += k_ResultLabels[level - Device] + *names[level - Device] + "\n";
    }
    if (found.m_baudrate != 0)
        text += std::string(k_ResultLabels[4]) + std::to_string(static_cast<int32_t>(found.m_baudrate)) + " bps\n";
    if (found.m_timeoutMs != 0)
        text += std::string(k_ResultLabels[5]) + std::to_string(static_cast<int32_t>(found.m_timeoutMs)) + " ms\n";
    return text;
}

void CSearchCommunicationDlg::BuildCandidates()
{
    if (m_manager == nullptr)
        return;
    std::array<std::string, 5> names;
    AddLevel(VirtualDevice, names);
}

void CSearchCommunicationDlg::AddLevel(size_t level, std::array<std::string, 5>& names)
{
    if (level > Port) {
        AddBaudrateCandidates(names);
        return;
    }
    std::vector<std::string> selection;
    bool listed = false;
    switch (level) {
    case VirtualDevice:
        listed = m_manager->GetVirtualDeviceNameSelection(&selection, nullptr);
        break;
    case Device:
        listed = m_manager->GetDeviceNameSelection(names[0], &selection, nullptr);
        break;
    case ProtocolStack:
        listed = m_manager->GetProtocolStackNameSelection(names[0], names[1], &selection, nullptr);
        break;
    case Interface:
        listed = m_manager->GetInterfaceNameSelection(names[0], names[1], names[2], &selection, nullptr);
        break;
    default:
        listed = m_manager->GetPortNameSelection(names[0], names[1], names[2], names[3], &selection, nullptr);
        break;
    }
    if (!listed)
        return;
    const std::string currentNames[5] = {
        m_current ? m_current->m_virtualDeviceName : "", m_current ? m_current->m_deviceName : "",
        m_current ? m_current->m_protocolStackName : "", m_current ? m_current->m_interfaceName : "",
        m_current ? m_current->m_portName : ""};
    MoveNameToFront(selection, currentNames[level]);
    for (const std::string& name : selection) {
        names[level] = name;
        AddLevel(level + 1, names);
    }
}

void CSearchCommunicationDlg::AddBaudrateCandidates(const std::array<std::string, 5>& names)
{
    std::vector<uint32_t> baudrates;
    if (!m_manager->GetBaudrateSelection(names[0], names[1], names[2], names[3], names[4], &baudrates, nullptr))
        return;
    OrderCandidateBaudrates(baudrates, m_current ? m_current->m_baudrate : 0);
    uint32_t timeoutMs = m_current ? m_current->m_timeoutMs : 0;
    if (timeoutMs == 0) {
        uint32_t defaultBaudrate = 0;
        static_cast<void>(m_manager->GetProtocolStackSettingsByNames(names[0], names[1], names[2], names[3],
                                                                     defaultBaudrate, timeoutMs, nullptr));
    }
    for (const uint32_t baudrate : baudrates) {
        auto candidate = std::make_unique<CCommunicationSetting>();
        candidate->SetNames(names[0], names[1], names[2], names[3], names[4]);
        candidate->m_baudrate = baudrate;
        candidate->m_timeoutMs = timeoutMs;
        if (!IsOutsideScope(*candidate))
            m_candidates.push_back(std::move(candidate));
    }
}

void CSearchCommunicationDlg::OrderCandidateBaudrates(std::vector<uint32_t>& baudrates, uint32_t key) const
{
    OrderBaudrates(baudrates, key);
}

void CSearchCommunicationDlg::MoveNameToFront(std::vector<std::string>& names, const std::string& name)
{
    if (name.empty())
        return;
    const auto match = std::find_if(names.begin(), names.end(),
                                    [&](const std::string& entry) { return EqualNamesNoCase(entry, name); });
    if (match != names.end())
        std::rotate(names.begin(), match, match + 1);
}

void CSearchCommunicationDlg::OrderBaudrates(std::vector<uint32_t>& baudrates, uint32_t key)
{
    const auto match = std::find(baudrates.begin(), baudrates.end(), key);
    auto rest = baudrates.begin();
    if (match != baudrates.end()) {
        std::rotate(baudrates.begin(), match, match + 1);
        ++rest;
    }
    std::stable_sort(rest, baudrates.end(), [](uint32_t a, uint32_t b) { return a > b; });
}

}  // namespace arvo
