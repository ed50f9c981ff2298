// src/recorder/RecorderCmdConfiguration.cpp
#include "recorder/RecorderCmdConfiguration.h"

#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/ErrorInfo.h"
#include "recorder/RecorderCmdManager.h"
#include "recorder/RecorderTime.h"
#include "vcs/CommunicationModelInterface.h"

#include <algorithm>
#include <cstdio>

namespace arvo {

namespace {

// The recorder's objects on the device, each 16 bits at sub-index 0.
constexpr uint16_t k_ObjectTrigger = 0x2011;
// Holds a count of m_timeBase units, not microseconds; Transfer converts between the two.
constexpr uint16_t k_ObjectSamplingPeriod = 0x2012;
constexpr uint16_t k_ObjectPrecedingSamples = 0x2013;
// Holds how many channels record, not which ones.
constexpr uint16_t k_ObjectChannelCount = 0x2014;
// Only read by this class, as the limit from which the sample counts are derived.
constexpr uint16_t k_ObjectMaxNumberOfSamples = 0x2018;

constexpr uint64_t k_NoTransaction = 0;

// Choices from `first` in steps of `first` up to ten times `first`, over three decades.
std::vector<uint32_t> ThreeDecades(uint32_t first)
{
    // For first = 100 this gives 100 to 1000 in steps of 100, then 2000 to 10000 in steps of 1000,
    // then 20000 to 100000: 28 values. The first value must be above 0, since a step of 0 would
    // never end the loops.
    std::vector<uint32_t> choices;
    for (uint32_t decade = first; decade <= first * 100; decade *= 10) {
        // Later decades start at twice their step, because their first value already closed the
        // decade before.
        const uint32_t start = decade == first ? decade : decade * 2;
        for (uint32_t value = start; value <= decade * 10; value += decade) {
            choices.push_back(value);
        }
    }
    return choices;
}

// Keeps the order of the numbers, so a position in the text list is also the position in the
// choice list.
std::vector<std::string> ChoiceTexts(const std::vector<uint32_t>& choices)
{
    std::vector<std::string> texts;
    for (uint32_t choice : choices) {
        texts.push_back(FormatRecorderTime(choice));
    }
    return texts;
}

}  // namespace

CRecorderCmdConfiguration::CRecorderCmdConfiguration()
{
    // Clears the top bit of the trigger word and keeps the other fifteen.
    m_triggerWord &= 0x7FFF;
    AddFreshChannels();
    InitChoiceLists();
}

CRecorderCmdConfiguration::~CRecorderCmdConfiguration() = default;

// Destroys the previous channels, so pointers obtained earlier from GetChannel dangle afterwards.
void CRecorderCmdConfiguration::AddFreshChannels()
{
    m_channels.clear();
    for (int position = 0; position < k_NumberOfChannels; ++position) {
        auto channel = std::make_unique<CRecorderCmdChannel>();
        channel->Reset(position);
        m_channels.push_back(std::move(channel));
    }
}

void CRecorderCmdConfiguration::InitChoiceLists()
{
    // Both lists are in microseconds: total times from 10 ms to 10 s and sampling periods from 100
    // us to 100 ms.
    m_totalTimeChoices = ThreeDecades(10000);
    m_samplingPeriodChoices = ThreeDecades(100);
    m_dataTypeNames = {"Unknown",
                       "Signed 8-Bit Integer",
                       "Unsigned 8-Bit Integer",
                       "Signed 16-Bit Integer",
                       "Unsigned 16-Bit Integer",
                       "Signed 32-Bit Integer",
                       "Unsigned 32-Bit Integer",
                       "32-bit Floating Point"};
}

// Takes bits 0 to 15; bit 3 gives the mask 0x0008. Only the local word changes, and the device
// gets it with the next writing Transfer.
void CRecorderCmdConfiguration::SetTriggerBit(int bit, bool on)
{
    const uint16_t mask = static_cast<uint16_t>(1u << bit);
    m_triggerWord = static_cast<uint16_t>(on ? (m_triggerWord | mask) : (m_triggerWord & ~mask));
}

// ---- sampling ----

void CRecorderCmdConfiguration::SetTotalTime(uint32_t microseconds)
{
    // Without a maximum, or with a time that leaves less than a unit per sample, there is no
    // sampling period to derive: the settings stay as they are.
    if (m_maxNumberOfSamples == 0 || m_timeBase == 0) {
        return;
    }
    // Shortest whole period that spreads the time over the device's samples: 100000 us over 128
    // samples gives 781 us.
    uint32_t period = microseconds / m_maxNumberOfSamples;
    if (period % m_timeBase != 0) {
        // The device counts whole units, so 781 us becomes 800 us with a unit of 100 us. Rounding
        // down to 700 us would ask for 142 samples where 128 fit.
        period += m_timeBase - period % m_timeBase;
    }
    // A time shorter than one microsecond per sample divides to 0, which the remainder test lets
    // through; the division by the period further down needs this exit.
    if (period == 0) {
        return;
    }
    // Nothing is stored before this point, so a refused time leaves all settings unchanged.
    m_samplingPeriod = period;
    // Keeps the requested time, not the time the samples cover: 70000 us over 128 samples gives
    // 600 us and 116 samples, which span 69600 us.
    m_totalTime = microseconds;
    m_samplingPeriodUnits = static_cast<uint16_t>(period / m_timeBase);
    m_numberOfSamples = static_cast<uint16_t>(microseconds / period);
    // Recomputed from the ratio so that the share of samples before the trigger survives a change
    // of the sample count: 125 samples at 0.25 give 31.
    m_precedingSamples = static_cast<uint16_t>(static_cast<float>(m_numberOfSamples) * m_precedingRatio);
}

// A text that parses to 0 changes nothing, because SetTotalTime refuses the resulting period.
void CRecorderCmdConfiguration::SetTotalTimeText(const std::string& text)
{
    SetTotalTime(ParseRecorderTime(text));
}

// Works the other way round from SetTotalTime: the period is given, all samples are used and the
// total time follows. 1000 us with 128 samples gives 128000 us.
void CRecorderCmdConfiguration::SetSamplingPeriodText(const std::string& text)
{
    const uint32_t period = ParseRecorderTime(text);
    m_samplingPeriod = period;
    m_samplingPeriodUnits = static_cast<uint16_t>(m_timeBase != 0 ? period / m_timeBase : 0);
    m_totalTime = period * m_maxNumberOfSamples;
    m_numberOfSamples = m_maxNumberOfSamples;
}

// Limits the count to the device's maximum and returns what was stored. With a maximum of 128, 200
// becomes 128 with ratio 1.0, and 32 gives 0.25. Without a maximum both become 0.
uint16_t CRecorderCmdConfiguration::SetPrecedingSamples(uint16_t count)
{
    m_precedingSamples = std::min(count, m_maxNumberOfSamples);
    m_precedingRatio = m_maxNumberOfSamples != 0
                           ? static_cast<float>(m_precedingSamples) / static_cast<float>(m_maxNumberOfSamples)
                           : 0.0f;
    return m_precedingSamples;
}

// The ratio is not limited here, so it has to lie between 0 and 1 for the count to stay within the
// number of samples. The fraction is cut off: 125 samples at 0.5 give 62.
void CRecorderCmdConfiguration::SetPrecedingRatio(float ratio)
{
    m_precedingRatio = ratio;
    m_precedingSamples = static_cast<uint16_t>(static_cast<float>(m_numberOfSamples) * ratio);
}

// ---- texts and lists ----

std::string CRecorderCmdConfiguration::GetSamplingPeriodText() const
{
    return FormatRecorderTime(m_samplingPeriod);
}

std::string CRecorderCmdConfiguration::GetTotalTimeText() const
{
    return FormatRecorderTime(m_totalTime);
}

std::string CRecorderCmdConfiguration::GetPrecedingTimeText() const
{
    // Sample count times period: 32 samples of 800 us show as the text for 25600 us.
    return FormatRecorderTime(m_precedingSamples * m_samplingPeriod);
}

std::string CRecorderCmdConfiguration::GetNumberOfSamplesText() const
{
    // Shows "128" when the whole recorder memory is used, otherwise for example "125 of 128".
    if (m_numberOfSamples == m_maxNumberOfSamples) {
        return std::to_string(m_numberOfSamples);
    }
    return std::to_string(m_numberOfSamples) + " of " + std::to_string(m_maxNumberOfSamples);
}

std::string CRecorderCmdConfiguration::GetPrecedingSamplesText() const
{
    return std::to_string(m_precedingSamples);
}

// Replaces the contents of the caller's list; a null list is ignored.
void CRecorderCmdConfiguration::GetTotalTimeChoices(std::vector<std::string>* texts) const
{
    if (texts != nullptr) {
        *texts = ChoiceTexts(m_totalTimeChoices);
    }
}

void CRecorderCmdConfiguration::GetSamplingPeriodChoices(std::vector<std::string>* texts) const
{
    if (texts != nullptr) {
        *texts = ChoiceTexts(m_samplingPeriodChoices);
    }
}

void CRecorderCmdConfiguration::GetDataTypeNames(std::vector<std::string>* names) const
{
    if (names != nullptr) {
        *names = m_dataTypeNames;
    }
}

// ---- channels ----

CRecorderCmdChannel* CRecorderCmdConfiguration::GetChannel(int position) const
{
    // Every access by position comes through this check, so the methods built on it test for null
    // instead of the range. The channel stays owned by the configuration.
    if (position < 0 || position >= GetNumberOfChannels()) {
        return nullptr;
    }
    return m_channels[static_cast<size_t>(position)].get();
}

// Changes the object only; whether the channel records is a separate flag.
bool CRecorderCmdConfiguration::SetChannel(int position, uint16_t index, uint8_t subIndex, uint32_t dataType)
{
    CRecorderCmdChannel* channel = GetChannel(position);
    return channel != nullptr && channel->SetObject(index, subIndex, dataType);
}

bool CRecorderCmdConfiguration::SetChannelByTypeName(int position, uint16_t index, uint8_t subIndex,
                                                     const std::string& typeName)
{
    CRecorderCmdChannel* channel = GetChannel(position);
    // Clears the type first, so a type name that is refused cannot leave the old object's type on
    // the new object. The index and sub-index have changed by then, even if false is returned.
    if (channel == nullptr || channel->GetObjectEntry() == nullptr || !channel->SetObject(index, subIndex, 0)) {
        return false;
    }
    return channel->GetObjectEntry()->SetDataTypeLongText(typeName);
}

bool CRecorderCmdConfiguration::GetChannelObject(int position, uint16_t* index, uint8_t* subIndex,
                                                 uint32_t* dataType) const
{
    const CRecorderCmdChannel* channel = GetChannel(position);
    return channel != nullptr && channel->GetObject(index, subIndex, dataType);
}

// A result of 0 can mean a position out of range as well as a type that takes no words.
uint32_t CRecorderCmdConfiguration::GetChannelWords(int position) const
{
    const CRecorderCmdChannel* channel = GetChannel(position);
    return channel != nullptr ? channel->GetWords() : 0;
}

// False for 64-bit types too: they have a word count but no value kind.
bool CRecorderCmdConfiguration::IsChannelExtractable(int position) const
{
    const CRecorderCmdChannel* channel = GetChannel(position);
    return channel != nullptr && channel->GetObjectEntry() != nullptr && channel->GetValueKind() != kRecorderValueNone;
}

// ---- device access ----

bool CRecorderCmdConfiguration::RunObjectCommand(CCommandRoot& command, uint32_t* errorCode)
{
    // The stack names the node for the command, so it has to be set before the command runs.
    // Callers have checked m_model.
    command.SetLayerParameterStack(m_layerParameterStack);
    const bool executed = m_model->ExecuteCommand(
        &command, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(m_keyHandle)), k_NoTransaction);
    // The code is fetched after success as well, so it describes the latest command and replaces
    // any earlier one.
    if (errorCode != nullptr) {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        *errorCode = code;
    }
    return executed;
}

