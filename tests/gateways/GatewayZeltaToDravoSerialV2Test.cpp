// tests/gateways/GatewayZeltaToDravoSerialV2Test.cpp
//
// The serial V2 gateways of ZELTA and PELIRA on the real serial V2 stack over a scripted port.
#include "gateways/dcs_ps/GatewayPeliraToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayZeltaToDravoSerialV2.h"

#include "catalogue/Command_DCS_Pelira.h"
#include "catalogue/Command_DCS_Zelta.h"
#include "core/ErrorCodes.h"
#include "gateways/SerialV2GatewayFixture.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

using namespace serial_v2_fixture;

std::optional<Bytes> GatewayZeltaToDravoSerialV2Answer(const Bytes& bytes)
{
    return bytes;
}
// The code, then `rest`.
Bytes ZeltaToDravoSerialV2Ok(Bytes rest = {})
{
    Bytes answer(4 + rest.size(), 0);
    std::copy(rest.begin(), rest.end(), answer.begin() + 4);
    return answer;
}

// ---- ZELTA ----

class ZeltaSerialV2 : public SerialV2GatewayTest<CGatewayZeltaToDravoSerialV2> {
protected:
    static std::unique_ptr<CCommand_DCS_Zelta> Object(uint32_t id, uint16_t index, uint8_t subIndex)
    {
        auto command = std::make_unique<CCommand_DCS_Zelta>(id);
        Set(*command, 0, uint8_t{1});
        Set(*command, 1, index);
        Set(*command, 2, subIndex);
        return command;
    }
    void OpenRead()
    {
        device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({100, 0, 0, 0})); };
        ASSERT_TRUE(Run(*Object(0x40012, 0x2001, 3)));
        ASSERT_TRUE(gateway.IsLocked());
    }
};

TEST_F(ZeltaSerialV2, ObjectRequestsStartWithTheNodeId)
{
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({0x78, 0x56, 0x34, 0x12})); };
    auto read = Object(0x40010, 0x2001, 3);
    ASSERT_TRUE(Run(*read)) << std::hex << ErrorCode(*read);
    EXPECT_EQ(requests.back().opCode, 0x60);
    EXPECT_EQ(requests.back().data, (Bytes{0x01, 0x01, 0x20, 0x03}));
    EXPECT_EQ(ReturnedBytes(*read, 1), (Bytes{0x78, 0x56, 0x34, 0x12}));

    // The value bytes are bounded by "objectLength" and padded to four.
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok()); };
    auto write = Object(0x40011, 0x6040, 0);
    SetBytes(*write, 3, {0x06, 0x00, 0x33});
    Set(*write, 4, uint32_t{2});
    ASSERT_TRUE(Run(*write)) << std::hex << ErrorCode(*write);
    EXPECT_EQ(requests.back().opCode, 0x68);
    EXPECT_EQ(requests.back().data, (Bytes{0x01, 0x40, 0x60, 0x00, 0x06, 0x00, 0x00, 0x00}));
}

TEST_F(ZeltaSerialV2, TheControllersCodeFailsTheCommandWithoutAProducer)
{
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer({0x00, 0x00, 0x02, 0x06, 0, 0, 0, 0}); };
    auto read = Object(0x40010, 0x2001, 3);
    EXPECT_FALSE(Run(*read));
    EXPECT_EQ(ErrorCode(*read), 0x06020000u);
    EXPECT_EQ(ReturnedValue<uint32_t>(*read, 0), 0x06020000u);

    // A refused initiate may bring its code alone, and ends the transfer.
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer({0x00, 0x00, 0x02, 0x06}); };
    auto initiate = Object(0x40012, 0x2001, 3);
    EXPECT_FALSE(Run(*initiate));
    EXPECT_EQ(ErrorCode(*initiate), 0x06020000u);
    EXPECT_FALSE(gateway.IsLocked());
}

TEST_F(ZeltaSerialV2, AnInitiateReadWithoutItsLengthFailsWithBadDataSize)
{
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok()); };
    auto initiate = Object(0x40012, 0x2001, 3);
    EXPECT_FALSE(Run(*initiate));
    EXPECT_EQ(ErrorCode(*initiate), k_Error_SerialV2BadDataSizeReceived);
    EXPECT_FALSE(gateway.IsLocked());
}

