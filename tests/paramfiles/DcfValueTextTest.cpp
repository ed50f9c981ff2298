// tests/paramfiles/DcfValueTextTest.cpp
// The value texts of a DCF: every data type's extremes come back to the same bits through a read,
// a write-back and a read of the stored file; a text that is no value of its type refuses the
// read with its reason; "$NODEID" without a node id is kept until the import's device gives one.
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramfiles/CANopenValueText.h"
#include "paramfiles/DcfParameterFile.h"
#include "platform/MemFile.h"

#include "ParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace arvo {
namespace {

// A DCF of one manufacturer object per section text given, at 0x2000, 0x2001 and so on.
std::string DcfOfValueSections(const std::vector<std::string>& sections, const std::string& before = "")
{
    std::string text = before + "[MandatoryObjects]\r\nSupportedObjects=0\r\n\r\n[OptionalObjects]\r\n"
                                "SupportedObjects=0\r\n\r\n[ManufacturerObjects]\r\nSupportedObjects=" +
                       std::to_string(sections.size()) + "\r\n";
    for (size_t i = 0; i < sections.size(); ++i)
        text += FormatEntryText("%zu=0x%.4zX\r\n", i + 1, 0x2000 + i);
    for (size_t i = 0; i < sections.size(); ++i)
        text += FormatEntryText("\r\n[%.4zX]\r\n", 0x2000 + i) + sections[i];
    return text;
}

std::string ValueSection(uint16_t dataType, const std::string& value)
{
    return "ParameterName=Value\r\nObjectType=0x7\r\nDataType=" + FormatEntryText("0x%.4X", dataType) +
           "\r\nAccessType=rw\r\nParameterValue=" + value + "\r\n";
}

std::vector<uint8_t> LittleEndian(uint64_t bits, uint32_t size)
{
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return bytes;
}

struct SExtremeCase {
    uint16_t dataType;
    const char* text;
    std::vector<uint8_t> bytes;  // what the text reads as
};

std::vector<SExtremeCase> ExtremeCases()
{
    auto number = [](uint16_t type, const char* text, uint64_t bits, uint32_t size) {
        return SExtremeCase{type, text, LittleEndian(bits, size)};
    };
    return {
        number(0x01, "0", 0, 2),
        number(0x01, "1", 1, 2),
        number(0x02, "-128", 0x80, 1),
        number(0x02, "127", 0x7F, 1),
        number(0x03, "-32768", 0x8000, 2),
        number(0x03, "32767", 0x7FFF, 2),
        number(0x04, "-2147483648", 0x80000000, 4),
        number(0x04, "2147483647", 0x7FFFFFFF, 4),
        number(0x05, "255", 0xFF, 1),
        number(0x06, "65535", 0xFFFF, 2),
        number(0x07, "4294967295", 0xFFFFFFFF, 4),
        number(0x07, "0", 0, 4),
        number(0x08, "0x7F800000", 0x7F800000, 4),  // +infinity
        number(0x08, "0xFF800000", 0xFF800000, 4),  // -infinity
        number(0x08, "0x7FC00000", 0x7FC00000, 4),  // NaN
        number(0x08, "0xFFC00001", 0xFFC00001, 4),  // NaN with sign and payload
        number(0x08, "0x00000001", 0x00000001, 4),  // the smallest subnormal
        number(0x08, "0x7F7FFFFF", 0x7F7FFFFF, 4),  // the largest finite
        number(0x08, "0.0001", std::bit_cast<uint32_t>(0.0001f), 4),
        number(0x08, "0.12345", std::bit_cast<uint32_t>(0.12345f), 4),
        number(0x08, "-0", 0x80000000, 4),
        {0x09, "Visible text", {'V', 'i', 's', 'i', 'b', 'l', 'e', ' ', 't', 'e', 'x', 't', 0}},
        {0x0A, "00ff7E", {0x00, 0xFF, 0x7E}},
        {0x0B, "Hi", {'H', 0, 'i', 0}},
        number(0x0C, "0xFFFFFFFFFFFF", 0xFFFFFFFFFFFF, 6),
        number(0x0D, "0", 0, 6),
        // A time as days, then milliseconds (the low 28 bits), as other tools write it.
        number(0x0C, "365 43200000", 0x016D02932E00, 6),
        number(0x0D, "65535 268435455", 0xFFFF0FFFFFFF, 6),
        number(0x0D, "0x10  0x20", 0x001000000020, 6),
        number(0x0C, "1 +2", 3, 6),  // a sum, as in every number
        number(0x10, "-8388608", 0x800000, 3),
        number(0x10, "8388607", 0x7FFFFF, 3),
        number(0x11, "0x7FF0000000000000", 0x7FF0000000000000, 8),  // +infinity
        number(0x11, "0xFFF0000000000000", 0xFFF0000000000000, 8),  // -infinity
        number(0x11, "0x7FF8000000000001", 0x7FF8000000000001, 8),  // NaN with payload
        number(0x11, "0x0000000000000001", 0x0000000000000001, 8),  // the smallest subnormal
        number(0x11, "0x7FEFFFFFFFFFFFFF", 0x7FEFFFFFFFFFFFFF, 8),  // the largest finite
        number(0x11, "0.0001", std::bit_cast<uint64_t>(0.0001), 8),
        number(0x12, "-549755813888", 0x8000000000, 5),
        number(0x12, "549755813887", 0x7FFFFFFFFF, 5),
        number(0x13, "-140737488355328", 0x800000000000, 6),
        number(0x13, "140737488355327", 0x7FFFFFFFFFFF, 6),
        number(0x14, "-36028797018963968", 0x80000000000000, 7),
        number(0x14, "36028797018963967", 0x7FFFFFFFFFFFFF, 7),
        number(0x15, "-9223372036854775808", 0x8000000000000000, 8),
        number(0x15, "9223372036854775807", 0x7FFFFFFFFFFFFFFF, 8),
        number(0x16, "16777215", 0xFFFFFF, 3),
        number(0x18, "1099511627775", 0xFFFFFFFFFF, 5),
        number(0x19, "281474976710655", 0xFFFFFFFFFFFF, 6),
        number(0x1A, "72057594037927935", 0xFFFFFFFFFFFFFF, 7),
        number(0x1B, "18446744073709551615", 0xFFFFFFFFFFFFFFFF, 8),
    };
}

const CObjectEntry* ValueEntry(const CObjectDictionary& dictionary, size_t i)
{
    return dictionary.FindEntry(static_cast<uint16_t>(0x2000 + i), 0);
}

// What the library writes back into a DCF it reads back to the same bits: the reals as the
// shortest text that does, the non-finite ones as their bit pattern (they were written as "inf",
// "-inf" and "nan", which refused the stored file, and REAL32 with three decimals).
TEST(DcfValueTexts, EveryTypesExtremesComeBackToTheSameBitsThroughAWriteBack)
{
    const std::vector<SExtremeCase> cases = ExtremeCases();
    std::vector<std::string> sections;
    for (const SExtremeCase& c : cases)
        sections.push_back(ValueSection(c.dataType, c.text));
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, DcfOfValueSections(sections)));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr)) << ::testing::PrintToString(report.objectErrors);
    for (size_t i = 0; i < cases.size(); ++i) {
        const CObjectEntry* entry = ValueEntry(dictionary, i);
        ASSERT_NE(entry, nullptr) << cases[i].text;
        EXPECT_EQ(entry->GetValueBytes(), cases[i].bytes) << cases[i].dataType << " " << cases[i].text;
    }

    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
    const std::string stored = StoredDcfText(dcf);
    CDcfParameterFile again;
    CollectingReport againReport;
    again.SetReportHandling(&againReport);
    ASSERT_TRUE(LoadDcfText(again, stored));
    CObjectDictionary reread;
    ASSERT_TRUE(again.ReadObjectDictionary(nullptr, reread, nullptr))
        << ::testing::PrintToString(againReport.objectErrors) << "\n" << stored;
    for (size_t i = 0; i < cases.size(); ++i) {
        const CObjectEntry* entry = ValueEntry(reread, i);
        ASSERT_NE(entry, nullptr) << cases[i].text;
        std::string written;
        ValueEntry(dictionary, i)->GetValueText(written);
        EXPECT_EQ(entry->GetValueBytes(), cases[i].bytes)
            << cases[i].dataType << " " << cases[i].text << " written as " << written;
    }
}

