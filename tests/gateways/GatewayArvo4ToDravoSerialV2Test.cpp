// tests/gateways/GatewayArvo4ToDravoSerialV2Test.cpp
#include "gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h"

#include "catalogue/Command_DCS_Arvo4.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "core/ParameterSet.h"
#include "ps/ProtocolStackManager.h"
#include "support/NodeIdInForceSteps.h"
#include "support/SerialV2Port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <numeric>
#include <optional>

namespace arvo {
namespace {

using testing::Bytes;
using testing::ApplyNodeIdStep;
using testing::k_NodeIdSteps;
using testing::NodeIdDeviceLayer;
using testing::SNodeIdStep;
using testing::CScopedSerialV2Gateways;
using testing::CScopedSerialV2Ports;
using testing::CSerialV2Port;
using testing::ParseSerialV2Request;
using testing::SerialV2Frame;
using testing::SSerialV2Request;

constexpr const char* k_Stack = "DRAVO SERIAL V2";
constexpr auto k_Blocked = std::chrono::milliseconds(100);
constexpr uint8_t k_Last = 0x02;

Bytes Le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The controller behind the port: answers each request by its opcode, or not at all.
using Device = std::function<std::optional<Bytes>(uint8_t opCode, const Bytes& data)>;

class Arvo4SerialV2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stacks.InitProtocolStack(k_Stack, nullptr));
        key = stacks.OpenProtocolStack(k_Stack, "USB", "USB0", nullptr);
        port = ports.Last();
        ASSERT_NE(port, nullptr);
        const uint8_t nodeId = 1;
        gateway.GetSettings()->AddParameter("NodeId", &nodeId, 1, 0);
        port->respond = [this](const Bytes& wire) {
            const std::optional<SSerialV2Request> request = ParseSerialV2Request(wire);
            if (!request) {
                return std::vector<Bytes>{};
            }
            requests.push_back(*request);
            const std::optional<Bytes> answer = device ? device(request->opCode, request->data) : std::nullopt;
            return answer ? std::vector<Bytes>{SerialV2Frame(0x00, *answer)} : std::vector<Bytes>{};
        };
    }

    static std::unique_ptr<CCommand_DCS_Arvo4> Command(uint32_t id) { return std::make_unique<CCommand_DCS_Arvo4>(id); }
    template <class Value>
    static void Set(CCommandRoot& command, int32_t index, Value value)
    {
        command.SetParameterData(index, &value, sizeof(value));
    }
    static void SetBytes(CCommandRoot& command, int32_t index, const Bytes& bytes)
    {
        command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    static Bytes Returned(const CCommandRoot& command, int32_t index)
    {
        Bytes bytes(command.GetReturnParameterLength(index));
        if (!bytes.empty()) {
            command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        return bytes;
    }
    template <class Value>
    static Value ReturnedValue(const CCommandRoot& command, int32_t index)
    {
        Value value{};
        command.GetReturnParameterData(index, &value, sizeof(value));
        return value;
    }
    static uint32_t ErrorCode(const CCommandRoot& command)
    {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        return code;
    }
    static std::string Producer(const CCommandRoot& command)
    {
        const CErrorInfo* error = command.GetStoredErrorInfo();
        return error != nullptr && error->GetProducer() != nullptr ? error->GetProducer()->GetProducerName() : "";
    }
    bool Run(CCommandRoot& command) { return command.ExecuteThrough(&gateway, nullptr, &stacks, key, 0); }

    std::unique_ptr<CCommand_DCS_Arvo4> ReadObject(uint16_t index, uint8_t subIndex)
    {
        auto command = Command(0x70010);
        Set(*command, 0, index);
        Set(*command, 1, subIndex);
        return command;
    }

    CScopedSerialV2Ports ports;
    CScopedSerialV2Gateways gateways;
    CProtocolStackManager stacks{23};
    uint64_t key = 0;
    CSerialV2Port* port = nullptr;
    CGatewayArvo4ToDravoSerialV2 gateway;
    Device device;
    std::vector<SSerialV2Request> requests;
};

TEST_F(Arvo4SerialV2, ReadObjectSendsTheExactFrameAndReturnsTheObjectsBytes)
{
    device = [](uint8_t, const Bytes&) { return Bytes{0x00, 0x00, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00}; };
    auto command = ReadObject(0x6064, 0);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    ASSERT_EQ(port->Written().size(), 1u);
    EXPECT_EQ(port->Written()[0], (Bytes{0x90, 0x02, 0x60, 0x02, 0x01, 0x64, 0x60, 0x00, 0x29, 0x5A}));
    EXPECT_EQ(ReturnedValue<uint32_t>(*command, 0), 0u);
    EXPECT_EQ(Returned(*command, 1), (Bytes{0x10, 0x27, 0x00, 0x00}));
    EXPECT_FALSE(gateway.IsLocked());
}

struct SReplyCase {
    const char* name;
    uint32_t commandId;
    Bytes reply;
    uint32_t expectedCode;
    bool ownProducer;
    uint32_t expectedErrorCodeReturn;
};

TEST_F(Arvo4SerialV2, RefusesAnswersThatDoNotFitTheirCommand)
{
    const SReplyCase cases[] = {
        {"ReadObject answer of 12 bytes", 0x70010, Bytes(12, 0), k_Error_SerialV2BadDataSizeReceived, true, 0},
        {"ReadObject answer of 6 bytes", 0x70010, Bytes(6, 0), k_Error_SerialV2BadDataSizeReceived, true, 0},
        {"controller error", 0x70010, Concat({Le32(0x06020000), Bytes(4, 0)}), 0x06020000, false, 0x06020000},
        {"WriteObject answer of 6 bytes", 0x70013, Bytes(6, 0), k_Error_SerialV2BadDataSizeReceived, true, 0},
        {"initiate read without its count byte", 0x70011, Concat({Le32(0), Le32(9)}),
         k_Error_SerialV2BadDataSizeReceived, true, 0},
        {"initiate read whose count overruns the answer", 0x70011, Concat({Le32(0), Le32(9), {0x08, 0x01}}),
         k_Error_SerialV2BadDataSizeReceived, true, 0},
        {"LSS answer too short", 0x70041, Concat({Le32(0), Bytes(2, 0)}), k_Error_SerialV2BadDataSizeReceived, true, 0},
        {"LSS error without its data", 0x70041, Concat({Le32(0x0504000A), Bytes(2, 0)}), 0x0504000A, false, 0x0504000A},
        {"LSS send answer too short", 0x70040, Bytes(2, 0), k_Error_SerialV2BadDataSizeReceived, true, 0},
    };
    for (const SReplyCase& entry : cases) {
        device = [&entry](uint8_t, const Bytes&) { return entry.reply; };
        auto command = Command(entry.commandId);
        EXPECT_FALSE(Run(*command)) << entry.name;
        EXPECT_EQ(ErrorCode(*command), entry.expectedCode) << entry.name << std::hex << " " << ErrorCode(*command);
        EXPECT_EQ(Producer(*command), entry.ownProducer ? "GatewayArvo4ToDravoSerialV2" : "") << entry.name;
        EXPECT_EQ(ReturnedValue<uint32_t>(*command, 0), entry.expectedErrorCodeReturn) << entry.name;
        EXPECT_FALSE(gateway.IsLocked()) << entry.name;
    }
}

struct SRequestCase {
    const char* name;
    std::function<void(CCommandRoot&)> arguments;
    uint32_t commandId;
    uint8_t opCode;
    Bytes request;
};

TEST_F(Arvo4SerialV2, LaysOutEachRequest)
{
    const SRequestCase cases[] = {
        {"WriteObject takes dataSize bytes of data",
         [](CCommandRoot& c) {
             Set(c, 0, uint16_t{0x2000});
             Set(c, 1, uint8_t{3});
             SetBytes(c, 2, {0x11, 0x22, 0x33});
             Set(c, 3, uint32_t{2});
         },
         0x70013,
         0x68,
         {0x01, 0x00, 0x20, 0x03, 0x11, 0x22, 0x00, 0x00}},
        {"InitiateSegmentedWrite carries the size",
         [](CCommandRoot& c) {
             Set(c, 0, uint16_t{0x1010});
             Set(c, 1, uint8_t{1});
             Set(c, 2, uint32_t{600});
         },
         0x70014,
         0x69,
         {0x01, 0x10, 0x10, 0x01, 0x58, 0x02, 0x00, 0x00}},
        {"NMT",
         [](CCommandRoot& c) {
             Set(c, 0, uint16_t{5});
             Set(c, 1, uint16_t{0x01});
         },
         0x70020,
         0x70,
         {0x05, 0x00, 0x01, 0x00}},
        {"LSS frame cut to 8 bytes",
         [](CCommandRoot& c) {
             SetBytes(c, 0, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
         },
         0x70040,
         0x7A,
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"LSS read", [](CCommandRoot& c) { Set(c, 0, uint16_t{0x0102}); }, 0x70041, 0x7B, {0x02, 0x01}},
    };
    device = [](uint8_t, const Bytes&) { return Concat({Le32(0), Bytes(8, 0xEE)}); };
    for (const SRequestCase& entry : cases) {
        requests.clear();
        auto command = Command(entry.commandId);
        entry.arguments(*command);
        static_cast<void>(Run(*command));
        ASSERT_EQ(requests.size(), 1u) << entry.name;
        EXPECT_EQ(requests[0].opCode, entry.opCode) << entry.name;
        EXPECT_EQ(requests[0].data, entry.request) << entry.name;
        static_cast<void>(Run(*Command(0x70016)));  // ends what an initiate left open
    }
}

TEST_F(Arvo4SerialV2, WithoutNodeIdTheRequestAddressesNodeZero)
{
    ASSERT_TRUE(gateway.GetSettings()->RemoveParameter("NodeId"));
    device = [](uint8_t, const Bytes&) { return Bytes(8, 0); };
    ASSERT_TRUE(Run(*ReadObject(0x1000, 0)));
    EXPECT_EQ(requests.at(0).data, (Bytes{0x00, 0x00, 0x10, 0x00}));
}

// One command reused call after call, as the layer above runs it: each request addresses the
// NodeId in force at that call, whether the command's device-layer parameters or the gateway's
// setting changed in between.
TEST_F(Arvo4SerialV2, EachRequestAddressesTheNodeIdInForceAtItsCall)
{
    device = [](uint8_t, const Bytes&) { return Bytes(8, 0); };
    auto command = ReadObject(0x1000, 0);
    CLayerParameterSet deviceLayer = NodeIdDeviceLayer();
    for (const SNodeIdStep& step : k_NodeIdSteps) {
        ASSERT_TRUE(ApplyNodeIdStep(step, *gateway.GetSettings(), deviceLayer, *command));
        requests.clear();
        ASSERT_TRUE(Run(*command)) << step.name;
        ASSERT_EQ(requests.size(), 1u) << step.name;
        EXPECT_EQ(requests[0].data, (Bytes{step.addressed, 0x00, 0x10, 0x00})) << step.name;
    }
}

TEST_F(Arvo4SerialV2, UnservedIdsAndStraySegmentsEndAsNotSupportedAndSendNothing)
{
    for (const uint32_t id : {0x70030u, 0x70012u, 0x70015u, 0x70016u}) {
        auto command = Command(id);
        static_cast<void>(Run(*command));
        EXPECT_EQ(command->GetStatus(), k_CommandStatus_Failed) << std::hex << id;
        EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported) << std::hex << id;
    }
    EXPECT_TRUE(port->Written().empty());
}

TEST_F(Arvo4SerialV2, ResetNodeSucceedsWithoutAnAnswer)
{
    auto command = Command(0x70020);
    Set(*command, 0, uint16_t{1});
    Set(*command, 1, uint16_t{0x81});
    EXPECT_TRUE(Run(*command));
    EXPECT_EQ(command->GetStatus(), k_CommandStatus_Successful);
    Set(*command, 1, uint16_t{0x01});
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_Error_SerialV2FrameNotReceived);
}

