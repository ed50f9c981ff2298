// tests/recorder/RecorderCmdDlgViewTest.cpp
// The recorded-data dialog with two curves, drawn by the view library on a virtual display.

#include "recorder/ui/RecorderCmdDlg.h"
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

TEST(RecorderDialogView, TheDialogIsDrawnWithTwoCurves)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    char pattern[] = "/tmp/arvo-dlgview-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string picture = std::string(pattern) + "/recorder.png";

    const int status = test::SnapshotInChild(display.Number(), picture, [] {
        CRecorderCmdDlg dialog;
        test::AddTwoCurves(dialog.GetRecordedData());
        return dialog.DoModal() == 2 ? 0 : 3;  // the snapshot ends it as cancelled
    });
    ASSERT_NE(status, -1) << "the view did not end";
    ASSERT_EQ(status, 0);
    const std::string output = test::CheckViewPicture(picture);
    EXPECT_EQ(output.substr(0, 3), "ok ") << output;
    std::printf("recorded-data dialog picture: %s\n", picture.c_str());
}

}  // namespace
}  // namespace arvo
