// src/api/ParameterValidator.cpp
#include "api/ParameterValidator.h"

#include "api/ErrorCodeOut.h"
#include "core/ErrorCodes.h"

#include <cctype>
#include <string_view>

namespace arvo {

namespace {

bool IsBlank(char character)
{
    return std::isspace(static_cast<unsigned char>(character)) != 0;
}

}  // namespace

bool CParameterValidator::CheckOpenDeviceNames(const char* deviceName, const char* protocolStackName,
                                               const char* interfaceName, const char* portName, uint32_t* errorCode)
{
    const struct {
        const char* name;
        uint32_t codeWhenMissing;
    } checks[] = {
        {deviceName, k_Error_BadDeviceName},
        {protocolStackName, k_Error_BadProtocolStackName},
        {interfaceName, k_Error_BadInterfaceName},
        {portName, k_Error_BadPortName},
    };
    for (const auto& check : checks) {
        if (check.name == nullptr) {
            SetErrorCodeOut(errorCode, check.codeWhenMissing);
            return false;
        }
    }
    SetErrorCodeOut(errorCode, k_Error_NoError);
    return true;
}

std::optional<std::string> CParameterValidator::TrimName(const char* text)
{
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string_view name(text);
    while (!name.empty() && IsBlank(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && IsBlank(name.back())) {
        name.remove_suffix(1);
    }
    return std::string(name);
}

std::array<std::optional<std::string>, 4> CParameterValidator::TrimNames(const char* deviceName,
                                                                         const char* protocolStackName,
                                                                         const char* interfaceName,
                                                                         const char* portName)
{
    return {TrimName(deviceName), TrimName(protocolStackName), TrimName(interfaceName), TrimName(portName)};
}

}  // namespace arvo
