#pragma once

// Protocol-layer commands of the "EtherCAT-CoE" stack: datagrams, CoE SDO transfers and FoE
// requests whose headers are parameters, and the mailbox unlock service.

#include "catalogue/Command_PS.h"

#include <cstdint>

namespace arvo {

class CCommand_PS_EtherCAT : public CCommand_PS {
public:
    /// An empty layer-2 command; the owner defines it with InitCommand.
    CCommand_PS_EtherCAT();

    /// Resets the command to an empty layer-2 command, then defines `id`; false for an id the
    /// class does not know, which leaves the command empty.
    bool InitCommand(uint32_t id);

    // Each definer knows one group of ids; any other id changes nothing and gives false.
    bool InitDatagramCommand(uint32_t id);
    bool InitSdoDownloadCommand(uint32_t id);
    bool InitSdoUploadCommand(uint32_t id);
    bool InitSdoAbortCommand(uint32_t id);
    bool InitFoeCommand(uint32_t id);
};

}  // namespace arvo
