// tests/support/XmlLint.h
#pragma once

// Asks xmllint whether a text is well-formed XML. Tests skip the check where xmllint is absent.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace arvo::testing {

inline bool IsXmllintAvailable()
{
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

// True when xmllint reads the text without complaint.
inline bool IsWellFormedXml(const std::string& text)
{
    FILE* pipe = ::popen("xmllint --noout - >/dev/null 2>&1", "w");
    if (pipe == nullptr) {
        return false;
    }
    std::fwrite(text.data(), 1, text.size(), pipe);
    return ::pclose(pipe) == 0;
}

}  // namespace arvo::testing
