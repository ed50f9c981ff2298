// tests/gateways/GatewayDriveToArvo4InputsOutputsTest.cpp
//
// The input and output handlers of the ARVO4 drive gateway against the scripted device layer:
// the mapping between the application's configuration numbers and the device's function codes,
// what each handler writes, and where it refuses before touching the device.
#include "Arvo4GatewayFixture.h"

#include <initializer_list>
#include <utility>

namespace arvo::test {
namespace {

// The ids under which the scripted device records object writes and reads. The tests look calls up
// by these ids to tell a refusal made in the gateway from an error the device returned.
constexpr uint32_t kDriveToArvo4InputsOutputsWriteObject = 0x70013;
constexpr uint32_t kDriveToArvo4InputsOutputsReadObject = 0x70010;

// The constructor fills the device objects the handlers depend on, Command and InputConfiguration
// build an application command, and each test runs it and then compares the device objects, the
// error code or the recorded calls.
class DriveInputsOutputs : public Arvo4GatewayTest<> {
protected:
    DriveInputsOutputs()
    {
        // The two polarity words start from opposite values so that a change shows in either
        // direction: the input test expects a bit to be set in 0x3141/2, the output test expects
        // one to be cleared in 0x3150/2.
        device.SetValue<uint16_t>(0x3141, 2, 0);
        device.SetValue<uint16_t>(0x3150, 2, 0xFFFF);
        device.SetValue<uint32_t>(0x60FE, 1, 0);
        // Subindex 0 holds the number of analog outputs and the subindexes after it hold the
        // configuration of each. With a count of 2, output 3 is the first number out of range.
        device.SetValue<uint8_t>(0x3181, 0, 2);
        device.SetValue<uint8_t>(0x3181, 1, 1);
        device.SetValue<uint8_t>(0x3181, 2, 0);
    }
    // Each pair is a value and its width in bytes, and the position in the list becomes the
    // parameter index. The value is held in 64 bits and only its first width bytes are handed
    // over, which gives the low bytes on a little-endian host.
    std::unique_ptr<CCommandRoot> Command(uint32_t id, std::initializer_list<std::pair<uint64_t, uint32_t>> arguments)
    {
        auto command = MakeVcsCommand(id);
        int32_t index = 0;
        for (const auto& [value, width] : arguments)
            command->SetParameterData(index++, &value, width);
        return command;
    }
    // Widths follow the parameter layout of 0x80001: two 16-bit numbers, then three 32-bit values.
    // The order differs from the output command 0x80002, where the state comes third and the
    // polarity last.
    std::unique_ptr<CCommandRoot> InputConfiguration(uint64_t input, uint64_t configuration, uint64_t mask,
                                                     uint64_t polarity, uint64_t executionMask)
    {
        return Command(0x80001, {{input, 2}, {configuration, 2}, {mask, 4}, {polarity, 4}, {executionMask, 4}});
    }
    // Counts reads and writes together, so 0 means the handler refused on its arguments alone.
    // Values placed with SetValue are not counted, but calls of earlier commands are until
    // device.calls is cleared.
    size_t DeviceAccesses() const { return device.CallsOf(kDriveToArvo4InputsOutputsWriteObject).size() + device.CallsOf(kDriveToArvo4InputsOutputsReadObject).size(); }
};

TEST_F(DriveInputsOutputs, DigitalInputConfigurationsMapToFunctionCodes)
{
    // The codes are int rather than uint8_t because 255 is a real function code here, so the mark
    // for a refusal has to lie outside the byte range.
    struct Case {
        uint16_t configuration;
        int masked;    // code with the execution mask, -1: refused
        int unmasked;  // code without it
    };
    // Configurations 8 to 15 map to 31 minus the number, for example 8 to 23 and 15 to 16. The
    // execution mask matters just for 0 and 1, which move up by 24 without it; 2, 6 and 255 give
    // the same code either way.
    const Case cases[] = {{0, 0, 24},   {1, 1, 25},   {2, 2, 2},       {6, 26, 26},   {8, 23, 23},
                          {9, 22, 22},  {10, 21, 21}, {11, 20, 20},    {12, 19, 19},  {13, 18, 18},
                          {14, 17, 17}, {15, 16, 16}, {255, 255, 255}, {3, -1, -1},   {4, -1, -1},
                          {5, -1, -1},  {7, -1, -1},  {16, -1, -1},    {254, -1, -1}, {256, -1, -1}};
    for (const Case& c : cases) {
        for (const int executionMask : {1, 0}) {
            SCOPED_TRACE(::testing::Message() << c.configuration << " mask " << executionMask);
            // Without this, a write recorded for an accepted configuration would still be in the
            // list when a refused one checks that nothing was written.
            device.calls.clear();
            auto command = InputConfiguration(3, c.configuration, 1, 1, executionMask);
            const int expected = executionMask == 1 ? c.masked : c.unmasked;
            ASSERT_EQ(Run(*command), expected >= 0);
            if (expected < 0) {
                EXPECT_EQ(ErrorCode(*command), k_Error_ConfigurationNotSupported);
                EXPECT_TRUE(device.CallsOf(kDriveToArvo4InputsOutputsWriteObject).empty());
            } else {
                // Input 3 selects subindex 3 for the function code and bit 3 - 1 = 2 of the
                // polarity word, hence 0x0004.
                EXPECT_EQ(device.Value<uint8_t>(0x3142, 3), expected);
                EXPECT_EQ(device.Value<uint16_t>(0x3141, 2), 0x0004);
            }
        }
    }
}

// The bit-map tables between the application words and the device's function-code words.
TEST_F(DriveInputsOutputs, StateWordsMapBetweenConfigurationBitsAndFunctionCodeBits)
{
    struct Case {
        uint32_t id;  // 0x80005 inputs, 0x80006 outputs read, 0x8000A outputs written
        uint32_t deviceWord;
        uint16_t word;
    };
    // Word bits 8 to 15 again mirror codes 23 to 16. Two codes can feed one input bit: device bits
    // 0 and 24 both give word bit 0, so 0x01000004 becomes 0x0005. For outputs, code 25 is word
    // bit 0, so 0x8001 corresponds to 0x02010000. Bits without a partner are dropped: writing
    // 0x1FFE leaves the device word at 0.
    const Case cases[] = {
        {0x80005, 1u << 0, 1u << 0},   {0x80005, 1u << 24, 1u << 0},  {0x80005, 1u << 1, 1u << 1},
        {0x80005, 1u << 25, 1u << 1},  {0x80005, 1u << 2, 1u << 2},   {0x80005, 1u << 26, 1u << 6},
        {0x80005, 1u << 23, 1u << 8},  {0x80005, 1u << 22, 1u << 9},  {0x80005, 1u << 21, 1u << 10},
        {0x80005, 1u << 20, 1u << 11}, {0x80005, 1u << 19, 1u << 12}, {0x80005, 1u << 18, 1u << 13},
        {0x80005, 1u << 17, 1u << 14}, {0x80005, 1u << 16, 1u << 15}, {0x80005, 0x01000004, 0x0005},
        {0x80005, 0x00800000, 0x0100}, {0x80005, 0x0000FFF8, 0},      {0x80006, 1u << 25, 1u << 0},
        {0x80006, 1u << 18, 1u << 13}, {0x80006, 1u << 17, 1u << 14}, {0x80006, 1u << 16, 1u << 15},
        {0x80006, 0x02010000, 0x8001}, {0x80006, 0xFC00FFFF, 0},      {0x8000A, 0x02010000, 0x8001},
        {0x8000A, 0x00060000, 0x6000}, {0x8000A, 0, 0x1FFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id << " " << c.deviceWord << " " << c.word);
        if (c.id == 0x8000A) {
            // Starting from all ones shows that the handler replaces the whole word instead of
            // just adding the requested bits.
            device.SetValue<uint32_t>(0x60FE, 1, 0xFFFFFFFF);
            ASSERT_TRUE(Run(*Command(c.id, {{c.word, 2}})));
            EXPECT_EQ(device.Value<uint32_t>(0x60FE, 1), c.deviceWord);  // other codes cleared
            continue;
        }
        device.SetValue<uint32_t>(c.id == 0x80005 ? 0x60FD : 0x60FE, c.id == 0x80005 ? 0 : 1, c.deviceWord);
        auto command = MakeVcsCommand(c.id);
        ASSERT_TRUE(Run(*command));
        EXPECT_EQ(Return<uint16_t>(*command, 0), c.word);
    }
}

TEST_F(DriveInputsOutputs, PinNumbersWithoutAPolarityBitAreRefusedBeforeAnyDeviceAccess)
{
    // Pins count from 1 and pin n uses bit n - 1, so 0 has no bit and 33 would need bit 32. 0xFFFF
    // is the largest number the two-byte parameter can carry.
    for (const uint64_t number : {0, 33, 0xFFFF}) {
        SCOPED_TRACE(number);
        auto input = InputConfiguration(number, 0, 1, 1, 1);
        EXPECT_FALSE(Run(*input));
        EXPECT_EQ(ErrorCode(*input), k_Error_BadParameter);
        // Configuration 15 is one the output handler accepts, so the pin number is the sole reason
        // for the refusal.
        auto output = Command(0x80002, {{number, 2}, {15, 2}, {1, 4}, {1, 4}, {0, 4}});
        EXPECT_FALSE(Run(*output));
        EXPECT_EQ(ErrorCode(*output), k_Error_BadParameter);
    }
    EXPECT_EQ(DeviceAccesses(), 0u);
}

TEST_F(DriveInputsOutputs, InputMaskOtherThanOneIsRefusedWithoutWriting)
{
    // Input number, configuration and the other arguments are valid ones; the zero mask alone has
    // to trigger the error.
    auto command = InputConfiguration(1, 0, 0, 1, 1);
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_Error_DigitalInputMaskNotSupported);
    EXPECT_EQ(DeviceAccesses(), 0u);
}

TEST_F(DriveInputsOutputs, OutputConfigurationSetsPolarityFunctionAndState)
{
    for (const uint64_t mask : {1, 0}) {  // the mask argument is not used
        // Both objects are put back in each pass; otherwise the second pass would start from the
        // first one's result and pass even if the handler did nothing.
        device.SetValue<uint16_t>(0x3150, 2, 0xFFFF);
        device.SetValue<uint32_t>(0x60FE, 1, 0x00000001);
        ASSERT_TRUE(Run(*Command(0x80002, {{2, 2}, {15, 2}, {1, 4}, {mask, 4}, {0, 4}})));
        // Output 2 with polarity 0 clears bit 1, so 0xFFFF becomes 0xFFFD. Configuration 15 is
        // code 16, and state 1 sets bit 16 of the output word while the bit 0 that was already set
        // survives.
        EXPECT_EQ(device.Value<uint16_t>(0x3150, 2), 0xFFFD);
        EXPECT_EQ(device.Value<uint8_t>(0x3151, 2), 16);
        EXPECT_EQ(device.Value<uint32_t>(0x60FE, 1), 0x00010001u);
    }
    device.calls.clear();
    auto refused = Command(0x80002, {{2, 2}, {1, 2}, {1, 4}, {1, 4}, {0, 4}});
    EXPECT_FALSE(Run(*refused));
    EXPECT_EQ(ErrorCode(*refused), k_Error_ConfigurationNotSupported);
    EXPECT_EQ(DeviceAccesses(), 0u);
}

TEST_F(DriveInputsOutputs, AnalogInputIsReadRawAndAsSignedVoltage)
{
    // 0xFF9C is 65436 as an unsigned word and 65436 - 65536 = -100 as a signed one. The voltage is
    // returned in 32 bits, so the handler has to extend the sign.
    device.SetValue<uint16_t>(0x3160, 2, 0xFF9C);
    auto raw = Command(0x80007, {{2, 2}});
    ASSERT_TRUE(Run(*raw));
    EXPECT_EQ(Return<uint16_t>(*raw, 0), 65436);
    auto voltage = Command(0x80008, {{2, 2}});
    ASSERT_TRUE(Run(*voltage));
    EXPECT_EQ(Return<int32_t>(*voltage, 0), -100);
    device.readErrors[{0x3160, 2}] = 0x08000000;
    auto failed = Command(0x80008, {{2, 2}});
    EXPECT_FALSE(Run(*failed));
    EXPECT_EQ(ErrorCode(*failed), 0x08000000u);
    EXPECT_EQ(Return<int32_t>(*failed, 0), 0);
}

TEST_F(DriveInputsOutputs, AnalogOutputSetValueGoesToTheObjectOfItsConfiguration)
{
    // Output 1 has configuration 1, output 2 configuration 0.
    ASSERT_TRUE(Run(*Command(0x8000C, {{1, 2}, {static_cast<uint32_t>(-5), 4}})));
    // Configuration n is served by subindex n + 1 of 0x3182: output 1 has configuration 1 and
    // lands in subindex 2. The four bytes are -5, low byte first.
    EXPECT_EQ(device.Object(0x3182, 2), (std::vector<uint8_t>{0xFB, 0xFF, 0xFF, 0xFF}));
    ASSERT_TRUE(Run(*Command(0x8000B, {{2, 2}, {0xFFFF, 2}})));
    // The 16-bit set value is widened with zeros, so 0xFFFF arrives as 65535 and not as -1.
    EXPECT_EQ(device.Object(0x3182, 1), (std::vector<uint8_t>{0xFF, 0xFF, 0, 0}));

    device.calls.clear();
    // Output 3 exceeds the count of 2 in 0x3181/0. Just the writes are checked here and below,
    // because the target depends on what the device reports in 0x3181.
    auto outside = Command(0x8000B, {{3, 2}, {1, 2}});
    EXPECT_FALSE(Run(*outside));
    EXPECT_EQ(ErrorCode(*outside), k_Error_SdoObjectSubIndex);
    EXPECT_TRUE(device.CallsOf(kDriveToArvo4InputsOutputsWriteObject).empty());

    device.SetValue<uint8_t>(0x3181, 1, 2);
    auto unsupported = Command(0x8000B, {{1, 2}, {1, 2}});
    EXPECT_FALSE(Run(*unsupported));
    EXPECT_EQ(ErrorCode(*unsupported), k_Error_ConfigurationNotSupported);

    device.SetValue<uint8_t>(0x3181, 0, 0);
    EXPECT_FALSE(Run(*Command(0x8000B, {{1, 2}, {1, 2}})));
    // The calls were last cleared before output 3 was tried, so this covers all three refusals.
    EXPECT_TRUE(device.CallsOf(kDriveToArvo4InputsOutputsWriteObject).empty());
}

TEST_F(DriveInputsOutputs, AnalogOutputStateSelectsTheSetValueByConfiguration)
{
    // The first argument is already the configuration, not an output number: 1 goes straight to
    // subindex 2. No lookup in 0x3181 is needed, which is why the refusal of configuration 2 can
    // be held to no device access at all.
    ASSERT_TRUE(Run(*Command(0x8000D, {{1, 2}, {1234, 4}})));
    EXPECT_EQ(device.Value<int32_t>(0x3182, 2), 1234);
    device.calls.clear();
    auto unsupported = Command(0x8000D, {{2, 2}, {1, 4}});
    EXPECT_FALSE(Run(*unsupported));
    EXPECT_EQ(ErrorCode(*unsupported), k_Error_ConfigurationNotSupported);
    EXPECT_EQ(DeviceAccesses(), 0u);
}

}  // namespace
}  // namespace arvo::test
