#include "interface/DeviceInfoHandling.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

template <class Record>
std::unique_ptr<Record> NiRecord(const char* name)
{
    auto record = std::make_unique<Record>();
    (void)record->SetTexts(name, "", "");
    return record;
}

std::unique_ptr<CVci4DeviceInfo> Vci4Record(uint16_t index, uint8_t mark)
{
    auto record = std::make_unique<CVci4DeviceInfo>();
    (void)record->SetName("IXXAT_CANstick");
    record->m_deviceIndex = index;
    record->m_deviceInformation[0] = mark;
    return record;
}

std::vector<std::string> CanDeviceInfoHandlingNames(const CNiDeviceInfoHandling& handler, const CNiDeviceInfo& templateRecord)
{
    std::vector<std::string> names{"stale"};
    EXPECT_TRUE(handler.GetDeviceNames(templateRecord, names));
    return names;
}

// A handler holding one NI-XNET record (number 0) and one NI-CAN record (number 1).
class NiDeviceInfoHandlingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeviceInfoList<CNiDeviceInfo> fresh;
        fresh.push_back(NiRecord<CNiXnetDeviceInfo>("NI_PCX-4711"));
        ASSERT_TRUE(m_handler.UpdateDeviceInfos(CNiXnetDeviceInfo(), fresh));
        fresh.push_back(NiRecord<CNiCanDeviceInfo>("NI_PCI-CAN"));
        ASSERT_TRUE(m_handler.UpdateDeviceInfos(CNiCanDeviceInfo(), fresh));
        ASSERT_TRUE(fresh.empty());
    }

    CNiDeviceInfoHandling m_handler;
};

TEST(NiDeviceInfoHandling, FirstRefreshTakesOneRecordPerClassAndLeavesTheRestToTheCaller)
{
    CNiDeviceInfoHandling handler;
    DeviceInfoList<CNiDeviceInfo> fresh;
    fresh.push_back(NiRecord<CNiXnetDeviceInfo>("NI_PCX-4711"));
    fresh.push_back(NiRecord<CNiXnetDeviceInfo>("NI_PXI-8513"));
    ASSERT_TRUE(handler.UpdateDeviceInfos(CNiXnetDeviceInfo(), fresh));
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->GetName(), "NI_PXI-8513");
    EXPECT_EQ(CanDeviceInfoHandlingNames(handler, CNiXnetDeviceInfo()), std::vector<std::string>{"NI_PCX-4711 0"});
    EXPECT_TRUE(CanDeviceInfoHandlingNames(handler, CNiCanDeviceInfo()).empty());
}

TEST_F(NiDeviceInfoHandlingTest, RefreshByOneDriverKeepsBothClassesAndNumbersThemAgain)
{
    DeviceInfoList<CNiDeviceInfo> fresh;
    fresh.push_back(NiRecord<CNiCanDeviceInfo>("NI_PXI-CAN"));
    ASSERT_TRUE(m_handler.UpdateDeviceInfos(CNiCanDeviceInfo(), fresh));
    EXPECT_TRUE(fresh.empty());  // the twin refreshed the kept record and was deleted
    EXPECT_EQ(CanDeviceInfoHandlingNames(m_handler, CNiXnetDeviceInfo()), std::vector<std::string>{"NI_PCX-4711 0"});
    EXPECT_EQ(CanDeviceInfoHandlingNames(m_handler, CNiCanDeviceInfo()), std::vector<std::string>{"NI_PCI-CAN 1"});
    EXPECT_EQ(m_handler.GetDriverName("NI_PCI-CAN 1"), "NI CAN");
    EXPECT_EQ(m_handler.GetDriverName("NI_PCX-4711 0"), "NI XNET");
    EXPECT_EQ(m_handler.GetDriverName("NI_PCI-CAN"), "");
}

