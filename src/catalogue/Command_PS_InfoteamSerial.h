#pragma once

// Protocol-layer commands of the Infoteam serial protocol: package transactions, single chunks,
// received data and the abort.

#include "catalogue/Command_PS.h"

#include <cstdint>

namespace arvo {

class CCommand_PS_InfoteamSerial : public CCommand_PS {
public:
    /// An empty layer-2 command; the owner defines it with InitCommand.
    CCommand_PS_InfoteamSerial();

    /// Resets the command to an empty layer-2 command, then defines `id`; false for an id the
    /// class does not know, which leaves the command empty.
    bool InitCommand(uint32_t id);

    /// Initial values of "Infoteam Serial Protocol ReceiveData": both numbers zero, "Data" empty.
    void InitReceiveDataValues();
};

}  // namespace arvo
