// src/ethercat/ps_i/GatewayEtherCATToSocket.h
#pragma once

// The gateway of the stack "EtherCAT-CoE" to the "Socket" interface: every protocol-layer
// command becomes one EtherCAT datagram, sent alone in a UDP frame with "writeSocketFrame"; the
// answer frame comes back through "readSocketFrame", is checked against what was sent and hands
// the datagram its data and working counter. An exchange resends until its time-out while no
// slave has counted the datagram.

#include "catalogue/Command_I_Socket.h"
#include "ethercat/ps_i/EtherCatSdoCommand.h"
#include "ethercat/ps_i/GatewayEtherCATToI.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace arvo {

class CErrorInfo;
class CParameter;
class CReturnParameter;

class CGatewayEtherCATToSocket : public CGatewayEtherCATToI {
public:
    CGatewayEtherCATToSocket();
    ~CGatewayEtherCATToSocket() override;

    /// A new socket gateway with this one's layers and settings; no queued datagrams.
    std::unique_ptr<CGateway> Clone() const override;
    /// The producer "GatewayEtherCATToSocket" of the protocol layer; false without error handling.
    bool InitErrorHandling() override;

    // The CoE SDO commands: one datagram each, laid out from the datagram, mailbox, CoE and
    // SDO fields of the arguments. The initiating requests take the gateway lock, the
    // continuations run only while the calling thread holds it, "KeepLock" keeps it.
    bool SdoDownloadExpeditedRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                     uint64_t transactionHandle) override;
    bool SdoDownloadExpeditedResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                      uint64_t transactionHandle) override;
    bool SdoUploadExpeditedRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                   uint64_t transactionHandle) override;
    bool SdoUploadExpeditedResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                    uint64_t transactionHandle) override;
    bool SdoDownloadNormalRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                  uint64_t transactionHandle) override;
    bool SdoDownloadNormalResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                   uint64_t transactionHandle) override;
    bool SdoDownloadSegmentRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                   uint64_t transactionHandle) override;
    bool SdoDownloadSegmentResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                    uint64_t transactionHandle) override;
    bool SdoUploadNormalRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                uint64_t transactionHandle) override;
    bool SdoUploadNormalResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                 uint64_t transactionHandle) override;
    bool SdoUploadSegmentRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                 uint64_t transactionHandle) override;
    bool SdoUploadSegmentResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                  uint64_t transactionHandle) override;
    bool AbortSdoTransferRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                 uint64_t transactionHandle) override;

    // The datagram commands: one datagram each, its header and data from the arguments.
    bool AutoIncrementPhysicalRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                   uint64_t transactionHandle) override;
    bool AutoIncrementPhysicalWrite(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                    uint64_t transactionHandle) override;
    bool ConfiguredAddressPhysicalRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                       uint64_t transactionHandle) override;
    bool ConfiguredAddressPhysicalWrite(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                        uint64_t transactionHandle) override;
    bool BroadcastRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                       uint64_t transactionHandle) override;
    bool BroadcastWrite(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                        uint64_t transactionHandle) override;
    bool LogicalRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                     uint64_t transactionHandle) override;
    bool LogicalWrite(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                      uint64_t transactionHandle) override;

    // The FoE commands: one datagram each, laid out from the datagram, mailbox, FoE header, FoE
    // word and payload fields of the arguments. The read and write requests take the gateway
    // lock, the others run only while the calling thread holds it, "KeepLock" keeps it.
    bool FoeWriteRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                         uint64_t transactionHandle) override;
    bool FoeReadRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                        uint64_t transactionHandle) override;
    bool FoeDataRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                        uint64_t transactionHandle) override;
    bool FoeAckRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                       uint64_t transactionHandle) override;
    bool FoeErrorRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                         uint64_t transactionHandle) override;
    bool FoeBusyRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                        uint64_t transactionHandle) override;

    /// Logs a walk beyond a buffer ("MemAllocError", type Error); always 0.
    int ReportBufferTooSmall(std::string_view label, uint32_t requested, uint32_t available) const;

protected:
    using Image = std::vector<uint8_t>;

    /// Records the error with this gateway's producer.
    void SetGatewayError(CErrorInfo& errorInfo, uint32_t code) const;
    /// The command failed with the code, recorded with this gateway's producer. Out of line:
    /// only a command refused or failed takes it.
    [[gnu::noinline]] void FailWithGatewayError(CCommandRoot& command, uint32_t code) const;

