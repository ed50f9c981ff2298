// src/paramfiles/XdcParameterReferences.h
#pragma once

// The parameters of a device profile's application process, by "uniqueID", and what a CANopen
// object or sub-object takes from the one its "uniqueIDRef" names where it does not say so
// itself: its data type, its access and its default value.

#include "util/KeyedHash.h"
#include "util/XmlParser.h"

#include <cstdint>
#include <optional>
#include <string>

namespace arvo {

// What a referenced parameter gives, in the object list's own forms.
struct SReferencedAttributes {
    std::optional<uint16_t> dataType;         // the CANopen data type code of its type element
    std::optional<std::string> accessType;    // "ro", "rw", "rwr", "rww", "wo" or "const"
    uint32_t objFlags = 0;                    // what its access adds to the object's flags
    std::optional<std::string> defaultValue;  // its "defaultValue" (element or attribute)
};

class CXdcParameterReferences {
public:
    /// On the "ProfileBody"/"ApplicationProcess" of the device profile (none: no parameters);
    /// the parameters are indexed at the first lookup, once.
    explicit CXdcParameterReferences(XmlNode* deviceProfile);

    /// The attributes the parameter of that "uniqueID" gives. False, with the reason, when no
    /// parameter has it, its access is none of CiA 311's, or its type names a data type that
    /// the document does not hold. Each parameter and data type is read once, however many
    /// objects name it.
    bool Resolve(const std::string& uniqueID, SReferencedAttributes& attributes, std::string& reason);

private:
    // A parameter as read at its first lookup.
    struct SParameter {
        XmlNode* element = nullptr;
        bool read = false;
        bool valid = false;
        SReferencedAttributes attributes;
        std::string reason;  // why it is not valid
    };
    // The type an element gives directly: a type element's code, or the data type it names.
    struct SDirectType {
        std::optional<uint16_t> code;
        bool isReference = false;
        std::string referenced;  // the "uniqueIDRef" of its "dataTypeIDRef"
    };

    void IndexOnce();
    void ReadParameter(const std::string& uniqueID, SParameter& parameter);
    const SDirectType& DirectTypeOf(XmlNode* holder);
    /// The data type code of the holder's type element or type reference; none for a type that
    /// has no CANopen code (a structure, an array) or no type element.
    bool TypeOf(XmlNode* holder, std::optional<uint16_t>& code, std::string& reason);

    XmlNode* m_application;  // the "ApplicationProcess", none when the document has none
    bool m_indexed = false;
    KeyedHashMap<std::string, SParameter> m_parameters;  // by "uniqueID", the first of each
    KeyedHashMap<std::string, XmlNode*> m_dataTypes;     // the "dataTypeList" entries by "uniqueID"
    KeyedHashMap<uint64_t, SDirectType> m_directTypes;   // by the element's address
};

}  // namespace arvo
