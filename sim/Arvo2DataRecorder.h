// sim/Arvo2DataRecorder.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace arvosim {

// The data recorder of a simulated ARVO2. Its objects: 0x2010 control (1 start, 0xFFFE stop,
// bit 1 force trigger), 0x2011 trigger configuration, 0x2012 sampling period in ms, 0x2013
// preceding samples, 0x2014 number of channels, 0x2015/n and 0x2016/n the object index and
// sub-index of channel n, 0x2017 status (bit 0 running, bit 1 triggered), 0x2018 the maximum
// number of samples, 0x2019 the samples recorded, 0x201A the vector start offset and 0x201B the
// data buffer. Before the trigger only the newest preceding samples are kept; after it the
// recorder samples until the maximum is reached. The buffer holds the samples oldest first, each
// with its channels' values in their object sizes, little-endian; the start offset is then 0.
// Of the trigger kinds only the forced trigger fires.
class CArvo2DataRecorder {
public:
    static constexpr uint16_t kControl = 0x2010;
    static constexpr uint16_t kDataBuffer = 0x201B;
    static constexpr uint16_t kMaxSamples = 256;
    static constexpr uint16_t kBufferBytes = kMaxSamples * 4 * 4;  // four channels of 4 bytes at most

    // The recorder's rows of the object table.
    static std::span<const SObjectDefinition> ObjectTable();

    explicit CArvo2DataRecorder(CObjectDictionary& dictionary) : m_dictionary(dictionary) {}

    // A write of the control object at the given time.
    void OnControl(uint16_t value, std::chrono::nanoseconds now);
    // Takes the samples that fell due up to `now`.
    void Advance(std::chrono::nanoseconds now);
    // Stops and empties the recorder, as a reset does.
    void Reset();
    // Bytes of the data buffer that hold samples.
    size_t PublishedBytes() const { return m_publishedBytes; }

private:
    struct SChannel {
        uint16_t index;
        uint8_t subIndex;
        size_t size;
    };

    void Start(std::chrono::nanoseconds now);
    void TakeSample();
    void Finish();
    void Publish();
    void UpdateStatus();
    std::chrono::nanoseconds Period() const;

    CObjectDictionary& m_dictionary;
    bool m_running = false;
    bool m_triggered = false;
    std::chrono::nanoseconds m_nextSample{0};
    std::vector<SChannel> m_channels;
    uint32_t m_preceding = 0;
    std::deque<std::vector<uint8_t>> m_samples;
    size_t m_publishedBytes = 0;
};

}  // namespace arvosim
