// src/ethercat/esm/EtherCatStateMachine.cpp
#include "ethercat/esm/EtherCatStateMachine.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace arvo {

namespace {

// Where a step's bytes come from.
enum class EValue {
    Literal,
    Zeros,
    StationAddress,
    VendorId,
    ProductCode,
    RevisionNo,
    MailboxOut,
    MailboxIn,
    BootMailboxOut,
    BootMailboxIn,
    SmOutputs,
    SmInputs,
    Fmmu0,
    Fmmu1,
};

enum class EAddress { Position, Station };

// Which families' tables hold a row.
enum class EFamilies { All, OwnBootMailbox, StandardBootMailbox };

struct SRow {
    uint16_t transitions;
    uint8_t access;
    EAddress address;
    uint16_t registerOffset;
    uint16_t length;
    EValue value;
    std::initializer_list<uint8_t> literal;  // the value, or for a compared read the expected value
    bool compare;
    std::initializer_list<uint8_t> mask;  // for a compared literal read
    uint16_t timeoutMs;
    uint16_t tries = 3;
    EFamilies families = EFamilies::All;
};

constexpr uint16_t IP = k_Esm_IP, PS = k_Esm_PS, PI = k_Esm_PI, SP = k_Esm_SP, SO = k_Esm_SO, SI = k_Esm_SI,
                   OS = k_Esm_OS, OP = k_Esm_OP, OI = k_Esm_OI, IB = k_Esm_IB, BI = k_Esm_BI;
constexpr uint8_t APRD = k_EsmAccess_Aprd, APWR = k_EsmAccess_Apwr, FPRD = k_EsmAccess_Fprd,
                  FPWR = k_EsmAccess_Fpwr;
constexpr EAddress Pos = EAddress::Position, St = EAddress::Station;
constexpr EValue Lit = EValue::Literal, Zero = EValue::Zeros;

// A table laid out by hand: one row per register step, in execution order.
// clang-format off
const SRow k_Table[] = {
    {PI | SI | OI | BI, APWR, Pos, 0x0120, 2, Lit, {0x11, 0x00}, false, {}, 5000},             // AL Control: Init
    {SI | OI, APWR, Pos, 0x0980, 2, Lit, {0x00, 0x00}, false, {}, 0},                          // cyclic unit off
    {PI | SI | OI, APRD, Pos, 0x0130, 2, Lit, {0x01, 0x00}, true, {0x0F, 0x00}, 5000},         // AL Status: Init
    {BI, APRD, Pos, 0x0130, 2, Lit, {0x01, 0x00}, true, {0x0F, 0x00}, 10000},
    {IP | IB, APWR, Pos, 0x0120, 2, Lit, {0x11, 0x00}, false, {}, 3000},
    {IP | IB, APRD, Pos, 0x0130, 2, Lit, {0x01, 0x00}, true, {0x0F, 0x00}, 3000},
    {IP, APWR, Pos, 0x0500, 1, Lit, {0x00}, false, {}, 0},                                     // EEPROM to EtherCAT
    {IP, APWR, Pos, 0x0502, 6, Lit, {0x00, 0x01, 0x08, 0x00, 0x00, 0x00}, false, {}, 0},       // read SII word 8
    {IP, APRD, Pos, 0x0508, 4, EValue::VendorId, {}, true, {}, 100},
    {IP, APWR, Pos, 0x0502, 6, Lit, {0x00, 0x01, 0x0A, 0x00, 0x00, 0x00}, false, {}, 0},
    {IP, APRD, Pos, 0x0508, 4, EValue::ProductCode, {}, true, {}, 100},
    {IP, APWR, Pos, 0x0502, 6, Lit, {0x00, 0x01, 0x0C, 0x00, 0x00, 0x00}, false, {}, 0},
    {IP, APRD, Pos, 0x0508, 4, EValue::RevisionNo, {}, true, {}, 100},
    {IP | IB, APWR, Pos, 0x0010, 2, EValue::StationAddress, {}, false, {}, 0},                 // station address
    {IP | PI | SI | OI | IB, FPWR, St, 0x0800, 16, Zero, {}, false, {}, 0},                    // SM0, SM1 cleared
    {BI, APWR, Pos, 0x0800, 16, Zero, {}, false, {}, 0},
    {IP, FPWR, St, 0x0800, 8, EValue::MailboxOut, {}, false, {}, 0, 3, EFamilies::OwnBootMailbox},
    {IP | IB, FPWR, St, 0x0800, 8, EValue::MailboxOut, {}, false, {}, 0, 3, EFamilies::StandardBootMailbox},
    {IB, FPWR, St, 0x0800, 8, EValue::BootMailboxOut, {}, false, {}, 0, 3, EFamilies::OwnBootMailbox},
    {IP, FPWR, St, 0x0808, 8, EValue::MailboxIn, {}, false, {}, 0, 3, EFamilies::OwnBootMailbox},
    {IP | IB, FPWR, St, 0x0808, 8, EValue::MailboxIn, {}, false, {}, 0, 3, EFamilies::StandardBootMailbox},
    {IB, FPWR, St, 0x0808, 8, EValue::BootMailboxIn, {}, false, {}, 0, 3, EFamilies::OwnBootMailbox},
    {PS, FPWR, St, 0x09A0, 8, Lit, {0x00, 0x09, 0xD3, 0x00, 0x00, 0x00, 0x00, 0x00}, false, {}, 0},  // SYNC0 cycle
    {PS, FPWR, St, 0x0990, 8, Zero, {}, false, {}, 0},                                         // SYNC0 start
    {PS, FPWR, St, 0x0980, 2, Lit, {0x00, 0x03}, false, {}, 0},                                // SYNC0, SYNC1 on
    {PS, FPWR, St, 0x09A8, 2, Lit, {0x00, 0x00}, false, {}, 0},                                // latches off
    {IP, FPWR, St, 0x0980, 2, Lit, {0x00, 0x00}, false, {}, 0},
    {SP | OP, FPWR, St, 0x0120, 2, Lit, {0x12, 0x00}, false, {}, 0},                           // AL Control: Pre-Op
    {IP | SP | SI | OP | OI, FPWR, St, 0x0810, 16, Zero, {}, false, {}, 0},                    // SM2, SM3 cleared
    {PS, FPWR, St, 0x0810, 8, EValue::SmOutputs, {}, false, {}, 0},
    {PS, FPWR, St, 0x0818, 8, EValue::SmInputs, {}, false, {}, 0},
    {PS, FPWR, St, 0x0600, 16, EValue::Fmmu0, {}, false, {}, 0},
    {PS, FPWR, St, 0x0610, 16, EValue::Fmmu1, {}, false, {}, 0},
    {OS, FPWR, St, 0x0600, 16, Zero, {}, false, {}, 0},                                        // outputs unmapped
    {SP | SI | OP | OI, FPWR, St, 0x0600, 16, Zero, {}, false, {}, 0},
    {SP | SI | OP | OI, FPWR, St, 0x0610, 16, Zero, {}, false, {}, 0},
    {SP | OP, FPWR, St, 0x0980, 2, Lit, {0x00, 0x00}, false, {}, 0},
    {SP | OP, FPRD, St, 0x0130, 2, Lit, {0x02, 0x00}, true, {0x0F, 0x00}, 5000},
    {IP | IB, FPWR, St, 0x0500, 1, Lit, {0x01}, false, {}, 0},                                 // EEPROM to PDI
    {IP, FPWR, St, 0x0120, 2, Lit, {0x12, 0x00}, false, {}, 3000, 300},
    {IP, FPRD, St, 0x0130, 2, Lit, {0x02, 0x00}, true, {0x0F, 0x00}, 3000},
    {IP | BI, APWR, Pos, 0x0500, 1, Lit, {0x00}, false, {}, 0},                                // EEPROM back
    {IB, FPWR, St, 0x0120, 2, Lit, {0x13, 0x00}, false, {}, 3000},                             // AL Control: Boot
    {IB, FPRD, St, 0x0130, 2, Lit, {0x03, 0x00}, true, {0x0F, 0x00}, 3000},
    {PS, FPWR, St, 0x0120, 2, Lit, {0x14, 0x00}, false, {}, 10000},                            // AL Control: Safe-Op
    {PS, FPRD, St, 0x0130, 2, Lit, {0x04, 0x00}, true, {0x0F, 0x00}, 10000},
    {SO, FPWR, St, 0x0120, 2, Lit, {0x08, 0x00}, false, {}, 10000},                            // AL Control: Op
    {SO, FPRD, St, 0x0130, 2, Lit, {0x08, 0x00}, true, {0x0F, 0x00}, 10000},
    // Op to Safe-Op must ask for Safe-Op and see the slave get there.
    {OS, FPWR, St, 0x0120, 2, Lit, {0x14, 0x00}, false, {}, 10000},
    {OS, FPRD, St, 0x0130, 2, Lit, {0x04, 0x00}, true, {0x0F, 0x00}, 10000},
};
// clang-format on

void StoreLittleEndian(uint8_t* bytes, uint64_t value, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// The step's bytes for the slave.
EsmTransitionStep::Bytes RowValue(const SRow& row, const SEsmConfiguration& configuration, uint64_t bootOut,
                                  uint64_t bootIn, uint64_t mailboxOut, uint64_t mailboxIn)
{
    EsmTransitionStep::Bytes bytes{};
    auto store = [&](uint64_t value, size_t count) { StoreLittleEndian(bytes.data(), value, count); };
    auto copy = [&](const std::array<uint8_t, 16>& image) { std::copy(image.begin(), image.end(), bytes.begin()); };
    switch (row.value) {
    case EValue::Literal:
        std::copy(row.literal.begin(), row.literal.end(), bytes.begin());
        break;
    case EValue::Zeros:
        break;
    case EValue::StationAddress:
        store(configuration.stationAddress, 2);
        break;
    case EValue::VendorId:
        store(configuration.vendorId, 4);
        break;
    case EValue::ProductCode:
        store(configuration.productCode, 4);
        break;
    case EValue::RevisionNo:
        store(configuration.revisionNo, 4);
        break;
    case EValue::MailboxOut:
        store(mailboxOut, 8);
        break;
    case EValue::MailboxIn:
        store(mailboxIn, 8);
        break;
    case EValue::BootMailboxOut:
        store(bootOut, 8);
        break;
    case EValue::BootMailboxIn:
        store(bootIn, 8);
        break;
    case EValue::SmOutputs:
        store(configuration.smOutputs, 8);
        break;
    case EValue::SmInputs:
        store(configuration.smInputs, 8);
        break;
    case EValue::Fmmu0:
        copy(configuration.fmmu0);
        break;
    case EValue::Fmmu1:
        copy(configuration.fmmu1);
        break;
    }
    return bytes;
}

bool IsAlState(uint16_t state)
{
    return state == k_AlState_Init || state == k_AlState_PreOp || state == k_AlState_Boot ||
           state == k_AlState_SafeOp || state == k_AlState_Op;
}

// Column of an AL state in the path table.
size_t StateColumn(uint16_t state)
{
    switch (state) {
    case k_AlState_Init:
        return 0;
    case k_AlState_PreOp:
        return 1;
    case k_AlState_Boot:
        return 2;
    case k_AlState_SafeOp:
        return 3;
    default:
        return 4;
    }
}

using Path = std::initializer_list<uint16_t>;

// Rows: requested state; columns: current state (Init, Pre-Op, Boot, Safe-Op, Op).
const Path k_Paths[5][5] = {
    {{}, {PI}, {BI}, {SI}, {OI}},                                                    // to Init
    {{IP}, {}, {BI, IP}, {SP}, {OP}},                                                // to Pre-Op
    {{IB}, {PI, IB}, {}, {SI, IB}, {OI, IB}},                                        // to Boot
    {{IP, PS}, {PS}, {BI, IP, PS}, {}, {OS}},                                        // to Safe-Op
    {{IP, PS, SO}, {PS, SO}, {BI, IP, PS, SO}, {SO}, {}},                            // to Op
};

}  // namespace

CEtherCatStateMachine::CEtherCatStateMachine() = default;

CEtherCatStateMachine::~CEtherCatStateMachine() = default;

bool CEtherCatStateMachine::BuildTransitionSteps(const SEsmConfiguration& configuration, uint64_t bootstrap)
{
    SetMailbox(configuration.smMBoxOut, configuration.smMBoxIn);
    SetBootstrapMailbox(configuration.smMBoxOut, configuration.smMBoxIn, bootstrap);
    BuildTable(configuration, EBootMailbox::Own);
    return true;
}

bool CEtherCatStateMachine::GetTransitionPath(uint16_t currentStatus, uint16_t requestedState,
                                              std::vector<uint16_t>& path) const
{
    path.clear();
    const uint16_t current = currentStatus & k_AlState_Mask;
    if (!IsAlState(requestedState) || !IsAlState(current)) {
        return false;
    }
    const Path& cell = k_Paths[StateColumn(requestedState)][StateColumn(current)];
    path.assign(cell.begin(), cell.end());
    return true;
}

void CEtherCatStateMachine::GetTransitionSteps(std::vector<EsmTransitionStep>& steps, uint16_t transition) const
{
    steps.clear();
    std::copy_if(m_steps.begin(), m_steps.end(), std::back_inserter(steps),
                 [transition](const EsmTransitionStep& step) { return (step.transitionMask & transition) != 0; });
}

void CEtherCatStateMachine::AddTransitionStep(uint16_t transitionMask, uint8_t accessKind, uint16_t address,
                                              uint16_t registerOffset, uint16_t timeoutMs, uint16_t tries,
                                              uint16_t length, const uint8_t* data, int32_t compare,
                                              const uint8_t* expected, const uint8_t* mask)
{
    EsmTransitionStep step;
    step.transitionMask = transitionMask;
    step.accessKind = accessKind;
    step.address = address;
    step.registerOffset = registerOffset;
    step.timeoutMs = timeoutMs;
    step.tries = tries;
    step.length = std::min(length, k_EsmStepMaxLength);
    step.compare = compare;
    if (data != nullptr) {
        std::copy_n(data, step.length, step.data.begin());
    }
    if (compare != 0) {
        if (expected != nullptr) {
            std::copy_n(expected, step.length, step.expected.begin());
        }
        if (mask != nullptr) {
            std::copy_n(mask, step.length, step.mask.begin());
        }
    }
    m_steps.push_back(step);
}

void CEtherCatStateMachine::SetBootstrapMailbox(uint64_t smMBoxOut, uint64_t smMBoxIn, uint64_t bootstrap)
{
    if (bootstrap == 0) {
        SetBootMailbox(smMBoxOut, smMBoxIn);
        return;
    }
    auto byteAt = [bootstrap](int fromTop) { return static_cast<uint64_t>((bootstrap >> (8 * (7 - fromTop))) & 0xFF); };
    const uint64_t outStart = byteAt(0) | (byteAt(1) << 8);
    const uint64_t outLength = byteAt(2) | (byteAt(3) << 8);
    const uint64_t inStart = byteAt(4) | (byteAt(5) << 8);
    const uint64_t inLength = byteAt(6) | (byteAt(7) << 8);
    constexpr uint64_t k_ControlBytes = 0xFFFFFFFF00000000ULL;
    SetBootMailbox(outStart | (outLength << 16) | (smMBoxOut & k_ControlBytes),
                   inStart | (inLength << 16) | (smMBoxIn & k_ControlBytes));
}

void CEtherCatStateMachine::BuildTable(const SEsmConfiguration& configuration, EBootMailbox bootMailbox)
{
    m_steps.clear();
    const EFamilies skipped = bootMailbox == EBootMailbox::Own ? EFamilies::StandardBootMailbox : EFamilies::OwnBootMailbox;
    for (const SRow& row : k_Table) {
        if (row.families == skipped) {
            continue;
        }
        const uint16_t address = row.address == EAddress::Position ? configuration.positionAddress
                                                                     : configuration.stationAddress;
        const EsmTransitionStep::Bytes value =
            RowValue(row, configuration, m_bootMailboxOut, m_bootMailboxIn, m_mailboxOut, m_mailboxIn);
        if (!row.compare) {
            AddTransitionStep(row.transitions, row.access, address, row.registerOffset, row.timeoutMs, row.tries,
                              row.length, value.data(), 0, nullptr, nullptr);
            continue;
        }
        // A compared literal read has its own mask; an identity read is masked by its own value.
        EsmTransitionStep::Bytes mask = value;
        if (row.value == EValue::Literal) {
            mask.fill(0);
            std::copy(row.mask.begin(), row.mask.end(), mask.begin());
        }
        const EsmTransitionStep::Bytes nothing{};
        AddTransitionStep(row.transitions, row.access, address, row.registerOffset, row.timeoutMs, row.tries,
                          row.length, nothing.data(), 1, value.data(), mask.data());
    }
}

void CEtherCatStateMachine::SetMailbox(uint64_t smMBoxOut, uint64_t smMBoxIn)
{
    m_mailboxOut = smMBoxOut;
    m_mailboxIn = smMBoxIn;
}

void CEtherCatStateMachine::SetBootMailbox(uint64_t out, uint64_t in)
{
    m_bootMailboxOut = out;
    m_bootMailboxIn = in;
}

CArvo4EtherCatStateMachine::~CArvo4EtherCatStateMachine() = default;

CPeliraEtherCatStateMachine::~CPeliraEtherCatStateMachine() = default;

bool CPeliraEtherCatStateMachine::BuildTransitionSteps(const SEsmConfiguration& configuration, uint64_t /*bootstrap*/)
{
    SetMailbox(configuration.smMBoxOut, configuration.smMBoxIn);
    SetBootMailbox(configuration.smMBoxOut, configuration.smMBoxIn);
    BuildTable(configuration, EBootMailbox::Standard);
    return true;
}

CArvo3EtherCatStateMachine::~CArvo3EtherCatStateMachine() = default;

bool CArvo3EtherCatStateMachine::BuildTransitionSteps(const SEsmConfiguration& configuration, uint64_t /*bootstrap*/)
{
    SetMailbox(configuration.smMBoxOut, configuration.smMBoxIn);
    // The family has no bootstrap mailbox of its own: Boot uses the standard one.
    SetBootMailbox(configuration.smMBoxOut, configuration.smMBoxIn);
    BuildTable(configuration, EBootMailbox::Standard);
    return true;
}

bool CArvo3EtherCatStateMachine::GetTransitionPath(uint16_t currentStatus, uint16_t requestedState,
                                                   std::vector<uint16_t>& path) const
{
    path.clear();
    const uint16_t current = currentStatus & k_AlState_Mask;
    auto set = [&path](Path transitions) {
        path.assign(transitions.begin(), transitions.end());
        return true;
    };
    switch (requestedState) {
    case k_AlState_Init:
        return current == k_AlState_Init || (current == k_AlState_PreOp && set({PI}));
    case k_AlState_PreOp:
        return current == k_AlState_PreOp || (current == k_AlState_Init && set({IP}));
    case k_AlState_Boot:
        return current == k_AlState_Boot || (current == k_AlState_Init && set({IB}));
    case k_AlState_SafeOp:
        return current == k_AlState_PreOp ? set({PS}) : current == k_AlState_Op ? set({OS}) : set({IP, PS});
    case k_AlState_Op:
        return current == k_AlState_SafeOp ? set({SO}) : current == k_AlState_PreOp ? set({PS, SO}) : set({IP, PS, SO});
    default:
        return false;
    }
}

}  // namespace arvo
