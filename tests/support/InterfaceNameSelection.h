// tests/support/InterfaceNameSelection.h
#pragma once

// The whole interface name selection of a device and protocol stack, read through the export
// as a host reads it: from the start until the end flag.

#include "ArvoCmd.h"

#include <string>
#include <vector>

namespace arvo::test {

inline std::vector<std::string> InterfaceNameSelection(const char* deviceName, const char* protocolStackName,
                                                       unsigned int& code)
{
    std::vector<std::string> names;
    ArvoBool end = 0;
    for (ArvoBool start = 1; !end; start = 0) {
        char name[128] = {};
        if (!VCS_GetInterfaceNameSelection(deviceName, protocolStackName, start, name, sizeof name, &end, &code)) {
            break;
        }
        names.emplace_back(name);
    }
    return names;
}

}  // namespace arvo::test
