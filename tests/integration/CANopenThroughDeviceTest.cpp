// tests/integration/CANopenThroughDeviceTest.cpp
// The "CANopen" stack over a gateway controller opened on RS232 (a pseudo-terminal): the built
// library reaches a second node on the controller's CAN side through the controller's own object
// commands, for the ARVO (serial V1), the ARVO2 (serial V2), the ARVO P (Infoteam serial) and the
// ARVO2 P (serial V2, the node on the controller's own CAN network).

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorInfo.h"
#include "sim/Arvo2Device.h"
#include "sim/Arvo2PDevice.h"
#include "sim/Arvo4Objects.h"
#include "sim/ArvoDevice.h"
#include "sim/ArvoPDevice.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace arvo::test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t k_CANopenThroughDeviceGatewayNode = 1;
constexpr uint8_t k_CANopenThroughDeviceNodeBehind = 2;
constexpr uint32_t k_CANopenThroughDeviceTimeoutMs = 500;
constexpr unsigned int k_CANopenThroughDeviceObjectMissing = 0x06020000;

// The object as the node behind holds it, read under the simulator's lock.
template <class TModel>
Bytes BehindBytes(arvosim::CSimulatedDevice& device, uint16_t index, uint8_t subIndex)
{
    return device.WithDevice<TModel>([&](TModel& model) {
        Bytes bytes;
        static_cast<void>(model.NodeBehind()->Node().Dictionary().Read(index, subIndex, bytes));
        return bytes;
    });
}

// A value of the gateway controller's own object, as a host reads it.
template <class TModel>
int64_t GatewayValue(arvosim::CSimulatedDevice& device, uint16_t index, uint8_t subIndex)
{
    return device.WithDevice<TModel>([&](TModel& model) {
        Bytes bytes;
        int64_t value = 0;
        if (model.ReadObject(index, subIndex, bytes) == arvosim::EAbortCode::None) {
            for (size_t i = 0; i < bytes.size() && i < 8; ++i) {
                value |= int64_t{bytes[i]} << (8 * i);
            }
        }
        return value;
    });
}

int64_t Arvo2GatewayValue(arvosim::CSimulatedDevice& device, uint16_t index, uint8_t subIndex)
{
    return device.WithArvo2Device([&](arvosim::CArvo2Device& model) { return model.Dictionary().Get(index, subIndex); });
}

Bytes Arvo2BehindBytes(arvosim::CSimulatedDevice& device, uint16_t index, uint8_t subIndex)
{
    return device.WithArvo2Device([&](arvosim::CArvo2Device& model) {
        Bytes bytes;
        static_cast<void>(model.NodeBehind()->Node().Dictionary().Read(index, subIndex, bytes));
        return bytes;
    });
}

Bytes Arvo2PBehindBytes(arvosim::CSimulatedDevice& device, uint16_t index, uint8_t subIndex)
{
    return device.WithDevice<arvosim::CArvo2PDevice>([&](arvosim::CArvo2PDevice& model) {
        Bytes bytes;
        static_cast<void>(model.CanSideNode()->Node().Dictionary().Read(index, subIndex, bytes));
        return bytes;
    });
}

struct SCANopenThroughDeviceFamily {
    const char* name;  // the gateway controller
    const char* stack;
    const char* virtualDevice;  // the one the gateway controller opens under
    const char* subDevice;      // a device name that virtual device serves over "CANopen"
    bool registerPaths;         // no default path names the gateway on RS232 with its stack
    arvosim::ESerialProtocol protocol;
    arvosim::ControllerFactory factory;  // none: the simulator's ARVO2 model
    Bytes (*behind)(arvosim::CSimulatedDevice&, uint16_t, uint8_t);
    int64_t (*gatewayValue)(arvosim::CSimulatedDevice&, uint16_t, uint8_t);
    uint16_t frameTimeout;  // the gateway's frame-timeout object on RS232; 0: not written here
    // VCS_OpenSubDevice opens under "VAVAD 2", which knows no ARVO2 P, and "PLC 2" knows no other
    // device: such a subdevice is opened on the manager under the gateway's virtual device.
    bool subDeviceUnderGatewaysVirtualDevice;
};

