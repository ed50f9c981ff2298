#pragma once

// Device-layer commands of the ARVO2 controllers; the device-layer command sets of several
// other families list these as well.

#include "catalogue/Command_DCS.h"

#include <cstdint>

namespace arvo {

class CCommand_DCS_Arvo2 : public CCommand_DCS {
public:
    /// Builds the command and defines it by id (an unknown id leaves an empty command).
    explicit CCommand_DCS_Arvo2(uint32_t id);

    /// Resets the command to an empty layer-3 command, then defines `id`; false for an id the
    /// class does not know, which leaves the command empty.
    bool InitCommand(uint32_t id);

    // Each definer knows one group of ids; any other id changes nothing and gives false.
    bool InitObjectDictionaryCommand(uint32_t id);
    bool InitNetworkManagementCommand(uint32_t id);
    bool InitGeneralGatewayCommand(uint32_t id);
    bool InitLayerSettingServicesCommand(uint32_t id);
};

}  // namespace arvo
