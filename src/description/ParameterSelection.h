// src/description/ParameterSelection.h
#pragma once

#include "description/ParameterReference.h"

#include <list>
#include <memory>
#include <string>

namespace arvo {

// A named list of parameters the data recorder offers together (to a channel or a trigger), with
// the user levels it is offered to. Holders keep their own copies.
class CParameterSelection {
public:
    CParameterSelection();
    CParameterSelection(const CParameterSelection&) = delete;
    CParameterSelection& operator=(const CParameterSelection&) = delete;
    virtual ~CParameterSelection();

    // Assignment: texts and unresolved copies of the references.
    CParameterSelection& Copy(const CParameterSelection& source);
    std::unique_ptr<CParameterSelection> Clone() const;

    std::string m_uniqueID;
    std::list<std::unique_ptr<CParameterReference>> m_parameterReferences;
    std::list<std::string> m_userLevelIDRefs;
};

}  // namespace arvo
