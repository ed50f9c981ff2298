// bench/ApplicationProcessReadBench.cpp
// Reading the application process of a generated description of 5 000 parameters (625 indices of
// eight sub-indices; every index turns structured, a tenth of them through a structured parameter),
// each parameter with a label, type, access, default, inline allowed values and a unit reference,
// beside a template list and a units list. The parse of the same text is the baseline.
#include "description/ApplicationProcess.h"
#include "description/EddFile.h"
#include "dictionary/ParameterDictionary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kParameters = 5000;
constexpr int kSubIndices = 8;

std::string Hex(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", number);
    return text;
}

std::string Description()
{
    std::string body = "<dataTypeList><enum uniqueID=\"E\"><dataType><type>UINT</type></dataType>"
                       "<enumEntry uniqueID=\"E0\"><label lang=\"en\">Off</label><value>0</value></enumEntry>"
                       "</enum></dataTypeList><unitsList><units uniqueID=\"U\" kindOfAccess=\"Axis\">"
                       "<unitPhysicalQuantity uniqueID=\"Q\" type=\"Velocity\"><label lang=\"en\">Speed</label>"
                       "<unit uniqueID=\"rpm\"><label lang=\"en\">rpm</label></unit></unitPhysicalQuantity></units>"
                       "</unitsList><templateList><allowedValues uniqueID=\"AV\"><range><minValue><value>0</value>"
                       "</minValue><maxValue><value>100</value></maxValue></range></allowedValues>"
                       "<flags uniqueID=\"F\"><Access>rw</Access></flags></templateList><parameterList>";
    const int indices = kParameters / kSubIndices;
    for (int index = 0; index < indices; index += 10) {
        body += "<structuredParameter uniqueID=\"S" + std::to_string(index) + "\"><index>" + Hex(0x2000 + index) +
                "</index><label lang=\"en\">Record</label></structuredParameter>";
    }
    for (int i = 0; i < kParameters; ++i) {
        body += "<parameter uniqueID=\"P" + std::to_string(i) + "\"><index>" + Hex(0x2000 + i / kSubIndices) +
                "</index><subIndex>" + std::to_string(i % kSubIndices) +
                "</subIndex><label lang=\"en\">Parameter</label><description lang=\"en\">A parameter</description>"
                "<dataType><type>DINT</type></dataType><access>rw</access><defaultValue>" +
                std::to_string(i) +
                "</defaultValue><allowedValues><range><minValue><value>-10</value></minValue><maxValue>"
                "<value>100000</value></maxValue></range></allowedValues><unitIDRef uniqueIDRef=\"rpm\"/>"
                "</parameter>";
    }
    body += "</parameterList><parameterGroupList><parameterGroup uniqueID=\"G\" kindOfAccess=\"Axis\">"
            "<label lang=\"en\">All</label><parameterRange uniqueID=\"R\" startIndex=\"0x2000\" "
            "lastIndex=\"0x3000\"/></parameterGroup></parameterGroupList>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><ProfileContainer><Profile><ProfileHeader/><ProfileBody>"
           "<ApplicationProcess>" +
           body + "</ApplicationProcess></ProfileBody></Profile></ProfileContainer>";
}

const std::string& Text()
{
    static const std::string text = Description();
    return text;
}

void BM_ParseDescription(benchmark::State& state)
{
    for (auto _ : state) {
        arvo::CEddFile reader;
        benchmark::DoNotOptimize(reader.Parse(Text()));
    }
}
BENCHMARK(BM_ParseDescription)->Unit(benchmark::kMillisecond);

void BM_ReadApplicationProcess(benchmark::State& state)
{
    arvo::CEddFile reader;
    if (!reader.Parse(Text()) || !reader.BeginRead("en", nullptr, nullptr, nullptr, nullptr, nullptr)) {
        state.SkipWithError("description did not parse");
        return;
    }
    size_t entries = 0;
    for (auto _ : state) {
        arvo::CApplicationProcess process;
        benchmark::DoNotOptimize(reader.ReadApplicationProcess(&process));
        entries = process.m_parameterDictionary->GetEntries().size();
    }
    state.counters["topLevelEntries"] = static_cast<double>(entries);
}
BENCHMARK(BM_ReadApplicationProcess)->Unit(benchmark::kMillisecond);

}  // namespace
