// bench/ParameterDictionaryBench.cpp
// Parameter dictionaries of 5 000 entries, each with a default and a unit whose condition names
// the entry before it: copying them (clone, resolve) and looking entries up by uniqueID.
#include "description/ParameterCondition.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterUnit.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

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

void Fill(arvo::CParameterDictionary& dictionary)
{
    arvo::CParameterSimpleDataType type;
    type.SetTypeName("UDINT");
    arvo::CParameterAccess access;
    access.m_code = 4;
    for (int i = 0; i < kEntries; ++i) {
        arvo::CParameterEntry entry;
        entry.Initialize(Id(i), "", "", static_cast<uint16_t>(0x2000 + i / 8), static_cast<uint8_t>(i % 8),
                         arvo::CLabels(), &type, "", access, "", nullptr, "", "");
        entry.AddDefaultValue(Text(std::to_string(i)));
        auto unit = std::make_unique<arvo::CParameterUnit>();
        unit->m_conditionalSupport = std::make_unique<arvo::CParameterConditionalSupport>();
        arvo::CParameterConditionalSupportCase supportCase;
        auto condition = std::make_unique<arvo::CParameterCondition>();
        condition->m_reference.SetReference(Id(i == 0 ? kEntries - 1 : i - 1), "");
        condition->AddValue("equal", Text("1"));
        supportCase.m_conditions.push_back(std::move(condition));
        unit->m_conditionalSupport->AddCase(supportCase);
        entry.AddUnit(std::move(unit));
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
        ids[i] = Id(i);
    }
    for (auto _ : state) {
        for (const std::string& id : ids) {
            benchmark::DoNotOptimize(dictionary.FindEntryByUniqueID(id));
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_FindEntryByUniqueID)->Unit(benchmark::kMillisecond);

}  // namespace
