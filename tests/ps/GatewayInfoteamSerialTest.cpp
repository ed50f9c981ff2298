// tests/ps/GatewayInfoteamSerialTest.cpp
#include "ps/GatewayInfoteamSerialToRS232.h"

#include "catalogue/Command_PS_InfoteamSerial.h"
#include "core/CreatorRegistry.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "ps/ProtocolStackManager.h"
#include "support/SerialV2Port.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

using testing::Bytes;
using testing::CScopedSerialV2Ports;
using testing::CSerialV2Port;

constexpr const char* k_InfoteamSerialStack = "INFOTEAM SERIAL";
constexpr uint8_t k_Accept = 0xF0;
constexpr uint8_t k_Repeat = 0x0F;

void PutLong(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// An answer package with the checksum given, or the right one.
Bytes Package(const Bytes& data, std::optional<uint32_t> checksum = std::nullopt)
{
    Bytes bytes;
    PutLong(bytes, static_cast<uint32_t>(data.size()));
    PutLong(bytes, checksum.value_or(CInfoteamSerialReceivingFrame::CalculateCrc(data.data(), data.size())));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

Bytes LengthOnly(uint32_t length)
{
    Bytes bytes;
    PutLong(bytes, length);
    return bytes;
}

void InfoteamSerialScript(CSerialV2Port& port, std::vector<std::vector<Bytes>> replies)
{
    auto step = std::make_shared<size_t>(0);
    port.respond = [replies = std::move(replies), step](const Bytes&) {
        return *step < replies.size() ? replies[(*step)++] : std::vector<Bytes>{};
    };
}

class InfoteamGateway : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.InitProtocolStack(k_InfoteamSerialStack, nullptr));
        key = manager.OpenProtocolStack(k_InfoteamSerialStack, "RS232", "/dev/ttyS0", nullptr);
        ASSERT_NE(key, 0u);
        port = ports.Last();
        ASSERT_NE(port, nullptr);
    }

    // A command that sends one whole chunk of `data`.
    static std::unique_ptr<CCommand_PS_InfoteamSerial> Chunk(uint32_t id, const Bytes& data, uint16_t chunkSize)
    {
        auto command = std::make_unique<CCommand_PS_InfoteamSerial>();
        command->InitCommand(id);
        const auto packageSize = static_cast<uint32_t>(chunkSize);
        const uint8_t last = 0xFF;
        command->SetParameterData(0, &packageSize, 4);
        command->SetParameterData(1, &chunkSize, 2);
        command->SetParameterData(2, &last, 1);
        command->SetParameterData(id == 0x20002 ? 6 : 4, data.data(), static_cast<uint32_t>(data.size()));
        if (id == 0x20002) {
            const uint8_t type = 0xF1;
            const uint8_t opCode = 0x10;
            command->SetParameterData(4, &type, 1);
            command->SetParameterData(5, &opCode, 1);
        }
        command->SetTimeout(40);
        return command;
    }
    static uint32_t ErrorCode(const CCommandRoot& command)
    {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        return code;
    }
    static Bytes Returned(const CCommandRoot& command, int32_t index)
    {
        Bytes bytes(command.GetReturnParameterLength(index));
        if (!bytes.empty()) {
            command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        return bytes;
    }

    CScopedCreator<CProtocolGatewayFactory::InterfaceGatewayCreator> leaf{
        CProtocolGatewayFactory::InterfaceGatewayCreators(), std::string(k_GatewayInfoteamSerialToRS232),
        [] { return std::make_unique<CGatewayInfoteamSerialToRS232>(); }};
    CScopedSerialV2Ports ports;
    CProtocolStackManager manager{25};
    uint64_t key = 0;
    CSerialV2Port* port = nullptr;
};

