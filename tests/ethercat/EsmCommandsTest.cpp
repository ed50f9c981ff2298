// tests/ethercat/EsmCommandsTest.cpp
// "Init ESM", "Change ESM State" and "Get ESM State" walking a simulated slave through its AL
// states, for the three families.
#include "ethercat/dcs_ps/GatewayArvo3ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayArvo4ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayPeliraToEtherCAT.h"

#include "catalogue/Command_DCS_Arvo3.h"
#include "catalogue/Command_DCS_Arvo4.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "core/ErrorCodes.h"
#include "core/ParameterSet.h"
#include "sim/EtherCatCoeServer.h"
#include "tests/ethercat/EtherCatFixture.h"

#include <functional>

namespace arvo {
namespace {

using namespace testing;

struct SEsmCommandsFamilyCase {
    const char* name;
    std::function<std::unique_ptr<CGatewayDCStoEtherCAT>()> make;
    std::function<std::unique_ptr<CCommandRoot>(uint32_t)> command;
    uint32_t initEsm, changeEsmState, readObject;
};

const SEsmCommandsFamilyCase k_EsmCommandsFamilies[] = {
    {"ARVO3", [] { return std::make_unique<CGatewayArvo3ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo3>(id); }, 0x50030, 0x50031, 0x50010},
    {"PELIRA", [] { return std::make_unique<CGatewayPeliraToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Pelira>(id); }, 0x60030, 0x60031, 0x60010},
    {"ARVO4", [] { return std::make_unique<CGatewayArvo4ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo4>(id); }, 0x70060, 0x70061, 0x70010},
};

constexpr uint16_t k_EsmCommandsStation = 0x2001;

class EsmCommands : public EtherCatFixture {
protected:
    void SetUp() override
    {
        EtherCatFixture::SetUp();
        server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            segment.Slave(0).SetMailboxHandler([this](const Bytes& message) { return objects.Handle(message); });
            return 0;
        });
    }
    void Use(const SEsmCommandsFamilyCase& family)
    {
        current = &family;
        gateway = family.make();
        const uint16_t station = k_EsmCommandsStation;
        const uint16_t position = 0;
        gateway->GetSettings()->AddParameter("StationId", &station, 2, 0);
        gateway->GetSettings()->AddParameter("PositionAddr", &position, 2, 0);
    }
    bool InitEsm(uint32_t vendorId = 0x000000FB, uint32_t revisionNo = 0x01400000, uint32_t productCode = 0x61500000)
    {
        auto command = current->command(current->initEsm);
        Set(*command, 0, vendorId);
        Set(*command, 1, productCode);
        Set(*command, 2, revisionNo);
        Set(*command, 3, uint64_t{0x0001002600101000});  // SM0: 0x1000, 16 bytes, active
        Set(*command, 4, uint64_t{0x0001002200101080});  // SM1: 0x1080, 16 bytes, active
        Set(*command, 5, uint64_t{0x0001006400041100});
        Set(*command, 6, uint64_t{0x0001002000041180});
        SetBytes(*command, 7, Bytes(16, 0));
        SetBytes(*command, 8, Bytes(16, 0));
        Set(*command, 9, uint64_t{0x0010F400F410F400});  // ARVO4: boot mailbox 0x1000 and 0x10F4, 244 bytes
        lastError = 0;
        const bool result = Execute(*command);
        lastError = ErrorCode(*command);
        return result;
    }
    bool ChangeTo(uint16_t state)
    {
        auto command = current->command(current->changeEsmState);
        Set(*command, 0, state);
        const bool result = Execute(*command);
        lastError = ErrorCode(*command);
        return result;
    }
    uint16_t SlaveState()
    {
        return server.WithSegment([](arvosim::CEtherCatSegment& segment) { return segment.Slave(0).AlState(); });
    }
    bool Execute(CCommandRoot& command) { return command.ExecuteThrough(gateway.get(), nullptr, &stacks, key, 0); }

    arvosim::CEtherCatCoeServer objects{16};
    const SEsmCommandsFamilyCase* current = nullptr;
    std::unique_ptr<CGatewayDCStoEtherCAT> gateway;
    uint32_t lastError = 0;
};

