// tests/ethercat/SegmentedObjectReadExportTest.cpp
// VCS_GetObject of objects that take segments, through "DRIVE 3" over "EtherCAT-CoE" and
// "Socket" to a simulated slave, for the ARVO3, PELIRA and ARVO4 families at two mailbox sizes.
// The host's buffer is the object's size, so the device layer asks each segment for all that is
// left: where that no longer fits one segment but would fit the mailbox without the segment's
// headers, the slave sends a full segment with more to come, and that is the answer to take.
#include "api/VirtualCommandSet_Manager.h"
#include "core/Command_VCS_EtherCat.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "sim/Arvo3Device.h"
#include "sim/Arvo4Device.h"
#include "sim/EtherCatCoeServer.h"
#include "sim/EtherCatUdpServer.h"
#include "sim/PeliraDevice.h"
#include "support/CommandValues.h"
#include "support/EtherCatExportPath.h"
#include "support/EtherCatUdpPort.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace arvo {
namespace {

constexpr uint16_t k_SegmentedStation = 0x1001;
constexpr uint16_t k_SegmentedNode = 1;
constexpr uint16_t k_SegmentedMailboxOutStart = 0x1000;
constexpr uint16_t k_SegmentedMailboxInStart = 0x1400;
constexpr uint16_t k_SegmentedEsmPreOperational = 2;
constexpr uint32_t k_SegmentedInitEsm = 0x60011;
constexpr uint32_t k_SegmentedChangeEsmState = 0x60012;
constexpr uint16_t k_SegmentedDeviceName = 0x1008;  // a visible string: the simulated device holds any length
// What a segment and the first answer spend of the mailbox besides their data.
constexpr size_t k_SegmentedReadSegmentOverhead = 6 + 2 + 1;
constexpr size_t k_SegmentedReadInitiateOverhead = 6 + 2 + 8;

struct SSegmentedReadFamily {
    const char* name;
    arvosim::ControllerFactory model;
    // The ARVO3's device has no "StationId" setting: its gateway addresses station 0.
    bool hasStationSetting;
};

const SSegmentedReadFamily k_SegmentedFamilies[] = {
    {"ARVO3",
     [](const arvosim::CSimClock& clock, uint8_t node) { return std::make_unique<arvosim::CArvo3Device>(clock, node); },
     false},
    {"PELIRA",
     [](const arvosim::CSimClock& clock, uint8_t node) {
         return std::make_unique<arvosim::CPeliraDevice>(clock, node);
     },
     true},
    {"ARVO4",
     [](const arvosim::CSimClock& clock, uint8_t node) { return std::make_unique<arvosim::CArvo4Device>(clock, node); },
     true},
};

// A sync manager setting of Init ESM: start, length, control byte 0x26 (out) or 0x22 (in), active.
uint64_t SegmentedReadSyncManager(uint16_t start, uint16_t length, uint8_t control)
{
    return start | (uint64_t{length} << 16) | (uint64_t{control} << 32) | (uint64_t{1} << 48);
}

class SegmentedObjectRead : public ::testing::TestWithParam<std::tuple<size_t, uint16_t>> {
protected:
    void SetUp() override
    {
        const SSegmentedReadFamily& family = k_SegmentedFamilies[std::get<0>(GetParam())];
        mailbox = std::get<1>(GetParam());
        objects = std::make_unique<arvosim::CEtherCatCoeServer>(mailbox, family.model);
        const uint16_t station = family.hasStationSetting ? k_SegmentedStation : 0;
        server.WithSegment([this, station](arvosim::CEtherCatSegment& segment) {
            arvosim::SEtherCatSlaveIdentity identity;
            identity.mailboxOutStart = k_SegmentedMailboxOutStart;
            identity.mailboxInStart = k_SegmentedMailboxInStart;
            identity.mailboxOutLength = identity.mailboxInLength = mailbox;
            auto& slave = segment.AddSlave(identity);
            slave.SetMemory(arvosim::CEtherCatSlave::kStationAddress,
                            {static_cast<uint8_t>(station), static_cast<uint8_t>(station >> 8)});
            slave.SetMailboxHandler([this](const std::vector<uint8_t>& message) { return objects->Handle(message); });
            return 0;
        });
        ASSERT_TRUE(server.Start());
        ASSERT_NO_FATAL_FAILURE(testing::OpenEtherCatExportPath("DRIVE 3", family.name, server.Port(), manager, key));
        handle = reinterpret_cast<ArvoHandle>(key);
        CErrorInfo error;
        if (family.hasStationSetting) {
            ASSERT_TRUE(manager->SetParameterData(k_Layer_Device, key, "StationId", &station, sizeof(station), &error))
                << std::hex << error.GetErrorCode();
        }
        ASSERT_TRUE(VCS_SetProtocolStackSettings(handle, 100000000, 500, &code)) << std::hex << code;
        UseMailboxes();
    }
    void TearDown() override
    {
        if (handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(handle, &code)) << std::hex << code;
        }
        server.Stop();
    }

