// tests/api/SelectionExportsTest.cpp
//
// The selection protocol as a host walks it: a start call, continuing calls, the end flag, an
// entry skipped for a too short buffer, an exhausted selection, and the bit-rate variant.

#include "api/FakeCommunicationModel.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace arvo::test {
namespace {

// The four name selections take different leading names but walk alike.
struct NameSelectionCase {
    const char* label;
    // The key under which the fake model looks up the list for this selection; a row with the
    // wrong key would be offered nothing.
    const char* kind;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    ArvoBool (*next)(ArvoBool start, char* buffer, uint16_t size, ArvoBool* end, unsigned int* code);
};

// Each lambda fills in the leading names its export needs and leaves one common signature, so a
// single set of tests covers all four.
const NameSelectionCase k_NameSelections[] = {
    {"Device", "device",
     [](ArvoBool start, char* buffer, uint16_t size, ArvoBool* end, unsigned int* code) {
         return VCS_GetDeviceNameSelection(start, buffer, size, end, code);
     }},
    {"ProtocolStack", "stack",
     [](ArvoBool start, char* buffer, uint16_t size, ArvoBool* end, unsigned int* code) {
         return VCS_GetProtocolStackNameSelection("ARVO4", start, buffer, size, end, code);
     }},
    {"Interface", "interface",
     [](ArvoBool start, char* buffer, uint16_t size, ArvoBool* end, unsigned int* code) {
         return VCS_GetInterfaceNameSelection("ARVO4", "CANopen", start, buffer, size, end, code);
     }},
    {"Port", "port",
     [](ArvoBool start, char* buffer, uint16_t size, ArvoBool* end, unsigned int* code) {
         return VCS_GetPortNameSelection("ARVO4", "CANopen", "USB", start, buffer, size, end, code);
     }},
};

class NameSelection : public ::testing::TestWithParam<NameSelectionCase> {
protected:
    void Offer(std::vector<std::string> names) { m_fake.script.selections[GetParam().kind] = std::move(names); }

    // Fills the buffer, the end flag and the code with marker values before each call, so a test
    // can tell an output that was left alone from one that was written. A '#' in the buffer or
    // 0x55 in m_end means untouched.
    ArvoBool Next(ArvoBool start, uint16_t size = sizeof m_buffer)
    {
        std::memset(m_buffer, '#', sizeof m_buffer);
        m_end = 0x55;
        m_code = 0x77;
        return GetParam().next(start, m_buffer, size, &m_end, &m_code);
    }

