// tests/api/ParameterExportsTest.cpp
//
// VCS_ExportParameter and VCS_ImportParameter as a host calls them, against a simulated ARVO4 on
// a pseudo-terminal: the device's values go into a DCF (read back with python's configparser)
// and come back from it, with and without the (headless) progress dialog; and each refusal
// comes with its own code.

#include "support/BuildPaths.h"
#include "paramfiles/ParamFileTestSupport.h"
#include "support/Arvo4AxisConfiguration.h"
#include "support/FirmwarePackage.h"
#include "support/ScopedEnvironment.h"
#include "support/SimulatedArvo4.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace arvo::test {
namespace {

constexpr uint16_t k_ParameterExportsNode = 1;
constexpr unsigned int k_ParameterExportsUntouched = 0x5A5A5A5A;

std::string ReadSourceFile(const std::string& path)
{
    std::ifstream file(std::string(arvo::test::SourceDir()) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct SCall {
    ArvoBool result = 0;
    unsigned int code = k_ParameterExportsUntouched;
};

class ParameterExports : public CSimulatedArvo4Test {
protected:
    void SetUp() override
    {
        CSimulatedArvo4Test::SetUp();
        m_package = m_folder.MakePackage(
            "arvo4.bin", {{"Arvo4Firmware1/Summary.txt", ValidSummary()},
                          {"Arvo4Firmware1/Parameter/DeviceDescription.xdd",
                           WithArvo4AxisConfiguration(ReadSourceFile("tests/paramfiles/fixtures/Arvo4.xdd"))}});
    }

    SCall Export(ArvoHandle handle, uint16_t node, const char* file, bool dialog = false)
    {
        SCall call;
        call.result = ARVO_EXPORT(VCS_ExportParameter)(handle, node, file, m_package.c_str(), "Test Engineer",
                                                       "round trip", dialog ? 1 : 0, 0, &call.code);
        return call;
    }
    SCall Import(ArvoHandle handle, uint16_t node, const char* file, bool dialog = false)
    {
        SCall call;
        call.result = ARVO_EXPORT(VCS_ImportParameter)(handle, node, file, dialog ? 1 : 0, 0, &call.code);
        return call;
    }
    std::string InFolder(const std::string& name) const { return m_folder.Folder() + "/" + name; }
    void SetValue(uint16_t index, int64_t value)
    {
        Device().WithDevice([&](arvosim::CArvo4Device& model) { model.Dictionary().Set(index, 0, value); });
    }
    int64_t Value(uint16_t index)
    {
        return Device().WithDevice([&](arvosim::CArvo4Device& model) { return model.Dictionary().Get(index, 0); });
    }

    CScopedEnvironment m_headless{"ARVO_UI", "none"};  // the progress dialog runs its model alone
    CTempPackageFolder m_folder;
    std::string m_package;
};

TEST_F(ParameterExports, TheDevicesValuesGoIntoADcfAndComeBack)
{
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "headless dialog" : "no dialog");
        const std::string file = InFolder(dialog ? "dialog.DCF" : "plain.dcf");
        SetValue(0x6081, 1234);
        const SCall exported = Export(Handle(), k_ParameterExportsNode, file.c_str(), dialog);
        EXPECT_EQ(exported.result, 1);
        EXPECT_EQ(exported.code, 0u) << std::hex << exported.code << " " << ArvoErrorText(exported.code);
        const Dump dump = DumpWithPython(file);
        const auto found = dump.keys.find("6081/ParameterValue");
        ASSERT_NE(found, dump.keys.end()) << dump.raw;
        EXPECT_EQ(std::stoll(found->second, nullptr, 0), 1234);

        SetValue(0x6081, 1);
        const SCall imported = Import(Handle(), k_ParameterExportsNode, file.c_str(), dialog);
        EXPECT_EQ(imported.result, 1);
        EXPECT_EQ(imported.code, 0u) << std::hex << imported.code << " " << ArvoErrorText(imported.code);
        EXPECT_EQ(Value(0x6081), 1234);
    }
}

// A DCF whose object list names an object without a section, or whose value is none of its
// type, is refused as the bad file it is, not with the code of a command that failed.
TEST_F(ParameterExports, AnImportOfAFileTheReaderRefusesSaysTheFileIsBad)
{
    const std::string file = InFolder("exported.dcf");
    ASSERT_EQ(Export(Handle(), k_ParameterExportsNode, file.c_str()).result, 1);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t section = text.find("[6081]\r\n");
    ASSERT_NE(section, std::string::npos);
    const size_t value = text.find("ParameterValue=", section);
    ASSERT_NE(value, std::string::npos);
    const size_t valueEnd = text.find("\r\n", value);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"listed object without its section", text.substr(0, section) + "[6081x]" + text.substr(section + 6)},
        {"value that is no number", text.substr(0, value) + "ParameterValue=twelve" + text.substr(valueEnd)},
    };
    for (const auto& c : cases) {
        const std::string broken = InFolder("broken.dcf");
        std::ofstream(broken, std::ios::binary) << c.text;
        SetValue(0x6081, 77);
        const SCall imported = Import(Handle(), k_ParameterExportsNode, broken.c_str());
        EXPECT_EQ(imported.result, 0) << c.name;
        EXPECT_EQ(imported.code, static_cast<unsigned int>(ARVO_E_BAD_PARAMETER))
            << c.name << std::hex << " " << imported.code << " " << ArvoErrorText(imported.code);
        EXPECT_EQ(Value(0x6081), 77) << c.name;
    }
}

