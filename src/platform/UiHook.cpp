// src/platform/UiHook.cpp
#include "platform/UiHook.h"

#include "platform/HookSlot.h"
#include "platform/PlatformNotes.h"

#include <utility>

namespace arvo {

namespace {

// The slot is a function-local static, built at the first call, so a handler can be set even while
// another unit's statics are still being initialised. The other slots below follow the same
// pattern.
CHookSlot<MessageDialogHandler>& MessageDialogSlot()
{
    static CHookSlot<MessageDialogHandler> slot;
    return slot;
}

CHookSlot<WaitCursorHandler>& WaitCursorSlot()
{
    static CHookSlot<WaitCursorHandler> slot;
    return slot;
}

// The wait cursors that live on this thread: the first shows it, the last one's end restores it.
thread_local int t_waitCursors = 0;

// The handler is looked up anew at each call, so one that is set while a wait cursor is already
// live gets only the closing false.
void ShowWaitCursor(bool waiting)
{
    const WaitCursorHandler handler = WaitCursorSlot().Get();
    if (handler)
        handler(waiting);
}

CHookSlot<TextViewerHandler>& TextViewerSlot()
{
    static CHookSlot<TextViewerHandler> slot;
    return slot;
}

CHookSlot<DragSourceHandler>& DragSourceSlot()
{
    static CHookSlot<DragSourceHandler> slot;
    return slot;
}

CHookSlot<HtmlViewerHandler>& HtmlViewerSlot()
{
    static CHookSlot<HtmlViewerHandler> slot;
    return slot;
}

// Empty further lines are skipped: kind 1 with main text "Save?", the lines "a" and "" and button
// 1 ends in "Save? / a; answered 1".
std::string HeadlessLogText(int kind, const MessageDialogText& text, int button)
{
    std::string line = "Message dialog (kind " + std::to_string(kind) + ") without user interface: " + text.main;
    for (const std::string& further : text.lines) {
        if (!further.empty()) {
            line += " / " + further;
        }
    }
    return line + "; answered " + std::to_string(button);
}

}  // namespace

MessageDialogHandler SetMessageDialogHandler(MessageDialogHandler handler)
{
    return MessageDialogSlot().Set(std::move(handler));
}

int DefaultMessageDialogButton(int kind)
{
    // Any other kind, including a number outside the enumeration, falls through to the OK button.
    const bool offersYesNoCancel = kind == static_cast<int>(MessageDialogKind::WarningYesNoCancel) ||
                                   kind == static_cast<int>(MessageDialogKind::QuestionYesNoCancel);
    return offersYesNoCancel ? kButtonYes : kButtonOk;
}

int ShowMessageDialog(int kind, const std::string& mainText, const std::string& line1, const std::string& line2,
                      const std::string& line3, const std::string& line4)
{
    // Zero means that the caller names no default button.
    return ShowMessageDialog(kind, 0, mainText, line1, line2, line3, line4);
}

int ShowMessageDialog(int kind, int defaultButton, const std::string& mainText, const std::string& line1,
                      const std::string& line2, const std::string& line3, const std::string& line4)
{
    const MessageDialogText text{mainText, {line1, line2, line3, line4}, defaultButton};
    // The test and the call use this one local handler, so replacing the slot's handler in between
    // cannot affect them.
    const MessageDialogHandler handler = MessageDialogSlot().Get();
    if (handler) {
        return handler(kind, text);
    }
    // Without a handler nobody can be asked: the caller's default button wins, and only a zero
    // falls back to the choice by kind. The answer is fixed before the note because the note
    // quotes it.
    const int button = defaultButton != 0 ? defaultButton : DefaultMessageDialogButton(kind);
    WritePlatformNote(PlatformNoteKind::Warning, "MessageDialog", HeadlessLogText(kind, text, button));
    return button;
}

WaitCursorHandler SetWaitCursorHandler(WaitCursorHandler handler)
{
    return WaitCursorSlot().Set(std::move(handler));
}

CWaitCursor::CWaitCursor()
{
    // The count rises even without a handler. A nested cursor takes it from 1 to 2 and stays
    // silent.
    if (t_waitCursors++ == 0)
        ShowWaitCursor(true);
}

CWaitCursor::~CWaitCursor()
{
    Restore();
}

// May be called ahead of the destructor; m_holding makes the second call do nothing, so each
// object lowers the count once. It must run on the thread that constructed the object, as the
// count is per thread.
void CWaitCursor::Restore()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (--t_waitCursors == 0)
        ShowWaitCursor(false);
}

TextViewerHandler SetTextViewerHandler(TextViewerHandler handler)
{
    return TextViewerSlot().Set(std::move(handler));
}

void ShowTextViewer(const std::string& name, const std::string& text)
{
    const TextViewerHandler handler = TextViewerSlot().Get();
    if (handler) {
        handler(name, text);
        return;
    }
    // The note carries the name and the size in bytes, not the text itself.
    WritePlatformNote(PlatformNoteKind::Info, "TextViewer",
             "Text viewer without user interface: " + name + " (" + std::to_string(text.size()) + " bytes)");
}

DragSourceHandler SetDragSourceHandler(DragSourceHandler handler)
{
    return DragSourceSlot().Set(std::move(handler));
}

void RunDragSource(const std::string& format, const std::vector<uint8_t>& data)
{
    // Without a handler the drag is dropped silently; unlike the viewers, it leaves no note.
    const DragSourceHandler handler = DragSourceSlot().Get();
    if (handler)
        handler(format, data);
}

HtmlViewerHandler SetHtmlViewerHandler(HtmlViewerHandler handler)
{
    return HtmlViewerSlot().Set(std::move(handler));
}

void ShowHtmlViewer(const std::string& name, const std::string& html, int width, int height)
{
    const HtmlViewerHandler handler = HtmlViewerSlot().Get();
    if (handler) {
        // Width and height matter only to the handler; the note below leaves them out.
        handler(name, html, width, height);
        return;
    }
    WritePlatformNote(PlatformNoteKind::Info, "HtmlViewer",
             "HTML viewer without user interface: " + name + " (" + std::to_string(html.size()) + " bytes)");
}

}  // namespace arvo
