// sim/CanSimulatedDevice.h
#pragma once

#include "sim/Arvo4Device.h"
#include "sim/Arvo4Objects.h"
#include "sim/CanOpenNode.h"
#include "sim/CanVirtualBus.h"
#include "sim/SimClock.h"
#include "sim/SimulatedController.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace arvosim {

// A simulated ARVO4 on a virtual CAN bus, answering as a CANopen node on a background thread.
class CCanSimulatedDevice {
public:
    // A device on the real clock, `timeScale` times as fast.
    explicit CCanSimulatedDevice(uint8_t nodeId = arvo4::kDefaultNodeId, double timeScale = 1.0);
    // A device on a clock of the caller's.
    CCanSimulatedDevice(std::unique_ptr<CSimClock> clock, uint8_t nodeId);
    // Another controller model (the ARVO4 by default) on a clock of the caller's.
    CCanSimulatedDevice(std::unique_ptr<CSimClock> clock, uint8_t nodeId, const ControllerFactory& factory);
    ~CCanSimulatedDevice();
    CCanSimulatedDevice(const CCanSimulatedDevice&) = delete;
    CCanSimulatedDevice& operator=(const CCanSimulatedDevice&) = delete;

    // Joins the bus and starts answering; false when the bus cannot be joined.
    bool Start(const std::string& bus);
    // What was wrong with the bus folders when Start last failed on them; "" otherwise.
    const std::string& FolderFailure() const { return m_member.FolderFailure(); }
    // Stops answering and leaves the bus; the device can be started again.
    void Stop();

    // Runs `action` on the device model under its lock; TModel names the model's class.
    template <typename TModel = CArvo4Device, typename F>
    auto WithDevice(F&& action)
    {
        std::lock_guard lock(m_mutex);
        return action(dynamic_cast<TModel&>(*m_device));
    }
    // Frames that got an answer so far.
    uint64_t FramesAnswered() const { return m_frames.load(); }

private:
    void Run();

    std::unique_ptr<CSimClock> m_clock;
    std::unique_ptr<CSimulatedController> m_device;
    CCanOpenNode m_node;
    std::mutex m_mutex;  // guards the device model and the node
    CCanBusMember m_member;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<uint64_t> m_frames{0};
};

}  // namespace arvosim
