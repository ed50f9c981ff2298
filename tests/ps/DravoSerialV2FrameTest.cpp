// tests/ps/DravoSerialV2FrameTest.cpp
#include "ps/DravoSerialV2Frame.h"

#include "util/Crc16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Reads two hex digits per byte, so "c901" becomes 0xC9, 0x01. The condition i + 1 < size drops a
// lone last digit, and an empty text gives no bytes. std::stoul throws on a pair that does not
// start with a hex digit, which fails the test.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Frame bodies (opcode, word count, data) and their CRC as serial_v2_crc_cases.py computes it
// with the standard library's CRC-16 over word-swapped bytes.
struct SCrcCase {
    // The CRC as a number. In a frame it travels low byte first, so 0x72F7 would go out as F7 72.
    uint16_t crc;
    // Hex text without the 0x90 0x02 start, without doubling and without the CRC. "3702b1944b85"
    // is opcode 0x37, word count 2 and four data bytes.
    const char* body;
};
// The word counts are 0, 1, 2, 3, 7, 16, 64 and 255, from a body without data to the 510 data
// bytes that fill the one-byte count. A new entry needs a second byte equal to half its number of
// data bytes.
const SCrcCase k_CrcCases[] = {
    {0x72F7, "1600"},
    {0x88A0, "c9013d66"},
    {0x3819, "3702b1944b85"},
    {0x1742, "9f0385d2a78937a6"},
    {0x2390, "e1070b6724673ae9c62532d40832d8ca"},
    {0x522F, "f3109951d077376ac7624644fc35ea03e8f53df5fcbcdb5d017d2e0deec0e73a8641"},
    {0x80CF,
     "e54091e6ce9657ece09a9d17276b9fd733ed22efe70859df8c262b4057dc92ef3967f022db4e04c49414b6816b87a21f"
     "0c8f6b206496ee45a5859c92dbf41f724f14ea3b3385efc2a6a8bd5fe3a930e6d314b92fa2dfbbeabb1797868c2d73c8"
     "105754f0362e12df1747a67d118d614b7f943ee34124e69fcf73b5347b8446b1eb71"},
    {0xC097,
     "8aff9b1ee03f6120fc40c58ffab3e719d90d739e7c34ccd545754fea5ff42c8ecde020017b2a8a7ff853cb86edd80b47"
     "3058da0989faaa7f9e5c249b0d3e25182dea20122fc3fb9ebeac8f4c3d1c16b95c3bacfab481ee366a11578bc5a1096b"
     "fb240cf8745a5e55c4572360803454f9d46a25dfb160a24d630615869dd9ef5f21cf0ce4828ee6c6a130f743ca4c18c8"
     "6e793029b24af5cbbd37f7154a0bf751aaf9e04d8c4190a89cf9c595cdc60a7467ba55610643119526b3aef7bdced0e8"
     "f62322b4ba4f64934db88bc0fcac5ca7b411d9ec8d2ae228a4fe11446cbb44cfe186a15a7cfa0e57ed6ba18e9e03bddd"
     "41a2455a3ae2118cb582988c854724babb04d69993e15cf2eb74aeff941d7abd3db8e6237de8eb4c3386dccdde543938"
     "ae3a6baf4e49c6fc98ad7b4febf1fd073842d3d3172e2869a1a8b05add7b635bcfe05bf4e127e4f1ef73e5370dfa7c4d"
     "bcb8b702e1995ff7a0ea60993f74e4fedab3b7a0473ef571f6bb0b54622bc8cbd502b75e2c1bb970f8ccba34986ead2f"
     "0ce28abe3635a29a472c81649e393aff962df702fa0a079038669bd2f8311b610769499d91e3be96b4896a21c1eddc48"
     "2a6bd363e0f03abb00d3c4499a5a3ca74d91e942404364c8fcaaf2849fbc7771cb7773aa59a5bebcc8d06237974498a3"
     "ac5676306b7fdede69a51015a5bf98916fff5544b300e97ca84094c3b144c7d5"},
};

TEST(SerialV2Crc, AgreesWithAnIndependentCrcOnRandomFrames)
{
    for (const SCrcCase& entry : k_CrcCases) {
        const Bytes body = FromHex(entry.body);
        // The CRC covers the body alone. The start bytes and the doubling of 0x90 belong to the
        // wire and must not enter the sum.
        EXPECT_EQ(CDravoSerialV2Frame::CalculateCrc(body.data(), static_cast<uint32_t>(body.size())), entry.crc)
            << entry.body;
    }
}

