// tests/description/ParameterDictionaryTest.cpp
#include "EntryTestSupport.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterUnit.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/EntryListIterator.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterFilter.h"
#include "dictionary/StructuredParameterEntry.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

const CParameterSimpleDataType kUint = SimpleType("UINT");

// A value as a description gives it: by its text, typed when its holder gives it a data type.
CParameterValue ParameterDictionaryText(const std::string& text)
{
    CParameterValue value;
    value.SetValueText(text, "");
    return value;
}

// A record at the index with one UINT member per sub-index, uniqueIDs <id>.<sub>.
std::unique_ptr<CStructuredParameterEntry> ParameterDictionaryRecord(const std::string& uniqueID, uint16_t index,
                                                  std::vector<uint8_t> subIndices)
{
    auto record = std::make_unique<CStructuredParameterEntry>();
    record->SetIdentity(uniqueID, index, CLabels());
    for (const uint8_t subIndex : subIndices) {
        EXPECT_TRUE(record->AddMember(MakeEntry(uniqueID + "." + std::to_string(subIndex), kUint, 0, index, subIndex).get()));
    }
    return record;
}

// uniqueIDs of the entries the parameter walk yields.
std::vector<std::string> Walk(const CParameterDictionary& dictionary)
{
    std::vector<std::string> seen;
    auto walk = dictionary.CreateIterator();
    for (bool more = walk->FirstParameterEntry(); more; more = walk->NextParameterEntry()) {
        const CParameterEntry* entry = walk->GetCurrentParameterEntry();
        if (entry == nullptr) {
            ADD_FAILURE() << "walk without entry";
            break;
        }
        seen.push_back(entry->m_uniqueID);
    }
    return seen;
}

using Ids = std::vector<std::string>;

class FourEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dictionary.AddEntry(MakeEntry("A", kUint, 0, 0x2000, 0).get()));
        ASSERT_TRUE(dictionary.AddEntry(ParameterDictionaryRecord("R", 0x2001, {1, 2}).get()));
        ASSERT_TRUE(dictionary.AddEntry(ParameterDictionaryRecord("E", 0x2002, {}).get()));
        ASSERT_TRUE(dictionary.AddEntry(MakeEntry("B", kUint, 0, 0x2003, 0).get()));
    }

    CParameterDictionary dictionary;
};

TEST_F(FourEntries, WalkVisitsMembersInOrderAndSkipsTheEmptyRecord)
{
    EXPECT_EQ(Walk(dictionary), (Ids{"A", "R.1", "R.2", "B"}));
    auto list = dictionary.CreateListIterator();
    Ids top;
    for (; !list->IsEnd(); list->Next()) {
        top.push_back(list->GetCurrentParameterEntry()->m_uniqueID);
    }
    EXPECT_EQ(top, (Ids{"A", "R", "E", "B"}));
    EXPECT_EQ(list->GetCurrent(), nullptr);
}

TEST_F(FourEntries, FiltersLimitTheWalkAndRecordsPassAsAWhole)
{
    dictionary.GetFilter().AddIndex(0x2001, 2);
    EXPECT_EQ(Walk(dictionary), (Ids{"R.2"}));

    auto* empty = static_cast<CStructuredParameterEntry*>(dictionary.FindEntryByUniqueID("E"));
    EXPECT_FALSE(empty->IsAvailable());
    dictionary.GetFilter().m_recordIndices.push_back(0x2002);
    EXPECT_TRUE(empty->IsAvailable());

    CParameterFilter other;
    other.AddIndex(0x2003, 0);
    dictionary.GetFilterSet().InsertFilter(7, other);
    EXPECT_FALSE(empty->IsAvailable()) << "an active filter of the set leaves the record out";
    dictionary.GetFilterSet().FindFilter(7)->m_recordIndices.push_back(0x2002);
    EXPECT_TRUE(empty->IsAvailable());
    dictionary.GetFilterSet().Clear();

    // With every filter off, a record is available even when none of its members is.
    CParameterDictionary open;
    auto hidden = ParameterDictionaryRecord("H", 0x3000, {1});
    static_cast<CParameterEntry&>(*hidden->m_members.front()).m_fieldbusRestrictions.emplace_back().SetType("X", "NotAvailable");
    ASSERT_TRUE(open.AddEntry(hidden.get()));
    ASSERT_TRUE(open.SetFieldbus("X"));
    EXPECT_TRUE(open.FindEntryByUniqueID("H")->IsAvailable());
    EXPECT_FALSE(open.FindEntryByUniqueID("H.1")->IsAvailable()) << "the fieldbus reaches the members";
    EXPECT_EQ(Walk(open), Ids{});
}

