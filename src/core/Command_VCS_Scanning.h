// src/core/Command_VCS_Scanning.h
#pragma once

// Application-layer command group 0xD: identity reading, identify, and node id, station id and
// transfer rate configuration.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_Scanning : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_Scanning(uint32_t id);
    ~CCommand_VCS_Scanning() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitIdentityCommand(uint32_t id);  // k_Vcs_ScanningReadVendorId..k_Vcs_ReadSerialNumber,
                                            // k_Vcs_IsIdentifySupported..k_Vcs_StopIdentify
    // k_Vcs_ReadNodeId..k_Vcs_WriteStationId, k_Vcs_ReadTransferRate..k_Vcs_ScanningWaitForReboot
    bool InitNodeConfigurationCommand(uint32_t id);
};

}  // namespace arvo
