// tests/description/DescriptionFixtures.h
#pragma once

// The small device descriptions of tests/description/fixtures, a wrapper that puts a body into
// the profile frame, a progress window that records what is posted to it, and the outside tools
// (xmllint, python3) that give the expected numbers.

#include "support/BuildPaths.h"
#include "description/EddFile.h"
#include "description/EddProgressWindow.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace arvo::test {

inline std::string FixturePath(const std::string& name)
{
    return std::string(arvo::test::SourceDir()) + "/tests/description/fixtures/" + name;
}

inline std::string ReadFixture(const std::string& name)
{
    std::ifstream file(FixturePath(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A description whose "ProfileBody" holds the given elements.
inline std::string InProfileBody(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><ProfileContainer><Profile><ProfileHeader/><ProfileBody>" + body +
           "</ProfileBody></Profile></ProfileContainer>";
}

// What the command writes to its standard output, without the trailing newline.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            output += buffer;
        }
        ::pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

// xmllint's value of an XPath expression over a fixture file.
inline std::string XPathOf(const std::string& fixture, const std::string& expression)
{
    return CommandOutput("xmllint --xpath '" + expression + "' '" + FixturePath(fixture) + "' 2>/dev/null");
}

// python3's output of a short program.
inline std::string PythonOutput(const std::string& program)
{
    return CommandOutput("/usr/bin/python3 -c \"" + program + "\"");
}

// Records every posted message together with the detail text the window showed at that moment.
class CRecordingProgressWindow : public CEddProgressWindow {
public:
    struct Posted {
        EddProgressMessage message;
        uint64_t wParam;
        int64_t lParam;
        std::string detailText;
    };

    void Post(EddProgressMessage message, uint64_t wParam, int64_t lParam) override
    {
        std::lock_guard lock(m_mutex);
        m_posted.push_back({message, wParam, lParam, GetProgressDetailText()});
    }

    std::vector<Posted> All() const
    {
        std::lock_guard lock(m_mutex);
        return m_posted;
    }
    std::vector<Posted> Of(EddProgressMessage message) const
    {
        std::vector<Posted> found;
        for (const Posted& posted : All()) {
            if (posted.message == message) {
                found.push_back(posted);
            }
        }
        return found;
    }
    void Forget()
    {
        std::lock_guard lock(m_mutex);
        m_posted.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Posted> m_posted;
};

// A reader on the text, begun in the language with the cursor on "ProfileBody".
inline bool BeginOn(CEddFile& reader, const std::string& text, const std::string& language = "en",
                    CEddProgressWindow* window = nullptr)
{
    return reader.Parse(text) && reader.BeginRead(language, window, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace arvo::test
