// src/platform/DeviceRoot.cpp
#include "platform/DeviceRoot.h"

#include <cstdlib>

namespace arvo {

std::string DeviceRootPath(const std::string& systemPath)
{
    const char* root = std::getenv("ARVO_DEVICE_ROOT");
    if (root == nullptr || *root == '\0') {
        return systemPath;
    }
    std::string path = root;
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path + systemPath;
}

}  // namespace arvo