const SCANopenThroughDeviceFamily k_Families[] = {
    {"ARVO", "DRAVO_RS232", "VAVAD 2", "ARVO4", false, arvosim::ESerialProtocol::V1,
     arvosim::ModelWithNodeBehind<arvosim::CArvoDevice>(k_CANopenThroughDeviceNodeBehind), &BehindBytes<arvosim::CArvoDevice>,
     // The ARVO's update needs the gateway's own "NodeId", which its handle does not give here.
     &GatewayValue<arvosim::CArvoDevice>, 0, false},
    {"ARVO2", "DRAVO SERIAL V2", "VAVAD 2", "ARVO4", true, arvosim::ESerialProtocol::V2, nullptr, &Arvo2BehindBytes,
     &Arvo2GatewayValue, 0x2005, false},
    {"ARVO P", "INFOTEAM SERIAL", "DRIVE", "ARVO", true, arvosim::ESerialProtocol::Infoteam,
     arvosim::ModelWithNodeBehind<arvosim::CArvoPDevice>(k_CANopenThroughDeviceNodeBehind), &BehindBytes<arvosim::CArvoPDevice>,
     &GatewayValue<arvosim::CArvoPDevice>, 0x5005, false},
    {"ARVO2 P", "DRAVO SERIAL V2", "PLC 2", "ARVO2 P", true, arvosim::ESerialProtocol::V2,
     arvosim::ModelWithNodeBehind<arvosim::CArvo2PDevice>(k_CANopenThroughDeviceNodeBehind), &Arvo2PBehindBytes,
     &GatewayValue<arvosim::CArvo2PDevice>, 0x2005, true},
};

std::string FamilyName(const ::testing::TestParamInfo<SCANopenThroughDeviceFamily>& info)
{
    std::string name = info.param.name;
    std::erase(name, ' ');
    return name;
}

CVirtualCommandSet_Manager* CANopenThroughDeviceManager()
{
    CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
    return model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
}

Bytes Block(size_t size, uint8_t seed)
{
    Bytes block(size);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(seed + i * 7);
    }
    return block;
}

// A gateway controller with a node behind it, opened on RS232, and a "CANopen" subdevice opened
// over it for that node.
class CANopenThroughDevice : public ::testing::TestWithParam<SCANopenThroughDeviceFamily> {
protected:
    void SetUp() override { Open(GetParam()); }

