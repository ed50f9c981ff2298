// tests/support/SerialV2Port.h
#pragma once

// A serial port below the real serial V2 gateways: an interface manager that keeps every frame
// written and answers through the test's responder, handing the answer out in the chunks the
// responder chose (an empty chunk is a read that timed out). A peer codec for the tests packs
// and unpacks frames; scoped installers put these ports and the real gateway leaves in place.

#include "ps/PsFakes.h"

#include "catalogue/Command_I.h"
#include "ps/DravoSerialV2Frame.h"
#include "ps/GatewayDravoSerialV2ToIPC.h"
#include "ps/GatewayDravoSerialV2ToRS232.h"
#include "ps/GatewayDravoSerialV2ToUSB.h"
#include "platform/QuietLine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace arvo::testing {

using Bytes = std::vector<uint8_t>;

// The wire bytes of a frame (the same layout the gateway builds, for answers).
inline Bytes SerialV2Frame(uint8_t opCode, Bytes data)
{
    CDravoSerialV2Frame frame;
    return frame.BuildFrame(opCode, data) ? frame.GetBytes() : Bytes{};
}

// Opcode and data of a written request frame, or nothing when it is not one well-formed frame.
struct SSerialV2Request {
    uint8_t opCode = 0;
    Bytes data;
};
inline std::optional<SSerialV2Request> ParseSerialV2Request(const Bytes& wire)
{
    CDravoSerialV2Frame frame;
    frame.BeginReceive(0);
    for (const uint8_t byte : wire) {
        uint32_t code = 0;
        const auto step = frame.Receive(byte, code);
        if (step == CDravoSerialV2Frame::EReceive::Failed) {
            return std::nullopt;
        }
        if (step == CDravoSerialV2Frame::EReceive::Complete) {
            return SSerialV2Request{frame.GetOpCode(), frame.GetReceivedData()};
        }
    }
    return std::nullopt;
}

class CSerialV2Port : public CFakeInterfaceManager {
public:
    using Responder = std::function<std::vector<Bytes>(const Bytes& written)>;

    explicit CSerialV2Port(int32_t instanceId = 0) : CFakeInterfaceManager(instanceId) { openedTimeoutMs = 40; }

    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        if (command == nullptr) {
            return false;
        }
        switch (command->GetCommandId()) {
        case 1:
        case 0x20001:
        case 0x60001:
            return Write(*command);
        case 2:
        case 0x20002:
        case 0x60002:
            return Read(*command);
        default:
            return CFakeInterfaceManager::ExecuteCommand(command, 0, 0);
        }
    }
    bool ResetPort(uint64_t, CErrorInfo*) override
    {
        std::lock_guard<std::mutex> guard(m_portMutex);
        m_incoming.clear();
        ++resets;
        return true;
    }
    // Each wait for a quiet line is recorded; it shows what the test queued, in turn, then quiet.
    EQuietLine DiscardUntilQuiet(uint64_t, EQuietWait wait) override
    {
        std::lock_guard<std::mutex> guard(m_portMutex);
        m_quietWaits.push_back(wait);
        if (quietLines.empty()) {
            return EQuietLine::Quiet;
        }
        const EQuietLine line = quietLines.front();
        quietLines.pop_front();
        return line;
    }
    bool GetDriverName(uint64_t, std::string* name, std::string*, CErrorInfo*) override
    {
        *name = driverName;
        return !driverName.empty();
    }

    std::vector<Bytes> Written()
    {
        std::lock_guard<std::mutex> guard(m_portMutex);
        return m_written;
    }
    std::vector<EQuietWait> QuietWaits()
    {
        std::lock_guard<std::mutex> guard(m_portMutex);
        return m_quietWaits;
    }
    int Reads()
    {
        std::lock_guard<std::mutex> guard(m_portMutex);
        return m_reads;
    }

    Responder respond;
    std::string driverName;
    bool failWrites = false;
    uint32_t writeShortBy = 0;
    int resets = 0;
    std::deque<EQuietLine> quietLines;  // what the next waits for a quiet line show (set before the exchanges)

