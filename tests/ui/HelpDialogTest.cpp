// tests/ui/HelpDialogTest.cpp
// Context help of the resizable dialogs: every route ends in one request that, without a help
// sink in this library, answers 0.

#include "ui/model/ExtStandaloneResizableDialogHelpProvider.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

// Drives a dialog of 200 by 100 units, holding one button and one edit field, through its ways of
// asking for help: F1, command help, a hit test and the context menus. The dialog notes its
// requests even without a sink, so the tests can read either those notes or the ids that arrived
// at a recording sink. A callable that returns the chosen command takes the place of the menu.
class CViewerDialog : public CExtStandaloneResizableDialogHelpProvider {
public:
    CViewerDialog() : CExtStandaloneResizableDialogHelpProvider(1200, "Viewer", 200, 100)
    {
        AddButton(k_IdOk, "E&xit", 140, 80, 50, 14, true);
        AddEdit(1201, 10, 10, 180, 60);
    }
};

class CRecordingSink : public CHelpSinkProvider {
public:
    // The answer 1 differs from the 0 of a dialog without a sink, so a test can tell that the
    // request arrived.
    uint32_t ShowHelp(uint32_t helpId, const std::string&, const std::string&, uint32_t, uint32_t, uint32_t, uint32_t,
                      uint32_t, uint32_t) override
    {
        shown.push_back(helpId);
        return 1;
    }
    std::vector<uint32_t> shown;
};

using Requests = std::vector<std::pair<int, uint32_t>>;

Requests RequestsOf(const CViewerDialog& dialog)
{
    Requests requests;
    for (const auto& request : dialog.GetHelpRequests())
        requests.emplace_back(request.target, request.wParam);
    return requests;
}

TEST(HelpDialog, F1OnlyWithoutModifiersAsksForHelp)
{
    // The first flag is the key itself and the other three are modifiers; each modifier alone is
    // enough to turn the request away.
    const struct {
        CExtStandaloneResizableDialogHelpProvider::SKeys keys;
        bool handled;
    } cases[] = {
        {{true, false, false, false}, true},  {{true, true, false, false}, false},
        {{true, false, true, false}, false},  {{true, false, false, true}, false},
        {{false, false, false, false}, false},
    };
    for (const auto& c : cases) {
        CViewerDialog dialog;
        EXPECT_EQ(dialog.OnHelp(1201, c.keys), c.handled);
        EXPECT_EQ(RequestsOf(dialog).size(), c.handled ? 1u : 0u);
    }
}

TEST(HelpDialog, TheLibrarysDialogsAnswerEveryRouteWithZero)
{
    CViewerDialog dialog;
    dialog.m_dialogHelpId = 5;  // even with ids, there is no sink to show them
    dialog.m_helpIds[1201] = 6;
    dialog.SetFocus(1201);
    EXPECT_EQ(dialog.OnCommandHelp(0), 0u);
    EXPECT_EQ(dialog.OnHelpHitTest((20u << 16) | 20u), 0u);
    dialog.OnContextMenu(5, 5, [] { return CExtHelpContextMenu::k_IdHelp; });
    EXPECT_EQ(dialog.m_helpSink, nullptr);
}

TEST(HelpDialog, TheMenuAsksTheFocusedControlThenTheDialog)
{
    CViewerDialog dialog;
    dialog.OnContextMenu(5, 5, [] { return CExtHelpContextMenu::k_IdHelp; });
    EXPECT_EQ(RequestsOf(dialog), (Requests{{0, 10}}));  // nothing focused: the dialog itself
    CViewerDialog other;
    other.OnHelpButtonContextMenu(k_IdOk, 150, 85, [] { return CExtHelpContextMenu::k_IdHelp; });
    EXPECT_EQ(other.GetFocus(), k_IdOk);  // the button took the focus before the menu opened
    // Without a sink the button's request gets no answer, so the dialog, target 0, is asked next.
    EXPECT_EQ(RequestsOf(other), (Requests{{k_IdOk, 10}, {0, 10}}));
    CViewerDialog dismissed;
    dismissed.OnContextMenu(5, 5, [] { return 0u; });
    EXPECT_TRUE(dismissed.GetHelpRequests().empty());
}

TEST(HelpDialog, ASinkGetsTheIdOfTheFocusedControlThePointOrTheDialog)
{
    // Declared before the dialog, which keeps a pointer to it, so the sink is destroyed after the
    // dialog.
    CRecordingSink sink;
    CViewerDialog dialog;
    dialog.m_helpSink = &sink;
    dialog.m_dialogHelpId = 5;
    dialog.m_helpIds[1201] = 6;
    dialog.m_extraControlId = k_IdOk;
    dialog.m_extraHelpId = 7;
    dialog.m_insideFocusWindow = k_IdOk;
    dialog.m_outsideFocusWindow = 1201;
    // The button spans 140 to 190 across and 80 to 94 down, so the far edge still counts as
    // inside.
    dialog.OnButtonDown(190, 94);  // the extra control's corner: inside
    EXPECT_EQ(dialog.GetFocus(), k_IdOk);
    // The button's 7 stands in m_extraHelpId, not in m_helpIds, so command help falls back to the
    // dialog's 5.
    EXPECT_EQ(dialog.OnCommandHelp(0), 1u);  // no id for the button: the dialog's
    dialog.OnButtonDown(5, 5);
    EXPECT_EQ(dialog.GetFocus(), 1201);
    dialog.OnCommandHelp(0);
    // The point is packed with y in the upper 16 bits and x in the lower: (150, 85) hits the
    // button and gives 7, (195, 95) misses it and gives 5.
    dialog.OnHelpHitTest((85u << 16) | 150u);
    dialog.OnHelpHitTest((95u << 16) | 195u);
    EXPECT_EQ(sink.shown, (std::vector<uint32_t>{5, 6, 7, 5}));
}

}  // namespace
}  // namespace arvo
