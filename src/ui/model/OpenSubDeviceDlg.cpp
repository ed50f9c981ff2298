/*
 * Serves three independent lists with the same code, driven by the k_Lists table. A row's member
 * pointers say which vector of m_offered fills the list and which text of m_chosen receives the
 * selection. Init must come before the dialog starts, because OnInitDialog fills the lists from
 * m_offered.
 */
#include "ui/model/OpenSubDeviceDlg.h"

namespace arvo {

// In the order the dialog fills and reads them.
const COpenSubDeviceDlg::SList COpenSubDeviceDlg::k_Lists[3] = {
    {k_IdProtocolStackName, "No Protocol Stack", &Input::protocolStackNames, &Choice::protocolStackName},
    {k_IdDeviceName, "No Subdevice", &Input::deviceNames, &Choice::deviceName},
    {k_IdBitRate, "No Bit Rate", &Input::bitRates, &Choice::bitRate},
};

COpenSubDeviceDlg::COpenSubDeviceDlg() : CDialogModel(k_Template, "Open Subdevice", 182, 93)
{
    AddLabel("Device Name", 13, 14);
    AddComboBox(k_IdDeviceName, 86, 12, 83, 105);
    AddLabel("Protocol Stack Name", 13, 31);
    AddComboBox(k_IdProtocolStackName, 86, 29, 83, 56);
    AddLabel("Bit Rate", 13, 48);
    AddComboBox(k_IdBitRate, 86, 46, 83, 56);
    AddButton(k_IdOk, "&Open", 66, 66, 50, 14, true);
    AddButton(k_IdCancel, "&Cancel", 119, 66, 50, 14, false);
}

COpenSubDeviceDlg::~COpenSubDeviceDlg() = default;

void COpenSubDeviceDlg::Init(const Input& input)
{
    m_offered = input;
}

void COpenSubDeviceDlg::OnInitDialog()
{
    // Reading back right after filling makes the first entries the choice if the user changes
    // nothing.
    for (const SList& list : k_Lists) {
        UpdateSelection(list);
        OnChosen(list);
    }
}

void COpenSubDeviceDlg::UpdateSelection(const SList& list)
{
    ResetContent(list.id);
    // Empty texts are dropped, but repeated ones stay, in the caller's order.
    for (const std::string& text : m_offered.*list.offered) {
        if (!text.empty())
            AddString(list.id, text);
    }
    // The filler ensures that position 0 exists for the selection below.
    if (GetCount(list.id) == 0)
        AddString(list.id, list.filler);
    SetCurSel(list.id, 0);
}

void COpenSubDeviceDlg::OnChosen(const SList& list)
{
    const int selection = GetCurSel(list.id);
    if (selection < 0)
        return;
    const std::string text = GetEntryText(list.id, selection);
    // The filler is handed back as an empty text, so the caller never receives "No Bit Rate" as a
    // rate.
    m_chosen.*list.chosen = text == list.filler ? std::string() : text;
}

void COpenSubDeviceDlg::OnSelEndOk(int id)
{
    for (const SList& list : k_Lists) {
        if (list.id == id)
            OnChosen(list);
    }
}

}  // namespace arvo
