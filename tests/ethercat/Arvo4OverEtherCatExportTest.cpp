// tests/ethercat/Arvo4OverEtherCatExportTest.cpp
// An ARVO4 reached by the exports over "EtherCAT-CoE" and "Socket": the library's own layers
// from the key handle down to a UDP port, against a simulated slave with an ARVO4 object
// dictionary. No default path names EtherCAT, so the test registers it on the application-layer
// manager, and the device layer gets the slave's station id as its setting.
#include "api/VirtualCommandSet_Manager.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "sim/EtherCatCoeServer.h"
#include "sim/EtherCatUdpServer.h"
#include "support/EtherCatExportPath.h"
#include "support/EtherCatUdpPort.h"
#include "support/ScopedTempRegistry.h"
#include "support/EtherCatMailboxSlave.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo {
namespace {

constexpr uint16_t k_Station = 0x1001;
constexpr uint16_t k_Node = 1;

class Arvo4OverEtherCat : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            auto& slave = arvo::testing::AddArvo4Slave(segment);
            slave.SetMailboxHandler([this](const std::vector<uint8_t>& message) { return objects.Handle(message); });
            return 0;
        });
        ASSERT_TRUE(server.Start());
        ASSERT_NO_FATAL_FAILURE(testing::OpenEtherCatExportPath("VAVAD 2", "ARVO4", server.Port(), manager, key));
        CErrorInfo error;
        handle = reinterpret_cast<ArvoHandle>(key);
        ASSERT_TRUE(manager->SetParameterData(k_Layer_Device, key, "StationId", &k_Station, sizeof(k_Station), &error))
            << std::hex << error.GetErrorCode();
        ASSERT_TRUE(VCS_SetProtocolStackSettings(handle, 100000000, 500, &code)) << std::hex << code;
    }
    void TearDown() override
    {
        if (handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(handle, &code)) << std::hex << code;
        }
        server.Stop();
    }

    test::CScopedTempRegistry registry;
    testing::CScopedEtherCatUdpPorts ports;  // "Socket" ports reach the server on loopback
    arvosim::CEtherCatCoeServer objects{16};
    arvosim::CEtherCatUdpServer server;
    CVirtualCommandSet_Manager* manager = nullptr;
    uint64_t key = 0;
    ArvoHandle handle = nullptr;
    unsigned int code = 0;
};

TEST_F(Arvo4OverEtherCat, ObjectsAndThePositionTravelThroughTheExports)
{
    const int32_t target = 123456;
    uint32_t written = 0;
    ASSERT_TRUE(VCS_SetObject(handle, k_Node, 0x607A, 0, &target, sizeof(target), &written, &code)) << std::hex << code;
    EXPECT_EQ(written, sizeof(target));
    int32_t read = 0;
    uint32_t readCount = 0;
    ASSERT_TRUE(VCS_GetObject(handle, k_Node, 0x607A, 0, &read, sizeof(read), &readCount, &code)) << std::hex << code;
    EXPECT_EQ(read, target);
    EXPECT_EQ(readCount, sizeof(read));
    EXPECT_EQ(server.WithSegment([this](arvosim::CEtherCatSegment&) {
        return objects.Device().Dictionary().Get(0x607A, 0);
    }), target);

    // The drive model publishes its actual position in 0x6064; the export reads the same.
    int32_t position = 1;
    ASSERT_TRUE(VCS_GetPositionIs(handle, k_Node, &position, &code)) << std::hex << code;
    EXPECT_EQ(position, server.WithSegment([this](arvosim::CEtherCatSegment&) {
        return static_cast<int32_t>(objects.Device().Dictionary().Get(0x6064, 0));
    }));
    int32_t object = 1;
    ASSERT_TRUE(VCS_GetObject(handle, k_Node, 0x6064, 0, &object, sizeof(object), &readCount, &code));
    EXPECT_EQ(position, object);

    // A missing object comes back with the slave's abort code.
    uint32_t none = 0;
    EXPECT_FALSE(VCS_GetObject(handle, k_Node, 0x5FFF, 0, &read, sizeof(read), &none, &code));
    EXPECT_EQ(code, 0x06020000u);
}

}  // namespace
}  // namespace arvo