    void Open(const SCANopenThroughDeviceFamily& family)
    {
        m_family = &family;
        auto clock = std::make_unique<arvosim::CScaledClock>(1.0);
        if (family.factory) {
            m_device = std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_CANopenThroughDeviceGatewayNode, family.factory);
        } else {
            m_device = std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_CANopenThroughDeviceGatewayNode);
            m_device->ServeArvo2();
            m_device->WithArvo2Device([](arvosim::CArvo2Device& model) { model.AttachNodeBehind(k_CANopenThroughDeviceNodeBehind); });
        }
        m_device->SetProtocol(family.protocol);
        ASSERT_TRUE(m_device->StartOnPty());
        unsigned int code = 0;
        if (family.registerPaths) {
            OpenOnRegisteredPath();
        } else {
            m_gateway = VCS_OpenDevice(family.name, family.stack, "RS232", m_device->PtyPath().c_str(), &code);
        }
        ASSERT_NE(m_gateway, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_gateway, 115200, k_CANopenThroughDeviceTimeoutMs, &code)) << std::hex << code;
        m_sub = OpenSubDevice(family, code);
        ASSERT_NE(m_sub, nullptr) << std::hex << code;
    }

    ArvoHandle OpenSubDevice(const SCANopenThroughDeviceFamily& family, unsigned int& code)
    {
        if (!family.subDeviceUnderGatewaysVirtualDevice) {
            return VCS_OpenSubDevice(m_gateway, family.subDevice, "CANopen", &code);
        }
        CErrorInfo error;
        const uint64_t key = CANopenThroughDeviceManager()->OpenSubDevice(family.virtualDevice, family.subDevice, "CANopen",
                                                      reinterpret_cast<uint64_t>(m_gateway), &error);
        code = error.GetErrorCode();
        return reinterpret_cast<ArvoHandle>(key);
    }

    // The gateway's own path and the one over it, registered where no default path names them.
    void OpenOnRegisteredPath()
    {
        CVirtualCommandSet_Manager* manager = CANopenThroughDeviceManager();
        ASSERT_NE(manager, nullptr);
        const SCANopenThroughDeviceFamily& f = *m_family;
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface(f.virtualDevice, f.name, f.stack, "RS232", &error))
            << std::hex << error.GetErrorCode();
        ASSERT_TRUE(manager->InitVirtualDeviceOverGateway(f.virtualDevice, f.subDevice, "CANopen", f.name, f.stack,
                                                          &error))
            << std::hex << error.GetErrorCode();
        const uint64_t key = manager->OpenDevice(f.virtualDevice, f.name, f.stack, "RS232", m_device->PtyPath(), &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        m_gateway = reinterpret_cast<ArvoHandle>(key);
    }

    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
        if (m_device) {
            m_device->Stop();
        }
    }

    static bool Read(ArvoHandle handle, uint8_t node, uint16_t index, uint8_t subIndex, Bytes& bytes,
                     unsigned int& code)
    {
        uint32_t count = 0;
        const bool read = VCS_GetObject(handle, node, index, subIndex, bytes.data(),
                                        static_cast<uint32_t>(bytes.size()), &count, &code) != 0;
        bytes.resize(count);
        return read;
    }
    static bool Write(ArvoHandle handle, uint16_t index, uint8_t subIndex, const Bytes& bytes, unsigned int& code)
    {
        uint32_t count = 0;
        return VCS_SetObject(handle, k_CANopenThroughDeviceNodeBehind, index, subIndex, bytes.data(), static_cast<uint32_t>(bytes.size()),
                             &count, &code) != 0;
    }
    Bytes Behind(uint16_t index, uint8_t subIndex) { return m_family->behind(*m_device, index, subIndex); }

    CScopedTempRegistry m_registry;
    const SCANopenThroughDeviceFamily* m_family = nullptr;
    std::unique_ptr<arvosim::CSimulatedDevice> m_device;
    ArvoHandle m_gateway = nullptr;
    ArvoHandle m_sub = nullptr;
};

TEST_P(CANopenThroughDevice, ObjectsOfTheNodeBehindAreWrittenAndReadExpeditedAndSegmented)
{
    const struct {
        uint16_t index;
        uint8_t subIndex;
        Bytes value;
    } cases[] = {
        {0x3151, 1, {0x5A}},                            // 1 byte, expedited
        {0x607A, 0, {0x78, 0x90, 0x02, 0x92}},          // 4 bytes, expedited
        {arvosim::arvo4::kUserData, 0, Block(300, 3)},  // several device segments
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.index << "/" << int(c.subIndex) << " " << c.value.size());
        unsigned int code = 1;
        ASSERT_TRUE(Write(m_sub, c.index, c.subIndex, c.value, code)) << std::hex << code;
        EXPECT_EQ(Behind(c.index, c.subIndex), c.value);
        // Up to four bytes the node answers expedited, which a read of a larger buffer refuses.
        Bytes back(c.value.size() <= 4 ? c.value.size() : c.value.size() + 8);
        ASSERT_TRUE(Read(m_sub, k_CANopenThroughDeviceNodeBehind, c.index, c.subIndex, back, code)) << std::hex << code;
        EXPECT_EQ(back, c.value);
    }
}

