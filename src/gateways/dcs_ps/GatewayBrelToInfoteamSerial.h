// src/gateways/dcs_ps/GatewayBrelToInfoteamSerial.h
#pragma once

// The Infoteam serial gateway of the ARVO P controllers: each device-layer command becomes one
// package. Object access, NMT, CAN and LSS frames go as opcode packages (type 0xF1, then the
// opcode) that carry the command's port and node; login, logout and the run state go as raw
// packages. A segmented transfer keeps this gateway's lock on the calling thread, and asks the
// stack to keep its own, from its initiate to its last segment, a failed step or an abort; the
// stack's abort command ends it.

#include "gateways/dcs_ps/GatewayClone.h"
#include "gateways/dcs_ps/GatewayDCStoPS.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace arvo {

class CCommand_PS_InfoteamSerial;

class CGatewayBrelToInfoteamSerial final : public CGatewayCloneOf<CGatewayBrelToInfoteamSerial, CGatewayDCStoPS> {
public:
    CGatewayBrelToInfoteamSerial();
    ~CGatewayBrelToInfoteamSerial() override;

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;
    /// Gives the five prebuilt commands the command's layer parameters less the device layer's set.
    bool InitLayerParameterStack(CCommandRoot* command) override;

private:
    struct SPath {
        CLayerManagerBase* manager;
        uint64_t handle;
        uint64_t transaction;
    };
    struct SExchange;

    void InitCommands();
    void DeleteCommands();

    /// One opcode package: the request (at most 132 bytes) goes down, the answer's data after
    /// its type byte come back in `reply`.
    bool SendOpcodePackage(const SPath& path, uint8_t opCode, const std::vector<uint8_t>& request, bool keepLock,
                           std::vector<uint8_t>& reply, CErrorInfo& errorInfo);
    /// One raw package with its own timeout; the whole answer comes back.
    bool SendRawPackage(const SPath& path, uint32_t timeoutMs, const std::vector<uint8_t>& request,
                        std::vector<uint8_t>& reply, CErrorInfo& errorInfo);
    /// Releases the stack's kept lock.
    bool ExecuteAbortProtocol(const SPath& path);

    /// An opcode exchange and its checks: the reply's length among `accepted`, its device code.
    bool RunOpcode(CCommandRoot& command, const SPath& path, uint8_t opCode, const std::vector<uint8_t>& request,
                   bool keepLock, const std::set<size_t>& accepted, SExchange& exchange);
    /// A raw exchange whose reply's second byte is the device code.
    bool RunRaw(CCommandRoot& command, const SPath& path, const std::vector<uint8_t>& request);

    bool SendNMTService(CCommandRoot& command, const SPath& path);
    bool ReadObject(CCommandRoot& command, const SPath& path);
    bool WriteObject(CCommandRoot& command, const SPath& path);
    bool InitiateSegmentedRead(CCommandRoot& command, const SPath& path);
    bool InitiateSegmentedWrite(CCommandRoot& command, const SPath& path);
    bool SegmentRead(CCommandRoot& command, const SPath& path);
    bool SegmentWrite(CCommandRoot& command, const SPath& path);
    bool AbortSegmentedTransfer(const SPath& path);
    bool SendCANFrame(CCommandRoot& command, const SPath& path);
    bool ReceiveCANFrame(CCommandRoot& command, const SPath& path, bool request);
    bool SendLSSFrame(CCommandRoot& command, const SPath& path);
    bool ReadLSSFrame(CCommandRoot& command, const SPath& path);
    bool Login(CCommandRoot& command, const SPath& path);
    bool Logout(CCommandRoot& command, const SPath& path);
    bool SetState(CCommandRoot& command, const SPath& path);

    std::unique_ptr<CCommand_PS_InfoteamSerial> m_opcodeCommand;
    std::unique_ptr<CCommand_PS_InfoteamSerial> m_abortCommand;
    std::unique_ptr<CCommand_PS_InfoteamSerial> m_refuseCommand;  // an answer refused here, told to the stack
    std::unique_ptr<CCommand_PS_InfoteamSerial> m_rawCommand;
    std::unique_ptr<CCommand_PS_InfoteamSerial> m_sendChunkCommand;
    std::unique_ptr<CCommand_PS_InfoteamSerial> m_receiveDataCommand;
};

}  // namespace arvo