    // The host's set-up of the slave's mailboxes, as it runs before any mailbox traffic: the
    // gateway takes their areas on the way to Pre-Operational.
    void UseMailboxes()
    {
        const arvosim::SEtherCatSlaveIdentity identity;
        CCommand_VCS_EtherCat init(k_SegmentedInitEsm);
        testing::Set(init, 0, identity.vendorId);
        testing::Set(init, 1, identity.productCode);
        testing::Set(init, 2, identity.revisionNo);
        testing::Set(init, 3, SegmentedReadSyncManager(k_SegmentedMailboxOutStart, mailbox, 0x26));
        testing::Set(init, 4, SegmentedReadSyncManager(k_SegmentedMailboxInStart, mailbox, 0x22));
        testing::Set(init, 5, uint64_t{0x0001006400041800});
        testing::Set(init, 6, uint64_t{0x0001002000041880});
        testing::SetBytes(init, 7, std::vector<uint8_t>(16, 0));
        testing::SetBytes(init, 8, std::vector<uint8_t>(16, 0));
        testing::Set(init, 9, uint64_t{0x0010F400F410F400});  // ARVO4: the boot mailbox, not used here
        ASSERT_TRUE(manager->ExecuteCommand(&init, key, 0)) << std::hex << testing::ErrorCode(init);
        CCommand_VCS_EtherCat change(k_SegmentedChangeEsmState);
        testing::Set(change, 0, k_SegmentedEsmPreOperational);
        ASSERT_TRUE(manager->ExecuteCommand(&change, key, 0)) << std::hex << testing::ErrorCode(change);
    }

    // The object's sizes around the boundary: the rest asked for in a segment a full segment, one
    // byte more, six more (the most the last segment was once expected with), seven more; once
    // straight after the first answer and once after another segment.
    std::vector<size_t> SizesAroundTheBoundary() const
    {
        const size_t segment = mailbox - k_SegmentedReadSegmentOverhead;
        const size_t first = mailbox - k_SegmentedReadInitiateOverhead;
        std::vector<size_t> sizes;
        for (const size_t segments : {1u, 2u}) {
            for (const size_t more : {0u, 1u, 6u, 7u}) {
                sizes.push_back(first + segments * segment + more);
            }
        }
        return sizes;
    }

    std::unique_ptr<arvosim::CEtherCatCoeServer> objects;
    test::CScopedTempRegistry registry;
    testing::CScopedEtherCatUdpPorts ports;  // "Socket" ports reach the server on loopback
    arvosim::CEtherCatUdpServer server;
    uint16_t mailbox = 0;
    CVirtualCommandSet_Manager* manager = nullptr;
    uint64_t key = 0;
    ArvoHandle handle = nullptr;
    unsigned int code = 0;
};

