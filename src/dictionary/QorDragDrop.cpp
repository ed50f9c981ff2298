#include "dictionary/QorDragDrop.h"

#include "platform/Archive.h"
#include "platform/UiHook.h"

namespace arvo {

std::vector<uint8_t> CQorDragDrop::BuildPayload()
{
    CArchive archive;
    archive << static_cast<uint8_t>(1);
    return archive.GetBytes();
}

bool CQorDragDrop::StartDrag()
{
    RunDragSource(k_ClipboardFormat, BuildPayload());
    return true;
}

}  // namespace arvo
