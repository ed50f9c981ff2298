// tests/paramexport/ParameterExportImportFactoryTest.cpp
// The factory's tables: which processes each device name gets, in which order, which process a
// file name selects, and which description kind it asks the family's adjustment for.

#include "firmware/package/ApplicationAdjustment.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterConversion.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterExport.h"
#include "paramexport/ParameterExportImportFactory.h"
#include "paramexport/ParameterExportImportManager.h"
#include "paramexport/ParameterImport.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

// The class names of a list, each by its own part of the class chain.
template <class List>
std::vector<std::string> Names(const List& processes)
{
    std::vector<std::string> names;
    for (const auto& process : processes) {
        const std::string& chain = process->GetClassNamePath();
        names.push_back(chain.substr(1, chain.find('-', 1) - 1));
    }
    return names;
}

std::string TargetKind(const CParameterExport& process)
{
    std::string description;
    std::string extension;
    return process.GetTargetFileKind(description, extension) ? extension : std::string("none");
}

TEST(ParameterExportImportFactory, EachDeviceNameGetsItsFamilysProcessesInTableOrder)
{
    const struct {
        const char* device;
        std::vector<std::string> exports;
        std::vector<std::string> descriptionKinds;
        std::vector<std::string> imports;
        std::vector<std::string> conversions;
    } cases[] = {
        {"PELIRA",
         {"CParameterDictionaryParameterExport", "CDxcfParameterExport", "CDxafParameterExport"},
         {"none", "none", "none"},
         {"CParameterDictionaryParameterImport", "CDxcfParameterImport", "CDxafParameterImport"},
         {}},
        {"ZELTA", {"CZdcParameterExport"}, {"none"}, {"CZdcParameterImport"}, {"CApfToDcfParameterConversion"}},
        {"ARVO2 P", {"CXdcParameterExport"}, {"xdc"}, {"CXdcParameterImport"},
         {"CDcfToXdcParameterConversion", "CXdcToDcfParameterConversion"}},
        {"ARVO3", {"CXdcParameterExport", "CDcfParameterExport"}, {"xml", "xml"},
         {"CXdcParameterImport", "CDcfParameterImport"}, {"CApfToDcfParameterConversion"}},
        {"ARVO4", {"CDcfParameterExport"}, {"xdd"}, {"CDcfParameterImport"}, {"CApfToDcfParameterConversion"}},
        {"arvo2", {"CDcfParameterExport"}, {"dcf"}, {"CDcfParameterImport", "CApfParameterImport"},
         {"CApfToDcfParameterConversion"}},
        {"ARVO2 ", {"CDcfParameterExport"}, {"dcf"}, {"CDcfParameterImport", "CApfParameterImport"},
         {"CApfToDcfParameterConversion"}},
        {"ORBIK", {"CDcfParameterExport"}, {"dcf"}, {"CDcfParameterImport", "CApfParameterImport"},
         {"CApfToDcfParameterConversion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        CParameterExportImportFactory factory;
        ASSERT_TRUE(factory.CreateExports(c.device, ""));
        ASSERT_TRUE(factory.CreateImports(c.device, ""));
        ASSERT_TRUE(factory.CreateConversions(c.device));
        EXPECT_EQ(Names(factory.GetExports()), c.exports);
        EXPECT_EQ(Names(factory.GetImports()), c.imports);
        EXPECT_EQ(Names(factory.GetConversions()), c.conversions);
        std::vector<std::string> kinds;
        for (const auto& process : factory.GetExports()) {
            kinds.push_back(TargetKind(*process));
            EXPECT_EQ(process->GetDescriptionProvider(), &factory);
        }
        EXPECT_EQ(kinds, c.descriptionKinds);
    }
}

TEST(ParameterExportImportFactory, BothArvo4FieldbusesBuildTheSameProcesses)
{
    for (const char* fieldbus : {"EtherCAT-CoE", "CANopen"}) {
        SCOPED_TRACE(fieldbus);
        CParameterExportImportFactory factory;
        ASSERT_TRUE(factory.CreateExports("ARVO4", fieldbus));
        ASSERT_TRUE(factory.CreateImports("ARVO4", fieldbus));
        EXPECT_EQ(Names(factory.GetExports()), std::vector<std::string>{"CDcfParameterExport"});
        EXPECT_EQ(TargetKind(*factory.GetExports().front()), "xdd");
        EXPECT_EQ(Names(factory.GetImports()), std::vector<std::string>{"CDcfParameterImport"});
    }
}

TEST(ParameterExportImportFactory, TheDeviceNameDecidesTheParameterDevice)
{
    const struct {
        const char* device;
        const char* fieldbus;
        const char* classChain;
    } cases[] = {
        {"ARVO", "", "-CArvoParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"ARVO P", "", "-CBrelParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"ARVO2", "", "-CArvo2ParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"arvo2", "", "-CArvo2ParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"ARVO2 ", "", "-CCANopenParameterDevice-CParameterDevice-"},
        {"ARVO3", "", "-CArvo3ParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"ARVO4", "EtherCAT-CoE", "-CArvo4ParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"ARVO4", "CANopen", "-CArvo4ParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"ARVO2 P", "", "-CBrel2ParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"ZELTA", "", "-CZeltaParameterDevice-CParameterDevice-"},
        {"PELIRA", "", "-CPeliraParameterDevice-CParameterDevice-"},
        {"VOSK", "", "-CVoskParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"YELVO", "", "-CYelvoParameterDevice-CCANopenParameterDevice-CParameterDevice-"},
        {"ORBIK", "", "-CCANopenParameterDevice-CParameterDevice-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.fieldbus);
        CParameterExportImportManager manager;
        ASSERT_TRUE(manager.InitFactory(c.device, c.fieldbus));
        const CParameterDevice* device = manager.GetFactory()->GetParameterDevice();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetClassChain(), c.classChain);
        EXPECT_EQ(device->GetCommunication(),
                  static_cast<CExportImportCommunicationWrapperBase*>(manager.GetCommunicationWrapper()));
        EXPECT_EQ(device->GetReportHandling(), manager.GetReportHandling());
    }
}

TEST(ParameterExportImportFactory, TheExtensionIsJudgedByTheLastDotAndItsDistanceFromTheEnd)
{
    const struct {
        const char* fileName;
        bool selected;
        const char* extension;
    } cases[] = {
        {"x.DCF", true, "DCF"},     {"x.dcf", true, "dcf"},          {".dcf", true, "dcf"},
        {"a.b/c.DcF", true, "DcF"}, {"x.dc", false, ""},             {"dcf", false, ""},
        {"x.", false, ""},          {"x.xml", false, "xml"},         {"folder.dcf/x", false, ""},
        {"x.abcde", false, ""},     {"x.dxcf", false, "dxcf"},
    };
    CParameterExportImportFactory factory;
    ASSERT_TRUE(factory.CreateExports("ARVO4", "CANopen"));
    ASSERT_TRUE(factory.CreateImports("ARVO4", "CANopen"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        std::string extension;
        EXPECT_EQ(CParameterExportImportFactory::GetFileExtension(c.fileName, extension), *c.extension != '\0');
        EXPECT_EQ(extension, c.extension);
        EXPECT_EQ(factory.SelectExport(c.fileName), c.selected);
        EXPECT_EQ(factory.GetSelectedExport() != nullptr, c.selected);
        EXPECT_EQ(factory.SelectImport(c.fileName), c.selected);
        EXPECT_EQ(factory.GetSelectedExport(), nullptr);  // a selection clears the others
        EXPECT_EQ(factory.GetSelectedImport() != nullptr, c.selected);
    }
}

TEST(ParameterExportImportFactory, PeliraConfigurationFilesSelectTheirProcessesAndTheDictionaryNone)
{
    CParameterExportImportFactory factory;
    ASSERT_TRUE(factory.CreateExports("PELIRA", ""));
    ASSERT_TRUE(factory.CreateImports("PELIRA", ""));
    ASSERT_TRUE(factory.SelectExport("axis.DXAF"));
    EXPECT_TRUE(factory.GetSelectedExport()->IsKindOf("CDxafParameterExport"));
    ASSERT_TRUE(factory.SelectImport("drive.dxcf"));
    EXPECT_TRUE(factory.GetSelectedImport()->IsKindOf("CDxcfParameterImport"));
    EXPECT_FALSE(factory.SelectImport("drive.dcf"));
}

TEST(ParameterExportImportFactory, ConversionsAreSelectedByBothExtensions)
{
    CParameterExportImportFactory factory;
    ASSERT_TRUE(factory.CreateConversions("ARVO2 P"));
    ASSERT_TRUE(factory.SelectConversion("a.DCF", "b.xdc"));
    EXPECT_TRUE(factory.GetSelectedConversion()->IsKindOf("CDcfToXdcParameterConversion"));
    ASSERT_TRUE(factory.SelectConversion("a.xdc", "b.dcf"));
    EXPECT_TRUE(factory.GetSelectedConversion()->IsKindOf("CXdcToDcfParameterConversion"));
    EXPECT_FALSE(factory.SelectConversion("a.dcf", "b"));
    EXPECT_EQ(factory.GetSelectedConversion(), nullptr);
}

// An adjustment that says which of its operations were asked, in order, and fills only the
// kinds it is given.
class CRecordingAdjustment : public CApplicationAdjustment {
public:
    bool GetObjectDictionary(const std::string&, CFile& file) override { return Answer("dcf firmware", file); }
    bool GetSlaveInformation(const std::string&, CFile& file) override { return Answer("xml firmware", file); }
    bool GetDeviceDescription(const std::string&, CFile& file) override { return Answer("xdd firmware", file); }
    bool GetObjectDictionaryByVersion(uint16_t, uint16_t, uint16_t, uint16_t, CFile& file) override
    {
        return Answer("dcf version", file);
    }
    bool GetSlaveInformationByVersion(uint16_t, uint16_t, uint16_t, uint16_t, CFile& file) override
    {
        return Answer("xml version", file);
    }
    bool GetDeviceDescriptionByVersion(uint16_t, uint16_t, uint16_t, uint16_t, CFile& file) override
    {
        return Answer("xdd version", file);
    }
    bool Answer(const std::string& what, CFile& file)
    {
        asked.push_back(what);
        if (what != answering)
            return false;
        return file.Write(what.data(), what.size());
    }
    std::vector<std::string> asked;
    std::string answering;
};

TEST(ParameterExportImportFactory, TheDescriptionKindFollowsTheSelectedProcess)
{
    const struct {
        const char* name;
        const char* device;
        bool exporting;
        const char* fileName;
        const char* firmware;
        const char* answering;
        bool provided;
        std::vector<std::string> asked;
    } cases[] = {
        {"ARVO4 export", "ARVO4", true, "x.dcf", "fw.bin", "xdd firmware", true, {"xdd firmware"}},
        {"ARVO4 export without firmware", "ARVO4", true, "x.dcf", "", "xdd firmware", false, {"xdd version"}},
        {"ARVO2 export", "ARVO2", true, "x.dcf", "fw.bin", "dcf version", true, {"dcf firmware", "dcf version"}},
        {"ARVO3 export", "ARVO3", true, "x.dcf", "fw.bin", "xml firmware", true, {"xml firmware"}},
        {"ARVO2 P export finds none", "ARVO2 P", true, "x.xdc", "fw.bin", "dcf firmware", false, {}},
        {"import, firmware kinds first", "ARVO4", false, "x.dcf", "fw.bin", "dcf version", true,
         {"xdd firmware", "dcf firmware", "xml firmware", "xdd version", "dcf version"}},
        {"import without firmware", "ARVO4", false, "x.dcf", "", "none", false,
         {"xdd version", "dcf version", "xml version"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingAdjustment adjustment;
        adjustment.answering = c.answering;
        CParameterExportImportFactory factory;
        factory.SetApplicationAdjustment(&adjustment);
        factory.SetFirmwareFileName(c.firmware);
        ASSERT_TRUE(factory.CreateExports(c.device, ""));
        ASSERT_TRUE(factory.CreateImports(c.device, ""));
        ASSERT_TRUE(c.exporting ? factory.SelectExport(c.fileName) : factory.SelectImport(c.fileName));
        CMemFile file(64);
        EXPECT_EQ(factory.ProvideDeviceDescription(1, 2, 3, 4, file), c.provided);
        EXPECT_EQ(adjustment.asked, c.asked);
    }
    CParameterExportImportFactory alone;  // no adjustment: no description
    ASSERT_TRUE(alone.CreateImports("ARVO4", ""));
    ASSERT_TRUE(alone.SelectImport("x.dcf"));
    CMemFile file(64);
    EXPECT_FALSE(alone.ProvideDeviceDescription(1, 2, 3, 4, file));
}

TEST(ParameterExportImportFactory, TheStoredStateStandsInWhenNothingIsSelected)
{
    CParameterExportImportFactory factory;
    ASSERT_TRUE(factory.CreateImports("ARVO4", ""));
    EXPECT_EQ(factory.GetStoredState(), kProcessIdle);
    ASSERT_TRUE(factory.SelectImport("x.dcf"));
    factory.SetProcessState(kProcessStopped);
    EXPECT_EQ(factory.GetStoredState(), kProcessStopped);
    EXPECT_EQ(factory.GetSelectedImport()->GetEffectiveState(), kProcessStopped);
}

}  // namespace
}  // namespace arvo::test
