// src/core/Parameter.cpp
#include "core/Parameter.h"

namespace arvo {

CParameter::~CParameter() = default;

bool CParameter::WriteXml(CXXMLFile* document, CXXMLFile::CElement* parent) const
{
    return WriteXmlElement(document, parent, "Parameter", true);
}

}  // namespace arvo
