// src/recorder/ConfigureRecorderObjectModeDlg.cpp
#include "recorder/ConfigureRecorderObjectModeDlg.h"

#include "core/ErrorText.h"
#include "platform/HookSlot.h"
#include "platform/UiHook.h"
#include "recorder/RecorderCmdChannel.h"
#include "recorder/ui/ConfigureRecorderObjectModeDlgLibraryView.h"
#include "util/Log.h"
#include "util/QorDataConversion.h"

#include <cstdio>
#include <utility>

namespace arvo {

namespace {

constexpr int k_Channels = CRecorderCmdConfiguration::k_NumberOfChannels;
constexpr const char* k_ActivateFirstText = "Channel %i must be activated first.";      // text 104
constexpr const char* k_DeactivateFirstText = "Channel %i must be deactivated first.";  // text 105
constexpr const char* k_TypeMissingText = "Type of channel %i is missing.";             // text 106
constexpr float k_Ratios[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

CHookSlot<CConfigureRecorderObjectModeDlg::View>& ViewSlot()
{
    static CHookSlot<CConfigureRecorderObjectModeDlg::View> slot;
    return slot;
}

std::string ChannelText(const char* format, int channel)
{
    char text[64];
    std::snprintf(text, sizeof text, format, channel);
    return text;
}

void ShowError(const std::string& text)
{
    ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), text);
}

std::string HexText(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%.4X", value);
    return text;
}

int ActiveId(int channel) { return CConfigureRecorderObjectModeDlg::kIdFirstActive + channel - 1; }
int TypeListId(int channel) { return CConfigureRecorderObjectModeDlg::kIdFirstTypeList + channel - 1; }
int IndexId(int channel) { return CConfigureRecorderObjectModeDlg::kIdFirstIndex + 2 * (channel - 1); }
int SubIndexId(int channel) { return IndexId(channel) + 1; }
int LeftScaleId(int channel) { return CConfigureRecorderObjectModeDlg::kIdFirstLeftScale + 2 * (channel - 1); }
int RightScaleId(int channel) { return LeftScaleId(channel) + 1; }

// The first entry at or after the start (wrapping around) that begins with the text; -1 for none.
int FindPrefix(const std::vector<std::string>& entries, const std::string& text, size_t start)
{
    for (size_t step = 0; step < entries.size(); ++step) {
        const size_t position = (start + step) % entries.size();
        if (entries[position].rfind(text, 0) == 0)
            return static_cast<int>(position);
    }
    return -1;
}

}  // namespace

CConfigureRecorderObjectModeDlg::View CConfigureRecorderObjectModeDlg::SetView(View view)
{
    return ViewSlot().Set(std::move(view));
}

CConfigureRecorderObjectModeDlg::CConfigureRecorderObjectModeDlg() = default;

void CConfigureRecorderObjectModeDlg::SetConfiguration(const CRecorderCmdConfiguration& configuration)
{
    // Assign copies the settings and channels; the copy also needs the device path to read and write.
    m_configuration.Assign(configuration);
    m_configuration.SetManager(configuration.GetManager());
    m_configuration.SetKeyHandle(configuration.GetKeyHandle());
    m_configuration.SetCommunicationModel(configuration.GetCommunicationModel());
    m_configuration.GetLayerParameterStack() = configuration.GetLayerParameterStack();
}

const CConfigureRecorderObjectModeDlg::SControl& CConfigureRecorderObjectModeDlg::GetControl(int id) const
{
    static const SControl none;
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : none;
}

int CConfigureRecorderObjectModeDlg::DoModal()
{
    m_done = false;
    m_result = kIdCancel;
    OnInitDialog();
    View view = ViewSlot().Get();
    if (!view)
        view = ConfigureRecorderObjectModeDlgLibraryView();
    if (view) {
        view(*this);
    } else {
        WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("Dialog"),
                 "Dialog \"Configure Recorder\" without user interface: answered Cancel");
    }
    EndDialog(kIdCancel);  // a view that ends without an answer cancels
    return m_result;
}

void CConfigureRecorderObjectModeDlg::EndDialog(int result)
{
    if (m_done)
        return;
    m_done = true;
    m_result = result;
}

