// tests/ethercat/GatewayDCStoEtherCATTest.cpp
// ESC register access of the ARVO3, PELIRA and ARVO4 gateways over the stack "EtherCAT-CoE"
// against the simulated slaves, their addressing, datagram indices and mailbox headers.
#include "ethercat/dcs_ps/GatewayArvo3ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayArvo4ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayPeliraToEtherCAT.h"

#include "catalogue/Command_DCS_Arvo3.h"
#include "catalogue/Command_DCS_Arvo4.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/ParameterSet.h"
#include "dcs/DeviceCommandSetManager.h"
#include "ethercat/dcs_ps/DatagramIndexCounter.h"
#include "tests/ethercat/EtherCatFixture.h"

#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace arvo {
namespace {

using namespace testing;

struct SDCStoEtherCATFamilyCase {
    const char* name;
    EtherCatGatewayKind kind;
    std::function<std::unique_ptr<CGatewayDCStoEtherCAT>()> make;
    std::function<std::unique_ptr<CCommandRoot>(uint32_t)> command;
    uint32_t readRegister;
    uint32_t writeRegister;
    uint32_t outsideTable;  // an id of the catalogue that the family's gateway does not serve
};

const SDCStoEtherCATFamilyCase k_DCStoEtherCATFamilies[] = {
    {"ARVO3", EtherCatGatewayKind::Arvo3, [] { return std::make_unique<CGatewayArvo3ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo3>(id); }, 0x50020, 0x50021, 0x50017},
    {"PELIRA", EtherCatGatewayKind::Pelira, [] { return std::make_unique<CGatewayPeliraToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Pelira>(id); }, 0x60020, 0x60021, 0x60017},
    {"ARVO4", EtherCatGatewayKind::Arvo4, [] { return std::make_unique<CGatewayArvo4ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo4>(id); }, 0x70050, 0x70051, 0x70020},
};

class EtherCatRegisters : public EtherCatFixture {
protected:
    void Use(const SDCStoEtherCATFamilyCase& family)
    {
        current = &family;
        gateway = family.make();
    }
    void SetSetting(const char* name, uint16_t value)
    {
        gateway->GetSettings()->AddParameter(name, &value, sizeof(value), 0);
    }
    std::unique_ptr<CCommandRoot> Write(uint16_t address, uint16_t length, const Bytes& data)
    {
        auto command = current->command(current->writeRegister);
        Set(*command, 0, address);
        Set(*command, 1, length);
        SetBytes(*command, 2, data);
        return command;
    }
    std::unique_ptr<CCommandRoot> Read(uint16_t address, uint16_t length)
    {
        auto command = current->command(current->readRegister);
        Set(*command, 0, address);
        Set(*command, 1, length);
        return command;
    }
    static void AddDeviceParameter(CCommandRoot& command, const char* name, uint16_t value)
    {
        CLayerParameterSet set(k_Layer_Device);
        set.AddParameter(name, &value, sizeof(value), 0);
        command.AddLayerParameterSet(set);
    }
    bool Execute(CCommandRoot& command) { return command.ExecuteThrough(gateway.get(), nullptr, &stacks, key, 0); }