// The texts the library writes for the reals: the shortest that reads back exactly.
TEST(DcfValueTexts, RealsAreWrittenAsTheShortestTextThatReadsBack)
{
    const struct {
        uint32_t type;
        uint64_t bits;
        const char* text;
    } cases[] = {
        {kObjFloat, std::bit_cast<uint32_t>(0.0001f), "1e-04"},
        {kObjFloat, std::bit_cast<uint32_t>(0.12345f), "0.12345"},
        {kObjFloat, 0x7F7FFFFF, "3.4028235e+38"},
        {kObjFloat, 0x00000001, "1e-45"},
        {kObjFloat, 0x7F800000, "0x7F800000"},
        {kObjFloat, 0x7FC00000, "0x7FC00000"},
        {kObjReal64, std::bit_cast<uint64_t>(0.1), "0.1"},
        {kObjReal64, 0xFFF0000000000000, "0xFFF0000000000000"},
        {kObjReal64, 0x0000000000000001, "5e-324"},
    };
    for (const auto& c : cases) {
        CObjectEntry entry;
        entry.SetDataType(c.type);
        const std::vector<uint8_t> bytes = LittleEndian(c.bits, entry.GetDataTypeSize());
        ASSERT_TRUE(entry.SetValue(bytes.data(), static_cast<uint32_t>(bytes.size())));
        std::string text;
        EXPECT_TRUE(entry.GetValueText(text));
        EXPECT_EQ(text, c.text);
    }
}

