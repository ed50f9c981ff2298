// src/util/LogOutput.cpp
#include "util/LogOutput.h"

#include "platform/DebugOutput.h"

#include <cstdio>

namespace arvo {

CLogOutput::~CLogOutput() = default;

bool CLogOutput::Write(const std::string& line)
{
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
}

bool CLogOutputDebugStringOutput::Write(const std::string& line)
{
    OutputDebugString(line + "\n");
    return true;
}

}  // namespace arvo
