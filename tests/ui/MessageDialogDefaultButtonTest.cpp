// tests/ui/MessageDialogDefaultButtonTest.cpp
// A message dialog with a default button of the caller's: Enter and an unseen box answer it,
// without a handler the headless answer is it, and a button the kind lacks leaves the kind's own.

#include "platform/UiHook.h"
#include "ui/model/MessageDialog.h"
#include "ui/model/XDialogTemplate.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(MessageDialogDefaultButton, TheCallersDefaultIsPressedWhenNobodyPressesAnother)
{
    const struct {
        int kind;
        int defaultButton;
        int answer;
    } cases[] = {
        {1, kButtonCancel, kButtonCancel}, {1, 0, kButtonOk},        {5, kButtonNo, kButtonNo},
        {5, kButtonCancel, kButtonCancel}, {0, kButtonCancel, kButtonOk}, {4, kButtonOk, kButtonOk},
    };
    // A view that presses nothing: the box ends on its default button.
    const CXDialogTemplate::View previousView = CXDialogTemplate::SetView([](CXDialogTemplate&) {});
    const MessageDialogHandler previousHandler =
        SetMessageDialogHandler([](int kind, const MessageDialogText& text) { return ShowMessageBox(kind, text); });
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kind * 100 + entry.defaultButton);
        EXPECT_EQ(ShowMessageDialog(entry.kind, entry.defaultButton, "Inputs would enable the controller."),
                  entry.answer);
    }
    SetMessageDialogHandler({});
    EXPECT_EQ(ShowMessageDialog(1, kButtonCancel, "Headless."), kButtonCancel);
    EXPECT_EQ(ShowMessageDialog(1, "Headless without a default of the caller."), kButtonOk);
    SetMessageDialogHandler(previousHandler);
    CXDialogTemplate::SetView(previousView);
}

}  // namespace
}  // namespace arvo