// Parameters go in the order index, sub-index, length. If one cannot be set, the command does not
// run and the error code keeps its old value.
bool CRecorderCmdConfiguration::ReadObject16(uint16_t index, uint16_t* value, uint32_t* errorCode)
{
    if (m_model == nullptr || value == nullptr) {
        return false;
    }
    CCommand_VCS_CanOpen command(k_Vcs_GetObject);
    const uint8_t subIndex = 0;
    const uint32_t length = sizeof *value;
    if (!command.SetParameterData(0, &index, sizeof index) ||
        !command.SetParameterData(1, &subIndex, sizeof subIndex) ||
        !command.SetParameterData(2, &length, sizeof length)) {
        return false;
    }
    const bool executed = RunObjectCommand(command, errorCode);
    // Fetched whether or not the command succeeded, so callers must go by the returned flag and
    // not by the value.
    command.GetReturnParameterData(0, value, sizeof *value);
    return executed;
}

bool CRecorderCmdConfiguration::WriteObject16(uint16_t index, const uint16_t* value, uint32_t* errorCode)
{
    if (m_model == nullptr || value == nullptr) {
        return false;
    }
    CCommand_VCS_CanOpen command(k_Vcs_SetObject);
    const uint8_t subIndex = 0;
    const uint32_t length = sizeof *value;
    // Unlike reading, the data itself takes position 2 and its length moves to position 3.
    if (!command.SetParameterData(0, &index, sizeof index) ||
        !command.SetParameterData(1, &subIndex, sizeof subIndex) || !command.SetParameterData(2, value, length) ||
        !command.SetParameterData(3, &length, sizeof length)) {
        return false;
    }
    return RunObjectCommand(command, errorCode);
}

