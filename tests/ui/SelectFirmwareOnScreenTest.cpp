// tests/ui/SelectFirmwareOnScreenTest.cpp
// Select Firmware as a user meets it under a window manager, shown by the library's own code path
// in a child of this test program: it keeps the template's margins between its buttons and its
// window's edges, and its "Error opening ReadMe file." box is transient for it, centred over it,
// and stays above it when the user clicks Select Firmware's title bar.

#include "api/LayerWiring.h"
#include "firmware/package/FirmwareFile.h"

#include "support/FirmwarePackage.h"
#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

namespace arvo::test {
namespace {

const char* const k_SelectCaption = "Select Firmware ";  // with its trailing blank

// The child: a package of two entries without ReadMe texts, opened as a host's download opens it.
TEST(SelectFirmwareOnScreenChild, ChoosesAFirmwareEntry)
{
    const std::string package = EnvironmentValue("ARVO_SELECT_PACKAGE");
    if (package.empty())
        GTEST_SKIP() << "runs only as the child of the Select Firmware tests";
    InstallLayerWiring();  // the boxes of the user interface, as the library has them once loaded
    CFirmwareFile file;
    ASSERT_TRUE(file.OpenPackage(package));
    std::string entry;
    static_cast<void>(file.Open(entry, true));
    file.ClosePackage();
}

class SelectFirmwareOnScreen : public COnScreenTest {
protected:
    std::future<int> ShowSelectFirmware(const std::string& scale = "1.0")
    {
        const std::string package = m_packages.MakePackage(
            "two.bin", {{"B/Summary.txt", ValidSummary("0x0021")}, {"A1/Summary.txt", ValidSummary()}});
        return StartChild("SelectFirmwareOnScreenChild.ChoosesAFirmwareEntry",
                          {"ARVO_SELECT_PACKAGE=" + package, "GDK_DPI_SCALE=" + scale});
    }

    CTempPackageFolder m_packages;
};

TEST_F(SelectFirmwareOnScreen, TheReadMeErrorBoxStaysOverSelectFirmwareCentred)
{
    CXServerSession& screen = Screen();
    std::future<int> child = ShowSelectFirmware();
    const Window select = screen.WaitForWindow(k_SelectCaption, std::chrono::seconds(40));
    ASSERT_NE(select, 0u) << "Select Firmware was never mapped";
    screen.Focus(select);
    // Back from the list over Cancel and OK to ReadMe, pressed: the entry has no ReadMe text.
    for (const char* key : {"Shift_L+Tab", "Shift_L+Tab", "Shift_L+Tab", "space"})
        ASSERT_TRUE(screen.PressKeys(key)) << key;
    // The box has no title: it is the window that belongs to Select Firmware.
    const Window box = screen.WaitForBoxOver(select);
    ASSERT_NE(box, 0u) << "no box over Select Firmware was mapped";
    ExpectOpenedOver(box, select);
    screen.Focus(box);
    ASSERT_TRUE(screen.PressKeys("Return"));
    EXPECT_TRUE(screen.WaitUntil([&] { return !screen.IsShown(box); }, std::chrono::seconds(10)));
    EscapeWhatStayed(k_SelectCaption);
    EXPECT_EQ(child.get(), 0);
}

// Between Select Firmware's buttons and its window's left, right and bottom edges lies the face of
// the window only, at each font a user may run: the template's margin (7 dialog units, some 10
// pixels at the usual font); and the window stays on the screen.
TEST_F(SelectFirmwareOnScreen, SelectFirmwaresButtonsKeepTheirMarginsFromTheEdges)
{
    CXServerSession& screen = Screen();
    for (const char* scale : {"1.0", "1.25", "1.5"}) {
        SCOPED_TRACE(scale);
        std::future<int> child = ShowSelectFirmware(scale);
        const Window select = screen.WaitForWindow(k_SelectCaption, std::chrono::seconds(40));
        ASSERT_NE(select, 0u) << "Select Firmware was never mapped";
        ExpectMarginsFromTheEdges(select, "select-firmware-margins-" + std::string(scale));
        EXPECT_TRUE(screen.IsOnScreen(screen.Rect(select))) << "the window runs off the screen";
        screen.Focus(select);
        ASSERT_TRUE(screen.PressKeys("Escape"));
        EXPECT_TRUE(screen.WaitForNoWindow(k_SelectCaption));
        EXPECT_EQ(child.get(), 0);
    }
}

}  // namespace
}  // namespace arvo::test