TEST_F(FourEntries, LookupsAddAndRemove)
{
    EXPECT_EQ(dictionary.FindEntryByUniqueID("R")->m_index, 0x2001);
    EXPECT_EQ(dictionary.FindEntryByIndex(0x2001, 2)->m_uniqueID, "R.2");
    EXPECT_EQ(dictionary.FindEntryByIndex(0x2001, 3), nullptr);
    EXPECT_EQ(dictionary.FindEntryByIndex(0x2000, 256), nullptr);
    CParameterEntryBase* record = dictionary.FindEntryByUniqueID("R");
    EXPECT_EQ(record->GetNumberOfEntries(), 2u);
    EXPECT_EQ(record->GetDataSize(2), 4u);
    EXPECT_EQ(dictionary.FindEntryByUniqueID("E")->GetDataSize(2), 0u);

    const auto given = MakeEntry("C", kUint);
    ASSERT_TRUE(dictionary.AddEntry(given.get()));
    ASSERT_TRUE(dictionary.AddEntry(given.get()));
    EXPECT_FALSE(dictionary.AddEntry(nullptr));
    EXPECT_FALSE(dictionary.RemoveEntry(given.get())) << "only the stored clone is in the list";
    EXPECT_TRUE(dictionary.RemoveEntry(dictionary.FindEntryByUniqueID("C")));
    EXPECT_NE(dictionary.FindEntryByUniqueID("C"), nullptr) << "the second clone is independent";
}

