// bench/SerialBenchDevice.h
// The simulated device of the serial benchmarks on a pseudo-terminal, opened through the exports:
// the ARVO4 on serial V2 ("DRAVO SERIAL V2"), or the first-generation ARVO on serial V1
// ("DRAVO_RS232").
#pragma once

#include "sim/ArvoDevice.h"
#include "sim/CanSideNode.h"
#include "sim/SimulatedDevice.h"

#include "ArvoCmd.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace arvo::bench {

inline constexpr uint16_t k_SerialBenchNode = 1;

// The device serving its pseudo-terminal in real time, or none when no terminal could be had.
inline std::unique_ptr<arvosim::CSimulatedDevice> StartSerialBenchDevice(bool serialV1)
{
    auto clock = std::make_unique<arvosim::CScaledClock>(1.0);
    auto device = serialV1
                      ? std::make_unique<arvosim::CSimulatedDevice>(
                            std::move(clock), k_SerialBenchNode, arvosim::ModelWithNodeBehind<arvosim::CArvoDevice>(0))
                      : std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_SerialBenchNode);
    device->SetProtocol(serialV1 ? arvosim::ESerialProtocol::V1 : arvosim::ESerialProtocol::V2);
    if (!device->StartOnPty()) {
        return nullptr;
    }
    return device;
}

// The key handle of the device's port at 115200 baud and the time-out, or null (closed again when
// the settings were refused).
inline ArvoHandle OpenSerialBenchDevice(const arvosim::CSimulatedDevice& device, bool serialV1, uint32_t timeoutMs)
{
    unsigned int code = 0;
    ArvoHandle handle = VCS_OpenDevice(serialV1 ? "ARVO" : "ARVO4", serialV1 ? "DRAVO_RS232" : "DRAVO SERIAL V2",
                                       "RS232", device.PtyPath().c_str(), &code);
    if (handle != nullptr && VCS_SetProtocolStackSettings(handle, 115200, timeoutMs, &code) == 0) {
        VCS_CloseDevice(handle, &code);
        return nullptr;
    }
    return handle;
}

// Reads a 4-byte object of the device's node; false when the call failed.
inline bool ReadSerialBenchObject(ArvoHandle handle, uint16_t index, uint32_t& value)
{
    value = 0;
    uint32_t read = 0;
    unsigned int code = 0;
    return VCS_GetObject(handle, k_SerialBenchNode, index, 0, &value, sizeof value, &read, &code) != 0;
}

inline constexpr uint16_t k_SerialBenchDeviceType = 0x1000;

// The device on its pseudo-terminal with its port open and answering (its device type read once),
// or, with `error` saying why, no handle (and no port left open).
struct SSerialBenchLine {
    std::unique_ptr<arvosim::CSimulatedDevice> device;
    ArvoHandle handle = nullptr;
    const char* error = nullptr;
};

inline SSerialBenchLine OpenAnsweringSerialBenchLine(bool serialV1, uint32_t timeoutMs)
{
    SSerialBenchLine line;
    line.device = StartSerialBenchDevice(serialV1);
    if (line.device == nullptr) {
        line.error = "no pseudo-terminal";
        return line;
    }
    line.handle = OpenSerialBenchDevice(*line.device, serialV1, timeoutMs);
    uint32_t deviceType = 0;
    if (line.handle == nullptr || !ReadSerialBenchObject(line.handle, k_SerialBenchDeviceType, deviceType)) {
        if (line.handle != nullptr) {
            unsigned int code = 0;
            VCS_CloseDevice(line.handle, &code);
        }
        line.handle = nullptr;
        line.error = "the device does not open";
    }
    return line;
}

// The value below which `share` of the values lie (0 for none).
inline double PercentileOf(std::vector<double> values, double share)
{
    if (values.empty()) {
        return 0;
    }
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

}  // namespace arvo::bench
