// tests/support/ScriptedCanPort.h
#pragma once

// A CAN port below the real CANopen gateways: an interface manager that keeps every frame
// transmitted, answers through the test's responder, and hands queued frames to filtered
// receives, waiting for one up to the receive's timeout. The bus traffic, in order, can be
// written as a capture file of SocketCAN frames. Scoped installers put these ports and the real
// CANopen gateways in place.

#include "ps/PsFakes.h"

#include "catalogue/Command_I_CAN.h"
#include "ps/GatewayCANopenToI.h"
#include "ps/GatewayCANopenToVendors.h"
#include "ps/ProtocolStackManager.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace arvo::testing {

struct SCanFrame {
    uint32_t cobId = 0;
    std::vector<uint8_t> data;  // as many bytes as the length says
    bool remote = false;
    uint8_t dlc = 0;  // of a remote frame; a data frame's is its data's size

    uint8_t Length() const { return remote ? dlc : static_cast<uint8_t>(data.size()); }
    bool operator==(const SCanFrame& other) const
    {
        return cobId == other.cobId && remote == other.remote && Length() == other.Length() &&
               (remote || data == other.data);
    }
};

// Readable frames in test failures: "0x601 [8] 40 64 60 ..." or "0x281 remote [8]".
inline void PrintTo(const SCanFrame& frame, std::ostream* out)
{
    char text[8];
    std::snprintf(text, sizeof(text), "0x%X", frame.cobId);
    *out << text << (frame.remote ? " remote" : "") << " [" << int(frame.Length()) << "]";
    for (const uint8_t byte : frame.data) {
        std::snprintf(text, sizeof(text), " %02X", byte);
        *out << text;
    }
}

class CScriptedCanPort : public CFakeInterfaceManager {
public:
    using Responder = std::function<std::vector<SCanFrame>(const SCanFrame& sent)>;

    explicit CScriptedCanPort(int32_t instanceId = 0) : CFakeInterfaceManager(instanceId) { openedTimeoutMs = 30; }

    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        if (command == nullptr) {
            return false;
        }
        switch (command->GetCommandId()) {
        case 0x10001:
            return Transmit(*command);
        case 0x10003:
            return Receive(*command);
        default:
            return CFakeInterfaceManager::ExecuteCommand(command, 0, 0);
        }
    }
    bool ResetPort(uint64_t, CErrorInfo*) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_incoming.clear();
        ++m_resets;
        m_operations.push_back("reset");
        return true;
    }
    // An exchange's hold of the port goes into the log with the operations it spans; as the real
    // manager's, one is held at a time, and a hold begun inside it is refused.
    bool BeginExchange(uint64_t) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_exchangeHeld) {
            return false;
        }
        m_exchangeHeld = true;
        m_operations.push_back("begin");
        return true;
    }
    void EndExchange() override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_exchangeHeld = false;
        m_operations.push_back("end");
    }

    /// A frame that arrives on the bus by itself.
    void Push(SCanFrame frame)
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_incoming.push_back(std::move(frame));
        }
        m_arrived.notify_all();
    }

    std::vector<SCanFrame> Sent()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_sent;
    }
    int Receives()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_receives;
    }
    /// Every frame sent or handed to a receive, in bus order.
    std::vector<SCanFrame> Traffic()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_traffic;
    }
    /// The port operations in order ("begin", "reset", "transmit", "receive", "end"), taken away.
    std::vector<std::string> TakeOperations()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return std::exchange(m_operations, {});
    }

    Responder respond;
    bool failTransmit = false;

private:
    bool Transmit(CCommandRoot& command)
    {
        SCanFrame frame;
        uint32_t rtr = 0;
        command.GetParameterData(0, &frame.cobId, sizeof(frame.cobId));
        command.GetParameterData(1, &rtr, sizeof(rtr));
        command.GetParameterData(2, &frame.dlc, sizeof(frame.dlc));
        frame.remote = (rtr & 1U) != 0;
        if (!frame.remote) {
            frame.data.assign(frame.dlc, 0);
            command.GetParameterData(3, frame.data.data(), frame.dlc);
        }
        if (failTransmit) {
            CErrorInfo error;
            error.SetErrorCode(k_Error_CanTransmitFrame);
            command.SetStatus(false, &error);
            return false;
        }
        std::vector<SCanFrame> answers = respond ? respond(frame) : std::vector<SCanFrame>{};
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_operations.push_back("transmit");
            m_sent.push_back(frame);
            m_traffic.push_back(frame);
            m_incoming.insert(m_incoming.end(), answers.begin(), answers.end());
        }
        m_arrived.notify_all();
        command.SetStatus(true, nullptr);
        return true;
    }

    bool Receive(CCommandRoot& command)
    {
        uint32_t filter = 0;
        command.GetParameterData(0, &filter, sizeof(filter));
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_receives;
        m_operations.push_back("receive");
        auto match = m_incoming.end();
        m_arrived.wait_for(lock, std::chrono::milliseconds(command.GetTimeout()), [&] {
            match = std::find_if(m_incoming.begin(), m_incoming.end(),
                                 [filter](const SCanFrame& f) { return f.cobId == filter && !f.remote; });
            return match != m_incoming.end();
        });
        if (match == m_incoming.end()) {
            lock.unlock();
            CErrorInfo error;
            error.SetErrorCode(k_Error_CanReceiveFrame);
            command.SetStatus(false, &error);
            return false;
        }
        const SCanFrame frame = *match;
        m_incoming.erase(match);
        m_traffic.push_back(frame);
        lock.unlock();
        const uint32_t rtr = 0;
        const uint8_t dlc = frame.Length();
        uint8_t data[8] = {};
        std::copy_n(frame.data.begin(), std::min<size_t>(frame.data.size(), 8), data);
        command.SetReturnParameterData(0, &frame.cobId, sizeof(frame.cobId));
        command.SetReturnParameterData(1, &rtr, sizeof(rtr));
        command.SetReturnParameterData(2, &dlc, sizeof(dlc));
        command.SetReturnParameterData(3, data, sizeof(data));
        command.SetStatus(true, nullptr);
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<SCanFrame> m_sent;
    std::vector<SCanFrame> m_traffic;
    std::deque<SCanFrame> m_incoming;
    std::vector<std::string> m_operations;
    bool m_exchangeHeld = false;
    int m_receives = 0;
    int m_resets = 0;
};