TEST(SerialV2Crc, IsAConstantExpressionThatIgnoresAnOddLastByte)
{
    constexpr uint8_t noData[] = {0x11, 0x00};
    // The length argument counts words, not bytes: 1 covers both bytes of noData. The check
    // happens at compile time, so the function has to stay constexpr. The value 0x0210 is also the
    // CRC of the "no data" frame below.
    static_assert(CalculateCrc16OverWords(noData, 1) == 0x0210);
    // Seven bytes hold three whole words. The 0x7F has no partner, so lengths 7 and 6 must give
    // the same CRC.
    const Bytes odd = {0x10, 0x02, 0x01, 0x02, 0x03, 0x00, 0x7F};
    EXPECT_EQ(CDravoSerialV2Frame::CalculateCrc(odd.data(), 7), CDravoSerialV2Frame::CalculateCrc(odd.data(), 6));
}

// One request with its frame written out by hand, so the expectation does not depend on any code
// of the frame class.
struct SBuildCase {
    const char* name;
    uint8_t opCode;
    Bytes data;
    // Start 0x90 0x02, opcode, word count, data, then the CRC low byte first. Every 0x90 after the
    // start appears twice.
    Bytes wire;
    // The CRC before doubling: 0xC490 goes out as 90 90 C4.
    uint16_t crc;
};

// Runs each example through both overloads of BuildFrame, then through one frame that is used
// again. The examples place a 0x90 in the data and in either CRC byte, because each of these has
// to be doubled.
TEST(SerialV2Frame, BuildsTheWireBytesOfEachExample)
{
    const SBuildCase cases[] = {
        {"odd data padded",
         0x10,
         {0x01, 0x02, 0x03},
         {0x90, 0x02, 0x10, 0x02, 0x01, 0x02, 0x03, 0x00, 0x21, 0x65},
         0x6521},
        {"0x90 in the data doubled",
         0x60,
         {0x90, 0x00},
         {0x90, 0x02, 0x60, 0x01, 0x90, 0x90, 0x00, 0x66, 0x6E},
         0x6E66},
        {"no data", 0x11, {}, {0x90, 0x02, 0x11, 0x00, 0x10, 0x02}, 0x0210},
        {"CRC low byte 0x90 doubled",
         0x20,
         {0xA8, 0x00},
         {0x90, 0x02, 0x20, 0x01, 0xA8, 0x00, 0x90, 0x90, 0xC4},
         0xC490},
        {"CRC high byte 0x90 doubled",
         0x20,
         {0x06, 0x00},
         {0x90, 0x02, 0x20, 0x01, 0x06, 0x00, 0xB4, 0x90, 0x90},
         0x90B4},
    };
    for (const SBuildCase& entry : cases) {
        CDravoSerialV2Frame frame;
        // The vector overload pads odd data in the vector it is given, so it gets a copy and
        // entry.data stays as the reference.
        Bytes data = entry.data;
        ASSERT_TRUE(frame.BuildFrame(entry.opCode, data)) << entry.name;
        EXPECT_EQ(frame.GetBytes(), entry.wire) << entry.name;
        EXPECT_EQ(frame.GetCrc(), entry.crc) << entry.name;
        // Three bytes must come back as four. The added 0x00 is what makes the word count 2 in the
        // first example.
        EXPECT_EQ(data.size() % 2, 0u) << entry.name;
        // The data in place: the same frame, the caller's bytes as they were.
        CDravoSerialV2Frame inPlace;
        // The span overload cannot lengthen the caller's data, so the padding byte has to appear
        // in the frame only.
        const Bytes caller = entry.data;
        ASSERT_TRUE(inPlace.BuildFrame(entry.opCode, std::span<const uint8_t>(caller))) << entry.name;
        EXPECT_EQ(inPlace.GetBytes(), entry.wire) << entry.name;
        EXPECT_EQ(inPlace.GetCrc(), entry.crc) << entry.name;
        EXPECT_EQ(caller, entry.data) << entry.name;
    }
    // One frame built again and again (as a gateway does) keeps nothing of the build before:
    // a long frame first, then every example.
    CDravoSerialV2Frame reused;
    // 510 bytes of 0x90 double to 1020 on the wire. Bytes left over from this build would show up
    // in the much shorter examples that follow.
    Bytes longest(510, 0x90);
    ASSERT_TRUE(reused.BuildFrame(0x11, longest));
    for (const SBuildCase& entry : cases) {
        Bytes data = entry.data;
        ASSERT_TRUE(reused.BuildFrame(entry.opCode, data)) << entry.name;
        EXPECT_EQ(reused.GetBytes(), entry.wire) << entry.name;
        EXPECT_EQ(reused.GetCrc(), entry.crc) << entry.name;
    }
}

