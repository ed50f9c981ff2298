// src/ps/GatewayDravoSerialV1ToI.h
#pragma once

// The gateway of the stack "DRAVO_RS232" down to a port: a request frame goes in two steps, its
// opcode and then the rest, each acknowledged by the device with one byte; the answer comes the
// same way, acknowledged by the host. A sequence of frames may keep the gateway's lock from one
// command to the next. Bytes move only through I_WriteData and I_ReadData, which the leaf
// implements.

#include "core/ProtocolStackCommandIds.h"
#include "ps/DravoSerialV1Frame.h"
#include "ps/GatewayPStoI.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace arvo {

class CErrorInfo;
class CInterfaceManagerBase;

// The stack's command ids are in core/ProtocolStackCommandIds.h; the refuse-answer command's name:
inline constexpr std::string_view k_Name_DravoSerialV1RefuseAnswer = "Dravo Serial V1 Refuse Answer";

class CGatewayDravoSerialV1ToI : public CGatewayPStoI {
public:
    CGatewayDravoSerialV1ToI();
    ~CGatewayDravoSerialV1ToI() override;

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;

    /// One request and its answer (k_Command_DravoSerialV1Protocol).
    virtual bool ProcessProtocol(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                 uint64_t transactionHandle);
    /// One request without answer (k_Command_DravoSerialV1SendFrame); always gives the lock back.
    virtual bool SendFrame(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                           uint64_t transactionHandle);
    /// Byte operations of the port; false here. A read may deliver fewer bytes than asked.
    virtual bool I_ReadData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                            uint8_t* buffer, uint32_t count, uint32_t& countRead, CErrorInfo& errorInfo);
    virtual bool I_WriteData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                             const uint8_t* data, uint32_t count, uint32_t& countWritten, CErrorInfo& errorInfo);

private:
    // One exchange as the command's parameters give and take it.
    struct SExchange {
        uint8_t opCode = 0;
        std::vector<uint8_t> data;  // padded to whole words by the build
        uint8_t keepLock = 0;
        bool built = false;
        bool answered = false;
    };
    // The port and the command's time that one exchange runs on.
    struct SPort {
        CInterfaceManagerBase* manager;
        uint64_t handle;
        uint64_t transactionHandle;
        uint32_t timeoutMs;  // 0: no limit for the answer's first byte
    };

    static SExchange ReadExchange(const CCommandRoot& command);
    /// The built request into the inputs; with `answer`, the answer (or zeros) into the returns.
    void WriteExchange(CCommandRoot& command, const SExchange& exchange, bool answer) const;

    /// Steps 1 to 4 of the wire exchange: the opcode, its acknowledge, the rest, its acknowledge.
    bool SendRequest(const SPort& port, SExchange& exchange, CErrorInfo& errorInfo);
    /// Steps 5 to 9: the answer's opcode, length, data and CRC, and the host's acknowledge.
    bool ReceiveFrame(const SPort& port, SExchange& exchange, CErrorInfo& errorInfo);
    bool WriteAll(const SPort& port, const uint8_t* data, uint32_t count, CErrorInfo& errorInfo);
    /// Reads exactly `count` bytes, putting short reads together until the command's time ends.
    bool ReadAll(const SPort& port, uint8_t* buffer, uint32_t count, uint32_t start, CErrorInfo& errorInfo);
    bool ReadAcknowledge(const SPort& port, CErrorInfo& errorInfo);

    std::unique_ptr<CDravoSerialV1Frame> m_sendFrame;
    std::unique_ptr<CDravoSerialV1Frame> m_receiveFrame;
};

}  // namespace arvo
