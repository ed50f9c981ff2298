// src/ui/model/MessageDialog.h
#pragma once

// The library's one way of telling the user something or asking a question: a message kind
// chooses buttons, icon and default caption, up to four texts become the message, and the
// template box shows it. It answers the pressed button (1 OK, 2 Cancel, 6 Yes, 7 No).

#include "platform/UiHook.h"
#include "ui/model/XDialogTemplate.h"

#include <cstdint>
#include <string>

namespace arvo {

// String-table numbers of the box's captions.
inline constexpr uint32_t k_TextCaptionWarning = 7425;
inline constexpr uint32_t k_TextCaptionError = 7426;
inline constexpr uint32_t k_TextCaptionInformation = 7427;
inline constexpr uint32_t k_TextCaptionQuestion = 7447;
inline constexpr uint32_t k_TextButtonYes = 7428;
inline constexpr uint32_t k_TextButtonNo = 7429;
inline constexpr uint32_t k_TextButtonOk = 7430;
inline constexpr uint32_t k_TextButtonCancel = 7431;

// One message box call: the kind and the texts, built, shown and destroyed.
class CMessageDialog {
public:
    CMessageDialog(int kind, std::string text, std::string secondText, std::string thirdText, std::string question,
                   std::string caption);
    virtual ~CMessageDialog();

    /// Shows the box and returns the pressed button.
    int Show();
    /// The button Enter presses and an unseen box answers (0: the kind's first button).
    void SetDefaultButton(int button) { m_defaultButton = button; }
    /// The caption, or the kind's default caption when it is empty.
    std::string BuildCaption() const;
    /// The texts joined: second after a line break, third and question after an empty line.
    std::string BuildMessage() const;
    /// The box's style bits for the kind, with Yes and No where a question is asked.
    uint32_t BuildStyle() const;

    /// The string-table number of the kind's default caption; 0 for none.
    static uint32_t DefaultCaptionNumber(int kind);
    static uint32_t StyleOf(int kind, bool withQuestion);

private:
    int m_kind;
    std::string m_caption;
    std::string m_text;
    std::string m_secondText;
    std::string m_thirdText;
    std::string m_question;
    int m_defaultButton = 0;
};

/// The message box for the platform's message-dialog entry, whose texts are the first, second and
/// third text, the question and the caption.
int ShowMessageBox(int kind, const MessageDialogText& text);

}  // namespace arvo
