#include "ui/model/MessageDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace arvo {

namespace {

struct SKind {
    uint32_t style;
    uint32_t styleWithQuestion;
    uint32_t captionNumber;
};

// Kinds 0 to 9; any other is a plain OK box without icon or caption.
constexpr SKind k_Kinds[] = {
    {0x10, 0x10, k_TextCaptionError},
    {0x31, 0x34, k_TextCaptionWarning},
    {0x33, 0x33, k_TextCaptionWarning},
    {0x40, 0x44, k_TextCaptionInformation},
    {0x21, 0x24, k_TextCaptionQuestion},
    {0x23, 0x23, k_TextCaptionQuestion},
    {0x1010, 0x1010, 0},
    {0x1031, 0x1034, 0},
    {0x1040, 0x1044, 0},
    {0x1021, 0x1024, 0},
};

const SKind* FindKind(int kind)
{
    return kind >= 0 && kind < static_cast<int>(std::size(k_Kinds)) ? &k_Kinds[kind] : nullptr;
}

// The default-button bits of the style that make the button the default: its place in the row of
// the kind's buttons (OK; OK, Cancel; Yes, No, Cancel; Yes, No); none when the row lacks it.
uint32_t DefaultButtonBits(uint32_t style, int button)
{
    static const std::vector<int> k_Rows[] = {
        {kButtonOk}, {kButtonOk, kButtonCancel}, {}, {kButtonYes, kButtonNo, kButtonCancel}, {kButtonYes, kButtonNo},
    };
    const uint32_t set = style & MessageBoxStyle::k_ButtonSetMask;
    if (set >= std::size(k_Rows))
        return 0;
    const std::vector<int>& row = k_Rows[set];
    const auto found = std::find(row.begin(), row.end(), button);
    return found == row.end() ? 0 : static_cast<uint32_t>(found - row.begin()) << 8;
}

std::string TextOf(uint32_t number)
{
    return LoadUiString(number).value_or(std::string());
}

}  // namespace

CMessageDialog::CMessageDialog(int kind, std::string text, std::string secondText, std::string thirdText,
                               std::string question, std::string caption)
    : m_kind(kind), m_caption(std::move(caption)), m_text(std::move(text)), m_secondText(std::move(secondText)),
      m_thirdText(std::move(thirdText)), m_question(std::move(question))
{}

CMessageDialog::~CMessageDialog() = default;

uint32_t CMessageDialog::DefaultCaptionNumber(int kind)
{
    const SKind* entry = FindKind(kind);
    return entry != nullptr ? entry->captionNumber : 0;
}

uint32_t CMessageDialog::StyleOf(int kind, bool withQuestion)
{
    const SKind* entry = FindKind(kind);
    if (entry == nullptr)
        return 0;
    return withQuestion ? entry->styleWithQuestion : entry->style;
}

std::string CMessageDialog::BuildCaption() const
{
    if (!m_caption.empty())
        return m_caption;
    const uint32_t number = DefaultCaptionNumber(m_kind);
    return number != 0 ? TextOf(number) : std::string();
}

std::string CMessageDialog::BuildMessage() const
{
    std::string message = m_text;
    auto append = [&message](const std::string& text, const char* separator) {
        if (text.empty())
            return;
        if (!message.empty())
            message += separator;
        message += text;
    };
    append(m_secondText, "\n");
    append(m_thirdText, "\n\n");
    append(m_question, "\n\n");
    return message;
}

uint32_t CMessageDialog::BuildStyle() const
{
    const uint32_t style = StyleOf(m_kind, !m_question.empty());
    return m_defaultButton != 0 ? (style & ~MessageBoxStyle::k_DefaultButtonMask) | DefaultButtonBits(style, m_defaultButton)
                                : style;
}

int CMessageDialog::Show()
{
    XMSGBOXPARAMS params;
    InitMessageBoxParams(params);
    params.useUserButtonCaptions = 1;
    params.buttonCaptions[static_cast<size_t>(CaptionSlot::Ok)] = TextOf(k_TextButtonOk);
    params.buttonCaptions[static_cast<size_t>(CaptionSlot::Yes)] = TextOf(k_TextButtonYes);
    params.buttonCaptions[static_cast<size_t>(CaptionSlot::No)] = TextOf(k_TextButtonNo);
    params.buttonCaptions[static_cast<size_t>(CaptionSlot::Cancel)] = TextOf(k_TextButtonCancel);
    return TemplateMessageBox(BuildMessage(), BuildCaption(), BuildStyle(), &params);
}

int ShowMessageBox(int kind, const MessageDialogText& text)
{
    CMessageDialog dialog(kind, text.main, text.lines[0], text.lines[1], text.lines[2], text.lines[3]);
    dialog.SetDefaultButton(text.defaultButton);
    return dialog.Show();
}

}  // namespace arvo