struct SValueTextCase {
    uint16_t dataType;
    const char* text;
    const char* read;  // the value's text after the read; nullptr: the text is kept, holding no value
};

// A text that is no value of its type is kept as it stands, with its reason in the report, for
// every type alike, and a write-back writes it as it came (the whole file was refused); REAL32 and
// REAL64 take one decimal form. Each of these texts read as a value once (a Boolean as FALSE, "0x"
// and "-" as 0.0) or, for REAL32, refused what REAL64 takes.
TEST(DcfValueTexts, ATextThatIsNoValueOfItsTypeIsKeptWithItsReason)
{
    const SValueTextCase cases[] = {
        {0x01, "1.5", nullptr},
        {0x01, "08", nullptr},
        {0x01, "0x", nullptr},
        {0x01, "1e3", nullptr},
        {0x01, "nan", nullptr},
        {0x01, "12abc", nullptr},
        {0x01, "-", nullptr},
        {0x01, "2", nullptr},
        {0x01, "0x1", "TRUE"},
        {0x01, "true", "TRUE"},
        {0x01, "FALSE", "FALSE"},
        {0x08, "-", nullptr},
        {0x08, "0x", nullptr},
        {0x08, "inf", nullptr},
        {0x08, "nan", nullptr},
        {0x08, "1.5x", nullptr},
        {0x08, "1e39", nullptr},
        {0x08, "+1.5", "1.5"},
        {0x08, "1e3", "1000"},
        {0x08, "3.4028235e38", "3.4028235e+38"},
        {0x08, "0X3FC00000", "1.5"},
        {0x11, "0x", nullptr},
        {0x11, "-", nullptr},
        {0x11, "inf", nullptr},
        {0x11, "+1.5", "1.5"},
        {0x11, "1e3", "1000"},
        {0x07, "0x", nullptr},
        {0x05, "12abc", nullptr},
        // OCTET_STRING: hexadecimal digit pairs (the whole file was refused: "no value of Struct").
        {0x0A, "0123456789abcdef", "0123456789ABCDEF"},
        {0x0A, "ABCD", "ABCD"},
        {0x0A, "ABC", nullptr},
        {0x0A, "AB CD", nullptr},
        {0x0A, "0xAB", nullptr},
    };
    for (const SValueTextCase& c : cases) {
        SCOPED_TRACE(FormatEntryText("data type 0x%.4X, ParameterValue=%s", c.dataType, c.text));
        CDcfParameterFile dcf;
        CollectingReport report;
        dcf.SetReportHandling(&report);
        ASSERT_TRUE(LoadDcfText(dcf, DcfOfValueSections({ValueSection(c.dataType, c.text)})));
        CObjectDictionary dictionary;
        EXPECT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
        const CObjectEntry* entry = ValueEntry(dictionary, 0);
        ASSERT_NE(entry, nullptr);
        if (c.read == nullptr) {
            EXPECT_EQ(entry->GetNodeIdValueText(), c.text) << "kept as it stands";
            ASSERT_EQ(report.objectErrors.size(), 1u);
            EXPECT_NE(report.objectErrors[0].find(std::string("ParameterValue \"") + c.text + "\""), std::string::npos)
                << report.objectErrors[0];
            EXPECT_NE(report.objectErrors[0].find("its text is kept as it stands"), std::string::npos);
            ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
            const std::string writtenBack = StoredDcfText(dcf);
            EXPECT_NE(writtenBack.find(std::string("ParameterValue=") + c.text + "\r\n"), std::string::npos)
                << writtenBack;
            continue;
        }
        std::string text;
        EXPECT_TRUE(entry->GetValueText(text));
        EXPECT_EQ(text, c.read);
    }
}

