// src/dcs/DeviceFamilyBase.cpp
#include "dcs/DeviceFamilyBase.h"

#include "core/Gateway.h"
#include "core/ParameterSet.h"
#include "dcs/CommandGroupBase_DCS.h"
#include "dcs/LowerLayerFactory.h"
#include "ps/ProtocolStackManagerBase.h"
#include "util/NameSelection.h"
#include "util/XXMLFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace arvo {

namespace {

const SDeviceStack* FindFamilyStack(const SDeviceFamily& family, const std::string& protocolStackName)
{
    auto found = std::find_if(family.stacks.begin(), family.stacks.end(), [&](const SDeviceStack& stack) {
        return IsSameName(stack.protocolStackName, protocolStackName);
    });
    return found == family.stacks.end() ? nullptr : &*found;
}

bool DefineSetting(CParameterSet& settings, const SDeviceGatewaySetting& setting)
{
    std::array<uint8_t, sizeof(uint32_t)> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(setting.initialValue >> (8 * i));
    }
    const uint32_t width = std::min<uint32_t>(setting.width, static_cast<uint32_t>(bytes.size()));
    return settings.DefineParameter(setting.name, bytes.data(), width, 0);
}

}  // namespace

CDeviceFamilyBase::CDeviceFamilyBase(const SDeviceFamily& family) : m_family(family)
{
    CDeviceFamilyBase::InitErrorHandling();
    m_group = m_family.createGroup();
    SetName(m_family.deviceName);
}

CDeviceFamilyBase::CDeviceFamilyBase(const CDeviceFamilyBase& other) : CDeviceBase(other), m_family(other.m_family)
{
    CDeviceFamilyBase::InitErrorHandling();
    m_group = m_family.createGroup();
    SetName(other.GetName());
    if (m_group) {
        m_group->InitJournal(GetJournal());
        m_group->InitGateway(GetGateway());
    }
}

// The group goes first: its commands point to the gateway that the base deletes.
CDeviceFamilyBase::~CDeviceFamilyBase()
{
    m_group.reset();
}

bool CDeviceFamilyBase::InitProtocolStacks(CErrorInfo* errorInfo)
{
    bool result = true;
    for (const SDeviceStack& stack : m_family.stacks) {
        if (!InitProtocolStack(stack.protocolStackName, errorInfo)) {
            result = false;
            if (m_family.stopAtFirstFailedStack) {
                break;
            }
        }
    }
    return result;
}

bool CDeviceFamilyBase::InitGateway(std::string protocolStackName)
{
    SetGateway(nullptr);
    if (m_group) {
        m_group->InitGateway(nullptr);
    }
    std::unique_ptr<CGateway> gateway;
    if (!CreateGateway(m_family, protocolStackName, gateway)) {
        return false;
    }
    SetGateway(std::move(gateway));
    InitGatewayParameters();
    if (m_group) {
        m_group->InitGateway(GetGateway());
    }
    return true;
}

bool CDeviceFamilyBase::InitDefaultProtocolStackSettings(CProtocolStackManagerBase* manager,
                                                         std::string protocolStackName, std::string interfaceName)
{
    if (manager == nullptr) {
        return false;
    }
    for (const SDefaultSettingsRule& rule : m_family.defaultRules) {
        const std::string& tested =
            rule.test == SDefaultSettingsRule::Test::kProtocolStack ? protocolStackName : interfaceName;
        if (tested != rule.text) {
            continue;
        }
        if (rule.baudrate == 0) {
            return false;
        }
        return manager->SetDefaultProtocolStackSettings(std::move(protocolStackName), std::move(interfaceName),
                                                        rule.baudrate, k_DefaultProtocolStackTimeoutMs, nullptr);
    }
    return false;
}

void CDeviceFamilyBase::InitJournal(CCommandJournal* journal)
{
    CDeviceBase::InitJournal(journal);
    if (m_group) {
        m_group->InitJournal(journal);
    }
}

void CDeviceFamilyBase::ResetJournal()
{
    CDeviceBase::ResetJournal();
    if (m_group) {
        m_group->ResetJournal();
    }
}

bool CDeviceFamilyBase::GetCommandInfo(std::string* text)
{
    if (text == nullptr) {
        return false;
    }
    CXXMLFile document;
    CXXMLFile::CElement* info = document.AddElement(document.GetRootElement());
    if (info == nullptr) {
        return false;
    }
    info->SetName("CommandInfo");
    bool result = true;
    if (m_group) {
        bool allSetsWritten = false;
        const bool groupWritten = m_group->WriteCommandInfo(&document, info, &allSetsWritten) != nullptr;
        result = groupWritten && (allSetsWritten || !m_family.commandInfoNeedsAllSets);
    }
    return document.WriteToString(text) && result;
}

bool CDeviceFamilyBase::InitErrorHandling()
{
    return InitErrorProducer(m_family.producerName);
}

bool CDeviceFamilyBase::IsProtocolStackNameSupported(std::string protocolStackName) const
{
    return FindStack(protocolStackName) != nullptr;
}

bool CDeviceFamilyBase::InitGatewayParameters()
{
    CGateway* gateway = GetGateway();
    CParameterSet* settings = gateway ? gateway->GetSettings() : nullptr;
    if (settings == nullptr || !settings->Clear()) {
        return false;
    }
    return std::all_of(m_family.settings.begin(), m_family.settings.end(),
                       [settings](const SDeviceGatewaySetting& setting) { return DefineSetting(*settings, setting); });
}

bool CDeviceFamilyBase::GetProtocolStackNames(const SDeviceFamily& family, std::vector<std::string>& names)
{
    for (const SDeviceStack& stack : family.stacks) {
        names.emplace_back(stack.protocolStackName);
    }
    return true;
}

bool CDeviceFamilyBase::CreateGateway(const SDeviceFamily& family, const std::string& protocolStackName,
                                      std::unique_ptr<CGateway>& gateway)
{
    const SDeviceStack* stack = FindFamilyStack(family, protocolStackName);
    if (stack == nullptr) {
        return false;
    }
    std::unique_ptr<CGateway> created = CLowerLayerFactory::CreateGateway(stack->gatewayClassName);
    if (!created) {
        return false;
    }
    gateway = std::move(created);
    return true;
}

const SDeviceStack* CDeviceFamilyBase::FindStack(const std::string& protocolStackName) const
{
    return FindFamilyStack(m_family, protocolStackName);
}

}  // namespace arvo
