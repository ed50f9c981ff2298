#include "description/ParameterConditionalSupport.h"

#include "description/DescriptionArchive.h"
#include "platform/Archive.h"

namespace arvo {

namespace {
constexpr size_t kMinCaseBytes = 4;  // its condition count
}  // namespace

void CParameterConditionalSupportCase::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        WriteListCount(archive, 0);
    } else if (ReadListCount(archive, 1) != 0) {
        ThrowUnknownArchivePart("support condition");
    }
}

CParameterConditionalSupport::CParameterConditionalSupport() = default;

CParameterConditionalSupport::~CParameterConditionalSupport() = default;

bool CParameterConditionalSupport::Evaluate()
{
    // Cases hold no conditions yet, so any case holds.
    m_active = m_cases.empty() ? 0 : 1;
    return true;
}

void CParameterConditionalSupport::Reset()
{
    m_uniqueID.clear();
    m_active = 0;
    m_cases.clear();
    m_communicationErrorRef.clear();
}

void CParameterConditionalSupport::Copy(const CParameterConditionalSupport& other)
{
    if (&other == this) {
        return;
    }
    Reset();
    m_uniqueID = other.m_uniqueID;
    m_active = other.m_active;
    for (size_t i = 0; i < other.m_cases.size(); ++i) {
        m_cases.push_back(std::make_unique<CParameterConditionalSupportCase>());
    }
    m_communicationErrorRef = other.m_communicationErrorRef;
}

std::unique_ptr<CParameterConditionalSupport> CParameterConditionalSupport::Clone() const
{
    auto copy = std::make_unique<CParameterConditionalSupport>();
    copy->Copy(*this);
    return copy;
}

void CParameterConditionalSupport::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        archive.WriteValue<int32_t>(m_active);
        WriteListCount(archive, m_cases.size());
        for (const auto& supportCase : m_cases) {
            supportCase->Serialize(archive);
        }
        WriteFlag(archive, false);  // no communication error
        archive.WriteString(m_communicationErrorRef);
        return;
    }
    Reset();
    m_uniqueID = archive.ReadString();
    m_active = archive.ReadValue<int32_t>();
    const uint32_t count = ReadListCount(archive, kMinCaseBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto supportCase = std::make_unique<CParameterConditionalSupportCase>();
        supportCase->Serialize(archive);
        m_cases.push_back(std::move(supportCase));
    }
    if (ReadFlag(archive)) {
        ThrowUnknownArchivePart("communication error");
    }
    m_communicationErrorRef = archive.ReadString();
}

}  // namespace arvo