// The search by index answers as a walk of the list would, through every change to the list and
// to its records: the first top-level entry in list order, within a record its first member.
TEST_F(FourEntries, TheSearchByIndexFollowsEveryChange)
{
    const auto id = [this](uint16_t index, uint16_t subIndex) {
        const CParameterEntryBase* found = dictionary.FindEntryByIndex(index, subIndex);
        return found != nullptr ? found->m_uniqueID : std::string("none");
    };
    EXPECT_EQ(id(0x2001, 0), "none") << "a record is found by its members only";
    EXPECT_EQ(id(0x2000, 0x0100), "none") << "no sub-index above 255 matches";

    // Duplicates: a later entry, and a later member of the same record, of an index already held.
    ASSERT_TRUE(dictionary.AddEntry(MakeEntry("A2", kUint, 0, 0x2000, 0).get()));
    ASSERT_TRUE(dictionary.AddEntry(ParameterDictionaryRecord("R2", 0x2001, {2, 1}).get()));
    CParameterEntryBase& record = *dictionary.FindEntryByUniqueID("R");
    ASSERT_TRUE(dictionary.AddMember(record, *MakeEntry("R.2b", kUint, 0, 0x2001, 2)));
    ASSERT_TRUE(dictionary.AddMember(record, *MakeEntry("R.7", kUint, 0, 0x2001, 7)));
    EXPECT_EQ(id(0x2000, 0), "A");
    EXPECT_EQ(id(0x2001, 2), "R.2");
    EXPECT_EQ(id(0x2001, 7), "R.7") << "a member added to a record is found";
    EXPECT_EQ(record.GetNumberOfEntries(), 4u);
    EXPECT_EQ(dictionary.FindEntryByUniqueID("R.7")->m_filter, &dictionary.GetFilter());
    EXPECT_FALSE(dictionary.AddMember(*dictionary.FindEntryByUniqueID("A"), *MakeEntry("X", kUint)))
        << "only a record takes members";
    const auto outside = ParameterDictionaryRecord("O", 0x2005, {});
    EXPECT_FALSE(dictionary.AddMember(*outside, *MakeEntry("X", kUint))) << "only a record of the list";

    // The last top-level entry of an index, record or plain, is where a reader groups the next.
    EXPECT_EQ(dictionary.FindLastEntryOfIndex(0x2001)->m_uniqueID, "R2");
    EXPECT_EQ(dictionary.FindLastEntryOfIndex(0x2000)->m_uniqueID, "A2");
    EXPECT_EQ(dictionary.FindLastEntryOfIndex(0x2004), nullptr);

    // A removal hands the pair to the next holder in list order.
    ASSERT_TRUE(dictionary.RemoveEntry(dictionary.FindEntryByUniqueID("A")));
    EXPECT_EQ(id(0x2000, 0), "A2");
    ASSERT_TRUE(dictionary.RemoveEntry(dictionary.FindEntryByUniqueID("A2")));
    EXPECT_EQ(id(0x2000, 0), "none");
    EXPECT_EQ(dictionary.FindLastEntryOfIndex(0x2000), nullptr);
    ASSERT_TRUE(dictionary.RemoveEntry(dictionary.FindEntryByUniqueID("R2")));
    EXPECT_EQ(dictionary.FindLastEntryOfIndex(0x2001), &record);
    ASSERT_TRUE(dictionary.AddEntry(ParameterDictionaryRecord("R2", 0x2001, {2, 1}).get()));
    ASSERT_TRUE(dictionary.RemoveEntry(&record));
    EXPECT_EQ(id(0x2001, 2), "R2.2");
    EXPECT_EQ(id(0x2001, 1), "R2.1");
    EXPECT_EQ(id(0x2001, 7), "none");

    // An entry renumbered is not found under its former numbers, and is found under its new ones;
    // so is one taken out and added again.
    auto* b = static_cast<CParameterEntry*>(dictionary.FindEntryByUniqueID("B"));
    ASSERT_TRUE(dictionary.RenumberEntry(*b, 0x2003, 4));
    EXPECT_EQ(id(0x2003, 0), "none");
    EXPECT_EQ(id(0x2003, 4), "B");
    ASSERT_TRUE(dictionary.AddEntry(b));
    ASSERT_TRUE(dictionary.RemoveEntry(b));
    EXPECT_EQ(id(0x2003, 4), "B");

    // A copy and an emptied dictionary answer for what they hold.
    CParameterDictionary copy;
    copy.Copy(dictionary);
    EXPECT_EQ(copy.FindEntryByIndex(0x2001, 2), copy.FindEntryByUniqueID("R2.2"));
    ASSERT_TRUE(dictionary.DeleteAllEntries());
    EXPECT_EQ(id(0x2001, 2), "none");
    ASSERT_TRUE(dictionary.AddEntry(MakeEntry("N", kUint, 0, 0x2001, 2).get()));
    EXPECT_EQ(id(0x2001, 2), "N");
}

