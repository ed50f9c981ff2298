// src/firmware/download/DownloadCommands.h
#pragma once

// The commands both families' download communications send through the communication model:
// object reads and writes for a layer parameter stack, raw reads and writes on the interface
// ("RS232" or "USB", exact names), and the layer parameters they look up.

#include <cstdint>
#include <string>

namespace arvo {

class CCommandRoot;
class CLayerParameterStack;
class CCommunicationModelInterface;

namespace download_commands {

inline constexpr int32_t k_ModelLayer = 0;   // the settings of the key handle's own port
inline constexpr int32_t k_DeviceLayer = 3;  // "NodeId", "PositionAddr", "StationId"

/// GetObject for the stack; copies at most `count` bytes of the answer into the buffer.
bool ReadObject(CCommunicationModelInterface& model, uint64_t keyHandle, const CLayerParameterStack& stack,
                uint16_t index, uint8_t subIndex, void* buffer, uint32_t count, uint32_t* errorCode);
/// SetObject for the stack; a masked value reads "***" in the command's trace lines.
bool WriteObject(CCommunicationModelInterface& model, uint64_t keyHandle, const CLayerParameterStack& stack,
                 uint16_t index, uint8_t subIndex, const void* data, uint32_t count, uint32_t* errorCode,
                 bool masked = false);
/// Pushes a device-layer set holding "NodeId" (1 byte).
void PushNodeId(CLayerParameterStack& stack, uint8_t nodeId);
/// A device-layer parameter of `size` bytes: from the stack's device-layer set when it holds
/// it, else the model's parameter of the key handle. False when neither has it.
bool FindDeviceParameter(CCommunicationModelInterface* model, uint64_t keyHandle,
                         const CLayerParameterStack& stack, const char* name, void* value, uint32_t size);
/// Raw bytes on the interface named `interfaceName`: read exactly `count` bytes (what came is
/// copied, the rest zeroed) or write them all; any other interface sends nothing and fails.
bool ReadRaw(CCommunicationModelInterface& model, uint64_t keyHandle, const std::string& interfaceName,
             void* buffer, uint32_t count, uint32_t* errorCode);
bool WriteRaw(CCommunicationModelInterface& model, uint64_t keyHandle, const std::string& interfaceName,
              const void* data, uint32_t count, uint32_t* errorCode);
/// The command's error code into the caller's pointer, when one was given.
void TakeErrorCode(const CCommandRoot& command, uint32_t* errorCode);
/// A 32-bit return value of the command; 0 when it has none.
uint32_t ReturnU32(const CCommandRoot& command, int32_t index);

}  // namespace download_commands
}  // namespace arvo