// The wire bytes byte by byte: 0x90 0x02, then the body and CRC with every 0x90 doubled.
Bytes StuffedByHand(uint8_t opCode, const Bytes& paddedData, uint16_t crc)
{
    // The count is the size halved, so the data must be padded already: three bytes would count as
    // one word. 510 bytes give 255, the most one byte holds.
    Bytes plain{opCode, static_cast<uint8_t>(paddedData.size() / 2)};
    plain.insert(plain.end(), paddedData.begin(), paddedData.end());
    // Low byte first: 0x6521 becomes 21 65. Both bytes are added before the doubling loop because
    // they can be 0x90 themselves.
    plain.push_back(static_cast<uint8_t>(crc));
    plain.push_back(static_cast<uint8_t>(crc >> 8));
    // The start's own 0x90 stays single. Being followed by 0x02 instead of a second 0x90 is what
    // tells a start from data.
    Bytes wire{0x90, 0x02};
    for (const uint8_t byte : plain) {
        wire.push_back(byte);
        if (byte == 0x90) {
            wire.push_back(0x90);
        }
    }
    return wire;
}

// The expected wire takes its CRC from the frame under test, so this test proves layout and
// doubling only. The CRC values are pinned by the tests with fixed numbers.
TEST(SerialV2Frame, DoublesEvery0x90UpToTheLongestFrame)
{
    const struct {
        const char* name;
        uint8_t opCode;
        // 2 * 0x90 is 288 bytes, or 144 words, which makes the word count itself 0x90 and has it
        // doubled too.
        Bytes data;
    } cases[] = {
        {"longest, every byte 0x90", 0x90, Bytes(510, 0x90)},
        {"word count 0x90", 0x90, Bytes(2 * 0x90, 0x90)},
        {"longest, no 0x90", 0x11, Bytes(510, 0x33)},
        {"0x90 last of odd data", 0x60, {0x01, 0x90}},
        {"one byte", 0x90, {0x90}},
    };
    // Both frames serve all cases in turn, so a long frame is followed by shorter ones without a
    // new object in between.
    CDravoSerialV2Frame frame;
    CDravoSerialV2Frame inPlace;
    for (const auto& entry : cases) {
        // After the build this copy holds the padded data that StuffedByHand needs: {0x90} has
        // become {0x90, 0x00}.
        Bytes data = entry.data;
        ASSERT_TRUE(frame.BuildFrame(entry.opCode, data)) << entry.name;
        EXPECT_EQ(frame.GetBytes(), StuffedByHand(entry.opCode, data, frame.GetCrc())) << entry.name;
        // Here the data goes in unpadded, and the frame must still equal the one built from the
        // padded vector.
        ASSERT_TRUE(inPlace.BuildFrame(entry.opCode, std::span<const uint8_t>(entry.data))) << entry.name;
        EXPECT_EQ(inPlace.GetBytes(), frame.GetBytes()) << entry.name;
        EXPECT_EQ(inPlace.GetCrc(), frame.GetCrc()) << entry.name;
    }
}

// The data starts with 0x90, so the wire carries one byte more than the plain frame, and the view
// must show the data with the doubling undone.
TEST(SerialV2Frame, ViewOfTheReceivedDataIsTheDataOfTheWholeAnswerOnly)
{
    CDravoSerialV2Frame sender;
    Bytes data{0x90, 0x01, 0x02, 0x03};
    ASSERT_TRUE(sender.BuildFrame(0x00, data));
    const Bytes wire = sender.GetBytes();

    CDravoSerialV2Frame receiver;
    // The argument is the number of data bytes to expect when the word count on the wire is 0.
    // This frame announces 2 words, so 0 does.
    receiver.BeginReceive(0);
    uint32_t errorCode = 0;
    // Stops one byte short of the end. Until the last CRC byte has been checked the data must not
    // be visible, even though all of it has arrived.
    for (size_t i = 0; i + 1 < wire.size(); ++i) {
        ASSERT_EQ(receiver.Receive(wire[i], errorCode), CDravoSerialV2Frame::EReceive::More);
        EXPECT_TRUE(receiver.ViewReceivedData().empty()) << "not whole yet at byte " << i;
    }
    ASSERT_EQ(receiver.Receive(wire.back(), errorCode), CDravoSerialV2Frame::EReceive::Complete);
    const auto view = receiver.ViewReceivedData();
    EXPECT_EQ(Bytes(view.begin(), view.end()), data);
    EXPECT_EQ(receiver.GetReceivedData(), data);
}

