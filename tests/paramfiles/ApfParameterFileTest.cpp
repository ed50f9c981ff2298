// tests/paramfiles/ApfParameterFileTest.cpp
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramfiles/ApfParameterFile.h"
#include "support/TimeZoneScope.h"

#include "ParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace arvo {
namespace {

// Writes the Apf fixtures into the folder given as its argument, with python's struct module.
constexpr char k_FixtureScript[] = R"PY(
import struct, sys, os
folder = sys.argv[1]

def s8(text):
    data = text.encode('latin-1')
    if len(data) < 0xFF:
        return struct.pack('<B', len(data)) + data
    return struct.pack('<BH', 0xFF, len(data)) + data

def s16(text):
    data = text.encode('utf-16-le')
    return struct.pack('<BHB', 0xFF, 0xFFFE, len(data) // 2) + data

def header(tool=s8('ABC'), date=s8('24.12.2020 18.30'), creator=s16('J\u00fcrgen'), description=s8('Desc\0junk')):
    assert s8('ABC') == b'\x03ABC' and s8('') == b'\x00'
    spare = s8('x' * 300)
    assert spare[:3] == b'\xff\x2c\x01'
    return (tool + struct.pack('<B', 5) + date + spare + struct.pack('<I', 77) +
            struct.pack('<HHHH', 0x0123, 0x0001, 0x0002, 0x0010) + creator + description)

def record(index, sub, name, datatype, access, value):
    return struct.pack('<HB', index, sub) + s8(name) + struct.pack('<H', datatype) + s8(access) + s8(value)

records = (record(0x6060, 0, 'Modes', 2, 'RW', '3') + record(0x1018, 1, 'Vendor', 7, 'ro', '0xFB') +
           record(0x6061, 0, 'Refused', 7, 'rw', 'xyz') + record(0x2000, 0, 'Big type', 101, 'Const', ''))
files = {
    'good.apf': header() + records,
    'header_only.apf': header(),
    'wide_tool.apf': header(tool=s16('ABC')),
    'short_date.apf': header(date=s8('24.12.2020')),
    'cut_record.apf': header() + records + record(0x3000, 0, 'Cut', 7, 'rw', '1')[:7],
    'huge_length.apf': header() + records + struct.pack('<HB', 0x3001, 0) +
                       struct.pack('<BHIQ', 0xFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFFFFFFF) + b'abc',
    'odd_utf16.apf': header(description=struct.pack('<BHB', 0xFF, 0xFFFE, 5) + b'a\0b\0c\0d\0e'),
    'cut_header.apf': header()[:20],
}
for name, data in files.items():
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
)PY";

// Python writes the fixtures once per test suite, and gtest builds a new object of this class for
// each test, so the folder is shared while the parameter file and the report start fresh.
class ApfFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        s_folder = new fs::path(fs::temp_directory_path() / ("arvo_apf_" + std::to_string(::getpid())));
        fs::create_directories(*s_folder);
        const fs::path script = *s_folder / "make.py";
        // The unnamed stream is closed at the semicolon, so the script is complete on disk before
        // python starts.
        std::ofstream(script) << k_FixtureScript;
        const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + s_folder->string() + "'";
        // The script's own asserts on the string encoding end it with a non-zero status, so they
        // fail here too.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(*s_folder);
        delete s_folder;
    }
    void SetUp() override
    {
        // Set before any load, because the tests compare what the report collected during
        // LoadFile.
        m_apf.SetReportHandling(&m_report);
    }
    std::string Path(const char* name) const { return (*s_folder / name).string(); }
    // Turns each entry into one line in stored order: index 0x6060, sub-index 0, type 2, access 0
    // and value 3 give "6060.0 Modes|2|0|0x03". A missing dictionary and an empty one both give no
    // lines, and "-" stands for an entry whose value text can't be had.
    std::vector<std::string> Entries()
    {
        std::vector<std::string> lines;
        if (m_apf.GetEntries() == nullptr)
            return lines;
        for (const auto& base : m_apf.GetEntries()->GetEntries()) {
            // The cast is unchecked and relies on the loaded dictionary holding nothing but
            // CObjectEntry objects.
            const auto& e = static_cast<const CObjectEntry&>(*base);
            std::string value;
            const bool known = e.GetValueText(value);
            lines.push_back(FormatEntryText("%.4X.%u %s|%u|%u|%s", e.GetIndex(), e.m_subIndex,
                                            e.m_parameterName.c_str(), e.m_dataType, e.m_accessType,
                                            known ? value.c_str() : "-"));
        }
        return lines;
    }

    static fs::path* s_folder;
    // The expected 1608834600 is 24.12.2020 18:30 in UTC, so the result must not depend on the
    // zone of the machine.
    test::TimeZoneScope m_zone{"UTC0"};
    CApfParameterFile m_apf;
    CollectingReport m_report;
};