// Direction 0 reads the device into this object, and any other value writes the settings and
// starts the recorder. It stops at the first failure without undoing earlier steps, so a failed
// transfer can leave the device or this object partly changed.
bool CRecorderCmdConfiguration::Transfer(int direction)
{
    if (m_model == nullptr) {
        return false;
    }
    const bool write = direction != 0;
    if (write) {
        if (!WriteObject16(k_ObjectSamplingPeriod, &m_samplingPeriodUnits, &m_lastErrorCode) ||
            !WriteObject16(k_ObjectPrecedingSamples, &m_precedingSamples, &m_lastErrorCode) ||
            !WriteObject16(k_ObjectTrigger, &m_triggerWord, &m_lastErrorCode)) {
            return false;
        }
    } else {
        // The values land directly in the members. The maximum has to be among them before the
        // derived values below are computed.
        if (!ReadObject16(k_ObjectSamplingPeriod, &m_samplingPeriodUnits, &m_lastErrorCode) ||
            !ReadObject16(k_ObjectPrecedingSamples, &m_precedingSamples, &m_lastErrorCode) ||
            !ReadObject16(k_ObjectMaxNumberOfSamples, &m_maxNumberOfSamples, &m_lastErrorCode)) {
            return false;
        }
        // The device reports units: 8 units of 100 us become a period of 800 us, and with 128
        // samples a total time of 102400 us.
        m_samplingPeriod = static_cast<uint32_t>(m_samplingPeriodUnits) * m_timeBase;
        m_numberOfSamples = m_maxNumberOfSamples;
        m_totalTime = m_maxNumberOfSamples * m_samplingPeriod;
        // Run on the value just read in order to limit it to the new maximum and to derive the
        // ratio that SetTotalTime applies later.
        SetPrecedingSamples(m_precedingSamples);
        if (!ReadObject16(k_ObjectTrigger, &m_triggerWord, &m_lastErrorCode)) {
            return false;
        }
    }
    // Channels go before the channel count. On reading, TransferChannel may reset a channel, which
    // also clears its active flag; TransferChannelCount then sets the flags from the device's
    // count.
    for (int position = 0; position < k_NumberOfChannels; ++position) {
        if (!TransferChannel(direction, position, GetChannel(position))) {
            return false;
        }
    }
    if (!TransferChannelCount(direction)) {
        return false;
    }
    // Tested for reading as well: without a manager the transfer reports failure although the
    // object values have been taken over.
    if (m_manager == nullptr) {
        return false;
    }
    if (!write) {
        return true;
    }
    // Comes last, so that recording starts with the period, trigger and channels already written.
    return m_manager->StartRecorder(m_keyHandle, m_layerParameterStack, &m_lastErrorCode);
}

