// src/ps/ProtocolStacks.cpp
#include "ps/ProtocolStacks.h"

#include "catalogue/Command_PS_CANopen.h"
#include "catalogue/Command_PS_DravoSerialV1.h"
#include "catalogue/Command_PS_DravoSerialV2.h"
#include "catalogue/Command_PS_EtherCAT.h"
#include "catalogue/Command_PS_InfoteamSerial.h"
#include "core/ProtocolStackCommandIds.h"
#include "ps/ProtocolGatewayFactory.h"
#include "ps/ProtocolNames.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace arvo {

namespace {

constexpr uint32_t k_SerialDefaultBaudrate = 115200;
constexpr uint32_t k_SerialDefaultTimeoutMs = 500;
constexpr uint32_t k_InfoteamSettleTimeMs = 5000;

const std::vector<uint32_t> k_DravoSerialV1Baudrates = {9600, 14400, 19200, 38400, 57600, 115200};
const std::vector<uint32_t> k_InfoteamBaudrates = {115200};

const std::vector<std::string> k_RS232Only = {"RS232"};
const std::vector<std::string> k_DravoSerialV2Interfaces = {"RS232", "USB", "IPC"};
const std::vector<std::string> k_EtherCATInterfaces = {"Socket", "TwinCAT"};
const std::vector<std::string> k_EtherCATDevices = {"ARVO3", "ARVO4"};

const std::initializer_list<uint32_t> k_DravoSerialV1Commands = {
    k_Command_DravoSerialV1Protocol, k_Command_DravoSerialV1SendFrame, k_Command_DravoSerialV1AbortProtocol};
const std::initializer_list<uint32_t> k_DravoSerialV2Commands = {k_Command_DravoSerialV2Protocol,
                                                                 k_Command_DravoSerialV2AbortProtocol};
const std::initializer_list<uint32_t> k_CANopenCommands = {
    k_Command_CANopenInitiateSdoUpload,  k_Command_CANopenUploadSdoSegment, k_Command_CANopenInitiateSdoDownload,
    k_Command_CANopenDownloadSdoSegment, k_Command_CANopenAbortSdoTransfer, k_Command_CANopenNetworkIndication,
    k_Command_CANopenSendNmtService,     k_Command_CANopenSendCanFrame,     k_Command_CANopenRequestCanFrame,
    k_Command_CANopenSendLssFrame,       k_Command_CANopenReadLssFrame};
const std::initializer_list<uint32_t> k_InfoteamCommands = {
    k_Command_InfoteamSerialProtocol, k_Command_InfoteamSerialOpCodeProtocol, k_Command_InfoteamSerialAbortProtocol,
    k_Command_InfoteamSerialSendChunk, k_Command_InfoteamSerialReceiveData};
const std::initializer_list<uint32_t> k_EtherCATCommands = {
    k_Command_EtherCatSdoDownloadExpeditedRequest, k_Command_EtherCatSdoDownloadExpeditedResponse,
    k_Command_EtherCatSdoUploadExpeditedRequest,   k_Command_EtherCatSdoUploadExpeditedResponse,
    k_Command_EtherCatSdoDownloadNormalRequest,    k_Command_EtherCatSdoDownloadNormalResponse,
    k_Command_EtherCatSdoDownloadSegmentRequest,   k_Command_EtherCatSdoDownloadSegmentResponse,
    k_Command_EtherCatSdoUploadNormalRequest,      k_Command_EtherCatSdoUploadNormalResponse,
    k_Command_EtherCatSdoUploadSegmentRequest,     k_Command_EtherCatSdoUploadSegmentResponse,
    k_Command_EtherCatAbortSdoTransferRequest};

// The prebuilt commands of one stack, defined by the catalogue class of its protocol.
template <class Command>
std::vector<std::unique_ptr<CCommandRoot>> BuildCommands(std::initializer_list<uint32_t> ids)
{
    std::vector<std::unique_ptr<CCommandRoot>> commands;
    for (uint32_t id : ids) {
        auto command = std::make_unique<Command>();
        command->InitCommand(id);
        commands.push_back(std::move(command));
    }
    return commands;
}

bool IsExactName(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> CANopenInterfaceNames()
{
    std::vector<std::string> names;
    GetCANopenInterfaceNames(names);
    return names;
}

std::vector<std::string> CANopenDeviceNames()
{
    std::vector<std::string> names;
    GetCANopenDeviceNames(names);
    return names;
}

// The serial stacks run only on their own path: a device name asks for what they cannot do.
bool InitSerialStackDevice(const std::string& deviceName)
{
    return deviceName.empty();
}

void ApplySerialDefaults(CInterfaceManagerBase& manager, const std::string& interfaceName,
                         const std::vector<uint32_t>& baudrates)
{
    // Defaults only: an interface that keeps its own selection and settings still serves the stack.
    (void)manager.SetBaudrateSelection(interfaceName, baudrates, nullptr);
    (void)manager.InitPortSettings(interfaceName, k_SerialDefaultBaudrate, k_SerialDefaultTimeoutMs, nullptr);
}

// The gateway whose class name is fixed for one interface name; null for any other name.
std::unique_ptr<CGatewayPStoI> FixedGateway(const std::string& interfaceName, std::string_view expectedInterface,
                                            std::string_view className)
{
    if (!IsSameProtocolName(interfaceName, expectedInterface)) {
        return nullptr;
    }
    return CProtocolGatewayFactory::CreateInterfaceGateway(className);
}

}  // namespace

// ---- DRAVO_RS232 ----

CProtocolStack_DravoSerialV1::CProtocolStack_DravoSerialV1()
{
    SetName(k_ProtocolStack_DravoSerialV1);
    SetPrebuiltCommands(BuildCommands<CCommand_PS_DravoSerialV1>(k_DravoSerialV1Commands));
    CProtocolStack_DravoSerialV1::InitErrorHandling();
}

// The hot-plug thread calls into the stack; it ends before the stack's own parts go.
CProtocolStack_DravoSerialV1::~CProtocolStack_DravoSerialV1()
{
    DeletePlugInManager();
}

std::unique_ptr<CProtocolStackBase> CProtocolStack_DravoSerialV1::Clone() const
{
    auto clone = std::make_unique<CProtocolStack_DravoSerialV1>();
    clone->CopyFrom(*this);
    return clone;
}

bool CProtocolStack_DravoSerialV1::InitDevice(const std::string& deviceName, const std::string& /*deviceStackName*/,
                                              CErrorInfo* /*errorInfo*/)
{
    return InitSerialStackDevice(deviceName);
}

bool CProtocolStack_DravoSerialV1::InitInterfaces(CErrorInfo* errorInfo)
{
    return InitInterfacesInOrder(k_RS232Only, true, errorInfo);
}

bool CProtocolStack_DravoSerialV1::InitGateway(const std::string& interfaceName)
{
    SetGatewayPStoI(FixedGateway(interfaceName, "RS232", k_GatewayDravoSerialV1ToRS232));
    return GetGatewayPStoI() != nullptr;
}

bool CProtocolStack_DravoSerialV1::InitReverseGateway(const std::string& /*deviceName*/)
{
    SetGatewayPStoDCS(nullptr);
    return false;
}

bool CProtocolStack_DravoSerialV1::GetCommandInfo(std::string& text)
{
    return WritePrebuiltCommandInfo(text);
}

bool CProtocolStack_DravoSerialV1::InitErrorHandling()
{
    return InitStackErrorProducer("ProtocolStack_DravoSerialV1");
}

bool CProtocolStack_DravoSerialV1::IsInterfaceNameSupported(const std::string& interfaceName) const
{
    return ContainsProtocolName(k_RS232Only, interfaceName);
}

void CProtocolStack_DravoSerialV1::ApplyInterfaceDefaults(CInterfaceManagerBase& manager,
                                                          const std::string& interfaceName)
{
    ApplySerialDefaults(manager, interfaceName, k_DravoSerialV1Baudrates);
}

// ---- DRAVO SERIAL V2 ----

CProtocolStack_DravoSerialV2::CProtocolStack_DravoSerialV2()
{
    SetName(k_ProtocolStack_DravoSerialV2);
    SetPrebuiltCommands(BuildCommands<CCommand_PS_DravoSerialV2>(k_DravoSerialV2Commands));
    CProtocolStack_DravoSerialV2::InitErrorHandling();
}

// The hot-plug thread calls into the stack; it ends before the stack's own parts go.
CProtocolStack_DravoSerialV2::~CProtocolStack_DravoSerialV2()
{
    DeletePlugInManager();
}

std::unique_ptr<CProtocolStackBase> CProtocolStack_DravoSerialV2::Clone() const
{
    auto clone = std::make_unique<CProtocolStack_DravoSerialV2>();
    clone->CopyFrom(*this);
    return clone;
}

bool CProtocolStack_DravoSerialV2::InitInterfaces(CErrorInfo* errorInfo)
{
    return InitInterfacesInOrder(k_DravoSerialV2Interfaces, true, errorInfo);
}

bool CProtocolStack_DravoSerialV2::InitGateway(const std::string& interfaceName)
{
    std::unique_ptr<CGatewayPStoI> gateway;
    CreateDravoSerialV2Gateway(interfaceName, gateway);
    SetGatewayPStoI(std::move(gateway));
    return GetGatewayPStoI() != nullptr;
}

bool CProtocolStack_DravoSerialV2::InitReverseGateway(const std::string& /*deviceName*/)
{
    SetGatewayPStoDCS(nullptr);
    return false;
}

bool CProtocolStack_DravoSerialV2::GetCommandInfo(std::string& text)
{
    return WritePrebuiltCommandInfo(text);
}

bool CProtocolStack_DravoSerialV2::InitErrorHandling()
{
    return InitStackErrorProducer("ProtocolStack_DravoSerialV2");
}

bool CProtocolStack_DravoSerialV2::IsInterfaceNameSupported(const std::string& interfaceName) const
{
    return ContainsProtocolName(k_DravoSerialV2Interfaces, interfaceName);
}

// ---- CANopen ----

CProtocolStack_CANopen::CProtocolStack_CANopen()
{
    SetName(k_ProtocolStack_CANopen);
    SetPrebuiltCommands(BuildCommands<CCommand_PS_CANopen>(k_CANopenCommands));
    CProtocolStack_CANopen::InitErrorHandling();
}

CProtocolStack_CANopen::~CProtocolStack_CANopen() = default;

std::unique_ptr<CProtocolStackBase> CProtocolStack_CANopen::Clone() const
{
    auto clone = std::make_unique<CProtocolStack_CANopen>();
    clone->CopyFrom(*this);
    return clone;
}

bool CProtocolStack_CANopen::InitInterfaces(CErrorInfo* errorInfo)
{
    return InitInterfacesInOrder(CANopenInterfaceNames(), true, errorInfo);
}

bool CProtocolStack_CANopen::InitGateway(const std::string& interfaceName)
{
    // A CAN interface may carry a suffix after "_" (the card's own name); the vendor part picks.
    const std::string vendorPart = interfaceName.substr(0, interfaceName.find('_'));
    std::unique_ptr<CGatewayPStoI> gateway;
    if (!vendorPart.empty()) {
        CreateCANopenGateway(vendorPart, gateway);
    }
    SetGatewayPStoI(std::move(gateway));
    return GetGatewayPStoI() != nullptr;
}

bool CProtocolStack_CANopen::InitReverseGateway(const std::string& deviceName)
{
    std::unique_ptr<CGatewayPStoDCS> gateway;
    CreateCANopenReverseGateway(deviceName, gateway);
    SetGatewayPStoDCS(std::move(gateway));
    return GetGatewayPStoDCS() != nullptr;
}

bool CProtocolStack_CANopen::GetCommandInfo(std::string& text)
{
    return WritePrebuiltCommandInfo(text);
}

bool CProtocolStack_CANopen::InitErrorHandling()
{
    return InitStackErrorProducer("ProtocolStack_CANopen");
}

bool CProtocolStack_CANopen::IsInterfaceNameSupported(const std::string& interfaceName) const
{
    return ContainsProtocolName(CANopenInterfaceNames(), interfaceName);
}

bool CProtocolStack_CANopen::IsDeviceNameSupported(const std::string& deviceName) const
{
    return ContainsProtocolName(CANopenDeviceNames(), deviceName);
}

// ---- INFOTEAM SERIAL ----

CProtocolStack_InfoteamSerial::CProtocolStack_InfoteamSerial()
{
    SetName(k_ProtocolStack_InfoteamSerial);
    SetPrebuiltCommands(BuildCommands<CCommand_PS_InfoteamSerial>(k_InfoteamCommands));
    CProtocolStack_InfoteamSerial::InitErrorHandling();
}

// The hot-plug thread calls into the stack; it ends before the stack's own parts go.
CProtocolStack_InfoteamSerial::~CProtocolStack_InfoteamSerial()
{
    DeletePlugInManager();
}

std::unique_ptr<CProtocolStackBase> CProtocolStack_InfoteamSerial::Clone() const
{
    auto clone = std::make_unique<CProtocolStack_InfoteamSerial>();
    clone->CopyFrom(*this);
    clone->CreatePlugInManager(k_InfoteamSettleTimeMs);
    return clone;
}

bool CProtocolStack_InfoteamSerial::InitDevice(const std::string& deviceName, const std::string& /*deviceStackName*/,
                                               CErrorInfo* /*errorInfo*/)
{
    return InitSerialStackDevice(deviceName);
}

bool CProtocolStack_InfoteamSerial::InitInterfaces(CErrorInfo* errorInfo)
{
    return InitInterfacesInOrder(k_RS232Only, true, errorInfo);
}

bool CProtocolStack_InfoteamSerial::InitGateway(const std::string& interfaceName)
{
    SetGatewayPStoI(FixedGateway(interfaceName, "RS232", k_GatewayInfoteamSerialToRS232));
    return GetGatewayPStoI() != nullptr;
}

bool CProtocolStack_InfoteamSerial::InitReverseGateway(const std::string& /*deviceName*/)
{
    SetGatewayPStoDCS(nullptr);
    return false;
}

bool CProtocolStack_InfoteamSerial::GetCommandInfo(std::string& text)
{
    return WritePrebuiltCommandInfo(text);
}

bool CProtocolStack_InfoteamSerial::InitErrorHandling()
{
    return InitStackErrorProducer("ProtocolStack_InfoteamSerial");
}

bool CProtocolStack_InfoteamSerial::IsInterfaceNameSupported(const std::string& interfaceName) const
{
    return ContainsProtocolName(k_RS232Only, interfaceName);
}

void CProtocolStack_InfoteamSerial::ApplyInterfaceDefaults(CInterfaceManagerBase& manager,
                                                           const std::string& interfaceName)
{
    ApplySerialDefaults(manager, interfaceName, k_InfoteamBaudrates);
}

// ---- EtherCAT-CoE ----

CProtocolStack_EtherCAT::CProtocolStack_EtherCAT()
{
    SetName(k_ProtocolStack_EtherCAT);
    SetPrebuiltCommands(BuildCommands<CCommand_PS_EtherCAT>(k_EtherCATCommands));
    CProtocolStack_EtherCAT::InitErrorHandling();
}

CProtocolStack_EtherCAT::~CProtocolStack_EtherCAT() = default;

std::unique_ptr<CProtocolStackBase> CProtocolStack_EtherCAT::Clone() const
{
    auto clone = std::make_unique<CProtocolStack_EtherCAT>();
    clone->CopyFrom(*this);
    return clone;
}

bool CProtocolStack_EtherCAT::InitInterfaces(CErrorInfo* errorInfo)
{
    return InitInterfacesInOrder(k_EtherCATInterfaces, false, errorInfo);
}

bool CProtocolStack_EtherCAT::InitGateway(const std::string& interfaceName)
{
    const bool twinCat = IsSameProtocolName(interfaceName, "TwinCAT");
    SetGatewayPStoI(CProtocolGatewayFactory::CreateInterfaceGateway(twinCat ? k_GatewayEtherCATToTwinCAT
                                                                            : k_GatewayEtherCATToSocket));
    return GetGatewayPStoI() != nullptr;
}

bool CProtocolStack_EtherCAT::InitReverseGateway(const std::string& /*deviceName*/)
{
    return false;
}

bool CProtocolStack_EtherCAT::GetCommandInfo(std::string& text)
{
    return WritePrebuiltCommandInfo(text);
}

bool CProtocolStack_EtherCAT::InitErrorHandling()
{
    return InitStackErrorProducer("ProtocolStack_EtherCAT");
}

bool CProtocolStack_EtherCAT::IsInterfaceNameSupported(const std::string& interfaceName) const
{
    return IsExactName(k_EtherCATInterfaces, interfaceName);
}

bool CProtocolStack_EtherCAT::IsDeviceNameSupported(const std::string& deviceName) const
{
    return IsExactName(k_EtherCATDevices, deviceName);
}

}  // namespace arvo
