/*
 * Turns a name into a new virtual device by walking one constant table that pairs each name with
 * the function building its class. The list of names is derived from the same table at compile
 * time, so a new row extends lookup and list together, in the same order. The caller owns each
 * device made; nothing here keeps one.
 */
#include "vcs/VirtualDeviceFactory.h"

#include "util/StdStr.h"
#include "vcs/VirtualDevice.h"

#include <array>
#include <new>
#include <string>

namespace arvo {

namespace {

using KindCreator = std::unique_ptr<CVirtualDeviceBase> (*)();

template <class Kind>
std::unique_ptr<CVirtualDeviceBase> MakeKind()
{
    return std::make_unique<Kind>();
}

struct KindEntry {
    std::string_view name;
    KindCreator create;
};

constexpr KindEntry kKinds[] = {
    {"DRIVE", &MakeKind<CVirtualDevice_Drive>},    {"VAVAD 2", &MakeKind<CVirtualDevice_Drive2>},
    {"DRIVE 3", &MakeKind<CVirtualDevice_Drive3>}, {"CONTROLLER", &MakeKind<CVirtualDevice_Controller>},
    {"AXIS", &MakeKind<CVirtualDevice_Axis>},      {"PLC", &MakeKind<CVirtualDevice_Plc>},
    {"PLC 2", &MakeKind<CVirtualDevice_Plc2>},     {"SERVO", &MakeKind<CVirtualDevice_Servo>},
};

constexpr auto kKindNames = [] {
    std::array<std::string_view, std::size(kKinds)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = kKinds[i].name;
    }
    return names;
}();

}  // namespace

std::unique_ptr<CVirtualDeviceBase> CVirtualDeviceFactory::CreateVirtualDevice(std::string_view name)
{
    // The copy supplies the terminating zero the C-string comparison needs, which a string_view
    // may lack; the table names are literals and end in one already.
    const std::string wanted(name);
    for (const KindEntry& kind : kKinds) {
        if (StringCompareNoCase(wanted.c_str(), kind.name.data()) == 0) {
            try {
                return kind.create();
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
        }
    }
    return nullptr;
}

std::span<const std::string_view> CVirtualDeviceFactory::GetVirtualDeviceNames()
{
    return kKindNames;
}

}  // namespace arvo
