// src/recorder/ui/DisplayChannelDataContextMenu.cpp
#include "recorder/ui/DisplayChannelDataContextMenu.h"

#include "platform/HookSlot.h"
#include "recorder/ui/RecorderCmdDlg.h"

#include <utility>

namespace arvo {

namespace {

// Turns one right click into one command on the dialog. Track builds the item list from the
// dialog's scaling state, hands it to the view kept in a process-wide slot, and passes the id it
// gets back to RunCommand, which calls into the dialog. The dialog is borrowed, so it must outlive
// the menu object.
CHookSlot<CDisplayChannelDataContextMenu::View>& ViewSlot()
{
    static CHookSlot<CDisplayChannelDataContextMenu::View> slot;
    return slot;
}

}  // namespace

CDisplayChannelDataContextMenu::View CDisplayChannelDataContextMenu::SetView(View view)
{
    return ViewSlot().Set(std::move(view));
}

CDisplayChannelDataContextMenu::~CDisplayChannelDataContextMenu() = default;

int CDisplayChannelDataContextMenu::Track(const void* ownerWindow, CPoint screenPoint)
{
    // A null owner stops before AddItems, so the items of an earlier call stay in place.
    if (ownerWindow == nullptr || !AddItems()) {
        return 0;
    }
    const View view = ViewSlot().Get();
    const int chosen = view ? view(m_items, screenPoint) : 0;
    RunCommand(chosen);
    return chosen;
}

bool CDisplayChannelDataContextMenu::AddItems()
{
    m_items.clear();
    if (m_dialog == nullptr) {
        return false;
    }
    // Read once so that two items agree: with automatic scaling on, Auto Scale is checked and
    // Setup Scale Values is disabled.
    const bool autoScale = m_dialog->IsAutoScale();
    m_items = {
        {kIdLoad, "Load Recorded Data", false, true},
        {kIdSaveAndExport, "Save && Export Recorded Data", false, true},
        {0, "", false, true},
        {kIdAutoScale, "Auto Scale", autoScale, true},
        {kIdSetupScale, "Setup Scale Values", false, !autoScale},
    };
    return true;
}

// Does not look at the enabled flags; 0 or an unknown id does nothing.
void CDisplayChannelDataContextMenu::RunCommand(int id)
{
    if (m_dialog == nullptr) {
        return;
    }
    switch (id) {
    case kIdLoad:
        m_dialog->LoadRecordedData();
        break;
    case kIdSaveAndExport:
        m_dialog->SaveAndExportRecordedData();
        break;
    case kIdSetupScale:
        m_dialog->SetupScale();
        break;
    case kIdAutoScale:
        m_dialog->SetAutoScale(!m_dialog->IsAutoScale());
        break;
    // AddItems offers no item with this id, so it comes from a view or a direct caller.
    case kIdConfigureRecorder:
        m_dialog->ConfigureRecorder();
        break;
    default:
        break;
    }
}

}  // namespace arvo
