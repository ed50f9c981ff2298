// src/recorder/ui/DisplayChannelDataContextMenu.h
#pragma once

// The context menu of the recorded-data dialog: loading and saving recorded data, automatic
// scaling on or off, and the scale dialog (offered only while automatic scaling is off). One menu
// object serves one right click; a view shows the items and answers the chosen command.

#include "recorder/plot/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace arvo {

class CRecorderCmdDlg;

class CDisplayChannelDataContextMenu {
public:
    enum CommandId : int {
        kIdLoad = 101,
        kIdSaveAndExport = 102,
        kIdSetupScale = 103,
        kIdAutoScale = 104,
        kIdConfigureRecorder = 105,
    };
    /// One item; id 0 is a separator.
    struct SItem {
        int id = 0;
        std::string text;
        bool checked = false;
        bool enabled = true;
    };
    /// Shows the items at the screen point and answers the chosen command id (0 for none).
    using View = std::function<int(const std::vector<SItem>& items, CPoint screenPoint)>;
    static View SetView(View view);

    CDisplayChannelDataContextMenu() = default;
    virtual ~CDisplayChannelDataContextMenu();
    CDisplayChannelDataContextMenu(const CDisplayChannelDataContextMenu&) = delete;
    CDisplayChannelDataContextMenu& operator=(const CDisplayChannelDataContextMenu&) = delete;

    void SetDialog(CRecorderCmdDlg* dialog) { m_dialog = dialog; }
    /// Builds the items, shows them and runs the chosen command; the command id, 0 when nothing
    /// was chosen or there is no owner window (or no view).
    int Track(const void* ownerWindow, CPoint screenPoint);
    /// The five items by the dialog's state; false without a dialog.
    bool AddItems();
    void RunCommand(int id);
    const std::vector<SItem>& GetItems() const { return m_items; }

private:
    CRecorderCmdDlg* m_dialog = nullptr;  // not owned
    std::vector<SItem> m_items;
};

}  // namespace arvo
