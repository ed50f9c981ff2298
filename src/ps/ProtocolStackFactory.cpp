// src/ps/ProtocolStackFactory.cpp
#include "ps/ProtocolStackFactory.h"

#include "ps/ProtocolNames.h"
#include "ps/ProtocolStacks.h"

#include <functional>

namespace arvo {

namespace {

struct SStackEntry {
    const char* name;
    std::function<std::unique_ptr<CProtocolStackBase>()> make;
    uint32_t plugInSettleTimeMs;  // 0: no hot-plug manager
};

template <class Stack>
std::unique_ptr<CProtocolStackBase> Make()
{
    return std::make_unique<Stack>();
}

const SStackEntry k_Stacks[] = {
    {k_ProtocolStack_DravoSerialV1, Make<CProtocolStack_DravoSerialV1>, 500},
    {k_ProtocolStack_DravoSerialV2, Make<CProtocolStack_DravoSerialV2>, 500},
    {k_ProtocolStack_CANopen, Make<CProtocolStack_CANopen>, 0},
    {k_ProtocolStack_InfoteamSerial, Make<CProtocolStack_InfoteamSerial>, 5000},
    {k_ProtocolStack_EtherCAT, Make<CProtocolStack_EtherCAT>, 0},
};

}  // namespace

bool GetSupportedProtocolStackNames(std::vector<std::string>& names)
{
    names.clear();
    for (const SStackEntry& entry : k_Stacks) {
        names.emplace_back(entry.name);
    }
    return true;
}

bool CreateProtocolStack(const std::string& name, std::unique_ptr<CProtocolStackBase>& stack)
{
    for (const SStackEntry& entry : k_Stacks) {
        if (!IsSameProtocolName(entry.name, name)) {
            continue;
        }
        auto made = entry.make();
        if (entry.plugInSettleTimeMs != 0) {
            made->CreatePlugInManager(entry.plugInSettleTimeMs);
        }
        stack = std::move(made);
        return true;
    }
    return false;
}

}  // namespace arvo