TEST_P(CANopenThroughDevice, TheNodesAbortCodeReachesTheCaller)
{
    unsigned int code = 0;
    Bytes bytes(4);
    EXPECT_FALSE(Read(m_sub, k_CANopenThroughDeviceNodeBehind, 0x5FFF, 0, bytes, code));
    EXPECT_EQ(code, k_CANopenThroughDeviceObjectMissing) << std::hex << code;
    EXPECT_FALSE(Write(m_sub, 0x5FFF, 0, Block(20, 1), code));
    EXPECT_EQ(code, k_CANopenThroughDeviceObjectMissing) << std::hex << code;
    // The gateway is free again: the next transfer works.
    bytes.resize(4);
    EXPECT_TRUE(Read(m_sub, k_CANopenThroughDeviceNodeBehind, 0x607A, 0, bytes, code)) << std::hex << code;
}

TEST_P(CANopenThroughDevice, TheSubDevicesTimeoutGoesToTheGatewaysFrameTimeout)
{
    if (GetParam().frameTimeout == 0) {
        GTEST_SKIP() << "no frame-timeout update on this path";
    }
    unsigned int code = 0;
    ASSERT_TRUE(VCS_SetProtocolStackSettings(m_sub, 115200, 321, &code)) << std::hex << code;
    EXPECT_EQ(m_family->gatewayValue(*m_device, GetParam().frameTimeout, 0), 321);
}

INSTANTIATE_TEST_SUITE_P(Families, CANopenThroughDevice, ::testing::ValuesIn(k_Families), FamilyName);

// The path's life and its locking, on the ARVO2.
class CANopenThroughArvo2 : public CANopenThroughDevice {
protected:
    void SetUp() override { Open(k_Families[1]); }
};

TEST_F(CANopenThroughArvo2, ClosingTheSubDevicesKeepsTheGatewayOpen)
{
    unsigned int code = 0;
    EXPECT_TRUE(VCS_SendNMTService(m_sub, k_CANopenThroughDeviceNodeBehind, 0x82, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_CloseAllSubDevices(m_gateway, &code)) << std::hex << code;
    Bytes bytes(4);
    EXPECT_FALSE(Read(m_sub, k_CANopenThroughDeviceNodeBehind, 0x607A, 0, bytes, code));
    bytes.resize(4);
    EXPECT_TRUE(Read(m_gateway, k_CANopenThroughDeviceGatewayNode, 0x607A, 0, bytes, code)) << std::hex << code;
}

TEST_F(CANopenThroughArvo2, TransfersOfTwoThreadsDoNotInterleave)
{
    // Two subdevices over the one gateway, one thread each: every segmented write and read
    // must reach the node whole, not mixed with the other thread's segments.
    unsigned int code = 0;
    const ArvoHandle subs[] = {m_sub, VCS_OpenSubDevice(m_gateway, "ARVO4", "CANopen", &code)};
    ASSERT_NE(subs[1], nullptr) << std::hex << code;
    const Bytes blocks[] = {Block(300, 11), Block(300, 97)};  // the whole user data block
    bool ok[2] = {true, true};
    unsigned int codes[2] = {0, 0};
    auto transfer = [&](int which) {
        for (int round = 0; round < 4 && ok[which]; ++round) {
            Bytes back(blocks[which].size() + 8);
            ok[which] = Write(subs[which], arvosim::arvo4::kUserData, 0, blocks[which], codes[which]) &&
                        Read(subs[which], k_CANopenThroughDeviceNodeBehind, arvosim::arvo4::kUserData, 0, back, codes[which]) &&
                        (back == blocks[0] || back == blocks[1]);
        }
    };
    std::thread first(transfer, 0);
    std::thread second(transfer, 1);
    first.join();
    second.join();
    EXPECT_TRUE(ok[0]) << std::hex << codes[0];
    EXPECT_TRUE(ok[1]) << std::hex << codes[1];
    const Bytes last = Behind(arvosim::arvo4::kUserData, 0);
    EXPECT_TRUE(last == blocks[0] || last == blocks[1]);
}

}  // namespace
}  // namespace arvo::test
