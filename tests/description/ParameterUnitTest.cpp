// tests/description/ParameterUnitTest.cpp
#include "EntryTestSupport.h"
#include "description/Configuration.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterUnit.h"
#include "description/ParameterUnits.h"
#include "description/ParameterValueConverter.h"
#include "dictionary/ParameterDictionary.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Exercises units of measure on parameter entries: defining and selecting them, converting the
// stored raw number when another unit becomes active, and loading, copying and looking them up.
// One fixture sets the active and changed flags by hand and calls the converter directly; the
// other reaches the same conversion through a dictionary, by writing the entry that the units
// depend on. Units and ranges name that entry by id, so entries are added first and resolved
// afterwards. Ring and reference tests cover units that depend on one another and writes that pass
// through a second scaling.
CParameterValue ParameterUnitText(const std::string& text)
{
    CParameterValue value;
    value.SetValueText(text, "");
    return value;
}

// A setting's value as the description reader leaves it: typed (here as a UINT).
std::unique_ptr<CParameterValue> ParameterUnitSetting(const std::string& text)
{
    // The text goes in before the type because SetDataType turns the text already present into
    // bytes. Its result is checked with EXPECT, since gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    auto value = std::make_unique<CParameterValue>(ParameterUnitText(text));
    const CParameterSimpleDataType type = SimpleType("UINT");
    EXPECT_TRUE(value->SetDataType(&type));
    return value;
}

TEST(ParameterUnit, DefinitionAndSelectionByMemberName)
{
    // An empty places text leaves the count to the decimals of the multiplier text: "0.001" gives
    // 3 and " 2.5" gives 1, leading blank included. An explicit "1" wins over the 3 that "0.001"
    // would give. A multiplier that is no number, such as "x", ends as 0 with 0 places.
    struct Case {
        const char* multiplier;
        const char* places;
        const char* offset;
        double wantMultiplier;
        uint32_t wantPlaces;
    } const cases[] = {{"0.001", "", "0.5", 0.001, 3}, {"0.001", "1", "0.5", 0.001, 1}, {" 2.5", "", "0", 2.5, 1},
                       {"x", "", "", 0.0, 0}};
    for (const Case& c : cases) {
        CParameterUnit unit;
        CParameterConditionalSupport unnamed;
        unit.SetDefinition("U", "", CLabels(), c.multiplier, c.places, c.offset, "0", &unnamed, "");
        EXPECT_DOUBLE_EQ(unit.m_multiplier, c.wantMultiplier) << c.multiplier;
        EXPECT_EQ(unit.m_decimalPlaces, c.wantPlaces) << c.multiplier << " " << c.places;
        EXPECT_EQ(unit.m_conditionalSupport, nullptr) << "a support without uniqueID is not kept";
        // A unit without a member id answers to the empty name and to no member; a unit bound to
        // "m0" does the reverse, so an empty name does not match it.
        EXPECT_TRUE(unit.IsSelected(""));
        EXPECT_FALSE(unit.IsSelected("m0"));
    }
    CParameterUnit member;
    member.m_varDeclarationIDRef = "m0";
    EXPECT_TRUE(member.IsSelected("m0", true));
    EXPECT_FALSE(member.IsSelected("", true));
}

// Units U1 (x0.001, 3 places) and U2 (x1, 0 places) on an entry holding the raw number; the
// expected numbers are python3's math.trunc(raw * f).
class UnitValueConverter : public ::testing::Test {
protected:
    void SetUp() override
    {
        entry = MakeEntry("V", SimpleType("DINT"));
        for (const auto& [multiplier, places, offset] : {std::tuple{0.001, 3u, 0.0}, {1.0, 0u, 0.0}}) {
            auto unit = std::make_unique<CParameterUnit>();
            unit->m_multiplier = multiplier;
            unit->m_decimalPlaces = places;
            unit->m_offset = offset;
            // Both units need a support object because Switch writes m_active through this pointer
            // without testing it for null.
            unit->m_conditionalSupport = std::make_unique<CParameterConditionalSupport>();
            entry->AddUnit(std::move(unit));
        }
    }

