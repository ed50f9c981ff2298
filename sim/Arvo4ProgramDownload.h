// sim/Arvo4ProgramDownload.h
#pragma once

// The program of a simulated ARVO4 and the objects a host downloads it through: program control
// and status (0x1F51 sub 1), the program image (0x1F50 sub 1), the serial number with its clear
// signature (0x2100 sub 1) and the version words (0x2EC0 sub 3 and 4, 0x2101 sub 1). Tests script
// the status answers and the confirmed segment lengths.

#include "sim/ObjectDictionary.h"
#include "sim/SimClock.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace arvosim {

class CArvo4ProgramDownload {
public:
    // Simulated time from a start or reset until the program runs.
    static constexpr std::chrono::milliseconds kStartTime{1500};
    // Real time the answer to a clear takes: the device erases its program memory first.
    static constexpr std::chrono::milliseconds kClearAnswerDelay{20};

    // One scripted answer to a status read: a status byte, or a device error code.
    struct SStatusAnswer {
        uint8_t status = 0;
        uint32_t deviceCode = 0;
    };

    CArvo4ProgramDownload(const CSimClock& clock, CObjectDictionary& dictionary);

    // True for the objects this model answers instead of the dictionary.
    static bool Serves(uint16_t index, uint8_t subIndex);
    // True for the object whose segments the model confirms (the program image).
    static bool ConfirmsSegments(uint16_t index, uint8_t subIndex);
    // Host accesses; a device error code travels as an abort code.
    EAbortCode Read(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes);
    EAbortCode CheckWrite(uint16_t index, uint8_t subIndex, size_t size) const;
    EAbortCode Write(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes);
    // The byte count the device confirms for a segment of `offered` bytes of the image (the
    // scripted one when queued); it takes at most what came.
    uint8_t ConfirmSegment(uint8_t offered);
    // The delay of the answer just built (a clear takes a while); zero afterwards.
    std::chrono::milliseconds TakeAnswerDelay();

    // Test settings.
    void ScriptStatus(std::initializer_list<SStatusAnswer> answers);
    void ScriptConfirmedCounts(std::initializer_list<uint8_t> counts);
    void SetVersionWords(uint32_t sub3, uint32_t sub4, uint16_t word2101);
    void SetClearAnswerDelay(std::chrono::milliseconds delay) { m_clearDelay = delay; }
    // The device starts without program (status 3 after a stop).
    void RemoveProgram();
    // The device records the error when it runs again after a reset that follows the next
    // complete image (as a device that could not take that image in one go).
    void RaiseErrorAfterNextImage(uint16_t errorCode) { m_errorAfterImage = errorCode; }

    const std::vector<uint8_t>& Image() const { return m_image; }
    bool HasProgram() const { return m_hasProgram; }
    uint8_t Status();
    // Control values written so far, in order.
    const std::vector<uint8_t>& ControlWrites() const { return m_controlWrites; }
    // Segments the image arrived in, by their offered length.
    const std::vector<uint8_t>& SegmentLengths() const { return m_segmentLengths; }
    uint32_t ExpeditedImageWrites() const { return m_expeditedWrites; }
    // Byte counts of the complete images, in the order they arrived.
    const std::vector<size_t>& ImageSizes() const { return m_imageSizes; }
    uint32_t SignatureWrites() const { return m_signatureWrites; }
    uint64_t SerialNumber() const;
    // Starts the records above anew.
    void ForgetRecords();

private:
    EAbortCode WriteControl(uint8_t value);
    EAbortCode WriteImage(std::span<const uint8_t> bytes);
    EAbortCode WriteSerialNumber(std::span<const uint8_t> bytes);
    // A start or reset that is due takes effect.
    void Settle();

    const CSimClock& m_clock;
    CObjectDictionary& m_dictionary;  // holds the serial number
    bool m_hasProgram = true;
    uint8_t m_status = 1;
    std::optional<std::chrono::nanoseconds> m_runsAt;  // a start or reset in progress
    std::vector<uint8_t> m_image;
    std::deque<SStatusAnswer> m_scriptedStatus;
    std::deque<uint8_t> m_confirmedCounts;
    std::chrono::milliseconds m_clearDelay = kClearAnswerDelay;
    std::chrono::milliseconds m_answerDelay{0};
    uint32_t m_versionSub3 = 0x01400003;
    uint32_t m_versionSub4 = 0x00020001;
    uint16_t m_word2101 = 0x0150;
    std::vector<uint8_t> m_controlWrites;
    std::vector<uint8_t> m_segmentLengths;
    uint32_t m_expeditedWrites = 0;
    uint32_t m_signatureWrites = 0;
    std::vector<size_t> m_imageSizes;
    uint16_t m_errorAfterImage = 0;   // armed by the next image
    uint16_t m_errorAfterReset = 0;   // armed: recorded when the next reset has taken effect
    bool m_runIsReset = false;        // the start in progress is a reset
};

}  // namespace arvosim
