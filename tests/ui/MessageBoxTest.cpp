// tests/ui/MessageBoxTest.cpp
// The message box and its template box, run by scripted views that press buttons, tick the
// timers and copy the text, and headless.

#include "platform/UiHook.h"
#include "ui/model/MessageDialog.h"
#include "ui/model/XDialogTemplate.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace arvo {
namespace {

// Installs a view for the scope; it records the box it was given and runs the script on it.
class CScriptedBox {
public:
    using Script = std::function<void(CXDialogTemplate& box)>;
    // Installing the view is the constructor's only step. The lambda captures this and the script
    // by copy, so the object has to stay where it was built until the destructor has taken the
    // view out again.
    explicit CScriptedBox(Script script)
        : m_previous(CXDialogTemplate::SetView([this, script](CXDialogTemplate& box) {
              // Counts over the whole scope, while the fields below hold the latest box only. A
              // box answered without being shown leaves it unchanged.
              ++m_shown;
              // One view may see several boxes in a row. Without the clear, the captions of a
              // second box would be appended to those of the first.
              m_buttons.clear();
              for (const CXDialogItem& item : box.GetItems()) {
                  if (item.kind == CXDialogItem::Kind::Button)
                      m_buttons.push_back(item.text);
              }
              // Title, message, style and default button are read before the script runs, so they
              // show the box as it opened and not what timers or commands made of it.
              m_title = box.GetTitle();
              m_message = box.GetMessage();
              m_style = box.GetStyle();
              m_defaultId = box.GetDefaultButtonId();
              // A null script presses nothing, and the box then ends on its default button.
              if (script)
                  script(box);
          }))
    {}
    // Puts back the view that was there before. Nested scopes work because they end in the reverse
    // order of their construction.
    ~CScriptedBox() { CXDialogTemplate::SetView(m_previous); }

