// tests/vcs/VcsTestSupport.h
#pragma once

// Doubles for the virtual-device tests: a gateway that handles a chosen set of command ids, a
// device command set manager that records what it was asked, scoped installers for both, and a
// compact rendering of a command group's part of the command-info document.

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "support/ScriptedGateway.h"
#include "util/XXMLFile.h"
#include "vcs/GatewayFactory_VCS.h"

#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace arvo::testing {

// Handles (marks Successful) exactly the ids its predicate accepts; carries the class name it was
// made for, so that tests see which gateway a virtual device chose.
class CIdSetGateway : public TScriptedGatewayBase<CGateway> {
public:
    using Supports = std::function<bool(uint32_t id)>;

    explicit CIdSetGateway(std::string className, Supports supports = [](uint32_t) { return true; })
        : m_className(std::move(className)), m_supports(std::move(supports))
    {
        SetLayers(k_Layer_Application, k_Layer_Device);
        InitErrorProducer(k_Layer_Application, m_className.substr(1));
        // A setting the virtual device must clear when it takes the gateway over.
        DefineParameterText("LeftOver", "1");
    }

    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<CIdSetGateway>(m_className, m_supports);
        clone->CopyLayersAndSettings(*this);
        return clone;
    }

    SScriptedStep RunStep(CCommandRoot& command, CLayerManagerBase* /*lowerManager*/) override
    {
        if (!m_supports(command.GetCommandId())) {
            return {false, false};
        }
        command.SetStatus(true, nullptr);
        return {true, false};
    }

    const std::string& GetClassName() const { return m_className; }

private:
    std::string m_className;
    Supports m_supports;
};

inline CIdSetGateway::Supports SupportsAll()
{
    return [](uint32_t) { return true; };
}

inline CIdSetGateway::Supports SupportsNone()
{
    return [](uint32_t) { return false; };
}

inline CIdSetGateway::Supports SupportsIds(std::set<uint32_t> ids)
{
    return [ids = std::move(ids)](uint32_t id) { return ids.count(id) != 0; };
}

// Gives every gateway class of the factory a builder of CIdSetGateway for the scope's life.
class ScopedGatewayBuilders {
public:
    explicit ScopedGatewayBuilders(CIdSetGateway::Supports supports = SupportsAll())
    {
        for (std::string_view className : CGatewayFactory_VCS::GetGatewayClassNames()) {
            std::string name(className);
            CGatewayFactory_VCS::SetCreator(className, [name, supports]() -> std::unique_ptr<CGateway> {
                return std::make_unique<CIdSetGateway>(name, supports);
            });
        }
    }
    ~ScopedGatewayBuilders()
    {
        for (std::string_view className : CGatewayFactory_VCS::GetGatewayClassNames()) {
            CGatewayFactory_VCS::SetCreator(className, nullptr);
        }
    }
    ScopedGatewayBuilders(const ScopedGatewayBuilders&) = delete;
    ScopedGatewayBuilders& operator=(const ScopedGatewayBuilders&) = delete;
};

// What a fake manager was asked, shared by all fakes of one test.
struct ManagerLog {
    std::vector<std::string> calls;   // "InitDevice ARVO4", ...
    int created = 0;
    int destroyed = 0;
};

// A device command set manager that holds the device names it was set up with.
class CFakeDeviceManager : public CDeviceCommandSetManagerBase {
public:
    explicit CFakeDeviceManager(ManagerLog* log, std::vector<std::string> devices = {})
        : m_log(log), m_devices(std::move(devices))
    {
        ++m_log->created;
    }
    ~CFakeDeviceManager() override { ++m_log->destroyed; }

