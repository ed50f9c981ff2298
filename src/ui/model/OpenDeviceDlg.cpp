/*
 * Fills the dependent lists from records held in m_settings and keeps the current path in
 * m_chosen, with m_baudrate and m_timeout beside it. Init stores the caller's data, OnInitDialog
 * fills the lists from it, and a later choice in one list refills those below it. Filling runs
 * from the device down to the port, because a level matches records against the names already
 * settled above it; the baud rates come last, since they need the full path. GetChoice reads only
 * the chosen values, so it does not depend on the records that OnDestroy drops.
 */
#include "ui/model/OpenDeviceDlg.h"

#include "platform/UiHook.h"

#include <algorithm>
#include <limits>

namespace arvo {

namespace {

// Ties a name level to its list and to the text shown when that list has nothing to offer. The
// filler is display text only: the selection code turns it back into an empty name.
struct SNameLevel {
    int comboId;
    const char* filler;
};

// Devices, protocol stacks, interfaces and ports.
constexpr SNameLevel k_NameLevels[] = {
    {COpenDeviceDlg::k_IdDeviceName, "No Devices"},
    {COpenDeviceDlg::k_IdProtocolStackName, "No Protocol Stacks"},
    {COpenDeviceDlg::k_IdInterfaceName, "No Interfaces"},
    {COpenDeviceDlg::k_IdPortName, "No Ports"},
};

// Valid for Device (1) to Port (4), which map to entries 0 to 3. VirtualDevice (0) has no list of
// its own and must not be passed.
const SNameLevel& NameLevel(int level)
{
    return k_NameLevels[level - 1];
}

constexpr const char* k_UnsignedPrompt = "Please enter an unsigned integer.";

// An unsigned decimal number of at most 32 bits, blanks around it allowed.
bool ParseTimeout(const std::string& text, uint64_t& value)
{
    // For " 500 " position becomes 1 and end 3, so only the digits are read. A text that is empty
    // or all blanks gives npos and is refused before end is used.
    size_t position = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    if (position == std::string::npos)
        return false;
    uint64_t number = 0;
    for (; position <= end; ++position) {
        const char c = text[position];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<uint64_t>(c - '0');
        // Checking after each digit also keeps the 64-bit product from wrapping, as number is at
        // most 4294967295 before the next step. 4294967295 is accepted and 4294967296 refused;
        // value stays untouched on refusal.
        if (number > std::numeric_limits<uint32_t>::max())
            return false;  // the caller keeps 32 bits: a larger number would be cut silently
    }
    value = number;
    return true;
}

}  // namespace

COpenDeviceDlg::COpenDeviceDlg() : CDialogModel(k_Template, "Open Device", 222, 135)
{
    const char* labels[] = {"Device Name", "Protocol Stack Name", "Interface Name", "Port Name", "Baudrate"};
    const int combos[] = {k_IdDeviceName, k_IdProtocolStackName, k_IdInterfaceName, k_IdPortName, k_IdBaudrate};
    // Rows are 15 units apart, which puts the fifth label at 76 and its list at 72; the timeout
    // row below continues the step with 91 and 87.
    for (int row = 0; row < 5; ++row) {
        AddLabel(labels[row], 13, 16 + 15 * row);
        AddComboBox(combos[row], 86, 12 + 15 * row, 121, 130);
    }
    AddLabel("Timeout", 13, 91);
    AddEdit(k_IdTimeout, 86, 87, 55, 12);
    AddLabel("ms", 144, 91, 20);
    AddButton(k_IdOk, "&Open", 157, 110, 50, 14, true);
    AddButton(k_IdCancel, "&Cancel", 86, 110, 50, 14, false);
}

COpenDeviceDlg::~COpenDeviceDlg() = default;

void COpenDeviceDlg::Init(const Input& input)
{
    DeleteDeviceSettings();
    m_settings = input.records;
    // The records are replaced, but these names are added to those already held.
    m_virtualDeviceNames.insert(m_virtualDeviceNames.end(), input.virtualDeviceNames.begin(),
                                input.virtualDeviceNames.end());
    // initialNames starts at the device while m_chosen starts at the virtual device, hence the
    // shift by one.
    for (int level = Device; level <= Port; ++level)
        m_chosen[level] = input.initialNames[static_cast<size_t>(level - 1)];
    m_baudrate = input.initialBaudrate;
    m_timeout = input.timeoutMs;
}

COpenDeviceDlgInterface::Choice COpenDeviceDlg::GetChoice() const
{
    // The casts lose nothing: rates and default timeouts come from 32-bit fields, and ParseTimeout
    // refuses larger typed numbers.
    return {m_chosen, static_cast<uint32_t>(m_baudrate), static_cast<uint32_t>(m_timeout)};
}

void COpenDeviceDlg::DeleteDeviceSettings()
{
    m_settings.clear();
}

void COpenDeviceDlg::OnInitDialog()
{
    UpdateSelections();
}

void COpenDeviceDlg::OnDestroy()
{
    DeleteDeviceSettings();
}

// Empties the lists once and then adds the names of one virtual device after another, so the lists
// gather the paths of them all. The names selected in one pass are the wanted names of the next.
// Without virtual device names the loop does not run and the lists stay empty.
bool COpenDeviceDlg::UpdateSelections()
{
    for (const SNameLevel& level : k_NameLevels)
        ResetContent(level.comboId);
    ResetContent(k_IdBaudrate);
    bool result = true;
    for (const std::string& virtualDeviceName : m_virtualDeviceNames) {
        m_chosen[VirtualDevice] = virtualDeviceName;
        // The update stands left of && so that it runs even when result is already false.
        for (int level = Device; level <= Port; ++level)
            result = UpdateNameSelection(static_cast<Level>(level), m_chosen[level]) && result;
        result = UpdateBaudrateSelection(m_baudrate, m_timeout) && result;
    }
    // The loop leaves the last virtual device in m_chosen, which need not be the one that owns the
    // selected device.
    UpdateVirtualDeviceName();
    return result;
}

// Adds the names that records offer at this level under the path chosen above it, then selects
// one. For Interface (3) a record must agree with m_chosen at levels 0, 1 and 2. Empty names and
// names already listed are skipped. The callers pass m_chosen[level] as wanted, so a replaced name
// is at once part of the path the next level matches.
bool COpenDeviceDlg::UpdateNameSelection(Level level, std::string& wanted)
{
    const int combo = NameLevel(level).comboId;
    const std::string filler = NameLevel(level).filler;
    const int remembered = GetCurSel(combo);
    for (const CDeviceSettings& record : m_settings) {
        bool matches = true;
        for (int upper = VirtualDevice; upper < level && matches; ++upper)
            matches = record.m_names[static_cast<size_t>(upper)] == m_chosen[upper];
        const std::string& name = record.m_names[static_cast<size_t>(level)];
        if (!matches || name.empty())
            continue;
        const std::vector<std::string> present = GetEntryTexts(combo);
        if (std::find(present.begin(), present.end(), name) == present.end())
            AddString(combo, name);
    }
    if (GetCount(combo) == 0)
        AddString(combo, filler);

    const std::vector<std::string> entries = GetEntryTexts(combo);
    const auto found = std::find(entries.begin(), entries.end(), wanted);
    if (found != entries.end()) {
        SetCurSel(combo, static_cast<int>(found - entries.begin()));
        return true;
    }
    // The wanted name is not offered: keep the earlier position if it still exists, otherwise take
    // the first entry.
    SetCurSel(combo, remembered >= 0 && remembered < GetCount(combo) ? remembered : 0);
    const std::string selected = GetEntryText(combo, GetCurSel(combo));
    wanted = selected == filler ? std::string() : selected;
    return true;
}

// Returns the first record that agrees in all five names, or null. An empty chosen name matches a
// record whose name at that level is empty too, so a path without a port can still be found. The
// pointer refers into m_settings and is valid only until the records change.
const CDeviceSettings* COpenDeviceDlg::FindDeviceSettings() const
{
    for (const CDeviceSettings& record : m_settings) {
        bool matches = true;
        for (size_t level = 0; level < 5 && matches; ++level)
            matches = record.m_names[level] == m_chosen[level];
        if (matches)
            return &record;
    }
    return nullptr;
}

// Both callers pass m_baudrate and m_timeout themselves, so writing to the members here also
// changes the parameters.
bool COpenDeviceDlg::UpdateBaudrateSelection(uint64_t& baudrate, uint64_t& timeout)
{
    const CDeviceSettings* record = FindDeviceSettings();
    // Rates are recognised by their item data, not by the shown text; -1 means not listed.
    auto findData = [this](uint64_t data) {
        for (int position = 0; position < GetCount(k_IdBaudrate); ++position) {
            if (GetItemData(k_IdBaudrate, position) == data)
                return position;
        }
        return -1;
    };
    if (record != nullptr) {
        for (const CProtocolStackSettings& offered : record->m_furtherSettings) {
            if (findData(offered.baudrate) >= 0)
                continue;
            const int position = AddString(k_IdBaudrate, std::to_string(static_cast<int32_t>(offered.baudrate)));
            SetItemData(k_IdBaudrate, position, offered.baudrate);
        }
    }
    bool noBaudrate = false;
    // The "0" entry guarantees that there is something to select, so the last-entry fallback below
    // cannot become -1.
    if (GetCount(k_IdBaudrate) == 0) {
        SetItemData(k_IdBaudrate, AddString(k_IdBaudrate, "0"), 0);
        noBaudrate = true;
    }
    // Order of preference: the wanted rate, the record's default, the last entry. With 9600 and
    // 115200 listed, a wanted 0 and a default of 9600, the first search fails and the second
    // selects 9600.
    int selected = findData(baudrate);
    if (selected < 0 && record != nullptr)
        selected = findData(record->m_settings.baudrate);
    if (selected < 0)
        selected = GetCount(k_IdBaudrate) - 1;
    SetCurSel(k_IdBaudrate, selected);
    baudrate = GetItemData(k_IdBaudrate, selected);

    m_timeout = timeout;
    // A timeout of 0 stands for "not set" and takes the record's default.
    if (m_timeout == 0 && record != nullptr)
        m_timeout = record->m_settings.timeoutMs;
    // Without a rate the field shows 0 while m_timeout keeps its value. Field and m_timeoutEdit
    // must agree here, as OnOK compares against m_timeoutEdit to detect typing.
    m_timeoutEdit = noBaudrate ? 0 : m_timeout;
    SetWindowText(k_IdTimeout, std::to_string(m_timeoutEdit));
    return true;
}

// Takes the virtual device of the first record with the chosen device name; it stays empty if no
// record has that name.
void COpenDeviceDlg::UpdateVirtualDeviceName()
{
    m_chosen[VirtualDevice].clear();
    for (const CDeviceSettings& record : m_settings) {
        if (record.m_names[Device] == m_chosen[Device]) {
            m_chosen[VirtualDevice] = record.m_names[VirtualDevice];
            return;
        }
    }
}

// Rebuilds what depends on the changed level. The virtual device is settled first because matching
// starts with it. Names chosen further down stay wanted and survive if the new path offers them
// too.
void COpenDeviceDlg::OnNameChosen(Level level)
{
    const int combo = NameLevel(level).comboId;
    const int selection = GetCurSel(combo);
    if (selection < 0)
        return;
    const std::string text = GetEntryText(combo, selection);
    m_chosen[level] = text == NameLevel(level).filler ? std::string() : text;
    if (level == Device)
        UpdateVirtualDeviceName();
    for (int lower = level + 1; lower <= Port; ++lower)
        ResetContent(NameLevel(lower).comboId);
    ResetContent(k_IdBaudrate);
    // Zero makes UpdateBaudrateSelection look for the new path's defaults instead of carrying over
    // the old path's values.
    m_baudrate = 0;
    m_timeout = 0;
    for (int lower = level + 1; lower <= Port; ++lower)
        UpdateNameSelection(static_cast<Level>(lower), m_chosen[lower]);
    UpdateBaudrateSelection(m_baudrate, m_timeout);
}

void COpenDeviceDlg::OnSelEndOk(int id)
{
    for (int level = Device; level <= Port; ++level) {
        if (NameLevel(level).comboId == id) {
            OnNameChosen(static_cast<Level>(level));
            return;
        }
    }
    // Choosing a rate changes neither the names nor the timeout.
    if (id == k_IdBaudrate && GetCurSel(k_IdBaudrate) >= 0)
        m_baudrate = GetItemData(k_IdBaudrate, GetCurSel(k_IdBaudrate));
}

bool COpenDeviceDlg::ExchangeTimeoutFromField()
{
    uint64_t value = 0;
    if (!ParseTimeout(GetWindowText(k_IdTimeout), value)) {
        ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk), k_UnsignedPrompt);
        return false;
    }
    m_timeoutEdit = value;
    return true;
}

void COpenDeviceDlg::OnKillFocus(int id)
{
    if (id != k_IdTimeout)
        return;
    // The result can be ignored: after refused text m_timeoutEdit still holds the last accepted
    // number, and m_timeout takes that.
    ExchangeTimeoutFromField();
    m_timeout = m_timeoutEdit;
}

void COpenDeviceDlg::OnOK()
{
    // Must be read before the exchange, which overwrites m_timeoutEdit. An untouched field leaves
    // m_timeout alone, even where the field shows 0 for want of a rate.
    const uint64_t shown = m_timeoutEdit;
    if (!ExchangeTimeoutFromField())
        return;  // the prompt was shown; the dialog stays open
    // Enter in the field ends the dialog without the field losing the focus: take a typed value.
    if (m_timeoutEdit != shown)
        m_timeout = m_timeoutEdit;
    EndDialog(k_IdOk);
}

}  // namespace arvo
