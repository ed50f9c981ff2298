// tests/description/ParameterDictionaryConverterTest.cpp
#include "EntryTestSupport.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterFlags.h"
#include "description/ParameterTemplates.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterDictionaryConverter.h"
#include "dictionary/StructuredObjectEntry.h"
#include "dictionary/StructuredParameterEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

CParameterValue ParameterDictionaryConverterText(const std::string& text, int32_t format = kTextFormatNone)
{
    CParameterValue value;
    value.SetValueText(text, "");
    if (format != kTextFormatNone) {
        value.SetTextFormat(format);
    }
    return value;
}

struct ParameterDictionaryConverterParameter {
    uint16_t index = 0x2000;
    uint8_t subIndex = 0;
    const char* type = "UINT";
    int32_t access = 4;
    int32_t pdo = kPdoNone;
    const char* name = "Object";
    const char* defaultText = nullptr;
    int32_t defaultFormat = kTextFormatNone;
    int32_t valueFormat = kTextFormatDecimal;
    const char* range[2] = {nullptr, nullptr};
    const char* flags = "";
};

std::unique_ptr<CParameterEntry> Build(const ParameterDictionaryConverterParameter& p)
{
    const CParameterSimpleDataType type = SimpleType(p.type);
    auto entry = MakeEntry("P", type, 0, p.index, p.subIndex);
    CLabels labels;
    labels.AddLabel("en", p.name, false);
    entry->SetIdentity("P", p.index, labels);
    entry->m_access.m_code = p.access;
    entry->m_pdoMapping = p.pdo;
    entry->m_flagsIDRef = p.flags;
    entry->Value().SetTextFormat(p.valueFormat);
    if (p.defaultText != nullptr) {
        entry->AddDefaultValue(ParameterDictionaryConverterText(p.defaultText, p.defaultFormat));
    }
    if (p.range[0] != nullptr) {
        CParameterAllowedValues record;
        auto range = std::make_unique<CParameterRange>();
        range->m_minValues.push_back(std::make_unique<CParameterValue>(ParameterDictionaryConverterText(p.range[0])));
        range->m_maxValues.push_back(std::make_unique<CParameterValue>(ParameterDictionaryConverterText(p.range[1])));
        record.m_ranges.push_back(std::move(range));
        entry->AddAllowedValues(record);
    }
    return entry;
}

class Converter : public ::testing::Test {
protected:
    void SetUp() override
    {
        CParameterFlags backup;
        backup.SetUniqueID("backup");
        backup.SetBackup("1");
        CParameterFlags plain;
        plain.SetUniqueID("plain");
        CParameterFlags cto;
        cto.SetUniqueID("cto");
        cto.SetBackup("1");
        cto.m_ctoParameter = 1;
        for (const CParameterFlags* flags : {&backup, &plain, &cto}) {
            templates.AddFlags(*flags);
        }
    }

    CParameterTemplates templates;
};

TEST_F(Converter, SimpleEntriesTakeTypeAccessLimitsDefaultsAndFlags)
{
    struct Case {
        const char* what;
        ParameterDictionaryConverterParameter p;
        bool ok;
        uint32_t dataType;
        uint32_t access;
        const char* low;
        const char* high;
        const char* defaultValue;
        const char* objFlags;
        bool withTemplates = true;
    } const cases[] = {
        {"hex limits", {.valueFormat = kTextFormatHex, .range = {"0", "1000"}}, true, kObjUInt16, kObjAccessRW,
         "0x0000", "0x03E8", "", "3"},
        {"decimal signed limits", {.type = "INT", .range = {"-5", "7"}}, true, kObjInt16, kObjAccessRW, "-5", "7",
         "", "3"},
        {"read keeps no limits", {.access = 2, .range = {"0", "9"}}, true, kObjUInt16, kObjAccessRO, "", "", "", "3"},
        {"highest sub-index", {.subIndex = 0, .type = "USINT", .access = 2, .name = "Highest sub-index supported",
                               .defaultText = "4"},
         true, kObjUInt8, kObjAccessRO, "", "", "4", "3"},
        {"node-id expression", {.index = 0x1400, .subIndex = 1, .type = "UDINT", .defaultText = "0x200",
                                .defaultFormat = kTextFormatHex},
         true, kObjUInt32, kObjAccessRW, "", "", "$NODEID+0x00000200", "3"},
        {"rx mapping", {.access = 2, .pdo = kPdoRx}, true, kObjUInt16, kObjAccessRWW, "", "", "", "3"},
        {"tx mapping", {.access = 2, .pdo = kPdoTx}, true, kObjUInt16, kObjAccessRO, "", "", "", "3"},
        {"no access as const", {.index = 0x6099, .access = 5}, true, kObjUInt16, kObjAccessConst, "", "", "", "3"},
        {"no access fails", {.index = 0x6099, .subIndex = 1, .access = 5}, false, kObjUInt16, kObjAccessRO, "", "",
         "", ""},
        {"no access given fails", {.access = 0}, false, kObjUInt16, kObjAccessRO, "", "", "", ""},
        {"octet domain", {.index = 0x1F50, .subIndex = 1, .type = "DOMAIN", .defaultText = "1"}, true, kObjStruct,
         kObjAccessRW, "", "", "", "3"},
        {"domain", {.index = 0x2100, .type = "DOMAIN"}, true, kObjDomain, kObjAccessRW, "", "", "", "3"},
        {"backup", {.flags = "backup"}, true, kObjUInt16, kObjAccessRW, "", "", "", "0"},
        {"no backup", {.flags = "plain"}, true, kObjUInt16, kObjAccessRW, "", "", "", "1"},
        {"cto", {.access = 3, .flags = "cto"}, true, kObjUInt16, kObjAccessWO, "", "", "", "1"},
        {"write without cto", {.access = 3, .flags = "plain"}, true, kObjUInt16, kObjAccessWO, "", "", "", "3"},
        {"no templates", {.flags = "plain"}, true, kObjUInt16, kObjAccessRW, "", "", "", "", false},
        {"decimal default", {.type = "DINT", .defaultText = "-12"}, true, kObjInt32, kObjAccessRW, "", "", "-12", "3"},
        {"UInt64 limits exact", {.type = "ULINT", .range = {"9223372036854775809", "18446744073709551615"}}, true,
         kObjUInt64, kObjAccessRW, "9223372036854775809", "18446744073709551615", "", "3"},
        {"Int64 limits exact", {.type = "LINT", .range = {"-9007199254740993", "9007199254740993"}}, true, kObjInt64,
         kObjAccessRW, "-9007199254740993", "9007199254740993", "", "3"},
    };
    for (const Case& c : cases) {
        CParameterDictionaryConverter converter;
        converter.m_templates = c.withTemplates ? &templates : nullptr;
        const auto parameter = Build(c.p);
        CObjectEntry object;
        EXPECT_EQ(converter.ConvertSimpleEntry(*parameter, object), c.ok) << c.what;
        EXPECT_EQ(object.m_index, c.p.index) << c.what;
        EXPECT_EQ(object.m_subIndex, c.p.subIndex) << c.what;
        EXPECT_EQ(object.m_objectType, 7) << c.what;
        EXPECT_EQ(object.m_dataType, c.dataType) << c.what;
        EXPECT_EQ(object.m_accessType, c.access) << c.what;
        EXPECT_EQ(object.m_lowLimit, c.low) << c.what;
        EXPECT_EQ(object.m_highLimit, c.high) << c.what;
        if (c.ok) {
            EXPECT_EQ(object.m_defaultValue, c.defaultValue) << c.what;
            EXPECT_EQ(object.m_objFlags, c.objFlags) << c.what;
            EXPECT_EQ(object.m_parameterName, c.p.name) << c.what;
        }
    }
}