// Renumbering goes through the dictionary, which keeps its search by index in step: an entry
// renumbered to another entry's numbers is found before it where it stands before it in the list,
// one renumbered to fresh numbers is found there, and neither under its former numbers.
TEST(ParameterDictionaryRenumbering, TheSearchesFindAnEntryAtItsNewNumbers)
{
    struct Case {
        const char* name;
        uint16_t index;
        uint16_t subIndex;
        const char* foundAtNew;         // the entry found at A's new numbers
        const char* foundAtFormer;      // at A's former ones (0x2000/0)
        const char* lastOfNewIndex;     // the last top-level entry of the new index
        const char* lastOfFormerIndex;  // of 0x2000
    } const cases[] = {
        {"to the numbers of the entry after it", 0x2001, 0, "A", "none", "B", "none"},
        {"to fresh numbers", 0x3000, 0, "A", "none", "A", "none"},
        {"to another sub-index of its index", 0x2000, 7, "A", "none", "A", "A"},
        {"to its own numbers", 0x2000, 0, "A", "A", "A", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CParameterDictionary dictionary;
        ASSERT_TRUE(dictionary.AddEntry(MakeEntry("A", kUint, 0, 0x2000, 0).get()));
        ASSERT_TRUE(dictionary.AddEntry(MakeEntry("B", kUint, 0, 0x2001, 0).get()));
        const auto id = [&dictionary](const CParameterEntryBase* found) {
            return found != nullptr ? found->m_uniqueID : std::string("none");
        };
        CParameterEntryBase& a = *dictionary.FindEntryByUniqueID("A");
        ASSERT_TRUE(dictionary.RenumberEntry(a, c.index, c.subIndex));
        EXPECT_EQ(a.m_index, c.index);
        EXPECT_EQ(static_cast<const CParameterEntry&>(a).m_subIndex, c.subIndex);
        EXPECT_EQ(id(dictionary.FindEntryByIndex(c.index, c.subIndex)), c.foundAtNew);
        EXPECT_EQ(id(dictionary.FindEntryByIndex(0x2000, 0)), c.foundAtFormer);
        EXPECT_EQ(id(dictionary.FindLastEntryOfIndex(c.index)), c.lastOfNewIndex);
        EXPECT_EQ(id(dictionary.FindLastEntryOfIndex(0x2000)), c.lastOfFormerIndex);
        EXPECT_EQ(id(dictionary.FindEntryByIndex(0x2001, 0)), c.index == 0x2001 ? "A" : "B");
        EXPECT_EQ(Walk(dictionary), (Ids{"A", "B"})) << "the entry keeps its place";
        ASSERT_TRUE(dictionary.RemoveEntry(&a));
        EXPECT_EQ(id(dictionary.FindEntryByIndex(c.index, c.subIndex)), c.index == 0x2001 ? "B" : "none");
    }
}

// A member of a record is renumbered within its record, a record keeps its members' numbers, and
// what the dictionary does not hold, or a sub-index above 255, is refused with nothing changed.
TEST(ParameterDictionaryRenumbering, MembersRecordsAndRefusals)
{
    CParameterDictionary dictionary;
    ASSERT_TRUE(dictionary.AddEntry(ParameterDictionaryRecord("R", 0x2001, {1, 2}).get()));
    ASSERT_TRUE(dictionary.AddEntry(MakeEntry("C", kUint, 0, 0x2001, 5).get()));
    const auto id = [&dictionary](uint16_t index, uint16_t subIndex) {
        const CParameterEntryBase* found = dictionary.FindEntryByIndex(index, subIndex);
        return found != nullptr ? found->m_uniqueID : std::string("none");
    };
    CParameterEntryBase& member = *dictionary.FindEntryByUniqueID("R.2");
    ASSERT_TRUE(dictionary.RenumberEntry(member, 0x2001, 5));
    EXPECT_EQ(id(0x2001, 5), "R.2") << "the record stands before C in the list";
    EXPECT_EQ(id(0x2001, 2), "none");
    EXPECT_EQ(id(0x2001, 1), "R.1");

    CParameterEntryBase& record = *dictionary.FindEntryByUniqueID("R");
    ASSERT_TRUE(dictionary.RenumberEntry(record, 0x2400, 0));
    EXPECT_EQ(record.m_index, 0x2400);
    EXPECT_EQ(dictionary.FindLastEntryOfIndex(0x2400), &record);
    EXPECT_EQ(dictionary.FindLastEntryOfIndex(0x2001)->m_uniqueID, "C");
    EXPECT_EQ(id(0x2001, 1), "R.1") << "a record is found by its members' numbers";

    CParameterEntryBase& c = *dictionary.FindEntryByUniqueID("C");
    EXPECT_FALSE(dictionary.RenumberEntry(c, 0x2001, 0x100));
    EXPECT_EQ(static_cast<const CParameterEntry&>(c).m_subIndex, 5);
    const auto outside = MakeEntry("X", kUint, 0, 0x2005, 0);
    EXPECT_FALSE(dictionary.RenumberEntry(*outside, 0x2006, 1));
    EXPECT_EQ(outside->m_index, 0x2005);
    EXPECT_EQ(outside->m_subIndex, 0);
    EXPECT_EQ(id(0x2006, 1), "none");
}

TEST(ParameterFilter, PassesAllUntilAnObjectIsListed)
{
    CParameterFilter filter;
    EXPECT_TRUE(filter.IsIndexAllowed(0x1234, 5));
    EXPECT_TRUE(filter.AddObject("PARAM_ProductCode", 0x1018, 2));
    EXPECT_TRUE(filter.AddObject("PARAM_ProductCode", 0x1018, 3));
    EXPECT_EQ(filter.m_names, std::vector<std::string>{"PARAM_ProductCode"});
    struct Case {
        uint16_t index;
        uint8_t subIndex;
        bool allowed;
    } const cases[] = {{0x1018, 2, true}, {0x1018, 3, true}, {0x1018, 1, false}, {0x1234, 5, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(filter.IsIndexAllowed(c.index, c.subIndex), c.allowed) << c.index << "/" << int(c.subIndex);
    }
    CParameterFilter copy;
    copy.Copy(filter);
    EXPECT_FALSE(copy.IsIndexAllowed(0x1234, 5));
    EXPECT_TRUE(copy.ContainsName("PARAM_ProductCode"));
}

TEST(StructuredParameterEntry, StoresAndLoadsItsMembersAndRefusesNestedRecords)
{
    auto record = ParameterDictionaryRecord("R", 0x2001, {1});
    CArchive store;
    record->Serialize(store);
    CArchive load(store.GetBytes());
    CStructuredParameterEntry loaded;
    loaded.Serialize(load);
    EXPECT_TRUE(load.IsBufferEmpty());
    ASSERT_EQ(loaded.m_members.size(), 1u);
    EXPECT_EQ(loaded.m_uniqueID, "R");
    EXPECT_EQ(loaded.m_members.front()->m_uniqueID, "R.1");
    EXPECT_TRUE(loaded.m_members.front()->IsClass("CParameterEntry"));
    EXPECT_EQ(loaded.FindByIndex(0x2001, 1)->m_uniqueID, "R.1");

    CStructuredParameterEntry outer;
    outer.SetIdentity("O", 0x3000, CLabels());
    ASSERT_TRUE(outer.AddMember(record.get()));
    CArchive nested;
    outer.Serialize(nested);
    CArchive nestedLoad(nested.GetBytes());
    try {
        loaded.Serialize(nestedLoad);
        ADD_FAILURE() << "a nested record loaded";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.GetCause(), CArchiveException::Cause::BadClass);
        EXPECT_NE(std::string(error.what()).find("CStructuredParameterEntry"), std::string::npos) << error.what();
    }
}

// "speed" has a unit that applies while "mode" equals 1, and a default of 5; "mode" defaults to 0.
class Resolution : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto mode = MakeEntry("mode", kUint, 0, 0x2000);
        mode->AddDefaultValue(ParameterDictionaryText("0"));
        auto speed = MakeEntry("speed", kUint, 0, 0x2001);
        speed->AddDefaultValue(ParameterDictionaryText("5"));
        auto unit = std::make_unique<CParameterUnit>();
        unit->m_conditionalSupport = std::make_unique<CParameterConditionalSupport>();
        CParameterConditionalSupportCase whenOne;
        auto condition = std::make_unique<CParameterCondition>();
        condition->m_reference.SetReference("mode", "");
        condition->AddValue("equal", ParameterDictionaryText("1"));
        whenOne.m_conditions.push_back(std::move(condition));
        unit->m_conditionalSupport->AddCase(whenOne);
        speed->AddUnit(std::move(unit));
        ASSERT_TRUE(dictionary.AddEntry(mode.get()));
        ASSERT_TRUE(dictionary.AddEntry(speed.get()));
    }

    CParameterEntry& Entry(CParameterDictionary& in, const std::string& id)
    {
        return static_cast<CParameterEntry&>(*in.FindEntryByUniqueID(id));
    }
    CParameterReference& UnitReference(CParameterDictionary& in)
    {
        return Entry(in, "speed").m_units.front()->m_conditionalSupport->m_cases.front()->m_conditions.front()->m_reference;
    }

    CParameterDictionary dictionary;
};

