// tests/gateways/GatewayCANopenToBrelTest.cpp
// How the reverse gateway of an ARVO P cuts transfers into the controller's segments, driven
// with the CANopen commands a stack over the device plants into it, against a scripted device
// layer. (The whole path through the layers runs in tests/integration.)

#include "gateways/ps_dcs/GatewayCANopenToBrel.h"

#include "catalogue/Command_PS_CANopen.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/ProtocolStackCommandIds.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "ps/GatewayCANopenToI.h"
#include "support/CommandValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace arvo {
namespace {

using testing::ErrorCode;
using testing::Returned;
using testing::ReturnedBytes;
using testing::Set;
using testing::SetBytes;
using Bytes = std::vector<uint8_t>;
using Setter = std::function<void(CCommandRoot&)>;

// The ARVO P's object commands as the gateway sends them: every segment write is recorded, an
// upload serves the scripted device segments. The handle's "PortNumber" is `port` (none: the
// handle has no such setting), and the port of every command but the abort is recorded.
class CScriptedBrel final : public CDeviceCommandSetManagerBase {
public:
    CScriptedBrel() { SetLayer(k_Layer_Device); }

    std::optional<uint8_t> port = 2;
    std::vector<uint32_t> ids;
    std::vector<uint8_t> ports;
    std::vector<Bytes> segmentWrites;  // control byte first, then the data
    std::vector<Bytes> uploadSegments;  // control byte first, then the data
    uint32_t objectLength = 0;

    // Only a one-byte request for the port at the device layer is answered, and only while a port
    // is set. Every other lookup fails with 0x1000000C, the code the tests expect to find again in
    // the CANopen command.
    bool GetParameterData(int32_t layer, uint64_t, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* error) override
    {
        if (layer == k_Layer_Device && name == "PortNumber" && size == 1 && port) {
            std::memcpy(buffer, &*port, 1);
            return true;
        }
        if (error != nullptr) {
            error->SetError(0x1000000C, nullptr);
        }
        return false;
    }

    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        ids.push_back(command->GetCommandId());
        if (command->GetCommandId() != 0x10016) {
            // The start value is neither the scripted port 2 nor port 0, so a command that left it
            // untouched would stand out in the list.
            uint8_t sentPort = 0xEE;
            command->GetParameterData(0, &sentPort, 1);
            ports.push_back(sentPort);
        }
        uint32_t code = 0;
        switch (command->GetCommandId()) {
        // The direct read is always refused, so an upload in these tests has to go on with 0x10012
        // for the size and 0x10014 for the segments.
        case 0x10010:  // ReadObject: longer objects are read in segments
            code = 0x0F00FFC2;
            break;
        case 0x10012:
            command->SetReturnParameterData(1, &objectLength, sizeof objectLength);
            break;
        case 0x10014: {
            // Bit 7 of the control byte marks the last segment and the low bits count the data.
            // With the script used up, 0x80 therefore answers an empty last segment, which ends an
            // upload instead of leaving it running.
            const Bytes segment = uploadSegments.empty() ? Bytes{0x80} : uploadSegments.front();
            if (!uploadSegments.empty()) {
                uploadSegments.erase(uploadSegments.begin());
            }
            command->SetReturnParameterData(1, segment.data(), 1);
            // For a segment without data the length is 0 and the pointer stands one past the
            // control byte, which is valid as long as nothing is read through it.
            command->SetReturnParameterData(2, segment.data() + 1, static_cast<uint32_t>(segment.size() - 1));
            break;
        }
        case 0x10015: {
            // The buffer is sized from the data argument plus one byte for the control, so the
            // recorded size less one is the data count the tests compare.
            Bytes write(1 + command->GetParameterLength(2));
            command->GetParameterData(1, write.data(), 1);
            command->GetParameterData(2, write.data() + 1, static_cast<uint32_t>(write.size() - 1));
            segmentWrites.push_back(write);
            break;
        }
        // The frame is shorter than the eight bytes of a CAN frame on purpose, so that the padding
        // done by the gateway can be seen.
        case 0x10031: {
            const Bytes frame{0x5E, 0x01, 0x02};
            command->SetReturnParameterData(1, frame.data(), static_cast<uint32_t>(frame.size()));
            break;
        }
        default:
            break;
        }
        // The status and the return value both follow from the code, so the gateway sees the same
        // outcome whichever of the two it goes by.
        CErrorInfo error;
        error.SetError(code, nullptr);
        command->SetStatus(code == 0, code != 0 ? &error : nullptr);
        return code == 0;
    }
};

