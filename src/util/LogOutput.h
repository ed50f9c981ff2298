// src/util/LogOutput.h
#pragma once

// Where formatted log lines go.

#include <string>
#include <string_view>

namespace arvo {

// Writes a line with a line feed to the standard output stream; the logger does not use it.
class CLogOutput {
public:
    virtual ~CLogOutput();
    virtual bool Write(const std::string& line);
    // The same for a line that already ends with its line feed, as the logger hands it over:
    // the whole line at once, without a copy, read only during the call.
    virtual bool WriteTerminated(std::string_view terminatedLine);
};

// Hands a line with a line feed to the process's debug output; always succeeds.
class CLogOutputDebugStringOutput : public CLogOutput {
public:
    bool Write(const std::string& line) override;
    bool WriteTerminated(std::string_view terminatedLine) override;
};

}  // namespace arvo