TEST_F(Resolution, LinksEachRecordOnceAndAWriteReEvaluatesIt)
{
    ASSERT_TRUE(dictionary.ResolveReferences());
    ASSERT_TRUE(dictionary.ResolveReferences());
    CParameterEntry& mode = Entry(dictionary, "mode");
    EXPECT_EQ(UnitReference(dictionary).m_target, &mode);
    EXPECT_EQ(mode.GetDependents().size(), 2u) << "the support and the unit, each once";

    CParameterUnit& unit = *Entry(dictionary, "speed").m_units.front();
    EXPECT_FALSE(unit.m_conditionalSupport->GetActive());
    const uint8_t one[] = {1, 0};
    ASSERT_TRUE(mode.SetValue(one, sizeof one));
    EXPECT_TRUE(unit.m_conditionalSupport->GetActive());
}

TEST_F(Resolution, AnUnknownNameFailsButTheRestIsResolved)
{
    auto orphan = MakeEntry("orphan", kUint, 0, 0x2002);
    CParameterValue pointing = Number(0);
    ReferTo(pointing, nullptr);  // names "Nobody"
    orphan->AddDefaultValue(pointing);
    ASSERT_TRUE(dictionary.AddEntry(orphan.get()));
    EXPECT_FALSE(dictionary.ResolveReferences());
    EXPECT_EQ(UnitReference(dictionary).m_target, &Entry(dictionary, "mode"));
    EXPECT_EQ(dictionary.ResolveEntryReferences(nullptr), false);
}