bool CRecorderCmdConfiguration::TransferChannel(int direction, int position, CRecorderCmdChannel* channel)
{
    // The manager counts channels from 1, this class from 0.
    const uint8_t channelNumber = static_cast<uint8_t>(position + 1);
    if (direction != 0) {
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t dataType = 0;
        if (channel == nullptr || !channel->GetObject(&index, &subIndex, &dataType) || m_manager == nullptr) {
            return false;
        }
        // Called for every position, including channels that are not active; the number that
        // record is written afterwards.
        return m_manager->ActivateChannelWithType(m_keyHandle, m_layerParameterStack, channelNumber, index, subIndex,
                                                  static_cast<uint16_t>(dataType), &m_lastErrorCode);
    }
    uint16_t probe = 0;
    // The value read is not used, only whether the read works. If it fails, the channel falls back
    // to a fresh "Variable n" and the transfer continues.
    if (!ReadObject16(k_ObjectTrigger, &probe, &m_lastErrorCode)) {
        if (channel != nullptr) {
            channel->Reset(position);
        }
        return true;
    }
    if (channel == nullptr) {
        return false;
    }
    if (m_manager == nullptr) {
        return true;
    }
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint16_t dataType = 0;
    // A refused query keeps the channel as it is and does not fail the transfer.
    if (!m_manager->GetActiveChannel(m_keyHandle, m_layerParameterStack, channelNumber, &index, &subIndex, &dataType,
                                     &m_lastErrorCode)) {
        return true;
    }
    // The same object keeps its channel untouched, and with it the name, type and scale side that
    // a reset would lose. Index 0 is excluded because it means that no object is set.
    if (channel->GetObjectIndex() != 0 && channel->GetObjectIndex() == index &&
        channel->GetObjectSubIndex() == subIndex) {
        return true;
    }
    // The reset has to come first, as it would wipe the object set on the next line. The channel
    // then carries the name "Variable n" and the left scale.
    channel->Reset(position);
    channel->SetObject(index, subIndex, dataType);
    return true;
}

