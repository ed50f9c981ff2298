// src/platform/UiHook.h
#pragma once

// The one door through which library code asks the user something. A user interface installs a
// handler; without one (a headless host, the tests) the question is logged as a warning and
// answered with the dialog's default button, so no library call ever blocks on a missing screen.

#include <functional>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

// Kinds of message dialog; 6 to 9 are system-modal. "Or Yes and No": when a question is asked.
enum class MessageDialogKind : int {
    ErrorOk = 0,
    WarningOkCancel = 1,  // or Yes and No
    WarningYesNoCancel = 2,
    InformationOk = 3,     // or Yes and No
    QuestionOkCancel = 4,  // or Yes and No
    QuestionYesNoCancel = 5,
    SystemErrorOk = 6,
    SystemWarningOkCancel = 7,   // or Yes and No
    SystemInformationOk = 8,     // or Yes and No
    SystemQuestionOkCancel = 9,  // or Yes and No
};

// Identifiers of the buttons a dialog reports.
enum MessageDialogButton : int {
    kButtonOk = 1,
    kButtonCancel = 2,
    kButtonYes = 6,
    kButtonNo = 7,
};

// The text a dialog shows: a main text and four further lines that may be empty. The message box
// reads them as the second text, the third text, the question and the caption.
struct MessageDialogText {
    std::string main;
    std::string lines[4];
    int defaultButton = 0;  // the button Enter presses and a headless dialog answers; 0: the kind's
};

// Shows a modal dialog and returns the identifier of the button pressed.
using MessageDialogHandler = std::function<int(int kind, const MessageDialogText& text)>;

// Installs the handler (an empty one removes it) and returns the one it replaces.
MessageDialogHandler SetMessageDialogHandler(MessageDialogHandler handler);

// The button a dialog of the kind answers when nobody presses one: Yes where it offers Yes, No and
// Cancel, OK otherwise.
int DefaultMessageDialogButton(int kind);

// Shows the program's message dialog; without a handler writes a Warning log line and returns the
// kind's default button.
int ShowMessageDialog(int kind, const std::string& mainText, const std::string& line1 = {},
                      const std::string& line2 = {}, const std::string& line3 = {}, const std::string& line4 = {});
// The same with the given default button (kButtonCancel where going on unseen is unsafe).
int ShowMessageDialog(int kind, int defaultButton, const std::string& mainText, const std::string& line1 = {},
                      const std::string& line2 = {}, const std::string& line3 = {}, const std::string& line4 = {});

// Shows the wait cursor over the program's windows (true), or puts back the cursor each of them
// showed before (false).
using WaitCursorHandler = std::function<void(bool waiting)>;

WaitCursorHandler SetWaitCursorHandler(WaitCursorHandler handler);

// The wait cursor from the making of this object to Restore or its end, whichever comes first, so
// that the cursor shown before is back before a message box and on every way out. On one thread
// only the outermost of nested ones shows and restores it. Without a handler (no views) nothing is
// shown.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    /// Puts the previous cursor back; a second call does nothing.
    void Restore();

private:
    bool m_holding = true;
};

// Shows a text read-only in the program's text viewer, modally, under the given file name.
using TextViewerHandler = std::function<void(const std::string& name, const std::string& text)>;

TextViewerHandler SetTextViewerHandler(TextViewerHandler handler);

// Shows the text viewer; without a handler writes an Info log line naming the file.
void ShowTextViewer(const std::string& name, const std::string& text);

// Runs a copy-only drag of the data under the named clipboard format until it is dropped or cancelled.
using DragSourceHandler = std::function<void(const std::string& format, const std::vector<uint8_t>& data)>;

DragSourceHandler SetDragSourceHandler(DragSourceHandler handler);

// Runs the drag; without a handler there is nowhere to drop, and it ends at once.
void RunDragSource(const std::string& format, const std::vector<uint8_t>& data);

// Shows an HTML page read-only in the program's HTML viewer, modally, sized in pixels.
using HtmlViewerHandler = std::function<void(const std::string& name, const std::string& html, int width, int height)>;

HtmlViewerHandler SetHtmlViewerHandler(HtmlViewerHandler handler);

// Shows the HTML viewer; without a handler writes an Info log line naming the page.
void ShowHtmlViewer(const std::string& name, const std::string& html, int width, int height);

}  // namespace arvo