// A controller object that the segmented commands read and write, checking the toggle.
class Arvo4Segments : public Arvo4SerialV2, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override
    {
        Arvo4SerialV2::SetUp();
        object.resize(GetParam());
        std::iota(object.begin(), object.end(), uint8_t{7});
        device = [this](uint8_t opCode, const Bytes& data) -> std::optional<Bytes> {
            switch (opCode) {
            case 0x81:
                readAt = 0;
                return Concat({Le32(0), Le32(static_cast<uint32_t>(object.size())), {0x00}});
            case 0x62: {
                const size_t count = std::min<size_t>(255, object.size() - readAt);
                const bool last = readAt + count == object.size();
                Bytes answer = Concat(
                    {Le32(0),
                     {static_cast<uint8_t>(count), static_cast<uint8_t>((data.at(0) & 1) | (last ? k_Last : 0))}});
                answer.insert(answer.end(), object.begin() + static_cast<std::ptrdiff_t>(readAt),
                              object.begin() + static_cast<std::ptrdiff_t>(readAt + count));
                readAt += count;
                return answer;
            }
            case 0x69:
                written.clear();
                return Le32(0);
            case 0x6A:
                written.insert(written.end(), data.begin() + 2, data.begin() + 2 + data.at(0));
                return Concat({Le32(0), {data.at(0), static_cast<uint8_t>(data.at(1) & 1)}});
            default:
                return std::nullopt;
            }
        };
    }

    Bytes object;
    Bytes written;
    size_t readAt = 0;
};