    const SDCStoEtherCATFamilyCase* current = nullptr;
    std::unique_ptr<CGatewayDCStoEtherCAT> gateway;
};

TEST_F(EtherCatRegisters, WriteAndReadBackByStationIdAndByPosition)
{
    struct SAddressing {
        const char* what;
        const char* setting;
        uint16_t value;
        size_t slave;
    };
    const SAddressing k_Ways[] = {
        {"station id", "StationId", k_SecondStation, 1},
        {"position of the first slave", "PositionAddr", 0x0000, 0},
        {"position of the second slave", "PositionAddr", 0xFFFF, 1},
    };
    for (const auto& family : k_DCStoEtherCATFamilies) {
        for (const auto& way : k_Ways) {
            Use(family);
            SetSetting(way.setting, way.value);
            const uint16_t address = 0x1100;
            auto write = Write(address, 4, {uint8_t(family.name[0]), 2});
            ASSERT_TRUE(Execute(*write)) << family.name << ", " << way.what << ": " << std::hex << ErrorCode(*write);
            EXPECT_EQ(Returned<uint32_t>(*write, 0), 0u);
            EXPECT_EQ(Returned<uint16_t>(*write, 1), 4);  // LEN of the answered datagram
            // Shorter data is padded with zeros up to the length.
            EXPECT_EQ(SlaveMemory(way.slave, address, 4), (Bytes{uint8_t(family.name[0]), 2, 0, 0}));

            auto read = Read(address, 4);
            ASSERT_TRUE(Execute(*read)) << family.name << ", " << way.what;
            EXPECT_EQ(ReturnedBytes(*read, 2), (Bytes{uint8_t(family.name[0]), 2, 0, 0}));
            EXPECT_EQ(Returned<uint16_t>(*read, 1), 4);
            EXPECT_EQ(write->GetTimeout(), k_Timeout_Default) << "the stack's time-out only for the run";
        }
    }
}

TEST_F(EtherCatRegisters, TheCommandsOwnAddressWinsOverTheSettings)
{
    Use(k_DCStoEtherCATFamilies[2]);
    SetSetting("StationId", k_FirstStation);
    // Own "PositionAddr" over the gateway's "StationId"; own "StationId" over own "PositionAddr".
    auto byPosition = Read(0x0010, 2);
    AddDeviceParameter(*byPosition, "PositionAddr", 0xFFFF);
    ASSERT_TRUE(Execute(*byPosition));
    EXPECT_EQ(ReturnedBytes(*byPosition, 2), (Bytes{0x02, 0x10}));

    auto both = Read(0x0010, 2);
    CLayerParameterSet set(k_Layer_Device);
    const uint16_t station = k_SecondStation;
    const uint16_t position = 0;
    set.AddParameter("StationId", &station, 2, 0);
    set.AddParameter("PositionAddr", &position, 2, 0);
    both->AddLayerParameterSet(set);
    ASSERT_TRUE(Execute(*both));
    EXPECT_EQ(ReturnedBytes(*both, 2), (Bytes{0x02, 0x10}));

    // A gateway "StationId" of 0 falls through to its "PositionAddr".
    Use(k_DCStoEtherCATFamilies[0]);
    SetSetting("StationId", 0);
    SetSetting("PositionAddr", 0xFFFF);
    auto fallsThrough = Read(0x0010, 2);
    ASSERT_TRUE(Execute(*fallsThrough));
    EXPECT_EQ(ReturnedBytes(*fallsThrough, 2), (Bytes{0x02, 0x10}));
}

TEST_F(EtherCatRegisters, FailWithAClearCodeAndSendNothingWhenTheyCannot)
{
    struct SCase {
        const char* what;
        uint16_t length;
        bool addressed;
        uint32_t code;
    };
    const SCase k_Cases[] = {
        {"no station id and no position address", 2, false, k_Error_BadParameter},
        {"more than one datagram of a frame carries", 1459, true, k_Error_BadParameter},
        {"a length that would spill into the length word's flags", 0x800, true, k_Error_BadParameter},
    };
    for (const auto& family : k_DCStoEtherCATFamilies) {
        for (const auto& row : k_Cases) {
            Use(family);
            if (row.addressed) {
                SetSetting("StationId", k_FirstStation);
            }
            port->ClearFrames();
            auto read = Read(0x1000, row.length);
            EXPECT_FALSE(Execute(*read)) << family.name << ": " << row.what;
            EXPECT_EQ(ErrorCode(*read), row.code) << family.name << ": " << row.what;
            EXPECT_EQ(Returned<uint32_t>(*read, 0), row.code) << family.name << ": " << row.what;
            EXPECT_EQ(Producer(*read), std::string("Gateway") + (family.kind == EtherCatGatewayKind::Arvo3 ? "Arvo3"
                                                                 : family.kind == EtherCatGatewayKind::Pelira
                                                                     ? "Pelira"
                                                                     : "Arvo4") +
                                           "ToEtherCAT");
            EXPECT_TRUE(port->Frames().empty()) << family.name << ": " << row.what;
            EXPECT_FALSE(gateway->IsLocked());
        }
    }
}

TEST_F(EtherCatRegisters, AnUnansweredRegisterReadFailsWithFrameNotReceived)
{
    ASSERT_TRUE(stacks.SetProtocolStackSettings(key, 100000000, k_ShortTimeoutMs, false, nullptr));
    Use(k_DCStoEtherCATFamilies[1]);
    SetSetting("StationId", 0x7777);
    auto read = Read(0x0130, 2);
    EXPECT_FALSE(Execute(*read));
    EXPECT_EQ(ErrorCode(*read), k_Error_EtherCatFrameNotReceived);
    EXPECT_EQ(Returned<uint32_t>(*read, 0), k_Error_EtherCatFrameNotReceived);
    EXPECT_EQ(ReturnedBytes(*read, 2).size(), 2u);
}

// A command without a time-out of its own waits as long as the port's settings say when it runs,
// also once they changed beneath the stack since the last command: set on the port itself (as a
// second key handle on the same port would), or with the key handle closed and the same one
// opened again on a port of another time-out.
TEST_F(EtherCatRegisters, AnUnansweredReadWaitsForThePortsTimeOutAsItStandsAtEachCall)
{
    constexpr uint32_t k_LongTimeoutMs = 300;
    const struct {
        const char* name;
        std::function<void()> lengthenTimeout;
    } k_Changes[] = {
        {"set on the port",
         [&] {
             ASSERT_EQ(port->openPorts.size(), 1u);
             ASSERT_TRUE(port->SetPortSettings(port->openPorts.begin()->first, 100000000, k_LongTimeoutMs, false,
                                               nullptr));
         }},
        {"the key handle opened again",
         [&] {
             const uint64_t before = key;
             port->openedTimeoutMs = k_LongTimeoutMs;
             ASSERT_TRUE(stacks.CloseProtocolStack(key, nullptr));
             key = stacks.OpenProtocolStack("EtherCAT-CoE", "Socket", std::to_string(server.Port()), nullptr);
             ASSERT_EQ(key, before) << "the same key handle, now on another port";
         }},
    };
    for (const auto& change : k_Changes) {
        ASSERT_TRUE(stacks.SetProtocolStackSettings(key, 100000000, k_ShortTimeoutMs, false, nullptr));
        Use(k_DCStoEtherCATFamilies[1]);
        SetSetting("StationId", 0x7777);  // no slave answers there
        auto first = Read(0x0130, 2);
        EXPECT_FALSE(Execute(*first)) << change.name;
        change.lengthenTimeout();

        auto read = Read(0x0130, 2);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Execute(*read)) << change.name;
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(k_LongTimeoutMs)) << change.name;
        EXPECT_EQ(ErrorCode(*read), k_Error_EtherCatFrameNotReceived) << change.name;
        // Asked only now: the question itself brings the stack's time-out up to the port's.
        uint32_t timeoutMs = 0;
        ASSERT_TRUE(stacks.GetProtocolStackSettings(key, nullptr, &timeoutMs, nullptr));
        EXPECT_EQ(timeoutMs, k_LongTimeoutMs) << change.name;
    }
}

