// src/ps/GatewayInfoteamSerialToI.h
#pragma once

// The gateway of the stack "INFOTEAM SERIAL" down to a port: the host sends a chunk, which the
// device accepts or asks again for with one byte (three sends at most); the device's answer
// package is acknowledged the same way by the host, which asks again for a damaged one (three
// tries at most). Bytes move only through I_WriteData and I_ReadData, which the leaf implements.

#include "core/ProtocolStackCommandIds.h"
#include "ps/GatewayPStoI.h"
#include "ps/InfoteamSerialFrame.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace arvo {

class CErrorInfo;
class CInterfaceManagerBase;

// The stack's command ids are in core/ProtocolStackCommandIds.h; the refuse-answer command's name:
inline constexpr std::string_view k_Name_InfoteamSerialRefuseAnswer = "Infoteam Serial Refuse Answer";

class CGatewayInfoteamSerialToI : public CGatewayPStoI {
public:
    static constexpr uint8_t k_Accepted = 0xF0;
    static constexpr uint8_t k_Repeat = 0x0F;
    /// The most answer data of an opcode package (its type byte included).
    static constexpr uint32_t k_MaxOpCodeAnswer = 256;

    CGatewayInfoteamSerialToI();
    ~CGatewayInfoteamSerialToI() override;

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;

    /// Byte operations of the port; false here. A read may deliver fewer bytes than asked.
    virtual bool I_ReadData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                            uint8_t* buffer, uint32_t count, uint32_t& countRead, CErrorInfo& errorInfo);
    virtual bool I_WriteData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                             const uint8_t* data, uint32_t count, uint32_t& countWritten, CErrorInfo& errorInfo);

private:
    struct SPort {
        CInterfaceManagerBase* manager;
        uint64_t handle;
        uint64_t transactionHandle;
        uint32_t timeoutMs;  // 0: no limit for the package's length to arrive
    };
    // The head fields of a chunk as the caller gives them.
    struct SChunk {
        uint32_t packageSize = 0;
        uint16_t chunkSize = 0;
        uint8_t lastChunkFlag = 0;
        std::vector<uint8_t> data;
        uint32_t checksum = 0;  // computed by the send
        bool built = false;
    };

    // One run per command of the stack, named as the command's k_Command_InfoteamSerial... id.
    bool ProcessProtocol(CCommandRoot& command, const SPort& port);
    bool ProcessOpCodeProtocol(CCommandRoot& command, const SPort& port);
    bool SendChunk(CCommandRoot& command, const SPort& port);
    bool ReceiveData(CCommandRoot& command, const SPort& port);

    static SChunk ReadChunk(const CCommandRoot& command, int32_t dataIndex);
    static void WriteChecksum(CCommandRoot& command, const SChunk& chunk);
    /// PackageSize, Checksum and the data of the last package (zeros and no data without one).
    void WritePackage(CCommandRoot& command, bool received, int32_t dataIndex) const;

    bool SendChunkOnce(const SPort& port, SChunk& chunk, CErrorInfo& errorInfo);
    /// Sends again while the device asks for it, three sends in all.
    bool SendChunkRepeated(const SPort& port, SChunk& chunk, CErrorInfo& errorInfo);
    /// One package, asked for again while it comes damaged, three tries in all; `limit` bounds
    /// its length.
    bool ReceivePackage(const SPort& port, uint32_t limit, CErrorInfo& errorInfo);
    bool ReceiveOnce(const SPort& port, uint32_t limit, bool lastTry, CErrorInfo& errorInfo);
    bool WriteAll(const SPort& port, const uint8_t* data, uint32_t count, CErrorInfo& errorInfo);
    CGatewayPStoI::EReadAll Read(const SPort& port, uint8_t* buffer, uint32_t count, uint32_t start,
                                 CErrorInfo& readError);

    std::unique_ptr<CInfoteamSerialSendingFrame> m_sendingFrame;
    std::unique_ptr<CInfoteamSerialReceivingFrame> m_receivingFrame;
};

}  // namespace arvo
