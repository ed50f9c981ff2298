/*
 * Runs the drive and PLC dialogs with one body of code, which differs only by the SLook passed to
 * the constructor. Init collects the names, OnInitDialog fills both lists and reads their
 * selections, and OnSelEndOk reads a list again when the user picks from it. The results sit in
 * m_chosenName and m_nodeId, ready for GetChoice.
 */
#include "ui/model/OpenNodeDlg.h"

#include <algorithm>
#include <cstdlib>

namespace arvo {

COpenNodeDlg::COpenNodeDlg(const SLook& look)
    : CDialogModel(look.templateId, look.caption, 171, 74), m_nameListId(look.nameListId), m_filler(look.filler)
{
    AddLabel(look.label, 13, look.labelY);
    AddComboBox(m_nameListId, 70, 12, 90, 130);
    // Only the labels follow labelY: 14 puts this one at 29 and 16 puts it at 31, while the lists
    // stay at 12 and 27.
    AddLabel("Node-ID", 13, look.labelY + 15);
    AddComboBox(k_IdNodeId, 70, 27, 90, 126);
    AddButton(k_IdOk, "&Open", 55, 50, 50, 14, true);
    AddButton(k_IdCancel, "&Cancel", 110, 50, 50, 14, false);
}

COpenNodeDlg::~COpenNodeDlg() = default;

COpenDriveDlg::COpenDriveDlg() : COpenNodeDlg({7684, "Open Drive Communication", 7688, "Drive Name", 14, "No Drive"}) {}

COpenPlcDlg::COpenPlcDlg() : COpenNodeDlg({7685, "Open PLC Communication", 7687, "PLC Name", 16, "No Plc"}) {}

void COpenNodeDlg::Init(const std::vector<std::string>& deviceNames)
{
    // Adds to the names already held rather than replacing them.
    m_offeredNames.insert(m_offeredNames.end(), deviceNames.begin(), deviceNames.end());
}

// The lists must be filled before the two reads, which give the dialog a valid choice even if the
// user opens neither list.
void COpenNodeDlg::OnInitDialog()
{
    UpdateSelections();
    OnNameChosen();
    OnNodeIdChosen();
}

void COpenNodeDlg::UpdateSelections()
{
    ResetContent(m_nameListId);
    ResetContent(k_IdNodeId);
    // front() needs at least one name; without any, the name list is left empty.
    if (!m_offeredNames.empty()) {
        std::string wanted = m_offeredNames.front();
        UpdateNameSelection(wanted);
        m_chosenName = m_offeredNames.front();
    }
    UpdateNodeIdSelection();
}

// On return wanted holds the name really selected, or an empty text for the filler. If the wanted
// name is not listed, the earlier position is kept when it still exists, otherwise the first entry
// is taken.
void COpenNodeDlg::UpdateNameSelection(std::string& wanted)
{
    const int remembered = GetCurSel(m_nameListId);
    // Each offered name once, in the offered order.
    for (const std::string& name : m_offeredNames) {
        const std::vector<std::string> present = GetEntryTexts(m_nameListId);
        if (std::find(present.begin(), present.end(), name) == present.end())
            AddString(m_nameListId, name);
    }
    if (GetCount(m_nameListId) == 0)
        AddString(m_nameListId, m_filler);
    const std::vector<std::string> entries = GetEntryTexts(m_nameListId);
    const auto found = std::find(entries.begin(), entries.end(), wanted);
    if (found != entries.end())
        SetCurSel(m_nameListId, static_cast<int>(found - entries.begin()));
    else
        SetCurSel(m_nameListId, remembered >= 0 && remembered < GetCount(m_nameListId) ? remembered : 0);
    const std::string selected = GetEntryText(m_nameListId, GetCurSel(m_nameListId));
    wanted = selected == m_filler ? std::string() : selected;
}

void COpenNodeDlg::UpdateNodeIdSelection()
{
    // Position 0 holds "Node 1" and position 126 "Node 127", so the first entry preselects node id
    // 1.
    for (int nodeId = 1; nodeId <= 127; ++nodeId)
        AddString(k_IdNodeId, "Node " + std::to_string(nodeId));
    SetCurSel(k_IdNodeId, 0);
}

void COpenNodeDlg::OnNameChosen()
{
    const int selection = GetCurSel(m_nameListId);
    if (selection < 0)
        return;
    const std::string text = GetEntryText(m_nameListId, selection);
    m_chosenName = text == m_filler ? std::string() : text;
}

void COpenNodeDlg::OnNodeIdChosen()
{
    const int selection = GetCurSel(k_IdNodeId);
    if (selection < 0)
        return;
    const std::string text = GetEntryText(k_IdNodeId, selection);
    // Skips the five characters of "Node ", so "Node 42" gives "42" and then 42; the prefix
    // written by UpdateNodeIdSelection must keep that length. A shorter text gives an empty
    // number, which strtol reads as 0. The listed ids end at 127 and fit the 8-bit member.
    const std::string number = text.size() > 5 ? text.substr(5) : std::string();
    m_nodeId = static_cast<uint8_t>(std::strtol(number.c_str(), nullptr, 10));
}

void COpenNodeDlg::OnSelEndOk(int id)
{
    // The name list's id is set per dialog at run time, so it cannot be a case label.
    if (id == m_nameListId)
        OnNameChosen();
    else if (id == k_IdNodeId)
        OnNodeIdChosen();
}

}  // namespace arvo
