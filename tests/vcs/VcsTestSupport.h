// tests/vcs/VcsTestSupport.h
#pragma once

// Doubles for the virtual-device tests: a gateway that handles a chosen set of command ids, scoped
// installers for it and for the shared fake device manager (support/FakeDeviceManager.h), and a
// compact rendering of a command group's part of the command-info document.

#include "core/CommandRoot.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "support/FakeDeviceManager.h"
#include "support/ScriptedGateway.h"
#include "util/XXMLFile.h"
#include "vcs/GatewayFactory_VCS.h"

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

    explicit CIdSetGateway(
        std::string className, Supports supports = [](uint32_t) { return true; })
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
            m_builders.emplace_back(CGatewayFactory_VCS::Creators(), name,
                                    [name, supports]() -> std::unique_ptr<CGateway> {
                                        return std::make_unique<CIdSetGateway>(name, supports);
                                    });
        }
    }

private:
    std::vector<CScopedCreator<CGatewayFactory_VCS::Creator>> m_builders;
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
    auto append = [&text](const std::string& part) { text += text.empty() ? part : "," + part; };
    auto flushRun = [&]() {
        if (commandRun > 0) {
            append(std::string("#").append(std::to_string(commandRun)));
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
