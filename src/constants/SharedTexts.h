// src/constants/SharedTexts.h
#pragma once

// Texts that units of several subsystems compare with or pass on byte for byte: the tag that
// opens a recorded-data file, the names of the three CAN networks of a controller with
// programmable logic and the EtherCAT addressing parameters of the device layer. The node-id
// parameter name ("NodeId", k_NodeId) lives with the other one-byte device-layer parameter names
// in constants/ParameterNames.h.

namespace arvo {

// First string of a recorded-data file; a file whose first string differs in any byte is refused.
extern const char k_RecordedDataFileTag[];  // "rdaFileVersion_1.00"

// Network 0, 1 and 2 of a controller with programmable logic.
extern const char k_MasterNetwork[];    // "Master Network"
extern const char k_InternalNetwork[];  // "Internal Network"
extern const char k_SlaveNetwork[];     // "Slave Network"; also the stem of networks above 2

// Device-layer parameters of an EtherCAT device, two bytes each. In the header, as the other
// layer-parameter names: each command looks them up, and a lookup then knows their length.
inline constexpr char k_StationId[] = "StationId";        // station address, keys the mailbox counters
inline constexpr char k_PositionAddr[] = "PositionAddr";  // position on the EtherCAT network

}  // namespace arvo
