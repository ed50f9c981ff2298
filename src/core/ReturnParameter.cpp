// src/core/ReturnParameter.cpp
#include "core/ReturnParameter.h"

namespace arvo {

CReturnParameter::~CReturnParameter() = default;

bool CReturnParameter::WriteXml(CXXMLFile* document, CXXMLFile::CElement* parent) const
{
    return WriteXmlElement(document, parent, "ReturnParameter", false);
}

}  // namespace arvo
