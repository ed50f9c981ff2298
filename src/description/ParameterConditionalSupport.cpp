#include "description/ParameterConditionalSupport.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterCommError.h"
#include "platform/Archive.h"

namespace arvo {

namespace {
constexpr size_t kMinCaseBytes = 4;  // its condition count
}  // namespace

CParameterConditionalSupport::CParameterConditionalSupport()
{
    Reset();
}

CParameterConditionalSupport::~CParameterConditionalSupport() = default;

bool CParameterConditionalSupport::Evaluate()
{
    m_active = 0;
    for (const auto& supportCase : m_cases) {
        if (supportCase->Holds()) {
            m_active = 1;
            return true;
        }
    }
    return false;
}

bool CParameterConditionalSupport::IsActive()
{
    Evaluate();
    return true;
}

void CParameterConditionalSupport::Reset()
{
    m_uniqueID.clear();
    m_active = 0;
    m_cases.clear();
    m_communicationError.reset();
    m_communicationErrorRef.clear();
}

bool CParameterConditionalSupport::AddCase(const CParameterConditionalSupportCase& supportCase)
{
    auto copy = std::make_unique<CParameterConditionalSupportCase>();
    copy->Copy(supportCase);
    m_cases.push_back(std::move(copy));
    return true;
}

void CParameterConditionalSupport::Copy(const CParameterConditionalSupport& other)
{
    if (&other == this) {
        return;
    }
    m_uniqueID = other.m_uniqueID;
    m_active = other.m_active;
    m_cases.clear();
    for (const auto& supportCase : other.m_cases) {
        AddCase(*supportCase);
    }
    m_communicationError = other.m_communicationError ? other.m_communicationError->Clone() : nullptr;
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
        WriteFlag(archive, m_communicationError != nullptr);
        if (m_communicationError) {
            m_communicationError->Serialize(archive);
        }
        archive.WriteString(m_communicationErrorRef);
        return;
    }
    m_cases.clear();
    m_communicationError.reset();
    m_uniqueID = archive.ReadString();
    m_active = archive.ReadValue<int32_t>();
    const uint32_t count = ReadListCount(archive, kMinCaseBytes);
    for (uint32_t i = 0; i < count; ++i) {
        CArchiveNestingGuard guard;
        auto supportCase = std::make_unique<CParameterConditionalSupportCase>();
        supportCase->Serialize(archive);
        m_cases.push_back(std::move(supportCase));
    }
    if (ReadFlag(archive)) {
        m_communicationError = std::make_unique<CParameterCommError>();
        m_communicationError->Serialize(archive);
    }
    m_communicationErrorRef = archive.ReadString();
}

}  // namespace arvo