fs::path* ApfFile::s_folder = nullptr;

// The order is that of the file, not of the indices. Access text is matched in either case ("RW"
// gives 0, "ro" 4, "Const" 5), data type 101 ends as 0, and a value that can't be read leaves its
// entry in place without one.
const std::vector<std::string> k_Records = {"6060.0 Modes|2|0|0x03", "1018.1 Vendor|7|4|0x000000FB", "6061.0 Refused|7|0|-",
                                            "2000.0 Big type|0|5|-"};
// The index is printed in decimal: 24673 is 0x6061, the record whose value "xyz" is no number.
const char k_Refused[] = "4 24673.0 Failed Reading Parameter";

TEST_F(ApfFile, ReadsHeaderAndRecords)
{
    // One refused value is reported but does not make the load fail.
    ASSERT_TRUE(m_apf.LoadFile(nullptr, Path("good.apf"), nullptr));
    EXPECT_EQ(Entries(), k_Records);
    EXPECT_EQ(m_report.objectErrors, std::vector<std::string>{k_Refused});

    CToolInfos tools;
    EXPECT_TRUE(m_apf.ReadToolInfos(nullptr, tools, nullptr));
    EXPECT_EQ(tools.ToolVersion, "ABC");
    CDeviceCommissioning commissioning;
    EXPECT_TRUE(m_apf.ReadDeviceCommissioning(nullptr, commissioning, nullptr));
    EXPECT_EQ(commissioning.NodeID, 5);
    CFileInfo info;
    EXPECT_TRUE(m_apf.ReadFileInfo(nullptr, info, nullptr));
    // The stored string is nine characters long, "Desc", a null and "junk". The text ends at the
    // null, yet all nine must be consumed or the records behind it would be misread.
    EXPECT_EQ(info.Description, "Desc");
    // The creator is stored as UTF-16 and comes out as UTF-8, where U+00FC becomes the bytes C3
    // BC.
    EXPECT_EQ(info.CreatedBy, "J\xC3\xBCrgen");
    // The header has one creator and one date, which serve for both creation and modification.
    EXPECT_EQ(info.ModifiedBy, info.CreatedBy);
    EXPECT_EQ(info.CreationTime, 1608834600);
    EXPECT_EQ(info.ModificationTime, 1608834600);
    uint16_t software = 0, hardware = 0, number = 0, version = 0;
    m_apf.GetDeviceVersion(&software, &hardware, &number, &version);
    EXPECT_EQ(std::vector<uint16_t>({software, hardware, number, version}), (std::vector<uint16_t>{0x0123, 1, 2, 0x10}));
    CDeviceInfo device;
    EXPECT_FALSE(m_apf.ReadDeviceInfo(nullptr, device, nullptr));
    EXPECT_FALSE(m_apf.StoreFile(nullptr, Path("never.apf"), nullptr));
    std::string description, extension;
    m_apf.GetFileKind(description, extension);
    EXPECT_EQ(description + "/" + extension, "Arvo Parameter File/apf");
    EXPECT_TRUE(m_apf.IsKindOf("CApfParameterFile") && m_apf.IsKindOf("CCANopenParameterFile"));

    CObjectDictionary dictionary;
    CObjectEntry stale;
    dictionary.AddEntry(&stale);
    EXPECT_TRUE(m_apf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    // Four and not five: reading replaces what the dictionary held, so the stale entry is gone.
    EXPECT_EQ(dictionary.GetEntries().size(), 4u);
}

struct LoadCase {
    const char* file;
    bool result;
    // Compared even when the load is expected to fail, since complete records read before the
    // fault stay available.
    std::vector<std::string> entries;
    std::vector<std::string> fileErrors;
};

// A suite of its own for gtest, so the inherited suite set-up and tear-down run again around these
// cases.
class ApfLoading : public ApfFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ApfLoading, KeepsWhatWasReadBeforeAFault)
{
    const LoadCase& c = GetParam();
    EXPECT_EQ(m_apf.LoadFile(nullptr, Path(c.file), nullptr), c.result);
    EXPECT_EQ(Entries(), c.entries);
    EXPECT_EQ(m_report.fileErrors, c.fileErrors);
}

