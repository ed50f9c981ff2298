// tests/ethercat/CoeSdoTest.cpp
// Expedited CoE SDO reads and writes, aborts both ways and the mailbox lock, through the three
// EtherCAT gateways against a simulated slave with an ARVO4 object dictionary.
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

struct SFamilyCase {
    const char* name;
    std::function<std::unique_ptr<CGateway>()> make;
    std::function<std::unique_ptr<CCommandRoot>(uint32_t)> command;
    uint32_t readObject, writeObject, abortTransfer;
};

const SFamilyCase k_Families[] = {
    {"ARVO3", [] { return std::make_unique<CGatewayArvo3ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo3>(id); }, 0x50010, 0x50011, 0x50016},
    {"PELIRA", [] { return std::make_unique<CGatewayPeliraToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Pelira>(id); }, 0x60010, 0x60011, 0x60016},
    {"ARVO4", [] { return std::make_unique<CGatewayArvo4ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo4>(id); }, 0x70010, 0x70013, 0x70016},
};

class CoeSdo : public EtherCatFixture {
protected:
    void SetUp() override
    {
        EtherCatFixture::SetUp();
        server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            auto& slave = segment.Slave(0);
            // SM0 at 0x1000 and SM1 at 0x1080, 16 bytes each, active: the standard mailbox.
            slave.SetMemory(arvosim::CEtherCatSlave::kSyncManager,
                            {0x00, 0x10, 0x10, 0x00, 0x26, 0x00, 0x01, 0x00, 0x80, 0x10, 0x10, 0x00, 0x22, 0x00, 0x01, 0x00});
            slave.SetMailboxHandler([this](const Bytes& message) { return objects.Handle(message); });
            return 0;
        });
    }
    void Use(const SFamilyCase& family)
    {
        current = &family;
        gateway = family.make();
        const uint16_t station = k_FirstStation;
        gateway->GetSettings()->AddParameter("StationId", &station, 2, 0);
        // The ARVO3 and PELIRA defaults are 1 KiB mailboxes; the simulated slave has 16 bytes.
        if (auto* etherCat = dynamic_cast<CGatewayDCStoEtherCAT*>(gateway.get())) {
            etherCat->SetMailboxAreas({0x1080, 16}, {0x1000, 16});
        }
    }
    std::unique_ptr<CCommandRoot> ReadCommand(uint16_t index, uint8_t subIndex, uint32_t dataSize)
    {
        auto command = current->command(current->readObject);
        Set(*command, 0, index);
        Set(*command, 1, subIndex);
        Set(*command, 2, dataSize);
        return command;
    }
    std::unique_ptr<CCommandRoot> WriteCommand(uint16_t index, uint8_t subIndex, const Bytes& data)
    {
        auto command = current->command(current->writeObject);
        Set(*command, 0, index);
        Set(*command, 1, subIndex);
        SetBytes(*command, 2, data);
        Set(*command, 3, static_cast<uint32_t>(data.size()));
        return command;
    }
    bool Execute(CCommandRoot& command) { return command.ExecuteThrough(gateway.get(), nullptr, &stacks, key, 0); }
    bool StackGatewayLocked()
    {
        // The unlock service answers on any thread; a continuation command only under a held lock.
        CCommand_PS_EtherCAT response;
        response.InitCommand(0x40011);
        Set(response, 4, uint16_t{16});
        response.SetTimeout(k_ShortTimeoutMs);
        return Run(response) || ErrorCode(response) != k_Error_FunctionNotSupported;
    }

    arvosim::CEtherCatCoeServer objects{16};
    const SFamilyCase* current = nullptr;
    std::unique_ptr<CGateway> gateway;
};

TEST_F(CoeSdo, ObjectsOfOneToFourBytesGoThereAndBack)
{
    for (const auto& family : k_Families) {
        Use(family);
        struct SCase {
            uint16_t index;
            uint8_t subIndex;
            Bytes value;
        };
        for (const auto& row : {SCase{0x607A, 0, {0x78, 0x56, 0x34, 0x12}}, SCase{0x6060, 0, {0x03}}}) {
            auto write = WriteCommand(row.index, row.subIndex, row.value);
            ASSERT_TRUE(Execute(*write)) << family.name << ": " << std::hex << ErrorCode(*write);
            EXPECT_EQ(Returned<uint32_t>(*write, 0), 0u);
            auto read = ReadCommand(row.index, row.subIndex, static_cast<uint32_t>(row.value.size()));
            ASSERT_TRUE(Execute(*read)) << family.name << ": " << std::hex << ErrorCode(*read);
            EXPECT_EQ(ReturnedBytes(*read, 1), row.value) << family.name;
        }
        auto deviceType = ReadCommand(0x1000, 0, 4);
        ASSERT_TRUE(Execute(*deviceType));
        EXPECT_EQ(Returned<uint32_t>(*deviceType, 1), 0x00020192u);
        EXPECT_FALSE(StackGatewayLocked()) << family.name << ": the transfer released the stack's lock";
        EXPECT_FALSE(gateway->IsLocked());
    }
}

