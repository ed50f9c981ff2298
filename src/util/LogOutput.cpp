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

bool CLogOutput::WriteTerminated(std::string_view terminatedLine)
{
    // An output of another kind sees the line as Write always gave it.
    return Write(std::string(terminatedLine.substr(0, terminatedLine.size() - 1)));
}

bool CLogOutputDebugStringOutput::Write(const std::string& line)
{
    OutputDebugString(line + "\n");
    return true;
}

bool CLogOutputDebugStringOutput::WriteTerminated(std::string_view terminatedLine)
{
    OutputDebugString(terminatedLine);
    return true;
}

}  // namespace arvo
