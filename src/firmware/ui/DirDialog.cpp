// src/firmware/ui/DirDialog.cpp
#include "firmware/ui/DirDialog.h"

#include "platform/HookSlot.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "util/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace arvo {

namespace {

CHookSlot<CDirDialog::View>& ViewSlot()
{
    static CHookSlot<CDirDialog::View> slot;
    return slot;
}

CDirDialog& DialogOf(void* context)
{
    return *static_cast<CDirDialog*>(context);
}

int AskSelChanged(void* context, const char* path, char* status, size_t statusSize)
{
    std::string text;
    const bool allowed = DialogOf(context).SelChanged(path != nullptr ? path : "", text);
    if (status != nullptr && statusSize > 0) {
        const size_t length = std::min(text.size(), statusSize - 1);
        std::memcpy(status, text.data(), length);
        status[length] = 0;
    }
    return allowed ? 1 : 0;
}

// The view of the view library, when a display and the library are there.
CDirDialog::View ViewLibraryView()
{
    const auto choose = reinterpret_cast<ArvoUiChooseFolderFunction>(ResolveUiEntryPoint(ARVO_UI_CHOOSE_FOLDER));
    if (choose == nullptr)
        return {};
    return [choose](CDirDialog& dialog, void* /*ownerWindow*/) {
        const std::string banner = dialog.GetBanner();
        ArvoUiFolderModel model{&dialog,
                                banner.c_str(),
                                dialog.windowTitle.c_str(),
                                dialog.initialSelection.c_str(),
                                dialog.statusFlag,
                                AskSelChanged,
                                [](void* context, const char* path) { DialogOf(context).resultPath = path; }};
        return choose(&model) == 1;
    };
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
    // A chooser that was not shown tells its export why: its "nothing chosen" is nobody's answer.
    return AskInView([&] {
               View view = ViewSlot().Get();
               if (!view)
                   view = ViewLibraryView();
               if (!view) {
                   WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("FolderChooser"),
                            "Folder chooser without user interface: nothing chosen");
                   return false;
               }
               // A chosen item without a file-system path counts as nothing chosen.
               return view(*this, ownerWindow) && !resultPath.empty();
           })
               ? 1
               : 0;
}

}  // namespace arvo
