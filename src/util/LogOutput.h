// src/util/LogOutput.h
#pragma once

// Where formatted log lines go.

#include <string>

namespace arvo {

// Writes a line with a line feed to the standard output stream; the logger does not use it.
class CLogOutput {
public:
    virtual ~CLogOutput();
    virtual bool Write(const std::string& line);
};

// Hands a line with a line feed to the process's debug output; always succeeds.
class CLogOutputDebugStringOutput : public CLogOutput {
public:
    bool Write(const std::string& line) override;
};

}  // namespace arvo
