// sim/CanSimulatedDevice.cpp
#include "sim/CanSimulatedDevice.h"

#include <chrono>
#include <vector>

namespace arvosim {

// Runs a controller model as a node on a virtual bus. The constructors end in the one that takes a
// factory, which builds the model on the owned clock. Start joins the bus and launches Run, which
// hands each received frame to the node under m_mutex and sends the answers after releasing it.
// Stop ends that thread before leaving the bus.
CCanSimulatedDevice::CCanSimulatedDevice(uint8_t nodeId, double timeScale)
    : CCanSimulatedDevice(std::make_unique<CScaledClock>(timeScale), nodeId)
{}

CCanSimulatedDevice::CCanSimulatedDevice(std::unique_ptr<CSimClock> clock, uint8_t nodeId)
    : CCanSimulatedDevice(std::move(clock), nodeId, [](const CSimClock& on, uint8_t node) {
          return std::make_unique<CArvo4Device>(on, node);
      })
{}

CCanSimulatedDevice::CCanSimulatedDevice(std::unique_ptr<CSimClock> clock, uint8_t nodeId,
                                         const ControllerFactory& factory)
    : m_clock(std::move(clock)), m_device(factory(*m_clock, nodeId)), m_node(*m_device)
{}

CCanSimulatedDevice::~CCanSimulatedDevice()
{
    Stop();
}

bool CCanSimulatedDevice::Start(const std::string& bus)
{
    Stop();
    if (!m_member.Join(bus)) {
        return false;
    }
    // Set before the thread starts, or Run could find it false and return at once.
    m_running = true;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CCanSimulatedDevice::Stop()
{
    if (!m_thread.joinable()) {
        return;
    }
    // Cleared before the interrupt, so the Receive that wakes is followed by a loop test that
    // fails.
    m_running = false;
    m_member.Interrupt();
    m_thread.join();
    m_member.Leave();
}

void CCanSimulatedDevice::Run()
{
    std::vector<SCanBusFrame> answers;
    while (m_running) {
        SCanBusFrame frame;
        if (!m_member.Receive(frame, std::chrono::seconds(1))) {
            continue;
        }
        {
            std::lock_guard lock(m_mutex);
            m_node.HandleFrame(frame, answers);
        }
        for (const SCanBusFrame& answer : answers) {
            (void)m_member.Send(answer);
        }
        if (!answers.empty()) {
            ++m_frames;
        }
    }
}

}  // namespace arvosim
