// sim/Arvo4DataRecorder.cpp
#include "sim/Arvo4DataRecorder.h"

#include <algorithm>

namespace arvosim {

namespace {

constexpr uint16_t kSamplingPeriod = 0x31E1;
constexpr uint16_t kTriggerSettings = 0x31E2;
constexpr uint16_t kFirstBuffer = 0x31E6;
constexpr uint8_t kStatusSubIndex = 2;
constexpr uint16_t kStop = 0xFFFE;
constexpr uint16_t kStart = 1;
constexpr uint16_t kForceTrigger = 3;
constexpr std::chrono::nanoseconds kTick = std::chrono::microseconds(100);

constexpr int64_t kCodeWhile = 8;
constexpr int64_t kCodeBecomes = 9;
constexpr int64_t kCodeDiffers = 13;

uint32_t WordsOf(size_t size)
{
    switch (size) {
    case 1:
    case 2:
        return 1;
    case 4:
        return 2;
    default:
        return 0;
    }
}

}  // namespace

CArvo4DataRecorder::CArvo4DataRecorder(CObjectDictionary& dictionary) : m_dictionary(dictionary)
{}

std::chrono::nanoseconds CArvo4DataRecorder::Period() const
{
    return kTick * std::max<int64_t>(1, m_dictionary.Get(kSamplingPeriod, 1));
}

void CArvo4DataRecorder::OnControl(uint16_t value, std::chrono::nanoseconds now)
{
    switch (value) {
    case kStop:
        Stop();
        break;
    case kStart:
        Start(now);
        break;
    case kForceTrigger:
        if (m_running && !m_triggered)
            Trigger();
        break;
    default:
        break;
    }
    UpdateStatus();
}

void CArvo4DataRecorder::Start(std::chrono::nanoseconds now)
{
    uint32_t words = 0;
    for (uint8_t n = 0; n < m_channels.size(); ++n) {
        const auto object = static_cast<uint32_t>(m_dictionary.Get(kChannelObjects, static_cast<uint8_t>(n + 1)));
        SChannel& channel = m_channels[n];
        channel.index = static_cast<uint16_t>(object >> 16);
        channel.subIndex = static_cast<uint8_t>(object >> 8);
        const uint32_t channelWords = object == 0 ? 0 : WordsOf(m_dictionary.SizeOf(channel.index, channel.subIndex));
        channel.used = channelWords != 0;
        words += channelWords;
    }
    m_samples.clear();
    m_published.clear();
    m_triggered = false;
    m_lastCondition.reset();
    m_triggerSeen = false;
    m_capacity = words == 0 ? 0 : std::min(kSlotsPerChannel, kSampleMemoryBytes / (2 * words));
    const auto preceding = static_cast<uint32_t>(m_dictionary.Get(kTriggerSettings, 6));
    m_preceding = m_capacity == 0 ? 0 : std::min(preceding, m_capacity - 1);
    m_running = m_capacity != 0;
    m_nextSample = now;
    Publish();
}

void CArvo4DataRecorder::Stop()
{
    if (m_running) {
        m_running = false;
        Publish();
    }
}

void CArvo4DataRecorder::Reset()
{
    m_running = false;
    m_triggered = false;
    m_samples.clear();
    m_published.clear();
    Publish();
    UpdateStatus();
}

void CArvo4DataRecorder::Trigger()
{
    m_triggered = true;
    m_triggerSeen = false;
}

void CArvo4DataRecorder::WatchTrigger()
{
    if (m_running && !m_triggered && TriggerFires())
        m_triggerSeen = true;
}

bool CArvo4DataRecorder::TriggerFires()
{
    const auto object = static_cast<uint32_t>(m_dictionary.Get(kTriggerSettings, 1));
    const int64_t code = m_dictionary.Get(kTriggerSettings, 2);
    if (object == 0 || code == 0)
        return false;
    const auto index = static_cast<uint16_t>(object >> 16);
    const auto subIndex = static_cast<uint8_t>(object >> 8);
    const auto mask = static_cast<uint32_t>(m_dictionary.Get(kTriggerSettings, 5));
    const auto compare = static_cast<uint32_t>(m_dictionary.Get(kTriggerSettings, 3)) & mask;
    const auto value = static_cast<uint32_t>(m_dictionary.Get(index, subIndex)) & mask;
    const bool equal = value == compare;
    const bool wasEqual = m_lastCondition.value_or(true);
    m_lastCondition = equal;
    switch (code) {
    case kCodeWhile:
        return equal;
    case kCodeBecomes:
        return equal && !wasEqual;
    case kCodeDiffers:
        return !equal;
    default:
        return false;
    }
}

void CArvo4DataRecorder::TakeSample()
{
    Sample sample{};
    for (size_t n = 0; n < m_channels.size(); ++n) {
        if (m_channels[n].used) {
            sample[n] = static_cast<int32_t>(m_dictionary.Get(m_channels[n].index, m_channels[n].subIndex));
        }
    }
    m_nextSample += Period();
    if (!m_triggered && (TriggerFires() || m_triggerSeen)) {
        Trigger();
    }
    m_samples.push_back(sample);
    if (!m_triggered) {
        // Before the trigger only the preceding samples are kept, the newest of them.
        while (m_samples.size() > m_preceding)
            m_samples.pop_front();
    } else if (m_samples.size() >= m_capacity) {
        m_running = false;
        Publish();
    }
    UpdateStatus();
}

void CArvo4DataRecorder::SkipIdleTime(std::chrono::nanoseconds now)
{
    constexpr uint32_t kMaxCatchUpSamples = 20000;  // microseconds of work, minutes of idle time at most
    const std::chrono::nanoseconds window = Period() * std::max<uint32_t>(m_preceding + 1, kMaxCatchUpSamples);
    if (m_running && !m_triggered && now - m_nextSample > window) {
        m_nextSample = now - window;
    }
}

void CArvo4DataRecorder::Publish()
{
    m_published.assign(m_samples.begin(), m_samples.end());
    for (uint8_t n = 0; n < m_channels.size(); ++n) {
        std::vector<uint8_t> bytes;
        bytes.reserve(m_published.size() * 4);
        for (const Sample& sample : m_published) {
            const auto value = static_cast<uint32_t>(sample[n]);
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
        m_dictionary.SetBytes(static_cast<uint16_t>(kFirstBuffer + n), 1, bytes);
    }
}

void CArvo4DataRecorder::UpdateStatus()
{
    m_dictionary.Set(kControl, kStatusSubIndex, (m_running ? 1 : 0) | (m_triggered ? 2 : 0));
}

}  // namespace arvosim