private:
    /// Sends the datagram image in a frame of its own and waits for the answer until
    /// `timeoutMs`; true once the image holds the answer's data and working counter. A time-out
    /// records 0x35000003 "EtherCAT - Frame not received". The caller holds the gateway lock.
    /// Inline in the command bodies that call it: a call of its own cost each datagram a good
    /// part of the work around the frame commands.
    [[gnu::always_inline]] inline bool ExchangeDatagram(Image& image, CInterfaceManagerBase* manager, uint64_t handle,
                                                        uint64_t transactionHandle, uint32_t timeoutMs,
                                                        CErrorInfo* errorInfo);
    /// ExchangeDatagram without the answer's copy into the image: true once m_received holds
    /// the answer, as long as the frame and agreeing with it, until the next exchange. For a
    /// caller that reads the answer's fields once (the SDO commands).
    [[gnu::always_inline]] inline bool ExchangeFrame(std::span<const uint8_t> frame, CInterfaceManagerBase* manager,
                                                     uint64_t handle, uint64_t transactionHandle, uint32_t timeoutMs,
                                                     CErrorInfo* errorInfo);

    enum class EAddress { Physical, Logical };
    /// The body of the eight datagram commands.
    bool ExchangeDatagramCommand(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                 uint64_t transactionHandle, EAddress address, bool sendsData);

    /// The body of the thirteen CoE SDO commands, inline in each (the compiler folds the
    /// identical copies into one).
    [[gnu::always_inline]] inline bool ExchangeSdoCommand(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                          uint64_t handle, uint64_t transactionHandle);
    // What ExchangeSdoCommand hands its parts, once it holds the gateway lock.
    struct SSdoExchange {
        CCommandRoot& command;
        CEtherCatSdoCommand* carrier;  // null for another caller's command
        const ethercat::SSdoLayout& layout;
        const ethercat::SSdoArguments& arguments;
        CInterfaceManagerBase* manager;
        uint64_t handle;
        uint64_t transactionHandle;
    };
    /// The SDO command's datagram laid out, exchanged and answered, for an SDO part of that shape
    /// (the layout's): inline in ExchangeSdoCommand with the eight-byte shape known, nearly every
    /// command's, and in ExchangeSdoPartsOfAnyShape for the others, whose copy out of the way
    /// leaves the common one the room to inline what it calls.
    [[gnu::always_inline]] inline bool ExchangeSdoParts(const SSdoExchange& exchange, ethercat::ESdoShape shape);
    [[gnu::noinline]] bool ExchangeSdoPartsOfAnyShape(const SSdoExchange& exchange);
    /// The end of every SDO exchange, after the command's status: the return values with the
    /// header sent and `dataCount` data bytes; `result`. Inline in each end of ExchangeSdoParts,
    /// whose parts then stay where they are.
    [[gnu::always_inline]] inline bool AnswerSdoExchange(const SSdoExchange& exchange, ethercat::SSdoReturns& returns,
                                                         bool result, size_t dataCount);
    /// Whether the bytes are the write command's data already (a frame laid out in place).
    [[gnu::always_inline]] inline bool IsWriteData(std::span<const uint8_t> bytes) const;

    /// The body of the six FoE commands.
    bool ExchangeFoeCommand(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                            uint64_t transactionHandle);
    /// Marks the data of both frame commands as a secret, or no longer.
    void MarkFramesSensitive(bool sensitive);
    /// Takes the gateway lock for a command that does not hold it yet, waiting at most the
    /// command's time-out: another thread may keep the lock across its commands (a segmented
    /// transfer) and need the stack's semaphore, which this caller holds, for its next one.
    /// False with the command failed ("Timeout") when the lock stayed taken. Inline for a
    /// thread that holds the lock already (every continuation of a transfer) or finds it free.
    bool AwaitLock(CCommandRoot& command) { return AwaitLock(command, IsLocked()); }
    /// The same for a caller that asked already whether the calling thread holds the lock.
    bool AwaitLock(CCommandRoot& command, bool heldBefore) { return heldBefore || TryLock() || AwaitFreeLock(command); }
    bool AwaitFreeLock(CCommandRoot& command);

    // The steps of an exchange, inline in ExchangeFrame: each runs once for nearly every
    // datagram, and a call of its own cost each a good part of its work. Neither hands on its
    // command's error info: only the last command's counts, which the exchange takes once.
    // The manager is never null: each command body refuses a null one first.
    [[gnu::always_inline]] inline bool SendFrame(CInterfaceManagerBase* manager, uint64_t handle,
                                                 uint64_t transactionHandle);
    [[gnu::always_inline]] inline bool ReceiveFrame(CInterfaceManagerBase* manager, uint64_t handle,
                                                    uint64_t transactionHandle);
    /// The answer holds exactly the datagram sent, agreeing with it; `counted` tells whether a
    /// slave counted it (a working counter not 0).
    [[gnu::always_inline]] inline bool CheckDatagramHeader(bool& counted) const;
    /// CheckDatagramHeader's walk of an answer unlike the frame sent, datagram by datagram.
    [[gnu::noinline]] bool WalkAnswerDatagrams(bool& counted) const;

    CCommand_I_Socket m_readFrameCommand;   // "readSocketFrame"
    CCommand_I_Socket m_writeFrameCommand;  // "writeSocketFrame"
    // The values of both frame commands that each frame sets or reads, looked up once: a look-up
    // per value and frame cost more than the setting of the length. Both commands define them
    // for their ids, and they stay where they are for the gateway's life.
    struct SFrameValues {
        SFrameValues(CCommand_I_Socket& write, CCommand_I_Socket& read);
        CParameter& writeLength;          // "length"
        CParameter& writeData;            // "data"; an SDO datagram is laid out in it
        CReturnParameter& lengthWritten;  // "lengthWritten"
        CParameter& readLength;           // "length"
        CReturnParameter& lengthRead;     // "lengthRead"
        CReturnParameter& readData;       // "data"
    };
    SFrameValues m_frameValues;
    // Only a holder of the gateway lock exchanges datagrams: that lock guards the buffers, no
    // lock of their own.
    ethercat::SSdoArguments m_sdoArguments;  // the arguments of such a command that carries no message
    ethercat::SSdoReturns m_sdoReturns;      // the return values of such a command
    std::vector<uint8_t> m_receiveBuffer;    // a short answer padded to the frame sent
    std::span<const uint8_t> m_sent;       // the frame sent: the image of the exchange
    std::span<const uint8_t> m_received;   // the answer, as long as m_sent: the read command's or m_receiveBuffer
};

}  // namespace arvo
