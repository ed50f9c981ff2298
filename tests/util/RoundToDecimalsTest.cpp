// tests/util/RoundToDecimalsTest.cpp
// Rounding to decimal places, halves up, checked against the same arithmetic in python3.

#include "util/RoundToDecimals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace arvo {
namespace {

struct SCase {
    double value;
    uint16_t places;
};

// The results python3 computes with math.floor for every case, as exact hexadecimal doubles;
// empty when python3 is not there.
std::vector<double> PythonResults(const std::vector<SCase>& cases)
{
    std::ostringstream script;
    // The step is found by dividing by ten once per place, not as a power of ten, because the
    // results are compared for exact equality and another route could differ in the last bit. For
    // 1.23456 to 3 places: floor(1234.56 + 0.5) is 1235, giving 1.235.
    script << "import math\n"
              "def r(x, n):\n"
              "    s = 1.0\n"
              "    for _ in range(n): s /= 10.0\n"
              "    return math.floor(x / s + 0.5) * s\n";
    // Hexadecimal floats carry each double to python and back without decimal rounding.
    for (const SCase& c : cases)
        script << "print(float(r(float.fromhex('" << std::hexfloat << c.value << std::defaultfloat << "'), "
               << c.places << ")).hex())\n";
    // The script stands between double quotes for the shell, so its own strings use single quotes.
    const std::string command = "python3 -c \"" + script.str() + "\" 2>/dev/null";
    std::vector<double> results;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return results;
    char line[128];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        results.push_back(std::strtod(line, nullptr));
    ::pclose(pipe);
    return results;
}

TEST(RoundToDecimals, HalvesGoUpAsFloorOfTheScaledValuePlusAHalf)
{
    const std::vector<SCase> cases = {
        {2.5, 0}, {-2.5, 0}, {1.23456, 3}, {-1.23456, 3}, {0.125, 2}, {-0.125, 2}, {1e-7, 5}, {123456.5, 0},
        {0.1 + 0.2, 1}, {-1e15 - 0.5, 0}, {7.0, 6},
    };
    EXPECT_EQ(RoundToDecimals(2.5, 0), 3.0);
    // Halves go towards plus infinity, not away from zero: floor(-2.5 + 0.5) is -2.
    EXPECT_EQ(RoundToDecimals(-2.5, 0), -2.0);
    const std::vector<double> expected = PythonResults(cases);
    if (expected.empty())
        GTEST_SKIP() << "no python3 to compare with";
    // No output at all skips the test, but partial output fails here.
    ASSERT_EQ(expected.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(RoundToDecimals(cases[i].value, cases[i].places), expected[i])
            << cases[i].value << " to " << cases[i].places;
}

TEST(RoundToDecimals, SoManyPlacesThatTheStepVanishesLeaveTheValue)
{
    // After 330 divisions by ten the step is below the smallest double and becomes 0. Dividing by
    // it gives infinity, and infinity times 0 is NaN, so the value has to be returned unchanged.
    for (uint16_t places : {uint16_t{330}, uint16_t{400}, uint16_t{65535}}) {
        EXPECT_EQ(RoundToDecimals(1.23456, places), 1.23456) << places;
        EXPECT_FALSE(std::isnan(RoundToDecimals(-7.5, places)));
    }
    // Here the step, about 1e-310, is still above zero, but 1e300 divided by it exceeds the range
    // of a double.
    EXPECT_EQ(RoundToDecimals(1e300, 310), 1e300);  // the scaled value would overflow
}

}  // namespace
}  // namespace arvo
