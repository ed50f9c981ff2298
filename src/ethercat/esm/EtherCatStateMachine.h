// src/ethercat/esm/EtherCatStateMachine.h
#pragma once

// The EtherCAT state machines of the EtherCAT device families: for the one slave a gateway
// addresses, the table of ESC register steps that takes the slave's AL state machine from one
// state to a neighbouring one, the chain of transitions from a current to a requested state,
// and the slave's mailbox sync manager settings (standard and bootstrap).

#include <array>
#include <cstdint>
#include <vector>

namespace arvo {

// AL states (low 4 bits of AL Control 0x0120 and AL Status 0x0130).
inline constexpr uint16_t k_AlState_Init = 1;
inline constexpr uint16_t k_AlState_PreOp = 2;
inline constexpr uint16_t k_AlState_Boot = 3;
inline constexpr uint16_t k_AlState_SafeOp = 4;
inline constexpr uint16_t k_AlState_Op = 8;
inline constexpr uint16_t k_AlState_Mask = 0x000F;

// Transition codes, one bit each; a step's mask is the OR of the transitions it belongs to.
inline constexpr uint16_t k_Esm_IP = 0x0001;  // Init to Pre-Op
inline constexpr uint16_t k_Esm_PS = 0x0002;  // Pre-Op to Safe-Op
inline constexpr uint16_t k_Esm_PI = 0x0004;  // Pre-Op to Init
inline constexpr uint16_t k_Esm_SP = 0x0008;  // Safe-Op to Pre-Op
inline constexpr uint16_t k_Esm_SO = 0x0010;  // Safe-Op to Op
inline constexpr uint16_t k_Esm_SI = 0x0020;  // Safe-Op to Init
inline constexpr uint16_t k_Esm_OS = 0x0040;  // Op to Safe-Op
inline constexpr uint16_t k_Esm_OP = 0x0080;  // Op to Pre-Op
inline constexpr uint16_t k_Esm_OI = 0x0100;  // Op to Init
inline constexpr uint16_t k_Esm_IB = 0x0200;  // Init to Boot
inline constexpr uint16_t k_Esm_BI = 0x0400;  // Boot to Init

// Access kinds: the EtherCAT command of the step's datagram.
inline constexpr uint8_t k_EsmAccess_Aprd = 1;
inline constexpr uint8_t k_EsmAccess_Apwr = 2;
inline constexpr uint8_t k_EsmAccess_Fprd = 4;
inline constexpr uint8_t k_EsmAccess_Fpwr = 5;

inline constexpr uint16_t k_EsmStepMaxLength = 100;

// One register step of a transition.
struct EsmTransitionStep {
    using Bytes = std::array<uint8_t, k_EsmStepMaxLength>;

    uint16_t transitionMask = 0;  // the transitions that execute this step
    uint8_t accessKind = 0;       // k_EsmAccess_...
    uint16_t address = 0;         // position address (APRD/APWR) or station address (FPRD/FPWR)
    uint16_t registerOffset = 0;  // the datagram's ADO
    uint16_t timeoutMs = 0;       // 0 where none is given
    uint16_t tries = 0;
    uint16_t length = 0;  // bytes written or read, at most 100
    Bytes data{};         // written; for a read, receives the answer
    int32_t compare = 0;  // nonzero: a read compared with `expected` under `mask`
    Bytes expected{};
    Bytes mask{};
};

// What "Init ESM" tells about the slave. Sync manager settings are 8-byte register images
// (start address, length, control, status, activate, PDI control, low byte first); FMMU
// settings are 16-byte register images.
struct SEsmConfiguration {
    uint16_t positionAddress = 0;
    uint16_t stationAddress = 0;
    uint32_t vendorId = 0;
    uint32_t productCode = 0;
    uint32_t revisionNo = 0;
    uint64_t smMBoxOut = 0;
    uint64_t smMBoxIn = 0;
    uint64_t smOutputs = 0;
    uint64_t smInputs = 0;
    std::array<uint8_t, 16> fmmu0{};
    std::array<uint8_t, 16> fmmu1{};
};

// The state machine of the ARVO4 family, and the base of the others.
class CEtherCatStateMachine {
public:
    CEtherCatStateMachine();
    virtual ~CEtherCatStateMachine();