    // The index follows the order of AddUnit in SetUp: 0 is the x0.001 unit and 1 the x1 unit.
    // Nothing checks the range, and stepping past the end of the list is undefined.
    CParameterUnit& Unit(int i) { return **std::next(entry->m_units.begin(), i); }
    // Puts the raw number in, makes unit `from` leave and unit `to` enter (both marked changed).
    bool Switch(int64_t raw, int from, int to)
    {
        // Multiplier 1 and offset 0 add no outer scaling, so the number is stored as it stands;
        // Raw() reads it back with the same pair.
        EXPECT_TRUE(entry->Value().SetScaledValueWithInt64(1.0, 0.0, raw));
        Unit(from).m_conditionalSupport->m_active = 0;
        Unit(to).m_conditionalSupport->m_active = 1;
        Unit(from).m_changed = Unit(to).m_changed = 1;
        // The converter learns the direction from the flags alone: the changed unit that is
        // inactive is the one left, the changed unit that is active is the one entered. In the
        // tests below true goes with a rescaled number and false with no conversion.
        return CParameterValueConverter(entry.get(), &entry->m_units).Convert();
    }
    int64_t Raw()
    {
        int64_t raw = 0;
        EXPECT_TRUE(entry->Value().GetScaledValueWithInt64(1.0, 0.0, raw));
        return raw;
    }

    std::unique_ptr<CParameterEntry> entry;
};

TEST_F(UnitValueConverter, RescalesBetweenUnitsWithEqualOffsets)
{
    // The factor is the old multiplier over the new one. 12345 * 0.001 / 1 is 12.345, cut to 12;
    // on the way back 12 * 1 / 0.001 is 12000. The 345 lost by the first switch does not return,
    // so a round trip may change the stored number.
    EXPECT_TRUE(Switch(12345, 0, 1));
    EXPECT_EQ(Raw(), 12);
    EXPECT_EQ(Unit(0).m_changed + Unit(1).m_changed, 0) << "the flags are cleared";
    EXPECT_TRUE(Switch(12, 1, 0));
    EXPECT_EQ(Raw(), 12000);

    Unit(1).m_offset = 273.15;
    EXPECT_FALSE(Switch(12, 0, 1)) << "other offsets never convert";
    EXPECT_EQ(Raw(), 12);
    // A refusal because of unequal offsets still uses up both flags, unlike the case below where
    // no entering unit is known.
    EXPECT_EQ(Unit(0).m_changed + Unit(1).m_changed, 0);

    Unit(1).m_offset = 0;
    // Unit 1 is still active from the last switch, but its changed flag was cleared then. The
    // converter therefore sees a unit being left and none being entered, and has to wait for the
    // second half of the change.
    Unit(0).m_conditionalSupport->m_active = 0;
    Unit(0).m_changed = 1;
    EXPECT_FALSE(CParameterValueConverter(entry.get(), &entry->m_units).Convert());
    EXPECT_EQ(Unit(0).m_changed, 1) << "until the entering unit is known the flag stays";

    // A product beyond the 64-bit range is refused instead of cast.
    Unit(0).m_multiplier = 1e30;
    Unit(0).m_decimalPlaces = 0;
    // 1e9 * 1e30 is 1e39, while a signed 64-bit number ends near 9.2e18, and casting such a double
    // is undefined in C++. Both offsets are 0 again, so the refusal comes from the range and not
    // from the offsets.
    EXPECT_FALSE(Switch(1000000000, 0, 1));
    EXPECT_EQ(Raw(), 1000000000);
}

// Keeps the order of what it is told.
class SequenceObserver : public RecordingObserver {
public:
    bool OnValueChanged(CParameterEntry& entry) override
    {
        // Noted before the base class handles the call, so anything recorded during that handling
        // would come after it. Both callbacks write to one list, which is what makes their
        // relative order testable.
        events.push_back("value");
        return RecordingObserver::OnValueChanged(entry);
    }
    void OnDescriptionChanged(CParameterEntry&) override { events.push_back("description"); }
    std::vector<std::string> events;
};

