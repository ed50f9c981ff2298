// tests/interface/GatewayTwinCATToTwinCatAdsLibTest.cpp
#include "catalogue/Command_I_TwinCAT.h"
#include "core/ErrorCodes.h"
#include "drivers/QorTwinCatHndl.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewayTwinCATToTwinCatAdsLib.h"
#include "support/CommandValues.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

using testing::ErrorCode;
using testing::Returned;
using testing::ReturnedBytes;
using AdsPortNames = std::vector<std::string>;

// The vector goes in with a stale entry, so a handler that appended to the caller's list instead
// of replacing it would show up as an extra name. The result flag is dropped because the returned
// list already tells whether there were names.
AdsPortNames PortNamesOf(const CTwinCatAdsHandling& handler)
{
    AdsPortNames names{"stale"};
    (void)handler.GetPortNames(names);
    return names;
}

TEST(TwinCatAdsHandling, NamesFollowTheCountOfEntriesAndRemovalIsExactAndReportsFalse)
{
    CTwinCatAdsHandling handler;
    AdsPortNames names{"stale"};
    // An empty list reports false and still clears the caller's vector, so names from an earlier
    // call don't survive a false result.
    EXPECT_FALSE(handler.GetPortNames(names));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(handler.CreatePortName(), "ETH0");
    EXPECT_EQ(handler.CreatePortName(), "ETH1");
    EXPECT_FALSE(handler.RemovePortName("eth1")) << "letter case counts";
    EXPECT_EQ(PortNamesOf(handler), (AdsPortNames{"ETH0", "ETH1"}));
    // Removal reports false for a hit as well as for a miss. The list read afterwards is what
    // tells whether the entry went.
    EXPECT_FALSE(handler.RemovePortName("ETH0"));
    EXPECT_EQ(PortNamesOf(handler), AdsPortNames{"ETH1"});
    // The next key is the count, 1, which ETH1 holds: nothing is added, and the key looked up
    // then (0) has no entry, so no name comes out.
    EXPECT_EQ(handler.CreatePortName(), "");
    EXPECT_EQ(PortNamesOf(handler), AdsPortNames{"ETH1"});
}

TEST(QorTwinCatHndl, WithoutTheAdsLibraryOpenAndResetFailWithError1AndTransfersKeepTheLastError)
{
    CQorTwinCatHndl handle;
    EXPECT_FALSE(handle.IsLibraryLoaded());
    // A transfer before any open attempt fails but leaves the last error at 0. It is the failed
    // OpenPort below that sets the code for the missing library.
    EXPECT_FALSE(handle.Write(851, 0, "x", 1));
    EXPECT_EQ(handle.GetLastError(), 0);
    EXPECT_FALSE(handle.OpenPort("ETH0"));
    EXPECT_EQ(handle.GetLastError(), k_HandleError_LibraryNotLoaded);
    uint8_t buffer[4] = {};
    uint32_t read = 7;
    // The byte count starts at 7 rather than 0, so that a count written by a failed read can be
    // told from one left alone.
    EXPECT_FALSE(handle.Read(851, 0, buffer, 4, &read));
    EXPECT_EQ(read, 7u) << "no request ran";
    EXPECT_FALSE(handle.ResetPort());
    EXPECT_FALSE(handle.ClosePort());
    EXPECT_FALSE(handle.UnloadDriverLibrary());
    EXPECT_EQ(handle.GetAdsPort(), 0u);
}

TEST(GatewayTwinCATToTwinCatAdsLib, IndexOffsetHoldsTheIndexAboveTheSubIndex)
{
    EXPECT_EQ(CGatewayTwinCATToTwinCatAdsLib::MakeIndexOffset(0x6064, 0), 0x60640000u);
    // The index keeps its low 16 bits and moves up by 16, and the sub-index keeps its low 8 bits:
    // 0x12345678 gives 0x5678, 0x1FF gives 0xFF, together 0x567800FF.
    EXPECT_EQ(CGatewayTwinCATToTwinCatAdsLib::MakeIndexOffset(0x12345678, 0x1FF), 0x567800FFu);
}

