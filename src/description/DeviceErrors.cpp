// src/description/DeviceErrors.cpp
#include "description/DeviceErrors.h"

#include "description/ParameterCommError.h"

#include <typeinfo>

namespace arvo {

namespace {

void CloneSolutions(const SolutionList& source, SolutionList& target)
{
    for (const auto& solution : source) {
        target.push_back(solution->Clone());
    }
}

// A member of exactly the base class is made anew and copied; any derived one clones itself.
template <typename Record>
std::unique_ptr<Record> CopyOf(const Record& source)
{
    if (typeid(source) != typeid(Record)) {
        return source.Clone();
    }
    auto copy = std::make_unique<Record>();
    copy->Copy(source);
    return copy;
}

template <typename Record>
std::unique_ptr<Record> NewCopy(const Record& source)
{
    auto copy = std::make_unique<Record>();
    copy->Copy(source);
    return copy;
}

}  // namespace

std::unique_ptr<CEddDeviceErrorSolution> CEddDeviceErrorSolution::Clone() const
{
    auto copy = std::make_unique<CEddDeviceErrorSolution>();
    copy->m_wizardType = m_wizardType;
    copy->m_enumEntryIDRefs = m_enumEntryIDRefs;
    return copy;
}

std::unique_ptr<CEddDeviceError> CEddDeviceError::Clone() const
{
    return NewCopy(*this);
}

void CEddDeviceError::Copy(const CEddDeviceError& other)
{
    if (&other == this) {
        return;
    }
    m_bit = other.m_bit;
    m_labels.Copy(other.m_labels);
    m_wizardKinds = other.m_wizardKinds;
}

std::unique_ptr<CEddDeviceErrorBitfield> CEddDeviceErrorBitfield::Clone() const
{
    return NewCopy(*this);
}

void CEddDeviceErrorBitfield::Copy(const CEddDeviceErrorBitfield& other)
{
    if (&other == this) {
        return;
    }
    m_errorRegister.Copy(other.m_errorRegister);
    m_warningMask.Copy(other.m_warningMask);
    m_errors.clear();
    for (const auto& error : other.m_errors) {
        m_errors.push_back(CopyOf(*error));
    }
}

std::unique_ptr<CEddDeviceErrorHistory> CEddDeviceErrorHistory::Clone() const
{
    return NewCopy(*this);
}

void CEddDeviceErrorHistory::Reset()
{
    m_uniqueID.clear();
    m_paramNumberOfErrors.Reset();
    m_paramFirstErrorBuffer.Reset();
    m_solutions.clear();
}

void CEddDeviceErrorHistory::Copy(const CEddDeviceErrorHistory& other)
{
    if (&other == this) {
        return;
    }
    Reset();
    m_uniqueID = other.m_uniqueID;
    m_paramNumberOfErrors.Copy(other.m_paramNumberOfErrors);
    m_paramFirstErrorBuffer.Copy(other.m_paramFirstErrorBuffer);
    CloneSolutions(other.m_solutions, m_solutions);
}

std::unique_ptr<CEddDeviceDiagnosisHistory> CEddDeviceDiagnosisHistory::Clone() const
{
    return NewCopy(*this);
}

void CEddDeviceDiagnosisHistory::Reset()
{
    m_uniqueID.clear();
    m_paramMaximumMessages.Reset();
    m_paramNewestMessage.Reset();
    m_paramLastMessage.Reset();
    m_paramFirstMessageBuffer.Reset();
    m_solutions.clear();
}

void CEddDeviceDiagnosisHistory::Copy(const CEddDeviceDiagnosisHistory& other)
{
    if (&other == this) {
        return;
    }
    Reset();
    m_uniqueID = other.m_uniqueID;
    m_paramMaximumMessages.Copy(other.m_paramMaximumMessages);
    m_paramNewestMessage.Copy(other.m_paramNewestMessage);
    m_paramLastMessage.Copy(other.m_paramLastMessage);
    m_paramFirstMessageBuffer.Copy(other.m_paramFirstMessageBuffer);
    CloneSolutions(other.m_solutions, m_solutions);
}

void CDeviceErrors::Copy(const CDeviceErrors& other)
{
    if (&other == this) {
        return;
    }
    Clear();
    for (const auto& bitfield : other.m_bitfields) {
        m_bitfields.push_back(CopyOf(*bitfield));
    }
    for (const auto& history : other.m_histories) {
        m_histories.push_back(CopyOf(*history));
    }
}

void CDeviceErrors::Clear()
{
    m_bitfields.clear();
    m_histories.clear();
}

CCommErrors::CCommErrors() = default;
CCommErrors::~CCommErrors() = default;

void CCommErrors::Clear()
{
    m_errors.clear();
}

}  // namespace arvo
