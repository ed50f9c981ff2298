// src/dcs/DeviceFamilyBase.h
#pragma once

// What the device classes share: each family is described by one table (device name, error
// producer, protocol stacks with the gateway class of each, gateway settings, default bit-rate
// rules, command group), and this class does the family operations from that table. The device
// classes themselves only pick their table and give their class identity to Clone.

#include "dcs/DeviceBase.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace arvo {

class CCommandGroupStandard_DCS;

// One protocol stack of a family and the class of the gateway built for it.
struct SDeviceStack {
    const char* protocolStackName;
    const char* gatewayClassName;
};

// One addressing setting defined in every new gateway: name, width in bytes, initial value.
struct SDeviceGatewaySetting {
    const char* name;
    uint32_t width;
    uint32_t initialValue;
};

// One default-settings rule: the whole stack or interface name, compared with case; a rule
// without bit rate matches and sets nothing.
struct SDefaultSettingsRule {
    enum class Test { kProtocolStack, kInterface };
    Test test;
    const char* text;
    uint32_t baudrate;  // 0: the rule sets no default
};

struct SDeviceFamily {
    const char* deviceName;
    const char* producerName;
    std::span<const SDeviceStack> stacks;
    std::span<const SDeviceGatewaySetting> settings;
    std::span<const SDefaultSettingsRule> defaultRules;
    bool stopAtFirstFailedStack;   // InitProtocolStacks ends at the first stack that fails
    bool commandInfoNeedsAllSets;  // GetCommandInfo fails when a set cannot be written
    std::unique_ptr<CCommandGroupStandard_DCS> (*createGroup)();
};

// Timeout given with every default bit rate.
inline constexpr uint32_t k_DefaultProtocolStackTimeoutMs = 500;

enum class EDeviceFamily { kArvo, kArvo2, kArvo3, kArvo4, kBrel, kBrel2, kZelta, kPelira, kVosk, kYelvo };

/// The table of one family.
const SDeviceFamily& GetDeviceFamily(EDeviceFamily family);
/// The tables of every family, in the order of EDeviceFamily.
std::span<const SDeviceFamily> GetDeviceFamilies();

class CDeviceFamilyBase : public CDeviceBase {
public:
    ~CDeviceFamilyBase() override;

    bool InitProtocolStacks(CErrorInfo* errorInfo) override;
    /// Deletes the old gateway (and takes it out of the command group), then builds the one of
    /// the stack with the family's settings; false for a stack the family lacks (no gateway).
    bool InitGateway(std::string protocolStackName) override;
    bool InitDefaultProtocolStackSettings(CProtocolStackManagerBase* manager, std::string protocolStackName,
                                          std::string interfaceName) override;
    void InitJournal(CCommandJournal* journal) override;
    void ResetJournal() override;
    bool GetCommandInfo(std::string* text) override;
    bool InitErrorHandling() override;
    bool IsProtocolStackNameSupported(std::string protocolStackName) const override;

    /// Clears the gateway's settings and defines the family's settings in order, stopping at the
    /// first that fails; false without gateway or settings.
    bool InitGatewayParameters();

    const SDeviceFamily& GetFamily() const { return m_family; }
    CCommandGroupStandard_DCS* GetCommandGroup() const { return m_group.get(); }

    /// Appends the family's stack names in order.
    static bool GetProtocolStackNames(const SDeviceFamily& family, std::vector<std::string>& names);
    /// A new gateway of the family's class for the stack (name without regard to case); false and
    /// nothing stored for another name or while that class cannot be built.
    static bool CreateGateway(const SDeviceFamily& family, const std::string& protocolStackName,
                              std::unique_ptr<CGateway>& gateway);

protected:
    explicit CDeviceFamilyBase(const SDeviceFamily& family);
    CDeviceFamilyBase(const CDeviceFamilyBase& other);

private:
    const SDeviceStack* FindStack(const std::string& protocolStackName) const;

    const SDeviceFamily& m_family;
    std::unique_ptr<CCommandGroupStandard_DCS> m_group;
};

}  // namespace arvo
