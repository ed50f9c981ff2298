#include "VcsTestSupport.h"

#include "api/CommunicationModel.h"
#include "api/VirtualCommandSet_DialogManager.h"
#include "core/Command_VCS_Motion.h"
#include "util/VersionInfo.h"

#include <sys/mman.h>

namespace arvo::testing {
namespace {

class CommunicationModelTest : public VcsFixture {};

TEST_F(CommunicationModelTest, BuildsTheDefaultPathsAndOpensThroughTheAlias)
{
    CCommunicationModel model;
    ASSERT_TRUE(model.BuildLayerStack());
    ASSERT_NE(model.GetDialogManager(), nullptr);
    ASSERT_EQ(m_deviceManagers.size(), 1u);  // every device of "VAVAD 2" lives in one device-layer manager
    EXPECT_EQ(Device().Calls().size(), 26u);

    uint64_t keyHandle = 0;
    ASSERT_TRUE(model.OpenDevice("VAVAD 2", "ARVO4", "ARVO2_USB", "USB", "USB0", &keyHandle, nullptr));
    EXPECT_EQ(keyHandle, 0x40001u);
    std::string stack;
    EXPECT_TRUE(model.GetProtocolStackName(keyHandle, &stack, nullptr));
    EXPECT_EQ(stack, "DRAVO SERIAL V2");
    EXPECT_TRUE(model.OpenDevice("VAVAD 2", "ARVO4", "arvo2_usb", "USB", "USB1", &keyHandle, nullptr));
    EXPECT_TRUE(Device().WasCalled("OpenDevice ARVO4|arvo2_usb|USB|USB1"));

    uint64_t found = 0;
    EXPECT_FALSE(model.GetKeyHandle("VAVAD 2", "ARVO4", "ARVO2_USB", "USB", "USB0", &found, nullptr));
    EXPECT_FALSE(model.OpenDevice("VAVAD 2", "ARVO4", "CANopen", "IXXAT", "CAN0", nullptr, nullptr));

    ASSERT_TRUE(model.SetCurrentKeyHandle(0x40001));
    EXPECT_TRUE(model.CloseAllDevices(nullptr));
    EXPECT_FALSE(model.IsCurrentDeviceOpen());
    EXPECT_TRUE(model.AreAllDevicesClosed());
}

// Room for two objects whose addresses differ only above their low 32 bits.
class CAddressSpaceFourGiBApart {
public:
    static constexpr size_t kSlotSize = 64 * 1024;
    static constexpr size_t kDistance = size_t{1} << 32;

