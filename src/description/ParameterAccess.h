// src/description/ParameterAccess.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArchive;

// Access right of a parameter: 0 none given, 1 const, 2 read, 3 write, 4 read and write, 5 no access.
class CParameterAccess {
public:
    virtual ~CParameterAccess() = default;
    std::unique_ptr<CParameterAccess> Clone() const { return std::make_unique<CParameterAccess>(*this); }

    // The description's access texts ("const", "read", "write", "readWrite", "noAccess") and the
    // short forms "ro", "wo", "rw", with case; false (code 0) for any other text.
    bool SetAccessText(const std::string& text);
    void Serialize(CArchive& archive);

    int32_t m_code = 0;
};

}  // namespace arvo
