// src/ps/GatewayPortLeaf.h
#pragma once

// The leaf gateways that carry one protocol's frames over one kind of port differ only in their
// names and port commands: this template gives each of them the clone, the error producer, the
// layer parameters handed to the port commands, the writes and reads through the interface
// manager and, where asked, a trace of the byte counts. TLeaf is the concrete leaf (CRTP).

#include "core/Layer.h"
#include "util/Log.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace arvo {

template <class TProtocolBase, class TPortCommand, class TLeaf>
class CGatewayPortLeaf : public TProtocolBase {
public:
    ~CGatewayPortLeaf() override = default;

    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<TLeaf>();
        clone->CopyLayersAndSettings(*this);
        return clone;
    }

    bool InitErrorHandling() override { return this->InitErrorProducer(k_Layer_Protocol, m_producerName); }

    bool InitLayerParameterStack(CCommandRoot* command) override
    {
        return this->HandDownLayerParameters(command, m_writeCommand.get(), m_readCommand.get());
    }

    bool I_WriteData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle, const uint8_t* data,
                     uint32_t count, uint32_t& countWritten, CErrorInfo& errorInfo) override
    {
        TraceBytes([&] { return "I_WriteData bytes to write = " + std::to_string(count); });
        const bool result = this->WriteThrough(m_writeCommand.get(), manager, handle, transactionHandle, data, count,
                                               countWritten, errorInfo);
        TraceBytes([&] {
            return "I_WriteData bytes written = " + std::to_string(countWritten) +
                   ", bytes to write = " + std::to_string(count);
        });
        return result;
    }

    bool I_ReadData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint8_t* buffer,
                    uint32_t count, uint32_t& countRead, CErrorInfo& errorInfo) override
    {
        std::span<const uint8_t> bytes;
        const bool result = ReadPortInPlace(manager, handle, transactionHandle, count, bytes, errorInfo);
        countRead = static_cast<uint32_t>(bytes.size());
        if (countRead > 0 && buffer != nullptr) {
            std::memmove(buffer, bytes.data(), countRead);
        }
        return result;
    }

protected:
    /// The port's read, its bytes left in the read command's return value (valid until the next
    /// read), traced as I_ReadData.
    bool ReadPortInPlace(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint32_t count,
                         std::span<const uint8_t>& bytes, CErrorInfo& errorInfo)
    {
        TraceBytes([&] { return "I_ReadData bytes to read = " + std::to_string(count); });
        const bool result = this->ReadThroughInPlace(m_readCommand.get(), manager, handle, transactionHandle, count,
                                                     bytes, errorInfo);
        TraceBytes([&] {
            return "I_ReadData bytes read = " + std::to_string(bytes.size()) + ", to read = " + std::to_string(count);
        });
        return result;
    }

    /// `producerName` is the class name without its leading C; `byteTrace`, when set, is the log
    /// type at which every port operation's byte counts are traced.
    CGatewayPortLeaf(uint32_t writeCommandId, uint32_t readCommandId, std::string producerName,
                     std::optional<LogMessageType> byteTrace = std::nullopt)
        : m_producerName(std::move(producerName)),
          m_byteTrace(byteTrace),
          m_writeCommand(std::make_unique<TPortCommand>(writeCommandId)),
          m_readCommand(std::make_unique<TPortCommand>(readCommandId))
    {
        CGatewayPortLeaf::InitErrorHandling();
    }

private:
    // The text is built only when the trace is asked for and the log takes it.
    template <class TText>
    void TraceBytes(const TText& text) const
    {
        if (m_byteTrace && IsLogEnabled(*m_byteTrace, ByteTraceLevel())) {
            WriteByteTrace(text);
        }
    }
    // Out of line, so that the port operations carry none of the text's making.
    template <class TText>
    [[gnu::noinline, gnu::cold]] void WriteByteTrace(const TText& text) const
    {
        WriteLog(*m_byteTrace, ByteTraceLevel(), "C" + m_producerName + ":: " + text());
    }
    // The protocol layer in the logger's numbering.
    static const CCommunicationMessageLevel& ByteTraceLevel() { return CCommunicationMessageLevel::ForLayer(2); }

    std::string m_producerName;
    std::optional<LogMessageType> m_byteTrace;
    std::unique_ptr<TPortCommand> m_writeCommand;
    std::unique_ptr<TPortCommand> m_readCommand;
};

}  // namespace arvo
