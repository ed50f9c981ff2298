// sim/Arvo2DataRecorder.cpp
#include "sim/Arvo2DataRecorder.h"

#include <algorithm>

namespace arvosim {

namespace {

using T = EDataType;
using A = EAccess;

// Object indices from here to kStartOffset; kStart, kStop and kForceTriggerBit are values of the
// control word instead.
constexpr uint16_t kTriggerConfiguration = 0x2011;
constexpr uint16_t kSamplingPeriod = 0x2012;
constexpr uint16_t kPrecedingSamples = 0x2013;
constexpr uint16_t kChannelCount = 0x2014;
constexpr uint16_t kChannelIndex = 0x2015;
constexpr uint16_t kChannelSubIndex = 0x2016;
constexpr uint16_t kStatus = 0x2017;
constexpr uint16_t kMaxSamplesObject = 0x2018;
constexpr uint16_t kRecordedSamples = 0x2019;
constexpr uint16_t kStartOffset = 0x201A;
constexpr uint16_t kStart = 0x0001;
constexpr uint16_t kStop = 0xFFFE;
constexpr uint16_t kForceTriggerBit = 0x0002;
// Limits the channel count in Start and must agree with the sub-indexes 1 to 4 in kObjects and the
// four channels that kBufferBytes allows for.
constexpr uint8_t kChannels = 4;

const SObjectDefinition kObjects[] = {
    {CArvo2DataRecorder::kControl, 0, T::U16, A::ReadWrite, false, 0, {}},
    {kTriggerConfiguration, 0, T::U16, A::ReadWrite, false, 0, {}},
    {kSamplingPeriod, 0, T::U16, A::ReadWrite, true, 1, {}},
    {kPrecedingSamples, 0, T::U16, A::ReadWrite, true, 0, {}},
    {kChannelCount, 0, T::U16, A::ReadWrite, false, 0, {}},
    {kChannelIndex, 1, T::U16, A::ReadWrite, false, 0, {}},
    {kChannelIndex, 2, T::U16, A::ReadWrite, false, 0, {}},
    {kChannelIndex, 3, T::U16, A::ReadWrite, false, 0, {}},
    {kChannelIndex, 4, T::U16, A::ReadWrite, false, 0, {}},
    {kChannelSubIndex, 1, T::U16, A::ReadWrite, false, 0, {}},
    {kChannelSubIndex, 2, T::U16, A::ReadWrite, false, 0, {}},
    {kChannelSubIndex, 3, T::U16, A::ReadWrite, false, 0, {}},
    {kChannelSubIndex, 4, T::U16, A::ReadWrite, false, 0, {}},
    {kStatus, 0, T::U16, A::ReadOnly, false, 0, {}},
    {kMaxSamplesObject, 0, T::U16, A::ReadOnly, false, CArvo2DataRecorder::kMaxSamples, {}},
    {kRecordedSamples, 0, T::U16, A::ReadOnly, false, 0, {}},
    {kStartOffset, 0, T::U16, A::ReadOnly, false, 0, {}},
    {CArvo2DataRecorder::kDataBuffer, 0, T::Domain, A::ReadOnly, false, 0, {}, CArvo2DataRecorder::kBufferBytes},
};

}  // namespace

std::span<const SObjectDefinition> CArvo2DataRecorder::ObjectTable()
{
    return kObjects;
}

std::chrono::nanoseconds CArvo2DataRecorder::Period() const
{
    // At least 1 ms: with a period of 0 the due time would stand still and the loop in Advance
    // could run without end.
    return std::chrono::milliseconds(std::max<int64_t>(1, m_dictionary.Get(kSamplingPeriod, 0)));
}

void CArvo2DataRecorder::OnControl(uint16_t value, std::chrono::nanoseconds now)
{
    // The control word is written back whole by read-modify-write commands: the start bit starts
    // only a recorder that is not running, the trigger bit triggers only a running one.
    if (value == kStop) {
        // Tested first because 0xFFFE also has bit 1 set and would otherwise force the trigger of
        // a running recorder.
        Finish();
    } else if ((value & kStart) != 0 && !m_running) {
        // Writing 3 to an idle recorder only starts it; writing 3 again, now that it runs,
        // triggers it.
        Start(now);
    } else if ((value & kForceTriggerBit) != 0 && m_running) {
        m_triggered = true;
    }
    UpdateStatus();
}

// Channels and preceding samples are read once here, so changing them during a recording counts
// from the next start. The sampling period is read anew for each sample.
void CArvo2DataRecorder::Start(std::chrono::nanoseconds now)
{
    m_channels.clear();
    const auto count = static_cast<uint8_t>(std::clamp<int64_t>(m_dictionary.Get(kChannelCount, 0), 0, kChannels));
    for (uint8_t n = 1; n <= count; ++n) {
        const auto index = static_cast<uint16_t>(m_dictionary.Get(kChannelIndex, n));
        const auto subIndex = static_cast<uint8_t>(m_dictionary.Get(kChannelSubIndex, n));
        const size_t size = m_dictionary.SizeOf(index, subIndex);
        // Slots with index 0 or an object that is not 1 to 4 bytes long are left out, so a sample
        // can hold fewer values than the channel count says.
        if (index != 0 && size >= 1 && size <= 4) {
            m_channels.push_back({index, subIndex, size});
        }
    }
    m_samples.clear();
    m_triggered = false;
    // At most 255, which leaves room for at least one sample after the trigger. With 10 samples
    // held at the trigger, 246 more follow.
    m_preceding = static_cast<uint32_t>(std::clamp<int64_t>(m_dictionary.Get(kPrecedingSamples, 0), 0, kMaxSamples - 1));
    m_running = !m_channels.empty();
    m_nextSample = now;
    // Empties the data buffer and the recorded count left by the previous recording.
    Publish();
}

void CArvo2DataRecorder::Advance(std::chrono::nanoseconds now)
{
    if (!m_running) {
        return;
    }
    // After a long pause only the samples that can still be kept are taken.
    const std::chrono::nanoseconds window = Period() * kMaxSamples;
    if (now - m_nextSample > window) {
        m_nextSample = now - window;
    }
    // Both ends count: 256 ms behind at a period of 1 ms, this takes up to 257 samples. TakeSample
    // can end the recording, so m_running is checked on each pass.
    while (m_running && m_nextSample <= now) {
        TakeSample();
    }
    UpdateStatus();
}

void CArvo2DataRecorder::TakeSample()
{
    std::vector<uint8_t> sample;
    for (const SChannel& channel : m_channels) {
        const auto value = static_cast<uint64_t>(m_dictionary.Get(channel.index, channel.subIndex));
        for (size_t byte = 0; byte < channel.size; ++byte) {
            // Lowest byte first: -2 in a 2-byte object gives FE FF.
            sample.push_back(static_cast<uint8_t>(value >> (8 * byte)));
        }
    }
    m_nextSample += Period();
    m_samples.push_back(std::move(sample));
    if (!m_triggered) {
        // With 0 preceding samples the one just taken is dropped again.
        while (m_samples.size() > m_preceding) {
            m_samples.pop_front();
        }
    } else if (m_samples.size() >= kMaxSamples) {
        Finish();
    }
}

void CArvo2DataRecorder::Finish()
{
    // Stopping an idle recorder leaves the last published recording as it is.
    if (m_running) {
        m_running = false;
        Publish();
    }
}

void CArvo2DataRecorder::Reset()
{
    m_running = false;
    m_triggered = false;
    m_samples.clear();
    Publish();
    UpdateStatus();
}

void CArvo2DataRecorder::Publish()
{
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& sample : m_samples) {
        bytes.insert(bytes.end(), sample.begin(), sample.end());
    }
    m_publishedBytes = bytes.size();
    m_dictionary.SetBytes(kDataBuffer, 0, bytes);
    m_dictionary.Set(kRecordedSamples, 0, static_cast<int64_t>(m_samples.size()));
    m_dictionary.Set(kStartOffset, 0, 0);
}

void CArvo2DataRecorder::UpdateStatus()
{
    // The triggered bit outlives the recording: 3 while sampling after the trigger, then 2 until
    // the next start or reset.
    m_dictionary.Set(kStatus, 0, (m_running ? 1 : 0) | (m_triggered ? 2 : 0));
}

}  // namespace arvosim
