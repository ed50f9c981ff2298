// bench/ParameterFileBench.cpp
// DCF files: parsing and writing a generated 10 MB file, and writing a new file of 5 000 objects.
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/IniFileParser.h"
#include "platform/MemFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// A lower limit of 10,485,760 bytes: generation stops after the first section that reaches it, so
// the text ends slightly above.
constexpr size_t kFileBytes = 10u * 1024 * 1024;
constexpr int kObjects = 5000;

// Object sections as a DCF holds them, with a comment now and then, up to the size.
std::string GeneratedDcf()
{
    std::string text = ";generated\r\n\r\n[FileInfo]\r\nFileName=bench.dcf\r\n\r\n";
    // snprintf returns the length the full text needs, even when it cuts it off, and that length
    // is used for the append. A section must therefore stay below 256 characters; these take
    // roughly 140 to 150.
    char section[256];
    for (unsigned i = 0; text.size() < kFileBytes; ++i) {
        // For i = 300 the name is [2001sub2C]: index 0x2000 + 1, subindex 44. As 300 is no
        // multiple of 16, the last line stays empty instead of holding the comment.
        const int length = std::snprintf(section, sizeof section,
                                         "[%.4Xsub%X]\r\nParameterName=Object %u\r\nObjectType=0x7\r\nDataType=0x0007\r\n"
                                         "AccessType=rw\r\nDefaultValue=0x00000010 ; note\r\nPDOMapping=1\r\n%s\r\n",
                                         0x2000 + i / 256, i % 256, i, i % 16 == 0 ? ";comment" : "");
        text.append(section, static_cast<size_t>(length));
    }
    return text;
}

void BM_ParseDcf(benchmark::State& state)
{
    const std::string text = GeneratedDcf();
    arvo::CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    for (auto _ : state) {
        // A fresh parser for each pass, so no sections of an earlier pass are present when parsing
        // starts.
        arvo::CIniFileParser parser;
        benchmark::DoNotOptimize(parser.ParseFile(file));
    }
    // Turns the time into a throughput over the input text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDcf)->Unit(benchmark::kMillisecond);

void BM_WriteDcf(benchmark::State& state)
{
    const std::string text = GeneratedDcf();
    arvo::CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    arvo::CIniFileParser parser;
    // The parse is preparation and is not timed. After SkipWithError the loop below runs no
    // iterations, so a failed parse yields an error instead of a time.
    if (!parser.ParseFile(file))
        state.SkipWithError("parse failed");
    for (auto _ : state) {
        arvo::CMemFile out(1024 * 1024);
        benchmark::DoNotOptimize(parser.WriteFile(out));
    }
    // The rate refers to the size of the generated input, not to the number of bytes written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteDcf)->Unit(benchmark::kMillisecond);

void BM_NewDcfOf5000Objects(benchmark::State& state)
{
    arvo::CObjectDictionary dictionary;
    arvo::CObjectEntry entry;
    entry.SetDataType(arvo::kObjUInt32);
    entry.m_accessType = arvo::kObjAccessRW;
    entry.m_objectType = 7;
    // The same number as the value text "16" set for each object below, once in hexadecimal and
    // once in decimal.
    entry.SetDefaultValue("0x10");
    for (int i = 0; i < kObjects; ++i) {
        // The entry is reused and only its index, name and value text are set per object; the
        // indexes run from 0x2000 to 0x3387.
        entry.m_index = static_cast<uint16_t>(0x2000 + i);
        entry.m_parameterName = "Object " + std::to_string(i);
        (void)entry.SetValueText("16");
        (void)dictionary.AddEntry(&entry);
    }
    for (auto _ : state) {
        arvo::CDcfParameterFile dcf;
        arvo::CFileInfo info;
        arvo::CMemFile out(1024 * 1024);
        // The chain keeps the steps in order and stops at the first that fails: the parser is
        // created before anything is written through it, and storing to the memory file comes
        // last.
        const bool written = dcf.CreateIniParser() && dcf.WriteIniHeaderComment() && dcf.WriteIniFileInfo(info) &&
                             dcf.WriteIniObjectDictionary(dictionary, nullptr) && dcf.Store(nullptr, out, nullptr);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_NewDcfOf5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
