// tests/paramfiles/ParamFileTestSupport.h
#pragma once

// What the parameter file tests share: a report that collects its entries as lines, and python's
// configparser view of a stored INI file.

#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/ParameterFile.h"
#include "platform/MemFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace arvo {

namespace fs = std::filesystem;

// Dumps every section and key as python's configparser reads the file, one "section<TAB>key
// <TAB>value" line each, after "CRLF ok" when every line ends in CR LF and no key line has blanks
// around its "=".
inline constexpr char k_DumpScript[] = R"PY(
import configparser, sys
data = open(sys.argv[1], 'rb').read()
lines = data.split(b'\r\n')
ok = data.endswith(b'\r\n') and all(b'\r' not in l and b'\n' not in l for l in lines)
ok = ok and all(not (b'=' in l and not l.startswith(b';') and (b' =' in l or b'= ' in l)) for l in lines)
print('CRLF ok' if ok else 'CRLF bad')
p = configparser.RawConfigParser(strict=False, delimiters=('=',), comment_prefixes=(';',), inline_comment_prefixes=(';',))
p.optionxform = str
p.read_string(data.decode('latin-1'))
for s in p.sections():
    print(s)
    for k, v in p.items(s):
        print(s + '\t' + k + '\t' + v)
)PY";

// A DCF loaded from its text; false when the parser refuses it.
inline bool LoadDcfText(CDcfParameterFile& dcf, const std::string& text)
{
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return dcf.Load(nullptr, file, nullptr);
}

// The text a DCF stores; empty when the store fails.
inline std::string StoredDcfText(CDcfParameterFile& dcf)
{
    CMemFile out;
    if (!dcf.Store(nullptr, out, nullptr))
        return {};
    return std::string(out.GetBytes().begin(), out.GetBytes().end());
}

struct Dump {
    bool crlf = false;
    std::vector<std::string> sections;
    std::map<std::string, std::string> keys;  // "section/key" -> value
    std::vector<std::string> keyOrder;        // "section/key" in file order
    std::string raw;
};

inline Dump DumpWithPython(const fs::path& file)
{
    const fs::path script = file.parent_path() / "dump.py";
    std::ofstream(script) << k_DumpScript;
    Dump dump;
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return dump;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        dump.raw.append(buffer, count);
    ::pclose(pipe);
    std::istringstream lines(dump.raw);
    std::string line;
    std::getline(lines, line);
    dump.crlf = line == "CRLF ok";
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            dump.sections.push_back(line);
            continue;
        }
        const size_t tab2 = line.find('\t', tab + 1);
        const std::string key = line.substr(0, tab) + "/" + line.substr(tab + 1, tab2 - tab - 1);
        dump.keys[key] = line.substr(tab2 + 1);
        dump.keyOrder.push_back(key);
    }
    return dump;
}

// Collects what a file reports.
class CollectingReport : public IParameterFileReport {
public:
    bool AddFileError(int kind, const std::string& fileName, const std::string& text) override
    {
        fileErrors.push_back(std::to_string(kind) + " " + fileName + ": " + text);
        return true;
    }
    bool AddObjectError(int kind, uint16_t index, uint8_t subIndex, const std::string&, const std::string& valueText, uint32_t,
                        const std::string& text) override
    {
        objectErrors.push_back(std::to_string(kind) + " " + std::to_string(index) + "." + std::to_string(subIndex) + " " + text);
        objectValues.push_back(valueText);
        return true;
    }
    std::vector<std::string> fileErrors;
    std::vector<std::string> objectErrors;
    std::vector<std::string> objectValues;  // the value text of each object error
};

}  // namespace arvo