void CConfigureRecorderObjectModeDlg::OnInitDialog()
{
    // A failed read leaves the copy's values; the dialog opens regardless.
    (void)m_configuration.Transfer(0);
    std::vector<std::string> typeNames;
    m_configuration.GetDataTypeNames(&typeNames);
    for (int channel = 1; channel <= k_Channels; ++channel) {
        SControl& list = Control(TypeListId(channel));
        list.entries = typeNames;
        list.selection = typeNames.empty() ? -1 : 0;
        TransferChannel(false, channel);
    }
    ShowSamplingLayout();
    m_configuration.GetTotalTimeChoices(&Control(kIdTotalTimeCombo).entries);
    m_configuration.GetSamplingPeriodChoices(&Control(kIdSamplingPeriodCombo).entries);
    TransferSampling(false);
    ShowAcquisitionMode();
    ShowTriggers();
    TransferTriggerTime(false);
    for (int channel = 1; channel <= k_Channels; ++channel)
        TransferChannel(false, channel);
}

void CConfigureRecorderObjectModeDlg::TransferChannel(bool read, int channel)
{
    CRecorderCmdChannel* recorderChannel = m_configuration.GetChannel(channel - 1);
    if (recorderChannel == nullptr)
        return;
    if (read) {
        recorderChannel->SetActive(Control(ActiveId(channel)).checked);
        if (Control(LeftScaleId(channel)).checked)
            recorderChannel->SetLeftScale();
        else
            recorderChannel->SetRightScale();
        return;
    }
    Control(IndexId(channel)).text = HexText(recorderChannel->GetObjectIndex());
    Control(SubIndexId(channel)).text = HexText(recorderChannel->GetObjectSubIndex());
    SControl& list = Control(TypeListId(channel));
    const int found = FindPrefix(list.entries, recorderChannel->GetDataTypeText(), 0);
    if (found >= 0)
        list.selection = found;
    Control(LeftScaleId(channel)).checked = recorderChannel->IsLeftScale();
    Control(RightScaleId(channel)).checked = !recorderChannel->IsLeftScale();
    const bool active = recorderChannel->IsActive();
    SControl& box = Control(ActiveId(channel));
    box.checked = active;
    box.text = ChannelText(active ? "Channel %i\nActive" : "Channel %i\nInactive", channel);
    for (const int id : {IndexId(channel), SubIndexId(channel), TypeListId(channel), LeftScaleId(channel),
                         RightScaleId(channel)})
        Control(id).enabled = active;
}

void CConfigureRecorderObjectModeDlg::ShowSamplingLayout()
{
    const bool byTotalTime = m_configuration.GetSamplingEntryMode() == 1;
    Control(kIdTotalTimeCombo).visible = byTotalTime;
    Control(kIdSamplingPeriodEdit).visible = byTotalTime;
    Control(kIdTotalTimeEdit).visible = !byTotalTime;
    Control(kIdSamplingPeriodCombo).visible = !byTotalTime;
    Control(kIdByTotalTime).checked = byTotalTime;
    Control(kIdByPeriod).checked = !byTotalTime;
}

void CConfigureRecorderObjectModeDlg::TransferSampling(bool read)
{
    const bool byTotalTime = m_configuration.GetSamplingEntryMode() == 1;
    SControl& combo = Control(byTotalTime ? kIdTotalTimeCombo : kIdSamplingPeriodCombo);
    if (read) {
        const bool selected = combo.selection >= 0 && combo.selection < static_cast<int>(combo.entries.size());
        const std::string text = selected ? combo.entries[static_cast<size_t>(combo.selection)] : combo.text;
        if (byTotalTime)
            m_configuration.SetTotalTimeText(text);
        else
            m_configuration.SetSamplingPeriodText(text);
        return;
    }
    const std::string text = byTotalTime ? m_configuration.GetTotalTimeText() : m_configuration.GetSamplingPeriodText();
    // The total-time list is searched from its third item on (the first two are the shortest).
    combo.selection = FindPrefix(combo.entries, text, byTotalTime ? 2 : 0);
    combo.text = combo.selection >= 0 ? combo.entries[static_cast<size_t>(combo.selection)] : text;
    if (byTotalTime)
        Control(kIdSamplingPeriodEdit).text = m_configuration.GetSamplingPeriodText();
    else
        Control(kIdTotalTimeEdit).text = m_configuration.GetTotalTimeText();
    Control(kIdSamples).text = m_configuration.GetNumberOfSamplesText();
}

void CConfigureRecorderObjectModeDlg::ShowAcquisitionMode()
{
    const uint32_t mode = m_configuration.GetAcquisitionMode();
    if (mode > 1)
        return;
    Control(kIdContinuous).checked = mode == 0;
    Control(kIdSingleTrigger).checked = mode == 1;
    std::vector<int> triggerControls = {kIdPrecedingTime, kIdPrecedingSamples, kIdTrackbar};
    for (int offset = 0; offset < 4; ++offset)
        triggerControls.push_back(kIdFirstTrigger + offset);
    for (int offset = 0; offset < 5; ++offset)
        triggerControls.push_back(kIdFirstRatio + offset);
    for (const int id : triggerControls)
        Control(id).enabled = mode == 1;
}

