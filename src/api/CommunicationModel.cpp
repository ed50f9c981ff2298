#include "api/CommunicationModel.h"

#include "api/LayerStackBuilder.h"
#include "api/LayerWiring.h"
#include "api/VirtualCommandSet_DialogManager.h"
#include "api/VirtualCommandSet_Manager.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace arvo {

namespace {

// Ids of the models' own registries start above the small fixed ids that stand-alone managers
// use, and are never handed out twice in a process.
constexpr uint32_t k_FirstModelManagerId = 0x10000;

int32_t NextModelManagerId()
{
    static std::atomic<uint32_t> next{k_FirstModelManagerId};
    return static_cast<int32_t>(next.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace

CCommunicationModel::CCommunicationModel() = default;

CCommunicationModel::~CCommunicationModel() = default;

bool CCommunicationModel::BuildLayerStack()
{
    InstallLayerWiring();
    SetVirtualCommandSetManager(nullptr);
    // Each build gets a registry of its own, whatever the model's address.
    const int32_t managerId = NextModelManagerId();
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
