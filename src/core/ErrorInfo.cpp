// src/core/ErrorInfo.cpp
#include "core/ErrorInfo.h"

#include "core/ErrorText.h"
#include "platform/Archive.h"

namespace arvo {
namespace {

// Presence flags of the record: 1 when the object follows; a reader takes any nonzero value.
constexpr int32_t k_present = 1;
constexpr int32_t k_absent = 0;

// Loads or stores one optional owned object behind its presence flag; loading creates it anew.
template <typename T>
void SerializeOptional(CArchive& archive, std::unique_ptr<T>& object)
{
    if (archive.IsStoring()) {
        archive << (object ? k_present : k_absent);
        if (object)
            object->Serialize(archive);
        return;
    }
    object.reset();
    if (archive.ReadValue<int32_t>() != 0) {
        object = std::make_unique<T>();
        object->Serialize(archive);
    }
}

}  // namespace

CError::CError(uint32_t code, std::string text) : m_code(code), m_text(std::move(text))
{}

CError::~CError() = default;

std::unique_ptr<CError> CError::Clone() const
{
    return std::make_unique<CError>(m_code, m_text);
}

void CError::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << m_code << m_text;
    } else {
        archive >> m_code >> m_text;
    }
}

void CError::SetError(uint32_t code, std::string text)
{
    m_code = code;
    m_text = std::move(text);
}

CErrorProducer::~CErrorProducer() = default;

std::unique_ptr<CErrorProducer> CErrorProducer::Clone() const
{
    return std::make_unique<CErrorProducer>(*this);
}

void CErrorProducer::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << m_layer << m_producerName << m_commandName;
    } else {
        archive >> m_layer >> m_producerName >> m_commandName;
    }
}

void CErrorProducer::Init(int32_t layer, std::string producerName)
{
    m_layer = layer;
    m_producerName = std::move(producerName);
    m_commandName.clear();
}

CErrorInfo::CErrorInfo(const CErrorInfo& other)
{
    Assign(other);
}

CErrorInfo& CErrorInfo::operator=(const CErrorInfo& other)
{
    return Assign(other);
}

void CErrorInfo::Serialize(CArchive& archive)
{
    SerializeOptional(archive, m_error);
    SerializeOptional(archive, m_producer);
}

void CErrorInfo::SetError(uint32_t code, const CErrorProducer* producer)
{
    std::string text;
    GetErrorText(code, &text);
    m_error = std::make_unique<CError>(code, std::move(text));
    m_producer = producer != nullptr ? producer->Clone() : nullptr;
}

void CErrorInfo::SetErrorCode(uint32_t code)
{
    SetError(code, nullptr);
}

namespace {

// A part of one error info copied into the same part of another: into the object already there
// when both have one (its strings keep their storage, so a command that records the same kind of
// status on every call allocates nothing), else a new copy or none.
template <class Part>
void AssignPart(std::unique_ptr<Part>& target, const std::unique_ptr<Part>& source)
{
    if (!source) {
        target.reset();
    } else if (target) {
        *target = *source;
    } else {
        target = source->Clone();
    }
}

}  // namespace

void CErrorInfo::ReleaseParts()
{
    m_error.reset();
    m_producer.reset();
}

CErrorInfo& CErrorInfo::AssignParts(const CErrorInfo& other)
{
    if (&other == this)
        return *this;
    AssignPart(m_error, other.m_error);
    AssignPart(m_producer, other.m_producer);
    return *this;
}

std::unique_ptr<CErrorInfo> CErrorInfo::Clone() const
{
    return std::make_unique<CErrorInfo>(*this);
}

}  // namespace arvo
