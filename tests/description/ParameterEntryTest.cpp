/*
 * Drives a single parameter entry through its life: building it from texts and flags, reading and
 * writing raw, scaled and text values, limiting them, copying and tearing down. Two kinds of
 * listener hang on an entry: dependent records, linked on both sides and evaluated on a write, and
 * observers, told only when the bytes change. The tests count calls on both to pin down which
 * operation reaches whom. Copy and Reset cut the dependent links, so the order in which entries
 * and records are destroyed is part of what is checked.
 */
#include "EntryTestSupport.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterFlags.h"
#include "description/ParameterUnit.h"
#include "dictionary/ParameterFilter.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

// A dependent record that counts its evaluations.
class CountingDependent : public CParameterDependencies {
public:
    // The comma operator counts first and then yields true, so each evaluation reports success.
    bool Evaluate() override { return ++evaluations, true; }
    int evaluations = 0;
};

// The persistent and debug-only texts are compared exactly: "True" and "TRUE" leave the flags at 0
// just as an empty text does.
TEST(ParameterEntry, InitializeTakesOnlyTheExactTrueAndATypeWithACode)
{
    for (const auto& [text, flag] : {std::pair{"true", 1}, {"True", 0}, {"TRUE", 0}, {"", 0}}) {
        CParameterEntry entry;
        const CParameterSimpleDataType type = SimpleType("UINT");
        entry.Initialize("P", text, text, 0x2000, 1, CLabels(), &type, "T", CParameterAccess(), "", nullptr, "", "hex");
        EXPECT_EQ(entry.m_persistent, flag) << text;
        EXPECT_EQ(entry.m_debugOnly, flag) << text;
        ASSERT_NE(entry.GetDataType(), nullptr);
        EXPECT_EQ(entry.Value().GetTextFormat(), kTextFormatHex);
        // Initialize already sizes the value from its type: a UINT takes 2 bytes before anything
        // is written.
        EXPECT_EQ(entry.Value().Data().size(), 2u);
    }
    CParameterEntry untyped;
    // A default-constructed type has no code, so Initialize must not keep it and SetDataType must
    // refuse it. The conditional support has no ID and is dropped in the same way, leaving a null
    // pointer.
    const CParameterSimpleDataType none;
    CParameterConditionalSupport unnamed;
    untyped.Initialize("P", "", "", 1, 0, CLabels(), &none, "", CParameterAccess(), "", &unnamed, "", "");
    EXPECT_EQ(untyped.GetDataType(), nullptr);
    EXPECT_EQ(untyped.m_conditionalSupport, nullptr);
    EXPECT_FALSE(untyped.SetDataType(&none));
}

// An entry does not store the access texts but one code worked out from all three. A restriction
// can change the result: "ro" alone gives 2, while "ro" with the read restriction "OP" gives 5.
TEST(ParameterEntry, FlagsGiveAccessByStateRestrictionsAndTheirOtherFields)
{
    struct Case {
        const char* access;
        const char* read;
        const char* write;
        int32_t code;
    } const cases[] = {
        {"rw", "SafeOP", "", 3}, {"rw", "", "OP", 2},     {"rw", "SafeOP_OP", "OP", 5},
        {"rw", "PreOP", "", 4},  {"ro", "", "", 2},       {"ro", "OP", "", 5},
        {"wo", "", "", 3},       {"wo", "", "SafeOP", 5},
    };
    for (const Case& c : cases) {
        CParameterFlags flags;
        flags.SetAccess(c.access, c.read, c.write);
        CParameterEntry entry;
        EXPECT_TRUE(entry.SetFlags(flags));
        EXPECT_EQ(entry.m_access.m_code, c.code) << c.access << " " << c.read << " " << c.write;
    }
    CParameterFlags flags;
    // No PDO mapping is set on the template. SetFlags finds kPdoRx from this ID and must write it
    // to the entry only, since the same template can be applied to other entries.
    flags.SetUniqueID("Obj_RXPDO");
    // The backup flag arrives in the entry under another name, as m_persistent.
    flags.m_backup = 1;
    flags.m_set = 1;
    // The entry turns this number into 0 or 1 instead of copying it: -1 gives 0 here, and 3 gives
    // 1 further down.
    flags.m_ctoParameter = -1;
    flags.m_fieldbusRestrictions.emplace_back().SetType("EtherCAT", "NotAvailable");
    CParameterEntry entry;
    entry.SetFlags(flags);
    EXPECT_EQ(entry.m_pdoMapping, kPdoRx);
    EXPECT_EQ(flags.m_pdoMappingGiven, 0);  // the template stays as it was
    EXPECT_EQ(entry.m_persistent, 1);
    EXPECT_EQ(entry.m_set, 1);
    EXPECT_EQ(entry.m_ctoParameter, 0);
    EXPECT_EQ(entry.m_fieldbusRestrictions.size(), 1u);
    flags.m_ctoParameter = 3;
    // Applying flags again to the same entry overwrites the earlier result, so the 0 from the
    // first call becomes 1.
    entry.SetFlags(flags);
    EXPECT_EQ(entry.m_ctoParameter, 1);
}