    int m_shown = 0;
    std::vector<std::string> m_buttons;
    std::string m_title;
    std::string m_message;
    uint32_t m_style = 0;
    int m_defaultId = 0;

private:
    // Declared after the recorded fields, so these have their start values before the constructor
    // installs the lambda that writes to them.
    CXDialogTemplate::View m_previous;
};

// Turns literals into strings, so that the expected captions compare directly with m_buttons.
std::vector<std::string> Captions(std::initializer_list<const char*> captions)
{
    // The two pointers cannot become strings, so the braces choose the vector's range constructor
    // and not a list of two elements.
    return {captions.begin(), captions.end()};
}

TEST(MessageDialog, EachKindChoosesStyleButtonsCaptionAndHeadlessAnswer)
{
    // The low digit of a style is the button set, the next one the icon, and 0x1000 is system
    // modal. Kind 1 gives 0x30 | 1 = 0x31 with OK and Cancel; a question makes it 0x30 | 4 = 0x34
    // with Yes and No. Kinds 2 and 5 keep set 3 either way. Kinds 6 to 9 repeat 0, 1, 3 and 4 with
    // 0x1000 added, and 10 to 12 fall to style 0 with a plain OK.
    const struct {
        int kind;
        bool question;
        uint32_t style;
        std::vector<std::string> buttons;
        uint32_t captionNumber;
        int headless;
    } cases[] = {
        {0, false, 0x10, Captions({"OK"}), 7426, 1},
        {0, true, 0x10, Captions({"OK"}), 7426, 1},
        {1, false, 0x31, Captions({"OK", "Cancel"}), 7425, 1},
        {1, true, 0x34, Captions({"&Yes", "&No"}), 7425, 6},
        {2, false, 0x33, Captions({"&Yes", "&No", "Cancel"}), 7425, 6},
        {2, true, 0x33, Captions({"&Yes", "&No", "Cancel"}), 7425, 6},
        {3, false, 0x40, Captions({"OK"}), 7427, 1},
        {3, true, 0x44, Captions({"&Yes", "&No"}), 7427, 6},
        {4, false, 0x21, Captions({"OK", "Cancel"}), 7447, 1},
        {4, true, 0x24, Captions({"&Yes", "&No"}), 7447, 6},
        {5, false, 0x23, Captions({"&Yes", "&No", "Cancel"}), 7447, 6},
        {5, true, 0x23, Captions({"&Yes", "&No", "Cancel"}), 7447, 6},
        {6, false, 0x1010, Captions({"OK"}), 0, 1},
        {6, true, 0x1010, Captions({"OK"}), 0, 1},
        {7, false, 0x1031, Captions({"OK", "Cancel"}), 0, 1},
        {7, true, 0x1034, Captions({"&Yes", "&No"}), 0, 6},
        {8, false, 0x1040, Captions({"OK"}), 0, 1},
        {8, true, 0x1044, Captions({"&Yes", "&No"}), 0, 6},
        {9, false, 0x1021, Captions({"OK", "Cancel"}), 0, 1},
        {9, true, 0x1024, Captions({"&Yes", "&No"}), 0, 6},
        {10, false, 0, Captions({"OK"}), 0, 1},
        {11, true, 0, Captions({"OK"}), 0, 1},
        {12, false, 0, Captions({"OK"}), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << (c.question ? " with question" : ""));
        // Whether the question is empty is what switches the set, so the same kind is run with and
        // without one.
        const std::string question = c.question ? "Go on?" : "";
        CMessageDialog dialog(c.kind, "Text", "", "", question, "");
        EXPECT_EQ(dialog.BuildStyle(), c.style);
        EXPECT_EQ(CMessageDialog::DefaultCaptionNumber(c.kind), c.captionNumber);
        EXPECT_EQ(dialog.BuildCaption(), "");  // the library's table has no text under these numbers
        {
            // The inner scope takes the view out before the second half, which has to run without
            // one.
            CScriptedBox view(nullptr);
            EXPECT_EQ(dialog.Show(), c.headless);  // the view presses nothing: the default button
            EXPECT_EQ(view.m_buttons, c.buttons);
        }
        // Through the platform's entry with the box installed, and without any view.
        const MessageDialogHandler previous =
            SetMessageDialogHandler([](int kind, const MessageDialogText& text) { return ShowMessageBox(kind, text); });
        // The call goes through the handler to ShowMessageBox, and with no view of this test
        // installed the answer must still be the one the default button gave above.
        EXPECT_EQ(ShowMessageDialog(c.kind, "Text", "", "", question), c.headless);
        // Restored within the loop, so that each kind starts from the handler found at the
        // beginning.
        SetMessageDialogHandler(previous);
    }
}

TEST(MessageDialog, BuildMessageJoinsTheTextsWithoutLeadingBreaks)
{
    // The second text follows after one line break, the third and the question after a blank line.
    // A separator is written only when something stands before it: "", "", "C", "Q" gives "C\n\nQ"
    // and not "\n\n\nC\n\nQ".
    const struct {
        const char* text;
        const char* second;
        const char* third;
        const char* question;
        const char* message;
    } cases[] = {
        {"A", "", "", "", "A"},
        {"A", "B", "", "", "A\nB"},
        {"A", "B", "C", "Q", "A\nB\n\nC\n\nQ"},
        {"A", "", "C", "", "A\n\nC"},
        {"", "B", "", "", "B"},
        {"", "", "C", "Q", "C\n\nQ"},
        {"", "", "", "Q", "Q"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CMessageDialog(3, c.text, c.second, c.third, c.question, "").BuildMessage(), c.message)
            << c.text << "|" << c.second << "|" << c.third << "|" << c.question;
    }
}

TEST(MessageDialog, TheCallersCaptionIsTheTitleAndYesAnswersSix)
{
    CScriptedBox view([](CXDialogTemplate& box) { box.OnCommand(6); });
    // Kind 3 with a question has style 0x44 and so the buttons Yes (6) and No (7). The command 6
    // from the view ends it.
    EXPECT_EQ(CMessageDialog(3, "Saved.", "", "", "Open it now?", "Export").Show(), 6);
    EXPECT_EQ(view.m_title, "Export");
    EXPECT_EQ(view.m_message, "Saved.\n\nOpen it now?");
}

TEST(TemplateMessageBox, ButtonSetsGiveTheirButtonsAndEscapeAnswer)
{
    // Sets with a Cancel button answer Escape with 2, and the lone OK of set 0 answers it with 1.
    // Set 10 shows the same OK but ignores Escape. 0x10000000 adds "N&o to All"; with 0x08000000
    // as well, 0x18000000 in all, "Y&es to All" joins it. 0x4000 adds the help button at the end.
    const struct {
        uint32_t style;
        std::vector<std::string> buttons;
        int escape;  // 0: Escape does nothing and Close is greyed
    } cases[] = {
        {0, Captions({"OK"}), 1},
        {1, Captions({"OK", "Cancel"}), 2},
        {2, Captions({"&Abort", "&Retry", "&Ignore"}), 0},
        {3, Captions({"&Yes", "&No", "Cancel"}), 2},
        {3 | 0x18000000, Captions({"&Yes", "Y&es to All", "&No", "N&o to All", "Cancel"}), 2},
        {4, Captions({"&Yes", "&No"}), 0},
        {4 | 0x10000000, Captions({"&Yes", "&No", "N&o to All"}), 0},
        {5, Captions({"&Retry", "Cancel"}), 2},
        {6, Captions({"Cancel", "&Try Again", "&Continue"}), 2},
        {7, Captions({"&Continue", "&Abort"}), 0},
        {8, Captions({"&Skip", "S&kip All", "Cancel"}), 2},
        {9, Captions({"&Ignore", "I&gnore All", "Cancel"}), 2},
        {10, Captions({"OK"}), 0},
        {1 | 0x4000, Captions({"OK", "Cancel", "&Help"}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "style 0x" << c.style);
        bool closeEnabled = false;
        bool doneAfterEscape = false;
        // The box is examined inside the view, while it is open; the flags carry the findings out
        // to the checks below.
        CScriptedBox view([&](CXDialogTemplate& box) {
            closeEnabled = box.IsCloseEnabled();
            box.OnCommand(2);  // Escape, or the Close item
            // Has to be read before the next command, which could end the box by itself and hide
            // that Escape did nothing.
            doneAfterEscape = box.IsDone();
            box.OnCommand(box.GetItems().back().id == k_IdHelp ? k_IdHelp : 1);  // help opens nothing
        });
        const int result = TemplateMessageBox("Message", std::string("Title"), c.style, nullptr);
        EXPECT_EQ(view.m_buttons, c.buttons);
        EXPECT_EQ(closeEnabled, c.escape != 0);
        EXPECT_EQ(doneAfterEscape, c.escape != 0);
        // Where Escape is ignored, the result comes from the later command or the default button,
        // so it is not compared here.
        if (c.escape != 0) {
            EXPECT_EQ(result, c.escape);
        }
    }
}

TEST(TemplateMessageBox, DefaultButtonBitsCountPlacesAndFallBackToTheFirst)
{
    // Each 0x100 moves the default one place on, counted over the buttons shown. 0x24 | 0x100 is
    // the second of Yes and No, thus 7; 0x23 | 0x200 is the third, Cancel, thus 2. 0x23 | 0x300
    // asks for a fourth of three buttons and falls back to Yes, 6, as 0x02 | 0x500 falls back to
    // Abort, 3.
    const struct {
        uint32_t style;
        int defaultId;
    } cases[] = {
        {0x24, 6}, {0x24 | 0x100, 7}, {0x23 | 0x200, 2}, {0x23 | 0x300, 6}, {0x02 | 0x500, 3}, {0x08 | 0x100, 15},
    };
    for (const auto& c : cases) {
        CScriptedBox view(nullptr);
        // Nothing is pressed, so the returned value is the default button's own id.
        EXPECT_EQ(TemplateMessageBox("M", std::string("T"), c.style, nullptr), c.defaultId) << std::hex << c.style;
        EXPECT_EQ(view.m_defaultId, c.defaultId);
    }
}

TEST(TemplateMessageBox, CallerCaptionsReplaceOnlyTheirNonEmptySlots)
{
    XMSGBOXPARAMS params;
    InitMessageBoxParams(params);
    // Switches the caption slots on. Slots left empty, such as Cancel below, keep the built-in
    // text, so a caller can replace a single caption.
    params.useUserButtonCaptions = 1;
    params.buttonCaptions[static_cast<size_t>(CaptionSlot::Yes)] = "&Ja";
    params.buttonCaptions[static_cast<size_t>(CaptionSlot::Cancel)] = "";
    {
        CScriptedBox view(nullptr);
        TemplateMessageBox("M", std::string("T"), 3, &params);
        EXPECT_EQ(view.m_buttons, Captions({"&Ja", "&No", "Cancel"}));
    }
    // Custom buttons replace the set and answer 23 and up; no caption reads "Error".
    params = {};
    // The reset just above also drops the caption flag and "&Ja". The line breaks separate three
    // buttons, numbered 23, 24 and 25, and the OK of style 0 does not appear beside them.
    params.customButtons = "Keep\nReplace\nMerge";
    // 24 is the second custom button, "Replace".
    CScriptedBox view([](CXDialogTemplate& box) { box.OnCommand(24); });
    EXPECT_EQ(TemplateMessageBox("M", std::nullopt, 0, &params), 24);
    EXPECT_EQ(view.m_buttons, Captions({"Keep", "Replace", "Merge"}));
    EXPECT_EQ(view.m_title, "Error");
}

TEST(TemplateMessageBox, MessageAndCaptionNumbersComeFromTheStringTable)
{
    XMSGBOXPARAMS params;
    // Stands in for the string table: 9310 is the message and 9007 the Yes caption. Any other
    // number returns nullopt, so the No button keeps its built-in caption.
    params.strings = [](uint32_t number) -> std::optional<std::string> {
        if (number == 9310)
            return "Really?";
        if (number == 9007)
            return "&Sure";
        return std::nullopt;
    };
    CScriptedBox view(nullptr);
    // Caption number 1 has no text, which gives an empty title and not the "Error" of a box called
    // without a caption.
    EXPECT_EQ(TemplateMessageBox(9310u, 1u, 4, &params), 6);
    EXPECT_EQ(view.m_message, "Really?");
    EXPECT_EQ(view.m_title, "");  // a number without text
    EXPECT_EQ(view.m_buttons, Captions({"&Sure", "&No"}));
    // The same view sees this second box. 0x20000000 turns off the look-up for the buttons only,
    // so "&Sure" goes back to "&Yes".
    TemplateMessageBox(9310u, 0u, 4 | 0x20000000, &params);
    EXPECT_EQ(view.m_buttons, Captions({"&Yes", "&No"}));  // no look-up of button captions
}

TEST(TemplateMessageBox, ATimeoutCountsDownOnTheDefaultButtonAndPressesIt)
{
    XMSGBOXPARAMS params;
    params.timeoutSeconds = 5;
    std::vector<std::string> shown;
    CScriptedBox view([&](CXDialogTemplate& box) {
        // No command is sent, so the loop ends only because the timeout presses the button. The
        // caption is read before each tick, which gives five entries from 5 down to 1; the fifth
        // tick ends the box.
        while (!box.IsDone()) {
            shown.push_back(box.FindItem(1)->text);
            box.OnTimer(1);  // one second of the box's clock
        }
    });
    // A timed-out answer is the button's id with 0x80000000 set, here 1 | 0x80000000. The cast is
    // needed because the function returns a signed int.
    EXPECT_EQ(static_cast<uint32_t>(TemplateMessageBox("M", std::string("T"), 0, &params)), 0x80000001u);
    EXPECT_EQ(shown, Captions({"OK = 5", "OK = 4", "OK = 3", "OK = 2", "OK = 1"}));
}

TEST(TemplateMessageBox, AClickStopsTheTimeoutAndTheDisabledTimeHoldsTheButtons)
{
    XMSGBOXPARAMS params;
    params.timeoutSeconds = 2000;  // counts as 10
    // While the buttons are held, the seconds left stand behind the title: "T 2" at the start and
    // plain "T" after two ticks of timer 2.
    params.disabledSeconds = 2;
    CScriptedBox view([](CXDialogTemplate& box) {
        EXPECT_EQ(box.GetTimeoutRemaining(), 10);
        EXPECT_EQ(box.GetTitle(), "T 2");
        box.OnCommand(1);  // disabled: nothing
        EXPECT_FALSE(box.IsDone());
        // The click ends the countdown for good, and the default button loses its " = 10" suffix
        // at once.
        box.OnClick();
        EXPECT_EQ(box.FindItem(1)->text, "OK");
        box.OnTimer(2);
        box.OnTimer(2);
        EXPECT_EQ(box.GetTitle(), "T");
        // Twenty ticks are twice the ten seconds of the timeout, so a countdown that was still
        // running would have ended the box.
        for (int second = 0; second < 20; ++second)
            box.OnTimer(1);
        EXPECT_FALSE(box.IsDone());
        // The same kind of command that did nothing at the start works now, as the disabled time
        // is over. The result is a plain 2 without the timeout bit.
        box.OnCommand(2);
    });
    EXPECT_EQ(TemplateMessageBox("M", std::string("T"), 1, &params), 2);
}

TEST(TemplateMessageBox, CtrlCCopiesTitleMessageAndCaptions)
{
    std::string copied;
    CScriptedBox view([&](CXDialogTemplate& box) { copied = box.GetClipboardText(); });
    TemplateMessageBox("M", std::string("T"), 1, nullptr);
    const std::string dashes = "---------------------------\r\n";
    // Three spaces follow each caption, the last one too, and each line ends in \r\n. The dashes
    // stand before the title, between the parts and after the captions.
    EXPECT_EQ(copied, dashes + "T\r\n" + dashes + "M\r\n" + dashes + "OK   Cancel   \r\n" + dashes);
}

TEST(TemplateMessageBox, ACheckedAnswerIsStoredAndReturnedUnshown)
{
    // Declared first, so that it outlives the boxes and the look-ups that write and read stored
    // answers.
    test::CScopedTempRegistry registry;
    XMSGBOXPARAMS params;
    // Company, module and line together find a stored answer again, so two calls share one only if
    // all three agree.
    params.companyName = "Bench";
    params.moduleName = "Export.cpp";
    params.lineNumber = 42;
    // 4 gives Yes and No, 0x01000000 adds the check box.
    const uint32_t style = 4 | 0x01000000;
    CScriptedBox view([](CXDialogTemplate& box) {
        EXPECT_NE(box.FindItem(k_IdCheckBox), nullptr);
        EXPECT_EQ(box.FindItem(k_IdCheckBox)->text, "Don't ask me again");
        box.SetChecked(true);
        box.OnCommand(7);
    });
    // 7 is No. The ticked box sets 0x01000000 in the result as well, and the stored value carries
    // the same bit, so the later unshown answer equals the first one.
    EXPECT_EQ(static_cast<uint32_t>(TemplateMessageBox("M", std::string("T"), style, &params)), 0x01000007u);
    EXPECT_EQ(view.m_shown, 1);
    EXPECT_EQ(ReadStoredAnswer("Bench", "Export.cpp", 42), 0x01000007u);
    EXPECT_EQ(static_cast<uint32_t>(TemplateMessageBox("M", std::string("T"), style, &params)), 0x01000007u);
    EXPECT_EQ(view.m_shown, 1);  // answered from the store
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(StoredAnswerKeyPath("Bench").rfind("Software\\Bench\\", 0), 0u);
    // The last 12 characters are the backslash and the 11 letters of XMessageBox; the path ends in
    // them even for an empty company name.
    EXPECT_EQ(StoredAnswerKeyPath("").substr(StoredAnswerKeyPath("").size() - 12), "\\XMessageBox");
    // The two names hold the same letters in another order. A value name built from a plain sum of
    // the characters would mix up their answers.
    EXPECT_NE(StoredAnswerValueName("ab", 1), StoredAnswerValueName("ba", 1));
    // Another line, or a box without check box, is shown again.
    params.lineNumber = 43;
    TemplateMessageBox("M", std::string("T"), style, &params);
    EXPECT_EQ(view.m_shown, 2);
}

TEST(TemplateMessageBox, SystemModalHandStylesGoToThePlainSystemBox)
{
    // The system box needs both 0x1000 and the icon 0x10 or 0x30. 0x1040 is system modal with
    // another icon, and 0x10 has the icon without the modal bit; both stay template boxes.
    const struct {
        uint32_t style;
        bool systemBox;
    } cases[] = {{0x1010, true}, {0x1030, true}, {0x1031, true}, {0x1040, false}, {0x10, false}};
    for (const auto& c : cases) {
        bool systemBox = false;
        bool systemModal = false;
        CScriptedBox view([&](CXDialogTemplate& box) {
            systemBox = box.IsSystemBox();
            systemModal = box.IsSystemModal();
        });
        TemplateMessageBox("M", std::string("T"), c.style, nullptr);
        EXPECT_EQ(systemBox, c.systemBox) << std::hex << c.style;
        // Checked against the style bit and not against systemBox, since 0x1040 is modal without
        // being the system box.
        EXPECT_EQ(systemModal, (c.style & 0x1000) != 0);
    }
}

TEST(TemplateMessageBox, TheReportButtonCallsTheReportFunctionAndStaysOpen)
{
    XMSGBOXPARAMS params;
    std::string reported;
    params.reportData = 77;
    // Setting a report function is enough to get the "Re&port" button behind the OK of style 0; no
    // style bit asks for it. The function receives the message and reportData unchanged.
    params.reportFunction = [&](const std::string& message, uint32_t data) {
        reported = message + ":" + std::to_string(data);
    };
    CScriptedBox view([](CXDialogTemplate& box) {
        box.OnCommand(k_IdReport);
        EXPECT_FALSE(box.IsDone());
        // Reporting leaves the box open, so another command is needed to end it, and its id is
        // what the caller gets.
        box.OnCommand(1);
    });
    EXPECT_EQ(TemplateMessageBox("Disk full", std::string("T"), 0, &params), 1);
    EXPECT_EQ(view.m_buttons, Captions({"OK", "Re&port"}));
    EXPECT_EQ(reported, "Disk full:77");
}

}  // namespace
}  // namespace arvo