TEST(GatewayTwinCATToTwinCatAdsLib, PortNamesComeFromTheAdsListOnlyAfterEnumeration)
{
    CGatewayTwinCATToTwinCatAdsLib gateway;
    AdsPortNames names;
    EXPECT_FALSE(gateway.GetPortNames(&names, nullptr)) << "no handler";
    EXPECT_FALSE(gateway.InitDeviceInfos());
    EXPECT_FALSE(gateway.AddPortName("ETH0"));

    CTwinCatAdsHandling handler;
    ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
    EXPECT_FALSE(gateway.InitDeviceInfos()) << "the list is empty";
    EXPECT_TRUE(gateway.AddPortName(""));
    ASSERT_TRUE(gateway.GetPortNames(&names, nullptr));
    EXPECT_EQ(names, AdsPortNames{"ETH0"});
    CErrorInfo error;
    // A null list is refused with the internal error code, while the null error object in the call
    // above is accepted.
    EXPECT_FALSE(gateway.GetPortNames(nullptr, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    // Listing names already works at this point, but accepting one needs InitDeviceInfos to have
    // run. After that the comparison ignores letter case, unlike removal in the handler.
    EXPECT_FALSE(gateway.AcceptsPortName("eth0")) << "not enumerated yet";
    ASSERT_TRUE(gateway.InitDeviceInfos());
    EXPECT_TRUE(gateway.AcceptsPortName("eth0"));
    EXPECT_FALSE(gateway.RemovePortName("ETH0"));
    // The name just removed was the last one, so listing fails again although the removal itself
    // reported false.
    EXPECT_FALSE(gateway.GetPortNames(&names, nullptr));
    EXPECT_EQ(gateway.CloneDriverGateway()->AddPortName("ETH5"), false) << "the clone keeps no handler";
}

TEST(GatewayTwinCATToTwinCatAdsLib, PortsNeverOpenAndEveryFrameFailsWithItsCode)
{
    CGatewayTwinCATToTwinCatAdsLib gateway;
    EXPECT_FALSE(gateway.OpenPort("ETH0", nullptr));
    EXPECT_FALSE(gateway.ResetPort(nullptr));
    EXPECT_FALSE(gateway.ClosePort(nullptr));
    struct SCase {
        uint32_t id;
        uint32_t length;
        uint32_t code;
    };
    // A length above 0 gives the frame code of its direction. The two cases of length 0 must fail
    // as well, but with code 0, so a caller can't take a missing code for success.
    for (const SCase& c : {SCase{0x50001, 4, k_Error_AdsWriteFrame}, SCase{0x50002, 8, k_Error_AdsReadFrame},
                           SCase{0x50001, 0, 0}, SCase{0x50002, 0, 0}}) {
        CCommand_I_TwinCAT command(c.id);
        testing::Set<uint16_t>(command, 0, 851);
        testing::Set<uint32_t>(command, 1, 0x6064);
        testing::Set<uint32_t>(command, 2, 0);
        testing::Set<uint32_t>(command, 3, c.length);
        // The write gets its four bytes even in the case of length 0, so the declared length and
        // not the attached data decides which outcome is expected.
        if (c.id == 0x50001) {
            testing::SetBytes(command, 4, {1, 2, 3, 4});
        }
        EXPECT_FALSE(gateway.ProcessCommand(&command, nullptr, 0, 0));
        EXPECT_EQ(ErrorCode(command), c.code) << std::hex << c.id << " " << c.length;
        EXPECT_EQ(Returned<uint32_t>(command, 0), 0u);
        if (c.id == 0x50002) {
            // A failed read still hands back a buffer of the requested length filled with zeros, 8
            // of them for length 8. The length of the data is therefore no sign that a read
            // worked.
            EXPECT_EQ(ReturnedBytes(command, 1), std::vector<uint8_t>(c.length, 0));
        }
    }
}

TEST(GatewayTwinCATToTwinCatAdsLib, StoresBothPortSettings)
{
    CGatewayTwinCATToTwinCatAdsLib gateway;
    // Both variables start with values that differ from the expected defaults of 0 and 500, so a
    // getter that wrote nothing would be noticed.
    uint32_t baudrate = 1;
    uint32_t timeout = 0;
    EXPECT_TRUE(gateway.GetPortSettings(&baudrate, &timeout, nullptr));
    EXPECT_EQ(baudrate, 0u);
    EXPECT_EQ(timeout, 500u);
    // Settings are stored with no port open.
    EXPECT_TRUE(gateway.SetPortSettings(1000000, 100, false, nullptr));
    EXPECT_TRUE(gateway.GetPortSettings(&baudrate, &timeout, nullptr));
    EXPECT_EQ(baudrate, 1000000u);
    EXPECT_EQ(timeout, 100u);
}

}  // namespace
}  // namespace arvo
