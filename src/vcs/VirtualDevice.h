// src/vcs/VirtualDevice.h
#pragma once

// The eight virtual-device kinds, each built from its row of the kind table: the device names
// it serves (in the order they are compared), the gateway class it builds for each of them, the
// devices it sets up by itself, and its "Standard" command group. A kind's gateway and command
// group are its own: a clone carries a clone of the gateway and a group built afresh.

#include "vcs/VirtualDeviceBase.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace arvo {

class CCommandGroupStandard_VCS;

struct DeviceGatewayChoice_VCS {
    const char* deviceName;    // "ARVO4"
    const char* gatewayClass;  // "CGatewayDrive2ToArvo4"
};

struct VirtualDeviceKindDefinition_VCS {
    const char* name;                                        // "VAVAD 2", also the error producer
    const char* className;                                   // "CVirtualDevice_Drive2"
    std::initializer_list<DeviceGatewayChoice_VCS> devices;  // supported names, compared in order
    std::initializer_list<const char*> initDevicesUntilFailure;
    std::initializer_list<const char*> initDevicesAlways;  // after those, whatever they gave
    bool definesAxisId;                                    // the new gateway gets "AxisId" = 1
};

class CVirtualDevice : public CVirtualDeviceBase {
public:
    ~CVirtualDevice() override;

    bool InitDevices(CErrorInfo* errorInfo) override;
    /// Replaces the gateway by the one of the kind for the device name; false, and no gateway
    /// in the device nor in its commands, for a name the kind does not serve or a gateway that
    /// could not be made.
    bool InitGateway(const std::string& deviceName) override;
    /// The document "CommandInfo" with the group's part; false without text or when a part failed.
    bool GetCommandInfo(std::string* text) override;
    bool InitJournal(CCommandJournal* journal) override;
    bool ResetJournal() override;
    /// Gives the error handling the producer named after the kind at layer 4; false without one.
    bool InitErrorHandling() override;
    bool IsDeviceNameSupported(const std::string& deviceName) const override;

    /// The gateway class the kind builds for the device name (without regard to case); null for none.
    const char* FindGatewayClass(const std::string& deviceName) const;
    const VirtualDeviceKindDefinition_VCS& GetKindDefinition() const { return *m_kind; }
    CCommandGroupStandard_VCS* GetCommandGroup() const { return m_group.get(); }

protected:
    CVirtualDevice(const VirtualDeviceKindDefinition_VCS& kind, std::unique_ptr<CCommandGroupStandard_VCS> group);
    /// The clone of other with its own, new group.
    CVirtualDevice(const CVirtualDevice& other, std::unique_ptr<CCommandGroupStandard_VCS> group);

    /// A clone of a kind class, or null when memory ran out.
    template <class Kind>
    static std::unique_ptr<CVirtualDeviceBase> CloneKind(const Kind& source);

private:
    void PlantGateway();

    const VirtualDeviceKindDefinition_VCS* m_kind;
    std::unique_ptr<CCommandGroupStandard_VCS> m_group;  // owned; refers to this device's gateway
};

class CVirtualDevice_Drive final : public CVirtualDevice {
public:
    CVirtualDevice_Drive();
    CVirtualDevice_Drive(const CVirtualDevice_Drive& other);
    std::unique_ptr<CVirtualDeviceBase> Clone() const override;
};

class CVirtualDevice_Drive2 final : public CVirtualDevice {
public:
    CVirtualDevice_Drive2();
    CVirtualDevice_Drive2(const CVirtualDevice_Drive2& other);
    std::unique_ptr<CVirtualDeviceBase> Clone() const override;
};

class CVirtualDevice_Drive3 final : public CVirtualDevice {
public:
    CVirtualDevice_Drive3();
    CVirtualDevice_Drive3(const CVirtualDevice_Drive3& other);
    std::unique_ptr<CVirtualDeviceBase> Clone() const override;
};

class CVirtualDevice_Controller final : public CVirtualDevice {
public:
    CVirtualDevice_Controller();
    CVirtualDevice_Controller(const CVirtualDevice_Controller& other);
    std::unique_ptr<CVirtualDeviceBase> Clone() const override;
};

class CVirtualDevice_Axis final : public CVirtualDevice {
public:
    CVirtualDevice_Axis();
    CVirtualDevice_Axis(const CVirtualDevice_Axis& other);
    std::unique_ptr<CVirtualDeviceBase> Clone() const override;
};

class CVirtualDevice_Plc final : public CVirtualDevice {
public:
    CVirtualDevice_Plc();
    CVirtualDevice_Plc(const CVirtualDevice_Plc& other);
    std::unique_ptr<CVirtualDeviceBase> Clone() const override;
};

class CVirtualDevice_Plc2 final : public CVirtualDevice {
public:
    CVirtualDevice_Plc2();
    CVirtualDevice_Plc2(const CVirtualDevice_Plc2& other);
    std::unique_ptr<CVirtualDeviceBase> Clone() const override;
};

class CVirtualDevice_Servo final : public CVirtualDevice {
public:
    CVirtualDevice_Servo();
    CVirtualDevice_Servo(const CVirtualDevice_Servo& other);
    std::unique_ptr<CVirtualDeviceBase> Clone() const override;
};

}  // namespace arvo