TEST_F(ZeltaSerialV2, ASegmentReadSendsTheSecondArgumentAndReturnsOnlyTheBytesThatCame)
{
    OpenRead();
    device = [](uint8_t, const Bytes&) {
        Bytes rest{50, 0x00};
        rest.insert(rest.end(), 20, 0xCD);
        return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok(rest));
    };
    CCommand_DCS_Zelta segment(0x40014);
    Set(segment, 0, uint8_t{0x01});  // not read
    Set(segment, 1, uint8_t{0x00});
    ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
    EXPECT_EQ(requests.back().opCode, 0x62);
    EXPECT_EQ(requests.back().data, (Bytes{0x00, 0x00}));
    EXPECT_EQ(ReturnedValue<uint8_t>(segment, 1), 20);
    EXPECT_EQ(ReturnedBytes(segment, 3), Bytes(20, 0xCD));
    EXPECT_TRUE(gateway.IsLocked()) << "no end bit: the transfer goes on";

    // The longest segment arrives padded to whole words.
    device = [](uint8_t, const Bytes&) {
        Bytes rest{255, 0x01};
        rest.insert(rest.end(), 255, 0xEE);
        return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok(rest));
    };
    Set(segment, 1, uint8_t{0x01});
    ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
    EXPECT_EQ(ReturnedBytes(segment, 3), Bytes(255, 0xEE));

    // The end bit in the answer ends it.
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({2, 0x02, 0xAA, 0xBB})); };
    Set(segment, 1, uint8_t{0x00});
    ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
    EXPECT_EQ(ReturnedValue<uint8_t>(segment, 2), 0x02);
    EXPECT_EQ(ReturnedBytes(segment, 3), (Bytes{0xAA, 0xBB}));
    EXPECT_FALSE(gateway.IsLocked());

    // Without an open transfer a segment is not sent.
    const size_t sent = requests.size();
    EXPECT_FALSE(Run(segment));
    EXPECT_EQ(ErrorCode(segment), k_Error_FunctionNotSupported);
    EXPECT_EQ(requests.size(), sent);
}

TEST_F(ZeltaSerialV2, AToggleThatDoesNotMatchEndsTheTransfer)
{
    OpenRead();
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({2, 0x01, 0xAA, 0xBB})); };
    CCommand_DCS_Zelta segment(0x40014);
    Set(segment, 1, uint8_t{0x00});
    EXPECT_FALSE(Run(segment));
    EXPECT_EQ(ErrorCode(segment), k_Error_SdoToggle);
    EXPECT_FALSE(gateway.IsLocked());
}

struct SSegmentWrite {
    uint8_t control;
    bool staysLocked;
};

TEST_F(ZeltaSerialV2, ASegmentWriteWithTheEndBitEndsTheTransfer)
{
    const SSegmentWrite cases[] = {{0x02, false}, {0x00, true}, {0x01, true}};
    for (const SSegmentWrite& entry : cases) {
        device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok()); };
        auto initiate = Object(0x40013, 0x2001, 3);
        Set(*initiate, 3, uint32_t{300});
        ASSERT_TRUE(Run(*initiate)) << std::hex << ErrorCode(*initiate);
        EXPECT_EQ(requests.back().data, (Bytes{0x01, 0x01, 0x20, 0x03, 0x2C, 0x01, 0x00, 0x00}));
        device = [](uint8_t, const Bytes& data) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({data.at(0), data.at(1)})); };
        CCommand_DCS_Zelta segment(0x40015);
        Set(segment, 0, uint8_t{4});
        Set(segment, 1, entry.control);
        SetBytes(segment, 2, {9, 8});
        ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
        EXPECT_EQ(requests.back().data, (Bytes{4, entry.control, 9, 8, 0, 0})) << "data padded to the length";
        EXPECT_EQ(ReturnedValue<uint8_t>(segment, 1), 4);
        EXPECT_EQ(gateway.IsLocked(), entry.staysLocked) << int{entry.control};
        CCommand_DCS_Zelta abort(0x40016);
        static_cast<void>(Run(abort));
        EXPECT_FALSE(gateway.IsLocked());
    }
}

// ---- PELIRA ----

class PeliraSerialV2 : public SerialV2GatewayTest<CGatewayPeliraToDravoSerialV2> {
protected:
    static std::unique_ptr<CCommand_DCS_Pelira> Object(uint32_t id, uint16_t index, uint8_t subIndex)
    {
        auto command = std::make_unique<CCommand_DCS_Pelira>(id);
        Set(*command, 0, index);
        Set(*command, 1, subIndex);
        return command;
    }
};

TEST_F(PeliraSerialV2, ObjectRequestsCarryNoNodeButTheInitiateReadSendsOne)
{
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({1, 2, 3, 4})); };
    auto read = Object(0x60010, 0x2001, 3);
    ASSERT_TRUE(Run(*read)) << std::hex << ErrorCode(*read);
    EXPECT_EQ(requests.back().data, (Bytes{0x00, 0x01, 0x20, 0x03}));

    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({100, 0, 0, 0})); };
    auto initiate = Object(0x60012, 0x2001, 3);
    ASSERT_TRUE(Run(*initiate)) << std::hex << ErrorCode(*initiate);
    EXPECT_EQ(requests.back().opCode, 0x61);
    EXPECT_EQ(requests.back().data, (Bytes{0x01, 0x01, 0x20, 0x03}));
    EXPECT_EQ(ReturnedValue<uint32_t>(*initiate, 2), 0u) << "no count byte: no first data";
    EXPECT_TRUE(gateway.IsLocked());
}

