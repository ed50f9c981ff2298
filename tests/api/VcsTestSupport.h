// tests/api/VcsTestSupport.h
#pragma once

// Stand-ins below the application layer for its tests: an application-to-device gateway whose
// commands can keep its lock, and a fixture that installs it and the shared fake device manager
// (support/FakeDeviceManager.h) for the "VAVAD 2" kind.

#include "api/VirtualCommandSet_Manager.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayVCStoDCS.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "support/FakeDeviceManager.h"
#include "support/ScriptedGateway.h"
#include "util/NameSelection.h"
#include "vcs/GatewayFactory_VCS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace arvo::testing {

// What the scripted gateways of one test share: the commands they ran and which ids keep the lock.
struct GatewayScript {
    std::mutex mutex;
    std::vector<std::pair<std::thread::id, uint32_t>> runs;
    std::set<uint32_t> keepLockedIds;
    std::vector<uint32_t> frameTimeouts;

    void Record(uint32_t id)
    {
        std::lock_guard<std::mutex> guard(mutex);
        runs.emplace_back(std::this_thread::get_id(), id);
    }
    std::vector<uint32_t> RunIds()
    {
        std::lock_guard<std::mutex> guard(mutex);
        std::vector<uint32_t> ids;
        for (const auto& run : runs) {
            ids.push_back(run.second);
        }
        return ids;
    }
};

class CScriptedVcsGateway final : public TScriptedGatewayBase<CGatewayVCStoDCS> {
public:
    explicit CScriptedVcsGateway(std::shared_ptr<GatewayScript> script) : m_script(std::move(script))
    {
        InitErrorProducer(k_Layer_Application, "ScriptedVcsGateway");
        EXPECT_TRUE(InitParameterSet());
        DefineParameterText("TestSetting", "0");
    }

    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<CScriptedVcsGateway>(m_script);
        clone->CopyLayersAndSettings(*this);
        return clone;
    }

    SScriptedStep RunStep(CCommandRoot& command, CLayerManagerBase* /*lowerManager*/) override
    {
        m_script->Record(command.GetCommandId());
        command.SetStatus(true, nullptr);
        return {true, m_script->keepLockedIds.count(command.GetCommandId()) != 0};
    }

    bool UpdateFrameTimeout(CLayerManagerBase* /*lowerManager*/, uint64_t /*lowerHandle*/,
                            uint64_t /*transactionHandle*/, uint32_t timeoutMs) override
    {
        std::lock_guard<std::mutex> guard(m_script->mutex);
        m_script->frameTimeouts.push_back(timeoutMs);
        return false;
    }

private:
    std::shared_ptr<GatewayScript> m_script;
};

// Installs the fake device layer and scripted gateways for the "VAVAD 2" devices; removes them again.
class VcsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousCreator = CDeviceCommandSetManagerFactory::SetCreator([this](int32_t managerId) {
            auto manager = std::make_unique<CFakeDeviceManager>(managerId);
            m_deviceManagers.push_back(manager.get());
            return std::unique_ptr<CDeviceCommandSetManagerBase>(std::move(manager));
        });
        for (const char* className : k_GatewayClasses) {
            m_gateways.emplace_back(CGatewayFactory_VCS::Creators(), className,
                                    [script = m_script] { return std::make_unique<CScriptedVcsGateway>(script); });
        }
    }
    void TearDown() override
    {
        m_gateways.clear();
        CDeviceCommandSetManagerFactory::SetCreator(m_previousCreator);
    }

    /// A manager with one "VAVAD 2" path per device name given.
    std::unique_ptr<CVirtualCommandSet_Manager> MakeManager(int32_t managerId,
                                                            std::vector<std::string> devices = {"ARVO4"})
    {
        auto manager = std::make_unique<CVirtualCommandSet_Manager>(managerId);
        for (const std::string& device : devices) {
            EXPECT_TRUE(manager->InitVirtualDeviceInterface("VAVAD 2", device, "DRAVO SERIAL V2", "USB", nullptr));
        }
        return manager;
    }
    CFakeDeviceManager& Device(size_t index = 0) { return *m_deviceManagers.at(index); }

    static constexpr const char* k_GatewayClasses[] = {"CGatewayDrive2ToArvo4", "CGatewayDrive2ToArvo2",
                                                       "CGatewayDrive2ToArvo"};
    std::shared_ptr<GatewayScript> m_script = std::make_shared<GatewayScript>();
    std::vector<CFakeDeviceManager*> m_deviceManagers;  // owned by the prototypes
    CDeviceCommandSetManagerFactory::Creator m_previousCreator;
    std::vector<CScopedCreator<CGatewayFactory_VCS::Creator>> m_gateways;
};

}  // namespace arvo::testing
