#include "description/ParameterDataTypes.h"

#include "description/ParameterArrayDataType.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterStructDataType.h"

namespace arvo {

namespace {

const std::string& UniqueIdOf(const CParameterArrayDataType& type)
{
    return type.GetUniqueID();
}
const std::string& UniqueIdOf(const CParameterEnumDataType& type)
{
    return type.m_uniqueID;
}
const std::string& UniqueIdOf(const CParameterStructDataType& type)
{
    return type.m_uniqueID;
}

template <typename Type>
const CParameterDataType* FindType(const std::list<std::unique_ptr<Type>>& types, const std::string& uniqueID)
{
    for (const auto& type : types) {
        if (UniqueIdOf(*type) == uniqueID) {
            return type.get();
        }
    }
    return nullptr;
}

template <typename Type>
void CopyTypes(std::list<std::unique_ptr<Type>>& target, const std::list<std::unique_ptr<Type>>& source)
{
    target.clear();
    for (const auto& type : source) {
        target.push_back(std::make_unique<Type>(*type));
    }
}

}  // namespace

CParameterDataTypes::CParameterDataTypes() = default;

CParameterDataTypes::~CParameterDataTypes() = default;

bool CParameterDataTypes::AddArrayDataType(const CParameterArrayDataType& type)
{
    auto copy = std::make_unique<CParameterArrayDataType>();
    copy->Copy(type);
    m_arrayTypes.push_back(std::move(copy));
    return true;
}

const CParameterDataType* CParameterDataTypes::FindDataType(const std::string& uniqueID) const
{
    if (uniqueID.empty()) {
        return nullptr;
    }
    if (const CParameterDataType* found = FindType(m_arrayTypes, uniqueID)) {
        return found;
    }
    if (const CParameterDataType* found = FindType(m_enumTypes, uniqueID)) {
        return found;
    }
    return FindType(m_structTypes, uniqueID);
}

CParameterStructVariable* CParameterDataTypes::FindStructVariable(const std::string& uniqueID) const
{
    for (const auto& type : m_structTypes) {
        if (CParameterStructVariable* member = type->FindVariable(uniqueID)) {
            return member;
        }
    }
    return nullptr;
}

const CParameterEnumEntry* CParameterDataTypes::FindEnumEntry(const std::string& uniqueID) const
{
    for (const auto& type : m_enumTypes) {
        if (const CParameterEnumEntry* entry = type->FindEnumEntry(uniqueID)) {
            return entry;
        }
    }
    return nullptr;
}

void CParameterDataTypes::Copy(const CParameterDataTypes& other)
{
    if (&other == this) {
        return;
    }
    m_arrayTypes.clear();
    for (const auto& type : other.m_arrayTypes) {
        AddArrayDataType(*type);
    }
    CopyTypes(m_structTypes, other.m_structTypes);
    CopyTypes(m_enumTypes, other.m_enumTypes);
}

}  // namespace arvo