TEST_F(InfoteamGateway, SendsTheChunkAndTakesThePackageByteForByte)
{
    const Bytes answer = {0xF1, 0x00, 0x00, 0x00, 0x00, 0x92, 0x01, 0x02, 0x00};
    InfoteamSerialScript(*port, {{{k_Accept}, Package(answer)}, {}});
    auto command = Chunk(0x20002, {0x00, 0x00, 0x10, 0x00, 0x01}, 7);
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0)) << std::hex << ErrorCode(*command);
    const Bytes chunkData = {0xF1, 0x10, 0x00, 0x00, 0x10, 0x00, 0x01};
    const uint16_t crc = CInfoteamSerialSendingFrame::CalculateCrc(chunkData.data(), chunkData.size());
    Bytes expectedChunk = {0x07, 0x00, 0x00, 0x00, 0x07, 0x00, 0xFF};
    PutLong(expectedChunk, crc);
    expectedChunk.insert(expectedChunk.end(), chunkData.begin(), chunkData.end());
    ASSERT_EQ(port->Written().size(), 2u);
    EXPECT_EQ(port->Written()[0], expectedChunk);
    EXPECT_EQ(port->Written()[1], Bytes{k_Accept});
    EXPECT_EQ(Returned(*command, 2), Bytes{0xF1});
    EXPECT_EQ(Returned(*command, 3), Bytes(answer.begin() + 1, answer.end()));
    uint32_t written = 0;
    command->GetParameterData(3, &written, 4);
    EXPECT_EQ(written, crc) << "the computed checksum goes back into the input";
}

TEST(InfoteamSerialFrame, ChecksumIsTheBytewiseCrcAndALengthAboveTheLargestPackageAllocatesNothing)
{
    const Bytes digits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(CInfoteamSerialSendingFrame::CalculateCrc(digits.data(), digits.size()), 0x31C3);
    EXPECT_EQ(CInfoteamSerialSendingFrame::CalculateCrc(digits.data(), 0), 0);
    CInfoteamSerialReceivingFrame frame;
    // L + 8 wraps to 7 in 32 bits: an unchecked size would read far past a tiny buffer.
    EXPECT_FALSE(frame.BeginPackage(0xFFFFFFFF, CInfoteamSerialReceivingFrame::k_MaxPackageSize));
    EXPECT_EQ(frame.GetRestSize(), 0u);
    EXPECT_TRUE(frame.BeginPackage(0xFFFF, CInfoteamSerialReceivingFrame::k_MaxPackageSize));
    EXPECT_EQ(frame.GetRestSize(), 0xFFFFu + 4);
}

struct SChunkCase {
    const char* name;
    std::vector<std::vector<Bytes>> replies;
    uint16_t chunkSize;
    uint32_t expectedCode;
    size_t expectedWrites;
};

TEST_F(InfoteamGateway, RepeatsAChunkOnlyAsTheDeviceAsks)
{
    const SChunkCase cases[] = {
        {"accepted at once", {{{k_Accept}}}, 3, 0, 1},
        {"accepted on the second send", {{{k_Repeat}}, {{k_Accept}}}, 3, 0, 2},
        {"repeat asked three times",
         {{{k_Repeat}}, {{k_Repeat}}, {{k_Repeat}}, {{k_Accept}}},
         3,
         k_Error_InfoteamRepeatAcknowledge,
         3},
        {"another acknowledge", {{{0x55}}}, 3, k_Error_InfoteamBadAcknowledge, 1},
        {"no acknowledge", {}, 3, k_Error_Internal, 1},
        {"largest chunk size", {{{k_Accept}}}, 132, 0, 1},
        {"chunk size too high", {{{k_Accept}}}, 133, k_Error_InfoteamChunkSizeTooHigh, 0},
    };
    for (const SChunkCase& entry : cases) {
        InfoteamSerialScript(*port, entry.replies);
        const size_t before = port->Written().size();
        auto command = Chunk(0x20004, {0x01, 0x02, 0x03}, entry.chunkSize);
        EXPECT_EQ(manager.ExecuteCommand(command.get(), key, 0), entry.expectedCode == 0) << entry.name;
        EXPECT_EQ(ErrorCode(*command), entry.expectedCode) << entry.name << std::hex << " " << ErrorCode(*command);
        const std::vector<Bytes> written = port->Written();
        ASSERT_EQ(written.size() - before, entry.expectedWrites) << entry.name;
        for (size_t i = before + 1; i < written.size(); ++i) {
            EXPECT_EQ(written[i], written[before]) << entry.name << ": every send is the same chunk";
        }
    }
}

