// src/description/ParameterConditionalSupport.h
#pragma once

#include "description/ParameterDependencies.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;

// One support case: all its conditions must hold. Conditions are not modelled yet, so a case
// holds none and an archived case with conditions cannot be loaded.
class CParameterConditionalSupportCase {
public:
    virtual ~CParameterConditionalSupportCase() = default;
    void Serialize(CArchive& archive);
};

// When a value or record applies: an active flag that holders read and that changes only when
// the support is evaluated (a case without conditions holds).
class CParameterConditionalSupport : public CParameterDependencies {
public:
    CParameterConditionalSupport();
    ~CParameterConditionalSupport() override;
    bool Evaluate() override;

    void Reset();
    void Copy(const CParameterConditionalSupport& other);
    std::unique_ptr<CParameterConditionalSupport> Clone() const;
    void Serialize(CArchive& archive);
    bool IsActive() const { return m_active != 0; }

    std::string m_uniqueID;
    int32_t m_active = 0;
    std::list<std::unique_ptr<CParameterConditionalSupportCase>> m_cases;
    std::string m_communicationErrorRef;  // "communicationErrorIDRef"
};

}  // namespace arvo