bool CRecorderCmdConfiguration::TransferChannelCount(int direction)
{
    if (direction != 0) {
        // Only channels flagged active are counted.
        const auto active = static_cast<uint16_t>(std::count_if(
            m_channels.begin(), m_channels.end(), [](const auto& channel) { return channel->IsActive(); }));
        return WriteObject16(k_ObjectChannelCount, &active, &m_lastErrorCode);
    }
    uint16_t count = 0;
    if (!ReadObject16(k_ObjectChannelCount, &count, &m_lastErrorCode)) {
        return false;
    }
    for (int position = 0; position < GetNumberOfChannels(); ++position) {
        // A count of 2 activates positions 0 and 1 and deactivates the rest, whatever their flags
        // were before.
        m_channels[static_cast<size_t>(position)]->SetActive(position < count);
    }
    return true;
}

// Copies settings, choice lists and channels, but not the key handle, the layer parameter stack or
// the manager, so the target stays bound to its own node.
void CRecorderCmdConfiguration::Assign(const CRecorderCmdConfiguration& other)
{
    // Needed because clearing the channels below would destroy the source when both are the same
    // object.
    if (&other == this) {
        return;
    }
    m_triggerWord = other.m_triggerWord;
    m_samplingPeriodUnits = other.m_samplingPeriodUnits;
    m_precedingSamples = other.m_precedingSamples;
    m_maxNumberOfSamples = other.m_maxNumberOfSamples;
    m_channels.clear();
    for (const auto& source : other.m_channels) {
        // Channels cannot be copied and each owns its entry, so new ones are built and filled.
        // Pointers to the old channels become invalid.
        auto channel = std::make_unique<CRecorderCmdChannel>();
        if (source->GetObjectEntry() != nullptr) {
            channel->GetObjectEntry()->Copy(*source->GetObjectEntry());
        }
        // The active flag and the scale side live in the channel, outside the copied entry, and
        // have to be carried over separately.
        channel->SetActive(source->IsActive());
        if (source->IsLeftScale()) {
            channel->SetLeftScale();
        } else {
            channel->SetRightScale();
        }
        m_channels.push_back(std::move(channel));
    }
    m_samplingEntryMode = other.m_samplingEntryMode;
    m_totalTime = other.m_totalTime;
    m_samplingPeriod = other.m_samplingPeriod;
    m_numberOfSamples = other.m_numberOfSamples;
    m_precedingRatio = other.m_precedingRatio;
    m_acquisitionMode = other.m_acquisitionMode;
    m_totalTimeChoices = other.m_totalTimeChoices;
    m_samplingPeriodChoices = other.m_samplingPeriodChoices;
    m_dataTypeNames = other.m_dataTypeNames;
    // Both configurations share the same model afterwards; only the pointer is taken over.
    m_model = other.m_model;
}

}  // namespace arvo
