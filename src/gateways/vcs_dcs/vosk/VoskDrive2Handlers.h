// src/gateways/vcs_dcs/vosk/VoskDrive2Handlers.h
#pragma once

// The commands that the VOSK and YELVO Drive2 gateways add to the drive level: position compare,
// the interpolated position buffer, the master encoder and step/direction parameters. One table
// serves both families. Only the family's own gateway sources include it.

#include "gateways/vcs_dcs/vosk/GatewayVCStoVosk.h"

namespace arvo::vosk {

/// The Drive2-level dispatch: under the gateway lock, the layer parameters handed down and the
/// id's handler run; an id this level lacks stays Idle and gives false.
bool DispatchDrive2Command(CGatewayVCStoVosk& gateway, CCommandRoot* command, const DeviceLayerPath& path);

}  // namespace arvo::vosk