// What the byte-by-byte receive makes of a wire: the result and the byte that decided it.
struct SReceiveOutcome {
    // Starts as More so that the receive loops run at all; an empty wire also ends as More.
    CDravoSerialV2Frame::EReceive result = CDravoSerialV2Frame::EReceive::More;
    // Includes the deciding byte, and so is also the index of the first byte left untouched.
    size_t taken = 0;
    uint32_t errorCode = 0;
    Bytes bytes;
    Bytes data;
    uint16_t crc = 0;
};

SReceiveOutcome ReceiveByteByByte(const Bytes& wire, uint32_t dataBytesWithoutLength)
{
    CDravoSerialV2Frame frame;
    frame.BeginReceive(dataBytesWithoutLength);
    SReceiveOutcome outcome;
    // Ends at the first result other than More, so bytes behind a complete or failed frame are
    // never handed over.
    while (outcome.taken < wire.size() && outcome.result == CDravoSerialV2Frame::EReceive::More) {
        outcome.result = frame.Receive(wire[outcome.taken++], outcome.errorCode);
    }
    // Read after failed and unfinished receives as well, so the two ways of receiving are compared
    // on what they leave in the frame, not only on their result.
    outcome.bytes = frame.GetBytes();
    outcome.data = frame.GetReceivedData();
    outcome.crc = frame.GetCrc();
    return outcome;
}

// The same wire in runs of `runLength` bytes, each run taken in by one call.
SReceiveOutcome ReceiveInRuns(const Bytes& wire, uint32_t dataBytesWithoutLength, size_t runLength)
{
    CDravoSerialV2Frame frame;
    frame.BeginReceive(dataBytesWithoutLength);
    SReceiveOutcome outcome;
    while (outcome.taken < wire.size() && outcome.result == CDravoSerialV2Frame::EReceive::More) {
        // The last run may be shorter: 10 bytes in runs of 4 arrive as 4, 4 and 2.
        const size_t count = std::min(runLength, wire.size() - outcome.taken);
        size_t taken = 0;
        outcome.result =
            frame.Receive(std::span<const uint8_t>(wire.data() + outcome.taken, count), taken, outcome.errorCode);
        EXPECT_LE(taken, count);
        // Only a frame that ended may leave part of a run untaken. With More, the whole run must
        // have been used, or the next run would start at the wrong byte.
        EXPECT_TRUE(outcome.result != CDravoSerialV2Frame::EReceive::More || taken == count);
        outcome.taken += taken;
    }
    outcome.bytes = frame.GetBytes();
    outcome.data = frame.GetReceivedData();
    outcome.crc = frame.GetCrc();
    return outcome;
}