// "mode" (an enumeration of 1 and 2) selects the unit and the range of "velocity": in mode 1 the
// unit x0.001 (3 places) and the raw range up to 11000, in mode 2 the unit x1 and up to 100.
class ModeSelectsUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CParameterEnumDataType modes = EnumOf({1, 2});
        auto mode = MakeEntry("mode", modes, 1, 0x2000);
        auto velocity = MakeEntry("velocity", SimpleType("DINT"), 0, 0x2001);
        CParameterAllowedValues record;
        for (const auto& [which, multiplier, places, max] :
             {std::tuple{"1", 0.001, 3u, "11000"}, {"2", 1.0, 0u, "100"}}) {
            auto unit = std::make_unique<CParameterUnit>();
            unit->m_multiplier = multiplier;
            unit->m_decimalPlaces = places;
            // This unit is chosen through a configuration: it applies while "mode" holds the
            // number in the setting. The ranges below reach the same choice by another route, a
            // condition in a conditional support.
            unit->m_configuration = std::make_unique<CConfiguration>();
            CConfigurationValue setting;
            setting.m_reference.SetReference("mode", "");
            setting.m_value = ParameterUnitSetting(which);
            unit->m_configuration->AddConfigurationValue(setting);
            velocity->AddUnit(std::move(unit));

            auto range = std::make_unique<CParameterRange>();
            // The limits are raw numbers, not numbers in the unit: "11000" in mode 1 stands for
            // 11.0 once multiplied by 0.001.
            range->m_minValues.push_back(std::make_unique<CParameterValue>(ParameterUnitText("0")));
            range->m_maxValues.push_back(std::make_unique<CParameterValue>(ParameterUnitText(max)));
            range->m_conditionalSupport = std::make_unique<CParameterConditionalSupport>();
            CParameterConditionalSupportCase when;
            auto condition = std::make_unique<CParameterCondition>();
            condition->m_reference.SetReference("mode", "");
            condition->AddValue("equal", ParameterUnitText(which));
            when.m_conditions.push_back(std::move(condition));
            range->m_conditionalSupport->AddCase(when);
            record.m_ranges.push_back(std::move(range));
        }
        velocity->AddAllowedValues(record);
        // The local entries end with SetUp, so tests must reach the entries by id through Mode()
        // and Velocity() and not keep pointers from here. ResolveReferences comes after both
        // additions because the units and ranges of "velocity" name "mode".
        ASSERT_TRUE(dictionary.AddEntry(mode.get()));
        ASSERT_TRUE(dictionary.AddEntry(velocity.get()));
        ASSERT_TRUE(dictionary.ResolveReferences());
        Velocity().AddObserver(observer);
        // Writing through Value() lets 12345 stand although mode 1 allows 11000 at most. The test
        // depends on that: a number cut to 11000 would become 11 in mode 2, not 12.
        ASSERT_TRUE(Velocity().Value().SetScaledValueWithInt64(1.0, 0.0, 12345));
        (void)Mode().SetValue(std::vector<uint8_t>{1, 0}.data(), 2);  // evaluates the supports
    }

    CParameterEntry& Mode() { return static_cast<CParameterEntry&>(*dictionary.FindEntryByUniqueID("mode")); }
    CParameterEntry& Velocity()
    {
        return static_cast<CParameterEntry&>(*dictionary.FindEntryByUniqueID("velocity"));
    }
    // The two bytes are handed over in the host's order, which has to be little-endian to agree
    // with the {1, 0} that SetUp writes for mode 1. A failing ASSERT here leaves this helper but
    // not the calling test.
    void SetMode(uint16_t mode) { ASSERT_TRUE(Mode().SetValue(reinterpret_cast<const uint8_t*>(&mode), 2)); }
    int64_t Raw()
    {
        int64_t raw = 0;
        EXPECT_TRUE(Velocity().Value().GetScaledValueWithInt64(1.0, 0.0, raw));
        return raw;
    }

    SequenceObserver observer;  // outlives the dictionary, whose entries tell it they detach
    CParameterDictionary dictionary;
};

