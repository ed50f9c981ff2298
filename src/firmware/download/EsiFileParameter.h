// src/firmware/download/EsiFileParameter.h
#pragma once

// The EtherCAT slave information the download writes into the controller to start its state
// machine again: read from a firmware package (".bin") or a device description (".xdd").

#include "firmware/package/EtherCatDeviceDescriptionFile.h"

#include <array>
#include <cstdint>
#include <string>

namespace arvo {

class CEsiFileParameter {
public:
    virtual ~CEsiFileParameter() = default;

    bool Load(const std::string& fileName);
    bool GetIdentity(uint32_t& productCode, uint32_t& revisionNumber) const;
    bool GetSyncManagers(uint64_t& mailboxOut, uint64_t& mailboxIn, uint64_t& outputs, uint64_t& inputs) const;
    bool GetBootStrap(uint64_t& bootStrap) const;

private:
    bool LoadFromPackage(const std::string& fileName);

    CEtherCatDeviceDescriptionFile m_description;
};

}  // namespace arvo
