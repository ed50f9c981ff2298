// bench/ParameterDictionaryBench.cpp
// Parameter dictionaries of 5 000 entries, each with a default, a range and a unit whose condition
// names the entry before it: copying them (clone, resolve), looking entries up by uniqueID,
// resolving references, applying defaults and converting them into an object dictionary; and one
// write to a parameter that 100 units depend on.
#include "description/Configuration.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterUnit.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterDictionaryConverter.h"
#include "dictionary/ParameterEntry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Sizes the dictionary and the array of IDs, and scales the item count of the lookup run.
constexpr int kEntries = 5000;

std::string Id(int i)
{
    return "PARAM_Entry" + std::to_string(i);
}

arvo::CParameterValue Text(const std::string& text)
{
    arvo::CParameterValue value;
    value.SetValueText(text, "");
    return value;
}

// Builds the same dictionary for five of the runs. References are resolved and defaults applied
// after the loop, because entry 0 names an entry that is added last.
void Fill(arvo::CParameterDictionary& dictionary)
{
    arvo::CParameterSimpleDataType type;
    type.SetTypeName("UDINT");
    arvo::CParameterAccess access;
    access.m_code = 4;
    for (int i = 0; i < kEntries; ++i) {
        arvo::CParameterEntry entry;
        // Eight subindexes share an index, so each index and subindex pair occurs once: entry 4999
        // gets 0x2000 + 624 = 0x2270, subindex 7.
        entry.Initialize(Id(i), "", "", static_cast<uint16_t>(0x2000 + i / 8), static_cast<uint8_t>(i % 8),
                         arvo::CLabels(), &type, "", access, "", nullptr, "", "");
        // The default is the entry's own number, so the largest, 4999, stays inside the range 0 to
        // 100000 set below.
        entry.AddDefaultValue(Text(std::to_string(i)));
        auto unit = std::make_unique<arvo::CParameterUnit>();
        unit->m_conditionalSupport = std::make_unique<arvo::CParameterConditionalSupport>();
        arvo::CParameterConditionalSupportCase supportCase;
        auto condition = std::make_unique<arvo::CParameterCondition>();
        // The references form a ring: entry 1 names entry 0, and entry 0 wraps round to entry
        // 4999. Every entry thus has a target in the dictionary, and none is left unresolved for
        // lack of a predecessor.
        condition->m_reference.SetReference(Id(i == 0 ? kEntries - 1 : i - 1), "");
        // Only entry 1 has the default 1, so after the defaults are applied entry 2 is the one
        // whose condition names a parameter with that default.
        condition->AddValue("equal", Text("1"));
        supportCase.m_conditions.push_back(std::move(condition));
        unit->m_conditionalSupport->AddCase(supportCase);
        entry.AddUnit(std::move(unit));
        arvo::CParameterAllowedValues record;
        auto range = std::make_unique<arvo::CParameterRange>();
        range->m_minValues.push_back(std::make_unique<arvo::CParameterValue>(Text("0")));
        range->m_maxValues.push_back(std::make_unique<arvo::CParameterValue>(Text("100000")));
        record.m_ranges.push_back(std::move(range));
        entry.AddAllowedValues(record);
        (void)dictionary.AddEntry(&entry);
    }
    (void)dictionary.ResolveReferences();
    (void)dictionary.ApplyDefaultValues();
}

void BM_CopyParameterDictionary(benchmark::State& state)
{
    arvo::CParameterDictionary source;
    Fill(source);
    for (auto _ : state) {
        // Constructed inside the loop so that each pass copies into an empty dictionary;
        // destroying the copy is therefore part of the measured time.
        arvo::CParameterDictionary copy;
        copy.Copy(source);
        benchmark::DoNotOptimize(copy.GetEntries().size());
    }
}
BENCHMARK(BM_CopyParameterDictionary)->Unit(benchmark::kMillisecond);

// Every entry looked up once: the average lookup walks half the list.
void BM_FindEntryByUniqueID(benchmark::State& state)
{
    arvo::CParameterDictionary dictionary;
    Fill(dictionary);
    std::string ids[kEntries];
    for (int i = 0; i < kEntries; ++i) {
        // The IDs are composed before the timed loop, which keeps the string building out of the
        // lookup time.
        ids[i] = Id(i);
    }
    for (auto _ : state) {
        for (const std::string& id : ids) {
            benchmark::DoNotOptimize(dictionary.FindEntryByUniqueID(id));
        }
    }
    // One iteration makes 5000 lookups, so the item rate is per lookup while the reported time is
    // for the whole pass.
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_FindEntryByUniqueID)->Unit(benchmark::kMillisecond);

