// src/description/ParameterConditionalSupport.h
#pragma once

#include "description/ParameterCondition.h"
#include "description/ParameterDependencies.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterCommError;

// When a parameter, value or record exists: an active flag that holders read and that changes
// only when the support is evaluated (the first of its cases whose conditions all hold makes it
// active). It may carry a copy of the communication error that it names.
class CParameterConditionalSupport : public CParameterDependencies {
public:
    CParameterConditionalSupport();
    ~CParameterConditionalSupport() override;
    // Sets the active flag from the cases and gives it.
    bool Evaluate() override;
    // Evaluates and gives true whatever the outcome; holders read the flag.
    bool IsActive();
    // The flag of the last evaluation.
    bool GetActive() const { return m_active != 0; }

    void Reset();
    // Appends a copy of the case.
    bool AddCase(const CParameterConditionalSupportCase& supportCase);
    void Copy(const CParameterConditionalSupport& other);
    std::unique_ptr<CParameterConditionalSupport> Clone() const;
    void Serialize(CArchive& archive);

    std::string m_uniqueID;
    int32_t m_active = 0;
    std::list<std::unique_ptr<CParameterConditionalSupportCase>> m_cases;
    std::unique_ptr<CParameterCommError> m_communicationError;
    std::string m_communicationErrorRef;  // "communicationErrorIDRef"
};

}  // namespace arvo