void CConfigureRecorderObjectModeDlg::ShowTriggers()
{
    const uint16_t word = m_configuration.GetTriggerWord();
    for (int bit = 0; bit < 4; ++bit)
        Control(kIdFirstTrigger + bit).checked = ((word >> bit) & 1u) != 0;
}

void CConfigureRecorderObjectModeDlg::ReadTriggers()
{
    m_configuration.SetMovementTrigger(Control(kIdFirstTrigger).checked);
    m_configuration.SetErrorTrigger(Control(kIdFirstTrigger + 1).checked);
    m_configuration.SetDigitalInputTrigger(Control(kIdFirstTrigger + 2).checked);
    m_configuration.SetEndOfProfileTrigger(Control(kIdFirstTrigger + 3).checked);
}

void CConfigureRecorderObjectModeDlg::TransferTriggerTime(bool read)
{
    SControl& trackbar = Control(kIdTrackbar);
    if (read) {
        (void)m_configuration.SetPrecedingSamples(static_cast<uint16_t>(trackbar.position));
        return;
    }
    const int samples = m_configuration.GetNumberOfSamples();
    trackbar.rangeMax = samples;
    trackbar.ticks = {samples / 2, samples * 3 / 4, samples / 4};
    trackbar.position = m_configuration.GetPrecedingSamples();
    Control(kIdPrecedingSamples).text = m_configuration.GetPrecedingSamplesText();
    Control(kIdPrecedingTime).text = m_configuration.GetPrecedingTimeText();
}

bool CConfigureRecorderObjectModeDlg::CheckChannelOrder(int channel, bool withMessage)
{
    SControl& box = Control(ActiveId(channel));
    const auto isActive = [this](int other) {
        const CRecorderCmdChannel* recorderChannel = m_configuration.GetChannel(other - 1);
        return recorderChannel != nullptr && recorderChannel->IsActive();
    };
    if (box.checked) {
        for (int lower = 1; lower < channel; ++lower) {
            if (!isActive(lower)) {
                box.checked = false;
                if (withMessage)
                    ShowError(ChannelText(k_ActivateFirstText, lower));
                return false;
            }
        }
        return true;
    }
    for (int higher = k_Channels; higher > channel; --higher) {
        if (isActive(higher)) {
            box.checked = true;
            if (withMessage)
                ShowError(ChannelText(k_DeactivateFirstText, higher));
            return false;
        }
    }
    return true;
}

bool CConfigureRecorderObjectModeDlg::CheckChannelTypes()
{
    bool result = false;
    for (int channel = 1; channel <= k_Channels; ++channel) {
        const CRecorderCmdChannel* recorderChannel = m_configuration.GetChannel(channel - 1);
        if (recorderChannel == nullptr || !recorderChannel->IsActive())
            continue;
        result = true;
        if (recorderChannel->GetValueKind() == kRecorderValueNone) {
            ShowError(ChannelText(k_TypeMissingText, channel));
            result = false;
        }
    }
    return result;
}

void CConfigureRecorderObjectModeDlg::OnActiveBox(int channel)
{
    if (!CheckChannelOrder(channel, true))
        return;
    TransferChannel(true, channel);
    // The type list's choice, for a channel that has just become active.
    const SControl& list = Control(TypeListId(channel));
    if (list.selection >= 0 && list.selection < static_cast<int>(list.entries.size())) {
        const CRecorderCmdChannel* recorderChannel = m_configuration.GetChannel(channel - 1);
        (void)m_configuration.SetChannelByTypeName(channel - 1, recorderChannel->GetObjectIndex(),
                                                   recorderChannel->GetObjectSubIndex(),
                                                   list.entries[static_cast<size_t>(list.selection)]);
    }
    TransferChannel(false, channel);
    TransferSampling(false);
    TransferTriggerTime(false);
}

void CConfigureRecorderObjectModeDlg::OnObjectEdit(int id)
{
    const int channel = (id - kIdFirstIndex) / 2 + 1;
    const bool subIndex = (id - kIdFirstIndex) % 2 == 1;
    CRecorderCmdChannel* recorderChannel = m_configuration.GetChannel(channel - 1);
    if (recorderChannel == nullptr)
        return;
    uint16_t value = 0;
    CQorDataConversion conversion;
    if (!conversion.HexStringToUInt16(Control(id).text, &value, true)) {
        TransferChannel(false, channel);
        m_focus = id;
        return;
    }
    m_focus = 0;  // the edit may be left again
    uint16_t index = recorderChannel->GetObjectIndex();
    uint8_t sub = recorderChannel->GetObjectSubIndex();
    if (subIndex)
        sub = static_cast<uint8_t>(value & 0xFF);
    else
        index = value;
    (void)recorderChannel->SetObject(index, sub, recorderChannel->GetDataType());
    TransferChannel(false, channel);
}