// Readability hangs on the numeric access code alone: 1, 2 and 4 let a read through, 0, 3 and 5
// refuse it.
TEST(ParameterEntry, ReadsCopyOnlyWithReadableAccessAndTheExactLength)
{
    auto entry = MakeEntry("P", SimpleType("UINT"), 0x1234);
    for (const auto& [code, readable] :
         {std::pair{0, false}, {1, true}, {2, true}, {3, false}, {4, true}, {5, false}}) {
        entry->m_access.m_code = code;
        uint8_t buffer[2] = {};
        EXPECT_EQ(entry->GetValue(buffer, 2), readable) << code;
        // The value is stored low byte first, so 0x1234 puts 0x34 in front. A refused read must
        // leave the zeroed buffer untouched.
        EXPECT_EQ(buffer[0], readable ? 0x34 : 0) << code;
    }
    uint8_t shortBuffer[1] = {};
    EXPECT_FALSE(entry->GetValue(shortBuffer, 1));
    EXPECT_FALSE(entry->GetValue(nullptr, 2));
}

TEST(ParameterEntry, IdentityLookupsAndAvailability)
{
    auto entry = MakeEntry("P", SimpleType("USINT"), 0, 0x2000, 3);
    EXPECT_EQ(entry->FindByIndex(0x2000, 3), entry.get());
    // 259 has the same low byte as 3. A lookup that cut the sub-index down to 8 bits would wrongly
    // find the entry.
    EXPECT_EQ(entry->FindByIndex(0x2000, 256 + 3), nullptr);
    // Unique IDs are case-sensitive, while the class name on the next line matches in any case.
    EXPECT_EQ(entry->FindByUniqueID("p"), nullptr);
    EXPECT_TRUE(entry->IsClass("cparameterentry"));

    entry->m_fieldbusRestrictions.emplace_back().SetType("EtherCAT", "Available");
    // With two records for one fieldbus, the Available one does not cancel the NotAvailable one.
    // The fieldbus name must match exactly, so "ethercat" is not restricted.
    entry->m_fieldbusRestrictions.emplace_back().SetType("EtherCAT", "NotAvailable");
    for (const auto& [fieldbus, available] :
         {std::pair{"", true}, {"EtherCAT", false}, {"ethercat", true}, {"CANopen", true}}) {
        entry->SetFieldbus(fieldbus);
        EXPECT_EQ(entry->IsAvailable(), available) << fieldbus;
    }
    // Cleared so that the controller type alone decides the next check. Here the restriction text
    // is accepted in lower case.
    entry->SetFieldbus("");
    entry->m_controllerTypeRestrictions.emplace_back().SetType("Small", "notavailable");
    entry->SetControllerType("Small");
    EXPECT_FALSE(entry->IsAvailable());
    entry->SetControllerType("");

    CParameterFilter filter;
    filter.AddIndex(0x1000, entry->m_subIndex);
    CParameterFilterSet set;
    // A null filter in the set must be passed over, and so must the null first argument of
    // SetFilters.
    set.m_filters[1] = nullptr;
    set.InsertFilter(2, filter);
    entry->SetFilters(nullptr, &set);
    EXPECT_FALSE(entry->IsAvailable());
    // Only the index changes, with no new SetFilters call, yet the answer does. IsAvailable
    // therefore has to consult the filters each time instead of keeping a result.
    entry->m_index = 0x1000;
    EXPECT_TRUE(entry->IsAvailable());
}