private:
    bool Write(CCommandRoot& command)
    {
        Bytes bytes(command.GetParameterLength(0));
        command.GetParameterData(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
        const auto count = static_cast<uint32_t>(bytes.size() - std::min<size_t>(writeShortBy, bytes.size()));
        command.SetReturnParameterData(0, &count, sizeof(count));
        std::vector<Bytes> answer = respond ? respond(bytes) : std::vector<Bytes>{};
        {
            std::lock_guard<std::mutex> guard(m_portMutex);
            m_written.push_back(bytes);
            m_incoming.insert(m_incoming.end(), answer.begin(), answer.end());
        }
        command.SetStatus(!failWrites, nullptr);
        return !failWrites;
    }
    bool Read(CCommandRoot& command)
    {
        uint32_t wanted = 0;
        command.GetParameterData(0, &wanted, sizeof(wanted));
        Bytes out;
        {
            std::lock_guard<std::mutex> guard(m_portMutex);
            ++m_reads;
            if (!m_incoming.empty()) {
                Bytes& chunk = m_incoming.front();
                const size_t taken = std::min<size_t>(wanted, chunk.size());
                out.assign(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(taken));
                chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(taken));
                if (chunk.empty()) {
                    m_incoming.pop_front();
                }
            }
        }
        command.SetReturnParameterData(0, out.data(), static_cast<uint32_t>(out.size()));
        command.SetStatus(true, nullptr);
        return true;
    }

    std::mutex m_portMutex;
    std::vector<Bytes> m_written;
    std::deque<Bytes> m_incoming;
    std::vector<EQuietWait> m_quietWaits;
    int m_reads = 0;
};

// Makes every new interface manager of the protocol layer a serial port; keeps the last one.
class CScopedSerialV2Ports {
public:
    CScopedSerialV2Ports()
    {
        m_previous = CInterfaceManagerCreator::SetCreator([this](int32_t instanceId) {
            auto port = std::make_unique<CSerialV2Port>(instanceId);
            std::lock_guard<std::mutex> guard(m_mutex);
            m_last = port.get();
            return port;
        });
    }
    ~CScopedSerialV2Ports() { CInterfaceManagerCreator::SetCreator(m_previous); }
    CScopedSerialV2Ports(const CScopedSerialV2Ports&) = delete;
    CScopedSerialV2Ports& operator=(const CScopedSerialV2Ports&) = delete;

    CSerialV2Port* Last()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_last;
    }

private:
    std::mutex m_mutex;
    CSerialV2Port* m_last = nullptr;  // owned by the stack
    CInterfaceManagerCreator::Creator m_previous;
};

// The real serial V2 leaves for the span of a test.
class CScopedSerialV2Gateways {
public:
    CScopedSerialV2Gateways()
    {
        Install<CGatewayDravoSerialV2ToRS232>(k_GatewayDravoSerialV2ToRS232);
        Install<CGatewayDravoSerialV2ToUSB>(k_GatewayDravoSerialV2ToUSB);
        Install<CGatewayDravoSerialV2ToIPC>(k_GatewayDravoSerialV2ToIPC);
    }
    ~CScopedSerialV2Gateways()
    {
        for (auto& [name, previous] : m_previous) {
            CProtocolGatewayFactory::SetInterfaceGatewayCreator(name, previous);
        }
    }
    CScopedSerialV2Gateways(const CScopedSerialV2Gateways&) = delete;
    CScopedSerialV2Gateways& operator=(const CScopedSerialV2Gateways&) = delete;

private:
    template <class Gateway>
    void Install(std::string_view name)
    {
        m_previous.emplace_back(std::string(name), CProtocolGatewayFactory::SetInterfaceGatewayCreator(
                                                       name, [] { return std::make_unique<Gateway>(); }));
    }
    std::vector<std::pair<std::string, CProtocolGatewayFactory::InterfaceGatewayCreator>> m_previous;
};

}  // namespace arvo::testing