TEST_F(Resolution, ANameGivenTwiceResolvesToTheFirstInListOrder)
{
    auto record = ParameterDictionaryRecord("R", 0x3000, {1});
    record->m_members.front()->m_uniqueID = "mode";
    CParameterDictionary ordered;
    ASSERT_TRUE(ordered.AddEntry(record.get()));
    for (const auto& entry : dictionary.GetEntries()) {
        ASSERT_TRUE(ordered.AddEntry(entry.get()));
    }
    ASSERT_TRUE(ordered.ResolveReferences());
    EXPECT_EQ(UnitReference(ordered).m_target, ordered.FindEntryByIndex(0x3000, 1));
    ASSERT_TRUE(ordered.ResolveEntryReferences(&Entry(ordered, "speed")));
    EXPECT_EQ(UnitReference(ordered).m_target, ordered.FindEntryByIndex(0x3000, 1));
}

TEST_F(Resolution, CopyResolvesIntoItsOwnEntriesAndKeepsTheCopiedValues)
{
    ASSERT_TRUE(dictionary.ApplyDefaultValues());
    ASSERT_TRUE(Entry(dictionary, "speed").SetScaledValue(9));
    ASSERT_TRUE(dictionary.SetFieldbus("CANopen"));
    CParameterDictionary copy;
    copy.Copy(dictionary);
    EXPECT_EQ(UnitReference(copy).m_target, &Entry(copy, "mode"));
    double speed = 0;
    ASSERT_TRUE(Entry(copy, "speed").Value().GetScaledValue(speed));
    EXPECT_EQ(speed, 9);
    EXPECT_EQ(copy.GetFieldbus(), "CANopen");
    EXPECT_EQ(Entry(copy, "speed").m_fieldbus, "CANopen");
}

TEST_F(Resolution, RemovingAnEntryLeavesNoReferenceToIt)
{
    ASSERT_TRUE(dictionary.ResolveReferences());
    ASSERT_TRUE(dictionary.RemoveEntry(&Entry(dictionary, "mode")));
    EXPECT_EQ(UnitReference(dictionary).m_target, nullptr);
    EXPECT_FALSE(dictionary.ResolveReferences());
}

TEST(ParameterDictionaryDefaults, AMiddleEntryWithoutDefaultKeepsNoneFromTheirs)
{
    CParameterDictionary dictionary;
    for (const auto& [id, fallback] : {std::pair{"first", 3}, {"middle", -1}, {"third", 4}}) {
        auto entry = MakeEntry(id, kUint, 7);
        if (fallback >= 0) {
            entry->AddDefaultValue(ParameterDictionaryText(std::to_string(fallback)));
        }
        ASSERT_TRUE(dictionary.AddEntry(entry.get()));
    }
    EXPECT_FALSE(dictionary.ApplyDefaultValues());
    for (const auto& [id, expected] : {std::pair{"first", 3.0}, {"middle", 7.0}, {"third", 4.0}}) {
        double value = 0;
        ASSERT_TRUE(static_cast<CParameterEntry*>(dictionary.FindEntryByUniqueID(id))->Value().GetScaledValue(value));
        EXPECT_EQ(value, expected) << id;
    }
}

}  // namespace
}  // namespace arvo::test