TEST_P(Arvo4Segments, ReadRoundTripsAndHoldsTheLockFromFirstToLastSegment)
{
    auto initiate = Command(0x70011);
    ASSERT_TRUE(Run(*initiate));
    ASSERT_EQ(ReturnedValue<uint32_t>(*initiate, 1), object.size());
    Bytes read = Returned(*initiate, 3);
    uint8_t toggle = 0;
    bool last = object.empty();
    while (!last) {
        EXPECT_TRUE(gateway.IsLocked()) << "kept between the segments";
        auto segment = Command(0x70012);
        Set(*segment, 0, toggle);
        ASSERT_TRUE(Run(*segment)) << std::hex << ErrorCode(*segment);
        const Bytes data = Returned(*segment, 3);
        read.insert(read.end(), data.begin(), data.end());
        last = (ReturnedValue<uint8_t>(*segment, 1) & k_Last) != 0;
        toggle ^= 1;
    }
    EXPECT_FALSE(gateway.IsLocked());
    EXPECT_EQ(read, object);
}

TEST_P(Arvo4Segments, WriteRoundTripsInSegmentsOfAtMost255Bytes)
{
    auto initiate = Command(0x70014);
    Set(*initiate, 2, static_cast<uint32_t>(object.size()));
    ASSERT_TRUE(Run(*initiate));
    size_t sent = 0;
    uint8_t toggle = 0;
    do {
        EXPECT_TRUE(gateway.IsLocked());
        const size_t count = std::min<size_t>(255, object.size() - sent);
        const bool last = sent + count == object.size();
        auto segment = Command(0x70015);
        Set(*segment, 0, static_cast<uint8_t>(toggle | (last ? k_Last : 0)));
        SetBytes(*segment, 1,
                 Bytes(object.begin() + static_cast<std::ptrdiff_t>(sent),
                       object.begin() + static_cast<std::ptrdiff_t>(sent + count)));
        ASSERT_TRUE(Run(*segment)) << std::hex << ErrorCode(*segment);
        EXPECT_EQ(ReturnedValue<uint32_t>(*segment, 2), count);
        sent += count;
        toggle ^= 1;
    } while (sent < object.size());
    EXPECT_FALSE(gateway.IsLocked());
    EXPECT_EQ(written, object);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Arvo4Segments, ::testing::Values(0, 1, 255, 256, 600));

