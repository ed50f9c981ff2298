// src/ps/ProtocolStacks.h
#pragma once

// The five protocol stacks. Each names its protocol, the interfaces it runs on and the defaults
// it gives them, the gateway that carries it on each interface (or over a device), and the
// prebuilt commands that describe its command set; the protocol itself lives in the gateways.

#include "ps/ProtocolStackBase.h"

#include <memory>
#include <string>

namespace arvo {

inline constexpr const char* k_ProtocolStack_DravoSerialV1 = "DRAVO_RS232";
inline constexpr const char* k_ProtocolStack_DravoSerialV2 = "DRAVO SERIAL V2";
inline constexpr const char* k_ProtocolStack_CANopen = "CANopen";
inline constexpr const char* k_ProtocolStack_InfoteamSerial = "INFOTEAM SERIAL";
inline constexpr const char* k_ProtocolStack_EtherCAT = "EtherCAT-CoE";

// Serial protocol V1 on RS232; cannot run over a device.
class CProtocolStack_DravoSerialV1 : public CProtocolStackBase {
public:
    CProtocolStack_DravoSerialV1();
    ~CProtocolStack_DravoSerialV1() override;
    std::unique_ptr<CProtocolStackBase> Clone() const override;
    bool InitDevice(const std::string& deviceName, const std::string& deviceStackName, CErrorInfo* errorInfo) override;
    bool InitInterfaces(CErrorInfo* errorInfo) override;
    bool InitGateway(const std::string& interfaceName) override;
    bool InitReverseGateway(const std::string& deviceName) override;
    bool GetCommandInfo(std::string& text) override;
    bool InitErrorHandling() override;
    bool IsInterfaceNameSupported(const std::string& interfaceName) const override;

protected:
    void ApplyInterfaceDefaults(CInterfaceManagerBase& manager, const std::string& interfaceName) override;
};

// Serial protocol V2 on RS232, USB and the simulator pipe.
class CProtocolStack_DravoSerialV2 : public CProtocolStackBase {
public:
    CProtocolStack_DravoSerialV2();
    ~CProtocolStack_DravoSerialV2() override;
    std::unique_ptr<CProtocolStackBase> Clone() const override;
    bool InitInterfaces(CErrorInfo* errorInfo) override;
    bool InitGateway(const std::string& interfaceName) override;
    bool InitReverseGateway(const std::string& deviceName) override;
    bool GetCommandInfo(std::string& text) override;
    bool InitErrorHandling() override;
    bool IsInterfaceNameSupported(const std::string& interfaceName) const override;
};

// CANopen on the CAN interfaces, or over a controller that passes CAN frames on.
class CProtocolStack_CANopen : public CProtocolStackBase {
public:
    CProtocolStack_CANopen();
    ~CProtocolStack_CANopen() override;
    std::unique_ptr<CProtocolStackBase> Clone() const override;
    bool InitInterfaces(CErrorInfo* errorInfo) override;
    /// The gateway of the interface name's part before its first "_".
    bool InitGateway(const std::string& interfaceName) override;
    bool InitReverseGateway(const std::string& deviceName) override;
    bool GetCommandInfo(std::string& text) override;
    bool InitErrorHandling() override;
    bool IsInterfaceNameSupported(const std::string& interfaceName) const override;
    bool IsDeviceNameSupported(const std::string& deviceName) const override;
};

// The Infoteam serial packages on RS232; cannot run over a device. Its clones watch for plug
// events too.
class CProtocolStack_InfoteamSerial : public CProtocolStackBase {
public:
    CProtocolStack_InfoteamSerial();
    ~CProtocolStack_InfoteamSerial() override;
    std::unique_ptr<CProtocolStackBase> Clone() const override;
    bool InitDevice(const std::string& deviceName, const std::string& deviceStackName, CErrorInfo* errorInfo) override;
    bool InitInterfaces(CErrorInfo* errorInfo) override;
    bool InitGateway(const std::string& interfaceName) override;
    bool InitReverseGateway(const std::string& deviceName) override;
    bool GetCommandInfo(std::string& text) override;
    bool InitErrorHandling() override;
    bool IsInterfaceNameSupported(const std::string& interfaceName) const override;

protected:
    void ApplyInterfaceDefaults(CInterfaceManagerBase& manager, const std::string& interfaceName) override;
};

// CoE over EtherCAT datagrams, on a UDP socket or TwinCAT; names are compared exactly.
class CProtocolStack_EtherCAT : public CProtocolStackBase {
public:
    CProtocolStack_EtherCAT();
    ~CProtocolStack_EtherCAT() override;
    std::unique_ptr<CProtocolStackBase> Clone() const override;
    bool InitInterfaces(CErrorInfo* errorInfo) override;
    bool InitGateway(const std::string& interfaceName) override;
    bool InitReverseGateway(const std::string& deviceName) override;
    bool GetCommandInfo(std::string& text) override;
    bool InitErrorHandling() override;
    bool IsInterfaceNameSupported(const std::string& interfaceName) const override;
    bool IsDeviceNameSupported(const std::string& deviceName) const override;
};

}  // namespace arvo
