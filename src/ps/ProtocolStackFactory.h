// src/ps/ProtocolStackFactory.h
#pragma once

// The five protocol stacks by name: the list of their names and the factory that makes a new,
// unlisted stack for a name (without regard to case), with its prebuilt commands, its error
// producer and, for the serial stacks, its hot-plug manager.

#include "ps/ProtocolStackBase.h"

#include <memory>
#include <string>
#include <vector>

namespace arvo {

/// Clears the list and appends "DRAVO_RS232", "DRAVO SERIAL V2", "CANopen", "INFOTEAM SERIAL",
/// "EtherCAT-CoE"; true.
bool GetSupportedProtocolStackNames(std::vector<std::string>& names);

/// A new stack named in its own spelling; false, nothing made, for an unknown name.
bool CreateProtocolStack(const std::string& name, std::unique_ptr<CProtocolStackBase>& stack);

}  // namespace arvo