// Another maker's DCF: its values given as "$NODEID" sums and no DeviceComissioning section, and
// an OCTET_STRING object beside them. The import gives the sum the node id the device is
// addressed with, where the whole file was refused ("names $NODEID, and the file gives no node
// id", and "is no value of Struct").
TEST_F(ParameterExports, AnImportResolvesNodeIdValuesWithTheDevicesNodeIdAndTakesOctetStrings)
{
    const std::string file = InFolder("exported.dcf");
    ASSERT_EQ(Export(Handle(), k_ParameterExportsNode, file.c_str()).result, 1);
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto replaceLine = [&text](size_t from, const std::string& key, const std::string& line) {
        const size_t at = text.find(key, from);
        ASSERT_NE(at, std::string::npos) << key;
        text.replace(at, text.find("\r\n", at) - at, line);
    };
    replaceLine(0, "[DeviceComissioning]", "[Commissioning of another tool]");
    replaceLine(text.find("[6081]\r\n"), "ParameterValue=", "ParameterValue=$NODEID+0x10");
    const size_t list = text.find("[ManufacturerObjects]\r\n");
    ASSERT_NE(list, std::string::npos);
    const size_t countAt = text.find("SupportedObjects=", list) + 17;
    const size_t countEnd = text.find("\r\n", countAt);
    const int count = std::stoi(text.substr(countAt, countEnd - countAt));
    // The list's keys are looked up by name: the new one may follow the count.
    text.replace(countAt, countEnd - countAt, std::to_string(count + 1) + "\r\n" + std::to_string(count + 1) + "=0x5FFE");
    text += "\r\n[5FFE]\r\nParameterName=Octets\r\nObjectType=0x7\r\nDataType=0x000A\r\nAccessType=rw\r\n"
            "ParameterValue=0123456789abcdef\r\n";
    const std::string edited = InFolder("another-makers.dcf");
    std::ofstream(edited, std::ios::binary) << text;

    SetValue(0x6081, 77);
    const SCall imported = Import(Handle(), k_ParameterExportsNode, edited.c_str());
    EXPECT_EQ(imported.result, 1);
    EXPECT_EQ(imported.code, 0u) << std::hex << imported.code << " " << ArvoErrorText(imported.code);
    EXPECT_EQ(Value(0x6081), k_ParameterExportsNode + 0x10);

    // A sum that the device's node id makes no value of the type is refused as a bad file, and
    // the device keeps its value.
    replaceLine(text.find("[6081]\r\n"), "ParameterValue=", "ParameterValue=$NODEID-2");
    std::ofstream(edited, std::ios::binary | std::ios::trunc) << text;
    SetValue(0x6081, 77);
    const SCall refused = Import(Handle(), k_ParameterExportsNode, edited.c_str());
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(refused.code, static_cast<unsigned int>(ARVO_E_BAD_PARAMETER))
        << std::hex << refused.code << " " << ArvoErrorText(refused.code);
    EXPECT_EQ(Value(0x6081), 77);
}

TEST_F(ParameterExports, EachRefusalComesWithItsCode)
{
    const auto unknown = reinterpret_cast<ArvoHandle>(reinterpret_cast<uintptr_t>(Handle()) + 1000);
    const std::string good = InFolder("good.dcf");
    const std::string wrongKind = InFolder("values.bin");
    const std::string unwritable = InFolder("no-such-folder/values.dcf");
    const std::string missing = InFolder("missing.dcf");
    const struct {
        const char* name;
        bool exporting;
        ArvoHandle handle;
        uint16_t node;
        const char* file;
        unsigned int code;
    } cases[] = {
        {"export on an unknown key handle", true, unknown, k_ParameterExportsNode, good.c_str(), ARVO_E_HANDLE_NOT_VALID},
        {"import on an unknown key handle", false, unknown, k_ParameterExportsNode, good.c_str(), ARVO_E_HANDLE_NOT_VALID},
        {"export to a file kind no family writes", true, Handle(), k_ParameterExportsNode, wrongKind.c_str(), ARVO_E_FILE_FORMAT_NOT_SUPPORTED},
        {"import of a file kind no family reads", false, Handle(), k_ParameterExportsNode, wrongKind.c_str(), ARVO_E_FILE_FORMAT_NOT_SUPPORTED},
        {"export into a folder that does not exist", true, Handle(), k_ParameterExportsNode, unwritable.c_str(), ARVO_E_BAD_PARAMETER},
        {"import of a missing file", false, Handle(), k_ParameterExportsNode, missing.c_str(), ARVO_E_BAD_PARAMETER},
        {"no file name", true, Handle(), k_ParameterExportsNode, nullptr, ARVO_E_NULL_POINTER},
        {"node id wider than a byte", false, Handle(), 0x101, good.c_str(), ARVO_E_BAD_PARAMETER},
    };
    for (const auto& c : cases) {
        const SCall call = c.exporting ? Export(c.handle, c.node, c.file) : Import(c.handle, c.node, c.file);
        EXPECT_EQ(call.result, 0) << c.name;
        EXPECT_EQ(call.code, c.code) << c.name << std::hex << " " << call.code << " " << ArvoErrorText(call.code);
    }
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

}  // namespace
}  // namespace arvo::test
