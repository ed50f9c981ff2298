// tests/paramexport/ParameterDeviceHelpersTest.cpp
// The device texts of the report, addressing a device behind a gateway, and what the device does
// without a wrapper.

#include "dictionary/ObjectDictionary.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "platform/UiHook.h"
#include "support/FakeExportImportWrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace arvo::test {
namespace {

TEST(ParameterDeviceHelpers, TheReportDeviceTextNamesTheNodeWhenThereIsOne)
{
    const struct {
        uint16_t nodeId;
        const char* preset;
        const char* text;
    } cases[] = {{0, "", "ARVO4"}, {5, "", "ARVO4 [Node 5]"}, {5, "Axis X", "Axis X"}};
    for (const auto& c : cases) {
        CFakeExportImportWrapper wrapper;
        wrapper.nodeId = c.nodeId;
        wrapper.SetPresetDeviceText(c.preset);
        CCANopenParameterDevice device;
        device.SetCommunication(&wrapper);
        std::string text;
        EXPECT_TRUE(device.GetReportDeviceText(text));
        EXPECT_EQ(text, c.text);
    }
}

TEST(ParameterDeviceHelpers, ANetworkDeviceIsReadFromItsSubIndexAndTheLastTwoAreRefused)
{
    const struct {
        uint32_t device;
        bool selected;
        uint8_t subIndex;
    } cases[] = {{0, true, 1}, {253, true, 254}, {254, false, 0}, {255, false, 0}};
    for (const auto& c : cases) {
        CFakeExportImportWrapper wrapper;
        wrapper.objects[{0x1F2C, c.subIndex}] = {0x00, 0x03, 0x02, 0x00};
        CCANopenParameterDevice device;
        device.SetCommunication(&wrapper);
        EXPECT_EQ(device.SelectNetworkDevice(c.device), c.selected) << c.device;
        if (c.selected) {
            EXPECT_EQ(wrapper.readAddresses, (std::vector<CFakeExportImportWrapper::Key>{{0x1F2C, c.subIndex}}));
            EXPECT_EQ(wrapper.stackSets, 1);
        } else {
            EXPECT_TRUE(wrapper.readAddresses.empty());
            EXPECT_EQ(wrapper.stackSets, 0);
        }
    }
}

TEST(ParameterDeviceHelpers, WithoutWrapperEveryDeviceStepFailsAtOnceAndRecordsNothing)
{
    CParameterExportImportReportHandling report;
    CCANopenParameterDevice device;
    device.SetReportHandling(&report);
    int pauses = 0;
    device.SetPause([&](std::chrono::milliseconds) { ++pauses; });
    EXPECT_FALSE(device.ResetDevice());
    EXPECT_FALSE(device.StoreParameters());
    EXPECT_FALSE(device.StoreAndResetDevice());
    EXPECT_FALSE(device.RestoreDefaultParameters(nullptr, false));
    std::string text = "kept";
    EXPECT_FALSE(device.GetReportDeviceText(text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(pauses, 0);
    EXPECT_FALSE(report.HoldsRecords());
}

TEST(ParameterDeviceHelpers, TheClassChainTellsTheKindAndAResetWaitsItsPauseFirst)
{
    CFakeExportImportWrapper wrapper;
    CCANopenParameterDevice device;
    device.SetCommunication(&wrapper);
    std::chrono::milliseconds waited{0};
    device.SetPause([&](std::chrono::milliseconds pause) { waited = pause; });
    EXPECT_EQ(device.GetClassChain(), "-CCANopenParameterDevice-CParameterDevice-");
    EXPECT_TRUE(device.IsKindOf("CParameterDevice"));
    EXPECT_FALSE(device.IsKindOf("CANopenParameterDevice"));
    ASSERT_TRUE(device.ResetDevice());
    EXPECT_EQ(waited, CParameterDevice::k_ResetPause);
    EXPECT_EQ(wrapper.resets, 1);
    const auto clone = device.Clone();
    EXPECT_TRUE(clone->IsKindOf("CCANopenParameterDevice"));
    EXPECT_EQ(clone->GetCommunication(), &wrapper);
}

TEST(ParameterDeviceHelpers, BlocksAreCountedButNotReadAndArraysAreWritten)
{
    const struct {
        uint32_t dataType;
        bool read;
        bool written;
    } cases[] = {{kObjArray, false, true}, {kObjDomain, false, false}, {kObjStruct, false, false},
                 {kObjUInt32, true, true}};
    for (const auto& c : cases) {
        CFakeExportImportWrapper wrapper;
        wrapper.objects[{0x2100, 0}] = {1, 2, 3, 4};
        CCANopenParameterDevice device;
        device.SetCommunication(&wrapper);
        device.SetPause({});
        CObjectDictionary dictionary;
        CObjectEntry entry;
        entry.m_index = 0x2100;
        entry.m_dataType = c.dataType;
        entry.m_accessType = kObjAccessRW;
        const uint8_t value[4] = {1, 2, 3, 4};
        entry.SetValue(value, sizeof value);
        dictionary.AddEntry(&entry);
        SDeviceProcess run;
        EXPECT_TRUE(device.ReadObjectDictionary(&run.process, dictionary, nullptr)) << c.dataType;
        EXPECT_EQ(wrapper.reads, c.read ? 1 : 0) << c.dataType;
        EXPECT_EQ(run.progress.Last(), 1000u);
        EXPECT_TRUE(device.WriteObjectDictionary(&run.process, dictionary, nullptr)) << c.dataType;
        EXPECT_EQ(wrapper.writes.size(), c.written ? 1u : 0u) << c.dataType;
        EXPECT_EQ(run.progress.Last(), 1000u);
    }
}

// Restore fails; the message box is asked for only when messages are to be shown.
class CRefusingRestore : public CFakeExportImportWrapper {
public:
    bool Restore(uint32_t* code) override { return *code = 0x08000020, false; }
};

TEST(ParameterDeviceHelpers, AFailedRestoreShowsTheErrorBoxOnlyWhenAskedAndIsNotReported)
{
    for (const bool showMessages : {true, false}) {
        CRefusingRestore wrapper;
        CParameterExportImportReportHandling report;
        CCANopenParameterDevice device;
        device.SetCommunication(&wrapper);
        device.SetReportHandling(&report);
        std::vector<std::string> shown;
        const MessageDialogHandler previous = SetMessageDialogHandler([&](int kind, const MessageDialogText& text) {
            shown.push_back(std::to_string(kind) + " " + text.main);
            return 1;
        });
        EXPECT_FALSE(device.RestoreDefaultParameters(nullptr, showMessages));
        SetMessageDialogHandler(previous);
        EXPECT_EQ(shown, showMessages ? std::vector<std::string>{"0 Failed restoring default parameters."}
                                      : std::vector<std::string>{});
        EXPECT_FALSE(report.HoldsRecords());
    }
}

}  // namespace
}  // namespace arvo::test