// The gateway carries the transfer from one Run to the next, and the device records what comes out
// below it. Both live for a whole test, so tests that loop over cases clear the records at the
// start of each round.
class GatewayCANopenToBrel : public ::testing::Test {
protected:
    std::unique_ptr<CCommand_PS_CANopen> Run(uint32_t id, const Setter& arguments, bool& result)
    {
        auto command = std::make_unique<CCommand_PS_CANopen>();
        command->InitCommand(id);
        // The ids up to the abort take a COB-ID as argument 0. The commands above it use that
        // place for something else, such as the NMT service or the LSS time-out.
        if (id <= k_Command_CANopenAbortSdoTransfer) {
            Set(*command, 0, uint32_t{0x601});
        }
        if (arguments) {
            arguments(*command);
        }
        result = gateway.ProcessCommand(command.get(), &device, 1, 0);
        return command;
    }
    // A segmented download whose CAN segments carry the given counts of bytes.
    bool Download(const std::vector<size_t>& counts)
    {
        // The announced size has to be the sum of the segments that follow, so it is worked out
        // before the initiate is sent.
        size_t size = 0;
        for (size_t count : counts) {
            size += count;
        }
        bool ok = false;
        Run(
            k_Command_CANopenInitiateSdoDownload,
            [&](CCommandRoot& c) {
                Set(c, 2, uint8_t{0});
                Set(c, 3, uint8_t{1});
                SetBytes(c, 7, {uint8_t(size), uint8_t(size >> 8), 0, 0});
            },
            ok);
        for (size_t i = 0; ok && i < counts.size(); ++i) {
            Run(
                k_Command_CANopenDownloadSdoSegment,
                [&](CCommandRoot& c) {
                    // This counts the unused bytes of the seven: a segment of 3 gives 4. Counts
                    // above 7 would wrap, so the cases must stay within 7.
                    Set(c, 3, static_cast<uint8_t>(7 - counts[i]));
                    Set(c, 4, uint8_t{i + 1 == counts.size()});
                    // Each segment is filled with its own number. The test below compares the
                    // sizes of the device's segments, not their content.
                    SetBytes(c, 5, Bytes(counts[i], uint8_t(i)));
                },
                ok);
        }
        return ok;
    }

    CScriptedBrel device;
    CGatewayCANopenToBrel gateway;
};