    CAddressSpaceFourGiBApart()
        : m_base(::mmap(nullptr, kDistance + kSlotSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0))
    {
        if (m_base == MAP_FAILED)
            return;
        m_usable = ::mprotect(Slot(0), kSlotSize, PROT_READ | PROT_WRITE) == 0 &&
                   ::mprotect(Slot(1), kSlotSize, PROT_READ | PROT_WRITE) == 0;
    }
    ~CAddressSpaceFourGiBApart()
    {
        if (m_base != MAP_FAILED)
            ::munmap(m_base, kDistance + kSlotSize);
    }
    bool IsUsable() const { return m_usable; }
    void* Slot(int index) const { return static_cast<char*>(m_base) + index * kDistance; }

private:
    void* m_base;
    bool m_usable = false;
};

TEST_F(CommunicationModelTest, TwoModelsWhoseAddressesShareTheLow32BitsKeepRegistriesOfTheirOwn)
{
    static_assert(sizeof(CCommunicationModel) <= CAddressSpaceFourGiBApart::kSlotSize);
    CAddressSpaceFourGiBApart space;
    if (!space.IsUsable())
        GTEST_SKIP() << "cannot reserve 4 GiB of address space";
    struct CDestroy {
        void operator()(CCommunicationModel* model) const { model->~CCommunicationModel(); }
    };
    std::unique_ptr<CCommunicationModel, CDestroy> first(new (space.Slot(0)) CCommunicationModel);
    std::unique_ptr<CCommunicationModel, CDestroy> second(new (space.Slot(1)) CCommunicationModel);
    ASSERT_TRUE(first->BuildLayerStack());
    ASSERT_TRUE(second->BuildLayerStack());
    EXPECT_NE(first->GetVirtualCommandSetManager()->GetInstanceId(),
              second->GetVirtualCommandSetManager()->GetInstanceId());

    // Each model numbers its own devices from the first key handle.
    uint64_t firstHandle = 0;
    uint64_t secondHandle = 0;
    ASSERT_TRUE(first->OpenDevice("VAVAD 2", "ARVO4", "CANopen", "IXXAT", "CAN0", &firstHandle, nullptr));
    ASSERT_TRUE(second->OpenDevice("VAVAD 2", "ARVO4", "CANopen", "IXXAT", "CAN0", &secondHandle, nullptr));
    EXPECT_EQ(firstHandle, 0x40001u);
    EXPECT_EQ(secondHandle, 0x40001u);
    EXPECT_TRUE(first->CloseAllDevices(nullptr));
    EXPECT_TRUE(second->CloseAllDevices(nullptr));
}

TEST_F(CommunicationModelTest, AModelWithoutManagerAnswersZeroButLockingModeOne)
{
    CCommunicationModel model;
    uint64_t keyHandle = 7;
    CErrorInfo errorInfo;
    EXPECT_FALSE(model.OpenDevice("VAVAD 2", "ARVO4", "CANopen", "IXXAT", "CAN0", &keyHandle, &errorInfo));
    EXPECT_EQ(keyHandle, 7u);
    EXPECT_EQ(errorInfo.GetErrorCode(), 0u);
    EXPECT_TRUE(model.SetLockingMode(0x40001, 1));
    uint64_t current = 9;
    EXPECT_TRUE(model.GetCurrentKeyHandle(&current));
    EXPECT_EQ(current, 0u);
}

TEST_F(CommunicationModelTest, CurrentDeviceOperationsWithoutCurrentDeviceReportHandleNotValid)
{
    CCommunicationModel model;
    ASSERT_TRUE(model.BuildLayerStack());
    CErrorInfo errorInfo;
    std::string name;
    EXPECT_FALSE(model.GetCurrentDeviceName(&name, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_HandleNotValid);
    ASSERT_TRUE(model.OpenCurrentDevice("VAVAD 2", "ARVO2", "CANopen", "IXXAT", "CAN0", nullptr));
    EXPECT_FALSE(model.OpenCurrentDevice("VAVAD 2", "ARVO2", "CANopen", "IXXAT", "CAN1", nullptr));
    EXPECT_TRUE(model.CloseCurrentDevice(nullptr));
    EXPECT_FALSE(model.IsCurrentDeviceOpen());
}

TEST_F(CommunicationModelTest, WithoutJournalATransactionDoesNotRunTheCommand)
{
    CCommunicationModel model;
    ASSERT_TRUE(model.BuildLayerStack());
    uint64_t keyHandle = 0;
    ASSERT_TRUE(model.OpenDevice("VAVAD 2", "ARVO4", "CANopen", "IXXAT", "CAN0", &keyHandle, nullptr));
    CCommand_VCS_Motion command(0x90004);
    EXPECT_FALSE(model.ExecuteCommandInTransaction(&command, keyHandle, 0));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Idle);
    EXPECT_EQ(model.JournalBeginTransaction(keyHandle, 0), 0u);
    EXPECT_TRUE(model.ExecuteCommand(&command, keyHandle, 0));
}

TEST_F(CommunicationModelTest, ErrorTextAndLibraryVersion)
{
    CCommunicationModel model;
    std::string text;
    EXPECT_FALSE(model.GetErrorText(0x1234ABCD, &text));
    EXPECT_EQ(text, "Unknown Error");
    EXPECT_TRUE(model.GetErrorText(k_Error_HandleNotValid, &text));
    EXPECT_EQ(text, "Handle not valid");

    SetVersionBlockLoaderForTesting([](const std::string&) {
        VersionBlock block;
        block.fixedInfo = FixedVersionInfo{{2, 1, 3, 0}, {2, 1, 3, 0}};
        block.stringTables["040904B0"]["ProductName"] = "Support Library";
        return std::optional<VersionBlock>(block);
    });
    std::string product;
    std::string version;
    EXPECT_TRUE(model.GetLibraryVersion(&product, &version));
    SetVersionBlockLoaderForTesting(nullptr);
    EXPECT_EQ(product, "Support Library");
    EXPECT_EQ(version, "2.1");
    EXPECT_FALSE(model.GetLibraryVersion(nullptr, &version));
}

}  // namespace
}  // namespace arvo::testing