    /// Stores the mailbox settings, the boot mailbox from `bootstrap` (SetBootstrapMailbox), and
    /// replaces the step table by the family's table for the slave. Always true.
    virtual bool BuildTransitionSteps(const SEsmConfiguration& configuration, uint64_t bootstrap);
    /// The transitions, in execution order, from the state in the low 4 bits of `currentStatus`
    /// to `requestedState`; empty and true when the slave is there already. False, with an
    /// empty path, for a requested or current state that is no AL state.
    virtual bool GetTransitionPath(uint16_t currentStatus, uint16_t requestedState, std::vector<uint16_t>& path) const;

    /// A copy of every step whose mask shares a bit with `transition`, in table order.
    void GetTransitionSteps(std::vector<EsmTransitionStep>& steps, uint16_t transition) const;
    /// Appends a step; the first `length` bytes (at most 100) of data, and of expected and mask
    /// when `compare` is nonzero, the rest zero.
    void AddTransitionStep(uint16_t transitionMask, uint8_t accessKind, uint16_t address, uint16_t registerOffset,
                           uint16_t timeoutMs, uint16_t tries, uint16_t length, const uint8_t* data, int32_t compare,
                           const uint8_t* expected, const uint8_t* mask);
    /// The boot mailbox settings: the standard ones for `bootstrap` 0, else start addresses and
    /// lengths from its bytes (most significant first: out start, out length, in start, in
    /// length, each low byte first) with control bytes of the standard settings.
    void SetBootstrapMailbox(uint64_t smMBoxOut, uint64_t smMBoxIn, uint64_t bootstrap);

    uint64_t GetMailboxOut() const { return m_mailboxOut; }
    uint64_t GetMailboxIn() const { return m_mailboxIn; }
    uint64_t GetBootMailboxOut() const { return m_bootMailboxOut; }
    uint64_t GetBootMailboxIn() const { return m_bootMailboxIn; }
    const std::vector<EsmTransitionStep>& GetSteps() const { return m_steps; }

protected:
    // Where Init to Boot takes its mailbox from.
    enum class EBootMailbox { Own, Standard };
    /// Discards all steps and appends the table.
    void BuildTable(const SEsmConfiguration& configuration, EBootMailbox bootMailbox);
    void SetMailbox(uint64_t smMBoxOut, uint64_t smMBoxIn);
    void SetBootMailbox(uint64_t out, uint64_t in);

private:
    std::vector<EsmTransitionStep> m_steps;
    uint64_t m_mailboxOut = 0;
    uint64_t m_mailboxIn = 0;
    uint64_t m_bootMailboxOut = 0;
    uint64_t m_bootMailboxIn = 0;
};

// ARVO4: the base table, with a bootstrap mailbox of its own.
class CArvo4EtherCatStateMachine : public CEtherCatStateMachine {
public:
    ~CArvo4EtherCatStateMachine() override;
};

// PELIRA: the ARVO3 table (Init to Boot sets up the standard mailbox); the boot settings equal
// the standard ones whatever the bootstrap says.
class CPeliraEtherCatStateMachine : public CEtherCatStateMachine {
public:
    ~CPeliraEtherCatStateMachine() override;
    bool BuildTransitionSteps(const SEsmConfiguration& configuration, uint64_t bootstrap) override;
};

// ARVO3: the PELIRA table and a path table of its own that knows fewer pairs.
class CArvo3EtherCatStateMachine : public CEtherCatStateMachine {
public:
    ~CArvo3EtherCatStateMachine() override;
    bool BuildTransitionSteps(const SEsmConfiguration& configuration, uint64_t bootstrap) override;
    /// Only the pairs of the family's table; any other pair is refused (false, empty path).
    bool GetTransitionPath(uint16_t currentStatus, uint16_t requestedState,
                           std::vector<uint16_t>& path) const override;
};

}  // namespace arvo