TEST_F(NiDeviceInfoHandlingTest, EmptyRefreshDropsOnlyTheRecordsOfTheReportingDriver)
{
    DeviceInfoList<CNiDeviceInfo> fresh;
    ASSERT_TRUE(m_handler.UpdateDeviceInfos(CNiCanDeviceInfo(), fresh));
    EXPECT_TRUE(CanDeviceInfoHandlingNames(m_handler, CNiCanDeviceInfo()).empty());
    EXPECT_EQ(m_handler.GetDriverName("NI_PCI-CAN 1"), "");
    EXPECT_EQ(CanDeviceInfoHandlingNames(m_handler, CNiXnetDeviceInfo()), std::vector<std::string>{"NI_PCX-4711 0"});

    ASSERT_TRUE(m_handler.UpdateDeviceInfos(CNiXnetDeviceInfo(), fresh));
    EXPECT_TRUE(m_handler.GetDeviceInfos().empty());
    EXPECT_EQ(m_handler.FindDeviceInfo(CNiXnetDeviceInfo(), "NI_PCX-4711 0"), nullptr);
}

TEST(IxxatDeviceInfoHandling, RefreshDropsRefreshesAddsAndRenumbers)
{
    CIxxatDeviceInfoHandling handler;
    DeviceInfoList<CIxxatDeviceInfo> fresh;
    fresh.push_back(Vci4Record(0, 0));
    fresh.push_back(Vci4Record(1, 0));
    ASSERT_TRUE(handler.UpdateDeviceInfos(CVci4DeviceInfo(), fresh));
    const CIxxatDeviceInfo* kept = handler.FindDeviceInfo(CVci4DeviceInfo(), "IXXAT_CANstick 1");
    ASSERT_NE(kept, nullptr);

    fresh.push_back(Vci4Record(1, 0x77));
    fresh.push_back(Vci4Record(2, 0));
    ASSERT_TRUE(handler.UpdateDeviceInfos(CVci4DeviceInfo(), fresh));
    EXPECT_TRUE(fresh.empty());
    ASSERT_EQ(handler.GetDeviceInfos().size(), 2u);
    EXPECT_EQ(handler.GetDeviceInfos()[0].get(), kept);
    EXPECT_EQ(kept->GetDeviceName(), "IXXAT_CANstick 0");
    EXPECT_EQ(static_cast<const CVci4DeviceInfo*>(kept)->m_deviceInformation[0], 0x77);
    EXPECT_EQ(static_cast<const CVci4DeviceInfo&>(*handler.GetDeviceInfos()[1]).m_deviceIndex, 2);
    EXPECT_EQ(handler.GetDriverName("IXXAT_CANstick 1"), "VCI4");
    EXPECT_EQ(handler.GetDriverName("IXXAT_CANstick 2"), "");
}

TEST(VectorDeviceInfoHandling, UpdateHoldsNumberedClonesAndFindsByExactName)
{
    CVectorDeviceInfoHandling handler;
    DeviceInfoList<CVectorDeviceInfo> fresh;
    for (const char* name : {"Vector_A", "Vector_B", "Vector_C"}) {
        fresh.push_back(std::make_unique<CVectorDeviceInfo>());
        fresh.back()->m_name = name;
    }
    ASSERT_TRUE(handler.UpdateDeviceInfos(fresh));
    ASSERT_EQ(fresh.size(), 3u);
    ASSERT_EQ(handler.GetDeviceInfos().size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fresh[i]->m_number, i);
        EXPECT_EQ(handler.GetDeviceInfos()[i]->m_number, i);
        EXPECT_NE(handler.GetDeviceInfos()[i].get(), fresh[i].get());
    }
    EXPECT_NE(handler.FindDeviceInfo("Vector_B"), nullptr);
    EXPECT_EQ(handler.FindDeviceInfo("vector_b"), nullptr);

    DeviceInfoList<CVectorDeviceInfo> none;
    ASSERT_TRUE(handler.UpdateDeviceInfos(none));
    EXPECT_TRUE(handler.GetDeviceInfos().empty());
}

TEST(KvaserDeviceInfoHandling, FindsOnlyByTheNumberedDeviceName)
{
    CKvaserDeviceInfoHandling handler;
    DeviceInfoList<CKvaserDeviceInfo> fresh;
    fresh.push_back(std::make_unique<CKvaserDeviceInfo>());
    fresh.back()->m_name = "Kvaser_Leaf";
    ASSERT_TRUE(handler.UpdateDeviceInfos(fresh));
    EXPECT_EQ(handler.FindDeviceInfo("Kvaser_Leaf"), nullptr);
    EXPECT_NE(handler.FindDeviceInfo("Kvaser_Leaf 0"), nullptr);
}

}  // namespace
}  // namespace arvo
