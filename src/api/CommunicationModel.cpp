#include "api/CommunicationModel.h"

#include "api/LayerStackBuilder.h"
#include "api/LayerWiring.h"
#include "api/VirtualCommandSet_DialogManager.h"
#include "api/VirtualCommandSet_Manager.h"

#include <new>

namespace arvo {

CCommunicationModel::CCommunicationModel() = default;

CCommunicationModel::~CCommunicationModel() = default;

bool CCommunicationModel::BuildLayerStack()
{
    InstallLayerWiring();
    SetVirtualCommandSetManager(nullptr);
    // Each model has a registry of its own: the id comes from the model's address.
    const auto managerId = static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)));
    try {
        SetVirtualCommandSetManager(std::make_unique<CVirtualCommandSet_Manager>(managerId));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (RegisterDefaultPaths(*GetVirtualCommandSetManager()) == 0) {
        return false;
    }
    SetDialogManager(nullptr);
    try {
        SetDialogManager(std::make_unique<CVirtualCommandSet_DialogManager>());
    } catch (const std::bad_alloc&) {
        // the model then keeps no dialog manager
    }
    return true;
}

}  // namespace arvo
