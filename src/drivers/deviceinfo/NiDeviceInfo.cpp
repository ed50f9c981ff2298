// src/drivers/deviceinfo/NiDeviceInfo.cpp
#include "drivers/deviceinfo/NiDeviceInfo.h"

#include "drivers/deviceinfo/DeviceInfoClassChain.h"

namespace arvo {

namespace {

constexpr const char* k_NiCanClass = "CNiCanDeviceInfo";
constexpr const char* k_NiXnetClass = "CNiXnetDeviceInfo";

}  // namespace

CNiDeviceInfo::CNiDeviceInfo() : m_classChain("-")
{
    CNiDeviceInfo::AddClassName();
}

CNiDeviceInfo::~CNiDeviceInfo() = default;

void CNiDeviceInfo::AddClassName()
{
    PrependToClassChain("CNiDeviceInfo");
}

void CNiDeviceInfo::PrependToClassChain(const char* className)
{
    PrependClassName(m_classChain, className);
}

bool CNiDeviceInfo::DeviceInfoIsKindOf(const std::string& name) const
{
    return ClassChainIsKindOf(m_classChain, name);
}

std::string CNiDeviceInfo::DeviceInfoTypeName() const
{
    return ClassChainTypeName(m_classChain);
}

std::string CNiDeviceInfo::GetDeviceName() const
{
    return NumberedDeviceName(m_name, m_number);
}

bool CNiDeviceInfo::SetTexts(const std::string& name, const std::string& boardType, const std::string& transceiver)
{
    m_name = name;
    m_boardType = boardType;
    m_transceiver = transceiver;
    return true;
}

bool CNiDeviceInfo::AddChannelName(const std::string& channelName)
{
    m_channelNames.push_back(channelName);
    return true;
}

void CNiDeviceInfo::CopyRootMembersTo(CNiDeviceInfo& target) const
{
    target.m_name = m_name;
    target.m_boardType = m_boardType;
    target.m_transceiver = m_transceiver;
    target.m_number = m_number;
    target.m_channelNames = m_channelNames;
}

CNiCanDeviceInfo::CNiCanDeviceInfo()
{
    CNiCanDeviceInfo::AddClassName();
}

std::unique_ptr<CNiDeviceInfo> CNiCanDeviceInfo::Clone() const
{
    auto clone = std::make_unique<CNiCanDeviceInfo>();
    CopyRootMembersTo(*clone);
    return clone;
}

void CNiCanDeviceInfo::AddClassName()
{
    PrependToClassChain(k_NiCanClass);
}

bool CNiCanDeviceInfo::CopyFrom(const CNiDeviceInfo& other)
{
    return other.DeviceInfoIsKindOf(k_NiCanClass);  // the class declares no members to copy
}

bool CNiCanDeviceInfo::IsEqual(const CNiDeviceInfo& other) const
{
    return other.DeviceInfoIsKindOf(k_NiCanClass);
}

CNiXnetDeviceInfo::CNiXnetDeviceInfo()
{
    CNiXnetDeviceInfo::AddClassName();
}

std::unique_ptr<CNiDeviceInfo> CNiXnetDeviceInfo::Clone() const
{
    auto clone = std::make_unique<CNiXnetDeviceInfo>();
    CopyRootMembersTo(*clone);
    return clone;
}

void CNiXnetDeviceInfo::AddClassName()
{
    PrependToClassChain(k_NiXnetClass);
}

bool CNiXnetDeviceInfo::CopyFrom(const CNiDeviceInfo& other)
{
    return other.DeviceInfoIsKindOf(k_NiXnetClass);
}

bool CNiXnetDeviceInfo::IsEqual(const CNiDeviceInfo& other) const
{
    return other.DeviceInfoIsKindOf(k_NiXnetClass);
}

}  // namespace arvo