    CFakeModelScope m_fake;
    char m_buffer[32] = {};
    ArvoBool m_end = 0;
    unsigned int m_code = 0;
};

TEST_P(NameSelection, StartsContinuesAndFlagsTheLastEntry)
{
    Offer({"first", "second", "third"});
    EXPECT_EQ(Next(1), 1);
    EXPECT_STREQ(m_buffer, "first");
    EXPECT_EQ(m_end, 0);
    EXPECT_EQ(m_code, 0u);
    EXPECT_EQ(Next(0), 1);
    EXPECT_STREQ(m_buffer, "second");
    EXPECT_EQ(Next(0), 1);
    EXPECT_STREQ(m_buffer, "third");
    EXPECT_EQ(m_end, 1);
    // The end flag came with the third entry, not after it; a host that calls once more gets a
    // failure and an untouched buffer.
    EXPECT_EQ(Next(0), 0);
    EXPECT_EQ(m_code, ARVO_E_BAD_PARAMETER);
    EXPECT_EQ(m_buffer[0], '#');
}

TEST_P(NameSelection, AStartCallBeginsAgainFromTheTop)
{
    Offer({"first", "second"});
    Next(1);
    Next(0);
    EXPECT_EQ(Next(1), 1);
    EXPECT_STREQ(m_buffer, "first");
}

TEST_P(NameSelection, AnEntryTooLongForTheBufferIsSkippedForGood)
{
    Offer({"first", "longer-name", "third"});
    Next(1);
    // The name has 11 characters and the size passed is 11, which leaves no room for the
    // terminating zero; 12 would do. The entry counts as consumed all the same, so the next call
    // gives "third" and the long name is not offered again.
    EXPECT_EQ(Next(0, static_cast<uint16_t>(std::strlen("longer-name"))), 0);
    EXPECT_EQ(m_code, ARVO_E_BAD_PARAMETER);
    EXPECT_EQ(m_buffer[0], '#');
    EXPECT_EQ(m_end, 0x55);
    EXPECT_EQ(Next(0), 1);
    EXPECT_STREQ(m_buffer, "third");
}

TEST_P(NameSelection, AnEmptySelectionFailsAtOnce)
{
    Offer({});
    EXPECT_EQ(Next(1), 0);
    EXPECT_EQ(m_code, ARVO_E_BAD_PARAMETER);
}

TEST_P(NameSelection, AModelFailureReportsTheModelsCode)
{
    m_fake.script.selectionFailure = ARVO_E_BAD_DEVICE_NAME;
    EXPECT_EQ(Next(1), 0);
    EXPECT_EQ(m_code, ARVO_E_BAD_DEVICE_NAME);
}

TEST_P(NameSelection, AContinuingCallAfterTheReleaseStillWalksTheOldList)
{
    Offer({"first", "second"});
    Next(1);
    // The walk must not depend on the factories still being there: the continuing call goes on
    // with "second" instead of failing or starting over.
    EXPECT_EQ(VCS_CloseAllDevices(nullptr), 1);  // nothing open: the factories go
    EXPECT_EQ(Next(0), 1);
    EXPECT_STREQ(m_buffer, "second");
}

TEST_P(NameSelection, ANullBufferSkipsTheEntry)
{
    Offer({"first", "second"});
    ArvoBool end = 0;
    unsigned int code = 0;
    // A null buffer is treated like one that is too short, even with a size of 32: the call fails
    // and "first" is passed over.
    EXPECT_EQ(GetParam().next(1, nullptr, 32, &end, &code), 0);
    EXPECT_EQ(code, ARVO_E_BAD_PARAMETER);
    EXPECT_EQ(Next(0), 1);
    EXPECT_STREQ(m_buffer, "second");
    // The end flag and the code are both optional.
    EXPECT_EQ(GetParam().next(1, m_buffer, sizeof m_buffer, nullptr, nullptr), 1);
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, NameSelection, ::testing::ValuesIn(k_NameSelections),
                         [](const auto& info) { return std::string(info.param.label); });

class BaudrateSelection : public ::testing::Test {
protected:
    ArvoBool Next(ArvoBool start, uint32_t* baudrate, ArvoBool* end, unsigned int* code)
    {
        return VCS_GetBaudrateSelection("ARVO4", "CANopen", "USB", "USB0", start, baudrate, end, code);
    }

    CFakeModelScope m_fake;
};

TEST_F(BaudrateSelection, WithoutABaudratePointerItDoesNotAdvanceButStillFlagsTheEnd)
{
    m_fake.script.baudrates = {1000000, 500000};
    ArvoBool end = 0x55;
    unsigned int code = 0x77;
    EXPECT_EQ(Next(1, nullptr, &end, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(end, 0);
    // Two successful calls without a pointer have not moved the selection: the third call still
    // gets the first rate, 1000000. This differs from the name selections, where a null buffer
    // uses up the entry.
    EXPECT_EQ(Next(0, nullptr, &end, &code), 1);
    uint32_t baudrate = 0;
    EXPECT_EQ(Next(0, &baudrate, &end, &code), 1);
    EXPECT_EQ(baudrate, 1000000u);
    EXPECT_EQ(end, 0);
}

TEST_F(BaudrateSelection, AContinuingCallThatSucceedsLeavesTheCodeAsItWas)
{
    m_fake.script.baudrates = {1000000, 500000};
    uint32_t baudrate = 0;
    ArvoBool end = 0;
    unsigned int code = 0x77;
    EXPECT_EQ(Next(1, &baudrate, &end, &code), 1);
    EXPECT_EQ(code, 0u);
    code = 0x77;
    // Only the start call clears the code. A host has to go by the result here, since a code left
    // from an earlier call stays in place after a success.
    EXPECT_EQ(Next(0, &baudrate, &end, &code), 1);
    EXPECT_EQ(code, 0x77u);
    EXPECT_EQ(baudrate, 500000u);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(Next(0, &baudrate, &end, &code), 0);
    EXPECT_EQ(code, ARVO_E_BAD_PARAMETER);
}

}  // namespace
}  // namespace arvo::test
