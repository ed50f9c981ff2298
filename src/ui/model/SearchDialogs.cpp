/*
 * Keeps the installable creator functions in function-local statics, which exist from their first
 * use whatever the order of static initialization, and calls them to make the dialogs.
 */
#include "ui/model/SearchDialogs.h"

#include "platform/HookSlot.h"

#include <utility>

namespace arvo {

namespace {

CHookSlot<CSearchDialogs::Creator>& CreatorSlot()
{
    static CHookSlot<CSearchDialogs::Creator> slot;
    return slot;
}

CHookSlot<CSearchDialogs::SubCreator>& SubCreatorSlot()
{
    static CHookSlot<CSearchDialogs::SubCreator> slot;
    return slot;
}

}  // namespace

CSearchDialogInterface::~CSearchDialogInterface() = default;

CSubSearchDialogInterface::~CSubSearchDialogInterface() = default;

std::unique_ptr<CSearchDialogInterface> CSearchDialogs::Create(Kind kind)
{
    // The local copy stays valid during the call even if the creator installs another one. It is
    // tested because calling an empty std::function throws.
    const Creator creator = CreatorSlot().Get();
    return creator ? creator(kind) : nullptr;
}

CSearchDialogs::Creator CSearchDialogs::SetCreator(Creator creator)
{
    return CreatorSlot().Set(std::move(creator));
}

std::unique_ptr<CSubSearchDialogInterface> CSearchDialogs::CreateSub()
{
    const SubCreator creator = SubCreatorSlot().Get();
    return creator ? creator() : nullptr;
}

CSearchDialogs::SubCreator CSearchDialogs::SetSubCreator(SubCreator creator)
{
    return SubCreatorSlot().Set(std::move(creator));
}

}  // namespace arvo
