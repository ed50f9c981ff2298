// src/ethercat/dcs_ps/EtherCatFileTransfer.h
#pragma once

// The FoE file commands of the PELIRA and ARVO4 EtherCAT gateways: whole files and segmented
// transfers, built from FoE message steps on the gateway's pre-built FoE commands. It keeps no
// state: an open segmented transfer is the gateway lock and the stack's kept lock that its
// thread holds from the initiate to the segment that closes it.

#include "ethercat/ps_i/EtherCatDatagram.h"

#include <array>
#include <cstdint>
#include <vector>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CGatewayDCStoEtherCAT;
class CLayerManagerBase;

class CEtherCatFileTransfer {
public:
    explicit CEtherCatFileTransfer(CGatewayDCStoEtherCAT& gateway) : m_gateway(gateway) {}

    // Device-layer file commands, each (command, lower manager, lower handle, transaction
    // handle). A segment command from a thread without an open transfer sends nothing and
    // leaves the command Idle.
    bool ReadFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle);
    bool WriteFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle);
    bool InitiateSegmentedReadFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                   uint64_t transactionHandle);
    bool SegmentReadFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                         uint64_t transactionHandle);
    bool InitiateSegmentedWriteFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                    uint64_t transactionHandle);
    bool SegmentWriteFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                          uint64_t transactionHandle);

    /// The most data bytes one FoE step moves.
    static constexpr uint32_t k_MaxStepData = 1024;

private:
    // Where the messages of one command go.
    struct SPath {
        CLayerManagerBase* manager = nullptr;
        uint64_t handle = 0;
        uint64_t transactionHandle = 0;
        uint16_t station = 0;
    };
    // What a file command works with: its path, the packet sizes of the current mailbox areas,
    // and for the opening commands the password and the file name.
    struct SFrame {
        SPath path;
        uint32_t readPacket = 0;   // data bytes of a packet the slave sends
        uint32_t writePacket = 0;  // data bytes of a packet the master sends
        uint32_t password = 0;
        std::vector<uint8_t> name;
    };
    // One FoE message as a step sends it and takes its answer back.
    struct SMessage {
        ethercat::SDatagramHeader header;
        std::array<uint8_t, 6> mailboxSent{};
        std::array<uint8_t, 6> mailboxReceived{};
        uint16_t foeSent = 0;
        uint16_t foeReceived = 0;
        uint32_t word = 0;          // password, packet number, error code, Done and Entire
        uint32_t wordReceived = 0;
        std::vector<uint8_t> payload;
        std::vector<uint8_t> payloadReceived;
        uint16_t workingCounter = 0;
    };
    enum class EStep : uint8_t { ReadRequest, WriteRequest, WriteDataRequest, ReadDataRequest, WriteAckRequest, ReadAckRequest };
    // What an acknowledge read found.
    struct SAck {
        uint32_t packet = 0;
        bool busy = false;
        uint32_t progress = 0;  // permille, set by a BUSY answer
    };

    /// Takes the layer parameters, the station, the packet sizes and, for the opening commands,
    /// password and file name; false (error in `errorInfo`) when the mailbox holds no packet.
    bool BeginFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                    bool opening, SFrame& frame, CErrorInfo& errorInfo);
    /// ARVO4: the mailbox areas of the remembered ESM state (the boot ones in Boot).
    void SelectAreas();
    /// Sets the status and "errorCode" from the outcome.
    static void FinishCommand(CCommandRoot& command, bool result, const CErrorInfo& errorInfo);
    /// Ends a transfer: the stack releases the lock the FoE requests kept.
    void EndTransfer(const SPath& path);

    // The message steps; each writes its begin and end trace.
    bool ReadRequest(const SFrame& frame, CErrorInfo& errorInfo);
    bool WriteRequest(const SFrame& frame, CErrorInfo& errorInfo);
    bool WriteDataRequest(const SPath& path, uint32_t packet, const uint8_t* data, uint32_t length,
                          uint32_t& packetOut, uint32_t& written, CErrorInfo& errorInfo);
    bool ReadDataRequest(const SPath& path, uint32_t packet, uint32_t size, uint32_t& packetOut,
                         std::vector<uint8_t>& received, CErrorInfo& errorInfo);
    bool WriteAckRequest(const SPath& path, uint32_t packet, uint32_t& packetOut, CErrorInfo& errorInfo);
    bool ReadAckRequest(const SPath& path, uint32_t packet, SAck& ack, CErrorInfo& errorInfo);

    /// Sends one message of the step into the out area or reads one from the in area; true
    /// when the answer is an FoE message with the step's opcode. `mailboxLength` is the
    /// length the header asks for.
    bool RunStep(EStep step, const SPath& path, uint16_t mailboxLength, SMessage& message, CErrorInfo& errorInfo);
    /// Fills the step's pre-built command, executes it ("KeepLock" 1) and takes it back.
    bool SendMessage(uint32_t commandId, const SPath& path, SMessage& message, CErrorInfo& errorInfo);
    /// The answer came as an FoE message (address, priority and type as sent).
    static bool IsFoeAnswer(const SMessage& message);
    static uint8_t Opcode(const SMessage& message) { return static_cast<uint8_t>(message.foeReceived); }
    /// A step that ends on the slave's ERR: its code as the error, none for code 0.
    static void TakeSlaveError(const SMessage& message, CErrorInfo& errorInfo);
    void Trace(EStep step, bool end) const;

    CGatewayDCStoEtherCAT& m_gateway;
};

}  // namespace arvo