// Members are destroyed in reverse order: the dependent goes first, while the entry it is linked
// to still exists, and the observers go last, after the entry that refers to them.
class EntryObservers : public ::testing::Test {
protected:
    RecordingObserver first;
    RecordingObserver second;
    std::unique_ptr<CParameterEntry> entry = MakeEntry("P", SimpleType("UINT"), 1, 0x2000, 1);
    CountingDependent dependent;

    void SetUp() override { dependent.LinkEntry(*entry); }
};

TEST_F(EntryObservers, AWriteEvaluatesDependentsAndTellsObserversOnlyOfAChange)
{
    entry->AddObserver(first);
    // Adding an observer twice must register it once; otherwise each change would be counted
    // double.
    entry->AddObserver(first);
    EXPECT_EQ(first.attached, 1);
    // These are the bytes of the current value 1. Writing them again evaluates the dependents, but
    // no observer hears of it because nothing changed.
    const uint8_t same[] = {1, 0};
    ASSERT_TRUE(entry->SetValue(same, 2));
    EXPECT_EQ(dependent.evaluations, 1);
    EXPECT_EQ(first.valueChanged, 0);
    ASSERT_TRUE(entry->SetScaledValue(2.0));
    EXPECT_EQ(first.valueChanged, 1);

    // Watching another entry object for the same index and sub-index is watching this one.
    auto twin = MakeEntry("Twin", SimpleType("UINT"), 0, 0x2000, 1);
    auto other = MakeEntry("Other", SimpleType("UINT"), 0, 0x2000, 2);
    // An observer with a watch list hears only of entries on it, and sub-index 2 is not this
    // entry. The first observer has no list and hears of every change.
    second.m_watchedEntries = {other.get()};
    entry->AddObserver(second);
    ASSERT_TRUE(entry->SetScaledValue(3.0));
    EXPECT_EQ(second.valueChanged, 0);
    // The list is replaced after AddObserver and still takes effect, so it is read at each
    // notification.
    second.m_watchedEntries = {twin.get()};
    second.valueAnswer = false;
    ASSERT_TRUE(entry->SetScaledValue(4.0));  // a false answer does not undo the write
    EXPECT_EQ(second.valueChanged, 1);
    // Called directly, NotifyObservers passes on the false answer that SetScaledValue ignored. The
    // first observer is counted here too, although no value changed.
    EXPECT_FALSE(entry->NotifyObservers());

    entry->RemoveObserver(second);
    // Removing one observer does not call it back, whereas RemoveAllObservers tells each one that
    // it was detached.
    EXPECT_EQ(second.detached, 0);
    EXPECT_TRUE(entry->RemoveAllObservers());
    EXPECT_EQ(first.detached, 1);
    ASSERT_TRUE(entry->SetScaledValue(5.0));
    EXPECT_EQ(first.valueChanged, 4);  // three writes and the call above
}

// A write has to be checked in full before the entry is touched, because a failure must leave
// bytes, data type, observers and dependents as they were.
TEST_F(EntryObservers, ARefusedWriteKeepsTheValueAndTellsNobody)
{
    entry->AddObserver(first);
    const uint8_t wrongLength[] = {9};
    EXPECT_FALSE(entry->SetValue(wrongLength, 1));
    CParameterValue text;
    text.SetValueText("not a number", "");
    EXPECT_FALSE(entry->SetValueFromValue(text));
    EXPECT_FALSE(entry->AssignValue(text));
    EXPECT_EQ(Hex(entry->Value().Data()), "0100");
    // A failed conversion must not leave the entry with an untyped value, since later writes need
    // the type.
    EXPECT_NE(entry->Value().GetDataType(), nullptr);
    EXPECT_EQ(first.valueChanged, 0);
    EXPECT_EQ(dependent.evaluations, 0);

    // The text carries no type of its own; the entry's UINT turns it into two bytes, low byte
    // first, hence "0302".
    text.SetValueText("0x0203", "");
    ASSERT_TRUE(entry->SetValueFromValue(text));
    EXPECT_EQ(Hex(entry->Value().Data()), "0302");
    EXPECT_EQ(first.valueChanged, 1);
    text.SetValueText("5", "");
    ASSERT_TRUE(entry->AssignValue(text));  // no notification for defaults
    EXPECT_EQ(Hex(entry->Value().Data()), "0500");
    EXPECT_EQ(first.valueChanged, 1);
}

