// src/core/ParameterInfo.cpp
#include "core/ParameterInfo.h"

#include <algorithm>

namespace arvo {

namespace {

template <typename List>
auto FindByIndex(List& list, int32_t index) -> decltype(list.data())
{
    const auto found =
        std::find_if(list.begin(), list.end(), [index](const auto& entry) { return entry.GetIndex() == index; });
    return found == list.end() ? nullptr : &*found;
}

template <typename Entry, typename List>
void DefineByIndex(List& list, int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount,
                   bool visible, bool editable)
{
    Entry* entry = FindByIndex(list, index);
    if (entry == nullptr) {
        entry = &list.emplace_back();
    }
    entry->Define(index, name, typeCode, elementCount, visible, editable);
}

}  // namespace

CParameterInfo::~CParameterInfo() = default;

void CParameterInfo::AddParameter(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount,
                                  bool visible, bool editable)
{
    DefineByIndex<CParameter>(m_parameters, index, name, typeCode, elementCount, visible, editable);
}

void CParameterInfo::AddParameterEx(int32_t index, std::string_view name, uint32_t typeCode, bool visible,
                                    bool editable)
{
    AddParameter(index, name, typeCode, 1, visible, editable);
}

void CParameterInfo::AddReturnParameter(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount,
                                        bool visible)
{
    DefineByIndex<CReturnParameter>(m_returnParameters, index, name, typeCode, elementCount, visible, false);
}

void CParameterInfo::AddHiddenReturnParameter(int32_t index, std::string_view name, uint32_t typeCode)
{
    AddReturnParameter(index, name, typeCode, 1, false);
}

void CParameterInfo::Copy(const CParameterInfo& other)
{
    if (this == &other) {
        return;
    }
    m_parameters = other.m_parameters;
    m_returnParameters = other.m_returnParameters;
}

CParameter* CParameterInfo::FindParameter(int32_t index)
{
    return FindByIndex(m_parameters, index);
}

const CParameter* CParameterInfo::FindParameter(int32_t index) const
{
    return FindByIndex(m_parameters, index);
}

CReturnParameter* CParameterInfo::FindReturnParameter(int32_t index)
{
    return FindByIndex(m_returnParameters, index);
}

const CReturnParameter* CParameterInfo::FindReturnParameter(int32_t index) const
{
    return FindByIndex(m_returnParameters, index);
}

std::string CParameterInfo::GetParameterName(int32_t index) const
{
    const CParameter* entry = FindParameter(index);
    return entry ? entry->GetName() : std::string();
}

std::string CParameterInfo::GetReturnParameterName(int32_t index) const
{
    const CReturnParameter* entry = FindReturnParameter(index);
    return entry ? entry->GetName() : std::string();
}

std::string CParameterInfo::GetParameterValueText(int32_t index) const
{
    const CParameter* entry = FindParameter(index);
    return entry ? entry->GetValueText() : std::string();
}

std::string CParameterInfo::GetReturnParameterValueText(int32_t index) const
{
    const CReturnParameter* entry = FindReturnParameter(index);
    return entry ? entry->GetValueText() : std::string();
}

}  // namespace arvo