void CConfigureRecorderObjectModeDlg::OnOK()
{
    // The types first: a configuration the dialog refuses never reaches the controller.
    if (!CheckChannelTypes())
        return;
    if (!m_configuration.Transfer(1)) {
        std::string text;
        (void)GetErrorText(m_configuration.GetLastErrorCode(), &text);
        ShowError(text);
        return;
    }
    EndDialog(kIdOk);
}

void CConfigureRecorderObjectModeDlg::Click(int id)
{
    if (m_done)
        return;
    if (id == kIdOk) {
        OnOK();
    } else if (id == kIdCancel) {
        EndDialog(kIdCancel);
    } else if (id >= kIdFirstActive && id < kIdFirstActive + k_Channels) {
        Control(id).checked = !Control(id).checked;
        OnActiveBox(id - kIdFirstActive + 1);
    } else if (id >= kIdFirstLeftScale && id < kIdFirstLeftScale + 2 * k_Channels) {
        const int channel = (id - kIdFirstLeftScale) / 2 + 1;
        Control(LeftScaleId(channel)).checked = id == LeftScaleId(channel);
        Control(RightScaleId(channel)).checked = id == RightScaleId(channel);
        TransferChannel(true, channel);
    } else if (id == kIdByTotalTime || id == kIdByPeriod) {
        m_configuration.SetSamplingEntryMode(id == kIdByTotalTime ? 1 : 0);
        ShowSamplingLayout();
        TransferSampling(false);
    } else if (id == kIdContinuous || id == kIdSingleTrigger) {
        m_configuration.SetAcquisitionMode(id == kIdContinuous ? 0 : 1);
        ShowAcquisitionMode();
    } else if (id >= kIdFirstTrigger && id < kIdFirstTrigger + 4) {
        Control(id).checked = !Control(id).checked;
        ReadTriggers();
    } else if (id >= kIdFirstRatio && id < kIdFirstRatio + 5) {
        m_configuration.SetPrecedingRatio(k_Ratios[id - kIdFirstRatio]);
        TransferTriggerTime(false);
    }
}

void CConfigureRecorderObjectModeDlg::SetEditText(int id, const std::string& text)
{
    if (!m_done)
        Control(id).text = text;
    if (id == kIdTotalTimeCombo || id == kIdSamplingPeriodCombo)
        Control(id).selection = -1;  // typed: the combo's edit text stands
}

void CConfigureRecorderObjectModeDlg::KillFocus(int id)
{
    if (m_done)
        return;
    if (id >= kIdFirstIndex && id < kIdFirstIndex + 2 * k_Channels) {
        OnObjectEdit(id);
    } else if (id == kIdTotalTimeCombo || id == kIdSamplingPeriodCombo) {
        TransferSampling(true);
        TransferSampling(false);
        TransferTriggerTime(false);
    }
}

void CConfigureRecorderObjectModeDlg::Select(int id, int position)
{
    if (m_done)
        return;
    SControl& control = Control(id);
    control.selection = position >= 0 && position < static_cast<int>(control.entries.size()) ? position : -1;
    if (id >= kIdFirstTypeList && id < kIdFirstTypeList + k_Channels && control.selection >= 0) {
        const int channel = id - kIdFirstTypeList + 1;
        const CRecorderCmdChannel* recorderChannel = m_configuration.GetChannel(channel - 1);
        if (recorderChannel != nullptr)
            (void)m_configuration.SetChannelByTypeName(channel - 1, recorderChannel->GetObjectIndex(),
                                                       recorderChannel->GetObjectSubIndex(),
                                                       control.entries[static_cast<size_t>(control.selection)]);
        TransferSampling(false);
        TransferTriggerTime(false);
    } else if (id == kIdTotalTimeCombo || id == kIdSamplingPeriodCombo) {
        TransferSampling(true);
        TransferSampling(false);
        TransferTriggerTime(false);
    }
}

void CConfigureRecorderObjectModeDlg::EndTrack(int position)
{
    if (m_done)
        return;
    Control(kIdTrackbar).position = position;
    TransferTriggerTime(true);
    TransferTriggerTime(false);
}

}  // namespace arvo
