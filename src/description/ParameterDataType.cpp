#include "description/ParameterDataType.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterStructDataType.h"
#include "platform/Archive.h"

namespace arvo {

namespace {

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualsClassName(std::string_view first, std::string_view second)
{
    if (first.size() != second.size()) {
        return false;
    }
    for (size_t i = 0; i < first.size(); ++i) {
        if (AsciiLower(first[i]) != AsciiLower(second[i])) {
            return false;
        }
    }
    return true;
}

CParameterDataType::~CParameterDataType() = default;

void CParameterDataType::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteValue<int32_t>(m_typeCode);
    } else {
        m_typeCode = archive.ReadValue<int32_t>();
    }
}

void CParameterDataType::InitClassName()
{
    m_className = "CParameterDataType";
}

bool CParameterDataType::IsSignedType() const
{
    return (m_typeCode >= kTypeSint && m_typeCode <= kTypeLint) || m_typeCode == kTypeFloat;
}

std::unique_ptr<CParameterDataType> CreateParameterDataType(int32_t kindCode)
{
    switch (kindCode) {
    case kTypeArray:
        return std::make_unique<CParameterArrayDataType>();
    case kTypeEnum:
        return std::make_unique<CParameterEnumDataType>();
    case kTypeStruct:
        return std::make_unique<CParameterStructDataType>();
    default:
        return std::make_unique<CParameterSimpleDataType>();
    }
}

void StoreParameterDataType(CArchive& archive, const CParameterDataType& type)
{
    archive.WriteValue<int32_t>(type.GetTypeCode());
    // Storing does not change the object; Serialize is one operation for both directions.
    const_cast<CParameterDataType&>(type).Serialize(archive);
}

std::unique_ptr<CParameterDataType> LoadParameterDataType(CArchive& archive)
{
    CArchiveNestingGuard guard;
    const int32_t kind = archive.ReadValue<int32_t>();
    std::unique_ptr<CParameterDataType> type = CreateParameterDataType(kind);
    type->Serialize(archive);
    // The code a type loads must fit its class, or later kind tests and casts would disagree.
    const int32_t code = type->GetTypeCode();
    const bool composite = code == kTypeArray || code == kTypeEnum || code == kTypeStruct;
    const bool simple = type->IsClass(kSimpleDataTypeClass);
    if (simple ? composite : code != kind) {
        throw CArchiveException(CArchiveException::Cause::BadClass, "archive: data type code does not fit its kind");
    }
    return type;
}

}  // namespace arvo
