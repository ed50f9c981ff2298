#include "api/SearchDialogs.h"

#include "platform/HookSlot.h"

#include <utility>

namespace arvo {

namespace {

CHookSlot<CSearchDialogs::Creator>& CreatorSlot()
{
    static CHookSlot<CSearchDialogs::Creator> slot;
    return slot;
}

}  // namespace

CSearchDialogInterface::~CSearchDialogInterface() = default;

std::unique_ptr<CSearchDialogInterface> CSearchDialogs::Create(Kind kind)
{
    const Creator creator = CreatorSlot().Get();
    return creator ? creator(kind) : nullptr;
}

CSearchDialogs::Creator CSearchDialogs::SetCreator(Creator creator)
{
    return CreatorSlot().Set(std::move(creator));
}

}  // namespace arvo
