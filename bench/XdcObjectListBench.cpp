// bench/XdcObjectListBench.cpp
// Writing the values of 5 000 entries into an XDC whose object list was created from the same
// dictionary: the write position finds each entry one step after the previous one.
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "paramfiles/XdcParameterFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr unsigned kEntries = 5000;

std::unique_ptr<arvo::CObjectEntry> Member(uint16_t index, uint8_t subIndex, unsigned value)
{
    auto entry = std::make_unique<arvo::CObjectEntry>();
    entry->m_index = index;
    entry->m_subIndex = subIndex;
    entry->SetParameterName("Entry " + std::to_string(value));
    entry->m_objectType = 7;
    entry->SetDataType(arvo::kObjUInt32);
    entry->m_accessType = arvo::kObjAccessRW;
    entry->SetValueText(std::to_string(value));
    return entry;
}

// 5 000 entries: every tenth object a record of four members, the others plain.
void FillDictionary(arvo::CObjectDictionary& dictionary)
{
    unsigned entries = 0;
    for (uint16_t index = 0x2000; entries < kEntries; ++index) {
        if (index % 10 == 0) {
            arvo::CStructuredObjectEntry record;
            record.m_index = index;
            record.SetParameterName("Record");
            record.m_objectType = 9;
            for (uint8_t sub = 0; sub < 4 && entries < kEntries; ++sub, ++entries)
                record.AddEntry(Member(index, sub, entries).get());
            dictionary.AddEntry(&record);
        } else {
            dictionary.AddEntry(Member(index, 0, entries++).get());
        }
    }
}

void BM_XdcWriteValuesOf5000Entries(benchmark::State& state)
{
    arvo::CObjectDictionary dictionary;
    FillDictionary(dictionary);
    arvo::CXdcParameterFile xdc;
    if (!xdc.LoadSkeleton(nullptr) || !xdc.CreateObjectEntries(nullptr, dictionary)) {
        state.SkipWithError("no object list");
        return;
    }
    for (auto _ : state) {
        const bool written = xdc.WriteObjectDictionary(nullptr, dictionary, nullptr);
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_XdcWriteValuesOf5000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
