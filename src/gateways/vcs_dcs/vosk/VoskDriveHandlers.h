// src/gateways/vcs_dcs/vosk/VoskDriveHandlers.h
#pragma once

// The drive-level handlers that the VOSK and the YELVO drive gateways share: one table from
// application command id to a handler on the family base, so that both dispatchers run the very
// same bodies. Only the family's own gateway sources include it.

#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/vosk/GatewayVCStoVosk.h"

#include <cstdint>

namespace arvo::vosk {

using Handler = handler_rows::Handler<CGatewayVCStoVosk>;

/// The drive handler of an application command id, null for an id the drive level leaves to
/// others (it then stays Idle).
Handler FindDriveHandler(uint32_t commandId);

/// The drive-level dispatch of a VOSK or YELVO gateway: under the gateway lock, the layer
/// parameters handed down and the id's handler run.
bool DispatchDriveCommand(CGatewayVCStoVosk& gateway, CCommandRoot* command, const DeviceLayerPath& path);

}  // namespace arvo::vosk