TEST_F(PeliraSerialV2, CompleteAccessIsRefusedWithoutSending)
{
    for (const uint32_t id : {0x60010u, 0x60012u}) {
        auto command = Object(id, 0x2001, 3);
        Set(*command, 3, uint8_t{1});
        EXPECT_FALSE(Run(*command));
        EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported);
        EXPECT_TRUE(requests.empty());
        EXPECT_FALSE(gateway.IsLocked());
    }
}

struct SFirstData {
    const char* name;
    uint32_t completeSize;
    uint8_t count;
    size_t carried;
    uint32_t dataRead;
    bool staysLocked;
};

TEST_F(PeliraSerialV2, AnInitiateReadReturnsTheFirstDataAndEndsWhenTheyAreAll)
{
    const SFirstData cases[] = {
        {"the whole object", 10, 10, 10, 10, false},
        {"a first part", 100, 10, 10, 10, true},
        {"a count above what came", 100, 40, 9, 9, true},
    };
    for (const SFirstData& entry : cases) {
        device = [&entry](uint8_t, const Bytes&) {
            Bytes rest{static_cast<uint8_t>(entry.completeSize), 0, 0, 0, entry.count};
            rest.insert(rest.end(), entry.carried, 0x5A);
            return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok(rest));
        };
        auto initiate = Object(0x60012, 0x2001, 3);
        ASSERT_TRUE(Run(*initiate)) << entry.name << std::hex << ErrorCode(*initiate);
        EXPECT_EQ(ReturnedValue<uint32_t>(*initiate, 1), entry.completeSize) << entry.name;
        EXPECT_EQ(ReturnedValue<uint32_t>(*initiate, 2), entry.dataRead) << entry.name;
        EXPECT_EQ(ReturnedBytes(*initiate, 3), Bytes(entry.dataRead, 0x5A)) << entry.name;
        EXPECT_EQ(gateway.IsLocked(), entry.staysLocked) << entry.name;
        CCommand_DCS_Pelira abort(0x60016);
        static_cast<void>(Run(abort));
    }
}

TEST_F(PeliraSerialV2, SegmentsBuildTheirControlByteFromTheFlags)
{
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok()); };
    auto initiate = Object(0x60013, 0x2001, 3);
    Set(*initiate, 2, uint32_t{400});
    ASSERT_TRUE(Run(*initiate)) << std::hex << ErrorCode(*initiate);
    EXPECT_EQ(ReturnedValue<uint32_t>(*initiate, 1), 255u);

    // At most 255 bytes go in one segment.
    device = [](uint8_t, const Bytes& data) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({data.at(0), data.at(1)})); };
    CCommand_DCS_Pelira segment(0x60015);
    Set(segment, 0, uint8_t{1});
    Set(segment, 1, uint8_t{1});
    Set(segment, 2, uint32_t{300});
    SetBytes(segment, 3, Bytes(300, 0x11));
    ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
    ASSERT_EQ(requests.back().data.size(), 258u) << "length, control, 255 bytes, one pad to whole words";
    EXPECT_EQ(requests.back().data.at(0), 0xFF);
    EXPECT_EQ(requests.back().data.at(1), 0x03);
    EXPECT_EQ(ReturnedValue<uint32_t>(segment, 1), 255u);
    EXPECT_TRUE(gateway.IsLocked());

    Set(segment, 0, uint8_t{0});
    Set(segment, 1, uint8_t{0});
    Set(segment, 2, uint32_t{2});
    ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
    EXPECT_EQ(requests.back().data, (Bytes{2, 0x00, 0x11, 0x11}));
    EXPECT_FALSE(gateway.IsLocked()) << "no more segments: the transfer ends";

    // A segment read reports more segments while the end bit is clear.
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({100, 0, 0, 0})); };
    ASSERT_TRUE(Run(*Object(0x60012, 0x2001, 3)));
    device = [](uint8_t, const Bytes&) { return GatewayZeltaToDravoSerialV2Answer(ZeltaToDravoSerialV2Ok({2, 0x01, 7, 7})); };
    CCommand_DCS_Pelira read(0x60014);
    Set(read, 0, uint8_t{1});
    ASSERT_TRUE(Run(read)) << std::hex << ErrorCode(read);
    EXPECT_EQ(requests.back().data, (Bytes{0x01, 0x00}));
    EXPECT_EQ(ReturnedValue<uint8_t>(read, 1), 1);
    EXPECT_EQ(ReturnedValue<uint32_t>(read, 2), 2u);
    EXPECT_TRUE(gateway.IsLocked());
}

}  // namespace
}  // namespace arvo