// AddObserver on a structure also attaches the observer to each member entry, two here. One member
// write then gives both a value call and a member call.
TEST_F(EntryObservers, StructureMembersTakeTheObserverAndTellItOfMemberWrites)
{
    auto structured = MakeEntry("S", StructOf({"USINT", "USINT"}));
    structured->AddObserver(first);
    EXPECT_EQ(first.memberAttached, 2);
    ASSERT_TRUE(structured->SetMemberValue("m1", 6));
    EXPECT_EQ(first.valueChanged, 1);
    EXPECT_EQ(first.memberChanged, 1);
    EXPECT_FALSE(structured->SetMemberValue("m1", 256));  // outside the member's range
    EXPECT_FALSE(structured->SetMemberValue("absent", 1));
    structured->RemoveObserver(first);
    // Removal has to reach the members as well, or they would go on holding a pointer to an
    // observer that may be gone.
    EXPECT_TRUE(structured->FindStructMember("m0")->m_observers.empty());
}

TEST(EntryDependents, ResetAndCopyUnlinkBothSidesSoRecordsDestroyedLaterTouchNothing)
{
    auto source = MakeEntry("Source", SimpleType("UINT"));
    auto entry = MakeEntry("P", SimpleType("UINT"));
    auto support = std::make_unique<CParameterConditionalSupport>();
    auto unit = std::make_unique<CountingDependent>();
    support->LinkEntry(*entry);
    // Linking the same record again adds nothing on either side: support and unit make two
    // dependents, and the support lists one entry.
    support->LinkEntry(*entry);
    unit->LinkEntry(*entry);
    EXPECT_EQ(entry->GetDependents().size(), 2u);
    EXPECT_EQ(support->m_entries.size(), 1u);

    entry->Copy(*source);  // starts with a reset
    EXPECT_TRUE(entry->GetDependents().empty());
    EXPECT_TRUE(support->m_entries.empty());
    support.reset();
    // Copy removed this link too, so it is made again to try Reset by itself. The record is then
    // destroyed before the entry.
    unit->LinkEntry(*entry);
    entry->Reset();
    unit.reset();
    entry.reset();  // under ASan: no record is reached after it was freed

    auto kept = MakeEntry("Kept", SimpleType("UINT"));
    auto record = std::make_unique<CountingDependent>();
    record->LinkEntry(*kept);
    // Here the record dies while still linked, so its destructor must take it out of the entry.
    // The write that follows would otherwise evaluate a freed object.
    record.reset();
    EXPECT_TRUE(kept->GetDependents().empty());
    ASSERT_TRUE(kept->SetScaledValue(1.0));
    auto goneFirst = MakeEntry("Gone", SimpleType("UINT"));
    CountingDependent survivor;
    survivor.LinkEntry(*goneFirst);
    // The reverse order: the entry goes first and must remove itself from the record that lives
    // on.
    goneFirst.reset();
    EXPECT_TRUE(survivor.m_entries.empty());
}