TEST_F(ModeSelectsUnit, ANewModeReselectsRescalesAndLimits)
{
    double multiplier = 0;
    double offset = 0;
    std::string unitText;
    Velocity().GetUnitScaling(multiplier, offset, unitText);
    EXPECT_EQ(multiplier, 0.001);
    // Drops what SetUp caused, so that events 0 and 1 belong to the switch to mode 2. The rescaled
    // number must be reported before the new description.
    observer.events.clear();

    SetMode(2);
    Velocity().GetUnitScaling(multiplier, offset, unitText);
    EXPECT_EQ(multiplier, 1.0);
    EXPECT_EQ(Raw(), 12) << "12.345 in the old unit is 12 in the new one";
    ASSERT_GE(observer.events.size(), 2u);
    EXPECT_EQ(observer.events[0], "value");
    EXPECT_EQ(observer.events[1], "description");

    SetMode(1);
    EXPECT_EQ(Raw(), 11000) << "12000 is above the maximum of mode 1";
    double min = 0;
    double max = 0;
    // The range comes back in the active unit: the raw maximum 11000 times 0.001 is 11.0.
    ASSERT_TRUE(Velocity().GetValueRange(min, max));
    EXPECT_DOUBLE_EQ(max, 11.0);
}

void RingOfUnits(const std::vector<std::pair<std::string, std::string>>& ring);

// A ring of units each testing the next entry's parameter: two entries, and a long ring whose
// evaluation must neither recurse along the whole ring nor repeat itself for every read.
TEST(ParameterUnitLoops, UnitsTestingEachOthersParametersEvaluateOnce)
{
    std::vector<std::pair<std::string, std::string>> rings[2] = {{{"A", "B"}, {"B", "A"}}, {}};
    // Builds 2000 pairs: "A" tests "P1", "P1" tests "P2", and "P1999" tests "A" again, which
    // closes the ring.
    for (int i = 0; i < 2000; ++i) {
        rings[1].emplace_back(i == 0 ? "A" : std::string("P").append(std::to_string(i)),
                              i == 1999 ? "A" : std::string("P").append(std::to_string(i + 1)));
    }
    for (const auto& ring : rings) {
        RingOfUnits(ring);
    }
}

void RingOfUnits(const std::vector<std::pair<std::string, std::string>>& ring)
{
    CParameterDictionary dictionary;
    for (const auto& [id, other] : ring) {
        auto entry = MakeEntry(id, SimpleType("UINT"), 1);
        auto unit = std::make_unique<CParameterUnit>();
        unit->m_configuration = std::make_unique<CConfiguration>();
        CConfigurationValue setting;
        setting.m_reference.SetReference(other, "");
        setting.m_value = ParameterUnitSetting("1");
        unit->m_configuration->AddConfigurationValue(setting);
        entry->AddUnit(std::move(unit));
        ASSERT_TRUE(dictionary.AddEntry(entry.get()));
    }
    // Resolved after the loop, because an entry may name one that is added later; in the short
    // ring "A" refers to "B" before "B" exists.
    ASSERT_TRUE(dictionary.ResolveReferences());
    auto& a = static_cast<CParameterEntry&>(*dictionary.FindEntryByUniqueID("A"));
    double multiplier = 0;
    double offset = 0;
    std::string unitText;
    EXPECT_TRUE(a.GetUnitScaling(multiplier, offset, unitText));  // returns instead of recursing
    // Writing "A" changes the parameter that the last entry of the ring tests, so the read after
    // it must again come to an end on a ring whose state has moved.
    ASSERT_TRUE(a.SetScaledValue(2));
    EXPECT_TRUE(a.GetUnitScaling(multiplier, offset, unitText));
}