TEST_F(EtherCatRegisters, IdsOutsideTheFamilysTableAreNotSupported)
{
    for (const auto& family : k_DCStoEtherCATFamilies) {
        Use(family);
        auto command = family.command(family.outsideTable);
        EXPECT_FALSE(Execute(*command)) << family.name;
        EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported) << family.name;
    }
    // "Get ESM State" of ARVO4 on an ARVO3 gateway.
    Use(k_DCStoEtherCATFamilies[0]);
    CCommand_DCS_Arvo4 getEsmState(0x70062);
    EXPECT_FALSE(Execute(getEsmState));
    EXPECT_EQ(ErrorCode(getEsmState), k_Error_FunctionNotSupported);
}

TEST_F(EtherCatRegisters, EveryDatagramOfAFamilyCarriesTheFamilysNextIndex)
{
    std::map<EtherCatGatewayKind, uint8_t> sent;
    for (int round = 0; round < 2; ++round) {
        for (const auto& family : k_DCStoEtherCATFamilies) {
            Use(family);
            SetSetting("StationId", k_FirstStation);
            port->ClearFrames();
            const uint8_t before = DatagramIndexCounterOf(family.kind).Last();
            auto read = Read(0x0130, 2);
            ASSERT_TRUE(Execute(*read));
            const auto frames = port->Frames();
            ASSERT_FALSE(frames.empty());
            const uint8_t index = frames[0].bytes[3];
            EXPECT_GE(index, 0x80);
            EXPECT_EQ(index, before == 0xFF || before < 0x80 ? 0x80 : before + 1) << family.name;
            if (round == 1) {
                // The other families' datagrams in between did not advance this family's count.
                EXPECT_EQ(index, sent[family.kind] == 0xFF ? 0x80 : sent[family.kind] + 1) << family.name;
            }
            sent[family.kind] = index;
        }
    }
}