TEST_F(EsmCommands, WalkFromInitToOpAndBackForEveryFamily)
{
    const uint16_t k_Walk[] = {k_AlState_PreOp, k_AlState_SafeOp, k_AlState_Op,   k_AlState_SafeOp,
                               k_AlState_PreOp, k_AlState_Init,   k_AlState_Op, k_AlState_Init};
    for (const auto& family : k_EsmCommandsFamilies) {
        Use(family);
        ASSERT_TRUE(InitEsm()) << family.name;
        for (const uint16_t state : k_Walk) {
            // ARVO3 knows no way down from Safe-Op or Op but to Safe-Op.
            const uint16_t from = SlaveState();
            const bool arvo3Refuses = std::string(family.name) == "ARVO3" &&
                                      (state == k_AlState_PreOp || state == k_AlState_Init) &&
                                      from != k_AlState_PreOp && from != k_AlState_Init;
            EXPECT_EQ(ChangeTo(state), !arvo3Refuses) << family.name << " to " << state << ": " << std::hex << lastError;
            if (!arvo3Refuses) {
                EXPECT_EQ(SlaveState(), state) << family.name;
            } else {
                EXPECT_EQ(lastError, k_Error_BadParameter);
                break;
            }
        }
        // Back to Init for the next family, the way the slave's master would reset it.
        ASSERT_TRUE(Run(*Datagram(0x40002, 2, 0, 0x0120, 2, {0x11, 0x00})));
        ASSERT_EQ(SlaveState(), k_AlState_Init);
    }
}

TEST_F(EsmCommands, PreOpSetsUpTheMailboxForObjectReads)
{
    for (const auto& family : k_EsmCommandsFamilies) {
        Use(family);
        ASSERT_TRUE(InitEsm());
        ASSERT_TRUE(ChangeTo(k_AlState_PreOp)) << family.name << ": " << std::hex << lastError;
        auto read = family.command(family.readObject);
        Set(*read, 0, uint16_t{0x1000});
        Set(*read, 2, uint32_t{4});
        ASSERT_TRUE(Execute(*read)) << family.name << ": " << std::hex << ErrorCode(*read);
        EXPECT_EQ(Returned<uint32_t>(*read, 1), 0x00020192u);
        EXPECT_EQ(SlaveMemory(0, 0x0010, 2), (Bytes{0x01, 0x20})) << "the station address was given";
        ASSERT_TRUE(ChangeTo(k_AlState_Init));
    }
}

TEST_F(EsmCommands, Arvo4BootUsesTheBootstrapMailboxAndGetEsmStateReadsTheStatus)
{
    Use(k_EsmCommandsFamilies[2]);
    CCommand_DCS_Arvo4 getState(0x70062);
    port->ClearFrames();
    ASSERT_TRUE(Execute(getState));
    EXPECT_EQ(Returned<uint16_t>(getState, 0), 0) << "no state machine yet: nothing read";
    EXPECT_TRUE(port->Frames().empty());

    ASSERT_TRUE(InitEsm());
    ASSERT_TRUE(ChangeTo(k_AlState_Boot)) << std::hex << lastError;
    ASSERT_TRUE(Execute(getState));
    EXPECT_EQ(Returned<uint16_t>(getState, 0), k_AlState_Boot);
    EXPECT_EQ(SlaveMemory(0, 0x0800, 4), (Bytes{0x00, 0x10, 0xF4, 0x00}));
    EXPECT_TRUE(gateway->SelectMailboxArea());
    EXPECT_EQ(gateway->GetMailboxIn().start, 0x10F4);
    EXPECT_EQ(gateway->GetMailboxIn().length, 244);
    ASSERT_TRUE(ChangeTo(k_AlState_Init));
    EXPECT_TRUE(gateway->SelectMailboxArea());
    EXPECT_EQ(gateway->GetMailboxIn().start, 0x1080);
}

