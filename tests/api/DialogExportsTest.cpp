// tests/api/DialogExportsTest.cpp
//
// The dialog exports' refusals before any dialog is shown: no model, no gateway handle, a key
// handle the model does not know. (Their runs against a simulated device are in tests/recorder.)

#include "api/FakeCommunicationModel.h"
#include "core/ErrorCodes.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

TEST(DialogExports, WithoutModelTheOpenDialogsReportInternalErrorAndTheRecorderDialogsABadHandle)
{
    CFakeModelScope fake(false);
    unsigned int code = 0;
    EXPECT_EQ(VCS_OpenDeviceDlg(&code), nullptr);
    EXPECT_EQ(code, k_Error_Internal);
    code = 0;
    EXPECT_EQ(VCS_OpenSubDeviceDlg(reinterpret_cast<ArvoHandle>(uintptr_t{1}), &code), nullptr);
    EXPECT_EQ(code, k_Error_Internal);
    code = 0;
    EXPECT_EQ(VCS_ShowChannelDataDlg(reinterpret_cast<ArvoHandle>(uintptr_t{1}), 1, &code), 0);
    EXPECT_EQ(code, k_Error_HandleNotValid);
    code = 0;
    EXPECT_EQ(VCS_ExportChannelDataToFile(reinterpret_cast<ArvoHandle>(uintptr_t{1}), 1, "r.csv", &code), 0);
    EXPECT_EQ(code, k_Error_HandleNotValid);
}

TEST(DialogExports, WithoutModelTheFirmwareUpdateReportsABadHandle)
{
    CFakeModelScope fake(false);
    unsigned int code = 0;
    EXPECT_EQ(VCS_UpdateFirmware(reinterpret_cast<ArvoHandle>(uintptr_t{1}), 1, "firmware.bin", 0, 0, 0, &code), 0);
    EXPECT_EQ(code, k_Error_HandleNotValid);
}

TEST(DialogExports, RefuseAMissingGatewayOrAnUnknownKeyHandle)
{
    CFakeModelScope fake;
    unsigned int code = 0;
    EXPECT_EQ(VCS_OpenSubDeviceDlg(nullptr, &code), nullptr);
    EXPECT_EQ(code, k_Error_HandleNotValid);
    const auto unknown = reinterpret_cast<ArvoHandle>(uintptr_t{0x99});
    code = 0;
    EXPECT_EQ(VCS_ShowChannelDataDlg(unknown, 1, &code), 0);
    EXPECT_EQ(code, k_Error_HandleNotValid);
    code = 0;
    EXPECT_EQ(VCS_ExportChannelDataToFile(unknown, 1, "r.csv", nullptr), 0);
    EXPECT_EQ(VCS_ExportChannelDataToFile(unknown, 1, "r.csv", &code), 0);
    EXPECT_EQ(code, k_Error_HandleNotValid);
}

}  // namespace
}  // namespace arvo::test