struct SPackageCase {
    const char* name;
    uint32_t commandId;
    std::vector<std::vector<Bytes>> replies;  // to the chunk, then to each acknowledge
    uint32_t expectedCode;
    std::vector<uint8_t> acknowledges;  // the host's, in order
    Bytes expectedData;
};

TEST_F(InfoteamGateway, AsksForADamagedPackageAgainAndRefusesImpossibleLengths)
{
    const Bytes data = {0x01, 0x02, 0x03};
    const Bytes bad = Package(data, 0x1234);
    const Bytes good = Package(data);
    const Bytes cut(good.begin(), good.end() - 1);
    Bytes wideChecksum = good;
    wideChecksum[6] = 0x01;  // upper half of the 32-bit checksum
    const SPackageCase cases[] = {
        {"good at once", 0x20001, {{{k_Accept}, good}}, 0, {k_Accept}, data},
        {"bad, then good", 0x20001, {{{k_Accept}, bad}, {good}}, 0, {k_Repeat, k_Accept}, data},
        {"bad three times",
         0x20001,
         {{{k_Accept}, bad}, {bad}, {bad}},
         k_Error_InfoteamBadCrc,
         {k_Repeat, k_Repeat, k_Accept},
         {}},
        {"checksum with upper bytes set",
         0x20001,
         {{{k_Accept}, wideChecksum}, {wideChecksum}, {wideChecksum}},
         k_Error_InfoteamBadCrc,
         {k_Repeat, k_Repeat, k_Accept},
         {}},
        {"length 0 and checksum 0", 0x20001, {{{k_Accept}, Package({}, 0)}}, 0, {k_Accept}, {}},
        {"package cut short",
         0x20001,
         {{{k_Accept}, cut}, {cut}, {cut}},
         k_Error_InfoteamBadData,
         {k_Repeat, k_Repeat, k_Accept},
         {}},
        {"length beyond any package",
         0x20001,
         {{{k_Accept}, LengthOnly(0xFFFFFFF8)}, {LengthOnly(0xFFFFFFF8)}, {LengthOnly(0xFFFFFFF8)}},
         k_Error_InfoteamBadData,
         {k_Repeat, k_Repeat, k_Accept},
         {}},
        {"opcode answer of 257 bytes", 0x20002, {{{k_Accept}, Package(Bytes(257, 0x01))}}, k_Error_Internal, {}, {}},
        {"length arriving in pieces",
         0x20001,
         {{{k_Accept}, {good[0]}, {}, {good[1], good[2]}, Bytes(good.begin() + 3, good.end())}},
         0,
         {k_Accept},
         data},
        {"no package", 0x20001, {{{k_Accept}}}, k_Error_Timeout, {}, {}},
    };
    for (const SPackageCase& entry : cases) {
        InfoteamSerialScript(*port, entry.replies);
        const size_t before = port->Written().size();
        auto command = Chunk(entry.commandId, {0x00}, entry.commandId == 0x20002 ? 3 : 1);
        EXPECT_EQ(manager.ExecuteCommand(command.get(), key, 0), entry.expectedCode == 0) << entry.name;
        EXPECT_EQ(ErrorCode(*command), entry.expectedCode) << entry.name << std::hex << " " << ErrorCode(*command);
        const std::vector<Bytes> written = port->Written();
        std::vector<uint8_t> acknowledges;
        for (size_t i = before + 1; i < written.size(); ++i) {
            acknowledges.insert(acknowledges.end(), written[i].begin(), written[i].end());
        }
        EXPECT_EQ(acknowledges, entry.acknowledges) << entry.name;
        if (entry.commandId == 0x20001) {
            EXPECT_EQ(Returned(*command, 2), entry.expectedData) << entry.name;
        }
    }
}

}  // namespace
}  // namespace arvo