// The byte-by-byte receive is checked against the expected result, and the receive in runs is then
// held against it for every run length.
TEST(SerialV2Frame, TakesRunsOfBytesAsItTakesThemOneByOne)
{
    CDravoSerialV2Frame sender;
    // The two neighbouring 0x90 become four on the wire, so some run lengths cut between a 0x90
    // and its partner.
    Bytes stuffed{0x90, 0x01, 0x02, 0x90, 0x90, 0x03, 0x04, 0x05};
    ASSERT_TRUE(sender.BuildFrame(0x00, stuffed));
    const Bytes answer = sender.GetBytes();
    Bytes badCrc = answer;
    // Changes a bit in the last CRC byte only, so the frame keeps its length and fails at its very
    // end.
    badCrc.back() ^= 0x01;
    Bytes noise{0x11, 0x22, 0x33};
    noise.insert(noise.end(), answer.begin(), answer.end());
    // The six bytes are 90 02 00 04 90 90. They end behind a finished pair, so the next 0x90 opens
    // a new start and is not taken as a partner.
    Bytes restarted(answer.begin(), answer.begin() + 6);  // a frame broken off by a new start
    restarted.insert(restarted.end(), answer.begin(), answer.end());
    Bytes brokenDoubling(answer.begin(), answer.begin() + 4);
    brokenDoubling.insert(brokenDoubling.end(), {0x90, 0x33, 0x44});
    // With a word count of 0 the wire does not tell how much data follows, so this case passes 4
    // to BeginReceive.
    Bytes zeroWords{0x90, 0x02, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04};
    // Skips the two start bytes and covers opcode, word count and the four data bytes.
    const uint16_t zeroWordsCrc = CDravoSerialV2Frame::CalculateCrc(zeroWords.data() + 2, 6);
    zeroWords.push_back(static_cast<uint8_t>(zeroWordsCrc));
    zeroWords.push_back(static_cast<uint8_t>(zeroWordsCrc >> 8));
    Bytes trailing = answer;
    // These bytes look like the next frame's start. They must stay untaken for whoever reads on.
    trailing.insert(trailing.end(), {0x90, 0x02, 0x55});
    // Heads that are not taken in one go (a 0x90 in them, or before them) and one that is.
    const auto wireOf = [](uint8_t opCode, Bytes data) {
        // EXPECT_TRUE and not ASSERT_TRUE, because the ASSERT macros return without a value and
        // this lambda returns one.
        CDravoSerialV2Frame frame;
        EXPECT_TRUE(frame.BuildFrame(opCode, data));
        return frame.GetBytes();
    };
    const Bytes syncOpCode = wireOf(0x90, {0x01, 0x02});
    const Bytes syncWordCount = wireOf(0x00, Bytes(2 * 0x90, 0x11));
    const Bytes startOpCode = wireOf(0x02, {0x90, 0x02});
    // Gives 90 90 02 and so on. If the receiver took the first two bytes as a doubled 0x90, it
    // would miss the start.
    Bytes syncBeforeHead{0x90};
    syncBeforeHead.insert(syncBeforeHead.end(), startOpCode.begin(), startOpCode.end());
    // The second start arrives where the opcode is due and must begin the frame anew.
    Bytes restartedInHead{0x90, 0x02, 0x90, 0x02};
    restartedInHead.insert(restartedInHead.end(), answer.begin() + 2, answer.end());

    const struct {
        const char* name;
        Bytes wire;
        uint32_t dataBytesWithoutLength;
        CDravoSerialV2Frame::EReceive expected;
    } cases[] = {
        {"doubled 0x90 in the data", answer, 0, CDravoSerialV2Frame::EReceive::Complete},
        {"bad CRC", badCrc, 0, CDravoSerialV2Frame::EReceive::Failed},
        {"noise before the frame", noise, 0, CDravoSerialV2Frame::EReceive::Complete},
        {"a new start within the data", restarted, 0, CDravoSerialV2Frame::EReceive::Complete},
        {"0x90 followed by neither partner nor start", brokenDoubling, 0, CDravoSerialV2Frame::EReceive::Failed},
        {"word count 0 read with the expected bytes", zeroWords, 4, CDravoSerialV2Frame::EReceive::Complete},
        {"bytes after the frame left alone", trailing, 0, CDravoSerialV2Frame::EReceive::Complete},
        {"a frame cut short", Bytes(answer.begin(), answer.end() - 3), 0, CDravoSerialV2Frame::EReceive::More},
        {"opcode 0x90 doubled in the head", syncOpCode, 0, CDravoSerialV2Frame::EReceive::Complete},
        {"word count 0x90 doubled in the head", syncWordCount, 0, CDravoSerialV2Frame::EReceive::Complete},
        {"opcode 0x02 behind the start", startOpCode, 0, CDravoSerialV2Frame::EReceive::Complete},
        {"a 0x90 before the head", syncBeforeHead, 0, CDravoSerialV2Frame::EReceive::Complete},
        {"a new start in the head", restartedInHead, 0, CDravoSerialV2Frame::EReceive::Complete},
        {"a head alone", Bytes(answer.begin(), answer.begin() + 4), 0, CDravoSerialV2Frame::EReceive::More},
    };
    for (const auto& entry : cases) {
        const SReceiveOutcome single = ReceiveByteByByte(entry.wire, entry.dataBytesWithoutLength);
        EXPECT_EQ(single.result, entry.expected) << entry.name;
        // The first cut falls behind every byte of the wire in turn, up to one run holding it
        // whole. Length 1 compares the span overload with the single-byte one on equal steps.
        for (size_t runLength = 1; runLength <= entry.wire.size(); ++runLength) {
            const SReceiveOutcome runs = ReceiveInRuns(entry.wire, entry.dataBytesWithoutLength, runLength);
            EXPECT_EQ(runs.result, single.result) << entry.name << ", runs of " << runLength;
            EXPECT_EQ(runs.taken, single.taken) << entry.name << ", runs of " << runLength;
            EXPECT_EQ(runs.errorCode, single.errorCode) << entry.name << ", runs of " << runLength;
            EXPECT_EQ(runs.bytes, single.bytes) << entry.name << ", runs of " << runLength;
            EXPECT_EQ(runs.data, single.data) << entry.name << ", runs of " << runLength;
            EXPECT_EQ(runs.crc, single.crc) << entry.name << ", runs of " << runLength;
        }
    }
    const SReceiveOutcome whole = ReceiveInRuns(answer, 0, answer.size());
    EXPECT_EQ(whole.data, stuffed);
}

