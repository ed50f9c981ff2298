// src/dcs/DeviceFactory.cpp
#include "dcs/DeviceFactory.h"

#include "dcs/DeviceFamilies.h"
#include "dcs/Device_Arvo4.h"
#include "util/NameSelection.h"

namespace arvo {

namespace {

template <class TDevice>
std::unique_ptr<CDeviceBase> MakeDevice()
{
    return std::make_unique<TDevice>();
}

struct SDeviceKind {
    const char* name;
    std::unique_ptr<CDeviceBase> (*make)();
};

const SDeviceKind k_DeviceKinds[] = {
    {"ARVO", &MakeDevice<CDevice_Arvo>},     {"ARVO2", &MakeDevice<CDevice_Arvo2>},
    {"ARVO3", &MakeDevice<CDevice_Arvo3>},   {"ARVO4", &MakeDevice<CDevice_Arvo4>},
    {"ORBIK", &MakeDevice<CDevice_Orbik>},   {"ARVO P", &MakeDevice<CDevice_Brel>},
    {"ARVO2 P", &MakeDevice<CDevice_Brel2>}, {"ZELTA", &MakeDevice<CDevice_Zelta>},
    {"PELIRA", &MakeDevice<CDevice_Pelira>}, {"VOSK", &MakeDevice<CDevice_Vosk>},
    {"YELVO", &MakeDevice<CDevice_Yelvo>},
};

}  // namespace

bool GetSupportedDeviceNames(std::vector<std::string>& names)
{
    names.clear();
    for (const SDeviceKind& kind : k_DeviceKinds) {
        names.emplace_back(kind.name);
    }
    return true;
}

bool CreateDevice(std::string_view deviceName, std::unique_ptr<CDeviceBase>& device)
{
    for (const SDeviceKind& kind : k_DeviceKinds) {
        if (IsSameName(kind.name, deviceName)) {
            device = kind.make();
            return device != nullptr;
        }
    }
    return false;
}

}  // namespace arvo