void BM_ResolveReferences(benchmark::State& state)
{
    arvo::CParameterDictionary dictionary;
    Fill(dictionary);
    for (auto _ : state) {
        // Fill has resolved the references once already, so each pass measures resolving them
        // again in a complete dictionary.
        benchmark::DoNotOptimize(dictionary.ResolveReferences());
    }
}
BENCHMARK(BM_ResolveReferences)->Unit(benchmark::kMillisecond);

void BM_ApplyDefaultValues(benchmark::State& state)
{
    arvo::CParameterDictionary dictionary;
    Fill(dictionary);
    for (auto _ : state) {
        // The defaults were applied by Fill too; the passes repeat that on entries that have been
        // through it before.
        benchmark::DoNotOptimize(dictionary.ApplyDefaultValues());
    }
}
BENCHMARK(BM_ApplyDefaultValues)->Unit(benchmark::kMillisecond);

void BM_ConvertToObjectDictionary(benchmark::State& state)
{
    arvo::CParameterDictionary dictionary;
    Fill(dictionary);
    arvo::CParameterDictionaryConverter converter;
    for (auto _ : state) {
        // A new target for each pass, so objects do not pile up from one conversion to the next;
        // the converter itself is reused.
        arvo::CObjectDictionary objects;
        benchmark::DoNotOptimize(converter.ConvertDictionary(dictionary, objects));
    }
}
BENCHMARK(BM_ConvertToObjectDictionary)->Unit(benchmark::kMillisecond);

// "mode" is tested by the unit configuration of 100 entries: each write re-evaluates them all.
void BM_WriteWithHundredDependents(benchmark::State& state)
{
    arvo::CParameterSimpleDataType type;
    type.SetTypeName("UINT");
    arvo::CParameterAccess access;
    access.m_code = 4;
    arvo::CParameterDictionary dictionary;
    arvo::CParameterEntry mode;
    mode.Initialize("mode", "", "", 0x2000, 0, arvo::CLabels(), &type, "", access, "", nullptr, "", "");
    (void)dictionary.AddEntry(&mode);
    for (int i = 0; i < 100; ++i) {
        arvo::CParameterEntry entry;
        // The subindex runs from 0 to 99 under 0x2100, which fits its 8 bits and keeps clear of
        // "mode" at 0x2000, subindex 0.
        entry.Initialize(Id(i), "", "", 0x2100, static_cast<uint8_t>(i), arvo::CLabels(), &type, "", access, "",
                         nullptr, "", "");
        auto unit = std::make_unique<arvo::CParameterUnit>();
        unit->m_configuration = std::make_unique<arvo::CConfiguration>();
        arvo::CConfigurationValue setting;
        // The name is enough here; ResolveReferences below has to run before the first write for
        // the reference to lead to the entry.
        setting.m_reference.SetReference("mode", "");
        setting.m_value = std::make_unique<arvo::CParameterValue>(Text("1"));
        (void)setting.m_value->SetDataType(&type);
        unit->m_configuration->AddConfigurationValue(setting);
        entry.AddUnit(std::move(unit));
        (void)dictionary.AddEntry(&entry);
    }
    (void)dictionary.ResolveReferences();
    // The writes must go to the entry that the dictionary hands back, not to the local "mode". The
    // cast is unchecked and relies on the entry found being the CParameterEntry added above.
    auto& stored = static_cast<arvo::CParameterEntry&>(*dictionary.FindEntryByUniqueID("mode"));
    uint16_t value = 0;
    for (auto _ : state) {
        // Toggles between 1 and 0, so every write changes the value: the first write gives 1, the
        // number the dependents' settings name, the second gives 0, and so on.
        value ^= 1;
        benchmark::DoNotOptimize(stored.SetValue(reinterpret_cast<const uint8_t*>(&value), sizeof value));
    }
}
BENCHMARK(BM_WriteWithHundredDependents)->Unit(benchmark::kMicrosecond);

}  // namespace
