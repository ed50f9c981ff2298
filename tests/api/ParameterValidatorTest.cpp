// tests/api/ParameterValidatorTest.cpp

#include "api/ParameterValidator.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

// Checks the two helpers that prepare the names of a device to open. The name check must report
// the first null name in the order device, protocol stack, interface, port, while trimming must
// strip white space at both ends and keep null apart from empty text. The rows of the table go
// through one parameterized test, which hands the four names over by position, so their order in a
// row matters.
struct MissingNameCase {
    const char* label;
    const char* names[4];
    uint32_t expectedCode;
};

// Two rows lack more than one name and so pin the order of the checks: with stack and port both
// null the stack's code wins, with all four null the device's.
const MissingNameCase k_MissingNames[] = {
    {"Device", {nullptr, "CANopen", "USB", "USB0"}, ARVO_E_BAD_DEVICE_NAME},
    {"ProtocolStackAndPort", {"ARVO4", nullptr, "USB", nullptr}, ARVO_E_BAD_PROTOCOL_STACK_NAME},
    {"Interface", {"ARVO4", "CANopen", nullptr, "USB0"}, ARVO_E_BAD_INTERFACE_NAME},
    {"Port", {"ARVO4", "CANopen", "USB", nullptr}, ARVO_E_BAD_PORT_NAME},
    {"All", {nullptr, nullptr, nullptr, nullptr}, ARVO_E_BAD_DEVICE_NAME},
};

class OpenDeviceNameCheck : public ::testing::TestWithParam<MissingNameCase> {};

TEST_P(OpenDeviceNameCheck, ReportsTheFirstMissingName)
{
    const MissingNameCase& c = GetParam();
    uint32_t code = 0;
    EXPECT_FALSE(CParameterValidator::CheckOpenDeviceNames(c.names[0], c.names[1], c.names[2], c.names[3], &code));
    EXPECT_EQ(code, c.expectedCode);
}

INSTANTIATE_TEST_SUITE_P(Missing, OpenDeviceNameCheck, ::testing::ValuesIn(k_MissingNames),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(OpenDeviceNameCheck, AcceptsFourNamesEvenEmptyOnesAndClearsTheCode)
{
    uint32_t code = 0x12345678;
    EXPECT_TRUE(CParameterValidator::CheckOpenDeviceNames("", "", "", "", &code));
    EXPECT_EQ(code, 0u);
    // The code pointer may be null when the names are accepted.
    EXPECT_TRUE(CParameterValidator::CheckOpenDeviceNames("ARVO4", "DRAVO SERIAL V2", "USB", "USB0", nullptr));
}

TEST(TrimName, StripsBlanksTabsAndLineBreaksAtBothEnds)
{
    EXPECT_EQ(CParameterValidator::TrimName("  USB "), "USB");
    EXPECT_EQ(CParameterValidator::TrimName("\t\r\nARVO4\v\f"), "ARVO4");
    EXPECT_EQ(CParameterValidator::TrimName("DRAVO SERIAL V2"), "DRAVO SERIAL V2");
}

TEST(TrimName, GivesEmptyForBlankTextAndNoneForNull)
{
    EXPECT_EQ(CParameterValidator::TrimName(""), "");
    EXPECT_EQ(CParameterValidator::TrimName(" \t "), "");
    EXPECT_FALSE(CParameterValidator::TrimName(nullptr).has_value());
}

TEST(TrimName, KeepsBytesAboveAsciiUntouched)
{
    // Where char is signed, 0xE4 and 0xFF are negative, and handing them unconverted to a function
    // such as std::isspace would be undefined.
    EXPECT_EQ(CParameterValidator::TrimName(" \xE4port\xFF "), "\xE4port\xFF");
}

TEST(TrimNames, TrimsEachOfTheFourInOrder)
{
    const auto names = CParameterValidator::TrimNames(" A", "B ", "  USB ", "\tUSB0");
    EXPECT_EQ(*names[0], "A");
    EXPECT_EQ(*names[1], "B");
    EXPECT_EQ(*names[2], "USB");
    EXPECT_EQ(*names[3], "USB0");
}

}  // namespace
}  // namespace arvo
