// tests/paramexport/ParameterImportTest.cpp
// What every import offers before its own work: its class chain, its report title and the
// operations a concrete import leaves to the base.

#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/ParameterImport.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo::test {
namespace {

class CBareImport : public CParameterImport {
public:
    bool SetParameterDevice(CParameterDevice*) override { return false; }
    bool GetFileKind(std::string& description, std::string& extension) const override
    {
        description = "Bare";
        extension = "bare";
        return true;
    }
};

TEST(ParameterImport, TheReportTitleNeedsAReportHandler)
{
    CBareImport import;
    std::string title = "left over";
    EXPECT_TRUE(import.GetReportTitle(title));
    EXPECT_EQ(title, "");
    CParameterExportImportReportHandling report;
    import.SetReportHandling(&report);
    EXPECT_TRUE(import.GetReportTitle(title));
    EXPECT_EQ(title, "Parameter Import Report");
}

TEST(ParameterImport, TheBaseRefusesWhatAConcreteImportDoesNotOffer)
{
    CBareImport import;
    EXPECT_TRUE(import.IsKindOf("CParameterImport"));
    EXPECT_TRUE(import.IsKindOf("CParameterProcessBase"));
    EXPECT_FALSE(import.RestoreDefaultParameters(false));
    CParameterDictionary* dictionary = nullptr;
    EXPECT_FALSE(import.GetParameterDictionary(dictionary));
    EXPECT_FALSE(import.SetParameterDictionary(nullptr));
    EXPECT_EQ(import.GetSourceFileName(), "");
}

}  // namespace
}  // namespace arvo::test
