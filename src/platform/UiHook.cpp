// src/platform/UiHook.cpp
#include "platform/UiHook.h"

#include "util/Log.h"

#include <mutex>
#include <utility>

namespace arvo {

namespace {

std::mutex& HandlerLock()
{
    static std::mutex lock;
    return lock;
}

MessageDialogHandler& InstalledHandler()
{
    static MessageDialogHandler handler;
    return handler;
}

MessageDialogHandler CurrentHandler()
{
    std::lock_guard<std::mutex> guard(HandlerLock());
    return InstalledHandler();
}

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
    std::lock_guard<std::mutex> guard(HandlerLock());
    return std::exchange(InstalledHandler(), std::move(handler));
}

int DefaultMessageDialogButton(int kind)
{
    const bool offersYesNoCancel = kind == static_cast<int>(MessageDialogKind::WarningYesNoCancel) ||
                                   kind == static_cast<int>(MessageDialogKind::QuestionYesNoCancel) ||
                                   kind == static_cast<int>(MessageDialogKind::SystemWarningYesNoCancel);
    return offersYesNoCancel ? kButtonYes : kButtonOk;
}

int ShowMessageDialog(int kind, const std::string& mainText, const std::string& line1, const std::string& line2,
                      const std::string& line3, const std::string& line4)
{
    const MessageDialogText text{mainText, {line1, line2, line3, line4}};
    // Called outside the lock: a dialog may run for a long time and may itself show another one.
    const MessageDialogHandler handler = CurrentHandler();
    if (handler) {
        return handler(kind, text);
    }
    const int button = DefaultMessageDialogButton(kind);
    WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("MessageDialog"), HeadlessLogText(kind, text, button));
    return button;
}

}  // namespace arvo
