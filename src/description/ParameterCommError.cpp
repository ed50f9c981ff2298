#include "description/ParameterCommError.h"

#include "platform/Archive.h"

namespace arvo {

std::unique_ptr<CParameterCommError> CParameterCommError::Clone() const
{
    auto copy = std::make_unique<CParameterCommError>();
    copy->Copy(*this);
    return copy;
}

void CParameterCommError::Copy(const CParameterCommError& other)
{
    if (&other == this) {
        return;
    }
    m_uniqueID = other.m_uniqueID;
    m_errorCode = other.m_errorCode;
    m_labels.Copy(other.m_labels);
}

void CParameterCommError::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        archive.WriteValue<uint32_t>(m_errorCode);
    } else {
        m_uniqueID = archive.ReadString();
        m_errorCode = archive.ReadValue<uint32_t>();
    }
    m_labels.Serialize(archive);
}

}  // namespace arvo
