// tests/gateways/GatewayCANopenToBrel2Test.cpp
// The reverse gateway of an ARVO2 P, driven with the CANopen commands a stack over the device
// plants into it, against a scripted device layer.

#include "gateways/ps_dcs/GatewayCANopenToBrel2.h"

#include "catalogue/Command_PS_CANopen.h"
#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "core/ProtocolStackCommandIds.h"
#include "ps/GatewayCANopenToI.h"
#include "support/CommandValues.h"
#include "support/FakeBrel2DeviceLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace arvo {
namespace {

using testing::CFakeBrel2DeviceLayer;
using testing::ErrorCode;
using testing::Returned;
using testing::ReturnedBytes;
using testing::Set;
using testing::SetBytes;
using Bytes = std::vector<uint8_t>;
using Setter = std::function<void(CCommandRoot&)>;

constexpr uint16_t k_Network = 7;  // "RemoteNetworkId" of the path
constexpr uint16_t k_Object = 0x2100;

// The factor 3 is odd, so the pattern repeats only after 256 bytes. A segment that is lost, sent
// twice or swapped with another therefore shifts the content and fails the comparison, even when
// the shift is a full 255-byte segment.
Bytes Block(size_t size)
{
    Bytes block(size);
    for (size_t i = 0; i < size; ++i) {
        block[i] = static_cast<uint8_t>(i * 3 + 1);
    }
    return block;
}

// Each test gets a fresh gateway and a fresh scripted device. The gateway keeps the state of a
// running transfer between commands, so Download and Upload are chains of Run calls on the same
// gateway, and their order matters.
class GatewayCANopenToBrel2 : public ::testing::Test {
protected:
    GatewayCANopenToBrel2() { device.remoteNetworkId = k_Network; }

    // One protocol-layer command of node 1 (COB-IDs 0x601 and 0x581) with the given arguments.
    std::unique_ptr<CCommand_PS_CANopen> Run(uint32_t id, const Setter& arguments, bool* result = nullptr)
    {
        auto command = std::make_unique<CCommand_PS_CANopen>();
        command->InitCommand(id);
        // The choice goes by the numeric order of the command ids: those up to the network
        // indication get the COB-IDs planted, and the frame commands numbered above it keep
        // argument 0 for their own use.
        if (id <= k_Command_CANopenNetworkIndication) {
            Set(*command, 0, uint32_t{0x601});
            // In an abort, argument 1 is the object index, so a second COB-ID must not be planted
            // there.
            if (id != k_Command_CANopenAbortSdoTransfer) {
                Set(*command, 1, uint32_t{0x581});
            }
        }
        // The caller's arguments come after the defaults so that they can replace them, as
        // Download does with its COB-ID. The check is needed because Upload passes an empty
        // function, and calling that would throw.
        if (arguments) {
            arguments(*command);
        }
        const bool done = gateway.ProcessCommand(command.get(), &device, CFakeBrel2DeviceLayer::kHandle, 0);
        if (result != nullptr) {
            *result = done;
        }
        return command;
    }
    bool Download(const Bytes& value, uint32_t cobId = 0x601)
    {
        bool ok = false;
        Run(
            k_Command_CANopenInitiateSdoDownload,
            [&](CCommandRoot& c) {
                Set(c, 0, cobId);
                // Up to 4 bytes travel expedited inside the initiate. Argument 4 then counts the
                // unused bytes of the four, so a 2-byte value gives 2.
                Set(c, 2, uint8_t{value.size() <= 4});
                Set(c, 3, uint8_t{1});
                Set(c, 4, static_cast<uint8_t>(value.size() <= 4 ? 4 - value.size() : 0));
                Set(c, 5, k_Object);
                Set(c, 6, uint8_t{0});
                // A longer value puts its size here instead, low byte first: 300 becomes 0x2C,
                // 0x01, 0, 0. Two size bytes are filled, which covers values up to 65535 bytes.
                SetBytes(c, 7,
                         value.size() <= 4 ? value : Bytes{uint8_t(value.size()), uint8_t(value.size() >> 8), 0, 0});
            },
            &ok);
        // 300 bytes make 43 segments: 42 full ones and a last one of 6 bytes, sent at offset 294
        // with 1 unused byte and the last flag set. Each Run overwrites ok, so the first refused
        // segment ends the loop and becomes the result.
        for (size_t at = 0; ok && value.size() > 4 && at < value.size(); at += 7) {
            const Bytes segment(value.begin() + at, value.begin() + std::min(at + 7, value.size()));
            Run(
                k_Command_CANopenDownloadSdoSegment,
                [&](CCommandRoot& c) {
                    Set(c, 3, static_cast<uint8_t>(7 - segment.size()));
                    Set(c, 4, uint8_t{at + 7 >= value.size()});
                    SetBytes(c, 5, segment);
                },
                &ok);
        }
        return ok;
    }
    // Initiate and segments; the bytes the CAN side received.
    Bytes Upload(std::unique_ptr<CCommand_PS_CANopen>* initiate = nullptr)
    {
        bool ok = false;
        auto first = Run(
            k_Command_CANopenInitiateSdoUpload, [](CCommandRoot& c) { Set(c, 2, k_Object); }, &ok);
        Bytes bytes;
        // Return value 6 holds the data only when the answer is expedited; otherwise it holds the
        // size and must not be taken for content.
        if (ok && Returned<uint8_t>(*first, 1) != 0) {
            bytes = ReturnedBytes(*first, 6);
        }
        // The loop is skipped after a failed or expedited initiate. Otherwise it asks for segments
        // until one fails or carries the last flag.
        for (bool last = !ok || Returned<uint8_t>(*first, 1) != 0; !last;) {
            auto segment = Run(k_Command_CANopenUploadSdoSegment, {}, &ok);
            const Bytes served = ReturnedBytes(*segment, 4);
            bytes.insert(bytes.end(), served.begin(), served.end());
            last = !ok || Returned<uint8_t>(*segment, 3) != 0;
        }
        // The hand-over waits until here because the loop above still reads from the first
        // command.
        if (initiate != nullptr) {
            *initiate = std::move(first);
        }
        return bytes;
    }
    void Indicate(uint16_t network, uint8_t node)
    {
        bool ok = false;
        Run(
            k_Command_CANopenNetworkIndication,
            [&](CCommandRoot& c) {
                Set(c, 2, network);
                Set(c, 3, node);
            },
            &ok);
        // A fatal assertion returns from the function it stands in, which is why this helper
        // returns void. It ends the helper, not the test that called it.
        ASSERT_TRUE(ok);
    }
    std::vector<CFakeBrel2DeviceLayer::SCall> CallsOf(uint32_t id) const
    {
        std::vector<CFakeBrel2DeviceLayer::SCall> found;
        for (const auto& call : device.calls) {
            if (call.id == id) {
                found.push_back(call);
            }
        }
        return found;
    }