// The expected text names the file without its folder, although LoadFile is given the full path.
std::string BinaryFault(const char* file)
{
    return FormatEntryText("1 %s: Failed Loading Binary Format", file);
}

// The end of the file right after the header is a normal end. The cut record stops after 7 bytes,
// 3 for index and sub-index and 4 for the name, so its data type is missing. The huge length steps
// through every wider length field with only three bytes behind it, and the UTF-16 text announces
// 5 units (10 bytes) but has 9. The cut header ends inside the date.
INSTANTIATE_TEST_SUITE_P(Files, ApfLoading,
                         ::testing::Values(LoadCase{"header_only.apf", true, {}, {}},
                                           LoadCase{"cut_record.apf", false, k_Records, {BinaryFault("cut_record.apf")}},
                                           LoadCase{"huge_length.apf", false, k_Records, {BinaryFault("huge_length.apf")}},
                                           LoadCase{"odd_utf16.apf", false, {}, {BinaryFault("odd_utf16.apf")}},
                                           LoadCase{"cut_header.apf", false, {}, {BinaryFault("cut_header.apf")}},
                                           LoadCase{"missing.apf", false, {}, {"1 missing.apf: Failed Opening File"}}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // gtest allows only letters, digits and underscores in these names,
                             // so the part from the dot on is dropped.
                             return name.substr(0, name.find('.'));
                         });

TEST_F(ApfFile, HeaderOnlyGivesAnEmptyDictionary)
{
    ASSERT_TRUE(m_apf.LoadFile(nullptr, Path("header_only.apf"), nullptr));
    CObjectDictionary dictionary;
    CObjectEntry stale;
    dictionary.AddEntry(&stale);
    EXPECT_TRUE(m_apf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    // A file without records still counts as read, and it clears the dictionary as well.
    EXPECT_TRUE(dictionary.GetEntries().empty());
}

TEST_F(ApfFile, Utf16StringReadsAsItsNarrowForm)
{
    ASSERT_TRUE(m_apf.LoadFile(nullptr, Path("wide_tool.apf"), nullptr));
    CToolInfos tools;
    EXPECT_TRUE(m_apf.ReadToolInfos(nullptr, tools, nullptr));
    EXPECT_EQ(tools.ToolVersion, "ABC");
}

TEST_F(ApfFile, ShortDateLeavesTheTimesAndFails)
{
    ASSERT_TRUE(m_apf.LoadFile(nullptr, Path("short_date.apf"), nullptr));
    CFileInfo info;
    // Marker values that show which fields a failing read leaves alone.
    info.CreationTime = 42;
    info.CreatedBy = "before";
    // The date lacks its time of day, which the load accepts and only this read refuses. The
    // description is already filled in by then, while creator and times keep their markers.
    EXPECT_FALSE(m_apf.ReadFileInfo(nullptr, info, nullptr));
    EXPECT_EQ(info.Description, "Desc");
    EXPECT_EQ(info.CreationTime, 42);
    EXPECT_EQ(info.CreatedBy, "before");
}

TEST_F(ApfFile, StopBeforeLoadReadsNothing)
{
    // A flag of 0 means stop before the first byte. LoadFile still returns true, so its result
    // alone does not show that there is data; the failing dictionary read does.
    RunningFlag running{0};
    EXPECT_TRUE(m_apf.LoadFile(nullptr, Path("good.apf"), &running));
    CObjectDictionary dictionary;
    EXPECT_FALSE(m_apf.ReadObjectDictionary(nullptr, dictionary, nullptr));
}

}  // namespace
}  // namespace arvo
