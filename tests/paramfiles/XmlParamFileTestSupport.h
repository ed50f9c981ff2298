// tests/paramfiles/XmlParamFileTestSupport.h
#pragma once

// What the XML parameter file tests share: one line per dictionary entry, a temporary folder per
// test, and running python3 or xmllint on a stored file.

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "paramfiles/Cia311FileFixture.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace arvo {

namespace fs = std::filesystem;

// "index.sub name|object type|data type|access|low|high|default|pdo|flags|value".
inline std::string DescribeXmlEntry(const CObjectEntry& e)
{
    std::string value;
    const bool known = e.GetValueText(value);
    return FormatEntryText("%.4X.%u %s|%u|%u|%u|%s|%s|%s|%u|%s|%s", e.GetIndex(), e.m_subIndex,
                           e.m_parameterName.c_str(), e.m_objectType, e.m_dataType, e.m_accessType,
                           e.m_lowLimit.c_str(), e.m_highLimit.c_str(), e.m_defaultValue.c_str(), e.m_pdoMapping,
                           e.m_objFlags.c_str(), known ? value.c_str() : "-");
}

// Every entry and sub-entry; a structured entry also gives "index name|object type|sub-entries".
inline std::vector<std::string> DescribeXmlDictionary(const CObjectDictionary& dictionary)
{
    std::vector<std::string> lines;
    for (const auto& entry : dictionary.GetEntries()) {
        if (entry->IsClass(kObjectEntryClass)) {
            lines.push_back(DescribeXmlEntry(static_cast<const CObjectEntry&>(*entry)));
            continue;
        }
        const auto& structured = static_cast<const CStructuredObjectEntry&>(*entry);
        lines.push_back(FormatEntryText("%.4X %s|%u|%u", structured.GetIndex(), structured.m_parameterName.c_str(),
                                        structured.m_objectType, structured.GetNumberOfEntries()));
        for (const auto& member : structured.m_members)
            lines.push_back(DescribeXmlEntry(static_cast<const CObjectEntry&>(*member)));
    }
    return lines;
}

// The standard output of a shell command, and its exit status.
struct CommandOutput {
    int status = -1;
    std::string text;
};

inline CommandOutput RunCommand(const std::string& command)
{
    CommandOutput output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.text.append(buffer, count);
    output.status = ::pclose(pipe);
    return output;
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Runs a python3 script with arguments; its lines of output.
inline CommandOutput RunPython(const fs::path& folder, const std::string& script, const std::string& arguments)
{
    const fs::path path = folder / "script.py";
    std::ofstream(path) << script;
    return RunCommand("/usr/bin/python3 '" + path.string() + "' " + arguments + " 2>&1");
}

// True when xmllint reads the file as well-formed XML.
inline bool XmllintAccepts(const fs::path& file)
{
    return RunCommand("xmllint --noout '" + file.string() + "' 2>&1").status == 0;
}

// A temporary folder per test, removed afterwards, with a fixed time zone.
class XmlParamFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("arvo_xml_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path Write(const char* name, const std::string& text)
    {
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A zone with daylight saving, so that local times are known whatever the machine's zone.
    test::TimeZoneScope m_zone{test::kCentralEuropeanTz};
    fs::path m_folder;
};

}  // namespace arvo