TEST(EntryCopy, CopiesEverythingButObserversAndDependents)
{
    RecordingObserver observer;
    auto source = MakeEntry("Source", SimpleType("UINT"), 9, 0x2100, 2);
    source->m_unitIDRefs = {"u"};
    source->AddUnit(std::make_unique<CParameterUnit>());
    source->AddDefaultValue(Number(3));
    auto entry = MakeEntry("P", SimpleType("USINT"));
    entry->AddObserver(observer);
    // Copy normally begins with a reset, so copying an entry onto itself must stop before that or
    // it would wipe its own data and detach the observer.
    entry->Copy(*entry);
    EXPECT_EQ(entry->m_uniqueID, "P");
    EXPECT_EQ(observer.detached, 0);

    entry->Copy(*source);
    EXPECT_EQ(observer.detached, 1);
    EXPECT_TRUE(entry->GetObservers().empty());
    EXPECT_EQ(entry->m_uniqueID, "Source");
    EXPECT_EQ(entry->m_subIndex, 2);
    EXPECT_EQ(Hex(entry->Value().Data()), "0900");
    EXPECT_EQ(entry->m_unitIDRefs, std::vector<std::string>{"u"});
    ASSERT_EQ(entry->m_units.size(), 1u);
    // A copied unit must point back to its new entry; the old owner would dangle once the source
    // is destroyed.
    EXPECT_EQ(entry->m_units.front()->m_owner, entry.get());
    EXPECT_EQ(entry->m_defaultValues.size(), 1u);
    // The pointers differ because the copy has a data type object of its own and does not rely on
    // the source's.
    EXPECT_NE(entry->GetDataType(), source->GetDataType());
}

TEST(EntryLimits, RangesFromDataTypesAndAllowedValues)
{
    auto entry = MakeEntry("P", SimpleType("USINT"), 255);
    // 255 is the top of USINT, so limiting succeeds and changes nothing.
    EXPECT_TRUE(entry->LimitValueToRange());
    EXPECT_EQ(Hex(entry->Value().Data()), "ff");

    auto structured = MakeEntry("S", StructOf({"USINT", "USINT"}));
    auto unit = std::make_unique<CParameterUnit>();
    unit->m_multiplier = 0.5;
    unit->m_offset = 10;
    structured->AddUnit(std::move(unit));
    double min = 0;
    double max = 0;
    ASSERT_TRUE(structured->GetValueRange(min, max));
    EXPECT_EQ(min, 10);
    // Two USINT members are taken together as one 16-bit number: 65535 x 0.5 + 10 = 32777.5, and
    // the minimum is 0 x 0.5 + 10 = 10.
    EXPECT_EQ(max, 32777.5);

    auto ranged = MakeEntry("R", SimpleType("FLOAT"), 5);
    auto places = std::make_unique<CParameterUnit>();
    places->m_decimalPlaces = 2;
    ranged->AddUnit(std::move(places));
    CParameterAllowedValues allowed;
    auto range = std::make_unique<CParameterRange>();
    range->m_minValues.push_back(std::make_unique<CParameterValue>());
    range->m_minValues.back()->SetValueText("1.23456", "");  // the entry gives it its type
    range->m_maxValues.push_back(std::make_unique<CParameterValue>());
    range->m_maxValues.back()->SetValueText("9.87654", "");
    allowed.m_ranges.push_back(std::move(range));
    ranged->AddAllowedValues(allowed);
    ASSERT_TRUE(ranged->GetValueRange(min, max));
    // The unit's two decimal places round the limits as well: 1.23456 becomes 1.23 and 9.87654
    // becomes 9.88. Limiting then pulls 20 down to the rounded maximum.
    EXPECT_DOUBLE_EQ(min, 1.23);
    EXPECT_DOUBLE_EQ(max, 9.88);
    ASSERT_TRUE(ranged->SetScaledValue(20));  // whole-value writes check no range
    ASSERT_TRUE(ranged->LimitValueToRange());
    double number = 0;
    ASSERT_TRUE(ranged->Value().GetScaledValue(number));
    EXPECT_FLOAT_EQ(number, 9.88f);

    // Only inactive ranges: the data type gives the range.
    ranged->m_allowedValues.front()->m_ranges.front()->m_conditionalSupport =
        std::make_unique<CParameterConditionalSupport>();
    ASSERT_TRUE(ranged->GetValueRange(min, max));
    // The lowest FLOAT is about -3.4e38, far below the 1.23 that the range would still give if it
    // counted.
    EXPECT_LT(min, -1e38);
}