// A record at the index with members (sub-index, type name).
std::unique_ptr<CStructuredParameterEntry> ParameterDictionaryConverterRecord(uint16_t index, std::vector<std::pair<uint8_t, const char*>> members)
{
    auto record = std::make_unique<CStructuredParameterEntry>();
    record->SetIdentity("R", index, CLabels());
    for (const auto& [subIndex, type] : members) {
        ParameterDictionaryConverterParameter p;
        p.index = index;
        p.subIndex = subIndex;
        p.type = type;
        EXPECT_TRUE(record->AddMember(Build(p).get()));
    }
    return record;
}

TEST(ConverterRecords, ObjectTypeFollowsIndexAndMemberTypes)
{
    struct Case {
        const char* what;
        uint16_t index;
        std::vector<std::pair<uint8_t, const char*>> members;
        int objectType;
    } const cases[] = {
        {"mapping record", 0x1600, {{0, "USINT"}, {1, "UDINT"}, {2, "UDINT"}}, 9},
        {"uniform array", 0x2000, {{0, "USINT"}, {1, "UDINT"}, {2, "UDINT"}}, 8},
        {"mixed", 0x2000, {{0, "USINT"}, {1, "UDINT"}, {2, "UINT"}}, 9},
        {"only sub-index 0", 0x2000, {{0, "USINT"}}, 9},
    };
    for (const Case& c : cases) {
        CParameterDictionary parameters;
        ASSERT_TRUE(parameters.AddEntry(ParameterDictionaryConverterRecord(c.index, c.members).get()));
        CObjectDictionary objects;
        CParameterDictionaryConverter converter;
        ASSERT_TRUE(converter.ConvertDictionary(parameters, objects)) << c.what;
        ASSERT_EQ(objects.GetEntries().size(), 1u) << c.what;
        const auto& record = static_cast<const CStructuredObjectEntry&>(*objects.GetEntries().front());
        EXPECT_EQ(record.m_objectType, c.objectType) << c.what;
        EXPECT_EQ(record.m_members.size(), c.members.size()) << c.what;
    }
}

TEST(ConverterRecords, UnavailableMembersAddNothingAndAFailingEntryStopsTheRest)
{
    CParameterDictionary parameters;
    parameters.GetFilter().AddIndex(0x3000, 0);
    ParameterDictionaryConverterParameter p{.index = 0x3000};
    ASSERT_TRUE(parameters.AddEntry(ParameterDictionaryConverterRecord(0x2000, {{1, "UINT"}}).get()));
    ASSERT_TRUE(parameters.AddEntry(Build(p).get()));
    p.access = 0;
    p.subIndex = 0;
    ASSERT_TRUE(parameters.AddEntry(Build(p).get()));
    p.access = 4;
    ASSERT_TRUE(parameters.AddEntry(Build(p).get()));
    CObjectDictionary objects;
    CParameterDictionaryConverter converter;
    EXPECT_FALSE(converter.ConvertDictionary(parameters, objects));
    ASSERT_EQ(objects.GetEntries().size(), 1u) << "the hidden record adds nothing, the failing entry stops";
    EXPECT_EQ(objects.GetEntries().front()->m_index, 0x3000);
    EXPECT_FALSE(converter.ConvertEntry(nullptr, objects));
}

}  // namespace
}  // namespace arvo::test
