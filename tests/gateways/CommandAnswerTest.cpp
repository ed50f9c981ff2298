// tests/gateways/CommandAnswerTest.cpp
//
// The shared endings of the one-name and one-value commands, and the processing frame of a
// built-up family's gateways: what a host gets back after a success and after a failure.

#include "Arvo4GatewayFixture.h"

#include "core/ErrorCodes.h"
#include "gateways/vcs_dcs/common/CommandAnswer.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo::test {
namespace {

constexpr uint32_t kAnswerReadDeviceName = 0xD0003;
constexpr uint32_t kAnswerGetVersion = 0x40001;
constexpr uint32_t kAnswerGetDeviceType = 0x40002;

uint32_t AnswerErrorCode(const CCommandRoot& command)
{
    uint32_t code = 0;
    command.GetErrorCode(&code);
    return code;
}

TEST(CommandAnswer, NameIsReturnedAfterSuccessAndClearedAfterFailure)
{
    auto command = MakeVcsCommand(kAnswerReadDeviceName);
    CErrorInfo errorInfo;
    std::string name = "DRIVE";
    EXPECT_TRUE(AnswerWithName(*command, true, name, errorInfo));
    EXPECT_EQ(command->GetReturnParameterLength(0), 5u);

    auto failed = MakeVcsCommand(kAnswerReadDeviceName);
    CErrorInfo noCode;
    std::string partial = "DRI";
    EXPECT_FALSE(AnswerWithName(*failed, false, partial, noCode));
    EXPECT_TRUE(partial.empty());
    EXPECT_EQ(failed->GetReturnParameterLength(0), 0u);
    EXPECT_EQ(AnswerErrorCode(*failed), k_Error_CommandFailed);  // never code 0 on a failure
}

TEST(CommandAnswer, ValueIsZeroAfterFailureAndKeepsTheCode)
{
    auto command = MakeVcsCommand(kAnswerGetDeviceType);
    CErrorInfo errorInfo;
    EXPECT_TRUE(AnswerWithValue(*command, true, uint32_t{0x00020192}, errorInfo));
    uint32_t value = 0;
    command->GetReturnParameterData(0, &value, sizeof value);
    EXPECT_EQ(value, 0x00020192u);

    auto failed = MakeVcsCommand(kAnswerGetDeviceType);
    CErrorInfo refused;
    refused.SetErrorCode(k_Error_Timeout);
    EXPECT_FALSE(AnswerWithValue(*failed, false, uint32_t{0xDEAD}, refused));
    value = 1;
    failed->GetReturnParameterData(0, &value, sizeof value);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(AnswerErrorCode(*failed), k_Error_Timeout);
}

TEST(CommandAnswer, VersionsAreTheHalvesOfProductCodeAndRevision)
{
    auto command = MakeVcsCommand(kAnswerGetVersion);
    CErrorInfo errorInfo;
    EXPECT_TRUE(AnswerWithVersions(*command, true, 0x12345678, 0x9ABCDEF0, errorInfo));
    const uint16_t expected[] = {0x1234, 0x9ABC, 0x5678, 0xDEF0};
    for (int32_t i = 0; i < 4; ++i) {
        uint16_t half = 0;
        command->GetReturnParameterData(i, &half, sizeof half);
        EXPECT_EQ(half, expected[i]) << "return " << i;
    }
}

TEST(TracedDispatch, ACommandLeftIdleGoesDownAndAHandledOneDoesNot)
{
    auto command = MakeVcsCommand(kAnswerGetDeviceType);
    int belowRuns = 0;
    const auto below = [&] {
        ++belowRuns;
        return true;
    };
    EXPECT_TRUE(DispatchOrHandDown(
        command.get(), [] { return false; }, below));
    EXPECT_EQ(belowRuns, 1);

    CErrorInfo refused;
    refused.SetErrorCode(k_Error_Timeout);
    command->SetStatus(false, &refused);
    EXPECT_FALSE(DispatchOrHandDown(
        command.get(), [] { return false; }, below));
    EXPECT_EQ(belowRuns, 1);

    // A null command is handed to the dispatch as it is; nothing is traced.
    EXPECT_TRUE(RunTracedCommand(nullptr, "CGatewayAnswerTest", [] { return true; }));
    EXPECT_FALSE(RunTracedCommand(nullptr, "CGatewayAnswerTest", [] { return false; }));
}

}  // namespace
}  // namespace arvo::test