TEST_P(SegmentedObjectRead, ABufferOfTheObjectsSizeTakesItWhole)
{
    std::vector<size_t> sizes = SizesAroundTheBoundary();
    // And sizes a buffer of the object's size failed at before: with a 16-byte mailbox, every
    // size that does not end in a full segment; with a 1 KiB one, the sixth from 2,024 bytes on.
    for (const size_t size : mailbox == 16 ? std::vector<size_t>{8, 300, 2000} : std::vector<size_t>{2024, 2029}) {
        sizes.push_back(size);
    }
    for (const size_t size : sizes) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> value(size);
        for (size_t i = 0; i < size; ++i) {
            value[i] = static_cast<uint8_t>('A' + (i * 7) % 26);
        }
        server.WithSegment([&](arvosim::CEtherCatSegment&) {
            objects->Device().Dictionary().SetBytes(k_SegmentedDeviceName, 0, value);
            return 0;
        });
        std::vector<uint8_t> read(size, 0);
        uint32_t count = 0;
        EXPECT_TRUE(VCS_GetObject(handle, k_SegmentedNode, k_SegmentedDeviceName, 0, read.data(),
                                  static_cast<uint32_t>(size), &count, &code))
            << std::hex << code;
        EXPECT_EQ(count, size);
        EXPECT_EQ(read, value);
    }
}

// A buffer smaller than the object gets one answer at every size, and at once: "Buffer too
// small", never the time-out's code nor a value cut to the buffer. The sizes: the smallest, one
// an expedited read takes, half the object, one byte short, and the sizes that end where the
// first answer or a segment ends (the slave then has more to send); the object's size and a
// larger buffer still read it whole. After each the object reads whole, so the line is in step.
TEST_P(SegmentedObjectRead, ABufferSmallerThanTheObjectIsTooSmallAtOnce)
{
    const size_t objectSize = mailbox == 16 ? 300 : 3000;
    const size_t segment = mailbox - k_SegmentedReadSegmentOverhead;
    const size_t first = mailbox - k_SegmentedReadInitiateOverhead;
    std::vector<uint8_t> value(objectSize);
    for (size_t i = 0; i < objectSize; ++i) {
        value[i] = static_cast<uint8_t>('a' + (i * 11) % 26);
    }
    server.WithSegment([&](arvosim::CEtherCatSegment&) {
        objects->Device().Dictionary().SetBytes(k_SegmentedDeviceName, 0, value);
        return 0;
    });
    struct SCase {
        size_t buffer;
        bool reads;  // the buffer takes the whole object
    };
    std::vector<SCase> cases = {{1, false},
                                {4, false},
                                {5, false},
                                {objectSize / 2, false},
                                {objectSize - 1, false},
                                {objectSize, true},
                                {objectSize + 1, true},
                                {2 * objectSize, true}};
    for (const size_t ending : {first, first + segment, first + 2 * segment}) {
        if (ending > 4 && ending < objectSize) {
            cases.push_back({ending, false});
        }
    }
    // Far below the 500 ms time-out, so that a wait for a segment that never comes shows.
    constexpr auto k_AtOnce = std::chrono::milliseconds(250);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.buffer);
        std::vector<uint8_t> read(c.buffer, 0);
        uint32_t count = 0;
        code = 0;
        const auto start = std::chrono::steady_clock::now();
        const int result = VCS_GetObject(handle, k_SegmentedNode, k_SegmentedDeviceName, 0, read.data(),
                                         static_cast<uint32_t>(c.buffer), &count, &code);
        const auto took = std::chrono::steady_clock::now() - start;
        if (c.reads) {
            EXPECT_TRUE(result) << std::hex << code;
            EXPECT_EQ(count, objectSize);
            EXPECT_TRUE(std::equal(value.begin(), value.end(), read.begin()));
        } else {
            EXPECT_FALSE(result) << "read " << count << " bytes";
            EXPECT_EQ(code, k_Error_BufferTooSmall) << std::hex << code;
        }
        EXPECT_LT(took, k_AtOnce) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        std::vector<uint8_t> whole(objectSize, 0);
        count = 0;
        EXPECT_TRUE(VCS_GetObject(handle, k_SegmentedNode, k_SegmentedDeviceName, 0, whole.data(),
                                  static_cast<uint32_t>(objectSize), &count, &code))
            << std::hex << code;
        EXPECT_EQ(count, objectSize);
        EXPECT_EQ(whole, value);
    }
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndMailboxes, SegmentedObjectRead,
                         ::testing::Combine(::testing::Values(size_t{0}, size_t{1}, size_t{2}),
                                            ::testing::Values(uint16_t{16}, uint16_t{1024})),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, uint16_t>>& info) {
                             return std::string(k_SegmentedFamilies[std::get<0>(info.param)].name) + "_Mailbox" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace arvo
