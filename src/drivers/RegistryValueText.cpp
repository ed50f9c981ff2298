// src/drivers/RegistryValueText.cpp
#include "drivers/RegistryValueText.h"

#include "platform/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace arvo {

namespace {

int32_t CodeOf(RegistryStatus status)
{
    return status == RegistryStatus::NotFound ? k_RegistryErrorNotFound : k_RegistryErrorFailed;
}

}  // namespace

int32_t ReadRegistryValueText(const std::string& subkey, const std::string& valueName, std::string& text)
{
    text.clear();
    CRegistryKey key;
    RegistryStatus status = CRegistryKey::Open(RegistryHive::LocalMachine, subkey, key);
    if (status != RegistryStatus::Ok) {
        return CodeOf(status);
    }
    RegistryValue value;
    status = key.QueryValue(valueName, value);
    if (status != RegistryStatus::Ok) {
        return CodeOf(status);
    }
    if (value.type == RegistryValueType::String) {
        const auto end = std::find(value.data.begin(), value.data.end(), uint8_t{0});
        text.assign(value.data.begin(), end);
    } else if (value.type == RegistryValueType::Dword && value.data.size() == sizeof(uint32_t)) {
        uint32_t number = 0;
        std::memcpy(&number, value.data.data(), sizeof number);
        char formatted[16];
        std::snprintf(formatted, sizeof formatted, "0x%.8X", number);
        text = formatted;
    }
    return 0;
}

}  // namespace arvo
