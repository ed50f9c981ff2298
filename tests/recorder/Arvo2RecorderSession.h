// tests/recorder/Arvo2RecorderSession.h
#pragma once

// A session with a simulated ARVO2 on a pseudo-terminal (serial V1) through every real layer, on simulated
// time that the test moves on, with the recorder manager and the node's recorder configuration
// at hand, and the device's journal read as the recorder object writes it received.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "recorder/RecorderCmdConfiguration.h"
#include "recorder/RecorderCmdManager.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace arvo::test {

class CArvo2RecorderSession : public ::testing::Test {
protected:
    static constexpr uint8_t k_Node = 1;

    struct SWrite {
        uint16_t index;
        uint16_t value;
    };

    void SetUp() override
    {
        auto clock = std::make_unique<arvosim::CManualClock>();
        m_deviceClock = clock.get();
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_Node);
        m_sim->ServeArvo2();
        m_sim->SetProtocol(arvosim::ESerialProtocol::V1);  // an ARVO2 speaks serial V1 on RS232
        ASSERT_TRUE(m_sim->StartOnPty());
        InstallLayerWiring();
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(m_model.OpenDevice("VAVAD 2", "ARVO2", "DRAVO_RS232", "RS232", m_sim->PtyPath(), &m_keyHandle,
                                       nullptr));
        CLayerParameterSet set(k_Layer_Device);
        uint8_t node = k_Node;
        set.AddParameter("NodeId", &node, sizeof node, 0);
        m_stack.PushParameterSet(set);
        ASSERT_TRUE(m_manager.SetCommunicationModel(&m_model));
        ASSERT_TRUE(m_manager.GetConfigurationMap().FindOrCreate(Key(), m_stack, &m_configuration));
    }
    void TearDown() override
    {
        m_model.CloseAllDevices(nullptr);
        m_sim->Stop();
    }

    void* Key() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(m_keyHandle)); }
    int64_t Object(uint16_t index, uint8_t subIndex = 0)
    {
        return m_sim->WithArvo2Device([&](arvosim::CArvo2Device& d) { return d.Dictionary().Get(index, subIndex); });
    }
    void SetObject(uint16_t index, uint8_t subIndex, int64_t value)
    {
        m_sim->WithArvo2Device([&](arvosim::CArvo2Device& d) { d.Dictionary().Set(index, subIndex, value); });
    }
    // The recorder object writes (index 0x2010..0x201B) the device received, oldest first.
    std::vector<SWrite> RecorderWrites() const
    {
        std::vector<SWrite> writes;
        for (const arvosim::SJournalEntry& entry : m_sim->Journal().Entries()) {
            uint16_t index = 0;
            uint8_t subIndex = 0;
            if (entry.opCode == arvosim::arvo2opcode::kWriteObject && entry.data.size() >= 6 &&
                arvosim::CRequestJournal::ObjectOf(entry.opCode, entry.data, index, subIndex) && index >= 0x2010 &&
                index <= 0x201B) {
                writes.push_back({index, static_cast<uint16_t>(entry.data[4] | (entry.data[5] << 8))});
            }
        }
        return writes;
    }
    // Reads of an object the device received.
    size_t ReadsOf(uint16_t wanted) const
    {
        size_t reads = 0;
        for (const arvosim::SJournalEntry& entry : m_sim->Journal().Entries()) {
            uint16_t index = 0;
            uint8_t subIndex = 0;
            const bool read = entry.opCode == arvosim::arvo2opcode::kReadObject ||
                              entry.opCode == arvosim::arvo2opcode::kInitiateSegmentedRead;
            reads += read && arvosim::CRequestJournal::ObjectOf(entry.opCode, entry.data, index, subIndex) &&
                     index == wanted;
        }
        return reads;
    }

    CScopedTempRegistry m_registry;
    arvosim::CManualClock* m_deviceClock = nullptr;  // owned by the device
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CLayerParameterStack m_stack;
    CRecorderCmdManager m_manager;
    CRecorderCmdConfiguration* m_configuration = nullptr;  // owned by the manager's map
};

}  // namespace arvo::test