TEST_F(CoeSdo, ASlavesAbortFailsTheTransferWithItsCode)
{
    for (const auto& family : k_Families) {
        Use(family);
        auto missing = ReadCommand(0x5FFF, 0, 4);
        EXPECT_FALSE(Execute(*missing)) << family.name;
        EXPECT_EQ(ErrorCode(*missing), 0x06020000u);
        EXPECT_EQ(Returned<uint32_t>(*missing, 0), 0x06020000u);
        auto readOnly = WriteCommand(0x1000, 0, {1, 2, 3, 4});
        EXPECT_FALSE(Execute(*readOnly)) << family.name;
        EXPECT_EQ(Returned<uint32_t>(*readOnly, 0), 0x06010002u);
        EXPECT_FALSE(StackGatewayLocked());
        auto after = ReadCommand(0x1000, 0, 4);
        EXPECT_TRUE(Execute(*after)) << family.name << ": the next transfer runs";
    }
}

TEST_F(CoeSdo, AnAbortWithoutCodeIsStillAFailure)
{
    Use(k_Families[2]);
    server.WithSegment([](arvosim::CEtherCatSegment& segment) {
        segment.Slave(0).SetMailboxHandler([](const Bytes& message) {
            Bytes answer = {0x0A, 0x00, 0x00, 0x00, 0x00, 0x13, 0x00, 0x30, 0x80, message[9], message[10], message[11],
                            0, 0, 0, 0};
            return answer;
        });
        return 0;
    });
    auto read = ReadCommand(0x1000, 0, 4);
    EXPECT_FALSE(Execute(*read));
    EXPECT_EQ(ErrorCode(*read), k_Error_SdoGeneral);
}

TEST_F(CoeSdo, AnEmptyWriteIsRefusedBeforeTheWire)
{
    Use(k_Families[1]);
    auto write = WriteCommand(0x607A, 0, {});
    EXPECT_FALSE(Execute(*write));
    EXPECT_EQ(ErrorCode(*write), k_Error_BadParameter);
    EXPECT_TRUE(port->Frames().empty());
    EXPECT_FALSE(StackGatewayLocked());
}

TEST_F(CoeSdo, AbortTransferSendsTheAbortAndReportsItsCode)
{
    for (const auto& family : k_Families) {
        Use(family);
        for (const uint32_t code : {0x08000000u, 0u}) {
            port->ClearFrames();
            auto abort = family.command(family.abortTransfer);
            Set(*abort, 0, uint16_t{0x607A});
            Set(*abort, 2, code);
            EXPECT_EQ(Execute(*abort), code == 0) << family.name;
            EXPECT_EQ(ErrorCode(*abort), code);
            const auto frames = port->Frames();
            ASSERT_FALSE(frames.empty());
            EXPECT_EQ(frames[0].bytes[2 + 18], 0x80) << "the SDO part of the request is an abort";
            EXPECT_FALSE(StackGatewayLocked());
        }
    }
}

TEST_F(CoeSdo, AContinuationWithoutTheLockSendsNothing)
{
    for (const uint32_t id : {0x40011u, 0x40013u, 0x40022u}) {
        CCommand_PS_EtherCAT response;
        response.InitCommand(id);
        Set(response, 4, uint16_t{16});
        EXPECT_FALSE(Run(response));
        EXPECT_EQ(ErrorCode(response), k_Error_FunctionNotSupported);
    }
    EXPECT_TRUE(port->Frames().empty());
}

TEST_F(CoeSdo, ARequestTooShortForItsMailboxIsRefused)
{
    CCommand_PS_EtherCAT request;
    request.InitCommand(0x40015);
    Set(request, 0, uint8_t{5});
    Set(request, 2, k_FirstStation);
    Set(request, 3, uint16_t{0x1000});
    Set(request, 4, uint16_t{16});
    Set(request, 6, uint16_t{20});  // 20 mailbox bytes do not fit a 16-byte datagram
    EXPECT_FALSE(Run(request));
    EXPECT_EQ(ErrorCode(request), k_Error_BadParameter);
    EXPECT_TRUE(port->Frames().empty());
    EXPECT_FALSE(StackGatewayLocked());
}

TEST_F(CoeSdo, TsharkDecodesTheCoeHeaders)
{
    if (!HasTshark()) {
        GTEST_SKIP() << "tshark is not installed";
    }
    Use(k_Families[2]);
    auto read = ReadCommand(0x1000, 0, 4);
    ASSERT_TRUE(Execute(*read));
    // Request written, its echo, then the poll and the slave's answer (mailbox type CoE).
    const std::string decoded = DecodeWithTshark(
        "-e ecat.cmd -e ecat_mailbox.length -e ecat_mailbox.coe.type -e ecat_mailbox.coe.sdoidx");
    EXPECT_EQ(decoded.substr(0, decoded.find('\n')), "0x05,10,2,0x1000") << decoded;
    EXPECT_NE(decoded.find("0x04,10,3,0x1000"), std::string::npos) << decoded;
}

}  // namespace
}  // namespace arvo
