#pragma once

// Device-layer commands of the VOSK and YELVO drives: both classes define the same commands by
// id and differ only in class identity. No command names a node; it travels as a layer parameter.

#include "catalogue/Command_DCS.h"

#include <cstdint>

namespace arvo {

class CCommand_DCS_Vosk : public CCommand_DCS {
public:
    /// Builds the command and defines it by id (an unknown id leaves an empty command).
    explicit CCommand_DCS_Vosk(uint32_t id);

    /// Resets the command to an empty layer-3 command, then defines `id`; false for an id the
    /// class does not know, which leaves the command empty.
    bool InitCommand(uint32_t id);

    // Each definer knows one group of ids; any other id changes nothing and gives false.
    bool InitObjectDictionaryCommand(uint32_t id);
    bool InitNetworkManagementCommand(uint32_t id);
    bool InitGeneralGatewayCommand(uint32_t id);
    bool InitLayerSettingServicesCommand(uint32_t id);
};

class CCommand_DCS_Yelvo : public CCommand_DCS {
public:
    /// Builds the command and defines it by id (an unknown id leaves an empty command).
    explicit CCommand_DCS_Yelvo(uint32_t id);

    /// The same definitions as CCommand_DCS_Vosk::InitCommand.
    bool InitCommand(uint32_t id);
};

}  // namespace arvo