TEST(SerialV2Frame, BuildsAgainWhenTheRequestOrTheFrameChangedSinceTheLastBuild)
{
    // Each step builds on the same frame, as a gateway does; the frame must be what a frame never
    // used builds of the same request, whether the step repeats the last request or not.
    const struct {
        const char* name;
        uint8_t opCode;
        Bytes data;
        bool answerFirst;  // the frame takes in an answer before the build
    } steps[] = {
        {"first", 0x60, {0x01, 0x64, 0x60, 0x00}, false},
        {"repeated", 0x60, {0x01, 0x64, 0x60, 0x00}, false},
        {"another opcode", 0x61, {0x01, 0x64, 0x60, 0x00}, false},
        {"another byte", 0x61, {0x01, 0x64, 0x61, 0x00}, false},
        {"shorter, odd", 0x61, {0x01, 0x64, 0x61}, false},
        {"padded by hand", 0x61, {0x01, 0x64, 0x61, 0x00}, false},
        {"longer, with 0x90", 0x61, {0x01, 0x64, 0x61, 0x00, 0x90, 0x90}, false},
        {"too long", 0x61, Bytes(511, 0x01), false},
        {"the one before the refused one", 0x61, {0x01, 0x64, 0x61, 0x00, 0x90, 0x90}, false},
        {"no data", 0x61, {}, false},
        {"no data repeated", 0x61, {}, false},
        {"repeated after an answer", 0x61, {}, true},
        {"0x90 throughout", 0x90, {0x90}, false},
        {"0x90 throughout after an answer", 0x90, {0x90}, true},
    };
    // Supplies the answer that some steps let the reused frame receive before they build.
    CDravoSerialV2Frame sender;
    Bytes answerData{0x05, 0x06};
    ASSERT_TRUE(sender.BuildFrame(0x00, answerData));
    CDravoSerialV2Frame reused;
    for (const auto& step : steps) {
        if (step.answerFirst) {
            // The answer replaces the frame's contents. A step that repeats the last request must
            // therefore build it again instead of relying on the earlier build.
            reused.BeginReceive(0);
            uint32_t errorCode = 0;
            size_t taken = 0;
            ASSERT_EQ(reused.Receive(sender.GetBytes(), taken, errorCode), CDravoSerialV2Frame::EReceive::Complete)
                << step.name;
        }
        // The reference for this step, with no history. For the 511 bytes both frames refuse and
        // end up empty, and the next step repeats the request from before the refusal.
        CDravoSerialV2Frame fresh;
        const bool built = fresh.BuildFrame(step.opCode, std::span<const uint8_t>(step.data));
        EXPECT_EQ(reused.BuildFrame(step.opCode, std::span<const uint8_t>(step.data)), built) << step.name;
        EXPECT_EQ(reused.GetBytes(), fresh.GetBytes()) << step.name;
        EXPECT_EQ(reused.GetCrc(), fresh.GetCrc()) << step.name;
    }
}

TEST(SerialV2Frame, RefusesMoreDataThanTheWordCountHolds)
{
    CDravoSerialV2Frame frame;
    Bytes most(510, 0x55);
    ASSERT_TRUE(frame.BuildFrame(0x30, most));
    // 510 bytes are 255 words, the largest count that fits its byte.
    EXPECT_EQ(frame.GetLength(), 255);
    Bytes tooMuch(511, 0x55);
    EXPECT_FALSE(frame.BuildFrame(0x30, tooMuch));
    EXPECT_TRUE(frame.GetBytes().empty());
    EXPECT_EQ(tooMuch.size(), 511u);  // not padded: nothing was built
    // A good build comes first again, so an empty frame afterwards shows that the refusal cleared
    // it.
    ASSERT_TRUE(frame.BuildFrame(0x30, most));
    EXPECT_FALSE(frame.BuildFrame(0x30, std::span<const uint8_t>(tooMuch)));
    EXPECT_TRUE(frame.GetBytes().empty());
}

}  // namespace
}  // namespace arvo