    CFakeBrel2DeviceLayer device;
    CGatewayCANopenToBrel2 gateway;
};

// 255 is no multiple of 7: the 37th CAN segment carries bytes 252 to 258, so three of its bytes
// belong to the first device segment and four to the second. The remaining 45 bytes go out with
// the last CAN segment.
TEST_F(GatewayCANopenToBrel2, ADownloadGoesInSegmentsOfUpTo255BytesWithToggleAndLastBits)
{
    const Bytes value = Block(300);
    ASSERT_TRUE(Download(value));
    const auto writes = CallsOf(0x30015);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].data.size(), 255u);
    EXPECT_EQ(writes[0].control, 0x00);
    EXPECT_EQ(writes[1].data.size(), 45u);
    EXPECT_EQ(writes[1].control, 0x03);  // toggle 1, last
    EXPECT_EQ((device.objects[{k_Network, 1, k_Object, 0}]), value);
}

// The device takes 200 of the first 255 bytes, which leaves 55 of those and 300 of the whole
// value. These go as 200 and 100, so the sizes sent add up to 555 although the value has 500
// bytes.
TEST_F(GatewayCANopenToBrel2, ASegmentTakenInPartIsSentAgainInSmallerSegments)
{
    device.takeAtMost = 200;
    const Bytes value = Block(500);
    ASSERT_TRUE(Download(value));
    std::vector<size_t> sizes;
    for (const auto& write : CallsOf(0x30015)) {
        sizes.push_back(write.data.size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{255, 200, 100}));  // 55 not taken go first with the rest
    EXPECT_EQ((device.objects[{k_Network, 1, k_Object, 0}]), value);
}