TEST(ParameterUnitArchive, UnitWithConfigurationLoadsBackEqual)
{
    CParameterUnit unit;
    CLabels labels;
    labels.AddLabel("en", "rpm", false);
    CParameterConditionalSupport support;
    // The id is what makes the unit keep the support; without it the stored unit would carry none.
    support.m_uniqueID = "CS";
    unit.SetDefinition("U", "m0", labels, "0.5", "", "10", "0.25", &support, "CS");
    unit.m_configuration = std::make_unique<CConfiguration>();
    unit.m_configuration->SetIdLabelAndDescription("C", "Fast", "Fast mode");
    CConfigurationValue setting;
    setting.m_reference.SetReference("mode", "");
    setting.m_value = std::make_unique<CParameterValue>(ParameterUnitText("2"));
    setting.m_enumEntryRef = "e2";
    unit.m_configuration->AddConfigurationValue(setting);
    CArchive store;
    unit.Serialize(store);
    CArchive load(store.GetBytes());
    CParameterUnit loaded;
    loaded.Serialize(load);
    EXPECT_TRUE(load.IsBufferEmpty());
    CArchive again;
    loaded.Serialize(again);
    // Storing the loaded unit again and comparing bytes covers the stored fields without an
    // assertion for each. The empty buffer above shows that loading consumed exactly what storing
    // wrote.
    EXPECT_EQ(again.GetBytes(), store.GetBytes());
    EXPECT_EQ(loaded.m_decimalPlaces, 1u);
    EXPECT_EQ(loaded.m_roundingIncrement, 0.25);
    ASSERT_NE(loaded.m_configuration, nullptr);
    EXPECT_EQ(loaded.m_configuration->m_labels.GetLabel(), "Fast");
    EXPECT_EQ(loaded.m_configuration->m_values.front()->m_enumEntryRef, "e2");

    const auto clone = loaded.m_configuration->Clone();
    loaded.m_configuration.reset();
    EXPECT_EQ(clone->m_values.size(), 1u) << "a clone is independent";
}

TEST(ParameterUnits, FindsTheFirstUnitByExactIdAndCopiesDeep)
{
    CParameterUnits units;
    for (const char* kind : {"Velocity", "Position"}) {
        auto quantity = std::make_unique<CParameterPhysicalQuantity>();
        EXPECT_TRUE(quantity->SetKind(kind));
        for (const char* id : {"", "rpm"}) {
            auto unit = std::make_unique<CParameterUnit>();
            unit->m_uniqueID = id;
            // The multiplier serves as a marker here: it tells which quantity a found unit came
            // from.
            unit->m_multiplier = quantity->m_kind;
            quantity->m_units.push_back(std::move(unit));
        }
        units.m_quantities.push_back(std::move(quantity));
    }
    // Units with an empty id do exist in both quantities, yet an empty search text finds none.
    // "RPM" fails because the comparison respects case.
    EXPECT_EQ(units.FindUnit(""), nullptr);
    EXPECT_EQ(units.FindUnit("RPM"), nullptr);
    ASSERT_NE(units.FindUnit("rpm"), nullptr);
    EXPECT_EQ(units.FindUnit("rpm")->m_multiplier, kQuantityVelocity) << "the earlier quantity wins";

    const auto copy = units.Clone();
    copy->FindUnit("rpm")->m_multiplier = 99;
    EXPECT_EQ(units.FindUnit("rpm")->m_multiplier, kQuantityVelocity);

    CParameterPhysicalQuantity quantity;
    EXPECT_FALSE(quantity.SetKind("current"));
    EXPECT_EQ(quantity.m_kind, kQuantityNone);
}

}  // namespace
}  // namespace arvo::test

namespace arvo::test {
namespace {

// A holder value that refers (with its own multiplier 2) to an entry shown in a unit x0.5 +10:
// what is written through the reference reads back as written.
TEST(ReferenceThroughUnit, AWriteReadsBackTheNumberWritten)
{
    // Declared before the holder, which refers to it by pointer, so it is destroyed after the
    // holder.
    auto target = MakeEntry("T", SimpleType("DINT"));
    auto unit = std::make_unique<CParameterUnit>();
    unit->m_multiplier = 0.5;
    unit->m_offset = 10;
    target->AddUnit(std::move(unit));
    CParameterValue holder = MakeValue(SimpleType("DINT"));
    ReferTo(holder, target.get(), "", "2", "0");
    // The numbers stay whole on the way, so the DINT does not round them: 50 / 2 is 25, and (25 -
    // 10) / 0.5 is raw 30; 10 leads to raw -10 and -6 to raw -26.
    for (const double written : {50.0, 10.0, -6.0}) {
        ASSERT_TRUE(holder.SetScaledValueWith(1.0, 0.0, written)) << written;
        double read = 0;
        ASSERT_TRUE(holder.GetScaledValueWith(1.0, 0.0, read));
        EXPECT_DOUBLE_EQ(read, written);
    }
}

}  // namespace
}  // namespace arvo::test
