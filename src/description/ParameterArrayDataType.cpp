#include "description/ParameterArrayDataType.h"

#include "description/DescriptionArchive.h"
#include "platform/Archive.h"

namespace arvo {

CParameterArrayDataType::CParameterArrayDataType()
{
    InitClassName();
    m_typeCode = kTypeArray;
}

CParameterArrayDataType::CParameterArrayDataType(const CParameterArrayDataType& other) : CParameterArrayDataType()
{
    Copy(other);
}

CParameterArrayDataType& CParameterArrayDataType::operator=(const CParameterArrayDataType& other)
{
    Copy(other);
    return *this;
}

void CParameterArrayDataType::InitClassName()
{
    m_className = std::string(kArrayDataTypeClass);
}

std::unique_ptr<CParameterDataType> CParameterArrayDataType::Clone() const
{
    return std::make_unique<CParameterArrayDataType>(*this);
}

bool CParameterArrayDataType::SetDefinition(const std::string& uniqueID, int32_t lowerLimit, int32_t upperLimit,
                                            const CParameterDataType* elementType, const std::string& dataTypeIDRef)
{
    m_uniqueID = uniqueID;
    m_lowerLimit = lowerLimit;
    m_upperLimit = upperLimit;
    m_dataTypeIDRef = dataTypeIDRef;
    SetElementType(elementType);
    return true;
}

bool CParameterArrayDataType::SetElementType(const CParameterDataType* type)
{
    m_elementType.reset();
    if (type == nullptr || type->GetTypeCode() == kTypeNone) {
        return false;
    }
    m_elementType = type->Clone();
    return true;
}

void CParameterArrayDataType::Reset()
{
    m_uniqueID.clear();
    m_lowerLimit = 0;
    m_upperLimit = 0;
    m_elementType.reset();
    m_dataTypeIDRef.clear();
}

void CParameterArrayDataType::Copy(const CParameterArrayDataType& other)
{
    if (&other == this) {
        return;
    }
    Reset();
    m_typeCode = other.m_typeCode;
    m_uniqueID = other.m_uniqueID;
    m_lowerLimit = other.m_lowerLimit;
    m_upperLimit = other.m_upperLimit;
    if (other.m_elementType) {
        m_elementType = other.m_elementType->Clone();
    }
    m_dataTypeIDRef = other.m_dataTypeIDRef;
}

uint32_t CParameterArrayDataType::GetElementCount() const
{
    const int64_t count = static_cast<int64_t>(m_upperLimit) - m_lowerLimit + 1;
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

uint32_t CParameterArrayDataType::GetSize(int32_t unit) const
{
    return m_elementType ? m_elementType->GetSize(unit) * GetElementCount() : 0;
}

uint32_t CParameterArrayDataType::GetTypeSize(int32_t unit) const
{
    return m_elementType ? m_elementType->GetTypeSize(unit) * GetElementCount() : 0;
}

void CParameterArrayDataType::Serialize(CArchive& archive)
{
    CParameterDataType::Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        archive.WriteValue<int32_t>(m_lowerLimit);
        archive.WriteValue<int32_t>(m_upperLimit);
        WriteFlag(archive, m_elementType != nullptr);
        if (m_elementType) {
            StoreParameterDataType(archive, *m_elementType);
        }
        archive.WriteString(m_dataTypeIDRef);
        return;
    }
    const int32_t code = m_typeCode;
    Reset();
    m_typeCode = code;
    m_uniqueID = archive.ReadString();
    m_lowerLimit = archive.ReadValue<int32_t>();
    m_upperLimit = archive.ReadValue<int32_t>();
    if (ReadFlag(archive)) {
        m_elementType = LoadParameterDataType(archive);
    }
    m_dataTypeIDRef = archive.ReadString();
}

}  // namespace arvo
