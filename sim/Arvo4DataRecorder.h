// sim/Arvo4DataRecorder.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace arvosim {

// The data recorder of a simulated ARVO4: up to four channels sample objects of the dictionary at
// the sampling period, keep the preceding samples in a ring until the trigger fires, then record
// until the sample memory is full, and publish the samples in the four buffer objects (one 4-byte
// slot per sample, little-endian). The recorder objects are its settings and control:
// 0x31E0/1..4 channel objects (index << 16 | subindex << 8), 0x31E1/1 sampling period in 100 us
// ticks, 0x31E2/1..6 trigger object, code, compare value, (unused), mask and preceding samples,
// 0x31E4/1 control (0xFFFE stop, 1 start, 3 force trigger), 0x31E4/2 status (bit 0 running,
// bit 1 triggered). Trigger codes: 8 while (value & mask) == (compare & mask), 9 when that
// becomes true, 13 when (value & mask) differs from (compare & mask).
class CArvo4DataRecorder {
public:
    static constexpr uint16_t kControl = 0x31E4;
    static constexpr uint16_t kChannelObjects = 0x31E0;
    static constexpr uint32_t kSlotsPerChannel = 500;
    static constexpr uint32_t kSampleMemoryBytes = 1024;

    using Sample = std::array<int32_t, 4>;

    explicit CArvo4DataRecorder(CObjectDictionary& dictionary);

    // A write of the control object at the given time.
    void OnControl(uint16_t value, std::chrono::nanoseconds now);
    // Whether a sample falls due at or before `now`, and when.
    bool IsSampleDue(std::chrono::nanoseconds now) const { return m_running && m_nextSample <= now; }
    std::chrono::nanoseconds NextSampleTime() const { return m_nextSample; }
    // Takes the sample that is due, from the dictionary as it is now.
    void TakeSample();
    // Looks at the trigger condition between samples (after every request and reaction), so a
    // pulse shorter than the sampling period, such as the set-point acknowledge of a move, still
    // fires the trigger at the next sample.
    void WatchTrigger();
    // Skips samples of a very long pause before the trigger. Shorter pauses are sampled one by one
    // with the drive stepped along, so a movement that starts and ends inside a pause between two
    // host requests still fires its trigger.
    void SkipIdleTime(std::chrono::nanoseconds now);
    // Stops and empties the recorder, as a reset does.
    void Reset();

    // The samples of the last finished or stopped recording, oldest first, as published.
    const std::vector<Sample>& Recorded() const { return m_published; }
    uint32_t Capacity() const { return m_capacity; }

private:
    struct SChannel {
        uint16_t index = 0;
        uint8_t subIndex = 0;
        bool used = false;
    };

    void Start(std::chrono::nanoseconds now);
    void Stop();
    void Trigger();
    bool TriggerFires();
    void Publish();
    void UpdateStatus();
    std::chrono::nanoseconds Period() const;

    CObjectDictionary& m_dictionary;
    bool m_running = false;
    bool m_triggered = false;
    bool m_triggerSeen = false;  // the condition fired between two samples
    std::optional<bool> m_lastCondition;
    std::chrono::nanoseconds m_nextSample{0};
    std::array<SChannel, 4> m_channels{};
    uint32_t m_capacity = 0;
    uint32_t m_preceding = 0;
    std::deque<Sample> m_samples;
    std::vector<Sample> m_published;
};

}  // namespace arvosim
