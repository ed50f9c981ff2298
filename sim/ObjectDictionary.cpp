// sim/ObjectDictionary.cpp
#include "sim/ObjectDictionary.h"

namespace arvosim {

size_t NumberWidth(EDataType type)
{
    switch (type) {
    case EDataType::U8:
    case EDataType::I8:
        return 1;
    case EDataType::U16:
    case EDataType::I16:
        return 2;
    case EDataType::U32:
    case EDataType::I32:
        return 4;
    default:
        return 0;
    }
}

std::vector<uint8_t> NumberBytes(EDataType type, int64_t value)
{
    std::vector<uint8_t> bytes(NumberWidth(type));
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    }
    return bytes;
}

bool CObjectDictionary::IsNumber(EDataType type)
{
    return NumberWidth(type) != 0;
}

CObjectDictionary::CObjectDictionary(std::span<const SObjectDefinition> table)
{
    for (const SObjectDefinition& definition : table) {
        SObject object{&definition, DefaultBytes(definition), {}};
        object.kept = object.value;
        m_objects[Key(definition.index, definition.subIndex)] = std::move(object);
        m_indices.insert(definition.index);
    }
}

std::vector<uint8_t> CObjectDictionary::DefaultBytes(const SObjectDefinition& definition)
{
    if (IsNumber(definition.type)) {
        return NumberBytes(definition.type, definition.value);
    }
    std::vector<uint8_t> bytes(definition.text.begin(), definition.text.end());
    if (definition.type == EDataType::Domain) {
        bytes.resize(definition.size, 0);  // a domain keeps its full length, zero-filled
    }
    return bytes;
}

EAbortCode CObjectDictionary::Find(uint16_t index, uint8_t subIndex, const SObject*& object) const
{
    const auto found = m_objects.find(Key(index, subIndex));
    if (found != m_objects.end()) {
        object = &found->second;
        return EAbortCode::None;
    }
    return m_indices.count(index) != 0 ? EAbortCode::SubIndexMissing : EAbortCode::ObjectMissing;
}

CObjectDictionary::SObject* CObjectDictionary::FindMutable(uint16_t index, uint8_t subIndex)
{
    const auto found = m_objects.find(Key(index, subIndex));
    return found == m_objects.end() ? nullptr : &found->second;
}

const SObjectDefinition* CObjectDictionary::Definition(uint16_t index, uint8_t subIndex) const
{
    const SObject* object = nullptr;
    return Find(index, subIndex, object) == EAbortCode::None ? object->definition : nullptr;
}

size_t CObjectDictionary::SizeOf(uint16_t index, uint8_t subIndex) const
{
    const SObject* object = nullptr;
    return Find(index, subIndex, object) == EAbortCode::None ? object->value.size() : 0;
}

EAbortCode CObjectDictionary::Read(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) const
{
    const SObject* object = nullptr;
    if (const EAbortCode code = Find(index, subIndex, object); code != EAbortCode::None) {
        return code;
    }
    if (object->definition->access == EAccess::WriteOnly) {
        return EAbortCode::WriteOnly;
    }
    bytes = object->value;
    return EAbortCode::None;
}

EAbortCode CObjectDictionary::CheckWrite(uint16_t index, uint8_t subIndex, size_t size) const
{
    const SObject* object = nullptr;
    if (const EAbortCode code = Find(index, subIndex, object); code != EAbortCode::None) {
        return code;
    }
    const SObjectDefinition& definition = *object->definition;
    if (definition.access == EAccess::ReadOnly || definition.access == EAccess::Const) {
        return EAbortCode::ReadOnly;
    }
    const bool fits = IsNumber(definition.type) ? size == NumberWidth(definition.type) : size <= definition.size;
    if (!fits) {
        return EAbortCode::LengthMismatch;
    }
    // A PDO mapping entry changes only while the object maps nothing (its sub-index 0 is 0).
    if (IsPdoMapping(index) && subIndex != 0 && m_objects.count(Key(index, 0)) != 0 && Get(index, 0) != 0) {
        return EAbortCode::WrongDeviceState;
    }
    return EAbortCode::None;
}

EAbortCode CObjectDictionary::Write(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    if (const EAbortCode code = CheckWrite(index, subIndex, bytes.size()); code != EAbortCode::None) {
        return code;
    }
    SetBytes(index, subIndex, bytes);
    return EAbortCode::None;
}

int64_t DecodeNumber(EDataType type, std::span<const uint8_t> bytes)
{
    uint64_t raw = 0;
    for (size_t i = 0; i < bytes.size() && i < 8; ++i) {
        raw |= uint64_t(bytes[i]) << (8 * i);
    }
    switch (type) {
    case EDataType::I8:
        return static_cast<int8_t>(raw);
    case EDataType::I16:
        return static_cast<int16_t>(raw);
    case EDataType::I32:
        return static_cast<int32_t>(raw);
    default:
        return static_cast<int64_t>(raw);
    }
}

int64_t CObjectDictionary::Get(uint16_t index, uint8_t subIndex) const
{
    const auto found = m_objects.find(Key(index, subIndex));
    if (found == m_objects.end() || !IsNumber(found->second.definition->type)) {
        return 0;
    }
    return DecodeNumber(found->second.definition->type, found->second.value);
}

void CObjectDictionary::Set(uint16_t index, uint8_t subIndex, int64_t value)
{
    if (SObject* object = FindMutable(index, subIndex); object && IsNumber(object->definition->type)) {
        object->value = NumberBytes(object->definition->type, value);
    }
}

void CObjectDictionary::SetBytes(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    SObject* object = FindMutable(index, subIndex);
    if (!object) {
        return;
    }
    object->value.assign(bytes.begin(), bytes.end());
    if (object->definition->type == EDataType::Domain) {
        object->value.resize(object->definition->size, 0);
    }
}

void CObjectDictionary::StorePersistent()
{
    for (auto& [key, object] : m_objects) {
        if (object.definition->persistent) {
            object.kept = object.value;
        }
    }
}

void CObjectDictionary::LoadPersistent()
{
    for (auto& [key, object] : m_objects) {
        object.value = object.definition->persistent ? object.kept : DefaultBytes(*object.definition);
    }
}

void CObjectDictionary::RestoreDefaults()
{
    for (auto& [key, object] : m_objects) {
        if (object.definition->persistent) {
            object.value = DefaultBytes(*object.definition);
            object.kept = object.value;
        }
    }
}

}  // namespace arvosim