// An OCTET_STRING value is written as the hexadecimal digit pairs it was read from, into a new
// DCF as into the file it came from.
TEST(DcfValueTexts, AnOctetStringIsWrittenAsItsDigitPairs)
{
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, DcfOfValueSections({ValueSection(0x0A, "0123456789abcdef")})));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_NE(StoredDcfText(dcf).find("ParameterValue=0123456789ABCDEF\r\n"), std::string::npos);

    CDcfParameterFile fresh;
    CFileInfo info;
    ASSERT_TRUE(fresh.WriteNewDocument(info, CToolInfos(), CComments(), CDeviceInfo(), CDeviceCommissioning(),
                                       CDummyUsage(), dictionary, nullptr));
    const std::string written = StoredDcfText(fresh);
    EXPECT_NE(written.find("DataType=0xA\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("ParameterValue=0123456789ABCDEF\r\n"), std::string::npos) << written;
}

// A time of day or difference in each form other tools write: the 48-bit number and days then
// milliseconds read, and each goes back in the form it came, in a write-back and in a new DCF. A
// text of no form (a clock time) is kept as it stands and the report says so; an import refuses
// it before it writes.
TEST(DcfValueTexts, TimesAreReadInEveryFormAndWrittenBackInTheirOwn)
{
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    const std::string file = DcfOfValueSections({ValueSection(0x0C, "365 43200000"), ValueSection(0x0D, "0x016D02932E00"),
                                                 ValueSection(0x0D, "1567706263040"), ValueSection(0x0C, "12:00:00")});
    ASSERT_TRUE(LoadDcfText(dcf, file));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ValueEntry(dictionary, i)->GetValueBytes(), LittleEndian(0x016D02932E00, 6)) << i;
    EXPECT_TRUE(ValueEntry(dictionary, 3)->GetValueBytes().empty());
    EXPECT_EQ(report.objectErrors, std::vector<std::string>{"4 8195.0 ParameterValue \"12:00:00\" is no value of "
                                                            "TimeOfDay; its text is kept as it stands"});
    // The 48-bit number in the format of its section, as every integer's (here the DataType's "0x").
    const std::vector<std::string> values = {"ParameterValue=365 43200000\r\n", "ParameterValue=0x016D02932E00\r\n",
                                             "ParameterValue=12:00:00\r\n"};
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
    const std::string stored = StoredDcfText(dcf);
    CDcfParameterFile fresh;
    CFileInfo info;
    ASSERT_TRUE(fresh.WriteNewDocument(info, CToolInfos(), CComments(), CDeviceInfo(), CDeviceCommissioning(),
                                       CDummyUsage(), dictionary, nullptr));
    const std::string written = StoredDcfText(fresh);
    for (const std::string& value : values) {
        EXPECT_NE(stored.find(value), std::string::npos) << value << stored;
        EXPECT_NE(written.find(value), std::string::npos) << value << written;
    }
    // The stored file reads back to the same values.
    CDcfParameterFile again;
    ASSERT_TRUE(LoadDcfText(again, stored));
    CObjectDictionary reread;
    ASSERT_TRUE(again.ReadObjectDictionary(nullptr, reread, nullptr));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ValueEntry(reread, i)->GetValueBytes(), LittleEndian(0x016D02932E00, 6)) << i;

    CObjectEntry* refused = nullptr;
    std::string reason;
    for (const std::optional<uint8_t> nodeId : {std::optional<uint8_t>(), std::optional<uint8_t>(5)}) {
        EXPECT_FALSE(ResolveNodeIdValueTexts(dictionary, nodeId, refused, reason));
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->GetIndex(), 0x2003);
        EXPECT_EQ(reason, "ParameterValue \"12:00:00\" is no value of TimeOfDay");
        EXPECT_EQ(refused->GetNodeIdValueText(), "12:00:00");
    }
}