    bool InitDevicePort(std::string device, std::string, std::string, std::string, CErrorInfo* errorInfo) override
    {
        return SetUp("InitDevicePort", device, errorInfo);
    }
    bool InitDeviceInterface(std::string device, std::string, std::string, CErrorInfo* errorInfo) override
    {
        return SetUp("InitDeviceInterface", device, errorInfo);
    }
    bool InitDevice(std::string device, CErrorInfo* errorInfo) override
    {
        return SetUp("InitDevice", device, errorInfo);
    }
    bool InitDeviceOverGateway(std::string device, std::string, std::string, std::string,
                               CErrorInfo* errorInfo) override
    {
        return SetUp("InitDeviceOverGateway", device, errorInfo);
    }
    bool ContainsDevice(std::string device) override
    {
        for (const std::string& held : m_devices) {
            if (held.size() == device.size() && StringsEqualNoCase(held, device)) {
                return true;
            }
        }
        return false;
    }
    bool GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = m_devices;
        return true;
    }
    bool GetProtocolStackNameSelection(std::string, std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = {"DRAVO SERIAL V2", "CANopen"};
        return true;
    }
    bool GetInterfaceNameSelection(std::string, std::string, std::vector<std::string>& names, CErrorInfo*) override
    {
        names = {"USB"};
        return true;
    }
    bool GetPortNameSelection(std::string, std::string, std::string, std::vector<std::string>& names,
                              CErrorInfo*) override
    {
        names = {"USB0"};
        return true;
    }
    bool GetBaudrateSelection(std::string, std::string, std::string, std::string, std::vector<uint32_t>& baudrates,
                              CErrorInfo*) override
    {
        baudrates = {1000000};
        return true;
    }
    bool ResetPortNameSelection(std::string, std::string, std::string, CErrorInfo*) override { return true; }
    bool InitBaudrateSelection(std::string device, std::string, std::string, const std::vector<uint32_t>&,
                               CErrorInfo*) override
    {
        m_log->calls.push_back("InitBaudrateSelection " + device);
        return !m_failSettings;
    }
    bool SetDefaultProtocolStackSettings(std::string device, std::string, std::string, uint32_t, uint32_t,
                                         CErrorInfo*) override
    {
        m_log->calls.push_back("SetDefaultProtocolStackSettings " + device);
        return !m_failSettings;
    }
    void InitJournal(CCommandJournal* journal) override { m_journal = journal; }
    void ResetJournal() override { m_journal = nullptr; }

    std::set<std::string> m_failingDevices;  // set-up of these fails with "Bad device name"
    bool m_failSettings = false;
    CCommandJournal* m_journal = nullptr;

private:
    static bool StringsEqualNoCase(const std::string& a, const std::string& b)
    {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        }
        return true;
    }

    bool SetUp(const char* operation, const std::string& device, CErrorInfo* errorInfo)
    {
        m_log->calls.push_back(std::string(operation) + " " + device);
        if (m_failingDevices.count(device) != 0) {
            if (errorInfo != nullptr) {
                errorInfo->SetErrorCode(k_Error_BadDeviceName);
            }
            return false;
        }
        if (!ContainsDevice(device)) {
            m_devices.push_back(device);
        }
        return true;
    }

    ManagerLog* m_log;
    std::vector<std::string> m_devices;
};

// Lets virtual devices create fake managers for the scope's life.
class ScopedDeviceManagerCreator {
public:
    explicit ScopedDeviceManagerCreator(ManagerLog* log, std::set<std::string> failingDevices = {})
    {
        m_previous = CDeviceCommandSetManagerFactory::SetCreator([log, failingDevices](int32_t) {
            auto manager = std::make_unique<CFakeDeviceManager>(log);
            manager->m_failingDevices = failingDevices;
            return std::unique_ptr<CDeviceCommandSetManagerBase>(std::move(manager));
        });
    }
    ~ScopedDeviceManagerCreator() { CDeviceCommandSetManagerFactory::SetCreator(std::move(m_previous)); }
    ScopedDeviceManagerCreator(const ScopedDeviceManagerCreator&) = delete;
    ScopedDeviceManagerCreator& operator=(const ScopedDeviceManagerCreator&) = delete;

private:
    CDeviceCommandSetManagerFactory::Creator m_previous;
};

// One line per command-info subtree: "§Name{...}" for a section, "Name:n" for a "CommandSet" with
// n commands, "#n" for a run of n commands written straight into the element, joined by ",".
inline std::string RenderCommandInfo(const CXXMLFile::CElement& element)
{
    std::string text;
    int commandRun = 0;
    auto append = [&text](const std::string& part) {
        text += text.empty() ? part : "," + part;
    };
    auto flushRun = [&]() {
        if (commandRun > 0) {
            append("#" + std::to_string(commandRun));
            commandRun = 0;
        }
    };
    for (const auto& part : element.GetChildren()) {
        const auto* child = dynamic_cast<const CXXMLFile::CElement*>(part.get());
        if (child == nullptr) {
            continue;
        }
        if (child->GetName() == "Command") {
            ++commandRun;
            continue;
        }
        flushRun();
        const std::string* name = child->FindAttribute("Name");
        const std::string label = name != nullptr ? *name : "?";
        if (child->GetName() == "CommandGroupSets") {
            append("§" + label + "{" + RenderCommandInfo(*child) + "}");
        } else if (child->GetName() == "CommandSet") {
            append(label + ":" + std::to_string(child->GetChildren().size()));
        } else {
            append("<" + child->GetName() + ">");
        }
    }
    flushRun();
    return text;
}

// The "Name" attributes of the "Command" elements below element, in document order, at any depth.
inline void CollectCommandNames(const CXXMLFile::CElement& element, std::vector<std::string>& names)
{
    for (const auto& part : element.GetChildren()) {
        const auto* child = dynamic_cast<const CXXMLFile::CElement*>(part.get());
        if (child == nullptr) {
            continue;
        }
        if (child->GetName() == "Command") {
            names.push_back(*child->FindAttribute("Name"));
        } else {
            CollectCommandNames(*child, names);
        }
    }
}

}  // namespace arvo::testing
