// tests/platform/UiHookTest.cpp
#include "platform/UiHook.h"

#include "platform/DebugOutput.h"
#include "platform/Registry.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

TEST(UiHook, AnInstalledHandlerAnswersWithAllTheText)
{
    std::vector<std::string> seen;
    // The handler captures seen by reference, so the previous handler has to be put back before
    // this test returns; a later dialog would otherwise write to a destroyed vector.
    const MessageDialogHandler previous = SetMessageDialogHandler([&](int kind, const MessageDialogText& text) {
        seen.push_back(std::to_string(kind) + ":" + text.main + ":" + text.lines[0] + ":" + text.lines[3]);
        return kButtonNo;
    });
    EXPECT_EQ(ShowMessageDialog(4, "Continue?", "first", "", "", "last"), kButtonNo);
    EXPECT_EQ(seen, (std::vector<std::string>{"4:Continue?:first:last"}));
    SetMessageDialogHandler(previous);
}

TEST(UiHook, DefaultButtonIsYesWhereTheDialogOffersYesNoAndCancel)
{
    // The index is the dialog kind, so kinds 2 and 5 answer Yes and the other eight answer Ok.
    const int expected[] = {kButtonOk,  kButtonOk, kButtonYes, kButtonOk,  kButtonOk,
                            kButtonYes, kButtonOk, kButtonOk,  kButtonOk,  kButtonOk};
    for (int kind = 0; kind < 10; ++kind) {
        EXPECT_EQ(DefaultMessageDialogButton(kind), expected[kind]) << kind;
    }
}

TEST(UiHook, WithoutAHandlerTheQuestionIsLoggedAsAWarning)
{
    test::CScopedTempRegistry registry;
    ResetGlobalLogForTesting();
    {
        CRegistryKey key;
        ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
        for (const char* name : {"Level", "ProcessId", "ThreadId", "Type"}) {
            ASSERT_EQ(key.SetString(name, "*"), RegistryStatus::Ok);
        }
    }
    // The log is reset again now that the filter values are stored, so that settings it may have
    // taken up before do not decide what gets through.
    ResetGlobalLogForTesting();
    CScopedDebugOutputCapture capture;
    const MessageDialogHandler previous = SetMessageDialogHandler(nullptr);

    // The answers match the defaults tabled above for kinds 5 and 3.
    EXPECT_EQ(ShowMessageDialog(5, "Save changes?", "", "detail"), kButtonYes);
    EXPECT_EQ(ShowMessageDialog(3, "Value too large"), kButtonOk);

    const std::vector<std::string> lines = capture.GetTexts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("|Warning|"), std::string::npos) << lines[0];
    // The empty line between question and detail is skipped: the text reads "Save changes? /
    // detail", with no doubled separator.
    EXPECT_NE(lines[0].find("Save changes? / detail"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Value too large"), std::string::npos) << lines[1];
    SetMessageDialogHandler(previous);
    ResetGlobalLogForTesting();
}

}  // namespace
}  // namespace arvo
