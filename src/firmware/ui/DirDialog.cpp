// src/firmware/ui/DirDialog.cpp
#include "firmware/ui/DirDialog.h"

#include "platform/HookSlot.h"
#include "util/Log.h"

#include <cctype>

namespace arvo {

namespace {

CHookSlot<CDirDialog::View>& ViewSlot()
{
    static CHookSlot<CDirDialog::View> slot;
    return slot;
}

}  // namespace

CDirDialog::View CDirDialog::SetView(View view)
{
    return ViewSlot().Set(std::move(view));
}

bool CDirDialog::SelChanged(const std::string& /*selectedPath*/, std::string& statusText)
{
    statusText.clear();
    return true;
}

int CDirDialog::DoBrowse(void* ownerWindow)
{
    while (!initialSelection.empty() && std::isspace(static_cast<unsigned char>(initialSelection.back())))
        initialSelection.pop_back();
    if (!initialSelection.empty() && initialSelection.back() == '/')
        initialSelection.pop_back();
    const View view = ViewSlot().Get();
    if (!view) {
        WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("FolderChooser"),
                 "Folder chooser without user interface: nothing chosen");
        return 0;
    }
    // A chosen item without a file-system path counts as nothing chosen.
    return view(*this, ownerWindow) && !resultPath.empty() ? 1 : 0;
}

}  // namespace arvo
