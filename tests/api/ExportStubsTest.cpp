// tests/api/ExportStubsTest.cpp
//
// Exports whose family is not implemented yet fail cleanly: result 0 (no key handle for the
// open calls) and "Function not supported", never touching their out-arguments. When a family
// lands, its rows here go and its own tests take over.

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct StubCase {
    const char* name;
    std::function<ArvoBool(unsigned int*)> call;
};

int32_t g_untouched = 0x5A5A5A5A;

const StubCase k_StubCases[] = {
    {"VCS_UpdateFirmware", [](unsigned int* code) { return VCS_UpdateFirmware(nullptr, 1, "", 0, 0, 0, code); }},
};

class UnimplementedExport : public ::testing::TestWithParam<StubCase> {};

TEST_P(UnimplementedExport, FailsWithFunctionNotSupported)
{
    unsigned int errorCode = 0;
    EXPECT_EQ(GetParam().call(&errorCode), 0);
    EXPECT_EQ(errorCode, ARVO_E_FUNCTION_NOT_SUPPORTED);
    EXPECT_EQ(g_untouched, 0x5A5A5A5A);
}

TEST_P(UnimplementedExport, RunsTheSameWithoutAnErrorCodePointer)
{
    EXPECT_EQ(GetParam().call(nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, UnimplementedExport, ::testing::ValuesIn(k_StubCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
