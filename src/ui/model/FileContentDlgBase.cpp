// src/ui/model/FileContentDlgBase.cpp
#include "ui/model/FileContentDlgBase.h"

#include "platform/HookSlot.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "ui/model/DialogModel.h"
#include "util/Log.h"

#include <utility>

namespace arvo {

namespace {

CHookSlot<CFileContentDlgBase::View>& FileContentDlgBaseViewSlot()
{
    static CHookSlot<CFileContentDlgBase::View> slot;
    return slot;
}

CFileContentDlgBase::View FileContentDlgBaseViewLibraryView()
{
    const auto show = reinterpret_cast<ArvoUiShowContentFunction>(ResolveUiEntryPoint(ARVO_UI_SHOW_CONTENT));
    if (show == nullptr)
        return {};
    return [show](const SFileContentView& view) {
        const std::string shown = view.text.c_str();  // up to the first zero byte
        ArvoUiContentModel model{view.title.c_str(), shown.c_str(), view.html ? 1 : 0, view.width,
                                 view.height, view.tabStops.data(), static_cast<int>(view.tabStops.size())};
        (void)show(&model);  // a view that can show nothing ends the viewer as closed
    };
}

}  // namespace

CFileContentDlgBase::~CFileContentDlgBase() = default;

CFileContentDlgBase::View CFileContentDlgBase::SetView(View view)
{
    return FileContentDlgBaseViewSlot().Set(std::move(view));
}

std::string CFileContentDlgBase::GetTitle() const
{
    if (!m_caption.empty())
        return m_caption;
    std::string title = k_ContentOfTitle;
    return title.replace(title.find("%s"), 2, m_fileName);
}

int CFileContentDlgBase::DoModal()
{
    // A failed load leaves the viewer open with what it has, as a failed read in a shown window would.
    (void)LoadContent();
    View view = FileContentDlgBaseViewSlot().Get();
    if (!view)
        view = FileContentDlgBaseViewLibraryView();
    if (view) {
        view(GetView());
    } else {
        WriteLog(LogMessageType::Info, CUserDefinedMessageLevel("FileContent"),
                 "Viewer \"" + GetTitle() + "\" without user interface: answered OK");
    }
    return k_IdOk;
}

}  // namespace arvo
