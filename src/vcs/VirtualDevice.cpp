#include "vcs/VirtualDevice.h"

#include "core/ErrorHandling.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/ParameterSet.h"
#include "util/StdStr.h"
#include "util/XXMLFile.h"
#include "vcs/CommandGroupStandard_VCS.h"
#include "vcs/GatewayFactory_VCS.h"

#include <algorithm>
#include <array>
#include <new>

namespace arvo {

namespace {

constexpr const char* kAxisIdSetting = "AxisId";
constexpr std::array<uint8_t, 2> kAxisIdInitialValue = {1, 0};  // 16-bit 1, least significant byte first

const VirtualDeviceKindDefinition_VCS kKindDrive = {
    "DRIVE",
    "CVirtualDevice_Drive",
    {{"ARVO", "CGatewayDriveToArvo"}, {"ARVO P", "CGatewayDriveToBrel"}},
    {"ARVO", "ARVO P"},
    {},
    false};

const VirtualDeviceKindDefinition_VCS kKindDrive2 = {"VAVAD 2",
                                                     "CVirtualDevice_Drive2",
                                                     {{"ARVO", "CGatewayDrive2ToArvo"},
                                                      {"ARVO2", "CGatewayDrive2ToArvo2"},
                                                      {"ARVO4", "CGatewayDrive2ToArvo4"},
                                                      {"ORBIK", "CGatewayDrive2ToOrbik"},
                                                      {"VOSK", "CGatewayDrive2ToVosk"},
                                                      {"YELVO", "CGatewayDrive2ToYelvo"}},
                                                     {"ARVO", "ARVO2", "ARVO4", "ORBIK", "VOSK", "YELVO"},
                                                     {},
                                                     false};

const VirtualDeviceKindDefinition_VCS kKindDrive3 = {"DRIVE 3",
                                                     "CVirtualDevice_Drive3",
                                                     {{"ARVO3", "CGatewayDrive3ToArvo3"},
                                                      {"ARVO4", "CGatewayDrive3ToArvo4"},
                                                      {"ORBIK", "CGatewayDrive3ToOrbik"},
                                                      {"VOSK", "CGatewayDrive3ToVosk"},
                                                      {"YELVO", "CGatewayDrive3ToYelvo"},
                                                      {"PELIRA", "CGatewayDrive3ToPelira"}},
                                                     {"ARVO3", "ARVO4", "ORBIK", "VOSK", "YELVO"},
                                                     {"PELIRA"},
                                                     true};

const VirtualDeviceKindDefinition_VCS kKindController = {"CONTROLLER",
                                                         "CVirtualDevice_Controller",
                                                         {{"ARVO3", "CGatewayControllerToArvo3"},
                                                          {"ARVO4", "CGatewayControllerToArvo4"},
                                                          {"VOSK", "CGatewayControllerToVosk"},
                                                          {"YELVO", "CGatewayControllerToYelvo"},
                                                          {"PELIRA", "CGatewayControllerToPelira"}},
                                                         {"ARVO4", "VOSK", "YELVO"},
                                                         {"PELIRA"},
                                                         false};

// There is no AXIS gateway of its own for the YELVO: the VOSK one serves it.
const VirtualDeviceKindDefinition_VCS kKindAxis = {"AXIS",
                                                   "CVirtualDevice_Axis",
                                                   {{"ARVO3", "CGatewayAxisToArvo3"},
                                                    {"ARVO4", "CGatewayAxisToArvo4"},
                                                    {"VOSK", "CGatewayAxisToVosk"},
                                                    {"YELVO", "CGatewayAxisToVosk"},
                                                    {"PELIRA", "CGatewayAxisToPelira"}},
                                                   {"ARVO4", "VOSK", "YELVO"},
                                                   {"PELIRA"},
                                                   true};

const VirtualDeviceKindDefinition_VCS kKindPlc = {
    "PLC", "CVirtualDevice_Plc", {{"ARVO P", "CGatewayPlcToBrel"}}, {"ARVO P"}, {}, false};

const VirtualDeviceKindDefinition_VCS kKindPlc2 = {
    "PLC 2", "CVirtualDevice_Plc2", {{"ARVO2 P", "CGatewayPlc2ToBrel2"}}, {"ARVO2 P"}, {}, false};

const VirtualDeviceKindDefinition_VCS kKindServo = {
    "SERVO", "CVirtualDevice_Servo", {{"ZELTA", "CGatewayServoToZelta"}}, {"ZELTA"}, {}, false};

bool NamesEqualNoCase(const std::string& first, const char* second)
{
    return StringCompareNoCase(first.c_str(), second) == 0;
}

}  // namespace

CVirtualDevice::CVirtualDevice(const VirtualDeviceKindDefinition_VCS& kind,
                               std::unique_ptr<CCommandGroupStandard_VCS> group)
    : m_kind(&kind)
{
    CVirtualDevice::InitErrorHandling();
    m_group = std::move(group);
    SetName(kind.name);
}

CVirtualDevice::CVirtualDevice(const CVirtualDevice& other, std::unique_ptr<CCommandGroupStandard_VCS> group)
    : CVirtualDeviceBase(other), m_kind(other.m_kind)
{
    CVirtualDevice::InitErrorHandling();
    m_group = std::move(group);
    PlantGateway();
    CVirtualDevice::InitJournal(other.GetJournal());
}

// The group goes first: its commands refer to the gateway that the base part ends.
CVirtualDevice::~CVirtualDevice()
{
    m_group.reset();
}

template <class Kind>
std::unique_ptr<CVirtualDeviceBase> CVirtualDevice::CloneKind(const Kind& source)
{
    try {
        return std::make_unique<Kind>(source);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CVirtualDevice::InitDevices(CErrorInfo* errorInfo)
{
    bool allSucceeded = std::all_of(m_kind->initDevicesUntilFailure.begin(), m_kind->initDevicesUntilFailure.end(),
                                    [&](const char* name) { return InitDevice(name, errorInfo); });
    for (const char* name : m_kind->initDevicesAlways) {
        allSucceeded = InitDevice(name, errorInfo) && allSucceeded;
    }
    return allSucceeded;
}

const char* CVirtualDevice::FindGatewayClass(const std::string& deviceName) const
{
    for (const DeviceGatewayChoice_VCS& choice : m_kind->devices) {
        if (NamesEqualNoCase(deviceName, choice.deviceName)) {
            return choice.gatewayClass;
        }
    }
    return nullptr;
}

bool CVirtualDevice::IsDeviceNameSupported(const std::string& deviceName) const
{
    return FindGatewayClass(deviceName) != nullptr;
}

bool CVirtualDevice::InitGateway(const std::string& deviceName)
{
    // No command may keep the gateway that ends here, whatever the outcome.
    DeleteGateway();
    PlantGateway();

    const char* gatewayClass = FindGatewayClass(deviceName);
    if (gatewayClass == nullptr) {
        return false;
    }
    std::unique_ptr<CGateway> gateway;
    try {
        gateway = CGatewayFactory_VCS::CreateGateway(gatewayClass);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!gateway) {
        return false;
    }
    if (CParameterSet* settings = gateway->GetSettings()) {
        settings->Clear();
        if (m_kind->definesAxisId) {
            settings->DefineParameter(kAxisIdSetting, kAxisIdInitialValue.data(), kAxisIdInitialValue.size(), 0);
        }
    }
    SetGateway(std::move(gateway));
    PlantGateway();
    return true;
}

void CVirtualDevice::PlantGateway()
{
    if (m_group) {
        m_group->InitGateway(GetGateway());
    }
}

bool CVirtualDevice::GetCommandInfo(std::string* text)
{
    if (text == nullptr) {
        return false;
    }
    CXXMLFile document;
    CXXMLFile::CElement* root = document.GetRootElement();
    if (root == nullptr) {
        return false;
    }
    CXXMLFile::CElement* commandInfo = document.AddElement(root);
    if (commandInfo == nullptr) {
        return false;
    }
    commandInfo->SetName("CommandInfo");
    const bool groupWritten = m_group && m_group->WriteCommandInfo(&document, commandInfo) != nullptr;
    const bool textWritten = document.WriteToString(text);
    return groupWritten && textWritten;
}

bool CVirtualDevice::InitJournal(CCommandJournal* journal)
{
    CVirtualDeviceBase::InitJournal(journal);
    if (m_group) {
        m_group->InitJournal(journal);
    }
    return true;
}

bool CVirtualDevice::ResetJournal()
{
    CVirtualDeviceBase::ResetJournal();
    if (m_group) {
        m_group->ResetJournal();
    }
    return true;
}

bool CVirtualDevice::InitErrorHandling()
{
    CErrorHandling* errorHandling = GetErrorHandling();
    if (errorHandling == nullptr) {
        return false;
    }
    errorHandling->InitErrorProducer(k_Layer_Application, m_kind->name);
    return true;
}

CVirtualDevice_Drive::CVirtualDevice_Drive()
    : CVirtualDevice(kKindDrive, std::make_unique<CCommandGroupStandard_VCS_Drive>())
{}

CVirtualDevice_Drive::CVirtualDevice_Drive(const CVirtualDevice_Drive& other)
    : CVirtualDevice(other, std::make_unique<CCommandGroupStandard_VCS_Drive>())
{}

std::unique_ptr<CVirtualDeviceBase> CVirtualDevice_Drive::Clone() const
{
    return CloneKind(*this);
}

CVirtualDevice_Drive2::CVirtualDevice_Drive2()
    : CVirtualDevice(kKindDrive2, std::make_unique<CCommandGroupStandard_VCS_Drive2>())
{}

CVirtualDevice_Drive2::CVirtualDevice_Drive2(const CVirtualDevice_Drive2& other)
    : CVirtualDevice(other, std::make_unique<CCommandGroupStandard_VCS_Drive2>())
{}

std::unique_ptr<CVirtualDeviceBase> CVirtualDevice_Drive2::Clone() const
{
    return CloneKind(*this);
}

CVirtualDevice_Drive3::CVirtualDevice_Drive3()
    : CVirtualDevice(kKindDrive3, std::make_unique<CCommandGroupStandard_VCS_Drive3>())
{}

CVirtualDevice_Drive3::CVirtualDevice_Drive3(const CVirtualDevice_Drive3& other)
    : CVirtualDevice(other, std::make_unique<CCommandGroupStandard_VCS_Drive3>())
{}

std::unique_ptr<CVirtualDeviceBase> CVirtualDevice_Drive3::Clone() const
{
    return CloneKind(*this);
}

CVirtualDevice_Controller::CVirtualDevice_Controller()
    : CVirtualDevice(kKindController, std::make_unique<CCommandGroupStandard_VCS_Controller>())
{}

CVirtualDevice_Controller::CVirtualDevice_Controller(const CVirtualDevice_Controller& other)
    : CVirtualDevice(other, std::make_unique<CCommandGroupStandard_VCS_Controller>())
{}

std::unique_ptr<CVirtualDeviceBase> CVirtualDevice_Controller::Clone() const
{
    return CloneKind(*this);
}

CVirtualDevice_Axis::CVirtualDevice_Axis()
    : CVirtualDevice(kKindAxis, std::make_unique<CCommandGroupStandard_VCS_Axis>())
{}

CVirtualDevice_Axis::CVirtualDevice_Axis(const CVirtualDevice_Axis& other)
    : CVirtualDevice(other, std::make_unique<CCommandGroupStandard_VCS_Axis>())
{}

std::unique_ptr<CVirtualDeviceBase> CVirtualDevice_Axis::Clone() const
{
    return CloneKind(*this);
}

CVirtualDevice_Plc::CVirtualDevice_Plc() : CVirtualDevice(kKindPlc, std::make_unique<CCommandGroupStandard_VCS_Plc>())
{}

CVirtualDevice_Plc::CVirtualDevice_Plc(const CVirtualDevice_Plc& other)
    : CVirtualDevice(other, std::make_unique<CCommandGroupStandard_VCS_Plc>())
{}

std::unique_ptr<CVirtualDeviceBase> CVirtualDevice_Plc::Clone() const
{
    return CloneKind(*this);
}

CVirtualDevice_Plc2::CVirtualDevice_Plc2()
    : CVirtualDevice(kKindPlc2, std::make_unique<CCommandGroupStandard_VCS_Plc2>())
{}

CVirtualDevice_Plc2::CVirtualDevice_Plc2(const CVirtualDevice_Plc2& other)
    : CVirtualDevice(other, std::make_unique<CCommandGroupStandard_VCS_Plc2>())
{}

std::unique_ptr<CVirtualDeviceBase> CVirtualDevice_Plc2::Clone() const
{
    return CloneKind(*this);
}

CVirtualDevice_Servo::CVirtualDevice_Servo()
    : CVirtualDevice(kKindServo, std::make_unique<CCommandGroupStandard_VCS_Servo>())
{}

CVirtualDevice_Servo::CVirtualDevice_Servo(const CVirtualDevice_Servo& other)
    : CVirtualDevice(other, std::make_unique<CCommandGroupStandard_VCS_Servo>())
{}

std::unique_ptr<CVirtualDeviceBase> CVirtualDevice_Servo::Clone() const
{
    return CloneKind(*this);
}

}  // namespace arvo
