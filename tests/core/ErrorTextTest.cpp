#include "core/ErrorCodes.h"
#include "core/ErrorText.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo {
namespace {

struct CodeText {
    uint32_t code;
    const char* text;
};

class ErrorTextKnown : public ::testing::TestWithParam<CodeText> {};

TEST_P(ErrorTextKnown, GivesTheExactTextAndTrue)
{
    std::string text;
    EXPECT_TRUE(GetErrorText(GetParam().code, &text));
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    EveryGroup, ErrorTextKnown,
    ::testing::Values(
        // general
        CodeText{0x00000000, "No error"}, CodeText{0x10000001, "Internal error"}, CodeText{0x1000000B, "Timeout"},
        CodeText{0x10000019, "Variable name not found"}, CodeText{0x10000020, "Bad device state"},
        CodeText{0x10000025, "No logic supply voltage"}, CodeText{0x1000002F, "Failed saving data"},
        // interface, port, transports
        CodeText{0x20000001, "Opening interface error"}, CodeText{0x2000000B, "Access denied"},
        CodeText{0x22000002, "CAN transmit frame error"}, CodeText{0x23000004, "USB reloading devices error"},
        CodeText{0x26000002, "Error reading TwinCAT-ADS Frame"},
        // protocols
        CodeText{0x31000002, "Bad CRC received"}, CodeText{0x34000003, "Bad CRC received"},
        CodeText{0x33000005, "Infoteam Serial Protocol - Chunk Size too hihg"},
        CodeText{0x35000003, "EtherCAT - Frame not received"},
        // SDO abort
        CodeText{0x05030000, "Toggle error"}, CodeText{0x06070013, "Service Parameter too low"},
        CodeText{0x08000022, "Wrong device state"},
        // device answers
        CodeText{0x0A000001, "Network Id is unknown"}, CodeText{0x0F00FFB9, "CAN ID error"},
        CodeText{0x0F00FFE8, "Max. less Min."}, CodeText{0x0F00FFFF, "Toggle Error"},
        CodeText{0x0F010072, "Data History Buffer Overrun: Please reduce sampling rate or/and number of variables"},
        CodeText{0x0FFFFFFF, "Communication Timeout"},
        // found by the library in device answers
        CodeText{0x34000004, "Bad data size received"}, CodeText{0x51000001, "Bad data size received"},
        CodeText{0x5100000B, "Controller gain not supported"}));

class ErrorTextUnknown : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ErrorTextUnknown, GivesUnknownErrorAndFalse)
{
    std::string text = "before";
    EXPECT_FALSE(GetErrorText(GetParam(), &text));
    EXPECT_EQ(text, "Unknown Error");
}

INSTANTIATE_TEST_SUITE_P(Gaps, ErrorTextUnknown,
                         ::testing::Values(0x1000001Au, 0x1000001Fu, 0x10000023u, 0x10000024u, 0x10000030u, 0x2000000Cu,
                                         0x25000003u, 0x25000004u, 0x27000001u, 0x27000002u, 0x31000004u, 0x05040006u,
                                         0x0F00FFC1u, 0x0F00FFE3u, 0x5100000Cu, 0x2320u, 0xFFFFFFFFu));

TEST(ErrorText, GeneralCodesHaveTextsWithoutGapsUpToVariableNameNotFound)
{
    std::string text;
    for (uint32_t code = k_Error_Internal; code <= k_Error_VariableNameNotFound; ++code)
        EXPECT_TRUE(GetErrorText(code, &text)) << std::hex << code;
}

TEST(ErrorText, NullTextWritesNothingAndFails)
{
    EXPECT_FALSE(GetErrorText(k_Error_Internal, nullptr));
    EXPECT_FALSE(GetDeviceErrorText(0x2320, nullptr));
}

TEST(DeviceErrorText, LooksUpTheLow16BitsOnly)
{
    const CodeText known[] = {
        {0x2320, "Power Stage Protection Error"},
        {0x00012320, "Power Stage Protection Error"},
        {0x1000, "Generic Error"},
        {0x6181, "Error occurred at interpreting code"},
        {0x6182, "Error occured at executing native code"},
        {0x8110, "CAN Overrun (Objects lost)"},
        {0xFF01, "System Overloaded Error"},
        {0xFF11, "Auto Tuning Identification Error"},
    };
    for (const CodeText& c : known) {
        std::string text;
        EXPECT_TRUE(GetDeviceErrorText(c.code, &text)) << std::hex << c.code;
        EXPECT_EQ(text, c.text);
    }
}

TEST(DeviceErrorText, CodesWithoutTextGiveUnknownError)
{
    for (uint32_t code : {0x0000u, 0xFF05u, 0xFF0Eu, 0x10000001u}) {
        std::string text;
        EXPECT_FALSE(GetDeviceErrorText(code, &text)) << std::hex << code;
        EXPECT_EQ(text, "Unknown Error");
    }
}

TEST(IsDeviceReportedError, AcceptsSdoAbortAndDeviceAnswerCodesOnly)
{
    for (uint32_t code : {0x05040000u, 0x06020000u, 0x08000000u, 0x0A000002u, 0x0F00FFC2u, 0x0F00FFE4u, 0x0F010072u,
                          0x0FFFFFFFu, 0x34000004u})
        EXPECT_TRUE(IsDeviceReportedError(code)) << std::hex << code;
    for (uint32_t code : {0x00000000u, 0x34000003u, 0x10000001u, 0x51000001u, 0x0F00FFC1u, 0x06020001u})
        EXPECT_FALSE(IsDeviceReportedError(code)) << std::hex << code;
}

}  // namespace
}  // namespace arvo
