// sim/ObjectDictionaryXml.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <span>
#include <string>

namespace arvosim {

// The objects of a table as an XML text of "ObjectEntry" elements inside an "ObjectDictionary"
// element: index, sub-index, a name, data type, access and default value of each object.
std::string ObjectTableToXml(std::span<const SObjectDefinition> table);
// Writes ObjectTableToXml into the file; false when it cannot be written.
bool WriteObjectTableXml(std::span<const SObjectDefinition> table, const std::string& path);

}  // namespace arvosim