TEST(EntryLimits, EnumerationsFallBackToDefaultsOrTheirFirstEntry)
{
    const CParameterEnumDataType enumeration = EnumOf({4, 2, 9});
    auto entry = MakeEntry("E", enumeration, 5);
    // 5 is not listed and there are no default values, so the first entry in list order is taken:
    // 4, neither the smallest nor the highest.
    EXPECT_TRUE(entry->LimitValue());
    double number = 0;
    ASSERT_TRUE(entry->Value().GetScaledValue(number));
    EXPECT_EQ(number, 4);

    // Default values, none active: nothing to fall back to, the value stays.
    auto inactive = MakeEntry("I", enumeration, 5);
    CParameterValue conditional;
    conditional.SetValueText("2", "");
    // A newly built conditional support is not active, which makes this default value inactive
    // too.
    conditional.SetConditionalSupport(std::make_unique<CParameterConditionalSupport>());
    inactive->AddDefaultValue(conditional);
    EXPECT_EQ(inactive->FindActiveDefaultValue(), nullptr);
    EXPECT_FALSE(inactive->LimitValue());
    ASSERT_TRUE(inactive->Value().GetScaledValue(number));
    EXPECT_EQ(number, 5);
    CParameterValue nine;
    nine.SetValueText("9", "");
    // The search goes past the inactive default to this one. The result is 9 and not 4, so an
    // active default comes before the first list entry.
    inactive->AddDefaultValue(nine);
    EXPECT_TRUE(inactive->LimitValue());
    ASSERT_TRUE(inactive->Value().GetScaledValue(number));
    EXPECT_EQ(number, 9);

    std::list<std::string> texts;
    ASSERT_TRUE(entry->GetValueTexts(texts, kTextFormatSymbolic));
    // Texts keep the order in which the enumeration lists its values; they are not sorted.
    EXPECT_EQ(texts, (std::list<std::string>{"L4", "L2", "L9"}));
    std::string text;
    std::string unitText;
    // This entry has no default value, so the text comes from the first listed value.
    ASSERT_TRUE(entry->GetDefaultValueText(text, unitText, kTextFormatSymbolic));
    EXPECT_EQ(text, "L4");
}

// For a structure member the order is the other way round from a whole entry: the first listed
// value wins even when an active default value exists.
TEST(EntryLimits, MembersPreferTheirListedValueToADefault)
{
    CParameterStructDataType type;
    const CParameterEnumDataType enumeration = EnumOf({3, 1});
    type.AddVariable("mode", &enumeration, "", CLabels(), "");
    auto entry = MakeEntry("S", type);
    double number = 0;
    ASSERT_TRUE(entry->GetMemberDefaultValue("mode", number));
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(entry->CheckMemberValue("mode", 1));
    EXPECT_FALSE(entry->CheckMemberValue("mode", 2));
    EXPECT_TRUE(entry->CheckMemberValueText("mode", "L1", kTextFormatSymbolic));
    EXPECT_TRUE(entry->LimitMemberValue("mode"));  // 0 is not listed: the first entry
    ASSERT_TRUE(entry->GetMemberValue("mode", number));
    EXPECT_EQ(number, 3);

    // A default value whose member is the other listed value: the list still comes first.
    auto defaulted = MakeEntry("D", type);
    CParameterValue one;
    one.SetValueText("1", "");  // the whole structure, of which "mode" is the only member
    ASSERT_TRUE(defaulted->AddDefaultValue(one));
    // These checks make sure the default really was stored and holds 1. Without them the final 3
    // could just mean that the default had been lost.
    ASSERT_NE(defaulted->FindActiveDefaultValue(), nullptr);
    ASSERT_TRUE(defaulted->FindActiveDefaultValue()->GetMemberValue("mode", number));
    ASSERT_EQ(number, 1) << "the default value holds the second listed value";
    ASSERT_TRUE(defaulted->GetMemberDefaultValue("mode", number));
    EXPECT_EQ(number, 3);
}

}  // namespace
}  // namespace arvo::test
