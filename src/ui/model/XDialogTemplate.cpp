#include "ui/model/XDialogTemplate.h"

#include "platform/HookSlot.h"
#include "platform/ProcessInfo.h"
#include "platform/Registry.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "util/Log.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace arvo {

namespace {

using namespace MessageBoxStyle;

struct SCaptionDefinition {
    const char* standard;
    uint32_t number;
};

// In slot order.
constexpr std::array<SCaptionDefinition, k_CaptionSlotCount> k_Captions = {{
    {"&Abort", 9005}, {"Cancel", 9002}, {"&Continue", 9009}, {"Don't ask me again", 9010},
    {"Don't tell me again", 9011}, {"Don't show again", 9012}, {"&Help", 9006}, {"&Ignore", 9003},
    {"I&gnore All", 9017}, {"&No", 9008}, {"N&o to All", 9014}, {"OK", 9001}, {"Re&port", 9016},
    {"&Retry", 9004}, {"&Skip", 9018}, {"S&kip All", 9019}, {"&Try Again", 9015}, {"&Yes", 9007},
    {"Y&es to All", 9013},
}};

struct SButton {
    CaptionSlot slot;
    int id;
};

enum class Escape { EndsWithCancel, EndsWithOk, Disabled };

struct SButtonSet {
    std::vector<SButton> buttons;
    Escape escape;
};

SButtonSet ButtonSet(uint32_t style)
{
    const bool yesToAll = (style & k_YesToAll) != 0;
    const bool noToAll = (style & k_NoToAll) != 0;
    auto yesNo = [&] {
        std::vector<SButton> buttons{{CaptionSlot::Yes, 6}};
        if (yesToAll)
            buttons.push_back({CaptionSlot::YesToAll, k_IdYesToAll});
        buttons.push_back({CaptionSlot::No, 7});
        if (noToAll)
            buttons.push_back({CaptionSlot::NoToAll, k_IdNoToAll});
        return buttons;
    };
    switch (style & k_ButtonSetMask) {
    case 0:
        return {{{CaptionSlot::Ok, 1}}, Escape::EndsWithOk};
    case 1:
        return {{{CaptionSlot::Ok, 1}, {CaptionSlot::Cancel, 2}}, Escape::EndsWithCancel};
    case 2:
        return {{{CaptionSlot::Abort, 3}, {CaptionSlot::Retry, 4}, {CaptionSlot::Ignore, 5}}, Escape::Disabled};
    case 3: {
        std::vector<SButton> buttons = yesNo();
        buttons.push_back({CaptionSlot::Cancel, 2});
        return {buttons, Escape::EndsWithCancel};
    }
    case 4:
        return {yesNo(), Escape::Disabled};
    case 5:
        return {{{CaptionSlot::Retry, 4}, {CaptionSlot::Cancel, 2}}, Escape::EndsWithCancel};
    case 6:
        return {{{CaptionSlot::Cancel, 2}, {CaptionSlot::TryAgain, 10}, {CaptionSlot::Continue, 11}},
                Escape::EndsWithCancel};
    case 7:
        return {{{CaptionSlot::Continue, 11}, {CaptionSlot::Abort, 3}}, Escape::Disabled};
    case 8:
        return {{{CaptionSlot::Skip, 14}, {CaptionSlot::SkipAll, 15}, {CaptionSlot::Cancel, 2}},
                Escape::EndsWithCancel};
    case 9:
        return {{{CaptionSlot::Ignore, 5}, {CaptionSlot::IgnoreAll, 16}, {CaptionSlot::Cancel, 2}},
                Escape::EndsWithCancel};
    default:
        return {{{CaptionSlot::Ok, 1}}, Escape::Disabled};
    }
}

constexpr int k_ScreenWidth = 1280;
constexpr int k_IconSize = 32;

// The message font: texts measured as the view library draws them, or, without it (no display),
// at a fixed 7 pixels a character and 16 a line.
struct SMessageFont {
    ArvoUiMeasureMessageTextFunction measure = nullptr;
    int baseX = 7;
    int baseY = 16;
};

const SMessageFont& MessageFont()
{
    static const SMessageFont font = [] {
        SMessageFont measured;
        measured.measure =
            reinterpret_cast<ArvoUiMeasureMessageTextFunction>(ResolveUiEntryPoint(ARVO_UI_MEASURE_MESSAGE_TEXT));
        int width = 0, height = 0, baseX = 0, baseY = 0;
        if (measured.measure == nullptr || measured.measure("", 0, &width, &height, &baseX, &baseY) == 0 || baseX <= 0 ||
            baseY <= 0)
            return SMessageFont{};
        measured.baseX = baseX;
        measured.baseY = baseY;
        return measured;
    }();
    return font;
}

// Dialog units turned into pixels by the base units of the message font.
int DialogX(int units) { return units * MessageFont().baseX / 4; }
int DialogY(int units) { return units * MessageFont().baseY / 8; }

// Width and height of the text broken at words into lines no wider than the limit (0: none),
// tabs expanded.
std::pair<int, int> MeasureText(const std::string& text, int limit)
{
    const SMessageFont& font = MessageFont();
    int width = 0, height = 0, baseX = 0, baseY = 0;
    if (font.measure != nullptr && font.measure(text.c_str(), limit, &width, &height, &baseX, &baseY) != 0)
        return {width, height};
    int lines = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string expanded;
        for (char c : line)
            expanded += c == '\t' ? std::string(8 - expanded.size() % 8, ' ') : std::string(1, c);
        const int lineWidth = static_cast<int>(expanded.size()) * font.baseX;
        width = std::max(width, limit > 0 ? std::min(lineWidth, limit) : lineWidth);
        lines += limit > 0 ? std::max(1, (lineWidth + limit - 1) / limit) : 1;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {width, lines * font.baseY};
}

// A caption's width as drawn: without its mnemonic marks.
int TextWidth(const std::string& text)
{
    std::string shown;
    std::copy_if(text.begin(), text.end(), std::back_inserter(shown), [](char c) { return c != '&'; });
    return MeasureText(shown, 0).first;
}

std::vector<std::string> SplitCustomButtons(const std::string& text)
{
    std::vector<std::string> captions;
    size_t start = 0;
    while (captions.size() < 4 && start <= text.size()) {
        const size_t end = text.find('\n', start);
        captions.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return captions;
}

constexpr size_t k_MaxText = 65535;

CHookSlot<CXDialogTemplate::View>& ViewSlot()
{
    static CHookSlot<CXDialogTemplate::View> slot;
    return slot;
}

CXDialogTemplate& BoxOf(void* context)
{
    return *static_cast<CXDialogTemplate*>(context);
}

// The view of the view library, when a display and the library are there.
CXDialogTemplate::View ViewLibraryView()
{
    const auto show = reinterpret_cast<ArvoUiMessageBoxFunction>(ResolveUiEntryPoint(ARVO_UI_MESSAGE_BOX));
    if (show == nullptr)
        return {};
    return [show](CXDialogTemplate& box) {
        ArvoUiMessageBoxModel model{};
        model.context = &box;
        model.itemCount = [](void* context) { return static_cast<int>(BoxOf(context).GetItems().size()); };
        model.item = [](void* context, int position, ArvoUiItem* item) {
            const CXDialogItem& source = BoxOf(context).GetItems().at(static_cast<size_t>(position));
            *item = {static_cast<int>(source.kind), source.id, source.x, source.y, source.width, source.height,
                     source.text.c_str(), source.enabled ? 1 : 0, source.isDefault ? 1 : 0};
        };
        model.title = [](void* context) { return BoxOf(context).GetTitle().c_str(); };
        model.width = box.GetWidth();
        model.height = box.GetHeight();
        model.iconKind = static_cast<int>((box.GetStyle() & k_IconMask) >> 4);
        model.systemBox = box.IsSystemBox() ? 1 : 0;
        model.closeEnabled = [](void* context) { return BoxOf(context).IsCloseEnabled() ? 1 : 0; };
        model.command = [](void* context, int id) { BoxOf(context).OnCommand(id); };
        model.timer = [](void* context, int timer) { BoxOf(context).OnTimer(timer); };
        model.click = [](void* context) { BoxOf(context).OnClick(); };
        model.setChecked = [](void* context, int checked) { BoxOf(context).SetChecked(checked != 0); };
        model.clipboardText = [](void* context) {
            static thread_local std::string text;
            text = BoxOf(context).GetClipboardText();
            return text.c_str();
        };
        model.done = [](void* context) { return BoxOf(context).IsDone() ? 1 : 0; };
        show(&model);
    };
}

constexpr const char k_ScrambleTable[] = "kT3qZ8vRb0LmYx5Nc1WsAe7JgU2pHd9FoQ4iKz6MtXrB_yVjCnE-lGwSaPfhDuOI";
static_assert(sizeof(k_ScrambleTable) == 65);

}  // namespace

std::optional<std::string> LoadUiString(uint32_t)
{
    return std::nullopt;
}

void InitMessageBoxParams(XMSGBOXPARAMS& params)
{
    params = XMSGBOXPARAMS{};
}

CXDialogTemplate::View CXDialogTemplate::SetView(View view)
{
    return ViewSlot().Set(std::move(view));
}

CXDialogTemplate::CXDialogTemplate(std::string message, std::string caption, uint32_t style,
                                   const XMSGBOXPARAMS& params)
    : m_params(params), m_style(style), m_message(std::move(message)), m_caption(std::move(caption))
{
    m_message.resize(std::min(m_message.size(), k_MaxText));
    m_caption.resize(std::min(m_caption.size(), k_MaxText));
    m_title = m_caption;
    m_systemBox = (style & (k_SystemModal | k_IconHand)) == (k_SystemModal | k_IconHand);
    if (m_params.customButtonsNumber != 0 && m_params.customButtons.empty())
        m_params.customButtons = LookUp(m_params.customButtonsNumber);
    if (m_params.reportCaptionNumber != 0 && m_params.reportCaption.empty())
        m_params.reportCaption = LookUp(m_params.reportCaptionNumber);
    SetCaptions();
    LayOut();
}

CXDialogTemplate::~CXDialogTemplate() = default;

std::string CXDialogTemplate::LookUp(uint32_t number) const
{
    const std::optional<std::string> text = m_params.strings ? m_params.strings(number) : LoadUiString(number);
    return text.value_or(std::string());
}

void CXDialogTemplate::SetCaptions()
{
    for (size_t slot = 0; slot < k_CaptionSlotCount; ++slot)
        m_captions[slot] = k_Captions[slot].standard;
    const size_t report = static_cast<size_t>(CaptionSlot::Report);
    bool reportSet = false;
    if (!m_params.reportCaption.empty()) {
        m_captions[report] = m_params.reportCaption;
        reportSet = true;
    }
    if (m_params.useUserButtonCaptions == 1) {
        for (size_t slot = 0; slot < k_CaptionSlotCount; ++slot) {
            if (m_params.buttonCaptions[slot].empty() || (slot == report && reportSet))
                continue;
            m_captions[slot] = m_params.buttonCaptions[slot].substr(0, 99);
        }
        return;
    }
    if ((m_style & k_NoStringTable) != 0)
        return;
    for (size_t slot = 0; slot < k_CaptionSlotCount; ++slot) {
        if (slot == report && reportSet)
            continue;
        const std::string text = LookUp(k_Captions[slot].number);
        if (!text.empty())
            m_captions[slot] = text.substr(0, 99);
    }
}

int CXDialogTemplate::ButtonWidth(const std::string& caption) const
{
    const bool newerLook = (m_params.options & 2) != 0;
    const int countDown = m_params.timeoutSeconds > 0 ? DialogX(13) : 0;
    return std::max(TextWidth(caption) + 20, DialogX(38 + (newerLook ? 6 : 0))) + countDown;
}

int CXDialogTemplate::AddButton(const std::string& caption, int id, int x, int y)
{
    const bool newerLook = (m_params.options & 2) != 0;
    CXDialogItem item;
    item.kind = CXDialogItem::Kind::Button;
    item.id = id;
    item.x = x;
    item.y = y;
    item.width = ButtonWidth(caption);
    item.height = DialogY(12 + (newerLook ? 1 : 0));
    item.text = caption;
    m_items.push_back(item);
    return item.width + 6;
}

void CXDialogTemplate::AddButtonRow(int y)
{
    std::vector<std::pair<std::string, int>> buttons;
    if (!m_params.customButtons.empty()) {
        const std::vector<std::string> custom = SplitCustomButtons(m_params.customButtons);
        for (size_t i = 0; i < custom.size(); ++i)
            buttons.emplace_back(custom[i], k_IdFirstCustomButton + static_cast<int>(i));
        m_escapeEnabled = false;
    } else {
        const SButtonSet set = ButtonSet(m_style);
        for (const SButton& button : set.buttons)
            buttons.emplace_back(m_captions[static_cast<size_t>(button.slot)], button.id);
        m_escapeEnabled = set.escape != Escape::Disabled;
        m_escapeIsOk = set.escape == Escape::EndsWithOk;
    }
    if ((m_style & k_Help) != 0)
        buttons.emplace_back(m_captions[static_cast<size_t>(CaptionSlot::Help)], k_IdHelp);
    if (m_params.reportFunction)
        buttons.emplace_back(m_captions[static_cast<size_t>(CaptionSlot::Report)], k_IdReport);

    int rowWidth = -6;
    for (const auto& button : buttons)
        rowWidth += ButtonWidth(button.first) + 6;
    m_width = std::max(m_width, rowWidth + 32);
    const bool rightAligned = (m_params.options & 3) != 0;
    int x = rightAligned ? m_width - 16 - rowWidth : (m_width - rowWidth) / 2;
    const size_t firstButton = m_items.size();
    for (const auto& button : buttons)
        x += AddButton(button.first, button.second, x, y);

    // The default-button number counts places from 1; one beyond the row means the first.
    const size_t defaultPlace = (m_style & k_DefaultButtonMask) >> 8;
    CXDialogItem& chosen = m_items[firstButton + (defaultPlace < buttons.size() ? defaultPlace : 0)];
    chosen.isDefault = true;
    m_defaultButtonId = chosen.id;
    m_defaultCaption = chosen.text;
    m_height = y + m_items.back().height;
}

void CXDialogTemplate::LayOut()
{
    const bool newerLook = (m_params.options & 2) != 0;
    const bool hasIcon = (m_style & k_IconMask) != 0 || m_params.iconNumber != 0 || !m_params.iconName.empty();
    int limit = (m_params.options & 4) != 0 ? k_ScreenWidth / 3 : k_ScreenWidth / 2 + (newerLook ? -10 : 80);
    if (hasIcon)
        limit -= k_IconSize + 16;
    const auto [messageWidth, messageHeight] = MeasureText(m_message, limit);
    const int top = newerLook ? 32 : 16;
    int left = 16;
    int bottom = top + messageHeight;
    if (hasIcon) {
        m_items.push_back({CXDialogItem::Kind::Icon, k_IdIcon, 16, top, k_IconSize, k_IconSize, {}, true, false});
        left += k_IconSize + 16;
        bottom = std::max(bottom, top + k_IconSize);
    }
    m_items.push_back({CXDialogItem::Kind::Static, k_IdMessage, left, top, messageWidth, messageHeight, m_message,
                       true, false});
    m_width = left + messageWidth + 16;
    const int gap = hasIcon || m_params.backgroundColour != -1 ? 14 : 5;
    AddButtonRow(bottom + gap);

    if ((m_style & k_CheckBoxMask) != 0) {
        CaptionSlot slot = CaptionSlot::DontShowAgain;
        m_checkBoxBit = k_DontShowAgain;
        if ((m_style & k_DontAskAgain) != 0) {
            slot = CaptionSlot::DontAskAgain;
            m_checkBoxBit = k_DontAskAgain;
        } else if ((m_style & k_DontTellAgain) != 0) {
            slot = CaptionSlot::DontTellAgain;
            m_checkBoxBit = k_DontTellAgain;
        }
        const std::string& text = m_captions[static_cast<size_t>(slot)];
        m_items.push_back({CXDialogItem::Kind::CheckBox, k_IdCheckBox, 17, m_height + 12, TextWidth(text) + 24,
                           DialogY(10), text, true, false});
        m_height += 12 + DialogY(10);
        m_width = std::max(m_width, 17 + TextWidth(text) + 24 + 16);
    }
    m_height = std::max(m_height + 16, 70);
    m_timeoutRemaining = std::min(m_params.timeoutSeconds, 1000) >= 1000 ? 10 : std::max(m_params.timeoutSeconds, 0);
    m_disabledRemaining =
        std::min(m_params.disabledSeconds, 1000) >= 1000 ? 10 : std::max(m_params.disabledSeconds, 0);
    if (m_timeoutRemaining > 0) {
        if (CXDialogItem* button = FindMutableItem(m_defaultButtonId))
            button->text = m_defaultCaption + " = " + std::to_string(m_timeoutRemaining);
    }
    if (m_disabledRemaining > 0) {
        SetButtonsEnabled(false);
        m_title = m_caption + " " + std::to_string(m_disabledRemaining);
    }
}

CXDialogItem* CXDialogTemplate::FindMutableItem(int id)
{
    for (CXDialogItem& item : m_items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

const CXDialogItem* CXDialogTemplate::FindItem(int id) const
{
    return const_cast<CXDialogTemplate*>(this)->FindMutableItem(id);
}

void CXDialogTemplate::SetButtonsEnabled(bool enabled)
{
    for (CXDialogItem& item : m_items) {
        if (item.kind == CXDialogItem::Kind::Button && item.id >= 1 && item.id <= 26)
            item.enabled = enabled;
    }
}

void CXDialogTemplate::StopTimeout()
{
    if (m_timeoutRemaining <= 0)
        return;
    m_timeoutRemaining = 0;
    if (CXDialogItem* button = FindMutableItem(m_defaultButtonId))
        button->text = m_defaultCaption;
}

void CXDialogTemplate::End(int result)
{
    m_result = result;
    m_done = true;
}

void CXDialogTemplate::OnClick()
{
    StopTimeout();
}

void CXDialogTemplate::OnTimer(int timer)
{
    if (m_done)
        return;
    if (timer == 1 && m_timeoutRemaining > 0) {
        --m_timeoutRemaining;
        if (m_timeoutRemaining > 0) {
            if (CXDialogItem* button = FindMutableItem(m_defaultButtonId))
                button->text = m_defaultCaption + " = " + std::to_string(m_timeoutRemaining);
            return;
        }
        OnCommand(static_cast<int>(static_cast<uint32_t>(m_defaultButtonId) | k_TimeoutBit));
    } else if (timer == 2 && m_disabledRemaining > 0) {
        --m_disabledRemaining;
        if (m_disabledRemaining > 0) {
            m_title = m_caption + " " + std::to_string(m_disabledRemaining);
            return;
        }
        SetButtonsEnabled(true);
        m_title = m_caption;
    }
}

void CXDialogTemplate::OnCommand(int id)
{
    if (m_done)
        return;
    const bool byTimeout = (static_cast<uint32_t>(id) & k_TimeoutBit) != 0;
    if (!byTimeout)
        StopTimeout();
    const CXDialogItem* item = FindItem(id);
    if (!byTimeout && item != nullptr && !item->enabled)
        return;
    switch (id) {
    case 2:
        // Escape and Close come as 2 as well; only a set with Cancel (or OK alone) ends on them.
        if (m_escapeEnabled && m_disabledRemaining == 0)
            End(m_escapeIsOk ? 1 : 2);
        return;
    case k_IdHelp:
        return;  // the library has no help file to open
    case k_IdReport:
        if (m_params.reportFunction)
            m_params.reportFunction(m_message, m_params.reportData);
        return;
    case k_IdCheckBox:
        return;
    default:
        break;
    }
    const int result = static_cast<int>(static_cast<uint32_t>(id) | (m_checked ? m_checkBoxBit : 0u));
    if (m_checked && !m_params.moduleName.empty())
        StoreAnswer(result);
    End(result);
}

std::string CXDialogTemplate::GetClipboardText() const
{
    const std::string dashes(27, '-');
    std::string text = dashes + "\r\n" + m_title + "\r\n" + dashes + "\r\n" + m_message + "\r\n" + dashes + "\r\n";
    for (const CXDialogItem& item : m_items) {
        if (item.kind != CXDialogItem::Kind::Button)
            continue;
        std::string caption = item.text;
        caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
        text += caption + "   ";
    }
    return text + "\r\n" + dashes + "\r\n";
}

void CXDialogTemplate::StoreAnswer(int result) const
{
    CRegistryKey key;
    if (CRegistryKey::Create(RegistryHive::CurrentUser, StoredAnswerKeyPath(m_params.companyName), key) !=
        RegistryStatus::Ok)
        return;
    (void)key.SetDword(StoredAnswerValueName(m_params.moduleName, m_params.lineNumber), static_cast<uint32_t>(result));
}

bool CXDialogTemplate::AsksForAnAnswer() const
{
    return std::count_if(m_items.begin(), m_items.end(), [](const CXDialogItem& item) {
               return item.kind == CXDialogItem::Kind::Button && item.id != k_IdHelp && item.id != k_IdReport;
           }) > 1;
}

int CXDialogTemplate::Display()
{
    const auto show = [this] {
        View view = ViewSlot().Get();
        if (!view)
            view = ViewLibraryView();
        if (view)
            view(*this);
        return m_done;
    };
    // A box that offers a choice and was not shown tells its export why: its default button is
    // nobody's answer.
    if (AsksForAnAnswer() ? AskInView(show) : show())
        return m_result;
    // Nobody can press a button: the box ends as on Enter, on its default button.
    WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("MessageBox"),
             "Message box without user interface: " + m_caption + ": " + m_message + "; answered " +
                 std::to_string(m_defaultButtonId));
    return m_defaultButtonId;
}

std::string StoredAnswerKeyPath(const std::string& companyName)
{
    std::string path = "Software\\";
    if (!companyName.empty())
        path += companyName + "\\";
    return path + GetFileNameOfPath(GetHostExecutablePath()) + "\\XMessageBox";
}

std::string StoredAnswerValueName(const std::string& moduleName, int lineNumber)
{
    std::string name;
    for (size_t i = 0; i < moduleName.size(); ++i) {
        const int code = static_cast<signed char>(moduleName[i]);
        name += k_ScrambleTable[static_cast<unsigned>(code + 5 * static_cast<int>(i)) & 0x3Fu];
    }
    return name + std::to_string(lineNumber);
}

uint32_t ReadStoredAnswer(const std::string& companyName, const std::string& moduleName, int lineNumber)
{
    CRegistryKey key;
    if (CRegistryKey::Open(RegistryHive::CurrentUser, StoredAnswerKeyPath(companyName), key) != RegistryStatus::Ok)
        return 0;
    uint32_t value = 0;
    if (key.GetDword(StoredAnswerValueName(moduleName, lineNumber), value) != RegistryStatus::Ok)
        return 0;
    return value;
}

int TemplateMessageBox(const std::string& message, const std::optional<std::string>& caption, uint32_t style,
                       const XMSGBOXPARAMS* params)
{
    XMSGBOXPARAMS record;
    if (params != nullptr)
        record = *params;
    if ((style & k_CheckBoxMask) != 0 && !record.moduleName.empty()) {
        const uint32_t stored = ReadStoredAnswer(record.companyName, record.moduleName, record.lineNumber);
        if ((stored & k_CheckBoxMask) != 0)
            return static_cast<int>(stored);
    }
    record.options |= 2;  // always the newer look
    CXDialogTemplate box(message, caption.value_or("Error"), style, record);
    return box.Display();
}

int TemplateMessageBox(uint32_t messageNumber, uint32_t captionNumber, uint32_t style, const XMSGBOXPARAMS* params)
{
    auto lookUp = [params](uint32_t number) {
        const std::optional<std::string> text =
            params != nullptr && params->strings ? params->strings(number) : LoadUiString(number);
        return text.value_or(std::string());
    };
    return TemplateMessageBox(lookUp(messageNumber),
                              captionNumber != 0 ? std::optional<std::string>(lookUp(captionNumber)) : std::nullopt,
                              style, params);
}

}  // namespace arvo