TEST_F(EsmCommands, AnIndicatedErrorIsAcknowledged)
{
    Use(k_EsmCommandsFamilies[1]);
    ASSERT_TRUE(InitEsm());
    ASSERT_TRUE(ChangeTo(k_AlState_PreOp));
    // An invalid request leaves Pre-Op with the error indication set.
    CCommand_DCS_Pelira write(0x60021);
    Set(write, 0, uint16_t{0x0120});
    Set(write, 1, uint16_t{2});
    SetBytes(write, 2, {0x08, 0x00});
    ASSERT_TRUE(Execute(write));
    ASSERT_EQ(SlaveMemory(0, 0x0130, 2), (Bytes{0x12, 0x00}));
    EXPECT_TRUE(ChangeTo(k_AlState_PreOp)) << std::hex << lastError;
    EXPECT_EQ(SlaveMemory(0, 0x0130, 2), (Bytes{0x02, 0x00}));
}

TEST_F(EsmCommands, FailWhenTheSlaveDoesNotGetThere)
{
    Use(k_EsmCommandsFamilies[2]);
    // Another identity than the slave's: the SII check of Init to Pre-Op never passes.
    ASSERT_TRUE(InitEsm(0x000000FC));
    EXPECT_FALSE(ChangeTo(k_AlState_PreOp));
    EXPECT_EQ(lastError, k_Error_Timeout);
    EXPECT_EQ(SlaveState(), k_AlState_Init);

    // A slave that is held back from Boot: its AL Status never shows it.
    ASSERT_TRUE(InitEsm());
    server.WithSegment([](arvosim::CEtherCatSegment& segment) {
        segment.Slave(0).HoldBackState(k_AlState_Boot);
        return 0;
    });
    EXPECT_FALSE(ChangeTo(k_AlState_Boot));
    EXPECT_EQ(lastError, k_Error_Timeout);
    EXPECT_EQ(SlaveState(), k_AlState_Init);
}

TEST_F(EsmCommands, RefuseWhatCannotBeDone)
{
    Use(k_EsmCommandsFamilies[2]);
    EXPECT_FALSE(ChangeTo(k_AlState_PreOp)) << "no state machine yet";
    EXPECT_EQ(lastError, k_Error_FunctionNotSupported);
    EXPECT_FALSE(InitEsm(0x000000FB, 0)) << "ARVO4 needs the whole identity";
    EXPECT_EQ(lastError, k_Error_BadParameter);
    ASSERT_TRUE(InitEsm());
    EXPECT_FALSE(ChangeTo(5));
    EXPECT_EQ(lastError, k_Error_BadParameter);
    EXPECT_TRUE(ChangeTo(k_AlState_Init)) << "already there: one read";
}

TEST_F(EsmCommands, AnotherSlaveIsNotTakenIntoPreOp)
{
    // The slave says 0x000000FB, 0x61500000, 0x01400000. Only the first byte of each word is
    // masked by the expected one; the others must be equal, also where the slave has more bits set.
    const struct {
        uint32_t vendorId, productCode, revisionNo;
        bool taken;
    } cases[] = {
        {0x000000FB, 0x61500000, 0x01400000, true},
        {0x000000F1, 0x61500000, 0x01400000, true},
        {0x000000FB, 0x61400000, 0x01400000, false},
        {0x000000FB, 0x61500000, 0x01000000, false},
        {0x000000FB, 0x01500000, 0x01400000, false},
    };
    for (const auto& family : k_EsmCommandsFamilies) {
        for (const auto& c : cases) {
            Use(family);
            ASSERT_TRUE(InitEsm(c.vendorId, c.revisionNo, c.productCode));
            EXPECT_EQ(ChangeTo(k_AlState_PreOp), c.taken) << family.name << std::hex << " " << c.productCode << " "
                                                          << c.revisionNo;
            EXPECT_EQ(SlaveState(), c.taken ? k_AlState_PreOp : k_AlState_Init) << family.name;
            if (c.taken) {
                ASSERT_TRUE(ChangeTo(k_AlState_Init));
            }
        }
    }
}

}  // namespace
}  // namespace arvo
