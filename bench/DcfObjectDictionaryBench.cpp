// bench/DcfObjectDictionaryBench.cpp
// Reading object dictionaries: a DCF of 5 000 objects (plain, with sub-object sections and
// compact), and a generated ARVO4 description of 2 000 parameters.
#include "dictionary/ObjectDictionary.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "platform/MemFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Object indices run up from 0x2000, so 5000 objects end at 0x3387. The manufacturer-specific area
// of CANopen ends at 0x5FFF, which leaves room for at most 16384 objects here.
constexpr unsigned kObjects = 5000;
// Four parameters share an index, so 2000 of them fill the 500 indices from 0x2000 to 0x21F3.
constexpr unsigned kParameters = 2000;

// Every tenth object has three sub-object sections, every tenth (other) one is compact.
std::string GeneratedDcf()
{
    // The mandatory and optional lists are declared empty, so the whole dictionary hangs on the
    // manufacturer list. Its SupportedObjects count has to agree with the number of lines the next
    // loop writes.
    std::string text = "[MandatoryObjects]\r\nSupportedObjects=0\r\n\r\n[OptionalObjects]\r\nSupportedObjects=0\r\n\r\n"
                       "[ManufacturerObjects]\r\nSupportedObjects=" + std::to_string(kObjects) + "\r\n";
    char line[512];
    for (unsigned i = 0; i < kObjects; ++i) {
        // List entries count from 1 while the indices start at 0x2000: the first line is 1=0x2000,
        // the last 5000=0x3387.
        std::snprintf(line, sizeof line, "%u=0x%.4X\r\n", i + 1, 0x2000 + i);
        text += line;
    }
    text += "\r\n";
    for (unsigned i = 0; i < kObjects; ++i) {
        const unsigned index = 0x2000 + i;
        // Out of each ten objects one is a record, one is compact and eight are plain, which makes
        // 500, 500 and 4000 of them.
        if (i % 10 == 0) {
            // SubNumber=3 has to match the number of sub-object sections that the loop below
            // writes for this record.
            std::snprintf(line, sizeof line, "[%.4X]\r\nSubNumber=3\r\nParameterName=Record %u\r\nObjectType=0x9\r\n\r\n",
                          index, i);
            text += line;
            for (unsigned sub = 0; sub < 3; ++sub) {
                // For i = 10 this gives the sections 200Asub0, 200Asub1 and 200Asub2, each with
                // the ParameterValue 0x0000000A.
                std::snprintf(line, sizeof line,
                              "[%.4Xsub%X]\r\nParameterName=Member %u\r\nObjectType=0x7\r\nDataType=0x0007\r\n"
                              "AccessType=rw\r\nDefaultValue=0x00000010\r\nPDOMapping=0\r\nParameterValue=0x%.8X\r\n\r\n",
                              index, sub, sub, i);
                text += line;
            }
        } else if (i % 10 == 5) {
            // CompactSubObj=8 lets one section describe eight sub-objects, so no sub sections
            // follow and no ParameterValue is given.
            std::snprintf(line, sizeof line,
                          "[%.4X]\r\nParameterName=Mapping %u\r\nObjectType=0x8\r\nCompactSubObj=8\r\nDataType=0x0007\r\n"
                          "AccessType=rw\r\nDefaultValue=0\r\n\r\n",
                          index, i);
            text += line;
        } else {
            // The remainder keeps the value within the limits 0 to 1000 written beside it: object
            // 4321 gets 321.
            std::snprintf(line, sizeof line,
                          "[%.4X]\r\nParameterName=Object %u\r\nObjectType=0x7\r\nDataType=0x0006\r\nAccessType=rw\r\n"
                          "LowLimit=0\r\nHighLimit=1000\r\nDefaultValue=10\r\nPDOMapping=1\r\nParameterValue=%u\r\n\r\n",
                          index, i, i % 1000);
            text += line;
        }
    }
    return text;
}

// Builds the XML in memory with a single access template, "rw", which each parameter names through
// its flagsIDRef; renaming one means renaming the other.
std::string GeneratedDescription()
{
    std::string text = "<ProfileContainer><Profile><ProfileBody><DeviceIdentity><vendorName>Dravo</vendorName>"
                       "</DeviceIdentity><DeviceManager/><DeviceHardware/><ApplicationProcess><dataTypeList/>"
                       "<templateList><flags uniqueID=\"rw\"><Access>rw</Access></flags></templateList><parameterList>";
    char parameter[512];
    for (unsigned i = 0; i < kParameters; ++i) {
        // Index and sub-index are written in decimal. P5 gets index 8193 (0x2001) and sub-index 1,
        // so four neighbouring parameters differ only in their sub-index.
        std::snprintf(parameter, sizeof parameter,
                      "<parameter uniqueID=\"P%u\"><index>%u</index><subIndex>%u</subIndex><label lang=\"en\">Parameter "
                      "%u</label><dataType><type>UDINT</type></dataType><flagsIDRef uniqueIDRef=\"rw\"/>"
                      "<actualValue>%u</actualValue></parameter>",
                      i, 0x2000 + i / 4, i % 4, i, i);
        text += parameter;
    }
    return text + "</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>";
}

// Times the conversion alone: the file is loaded once before the loop, and each iteration reads
// from the same parsed DCF into the same dictionary.
void BM_ReadDcfObjectDictionary(benchmark::State& state)
{
    const std::string text = GeneratedDcf();
    arvo::CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    arvo::CDcfParameterFile dcf;
    // Without this check a generator mistake would show up as a very fast conversion instead of an
    // error.
    if (!dcf.Load(nullptr, file, nullptr)) {
        state.SkipWithError("generated DCF does not load");
        return;
    }
    arvo::CObjectDictionary dictionary;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    }
    // Taken after the loop, this is the number of entries the dictionary holds at the end, a quick
    // check that the generated objects arrived.
    state.counters["objects"] = static_cast<double>(dictionary.GetEntries().size());
}
BENCHMARK(BM_ReadDcfObjectDictionary)->Unit(benchmark::kMillisecond);

// Times loading and conversion together. The parameter file and the dictionary are new in each
// iteration, so building and destroying them counts too, while generating the text does not.
void BM_LoadAndReadDcf(benchmark::State& state)
{
    const std::string text = GeneratedDcf();
    arvo::CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    for (auto _ : state) {
        arvo::CDcfParameterFile dcf;
        arvo::CObjectDictionary dictionary;
        // The conversion runs only when the load succeeded.
        benchmark::DoNotOptimize(dcf.Load(nullptr, file, nullptr) && dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    }
    // Total bytes over the run, from which the library reports a throughput that stays comparable
    // when the number of objects changes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadAndReadDcf)->Unit(benchmark::kMillisecond);

// The description counterpart of the benchmark above: it parses straight from the text in memory,
// with no file object in between, and then converts to a dictionary.
void BM_LoadDescriptionAndConvert(benchmark::State& state)
{
    const std::string text = GeneratedDescription();
    for (auto _ : state) {
        arvo::CXddParameterFile xdd;
        arvo::CObjectDictionary dictionary;
        benchmark::DoNotOptimize(xdd.ParseDescription(text.data(), text.size()) &&
                                 xdd.ReadObjectDictionary(nullptr, dictionary, nullptr));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadDescriptionAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace
