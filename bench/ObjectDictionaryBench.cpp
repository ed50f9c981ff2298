// bench/ObjectDictionaryBench.cpp
// Object dictionaries of 10 000 entries: parsing their XML, walking, sorting and writing them.
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times four operations on dictionaries that Fill makes identical each time. Parsing reads text
// that DictionaryText gets by writing such a dictionary, so it depends on WriteEntries as well.
// Walking and writing reuse one dictionary for all iterations, whereas sorting needs a new one
// each time.
constexpr int kEntries = 10000;

// Entries in falling index order, so that sorting has work to do.
void Fill(arvo::CObjectDictionary& dictionary)
{
    arvo::CObjectEntry entry;
    entry.SetDataType(arvo::kObjUInt32);
    entry.m_accessType = arvo::kObjAccessRW;
    entry.SetDefaultValue("0x10");
    for (int i = 0; i < kEntries; ++i) {
        // Every index and sub-index pair is unique. Entry 0 gets 0x29C4 sub 0, entries 1 to 4 get
        // 0x29C3 with subs 1, 2, 3, 0, and entry 9999 ends at 0x2000 sub 3, so the sub-indices are
        // out of order too.
        entry.m_index = static_cast<uint16_t>(0x2000 + (kEntries - i) / 4);
        entry.m_subIndex = static_cast<uint8_t>(i % 4);
        entry.m_parameterName = "Object " + std::to_string(i);
        (void)dictionary.AddEntry(&entry);
    }
}

std::string DictionaryText()
{
    arvo::CObjectDictionary dictionary;
    Fill(dictionary);
    std::string text;
    (void)dictionary.WriteEntries(text);
    return text;
}

void BM_ParseObjectDictionary(benchmark::State& state)
{
    const std::string text = DictionaryText();
    for (auto _ : state) {
        arvo::CObjectDictionary dictionary;
        benchmark::DoNotOptimize(dictionary.Parse(text));
    }
}
BENCHMARK(BM_ParseObjectDictionary)->Unit(benchmark::kMillisecond);

void BM_WalkObjectDictionary(benchmark::State& state)
{
    arvo::CObjectDictionary dictionary;
    Fill(dictionary);
    for (auto _ : state) {
        auto iterator = dictionary.CreateIterator();
        int count = 0;
        for (bool more = iterator->FirstObjectEntry(); more; more = iterator->NextObjectEntry()) {
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_WalkObjectDictionary)->Unit(benchmark::kMillisecond);

void BM_SortObjectDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        // Sorting works in place, so a second pass over the same dictionary would meet sorted
        // entries. Refilling is kept off the clock; destroying the dictionary at the end of the
        // body is on it.
        state.PauseTiming();
        arvo::CObjectDictionary dictionary;
        Fill(dictionary);
        state.ResumeTiming();
        dictionary.SortEntries();
    }
}
BENCHMARK(BM_SortObjectDictionary)->Unit(benchmark::kMillisecond);

void BM_WriteObjectDictionary(benchmark::State& state)
{
    arvo::CObjectDictionary dictionary;
    Fill(dictionary);
    for (auto _ : state) {
        std::string text;
        benchmark::DoNotOptimize(dictionary.WriteEntries(text));
    }
}
BENCHMARK(BM_WriteObjectDictionary)->Unit(benchmark::kMillisecond);

}  // namespace
