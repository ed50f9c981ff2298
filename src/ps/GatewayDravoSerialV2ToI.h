// src/ps/GatewayDravoSerialV2ToI.h
#pragma once

// The gateway of the stack "DRAVO SERIAL V2" down to a port: one request frame written and one
// answer frame read per protocol command, under the gateway's lock, which a sequence of frames
// may keep from one command to the next. Bytes move only through I_WriteData and I_ReadData,
// which the leaf of each interface implements.

#include "core/ErrorInfo.h"
#include "core/ProtocolStackCommandIds.h"
#include "ps/DravoSerialV2Frame.h"
#include "ps/GatewayPStoI.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace arvo {

class CInterfaceManagerBase;

// The stack's command ids are in core/ProtocolStackCommandIds.h; the refuse-answer command's name:
inline constexpr std::string_view k_Name_DravoSerialV2RefuseAnswer = "Dravo Serial V2 Refuse Answer";

class CGatewayDravoSerialV2ToI : public CGatewayPStoI {
public:
    CGatewayDravoSerialV2ToI();
    ~CGatewayDravoSerialV2ToI() override;

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;

    /// One request and its answer (k_Command_DravoSerialV2Protocol).
    virtual bool ProcessProtocol(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                 uint64_t transactionHandle);
    /// Byte operations of the port; false here. A read may deliver fewer bytes than asked.
    virtual bool I_ReadData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                            uint8_t* buffer, uint32_t count, uint32_t& countRead, CErrorInfo& errorInfo);
    virtual bool I_WriteData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                             const uint8_t* data, uint32_t count, uint32_t& countWritten, CErrorInfo& errorInfo);
    /// A read as I_ReadData whose bytes are handed out in place, valid until the next read: here
    /// I_ReadData into the gateway's own buffer; a leaf that reads through a command shows its
    /// answer where the command holds it.
    virtual bool I_ReadInPlace(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                               uint32_t count, std::span<const uint8_t>& bytes, CErrorInfo& errorInfo);

    /// The last request exactly as written.
    const CDravoSerialV2Frame& GetSendFrame() const { return *m_sendFrame; }

protected:
    // One exchange as the command's parameters give and take it.
    struct SExchange {
        uint8_t opCode = 0;
        // The command's data in place: it stays as it is until WriteExchange, which writes the
        // padded data back when the build padded them.
        std::span<const uint8_t> data;
        uint8_t keepLock = 0;
        uint32_t expectedAnswerBytes = 0;  // read for an answer whose word count is 0
        bool built = false;
        bool padded = false;  // the build added a byte to the command's data
        bool answered = false;
    };

    /// The inputs of a protocol command.
    static SExchange ReadExchange(const CCommandRoot& command);
    /// The same into an exchange that is reused. Inline: every exchange reads its inputs so.
    [[gnu::always_inline]] inline static void ReadExchange(const CCommandRoot& command, SExchange& exchange);
    /// The built request into the inputs, the answer (or zeros) into the return values.
    void WriteExchange(CCommandRoot& command, const SExchange& exchange) const;
    /// The answer's fields into the return values (inline into WriteExchange, its one caller).
    [[gnu::always_inline]] inline static void WriteAnswer(CCommandRoot& command, uint8_t opCode, uint8_t words,
                                                          std::span<const uint8_t> data, uint16_t crc);

    bool SendFrame(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle, SExchange& exchange,
                   CErrorInfo& errorInfo);
    bool ReceiveFrame(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint32_t timeoutMs,
                      SExchange& exchange, CErrorInfo& errorInfo);
    /// The Debug line around an exchange, only when the log lets it through.
    static void TraceExchange(const CCommandRoot& command, bool outputLine);

private:
    enum class ERefill { Bytes, Nothing, Failed };
    /// One read of at most `count` bytes; `bytes` are the ones that came, `readError` the port's.
    ERefill Refill(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint32_t count,
                   std::span<const uint8_t>& bytes, CErrorInfo& readError);

    std::unique_ptr<CDravoSerialV2Frame> m_sendFrame;
    std::unique_ptr<CDravoSerialV2Frame> m_receiveFrame;
    // The bytes of the last read from the port, for a leaf that reads into a buffer.
    std::vector<uint8_t> m_source;
    // The exchange of the command in progress and its error, and the port's error of its last
    // write or read (which the serial codes replace); used under the gateway's lock only, kept
    // so that an exchange makes and drops none of them.
    SExchange m_exchange;
    CErrorInfo m_exchangeError;
    CErrorInfo m_portError;
};

}  // namespace arvo
