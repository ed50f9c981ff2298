// src/firmware/ui/SelectFirmwareInfoDlg.h
#pragma once

// The dialog in which the user picks one entry of a firmware package that holds several: a
// drop-down list of the entries, the chosen entry's meaning, version numbers and date, its ReadMe
// text, OK and Cancel. This is the dialog's model; a view installed by the user interface shows
// it. Without a view (a host without display) the dialog answers Cancel.

#include "firmware/package/FirmwareInfo.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CSelectFirmwareInfoDlg {
public:
    static constexpr int k_Template = 1047;
    static constexpr const char* k_Caption = "Select Firmware ";

    // Runs the dialog modally on the calling thread and answers kButtonOk or kButtonCancel. The
    // view drives the model: SelectEntry on a close-up of the list, OnReadMe, then its answer.
    using View = std::function<int(CSelectFirmwareInfoDlg& dialog)>;
    static View SetView(View view);

    CSelectFirmwareInfoDlg() = default;
    CSelectFirmwareInfoDlg(const CSelectFirmwareInfoDlg&) = delete;
    CSelectFirmwareInfoDlg& operator=(const CSelectFirmwareInfoDlg&) = delete;
    virtual ~CSelectFirmwareInfoDlg();

    /// Reads the entries of the package and their summaries; the package is closed afterwards.
    void Load(const std::string& packagePath);
    /// Fills the list and shows the first entry, runs the view; kButtonOk or kButtonCancel.
    int DoModal();
    void ClearInfos();

    /// Puts the list's entries in and shows the first one.
    void FillList();
    /// Shows the entry at the list position; false, nothing changed, when there is none.
    bool ShowInfo(int position);
    /// The list closed up on the entry at the position.
    void SelectEntry(int position);
    /// Shows the chosen entry's ReadMe text; an error box when it cannot be read.
    void OnReadMe();

    const std::vector<std::string>& GetListEntries() const { return m_listEntries; }
    const std::string& GetSelectedEntry() const { return m_selectedEntry; }
    int GetSelection() const { return m_selection; }
    const std::string& GetMeaningText() const { return m_meaningText; }
    const std::string& GetSoftwareVersionText() const { return m_softwareVersionText; }
    const std::string& GetHardwareVersionText() const { return m_hardwareVersionText; }
    const std::string& GetApplicationNumberText() const { return m_applicationNumberText; }
    const std::string& GetApplicationVersionText() const { return m_applicationVersionText; }
    const std::string& GetDateText() const { return m_dateText; }

private:
    std::string CurrentListText() const;

    std::string m_applicationNumberText;
    std::string m_applicationVersionText;
    std::string m_dateText;
    std::string m_hardwareVersionText;
    std::string m_meaningText;
    std::string m_softwareVersionText;
    int m_selection = -1;
    std::string m_selectedEntry;
    std::string m_packagePath;
    std::list<std::string> m_entryNames;
    // The entries whose summary could be read, in package order, with their names.
    std::vector<std::pair<std::string, std::unique_ptr<CFirmwareInfo>>> m_infos;
    std::vector<std::string> m_listEntries;
    bool m_windowOpen = false;  // between the list's filling and the dialog's end
};

}  // namespace arvo
