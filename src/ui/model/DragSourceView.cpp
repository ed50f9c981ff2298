#include "ui/model/DragSourceView.h"

#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"

namespace arvo {

void RunDragInView(const std::string& format, const std::vector<uint8_t>& data)
{
    const auto drag = reinterpret_cast<ArvoUiStartDragFunction>(ResolveUiEntryPoint(ARVO_UI_START_DRAG));
    if (drag != nullptr)
        (void)drag(format.c_str(), data.data(), data.size());  // a drag that cannot start ends at once
}

}  // namespace arvo