// A device segment of 63 bytes is exactly nine full CAN segments. Ten of them make 70 bytes, so 63
// and 7. In the last case eight full ones and a short one make 59, still below the limit, and the
// final 7 bring 66, which must go as 63 and 3 when the transfer closes.
TEST_F(GatewayCANopenToBrel, ADownloadReachesTheDeviceInSegmentsOfAtMost63Bytes)
{
    const struct {
        std::vector<size_t> canSegments;
        std::vector<size_t> deviceSegments;
    } cases[] = {
        {{7, 2}, {9}},
        {std::vector<size_t>(9, 7), {63}},
        {std::vector<size_t>(10, 7), {63, 7}},
        // A short segment leaves 66 bytes at the last one: all of them still go.
        {{7, 7, 7, 7, 7, 7, 7, 7, 3, 7}, {63, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.canSegments.size());
        device.segmentWrites.clear();
        ASSERT_TRUE(Download(c.canSegments));
        std::vector<size_t> sizes;
        for (const Bytes& write : device.segmentWrites) {
            // A count of up to 63 fits in six bits, so equality here also shows that the two upper
            // bits of the control byte are clear.
            EXPECT_EQ(write[0], write.size() - 1);  // the count, bit 7 clear
            sizes.push_back(write.size() - 1);
        }
        EXPECT_EQ(sizes, c.deviceSegments);
        EXPECT_FALSE(gateway.IsLocked());  // the transfer is over
    }
}

TEST_F(GatewayCANopenToBrel, AnUploadAnnouncesItsSizeAndServesADeviceSegmentInCanSegments)
{
    device.objectLength = 10;
    // 0x8A is the last-segment bit 0x80 plus the count 10.
    device.uploadSegments = {{0x8A, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    bool ok = false;
    auto initiate = Run(k_Command_CANopenInitiateSdoUpload, {}, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Returned<uint8_t>(*initiate, 1), 0);  // not expedited
    EXPECT_EQ(Returned<uint8_t>(*initiate, 2), 1);  // size indicated
    // The direct read was refused, so this size can only come from the device's answer to 0x10012.
    EXPECT_EQ(ReturnedBytes(*initiate, 6), (Bytes{0x0A, 0, 0, 0}));
    auto first = Run(k_Command_CANopenUploadSdoSegment, {}, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ReturnedBytes(*first, 4), (Bytes{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Returned<uint8_t>(*first, 3), 0);
    auto second = Run(k_Command_CANopenUploadSdoSegment, {}, ok);
    ASSERT_TRUE(ok);
    // The script held a single device segment and the first request used it up. These three bytes
    // must therefore come from what the gateway kept, and 7 less 3 gives the four unused bytes.
    EXPECT_EQ(ReturnedBytes(*second, 4), (Bytes{7, 8, 9}));
    EXPECT_EQ(Returned<uint8_t>(*second, 2), 4);  // non-valid bytes
    EXPECT_EQ(Returned<uint8_t>(*second, 3), 1);  // no more segments
    EXPECT_FALSE(gateway.IsLocked());
}

TEST_F(GatewayCANopenToBrel, OnlySdoClientCobIdsReachTheDevice)
{
    const struct {
        uint32_t cobId;
        // The four cases are the two ends of the range 0x600 to 0x67F and their neighbours outside
        // it.
        bool accepted;
    } cases[] = {{0x600, true}, {0x67F, true}, {0x5FF, false}, {0x680, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cobId);
        device.ids.clear();
        bool ok = false;
        auto command = Run(
            k_Command_CANopenInitiateSdoDownload,
            [&](CCommandRoot& cmd) {
                Set(cmd, 0, c.cobId);
                // An expedited download needs exactly one device command, so the number of
                // recorded ids tells acceptance from refusal.
                Set(cmd, 2, uint8_t{1});
                SetBytes(cmd, 7, {1, 2, 3, 4});
            },
            ok);
        EXPECT_EQ(ok, c.accepted);
        EXPECT_EQ(device.ids.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(ErrorCode(*command), c.accepted ? 0u : 0x1000000Cu);
        // A refusal shows in two places, the command's error and its returned abort code, and both
        // must carry the same value.
        EXPECT_EQ(Returned<uint32_t>(*command, 3), c.accepted ? 0u : 0x1000000Cu);  // "abortCode"
    }
}

TEST_F(GatewayCANopenToBrel, EveryCommandCarriesTheHandlesPort)
{
    bool ok = false;
    Run(k_Command_CANopenInitiateSdoUpload, {}, ok);
    Run(
        k_Command_CANopenSendNmtService, [](CCommandRoot& c) { Set(c, 0, uint8_t{3}); }, ok);
    Run(
        k_Command_CANopenReadLssFrame, [](CCommandRoot& c) { Set(c, 0, uint16_t{100}); }, ok);
    ASSERT_FALSE(device.ports.empty());
    // The list is compared with as many twos as there are entries, so the test holds however many
    // device commands the three calls need. The results of the calls themselves are not looked at.
    EXPECT_EQ(device.ports, Bytes(device.ports.size(), 2));
}

TEST_F(GatewayCANopenToBrel, WithoutAPortEveryCommandButTheAbortFailsWithTheLookupsErrorAndSendsNothing)
{
    device.port.reset();
    for (const uint32_t id :
         {k_Command_CANopenInitiateSdoDownload, k_Command_CANopenInitiateSdoUpload, k_Command_CANopenSendNmtService,
          k_Command_CANopenSendCanFrame, k_Command_CANopenRequestCanFrame, k_Command_CANopenSendLssFrame,
          k_Command_CANopenReadLssFrame}) {
        SCOPED_TRACE(id);
        device.ids.clear();
        bool ok = true;
        auto command = Run(id, [](CCommandRoot& c) {
            // These arguments make the download an expedited one, which would be complete in a
            // single device command if the port were known.
            Set(c, 2, uint8_t{1});
            SetBytes(c, 7, {1, 2, 3, 4});
        }, ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(ErrorCode(*command), 0x1000000Cu);
        EXPECT_TRUE(device.ids.empty());
        // A command that fails before the device must not leave the gateway locked, or the next
        // transfer would find it occupied.
        EXPECT_FALSE(gateway.IsLocked());
    }

    // A download segment of a running transfer ends it.
    device.port = 2;
    bool ok = false;
    Run(
        k_Command_CANopenInitiateSdoDownload,
        [](CCommandRoot& c) {
            Set(c, 2, uint8_t{0});
            Set(c, 3, uint8_t{1});
            SetBytes(c, 7, {2, 0, 0, 0});
        },
        ok);
    ASSERT_TRUE(ok);
    // The port disappears between the initiate and its segment, so the lookup has to fail in the
    // middle of an open transfer.
    device.port.reset();
    device.ids.clear();
    auto segment = Run(
        k_Command_CANopenDownloadSdoSegment,
        [](CCommandRoot& c) {
            Set(c, 3, uint8_t{5});
            Set(c, 4, uint8_t{1});
            SetBytes(c, 5, {7, 8});
        },
        ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ErrorCode(*segment), 0x1000000Cu);
    EXPECT_TRUE(device.ids.empty());
    EXPECT_FALSE(gateway.IsLocked());

    // The abort names no port.
    Run(k_Command_CANopenAbortSdoTransfer, {}, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(device.ids, (std::vector<uint32_t>{0x10016}));
}

// Upload segments differ from download segments here: when the lookup fails, the read goes on with
// port 0. The initiate still needs the port, which is why it is taken away only afterwards.
TEST_F(GatewayCANopenToBrel, AnUploadSegmentWithoutAPortIsReadFromPort0)
{
    device.objectLength = 3;
    device.uploadSegments = {{0x83, 1, 2, 3}};
    bool ok = false;
    Run(k_Command_CANopenInitiateSdoUpload, {}, ok);
    ASSERT_TRUE(ok);
    device.port.reset();
    // The initiate has recorded its ports already; clearing them leaves the port of the segment
    // read alone in the list.
    device.ports.clear();
    auto segment = Run(k_Command_CANopenUploadSdoSegment, {}, ok);
    ASSERT_TRUE(ok) << std::hex << ErrorCode(*segment);
    EXPECT_EQ(ReturnedBytes(*segment, 4), (Bytes{1, 2, 3}));
    EXPECT_EQ(device.ports, (Bytes{0}));
}

TEST_F(GatewayCANopenToBrel, AnLssFrameReadAnswersEightBytes)
{
    bool ok = false;
    auto command = Run(
        k_Command_CANopenReadLssFrame, [](CCommandRoot& c) { Set(c, 0, uint16_t{100}); }, ok);
    ASSERT_TRUE(ok);
    // The device answered three bytes, and the other five are filled with zeros.
    EXPECT_EQ(ReturnedBytes(*command, 0), (Bytes{0x5E, 0x01, 0x02, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace arvo
