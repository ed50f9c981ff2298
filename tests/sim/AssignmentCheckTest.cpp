// tests/sim/AssignmentCheckTest.cpp
// The family models' input/output configuration objects: a sub-entry refuses an assignment value
// another sub-entry of the object holds, takes its own value again and always takes 255.

#include "sim/Arvo2Device.h"
#include "sim/Arvo4Device.h"
#include "sim/SimClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvosim {
namespace {

struct SAssignmentCase {
    const char* name;
    bool arvo2;         // the ARVO2 model, else the ARVO4
    uint16_t index;
    uint8_t size;       // bytes of one assignment value
    int64_t held;       // what sub-entry 2 holds
    int64_t written;    // what sub-entry 1 gets
    EAbortCode code;
};

const SAssignmentCase k_Cases[] = {
    {"Arvo2InputFunctionHeldElsewhere", true, 0x2070, 2, 7, 7, EAbortCode::ValueRange},
    {"Arvo2FreeInputFunction", true, 0x2070, 2, 7, 8, EAbortCode::None},
    {"Arvo2OutputFunctionsAreNotChecked", true, 0x2079, 2, 7, 7, EAbortCode::None},
    {"Arvo4InputFunctionHeldElsewhere", false, 0x3142, 1, 3, 3, EAbortCode::ValueRange},
    {"Arvo4OutputFunctionHeldElsewhere", false, 0x3151, 1, 3, 3, EAbortCode::ValueRange},
    {"Arvo4NoFunctionTwice", false, 0x3151, 1, 255, 255, EAbortCode::None},
    {"Arvo4FreeOutputFunction", false, 0x3151, 1, 3, 4, EAbortCode::None},
};

std::vector<uint8_t> ValueBytes(int64_t value, uint8_t size)
{
    std::vector<uint8_t> bytes;
    for (uint8_t i = 0; i < size; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
    return bytes;
}

class AssignmentCheck : public ::testing::TestWithParam<SAssignmentCase> {};

TEST_P(AssignmentCheck, RefusesAValueAnotherSubEntryHolds)
{
    const SAssignmentCase& c = GetParam();
    CManualClock clock;
    CArvo2Device arvo2(clock);
    CArvo4Device arvo4(clock);
    const auto write = [&](uint8_t subIndex, int64_t value) {
        const std::vector<uint8_t> bytes = ValueBytes(value, c.size);
        return c.arvo2 ? arvo2.WriteObject(c.index, subIndex, bytes) : arvo4.WriteObject(c.index, subIndex, bytes);
    };
    (c.arvo2 ? arvo2.Dictionary() : arvo4.Dictionary()).Set(c.index, 2, c.held);

    EXPECT_EQ(write(1, c.written), c.code);
    EXPECT_EQ(write(2, c.held), EAbortCode::None) << "a sub-entry takes its own value again";
}

INSTANTIATE_TEST_SUITE_P(Models, AssignmentCheck, ::testing::ValuesIn(k_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvosim
