// tests/description/ObjectDictionaryTest.cpp
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace arvo {
namespace {

// Builds an entry with just its identity and name; the other fields keep their defaults. The
// caller owns the result, and the dictionary is handed a plain pointer to it.
std::unique_ptr<CObjectEntry> Object(uint16_t index, uint8_t subIndex, const std::string& name = "Object")
{
    auto entry = std::make_unique<CObjectEntry>();
    entry->m_index = index;
    entry->m_subIndex = subIndex;
    entry->m_parameterName = name;
    return entry;
}

// A structured entry with members (index, sub-index, name).
std::unique_ptr<CStructuredObjectEntry> ObjectDictionaryRecord(uint16_t index, std::vector<std::pair<uint8_t, std::string>> members)
{
    auto entry = std::make_unique<CStructuredObjectEntry>();
    entry->m_index = index;
    entry->m_parameterName = "Record";
    for (const auto& [subIndex, name] : members) {
        // The member is a temporary that is gone at the end of this statement, so AddEntry has to
        // take a copy and must not keep the pointer.
        EXPECT_TRUE(entry->AddEntry(Object(index, subIndex, name).get()));
    }
    return entry;
}

// (index, sub-index) of every entry the object walk yields.
std::vector<std::pair<int, int>> ObjectDictionaryWalk(const CObjectDictionary& dictionary)
{
    std::vector<std::pair<int, int>> seen;
    auto iterator = dictionary.CreateIterator();
    // FirstObjectEntry has to come before the first GetCurrentObjectEntry, and both step calls
    // answer false once nothing visible is left.
    for (bool more = iterator->FirstObjectEntry(); more; more = iterator->NextObjectEntry()) {
        const CObjectEntry* entry = iterator->GetCurrentObjectEntry();
        // Records a failure and stops the loop, since reading the index through a null pointer
        // would end the whole test run.
        if (entry == nullptr) {
            ADD_FAILURE() << "walk without entry";
            break;
        }
        seen.emplace_back(entry->m_index, entry->m_subIndex);
    }
    return seen;
}

TEST(ObjectDictionary, WalksPlainAndStructuredEntriesInOrder)
{
    CObjectDictionary dictionary;
    const auto first = Object(0x1000, 0);
    const auto record = ObjectDictionaryRecord(0x1018, {{1, "Object"}, {2, "Object"}});
    const auto empty = ObjectDictionaryRecord(0x1019, {});
    const auto last = Object(0x2000, 0);
    for (const CObjectEntryBase* entry :
         std::initializer_list<const CObjectEntryBase*>{first.get(), record.get(), empty.get(), last.get()}) {
        ASSERT_TRUE(dictionary.AddEntry(entry));
    }
    // Structured entries do not appear themselves. Their members stand in their place, so the
    // record at 0x1018 gives two pairs and the one at 0x1019, which has no members, gives none.
    EXPECT_EQ(ObjectDictionaryWalk(dictionary), (std::vector<std::pair<int, int>>{{0x1000, 0}, {0x1018, 1}, {0x1018, 2}, {0x2000, 0}}));

    // The stored structured entry is a deep copy whose members point to the dictionary's filter.
    const auto& stored = static_cast<const CStructuredObjectEntry&>(**std::next(dictionary.GetEntries().begin()));
    EXPECT_NE(&stored, record.get());
    for (const auto& member : stored.m_members) {
        EXPECT_EQ(member->m_filter, &dictionary.GetFilter());
    }
    // The lookup goes down into the structured entry and answers the stored member itself. A
    // sub-index that does not exist gives an empty name rather than an error.
    EXPECT_EQ(dictionary.FindEntry(0x1018, 2), stored.m_members.back().get());
    EXPECT_EQ(dictionary.GetParameterName(0x1018, 2), "Object");
    EXPECT_EQ(dictionary.GetParameterName(0x1018, 3), "");
    // The argument is the caller's own object and not the stored copy, so the match cannot rest on
    // the pointer.
    EXPECT_TRUE(dictionary.HasIndex(empty.get()));
    EXPECT_FALSE(dictionary.HasIndex(nullptr));
    EXPECT_FALSE(dictionary.AddEntry(nullptr));
}

TEST(ObjectDictionary, InternalObjectsAreHidden)
{
    // A name is hidden when it starts with "internal" in any mix of case. "Interna" is one letter
    // short, and in "My Internal" the word is not at the start, so both stay visible.
    const struct {
        const char* name;
        bool visible;
    } cases[] = {
        {"Internal", false}, {"internal offset", false}, {"INTERNALS", false}, {"Interna", true}, {"My Internal", true},
    };
    for (const auto& c : cases) {
        CObjectDictionary dictionary;
        ASSERT_TRUE(dictionary.AddEntry(Object(0x3000, 1, c.name).get()));
        EXPECT_EQ(dictionary.GetEntries().front()->IsVisible(), c.visible) << c.name;
        EXPECT_EQ(ObjectDictionaryWalk(dictionary).size(), c.visible ? 1u : 0u) << c.name;
    }
    CObjectFilter filter;
    // This flag lets internal names through. It is cleared again so that the allow list below is
    // tried with the name rule back in force.
    filter.m_showFlags[1] = 1;
    EXPECT_TRUE(filter.PassesName("Internal"));
    filter.m_showFlags[1] = 0;
    // With m_passAll at 0 the list of allowed objects decides. It maps an index to its permitted
    // sub-indexes, so listing 0x1000 with sub-index 1 does not admit sub-index 0.
    filter.m_passAll = 0;
    filter.m_allowedObjects[0x1000] = {1};
    EXPECT_TRUE(filter.IsObjectAllowed("A", 0x1000, 1));
    EXPECT_FALSE(filter.IsObjectAllowed("A", 0x1000, 0));
}

TEST(ObjectDictionary, EmptyDictionaryAndHiddenRunsEndTheWalk)
{
    CObjectDictionary dictionary;
    auto iterator = dictionary.CreateIterator();
    EXPECT_FALSE(iterator->FirstObjectEntry());
    EXPECT_TRUE(iterator->IsEnd());
    EXPECT_EQ(iterator->GetCurrentObjectEntry(), nullptr);

    // A long run of hidden entries is walked without recursion.
    const auto hidden = Object(0x5000, 0, "Internal");
    // The same object is added 20000 times, which also shows that the dictionary accepts repeated
    // index and sub-index pairs. One stack frame per skipped entry could exhaust the stack here.
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(dictionary.AddEntry(hidden.get()));
    }
    ASSERT_TRUE(dictionary.AddEntry(Object(0x5001, 0).get()));
    EXPECT_EQ(ObjectDictionaryWalk(dictionary), (std::vector<std::pair<int, int>>{{0x5001, 0}}));
}

TEST(ObjectDictionary, SortsByIndexThenSubIndex)
{
    CObjectDictionary dictionary;
    for (const auto& [index, sub] : std::vector<std::pair<uint16_t, uint8_t>>{{0x1001, 0}, {0x1000, 1}, {0x1000, 0}}) {
        ASSERT_TRUE(dictionary.AddEntry(Object(index, sub).get()));
    }
    dictionary.SortEntries();
    EXPECT_EQ(ObjectDictionaryWalk(dictionary), (std::vector<std::pair<int, int>>{{0x1000, 0}, {0x1000, 1}, {0x1001, 0}}));
    const auto a = Object(0x1000, 0);
    // Sorting needs a strict order, so an entry must not come before itself; a comparison that
    // answered true for equals would break the sort. A null second entry gives false too.
    EXPECT_FALSE(CObjectDictionary::CompareObjectEntries(a.get(), nullptr));
    EXPECT_FALSE(CObjectDictionary::CompareObjectEntries(a.get(), a.get()));
}

TEST(ObjectDictionary, ParsedEntriesAreVisibleAndMembersAreNotDuplicated)
{
    CObjectDictionary written;
    ASSERT_TRUE(written.AddEntry(Object(0x1000, 0, "Device type").get()));
    ASSERT_TRUE(written.AddEntry(ObjectDictionaryRecord(0x1018, {{1, "Object"}, {2, "Object"}}).get()));
    std::string text;
    // Writes the entries to text and parses them into an empty dictionary. A member that was added
    // both to its record and to the top level would show as a third entry or as a repeated pair in
    // the walk.
    ASSERT_TRUE(written.WriteEntries(text));

    CObjectDictionary read;
    ASSERT_TRUE(read.Parse(text));
    ASSERT_EQ(read.GetEntries().size(), 2u);
    EXPECT_EQ(ObjectDictionaryWalk(read), (std::vector<std::pair<int, int>>{{0x1000, 0}, {0x1018, 1}, {0x1018, 2}}));
    EXPECT_EQ(read.GetParameterName(0x1000, 0), "Device type");

    CObjectDictionary malformed;
    // The inner element is not closed. Parsing must fail as a whole and leave no half-read entry
    // behind.
    EXPECT_FALSE(malformed.Parse("<ObjectDictionary><ObjectEntry Index=\"0x1000\"></ObjectDictionary>"));
    EXPECT_TRUE(malformed.GetEntries().empty());
}

TEST(ObjectDictionary, MemberWalkOfAStructuredEntry)
{
    // Declared before the record, which keeps a pointer to it, so it is destroyed after the
    // record.
    CObjectFilter filter;
    const auto record = ObjectDictionaryRecord(0x1400, {{1, "Internal"}, {2, "Object"}});
    // The filter set on the structured entry must reach its members, because they are what the
    // walk tests for visibility.
    record->SetObjectFilter(&filter);
    auto iterator = record->CreateIterator();
    ASSERT_TRUE(iterator->FirstObjectEntry());
    // Sub-index 1 is internal and is skipped at the very start of the walk, not just when stepping
    // on.
    EXPECT_EQ(iterator->GetCurrentObjectEntry()->m_subIndex, 2);
    EXPECT_FALSE(iterator->NextObjectEntry());
    EXPECT_TRUE(iterator->IsEnd());
}

}  // namespace
}  // namespace arvo