// A "$NODEID" value of a file without a node id is kept as its text: a write-back writes it as it
// was, and the import resolves it with its device's node id; without one it cannot.
TEST(DcfValueTexts, NodeIdValuesWithoutANodeIdAreKeptAndResolvedWithTheDevicesNodeId)
{
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, DcfOfValueSections({ValueSection(0x07, "$NODEID+0x180"),
                                                      ValueSection(0x05, "$NODEID + 0x80"),
                                                      ValueSection(0x05, "$NODEID+0xFF")})));
    CObjectDictionary dictionary;
    dictionary.ShowInternalObjects(true);
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr)) << ::testing::PrintToString(report.objectErrors);
    EXPECT_TRUE(ValueEntry(dictionary, 0)->GetValueBytes().empty());
    EXPECT_EQ(ValueEntry(dictionary, 0)->GetNodeIdValueText(), "$NODEID+0x180");

    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
    const std::string stored = StoredDcfText(dcf);
    EXPECT_NE(stored.find("ParameterValue=$NODEID+0x180\r\n"), std::string::npos) << stored;

    CObjectEntry* refused = nullptr;
    std::string reason;
    EXPECT_FALSE(ResolveNodeIdValueTexts(dictionary, std::nullopt, refused, reason));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->GetIndex(), 0x2000);
    EXPECT_EQ(reason,
              "ParameterValue \"$NODEID+0x180\" names $NODEID, and neither the file nor the device gives a node id");

    // Node 5: 0x185 and 0x85 fit; 0xFF + 5 is no UNSIGNED8, and that object is refused.
    EXPECT_FALSE(ResolveNodeIdValueTexts(dictionary, uint8_t{5}, refused, reason));
    EXPECT_EQ(ValueEntry(dictionary, 0)->GetValueBytes(), LittleEndian(0x185, 4));
    EXPECT_EQ(ValueEntry(dictionary, 1)->GetValueBytes(), LittleEndian(0x85, 1));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->GetIndex(), 0x2002);
    EXPECT_EQ(refused->GetNodeIdValueText(), "$NODEID+0xFF");
    EXPECT_EQ(reason, "ParameterValue \"$NODEID+0xFF\" is no value of UInt8");
}

}  // namespace
}  // namespace arvo
