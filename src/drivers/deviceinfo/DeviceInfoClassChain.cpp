// src/drivers/deviceinfo/DeviceInfoClassChain.cpp
#include "drivers/deviceinfo/DeviceInfoClassChain.h"

namespace arvo {

void PrependClassName(std::string& classChain, std::string_view className)
{
    classChain.insert(0, "-" + std::string(className));
}

bool ClassChainIsKindOf(const std::string& classChain, std::string_view name)
{
    return !name.empty() && classChain.find("-" + std::string(name) + "-") != std::string::npos;
}

std::string ClassChainTypeName(const std::string& classChain)
{
    if (classChain.size() < 2) {
        return {};
    }
    const size_t end = classChain.find('-', 1);
    if (end == std::string::npos) {
        return {};
    }
    std::string name = classChain.substr(0, end);
    const size_t first = name.find_first_not_of('-');
    return first == std::string::npos ? std::string() : name.substr(first);
}

std::string NumberedDeviceName(const std::string& name, int32_t number)
{
    return number == -1 ? name : name + " " + std::to_string(number);
}

}  // namespace arvo
