// tests/ethercat/EtherCatStateMachineTest.cpp
// The register steps of every AL transition and the transition paths, row by row.
#include "ethercat/esm/EtherCatStateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo {
namespace {

constexpr uint8_t APRD = k_EsmAccess_Aprd, APWR = k_EsmAccess_Apwr, FPRD = k_EsmAccess_Fprd, FPWR = k_EsmAccess_Fpwr;
constexpr uint16_t k_Position = 0xFFFE;
constexpr uint16_t k_EtherCatStateMachineStation = 0x1001;

// What a step does, in a form a table can hold.
struct SStepShape {
    uint8_t access;
    uint16_t registerOffset;
    uint16_t length;
    std::vector<uint8_t> value;  // written, or expected by a compared read (empty: not checked)

    bool operator==(const SStepShape&) const = default;
};

void PrintTo(const SStepShape& step, std::ostream* out)
{
    *out << "{kind " << int(step.access) << ", reg 0x" << std::hex << step.registerOffset << std::dec << ", len "
         << step.length << "}";
}

SEsmConfiguration Configuration()
{
    SEsmConfiguration configuration;
    configuration.positionAddress = k_Position;
    configuration.stationAddress = k_EtherCatStateMachineStation;
    configuration.vendorId = 0x000000FB;
    configuration.productCode = 0x61500000;
    configuration.revisionNo = 0x01400000;
    configuration.smMBoxOut = 0x0001002600101000ULL;  // 0x1000, 16 bytes, control 0x26, activate 1
    configuration.smMBoxIn = 0x0001002200101080ULL;
    configuration.smOutputs = 0x0001006400041100ULL;
    configuration.smInputs = 0x0001002000041180ULL;
    configuration.fmmu0[0] = 0xA0;
    configuration.fmmu1[0] = 0xB0;
    return configuration;
}

std::vector<SStepShape> Shapes(const CEtherCatStateMachine& machine, uint16_t transition, bool withValues)
{
    std::vector<EsmTransitionStep> steps;
    machine.GetTransitionSteps(steps, transition);
    std::vector<SStepShape> shapes;
    for (const auto& step : steps) {
        SStepShape shape{step.accessKind, step.registerOffset, step.length, {}};
        if (withValues) {
            const auto& source = step.compare != 0 ? step.expected : step.data;
            shape.value.assign(source.begin(), source.begin() + step.length);
        }
        shapes.push_back(shape);
    }
    return shapes;
}

SStepShape S(uint8_t access, uint16_t offset, uint16_t length)
{
    return {access, offset, length, {}};
}

struct STransitionCase {
    const char* name;
    uint16_t transition;
    std::vector<SStepShape> arvo4;
    std::vector<SStepShape> arvo3;  // the ARVO3 and PELIRA table, where it differs
};

const SStepShape k_InitRequest = S(APWR, 0x0120, 2), k_InitConfirm = S(APRD, 0x0130, 2),
                 k_ClearMailbox = S(FPWR, 0x0800, 16), k_ClearProcessSm = S(FPWR, 0x0810, 16),
                 k_ClearFmmu0 = S(FPWR, 0x0600, 16), k_ClearFmmu1 = S(FPWR, 0x0610, 16),
                 k_CyclicOff = S(FPWR, 0x0980, 2), k_PreOpRequest = S(FPWR, 0x0120, 2),
                 k_StatusRead = S(FPRD, 0x0130, 2);

const STransitionCase k_Transitions[] = {
    {"IP", k_Esm_IP,
     {S(APWR, 0x0120, 2), S(APRD, 0x0130, 2), S(APWR, 0x0500, 1), S(APWR, 0x0502, 6), S(APRD, 0x0508, 4),
      S(APWR, 0x0502, 6), S(APRD, 0x0508, 4), S(APWR, 0x0502, 6), S(APRD, 0x0508, 4), S(APWR, 0x0010, 2),
      k_ClearMailbox, S(FPWR, 0x0800, 8), S(FPWR, 0x0808, 8), k_CyclicOff, k_ClearProcessSm, S(FPWR, 0x0500, 1),
      k_PreOpRequest, k_StatusRead, S(APWR, 0x0500, 1)},
     {}},
    {"PS", k_Esm_PS,
     {S(FPWR, 0x09A0, 8), S(FPWR, 0x0990, 8), S(FPWR, 0x0980, 2), S(FPWR, 0x09A8, 2), S(FPWR, 0x0810, 8),
      S(FPWR, 0x0818, 8), S(FPWR, 0x0600, 16), S(FPWR, 0x0610, 16), S(FPWR, 0x0120, 2), k_StatusRead},
     {}},
    {"PI", k_Esm_PI, {k_InitRequest, k_InitConfirm, k_ClearMailbox}, {}},
    {"SP", k_Esm_SP, {k_PreOpRequest, k_ClearProcessSm, k_ClearFmmu0, k_ClearFmmu1, k_CyclicOff, k_StatusRead}, {}},
    {"SO", k_Esm_SO, {S(FPWR, 0x0120, 2), k_StatusRead}, {}},
    {"SI", k_Esm_SI,
     {k_InitRequest, S(APWR, 0x0980, 2), k_InitConfirm, k_ClearMailbox, k_ClearProcessSm, k_ClearFmmu0, k_ClearFmmu1},
     {}},
    {"OS", k_Esm_OS, {k_ClearFmmu0, S(FPWR, 0x0120, 2), k_StatusRead}, {}},
    {"OP", k_Esm_OP, {k_PreOpRequest, k_ClearProcessSm, k_ClearFmmu0, k_ClearFmmu1, k_CyclicOff, k_StatusRead}, {}},
    {"OI", k_Esm_OI,
     {k_InitRequest, S(APWR, 0x0980, 2), k_InitConfirm, k_ClearMailbox, k_ClearProcessSm, k_ClearFmmu0, k_ClearFmmu1},
     {}},
    {"IB", k_Esm_IB,
     {S(APWR, 0x0120, 2), S(APRD, 0x0130, 2), S(APWR, 0x0010, 2), k_ClearMailbox, S(FPWR, 0x0800, 8),
      S(FPWR, 0x0808, 8), S(FPWR, 0x0500, 1), S(FPWR, 0x0120, 2), k_StatusRead},
     {}},
    {"BI", k_Esm_BI, {k_InitRequest, S(APRD, 0x0130, 2), S(APWR, 0x0800, 16), S(APWR, 0x0500, 1)}, {}},
};

class EsmTransitionSteps : public ::testing::TestWithParam<STransitionCase> {};

TEST_P(EsmTransitionSteps, RunInTableOrderForEveryFamily)
{
    const auto& row = GetParam();
    CArvo4EtherCatStateMachine arvo4;
    CPeliraEtherCatStateMachine pelira;
    CArvo3EtherCatStateMachine arvo3;
    for (CEtherCatStateMachine* machine : {static_cast<CEtherCatStateMachine*>(&arvo4),
                                           static_cast<CEtherCatStateMachine*>(&pelira),
                                           static_cast<CEtherCatStateMachine*>(&arvo3)}) {
        ASSERT_TRUE(machine->BuildTransitionSteps(Configuration(), 0x0010F400F410F400ULL));
        EXPECT_EQ(Shapes(*machine, row.transition, false), row.arvo4) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTransition, EsmTransitionSteps, ::testing::ValuesIn(k_Transitions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EsmTransitionStepsValues, CarryTheSlavesIdentityAddressesAndSettings)
{
    CArvo4EtherCatStateMachine machine;
    ASSERT_TRUE(machine.BuildTransitionSteps(Configuration(), 0));
    std::vector<EsmTransitionStep> steps;
    machine.GetTransitionSteps(steps, k_Esm_IP);
    ASSERT_EQ(steps.size(), 19u);
    EXPECT_EQ(steps[0].address, k_Position);
    EXPECT_EQ(steps[0].timeoutMs, 3000);
    EXPECT_EQ(steps[0].tries, 3);
    EXPECT_EQ(steps[3].data[2], 0x08);  // SII word address of the vendor id
    EXPECT_EQ(steps[4].compare, 1);
    EXPECT_EQ(std::vector<uint8_t>(steps[4].expected.begin(), steps[4].expected.begin() + 4),
              (std::vector<uint8_t>{0xFB, 0, 0, 0}));
    EXPECT_EQ(steps[4].mask, steps[4].expected);  // identity reads are masked by their own value
    EXPECT_EQ(steps[9].data[0], 0x01);            // station address 0x1001, low byte first
    EXPECT_EQ(steps[9].data[1], 0x10);
    EXPECT_EQ(steps[10].address, k_EtherCatStateMachineStation);
    EXPECT_EQ(steps[16].tries, 300);
    EXPECT_EQ(steps[17].mask[0], 0x0F);
    EXPECT_EQ(steps[17].expected[0], 0x02);

    machine.GetTransitionSteps(steps, k_Esm_PS);
    EXPECT_EQ(std::vector<uint8_t>(steps[0].data.begin(), steps[0].data.begin() + 8),
              (std::vector<uint8_t>{0x00, 0x09, 0xD3, 0x00, 0, 0, 0, 0}));
    EXPECT_EQ(steps[2].data[1], 0x03);
    EXPECT_EQ(steps[4].data[0], 0x00);  // SM2 from smOutputs: start 0x1100
    EXPECT_EQ(steps[4].data[1], 0x11);
    EXPECT_EQ(steps[6].data[0], 0xA0);  // FMMU0 image copied unchanged
    EXPECT_EQ(steps[8].data[0], 0x14);  // Safe-Op with error acknowledge

    machine.GetTransitionSteps(steps, 0);
    EXPECT_TRUE(steps.empty());
}

TEST(EsmTransitionStepsValues, OpToSafeOpRequestsAndConfirmsSafeOp)
{
    CArvo4EtherCatStateMachine machine;
    ASSERT_TRUE(machine.BuildTransitionSteps(Configuration(), 0));
    std::vector<EsmTransitionStep> steps;
    machine.GetTransitionSteps(steps, k_Esm_OS);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].data[0], 0x14);
    EXPECT_EQ(steps[2].expected[0], 0x04);
    EXPECT_EQ(steps[2].mask[0], 0x0F);
}

TEST(EsmBootMailbox, Arvo4TakesItsOwnFromTheBootstrapWordsOthersTheStandardOne)
{
    const SEsmConfiguration configuration = Configuration();
    CArvo4EtherCatStateMachine arvo4;
    ASSERT_TRUE(arvo4.BuildTransitionSteps(configuration, 0x0010F400F410F400ULL));
    EXPECT_EQ(arvo4.GetBootMailboxOut(), 0x0001002600F41000ULL);  // 0x1000, 244 bytes, standard control
    EXPECT_EQ(arvo4.GetBootMailboxIn(), 0x0001002200F410F4ULL);
    std::vector<EsmTransitionStep> steps;
    arvo4.GetTransitionSteps(steps, k_Esm_IB);
    EXPECT_EQ(steps[4].data[2], 0xF4);  // SM0 in Boot: the boot mailbox length

    ASSERT_TRUE(arvo4.BuildTransitionSteps(configuration, 0));
    EXPECT_EQ(arvo4.GetBootMailboxOut(), configuration.smMBoxOut);
    EXPECT_EQ(arvo4.GetBootMailboxIn(), configuration.smMBoxIn);
    EXPECT_EQ(arvo4.GetSteps().size(), 48u);  // a second build replaces the table

    CPeliraEtherCatStateMachine pelira;
    ASSERT_TRUE(pelira.BuildTransitionSteps(configuration, 0x0010F400F410F400ULL));
    EXPECT_EQ(pelira.GetBootMailboxOut(), configuration.smMBoxOut);
    pelira.GetTransitionSteps(steps, k_Esm_IB);
    EXPECT_EQ(steps[4].data[2], 0x10);  // SM0 in Boot: the standard mailbox
}

// The requested state's row of the path table: the path from Init, Pre-Op, Boot, Safe-Op, Op.
struct SPathRow {
    uint16_t requested;
    std::vector<uint16_t> fromState[5];
};

constexpr uint16_t k_States[] = {k_AlState_Init, k_AlState_PreOp, k_AlState_Boot, k_AlState_SafeOp, k_AlState_Op};
constexpr uint16_t IP = k_Esm_IP, PS = k_Esm_PS, PI = k_Esm_PI, SP = k_Esm_SP, SO = k_Esm_SO, SI = k_Esm_SI,
                   OS = k_Esm_OS, OP = k_Esm_OP, OI = k_Esm_OI, IB = k_Esm_IB, BI = k_Esm_BI;

const SPathRow k_BasePaths[] = {
    {k_AlState_Init, {{}, {PI}, {BI}, {SI}, {OI}}},
    {k_AlState_PreOp, {{IP}, {}, {BI, IP}, {SP}, {OP}}},
    {k_AlState_Boot, {{IB}, {PI, IB}, {}, {SI, IB}, {OI, IB}}},
    {k_AlState_SafeOp, {{IP, PS}, {PS}, {BI, IP, PS}, {}, {OS}}},
    {k_AlState_Op, {{IP, PS, SO}, {PS, SO}, {BI, IP, PS, SO}, {SO}, {}}},
};

TEST(EsmTransitionPath, BaseTableRowByRow)
{
    CArvo4EtherCatStateMachine machine;
    std::vector<uint16_t> path;
    for (const auto& row : k_BasePaths) {
        for (size_t column = 0; column < 5; ++column) {
            // The error flag and the upper bits of the status do not change the current state.
            EXPECT_TRUE(machine.GetTransitionPath(static_cast<uint16_t>(0x0010 | k_States[column]), row.requested, path));
            EXPECT_EQ(path, row.fromState[column]) << "to " << row.requested << " from " << k_States[column];
        }
    }
}

TEST(EsmTransitionPath, Arvo3TableRowByRowRefusingThePairsItDoesNotKnow)
{
    CArvo3EtherCatStateMachine machine;
    const std::vector<uint16_t> refused = {0xFFFF};
    const SPathRow k_Arvo3Paths[] = {
        {k_AlState_Init, {{}, {PI}, refused, refused, refused}},
        {k_AlState_PreOp, {{IP}, {}, refused, refused, refused}},
        {k_AlState_Boot, {{IB}, refused, {}, refused, refused}},
        {k_AlState_SafeOp, {{IP, PS}, {PS}, {IP, PS}, {IP, PS}, {OS}}},
        {k_AlState_Op, {{IP, PS, SO}, {PS, SO}, {IP, PS, SO}, {SO}, {IP, PS, SO}}},
    };
    std::vector<uint16_t> path;
    for (const auto& row : k_Arvo3Paths) {
        for (size_t column = 0; column < 5; ++column) {
            const bool known = row.fromState[column] != refused;
            EXPECT_EQ(machine.GetTransitionPath(k_States[column], row.requested, path), known)
                << "to " << row.requested << " from " << k_States[column];
            EXPECT_EQ(path, known ? row.fromState[column] : std::vector<uint16_t>{});
        }
    }
}

TEST(EsmTransitionPath, RefusesStatesThatAreNoAlState)
{
    CArvo4EtherCatStateMachine arvo4;
    CArvo3EtherCatStateMachine arvo3;
    std::vector<uint16_t> path = {IP};
    for (const uint16_t requested : {0, 5, 6, 7, 9, 0x12}) {
        EXPECT_FALSE(arvo4.GetTransitionPath(0x0002, requested, path)) << requested;
        EXPECT_TRUE(path.empty());
        EXPECT_FALSE(arvo3.GetTransitionPath(0x0002, requested, path)) << requested;
    }
    for (const uint16_t current : {0x0000, 0x0005, 0x0007, 0x0009, 0x000F}) {
        EXPECT_FALSE(arvo4.GetTransitionPath(current, k_AlState_Op, path)) << current;
        EXPECT_FALSE(arvo3.GetTransitionPath(current, k_AlState_Init, path)) << current;
    }
    EXPECT_TRUE(arvo4.GetTransitionPath(0x0012, k_AlState_PreOp, path));
    EXPECT_TRUE(path.empty());
}

TEST(EsmAddTransitionStep, ZeroesExpectedAndMaskOfAWrite)
{
    CArvo4EtherCatStateMachine machine;
    const uint8_t data[] = {1, 2};
    const uint8_t other[] = {7, 7};
    machine.AddTransitionStep(k_Esm_SO, FPWR, k_EtherCatStateMachineStation, 0x0120, 0, 1, 2, data, 0, other, other);
    machine.AddTransitionStep(k_Esm_SO, FPRD, k_EtherCatStateMachineStation, 0x0130, 0, 1, 2, data, 1, other, other);
    ASSERT_EQ(machine.GetSteps().size(), 2u);
    EXPECT_EQ(machine.GetSteps()[0].expected[0], 0);
    EXPECT_EQ(machine.GetSteps()[0].mask[0], 0);
    EXPECT_EQ(machine.GetSteps()[1].mask[1], 7);
}

}  // namespace
}  // namespace arvo