class Arvo4Transfer : public Arvo4Segments {};

TEST_P(Arvo4Transfer, AnOverlongSegmentIsCutTo255BytesNotWrapped)
{
    auto initiate = Command(0x70014);
    Set(*initiate, 2, uint32_t{300});
    ASSERT_TRUE(Run(*initiate));
    auto segment = Command(0x70015);
    Set(*segment, 0, k_Last);
    SetBytes(*segment, 1, Bytes(300, 0x5A));
    ASSERT_TRUE(Run(*segment));
    EXPECT_EQ(written, Bytes(255, 0x5A));
}

TEST_P(Arvo4Transfer, AToggleMismatchEndsTheTransfer)
{
    ASSERT_TRUE(Run(*Command(0x70011)));
    ASSERT_TRUE(gateway.IsLocked());
    auto segment = Command(0x70012);
    Set(*segment, 0, uint8_t{1});  // the device echoes 1, but answer it with 0
    device = [](uint8_t, const Bytes&) { return Concat({Le32(0), {0x00, 0x00}}); };
    EXPECT_FALSE(Run(*segment));
    EXPECT_EQ(ErrorCode(*segment), k_Error_SdoToggle);
    EXPECT_FALSE(gateway.IsLocked());
}

TEST_P(Arvo4Transfer, AbortReleasesBothLocksSoAnotherThreadGoesOn)
{
    ASSERT_TRUE(Run(*Command(0x70011)));
    auto fromElsewhere = std::async(std::launch::async, [this] {
        auto other = ReadObject(0x1000, 0);
        return Run(*other);
    });
    EXPECT_EQ(fromElsewhere.wait_for(k_Blocked), std::future_status::timeout) << "the transfer owns the gateway";
    auto abort = Command(0x70016);
    EXPECT_TRUE(Run(*abort)) << "the abort's own success";
    EXPECT_EQ(ErrorCode(*abort), k_Error_FunctionNotSupported);
    EXPECT_FALSE(gateway.IsLocked());
    EXPECT_EQ(fromElsewhere.wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

INSTANTIATE_TEST_SUITE_P(Open, Arvo4Transfer, ::testing::Values(300));

}  // namespace
}  // namespace arvo