TEST(DatagramIndexCounter, RunsFrom0x80To0xFFAndRoundAgainOnEveryThread)
{
    CDatagramIndexCounter counter;
    EXPECT_EQ(counter.Next(), 0x80);
    for (int i = 0x81; i <= 0xFF; ++i) {
        EXPECT_EQ(counter.Next(), i);
    }
    EXPECT_EQ(counter.Next(), 0x80);

    // Four threads share one counter: each index comes out equally often, none is lost.
    CDatagramIndexCounter shared;
    std::map<uint8_t, int> counts;
    std::mutex countsMutex;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            std::map<uint8_t, int> own;
            for (int i = 0; i < 128 * 8; ++i) {
                ++own[shared.Next()];
            }
            std::lock_guard<std::mutex> guard(countsMutex);
            for (auto [index, count] : own) {
                counts[index] += count;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_EQ(counts.size(), 128u);
    for (auto [index, count] : counts) {
        EXPECT_EQ(count, 32) << int(index);
    }
}

TEST(EtherCatMailboxHeader, CountsEachStationOneToSevenPerFamily)
{
    CGatewayArvo3ToEtherCAT arvo3;
    CGatewayPeliraToEtherCAT pelira;
    CGatewayArvo4ToEtherCAT arvo4;
    std::array<uint8_t, 6> header{};
    auto counter = [&header] { return (header[5] >> 4) & 0x07; };
    const uint16_t station = 0x3E01;  // used by no other test
    std::vector<int> counts;
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(arvo3.BuildMailboxHeader(header, 4, 10, 0, 1024, station));
        counts.push_back(counter());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(header[5] & 0x0F, 3) << "ARVO3 always writes CoE";
    EXPECT_EQ(header[5] & 0x80, 0);

    ASSERT_TRUE(pelira.BuildMailboxHeader(header, 4, 10, 0, 1024, station));
    EXPECT_EQ(counter(), 1) << "another family counts on its own";
    EXPECT_EQ(header[5] & 0x0F, 4) << "PELIRA writes the caller's type";
    ASSERT_TRUE(arvo3.BuildMailboxHeader(header, 3, 10, 0, 1024, station + 1));
    EXPECT_EQ(counter(), 1) << "another station counts on its own";

    struct SLengthCase {
        uint16_t data, minimum, mailbox, written;
    };
    for (const auto& row : {SLengthCase{3, 10, 16, 10}, SLengthCase{20, 10, 16, 10}, SLengthCase{8, 4, 16, 8}}) {
        ASSERT_TRUE(arvo4.BuildMailboxHeader(header, 3, row.data, row.minimum, row.mailbox, station));
        EXPECT_EQ(header[0] | (header[1] << 8), row.written) << row.data;
        EXPECT_EQ(header[2] | header[3] | header[4], 0);
    }
    ASSERT_TRUE(pelira.BuildMailboxHeader(header, 3, 3, 10, 16, station));
    EXPECT_EQ(header[0], 3) << "only ARVO4 raises to the minimum";
}

// The request of an object read is addressed before it is sent: without a lower layer it takes
// the station's mailbox counter and the family's datagram index all the same, and fails as an
// unanswered transfer.
TEST(EtherCatObjectRead, WithoutALowerLayerTakesItsCountersAndFailsWithATimeOut)
{
    CGatewayArvo4ToEtherCAT gateway;
    const uint16_t station = 0x3E11;  // used by no other test
    gateway.GetSettings()->AddParameter("StationId", &station, sizeof(station), 0);
    CCommand_DCS_Arvo4 read(0x70010);
    Set(read, 0, uint16_t{0x6064});
    Set(read, 1, uint8_t{0});
    Set(read, 2, uint32_t{4});
    CDatagramIndexCounter& indices = DatagramIndexCounterOf(EtherCatGatewayKind::Arvo4);
    const uint8_t indexBefore = indices.Last();
    EXPECT_FALSE(read.ExecuteThrough(&gateway, nullptr, nullptr, 0, 0));
    EXPECT_EQ(ErrorCode(read), k_Error_Timeout);
    EXPECT_EQ(MailboxCounterTableOf(EtherCatGatewayKind::Arvo4).LastCounter(station), 1);
    EXPECT_NE(indices.Last(), indexBefore);
}

TEST(EtherCatAddressing, StationIdZeroOfTheCommandIsNoStationButStillAddressesByStation)
{
    CGatewayArvo4ToEtherCAT gateway;
    CCommand_DCS_Arvo4 command(0x70050);
    CLayerParameterSet set(k_Layer_Device);
    const uint16_t zero = 0;
    set.AddParameter("StationId", &zero, 2, 0);
    command.AddLayerParameterSet(set);
    uint16_t station = 0xAAAA;
    EXPECT_FALSE(gateway.GetStationId(&command, station));
    bool byStation = false;
    bool byPosition = true;
    uint16_t address = 0xAAAA;
    EXPECT_TRUE(gateway.GetEscAddressing(&command, byStation, byPosition, address));
    EXPECT_TRUE(byStation);
    EXPECT_FALSE(byPosition);
    EXPECT_EQ(address, 0);

    CGatewayArvo4ToEtherCAT bare;
    EXPECT_FALSE(bare.GetEscAddressing(nullptr, byStation, byPosition, address));
    EXPECT_FALSE(byStation || byPosition);
}

TEST(EtherCatMailboxArea, StartsAtTheFamilysDefaultsAndAClonesToo)
{
    CGatewayArvo4ToEtherCAT arvo4;
    EXPECT_EQ(arvo4.GetMailboxOut().start, 0x1000);
    EXPECT_EQ(arvo4.GetMailboxIn().start, 0x1080);
    EXPECT_EQ(arvo4.GetMailboxIn().length, 16);
    EXPECT_TRUE(arvo4.SelectMailboxArea());  // no state machine yet: the areas stay
    EXPECT_EQ(arvo4.GetMailboxIn().start, 0x1080);
    CGatewayPeliraToEtherCAT pelira;
    EXPECT_EQ(pelira.GetMailboxIn().start, 0x1400);
    EXPECT_EQ(pelira.GetMailboxOut().length, 1024);
    const uint16_t station = 7;
    pelira.GetSettings()->AddParameter("StationId", &station, 2, 0);
    auto clone = pelira.Clone();
    ASSERT_NE(dynamic_cast<CGatewayPeliraToEtherCAT*>(clone.get()), nullptr);
    uint16_t cloned = 0;
    EXPECT_TRUE(clone->GetParameterData("StationId", &cloned, 2, nullptr));
    EXPECT_EQ(cloned, 7);
}

// The device layer's own road: an ARVO4 opened on "EtherCAT-CoE" and "Socket".
TEST_F(EtherCatRegisters, AnArvo4DeviceReadsARegisterThroughTheWholeStack)
{
    CDeviceCommandSetManager devices;
    ASSERT_TRUE(devices.InitDevice("ARVO4", nullptr));
    CErrorInfo error;
    const uint64_t device = devices.OpenDevice("ARVO4", "EtherCAT-CoE", "Socket", std::to_string(server.Port()), &error);
    ASSERT_NE(device, 0u) << std::hex << error.GetErrorCode();
    CCommand_DCS_Arvo4 read(0x70050);
    Set(read, 0, uint16_t{0x0010});
    Set(read, 1, uint16_t{2});
    AddDeviceParameter(read, "PositionAddr", 0xFFFF);
    ASSERT_TRUE(devices.ExecuteCommand(&read, device, 0)) << std::hex << ErrorCode(read);
    EXPECT_EQ(ReturnedBytes(read, 2), (Bytes{0x02, 0x10}));
}

}  // namespace
}  // namespace arvo
