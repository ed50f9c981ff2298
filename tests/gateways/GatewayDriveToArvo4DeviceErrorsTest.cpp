// tests/gateways/GatewayDriveToArvo4DeviceErrorsTest.cpp
#include "Arvo4GatewayFixture.h"

#include "dcs/DiagnosisHistory.h"

#include <array>

namespace arvo::test {
namespace {

// A 16-byte diagnosis message with the diagnosis code in its first four bytes.
std::vector<uint8_t> Message(uint32_t diagnosisCode)
{
    std::vector<uint8_t> bytes(16, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(diagnosisCode >> (8 * i));
    bytes[4] = 0x02;
    bytes[10] = 0xEE;  // beyond the ten bytes kept
    return bytes;
}

class DeviceErrors : public Arvo4GatewayTest<> {
protected:
    uint8_t Count()
    {
        CCommand_VCS_ErrorHandling command(0x50012);
        EXPECT_TRUE(Run(command)) << std::hex << ErrorCode(command);
        return Return<uint8_t>(command, 0);
    }
    // The code of error number n, or nothing when the command fails.
    std::optional<uint32_t> Code(uint8_t n)
    {
        CCommand_VCS_ErrorHandling command(0x50013);
        command.SetParameterData(0, &n, sizeof n);
        if (!Run(command))
            return std::nullopt;
        return Return<uint32_t>(command, 0);
    }
};

// A device keeping ten diagnosis messages whose newest lies at subindex 8: the ring runs back
// from 8 to 6 and wraps to 15. Subindex 7 holds a message without error code (upper half 0).
class DiagnosisHistoryOfTen : public DeviceErrors {
protected:
    void SetUp() override
    {
        device.SetValue<uint8_t>(0x2010, 0, 2);
        device.SetValue<uint8_t>(0x10F3, 1, 10);
        device.SetValue<uint8_t>(0x10F3, 2, 8);
        device.SetValue<uint8_t>(0x10F3, 3, 7);
        for (uint8_t sub = 6; sub <= 15; ++sub) {
            device.SetObject(0x10F3, sub, Message(sub == 7 ? 0x00000042u : (0x8100u + sub) << 16 | 0x1234));
        }
    }
};

TEST_F(DiagnosisHistoryOfTen, CountsMessagesWithAnErrorCodeAndWalksTheRingFromTheNewest)
{
    EXPECT_EQ(Count(), 9);
    const CDiagnosisHistory& copy = *gateway.GetDiagnosisHistory();
    EXPECT_EQ(copy.GetMaximumMessages(), 10);
    EXPECT_EQ(copy.GetNewestMessage(), 8);
    EXPECT_EQ(copy.GetNewestAcknowledgedMessage(), 7);

    const std::pair<uint8_t, std::optional<uint32_t>> cases[] = {
        {1, 0x8108},  // position 2, subindex 8
        {2, 0},       // subindex 7: no error code, but still a message
        {3, 0x8106},  // position 0, subindex 6
        {4, 0x810F},  // wraps to position 9, subindex 15
        {10, 0x8109},
        {0, std::nullopt},
        {13, 0x8106},        // one wrap back to position 0
        {14, std::nullopt},  // still negative after one wrap
    };
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(Code(n), expected) << int{n};
    }
    // The codes come from the copy: the device is not asked for the messages again.
    const size_t reads = device.calls.size();
    (void)Code(1);
    for (size_t i = reads; i < device.calls.size(); ++i)
        EXPECT_NE(device.calls[i].index, 0x10F3);
}

TEST_F(DiagnosisHistoryOfTen, BeforeTheFirstCountNoErrorNumberIsFound)
{
    EXPECT_EQ(Code(1), std::nullopt);
}

TEST_F(DiagnosisHistoryOfTen, ANewestSubindexOutsideTheRingFindsNoMessage)
{
    for (uint8_t newest : {5, 16}) {
        device.SetValue<uint8_t>(0x10F3, 2, newest);
        (void)Count();
        EXPECT_EQ(Code(1), std::nullopt) << int{newest};
    }
}

TEST_F(DiagnosisHistoryOfTen, AFailingMessageReadKeepsTheNewCountersAndTheMessagesBeforeIt)
{
    device.readErrors[{0x10F3, 9}] = k_Error_SdoTimeout;
    CCommand_VCS_ErrorHandling command(0x50012);
    EXPECT_FALSE(Run(command));
    EXPECT_EQ(ErrorCode(command), k_Error_SdoTimeout);
    EXPECT_EQ(gateway.GetDiagnosisHistory()->GetNewestMessage(), 8);
    EXPECT_EQ(Code(1), 0x8108u);  // subindexes 6 to 8 were read
    EXPECT_EQ(Code(4), std::nullopt);
}

TEST_F(DiagnosisHistoryOfTen, AFailingCounterReadLeavesTheFormerCopy)
{
    (void)Count();
    device.readErrors[{0x10F3, 3}] = k_Error_SdoTimeout;
    CCommand_VCS_ErrorHandling command(0x50012);
    EXPECT_FALSE(Run(command));
    EXPECT_EQ(Code(1), 0x8108u);
}

TEST_F(DiagnosisHistoryOfTen, AnEmptyHistoryCountsNothing)
{
    device.SetValue<uint8_t>(0x10F3, 1, 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(device.CallsOf(0x70011).empty());  // no message read
    EXPECT_EQ(Code(1), std::nullopt);
}

TEST_F(DeviceErrors, WithoutTheSelectorTheErrorFieldIsUsedAndNothingIsReported)
{
    device.SetValue<uint8_t>(0x1003, 0, 2);
    device.SetValue<uint32_t>(0x1003, 1, 0x00008130);
    device.SetValue<uint32_t>(0x1003, 2, 0x12345678);
    CCommand_VCS_ErrorHandling count(0x50012);
    ASSERT_TRUE(Run(count));
    EXPECT_EQ(Return<uint8_t>(count, 0), 2);
    EXPECT_EQ(ErrorCode(count), 0u);
    EXPECT_EQ(Code(1), 0x8130u);
    EXPECT_EQ(Code(2), 0x12345678u);  // the whole 32 bits of the entry
    device.SetValue<uint8_t>(0x2010, 0, 1);
    EXPECT_EQ(Code(1), 0x8130u);
}

TEST_F(DeviceErrors, VersionsAreTheHalvesOfProductCodeAndRevisionNumber)
{
    device.SetValue<uint32_t>(0x1018, 2, 0x66000001);
    device.SetValue<uint32_t>(0x1018, 3, 0x01230005);
    CCommand_VCS_Device command(0x40001);
    ASSERT_TRUE(Run(command));
    const std::array<uint16_t, 4> expected = {0x6600, 0x0123, 0x0001, 0x0005};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Return<uint16_t>(command, i), expected[i]) << i;

    device.readErrors[{0x1018, 2}] = k_Error_SdoObjectDoesNotExist;
    device.calls.clear();
    CCommand_VCS_Device failing(0x40001);
    EXPECT_FALSE(Run(failing));
    EXPECT_EQ(ErrorCode(failing), k_Error_SdoObjectDoesNotExist);
    EXPECT_EQ(device.calls.size(), 1u);  // 0x1018/3 is not read after it
}

TEST_F(DeviceErrors, DeviceTypeIsReadWhole)
{
    device.SetValue<uint32_t>(0x1000, 0, 0x00020192);
    CCommand_VCS_Device command(0x40002);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(Return<uint32_t>(command, 0), 0x00020192u);
}

}  // namespace
}  // namespace arvo::test
