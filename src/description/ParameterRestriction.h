// src/description/ParameterRestriction.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArchive;

// One restriction of a flags template: a fieldbus or controller type (its "type") and whether the
// parameter is "NotAvailable" there. Held by value in lists.
class CParameterRestriction {
public:
    virtual ~CParameterRestriction() = default;

    // Stores the type; not available when the restrictions text is "NotAvailable" in any letter case.
    void SetType(const std::string& type, const std::string& restrictions);
    // The flag (32 bits), then the type text.
    void Serialize(CArchive& archive);

    std::string m_type;
    int32_t m_notAvailable = 0;
};

// A restriction by fieldbus.
class CParameterFieldbus : public CParameterRestriction {
public:
    virtual std::unique_ptr<CParameterFieldbus> Clone() const { return std::make_unique<CParameterFieldbus>(*this); }
};

// A restriction by controller type.
class CParameterControllerType : public CParameterRestriction {
public:
    virtual std::unique_ptr<CParameterControllerType> Clone() const
    {
        return std::make_unique<CParameterControllerType>(*this);
    }
};

}  // namespace arvo
