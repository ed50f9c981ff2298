// tests/recorder/ConfigureRecorderObjectModeDlgViewTest.cpp
// The recorder configuration dialog with one active channel, drawn by the view library on a
// virtual display.

#include "dictionary/ObjectEntry.h"
#include "recorder/ConfigureRecorderObjectModeDlg.h"
#include "recorder/RecorderCmdChannel.h"
#include "ui/UiViewInterface.h"

#include "support/VirtualDisplay.h"
#include "RecorderViewSnapshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace arvo {
namespace {

// Draws a recorder dialog holding one active channel into a picture file and has that file
// checked. The dialog runs through SnapshotInChild, so the code inside the lambda reports by
// return value and the assertions stay out here in the test.
TEST(ConfigureRecorderDialogView, TheDialogIsDrawnWithItsChannelsSamplingAndTriggers)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    // mkdtemp overwrites the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/arvo-cfgview-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string picture = std::string(pattern) + "/configure.png";

    // The number tells which step went wrong: 4 if the channel was refused, 3 if the dialog ended
    // with something other than kIdCancel, 0 if it ran as expected.
    const int status = test::SnapshotInChild(display.Number(), picture, [] {
        // Without a device the dialog shows the configuration as it is.
        CRecorderCmdConfiguration configuration;
        if (!configuration.SetChannel(0, 0x2003, 1, kObjUInt16))
            return 4;
        configuration.GetChannel(0)->SetActive(true);
        configuration.SetAcquisitionMode(1);
        CConfigureRecorderObjectModeDlg dialog;
        dialog.SetConfiguration(configuration);
        return dialog.DoModal() == CConfigureRecorderObjectModeDlg::kIdCancel ? 0 : 3;
    });
    ASSERT_NE(status, -1) << "the view did not end";
    ASSERT_EQ(status, 0);
    const std::string output = test::CheckViewPicture(picture);
    // substr from position 0 accepts a string shorter than three characters, so an empty output
    // fails this comparison instead of throwing.
    EXPECT_EQ(output.substr(0, 3), "ok ") << output;
    std::printf("recorder configuration dialog picture: %s\n", picture.c_str());
}

}  // namespace
}  // namespace arvo