TEST_F(GatewayCANopenToBrel2, AReadThatOpensTheSegmentedUploadAnswersSuccessWithoutAnError)
{
    const Bytes value = Block(20);
    device.objects[{k_Network, 1, k_Object, 0}] = value;
    device.readOpensSegmentedUpload = true;
    device.uploadSegmentBytes = 12;
    std::unique_ptr<CCommand_PS_CANopen> initiate;
    EXPECT_EQ(Upload(&initiate), value);
    EXPECT_EQ(initiate->GetStatus(), 1);
    EXPECT_EQ(ErrorCode(*initiate), 0u);
    EXPECT_EQ(Returned<uint8_t>(*initiate, 2), 1);  // size indicated
    EXPECT_EQ(ReturnedBytes(*initiate, 6), (Bytes{20, 0, 0, 0}));
    EXPECT_TRUE(CallsOf(0x30012).empty());  // no initiate of its own
    const auto reads = CallsOf(0x30014);
    ASSERT_EQ(reads.size(), 2u);
    // 20 bytes at 12 per device segment need two reads, of 12 and 8 bytes, and the toggle in the
    // control byte changes from 0 to 1 between them.
    EXPECT_EQ(reads[0].control, 0);
    EXPECT_EQ(reads[1].control, 1);
}

TEST_F(GatewayCANopenToBrel2, AnIndicationRedirectsTheNextTransferOfItsThreadOnlyAndEndsWithIt)
{
    Indicate(3, 5);
    // Another thread's abort meanwhile goes to its own address and leaves the indication.
    std::thread([&] { Run(k_Command_CANopenAbortSdoTransfer, [](CCommandRoot& c) { Set(c, 1, k_Object); }); }).join();
    // 0x7FF lies outside the range that is accepted without an indication, so this transfer
    // succeeds only while the indication holds. Its two bytes go expedited, hence the single write
    // below.
    ASSERT_TRUE(Download({0x11, 0x22}, 0x7FF));  // no COB-ID check under the indication
    const auto writes = CallsOf(0x30011);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].network, 3);
    EXPECT_EQ(writes[0].node, 5);
    const auto aborts = CallsOf(0x30016);
    ASSERT_EQ(aborts.size(), 1u);
    // The aborting thread had no indication of its own, so its command keeps the path's network
    // and node 1, taken from COB-ID 0x601.
    EXPECT_EQ(aborts[0].network, k_Network);
    EXPECT_EQ(aborts[0].node, 1);
    // The transfer ended the indication and the hold: another thread's transfer uses its own.
    bool ok = false;
    // Joining at once keeps the two threads from using the gateway, the device and ok at the same
    // time.
    std::thread([&] { ok = Download({0x33}); }).join();
    EXPECT_TRUE(ok);
    EXPECT_EQ((device.objects[{k_Network, 1, k_Object, 0}]), (Bytes{0x33}));
}

TEST_F(GatewayCANopenToBrel2, FrameCommandsWithoutARemoteNetworkSendOnlyWhereNetworkZeroWillDo)
{
    device.remoteNetworkId.reset();
    // Both results start as the opposite of what is expected, so a command that left them
    // untouched would fail the test.
    bool sent = true;
    Run(
        k_Command_CANopenSendCanFrame,
        [](CCommandRoot& c) {
            Set(c, 0, uint32_t{0x181});
            Set(c, 1, uint8_t{2});
            SetBytes(c, 2, {1, 2});
        },
        &sent);
    EXPECT_FALSE(sent);
    bool requested = false;
    Run(
        k_Command_CANopenRequestCanFrame,
        [](CCommandRoot& c) {
            Set(c, 0, uint32_t{0x181});
            Set(c, 1, uint8_t{8});
        },
        &requested);
    EXPECT_TRUE(requested);
    // The one recorded id belongs to the request, which shows that the refused send was stopped
    // before the device.
    EXPECT_EQ(device.Ids(), (std::vector<uint32_t>{0x30021}));
    EXPECT_EQ(device.calls.back().network, 0);
}

TEST_F(GatewayCANopenToBrel2, ACobIdOutsideTheSdoRangeIsABadParameterAndSendsNothing)
{
    // These are the direct neighbours of the accepted range 0x600 to 0x67F, one below and one
    // above.
    for (const uint32_t cobId : {0x5FFu, 0x680u}) {
        bool ok = true;
        auto command = Run(
            k_Command_CANopenInitiateSdoUpload, [&](CCommandRoot& c) { Set(c, 0, cobId); }, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(ErrorCode(*command), 0x1000000Cu);
    }
    EXPECT_TRUE(device.calls.empty());
}

}  // namespace
}  // namespace arvo