/// Writes frames as a capture file of link type 227 (SocketCAN): per frame the identifier in
/// network byte order, the length, three reserved bytes and eight data bytes.
inline bool WriteSocketCanCapture(const std::string& path, const std::vector<SCanFrame>& frames)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    auto le32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    std::vector<uint8_t> bytes;
    le32(bytes, 0xA1B2C3D4);                  // magic, microsecond stamps
    bytes.insert(bytes.end(), {2, 0, 4, 0});  // version 2.4
    le32(bytes, 0);                           // time zone
    le32(bytes, 0);                           // accuracy
    le32(bytes, 65535);                       // snap length
    le32(bytes, 227);
    uint32_t second = 0;
    for (const SCanFrame& frame : frames) {
        le32(bytes, second++);
        le32(bytes, 0);
        le32(bytes, 16);
        le32(bytes, 16);
        const uint32_t id = frame.cobId | (frame.remote ? 0x40000000U : 0U);
        bytes.insert(bytes.end(), {static_cast<uint8_t>(id >> 24), static_cast<uint8_t>(id >> 16),
                                   static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id), frame.Length(), 0, 0, 0});
        uint8_t data[8] = {};
        std::copy_n(frame.data.begin(), std::min<size_t>(frame.data.size(), 8), data);
        bytes.insert(bytes.end(), data, data + 8);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Makes every new interface manager of the protocol layer a scripted CAN port; keeps the last one.
class CScopedCanPorts {
public:
    CScopedCanPorts()
    {
        m_previous = CInterfaceManagerCreator::SetCreator([this](int32_t instanceId) {
            auto port = std::make_unique<CScriptedCanPort>(instanceId);
            std::lock_guard<std::mutex> guard(m_mutex);
            m_last = port.get();
            return port;
        });
    }
    ~CScopedCanPorts() { CInterfaceManagerCreator::SetCreator(m_previous); }
    CScopedCanPorts(const CScopedCanPorts&) = delete;
    CScopedCanPorts& operator=(const CScopedCanPorts&) = delete;

    CScriptedCanPort* Last()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_last;
    }

private:
    std::mutex m_mutex;
    CScriptedCanPort* m_last = nullptr;  // owned by the stack
    CInterfaceManagerCreator::Creator m_previous;
};

// The real CANopen gateways of the protocol layer for the span of a test.
class CScopedCANopenGateways {
public:
    CScopedCANopenGateways()
    {
        Install<CGatewayCANopenToI>(k_GatewayCANopenToI);
        Install<CGatewayCANopenToNI>(k_GatewayCANopenToNI);
        Install<CGatewayCANopenToIXXAT>(k_GatewayCANopenToIXXAT);
        Install<CGatewayCANopenToVector>(k_GatewayCANopenToVector);
        Install<CGatewayCANopenToKvaser>(k_GatewayCANopenToKvaser);
    }
    ~CScopedCANopenGateways()
    {
        for (auto& [name, previous] : m_previous) {
            CProtocolGatewayFactory::SetInterfaceGatewayCreator(name, previous);
        }
    }
    CScopedCANopenGateways(const CScopedCANopenGateways&) = delete;
    CScopedCANopenGateways& operator=(const CScopedCANopenGateways&) = delete;

private:
    template <class Gateway>
    void Install(std::string_view name)
    {
        m_previous.emplace_back(std::string(name), CProtocolGatewayFactory::SetInterfaceGatewayCreator(
                                                       name, [] { return std::make_unique<Gateway>(); }));
    }
    std::vector<std::pair<std::string, CProtocolGatewayFactory::InterfaceGatewayCreator>> m_previous;
};

// The real "CANopen" stack of `stacks` over a scripted port ("IXXAT", "CAN0"), with the real
// CANopen gateways in place for its span: the stack's key, and the port it opened.
struct SScriptedCANopenStack {
    explicit SScriptedCANopenStack(int32_t instanceId) : stacks(instanceId) {}

    /// False when the stack or its port could not be made.
    bool Open()
    {
        if (!stacks.InitProtocolStack("CANopen", nullptr)) {
            return false;
        }
        key = stacks.OpenProtocolStack("CANopen", "IXXAT", "CAN0", nullptr);
        port = ports.Last();
        return key != 0 && port != nullptr;
    }

    CScopedCanPorts ports;
    CScopedCANopenGateways gateways;
    CProtocolStackManager stacks;
    uint64_t key = 0;
    CScriptedCanPort* port = nullptr;  // owned by the stack
};

}  // namespace arvo::testing
