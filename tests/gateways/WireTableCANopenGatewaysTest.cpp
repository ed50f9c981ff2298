// tests/gateways/WireTableCANopenGatewaysTest.cpp
//
// What each device-layer command of the BREL, BREL2, VOSK and YELVO CANopen gateways puts on the
// CAN bus through the real CANopen stack, frame by frame (COB-ID and every byte: command
// specifier, index, sub-index, size and value), and what it makes of the server's answer (result,
// error code, return values); and what each CANopen command the ARVO4 reverse gateway takes puts
// on its device layer (command, arguments, node) and answers. Arguments differ from each other so
// that two swapped fields show; a segmented transfer is a sequence of steps on one gateway, as the
// layer above runs it.
#include "gateways/dcs_ps/GatewayBrel2ToCANopen.h"
#include "gateways/dcs_ps/GatewayBrelToCANopen.h"
#include "gateways/dcs_ps/GatewayVoskToCANopen.h"
#include "gateways/ps_dcs/GatewayCANopenToArvo4.h"

#include "AnsweredWireTable.h"
#include "catalogue/Command_DCS_Brel.h"
#include "catalogue/Command_DCS_Brel2.h"
#include "catalogue/Command_DCS_Vosk.h"
#include "catalogue/Command_PS_CANopen.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"
#include "core/ParameterSet.h"
#include "support/CommandValues.h"
#include "support/ScriptedCanPort.h"
#include "support/TableRow.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace arvo {
namespace {

using testing::ErrorCode;
using testing::ReturnedBytes;
using testing::SCanFrame;
using testing::SetBytes;
using CanWireBytes = std::vector<uint8_t>;

// Both the NodeId setting given to the gateways and the COB-IDs the tables expect derive from this
// one number, so the two sides cannot drift apart. It is one byte wide, and RunSequence passes its
// address with length 1.
constexpr uint8_t k_CanWireNode = 5;  // the server: COB-IDs 0x605 and 0x585

// A value's little-endian bytes, `size` of them.
CanWireBytes CanWireLe(uint64_t value, size_t size)
{
    // The shift walks up one byte per step, so CanWireLe(0x1A5, 2) gives A5 01 and CanWireLe(10,
    // 4) gives 0A 00 00 00. Bytes beyond `size` are dropped without notice. A size above 8 would
    // shift a 64-bit value by 64 or more, which is undefined; the tables use 2 and 4.
    CanWireBytes bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return bytes;
}

// An SDO request from client to server: 0x600 plus node 5 gives COB-ID 0x605. The rows pass all
// eight data bytes, unused ones as 0, because the comparison covers the full frame.
SCanFrame ToServer(CanWireBytes data)
{
    return SCanFrame{0x600U + k_CanWireNode, std::move(data)};
}
// The SDO answer of the same server, 0x580 plus 5, hence 0x585. The rows use it for what the
// scripted bus replies, never for what a gateway is expected to send.
SCanFrame FromServer(CanWireBytes data)
{
    return SCanFrame{0x580U + k_CanWireNode, std::move(data)};
}
// A data frame on a COB-ID outside the SDO pair: NMT on 0x000, LSS on 0x7E5 and 0x7E4, and the
// freely chosen identifiers of the plain CAN commands. Its length is that of `data`, so a row for
// three bytes lists exactly three.
SCanFrame Frame(uint32_t cobId, CanWireBytes data)
{
    return SCanFrame{cobId, std::move(data)};
}
// A remote frame asks for data and carries none, so its length cannot come from the data bytes. It
// is given as `dlc`, and a gateway asking for the wrong number of bytes shows there.
SCanFrame Remote(uint32_t cobId, uint8_t dlc)
{
    return SCanFrame{cobId, {}, true, dlc};
}
// No answer to the frame sent in this place.
const SCanFrame k_CanWireSilence{};

// One command and the outcome expected of it. The steps of a sequence share a gateway, so a
// segment step has meaning only after the initiate step before it.
struct SCanWireStep {
    const char* what;
    uint32_t id;
    // Pairs of argument index and raw bytes, set on the command as they stand. An empty byte list
    // is still set, which is how the writes of 0 bytes are expressed. The index of the same field
    // differs between families: the object's index is argument 0 for the drive set, 1 for BREL and
    // 2 for BREL2.
    std::vector<std::pair<int32_t, CanWireBytes>> arguments;
    // An empty list is a claim too: the command must put nothing on the bus, as with a write
    // refused beforehand or a segment served from an expedited answer.
    std::vector<SCanFrame> sent;     // every frame the command puts on the bus, in order
    // Matched to `sent` by position, so an unanswered frame needs k_CanWireSilence as a
    // placeholder whenever a later frame has an answer. A list shorter than `sent` leaves the
    // remaining frames unanswered.
    std::vector<SCanFrame> answers;  // the bus's answer to each frame sent, in its place
    bool succeeds;
    // Compared on success as well, where the rows give 0. It is separate from the code among the
    // return values: a BREL write of 5 bytes ends with k_Error_BadParameter here while its return
    // value 0 stays zero.
    uint32_t errorCode;
    // Only the indices listed here are compared. A row that leaves one out makes no statement
    // about it, so an empty list means unchecked, not empty.
    std::vector<std::pair<int32_t, CanWireBytes>> returned;
    // Needed by the commands that read a frame without sending one. No request triggers an answer
    // there, so the frame has to be waiting on the port. The default lets the other rows end at
    // `returned`.
    std::vector<SCanFrame> arriving = {};  // frames on the bus before the command
};
using SCanWireSequence = std::vector<SCanWireStep>;

// What one gateway family needs to run its table. It holds factories rather than objects because
// RunSequence builds a new gateway for each sequence and a new command for each step, and nothing
// may carry over between them by accident.
struct SCanWireFamily {
    const char* name;
    std::function<std::unique_ptr<CGateway>()> make;
    std::function<std::unique_ptr<CCommandRoot>(uint32_t)> command;
    std::vector<SCanWireSequence> sequences;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter. Without
// it a failure would show the raw bytes of the struct instead of the family's name, so it has to
// stay in the namespace of SCanWireFamily.
void PrintTo(const SCanWireFamily& family, std::ostream* out)
{
    *out << family.name;
}

// Runs a family's sequences against the CANopen stack over a scripted CAN port. The port hands
// each sent frame to the callback set in SetUp, which draws on m_answers; RunSequence refills that
// queue before each step and afterwards compares what the port recorded.
class CANopenGatewayWire : public ::testing::TestWithParam<SCanWireFamily> {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the sequences don't run
        // on a port that did not open.
        ASSERT_TRUE(m_can.Open());
        // The callback ignores the content of the frame and answers by order alone. A wrong frame
        // therefore still gets the scripted answer, and the mistake shows in the comparison of the
        // sent frames.
        m_can.port->respond = [this](const SCanFrame&) {
            if (m_answers.empty()) {
                return std::vector<SCanFrame>{};
            }
            // The entry is taken off the queue before it is looked at, so a silence uses up its
            // place like an answer does. With {silence, answer}, the first frame gets nothing and
            // the second gets the answer.
            const SCanFrame answer = m_answers.front();
            m_answers.pop_front();
            // Silence is recognised by COB-ID 0 together with empty data. COB-ID 0 alone would not
            // do, because it is also the identifier of NMT frames, which carry two bytes.
            return answer.cobId == 0 && answer.data.empty() ? std::vector<SCanFrame>{} : std::vector<SCanFrame>{answer};
        };
    }

    // Runs the steps in order on one gateway and checks result, error code, frames and return
    // values after each. It uses only EXPECT checks, so a failing step does not hide the ones
    // after it; a broken initiate can, however, make its segments fail as well.
    void RunSequence(const SCanWireSequence& steps)
    {
        // The gateway lives for the whole sequence because a segmented transfer keeps state
        // between commands: in the BREL table the segment commands name neither object nor toggle.
        // A new one per sequence keeps a failed transfer from spoiling the next.
        const std::unique_ptr<CGateway> gateway = GetParam().make();
        // Set for all families, although the BREL rows name the node in the command itself. The
        // drive and BREL2 rows depend on it: no argument of theirs holds 5, yet their SDO frames
        // are expected on 0x605.
        gateway->GetSettings()->AddParameter("NodeId", &k_CanWireNode, 1, 0);
        for (const SCanWireStep& step : steps) {
            SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << step.id << ": " << step.what);
            // Replaces the queue instead of adding to it. An answer the previous step did not use
            // up would otherwise be given to this step's first frame and shift all that follow.
            m_answers.assign(step.answers.begin(), step.answers.end());
            // These frames go in before the command runs, since a read command sends nothing that
            // could call them up.
            for (const SCanFrame& frame : step.arriving) {
                m_can.port->Push(frame);
            }
            // The port is shared by all sequences of the test and its record keeps growing. The
            // length before the command marks where this step's frames begin.
            const size_t sentBefore = m_can.port->Sent().size();
            const std::unique_ptr<CCommandRoot> command = GetParam().command(step.id);
            for (const auto& [index, bytes] : step.arguments) {
                SetBytes(*command, index, bytes);
            }
            // The command goes through the gateway into the stack, so this one call covers the
            // translation, the frames and the evaluation of the answers. On a mismatch the error
            // code is printed in hex, the form the abort codes are written in here.
            EXPECT_EQ(command->ExecuteThrough(gateway.get(), nullptr, &m_can.stacks, m_can.key, 0), step.succeeds)
                << std::hex << ErrorCode(*command);
            EXPECT_EQ(ErrorCode(*command), step.errorCode) << std::hex << ErrorCode(*command);
            // Kept in a local so that both iterators of the range below belong to the same vector.
            const std::vector<SCanFrame> sent = m_can.port->Sent();
            // Compares the complete tail of the record. A missing frame, a surplus one such as an
            // unexpected abort, and a change of order all fail here, not just a wrong byte.
            EXPECT_EQ(std::vector<SCanFrame>(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end()),
                      step.sent);
            for (const auto& [index, bytes] : step.returned) {
                EXPECT_EQ(ReturnedBytes(*command, index), bytes) << "return value " << index;
            }
        }
        // A sequence that starts a transfer must therefore contain its end: a last segment, an
        // abort command, or an error on which the gateway aborts by itself. A new row with an
        // initiate alone would fail here.
        EXPECT_FALSE(gateway->IsLocked());  // every sequence ends its transfer
    }

    // One scripted stack per test instance, created anew by GoogleTest for each family but shared
    // by that family's sequences.
    testing::SScriptedCANopenStack m_can{44};
    // The answers still due in the current step, front first. RunSequence fills it and the port's
    // callback empties it; leftovers are not reported, since a missing frame already shows in the
    // comparison of the sent frames.
    std::deque<SCanFrame> m_answers;
};

TEST_P(CANopenGatewayWire, EachCommandPutsItsFramesOnTheBusAndAnswersWithItsOutcome)
{
    // All sequences of a family run in one test, so the trace text of the step is what identifies
    // a failing row, not the test name.
    for (const SCanWireSequence& sequence : GetParam().sequences) {
        RunSequence(sequence);
    }
}

// The object of every row: index 0x2A1B, sub-index 0x3C.
const CanWireBytes k_Index = {0x1B, 0x2A};
const CanWireBytes k_Sub = {0x3C};
// The four-byte device error code of success, which most rows expect as return value 0. It can
// stand beside a failure: where the gateway itself refuses or breaks off, the rows put the reason
// in errorCode and leave this at zero.
const CanWireBytes k_Ok = CanWireLe(0, 4);
// 0x60 confirms an initiated download, whether the request was expedited (0x23 to 0x2F here) or
// announced a segmented one (0x21). The server echoes index and sub-index, and the other four
// bytes are zero.
const SCanFrame k_Uploaded = FromServer({0x60, 0x1B, 0x2A, 0x3C, 0, 0, 0, 0});  // also a download's answer
// 0x80 aborts the transfer of the object, and the last four bytes are the abort code in
// little-endian order: 00 00 00 08 is 0x08000000, the general error. The table expects this code
// even where the command was given 0x05030000 or 0x11223344.
const SCanFrame k_GeneralAbort = ToServer({0x80, 0x1B, 0x2A, 0x3C, 0x00, 0x00, 0x00, 0x08});
// Seven bytes are the most one segment frame carries, since the first of its eight is the control
// byte. With the three of k_SegmentB they make up the 10 bytes that the initiates announce as 0A
// 00 00 00.
const CanWireBytes k_SegmentA = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
const CanWireBytes k_SegmentB = {0xB1, 0xB2, 0xB3};

// clang-format off
// ---- VOSK and YELVO: the drive command set, the node from the NodeId setting ----
std::vector<SCanWireSequence> DriveCanWireSequences()
{
    // Builds a sequence of one read. The answer belongs to the first frame; any further frame in
    // `sent` is an abort, to which the server says nothing.
    const auto read = [](const char* what, SCanFrame answer, std::vector<SCanFrame> sent, bool ok, uint32_t code,
                         std::vector<std::pair<int32_t, CanWireBytes>> returned) {
        std::vector<SCanFrame> answers{std::move(answer)};
        // Pads the answers to the number of frames: a read that ends in an abort sends two, giving
        // {answer, silence}. It has to come before `sent` is moved from below, and `sent` must not
        // be empty or the answer itself would be cut off.
        answers.resize(sent.size(), k_CanWireSilence);
        return SCanWireSequence{{what, 0x80010, {{0, k_Index}, {1, k_Sub}, {2, CanWireLe(4, 4)}}, std::move(sent),
                                 std::move(answers), ok, code, std::move(returned)}};
    };
    // 0x40 asks for an upload without saying whether it will be expedited or segmented; the
    // server's answer decides that. So the plain read and the initiate of a segmented read are
    // expected to send the same frame. The index 0x2A1B travels as 1B 2A.
    const SCanFrame initiateUpload = ToServer({0x40, 0x1B, 0x2A, 0x3C, 0, 0, 0, 0});
    // Data and size are separate arguments of this command set, and the rows let them differ on
    // purpose. With data 0F AA and size 1 the frame must be 2F .. 0F 00 00 00; an AA in it would
    // mean that the size was ignored.
    const auto write = [](const char* what, CanWireBytes data, uint32_t size, std::vector<SCanFrame> sent,
                          std::vector<SCanFrame> answers, bool ok, uint32_t code) {
        // The success code is expected only when the write succeeds. For a refused write the
        // return values are left unchecked, and errorCode alone carries the reason.
        return SCanWireSequence{{what, 0x80013, {{0, k_Index}, {1, k_Sub}, {2, std::move(data)}, {3, CanWireLe(size, 4)}},
                                 std::move(sent), std::move(answers), ok, code, ok ? std::vector<std::pair<int32_t, CanWireBytes>>{{0, k_Ok}} : std::vector<std::pair<int32_t, CanWireBytes>>{}}};
    };
    // An expedited specifier holds the count of unused bytes in bits 2 and 3: 0x4B is binary 0100
    // 1011, two unused, so two of four bytes count. 0x42 has the size bit clear and yields all
    // four. In a segment, 0x19 is binary 0001 1001: toggle 1, four of seven unused, last. The
    // drive set's control byte has the toggle in bit 0 and the last mark in bit 1, so that segment
    // is returned as 0x03. Toggle errors leave the transfer open here, which is why an abort step
    // follows.
    return {
        read("a read: the bytes the answer indicates", FromServer({0x4B, 0x1B, 0x2A, 0x3C, 0x11, 0x22, 0, 0}),
             {initiateUpload}, true, 0, {{0, k_Ok}, {1, {0x11, 0x22}}}),
        read("a read whose answer indicates no size: four bytes", FromServer({0x42, 0x1B, 0x2A, 0x3C, 0x11, 0x22, 0x33, 0x44}),
             {initiateUpload}, true, 0, {{0, k_Ok}, {1, {0x11, 0x22, 0x33, 0x44}}}),
        read("a read the server refuses", FromServer({0x80, 0x1B, 0x2A, 0x3C, 0x00, 0x00, 0x02, 0x06}),
             {initiateUpload}, false, 0x06020000, {{0, CanWireLe(0x06020000, 4)}}),
        read("a read answered segmented: the upload is aborted there", FromServer({0x41, 0x1B, 0x2A, 0x3C, 0x09, 0, 0, 0}),
             {initiateUpload, k_GeneralAbort}, false, k_Error_SegmentedTransferRequired, {{0, CanWireLe(0x08000000, 4)}}),
        write("a write of 1 byte", {0x0F, 0xAA}, 1, {ToServer({0x2F, 0x1B, 0x2A, 0x3C, 0x0F, 0, 0, 0})}, {k_Uploaded}, true, 0),
        write("a write of 2 bytes", {0x0F, 0x01, 0xAA}, 2, {ToServer({0x2B, 0x1B, 0x2A, 0x3C, 0x0F, 0x01, 0, 0})}, {k_Uploaded}, true, 0),
        write("a write of 3 bytes", {0x61, 0x62, 0x63}, 3, {ToServer({0x27, 0x1B, 0x2A, 0x3C, 0x61, 0x62, 0x63, 0})}, {k_Uploaded}, true, 0),
        write("a write of 4 bytes", {0xD4, 0xC3, 0xB2, 0xA1}, 4, {ToServer({0x23, 0x1B, 0x2A, 0x3C, 0xD4, 0xC3, 0xB2, 0xA1})}, {k_Uploaded}, true, 0),
        write("a write of 0 bytes: refused before the bus", {}, 0, {}, {}, false, k_Error_BadParameter),
        write("a write of 5 bytes: refused before the bus, not cut to four", {0xD4, 0xC3, 0xB2, 0xA1, 0x99}, 5, {}, {},
              false, k_Error_BadParameter),
        write("a write the server refuses", {0x0F, 0x01}, 2, {ToServer({0x2B, 0x1B, 0x2A, 0x3C, 0x0F, 0x01, 0, 0})},
              {FromServer({0x80, 0x1B, 0x2A, 0x3C, 0x10, 0x00, 0x07, 0x06})}, false, 0x06070010),
        // A segmented read of 10 bytes: the initiate's size, then two segments.
        {{"the initiate of a segmented read", 0x80011, {{0, k_Index}, {1, k_Sub}}, {initiateUpload},
          {FromServer({0x41, 0x1B, 0x2A, 0x3C, 0x0A, 0, 0, 0})}, true, 0, {{0, k_Ok}, {1, CanWireLe(10, 4)}}},
         {"its first segment: toggle 0, seven bytes, more", 0x80012, {{0, {0x00}}, {1, CanWireLe(10, 4)}},
          {ToServer({0x60, 0, 0, 0, 0, 0, 0, 0})}, {FromServer({0x00, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7})}, true, 0,
          {{0, k_Ok}, {1, {0x00}}, {2, CanWireLe(7, 4)}, {3, k_SegmentA}}},
         {"its last segment: toggle 1, three bytes", 0x80012, {{0, {0x01}}, {1, CanWireLe(3, 4)}},
          {ToServer({0x70, 0, 0, 0, 0, 0, 0, 0})}, {FromServer({0x19, 0xB1, 0xB2, 0xB3, 0, 0, 0, 0})}, true, 0,
          {{0, k_Ok}, {1, {0x03}}, {2, CanWireLe(3, 4)}, {3, k_SegmentB}}}},
        // The initiate answered expedited: the object's three bytes are the whole of it.
        {{"the initiate of a segmented read answered expedited", 0x80011, {{0, k_Index}, {1, k_Sub}}, {initiateUpload},
          {FromServer({0x47, 0x1B, 0x2A, 0x3C, 0x78, 0x79, 0x7A, 0})}, true, 0, {{0, k_Ok}, {1, CanWireLe(3, 4)}}},
         {"its segment: the answer's bytes, last, nothing sent", 0x80012, {{0, {0x00}}, {1, CanWireLe(16, 4)}}, {}, {}, true, 0,
          {{0, k_Ok}, {1, {0x02}}, {2, CanWireLe(3, 4)}, {3, {0x78, 0x79, 0x7A}}}}},
        // A segment with the other toggle is reported; the layer above ends the transfer.
        {{"the initiate of a segmented read", 0x80011, {{0, k_Index}, {1, k_Sub}}, {initiateUpload},
          {FromServer({0x41, 0x1B, 0x2A, 0x3C, 0x0A, 0, 0, 0})}, true, 0, {{1, CanWireLe(10, 4)}}},
         {"a segment answered with the other toggle", 0x80012, {{0, {0x00}}, {1, CanWireLe(10, 4)}},
          {ToServer({0x60, 0, 0, 0, 0, 0, 0, 0})}, {FromServer({0x10, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7})}, false,
          0x05030000, {{0, k_Ok}}},
         {"the abort after it: the general abort of the object", 0x80016, {{0, k_Index}, {1, k_Sub}, {2, CanWireLe(0x05030000, 4)}},
          {k_GeneralAbort}, {k_CanWireSilence}, false, 0x08000000, {}}},
        // A segmented write of 10 bytes.
        {{"the initiate of a segmented write: the size", 0x80014, {{0, k_Index}, {1, k_Sub}, {2, CanWireLe(10, 4)}},
          {ToServer({0x21, 0x1B, 0x2A, 0x3C, 0x0A, 0, 0, 0})}, {k_Uploaded}, true, 0, {{0, k_Ok}}},
         {"its first segment: toggle 0, seven bytes, more", 0x80015, {{0, {0x00}}, {1, k_SegmentA}},
          {ToServer({0x00, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7})}, {FromServer({0x20, 0, 0, 0, 0, 0, 0, 0})}, true, 0,
          {{0, k_Ok}, {1, {0x00}}, {2, CanWireLe(7, 4)}}},
         {"its last segment: toggle 1, three bytes", 0x80015, {{0, {0x03}}, {1, k_SegmentB}},
          {ToServer({0x19, 0xB1, 0xB2, 0xB3, 0, 0, 0, 0})}, {FromServer({0x30, 0, 0, 0, 0, 0, 0, 0})}, true, 0,
          {{0, k_Ok}, {1, {0x03}}, {2, CanWireLe(3, 4)}}}},
        {{"an abort: the general abort of the object, whatever code was given", 0x80016,
          {{0, k_Index}, {1, k_Sub}, {2, CanWireLe(0x11223344, 4)}}, {k_GeneralAbort}, {k_CanWireSilence}, false, 0x08000000, {}}},
        {{"NMT: the specifier, to the setting's node", 0x80020, {{0, CanWireLe(0x80, 2)}},
          {Frame(0x000, {0x80, k_CanWireNode})}, {k_CanWireSilence}, true, 0, {}}},
        {{"a CAN frame: the given length of the data", 0x80030, {{0, CanWireLe(0x1A5, 2)}, {1, CanWireLe(3, 2)}, {2, {0xC1, 0xC2, 0xC3, 0xC4}}},
          {Frame(0x1A5, {0xC1, 0xC2, 0xC3})}, {k_CanWireSilence}, true, 0, {{0, k_Ok}}}},
        {{"a requested CAN frame: a remote frame, then the answer's bytes", 0x80031, {{0, CanWireLe(0x2B6, 2)}, {1, CanWireLe(4, 2)}},
          {Remote(0x2B6, 4)}, {Frame(0x2B6, {0xD1, 0xD2, 0xD3, 0xD4})}, true, 0, {{0, k_Ok}, {1, {0xD1, 0xD2, 0xD3, 0xD4}}}}},
        {{"a CAN frame read: nothing sent, the frame's bytes", 0x80032, {{0, CanWireLe(0x3C7, 2)}, {1, CanWireLe(2, 2)}, {2, CanWireLe(200, 4)}},
          {}, {}, true, 0, {{0, k_Ok}, {1, {0xE1, 0xE2}}}, {Frame(0x3C7, {0xE1, 0xE2})}}},
        {{"an LSS frame", 0x80040, {{0, {0x04, 0x01, 0, 0, 0, 0, 0, 0}}},
          {Frame(0x7E5, {0x04, 0x01, 0, 0, 0, 0, 0, 0})}, {k_CanWireSilence}, true, 0, {{0, k_Ok}}}},
        {{"an LSS answer read", 0x80041, {{0, CanWireLe(200, 2)}}, {}, {}, true, 0,
          {{0, k_Ok}, {1, {0x44, 0x11, 0x22, 0x33, 0x44, 0, 0, 0}}}, {Frame(0x7E4, {0x44, 0x11, 0x22, 0x33, 0x44, 0, 0, 0})}}},
    };
}

// ---- BREL: the ARVO command set without LSS, the node from the command ----
std::vector<SCanWireSequence> BrelCanWireSequences()
{
    // portNumber 2 goes nowhere over CANopen; the node is the command's own.
    const CanWireBytes port = {0x02};
    // One byte, as the SDO commands of this set take it; the abort command takes the node as two
    // bytes in argument 0, where the others have the port.
    const CanWireBytes node = {k_CanWireNode};
    const SCanFrame initiateUpload = ToServer({0x40, 0x1B, 0x2A, 0x3C, 0, 0, 0, 0});
    // When this gateway breaks off a transfer by itself, the abort carries code 0, unlike
    // k_GeneralAbort. The explicit abort command of the same set still sends 0x08000000, so the
    // two frames must not be merged into one constant.
    const SCanFrame abortWithoutCode = ToServer({0x80, 0x1B, 0x2A, 0x3C, 0, 0, 0, 0});
    // The four arguments that open the object commands of this set. What a command needs beyond
    // them follows at index 4: the data of a write, or the size of a segmented one.
    const std::vector<std::pair<int32_t, CanWireBytes>> object = {{0, port}, {1, k_Index}, {2, k_Sub}, {3, node}};
    // Works on a copy, so `object` stays unchanged for the rows that use it alone. The capture by
    // reference is sound because the lambda is used only while this function runs.
    const auto with = [&](std::vector<std::pair<int32_t, CanWireBytes>> more) {
        std::vector<std::pair<int32_t, CanWireBytes>> all = object;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // One control byte joins count and last mark: 0x07 is seven bytes with more to come, 0x83 is
    // 0x80 for last plus three bytes. The toggle is not in it; the gateway keeps it, so two equal
    // read commands must send 0x60 and then 0x70. On a write, 0x83 as the second segment becomes
    // 0x19: toggle 1, four unused bytes, last. A toggle error makes the gateway abort by itself,
    // so no abort step follows and the error is k_Error_Internal.
    return {
        {{"a read: the bytes the answer indicates", 0x10010, object, {initiateUpload},
          {FromServer({0x4B, 0x1B, 0x2A, 0x3C, 0x11, 0x22, 0, 0})}, true, 0, {{0, k_Ok}, {1, {0x11, 0x22}}}}},
        {{"a read the server refuses", 0x10010, object, {initiateUpload},
          {FromServer({0x80, 0x1B, 0x2A, 0x3C, 0x00, 0x00, 0x02, 0x06})}, false, 0x06020000, {{0, CanWireLe(0x06020000, 4)}}}},
        {{"a read answered segmented: aborted with code 0", 0x10010, object, {initiateUpload, abortWithoutCode},
          {FromServer({0x41, 0x1B, 0x2A, 0x3C, 0x09, 0, 0, 0}), k_CanWireSilence}, false, k_Error_Internal, {{0, k_Ok}}}},
        {{"a write of 2 bytes", 0x10011, with({{4, {0x0F, 0x01}}}), {ToServer({0x2B, 0x1B, 0x2A, 0x3C, 0x0F, 0x01, 0, 0})},
          {k_Uploaded}, true, 0, {{0, k_Ok}}}},
        {{"a write of 3 bytes", 0x10011, with({{4, {0x61, 0x62, 0x63}}}), {ToServer({0x27, 0x1B, 0x2A, 0x3C, 0x61, 0x62, 0x63, 0})},
          {k_Uploaded}, true, 0, {{0, k_Ok}}}},
        {{"a write of 0 bytes: refused before the bus", 0x10011, with({{4, {}}}), {}, {}, false, k_Error_BadParameter, {{0, k_Ok}}}},
        {{"a write of 5 bytes: refused before the bus, not cut to four", 0x10011, with({{4, {0xD4, 0xC3, 0xB2, 0xA1, 0x99}}}), {}, {},
          false, k_Error_BadParameter, {{0, k_Ok}}}},
        {{"a write the server refuses", 0x10011, with({{4, {0xD4, 0xC3, 0xB2, 0xA1}}}), {ToServer({0x23, 0x1B, 0x2A, 0x3C, 0xD4, 0xC3, 0xB2, 0xA1})},
          {FromServer({0x80, 0x1B, 0x2A, 0x3C, 0x10, 0x00, 0x07, 0x06})}, false, 0x06070010, {{0, CanWireLe(0x06070010, 4)}}}},
        {{"the initiate of a segmented read: the size", 0x10012, object, {initiateUpload},
          {FromServer({0x41, 0x1B, 0x2A, 0x3C, 0x0A, 0, 0, 0})}, true, 0, {{0, k_Ok}, {1, CanWireLe(10, 4)}}},
         {"its first segment: the count, more", 0x10014, {{0, port}}, {ToServer({0x60, 0, 0, 0, 0, 0, 0, 0})},
          {FromServer({0x00, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7})}, true, 0, {{0, k_Ok}, {1, {0x07}}, {2, k_SegmentA}}},
         {"its last segment: the toggle flipped by the gateway", 0x10014, {{0, port}}, {ToServer({0x70, 0, 0, 0, 0, 0, 0, 0})},
          {FromServer({0x19, 0xB1, 0xB2, 0xB3, 0, 0, 0, 0})}, true, 0, {{0, k_Ok}, {1, {0x83}}, {2, k_SegmentB}}}},
        {{"the initiate of a segmented read answered expedited", 0x10012, object, {initiateUpload},
          {FromServer({0x4F, 0x1B, 0x2A, 0x3C, 0x78, 0, 0, 0})}, true, 0, {{0, k_Ok}, {1, CanWireLe(1, 4)}}},
         {"its segment: the answer's byte, last, nothing sent", 0x10014, {{0, port}}, {}, {}, true, 0,
          {{0, k_Ok}, {1, {0x81}}, {2, {0x78}}}}},
        {{"the initiate of a segmented read", 0x10012, object, {initiateUpload},
          {FromServer({0x41, 0x1B, 0x2A, 0x3C, 0x0A, 0, 0, 0})}, true, 0, {{1, CanWireLe(10, 4)}}},
         {"a segment with the other toggle: aborted with code 0", 0x10014, {{0, port}},
          {ToServer({0x60, 0, 0, 0, 0, 0, 0, 0}), abortWithoutCode},
          {FromServer({0x10, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}), k_CanWireSilence}, false, k_Error_Internal, {{0, k_Ok}}}},
        {{"the initiate of a segmented write: the size", 0x10013, with({{4, CanWireLe(10, 4)}}),
          {ToServer({0x21, 0x1B, 0x2A, 0x3C, 0x0A, 0, 0, 0})}, {k_Uploaded}, true, 0, {{0, k_Ok}}},
         {"its first segment: seven bytes", 0x10015, {{0, port}, {1, {0x07}}, {2, k_SegmentA}},
          {ToServer({0x00, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7})}, {FromServer({0x20, 0, 0, 0, 0, 0, 0, 0})}, true, 0, {{0, k_Ok}}},
         {"its last segment: three bytes, toggle 1", 0x10015, {{0, port}, {1, {0x83}}, {2, k_SegmentB}},
          {ToServer({0x19, 0xB1, 0xB2, 0xB3, 0, 0, 0, 0})}, {FromServer({0x30, 0, 0, 0, 0, 0, 0, 0})}, true, 0, {{0, k_Ok}}}},
        {{"an abort: the general abort of the object on the command's node", 0x10016,
          {{0, CanWireLe(k_CanWireNode, 2)}, {1, k_Index}, {2, k_Sub}, {3, CanWireLe(0x11223344, 4)}},
          {k_GeneralAbort}, {k_CanWireSilence}, false, 0x08000000, {}}},
        {{"NMT: node and specifier", 0x1000E, {{0, port}, {1, CanWireLe(0x07, 2)}, {2, CanWireLe(0x81, 2)}},
          {Frame(0x000, {0x81, 0x07})}, {k_CanWireSilence}, true, 0, {{0, k_Ok}}}},
        {{"a CAN frame", 0x10020, {{0, port}, {1, CanWireLe(0x1A5, 2)}, {2, CanWireLe(3, 2)}, {3, {0xC1, 0xC2, 0xC3, 0xC4}}},
          {Frame(0x1A5, {0xC1, 0xC2, 0xC3})}, {k_CanWireSilence}, true, 0, {{0, k_Ok}}}},
        {{"a requested CAN frame", 0x10021, {{0, port}, {1, CanWireLe(0x2B6, 2)}, {2, CanWireLe(4, 2)}},
          {Remote(0x2B6, 4)}, {Frame(0x2B6, {0xD1, 0xD2, 0xD3, 0xD4})}, true, 0, {{0, k_Ok}, {1, {0xD1, 0xD2, 0xD3, 0xD4}}}}},
        {{"a CAN frame read", 0x10022, {{0, port}, {1, CanWireLe(0x3C7, 2)}, {2, CanWireLe(2, 2)}, {3, CanWireLe(200, 4)}},
          {}, {}, true, 0, {{0, k_Ok}, {1, {0xE1, 0xE2}}}, {Frame(0x3C7, {0xE1, 0xE2})}}},
    };
}

// ---- BREL2: the ARVO command set, the node from the NodeId setting, networks by indication ----
std::vector<SCanWireSequence> Brel2CanWireSequences()
{
    // Network 0 is the bus the gateway is connected to. The rows expect no indication frame for
    // it, so the SDO request is the first frame sent.
    const CanWireBytes network0 = CanWireLe(0, 2);
    // Being different from 5, it shows which node goes where: SDO frames stay on 0x605 from the
    // setting, and 9 appears only in the indication of network 7. On network 0 it does not appear
    // on the bus at all.
    const CanWireBytes remoteNode = {0x09};  // not the server: a node of a network behind it
    const SCanFrame initiateUpload = ToServer({0x40, 0x1B, 0x2A, 0x3C, 0, 0, 0, 0});
    const SCanFrame abortWithoutCode = ToServer({0x80, 0x1B, 0x2A, 0x3C, 0, 0, 0, 0});
    // Same object as in the other tables, but the leading arguments are a two-byte network and a
    // one-byte node. Further arguments again start at index 4.
    const std::vector<std::pair<int32_t, CanWireBytes>> object = {{0, network0}, {1, remoteNode}, {2, k_Index}, {3, k_Sub}};
    // Differs from `object` in the network number alone, so a difference in the frames comes from
    // the routing.
    const std::vector<std::pair<int32_t, CanWireBytes>> onNetwork7 = {{0, CanWireLe(7, 2)}, {1, remoteNode}, {2, k_Index}, {3, k_Sub}};
    // Takes the base list by value because there are two of them here, `object` and `onNetwork7`;
    // neither is changed.
    const auto with = [](std::vector<std::pair<int32_t, CanWireBytes>> all, std::vector<std::pair<int32_t, CanWireBytes>> more) {
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // 0xE0 announces that the next SDO is meant for another network: 07 00 is network 7 in
    // little-endian order and 09 the node there. The frame itself goes to the server on 0x605,
    // which passes the transfer on.
    const SCanFrame indication = ToServer({0xE0, 0x07, 0x00, 0x09, 0, 0, 0, 0});
    // The server confirms by repeating the indication. Only after it does the actual SDO request
    // follow, so in the rows this answer stands in first place, before the object's own.
    const SCanFrame indicated = FromServer({0xE0, 0x07, 0x00, 0x09, 0, 0, 0, 0});
    // Length and control byte are separate here: the last segment returns 0x03 for three bytes and
    // 0x03 for toggle plus last. A segmented write returns the toggle alone, 0x01 after being
    // given 0x03. NMT on network 0 is the frame 81 07 on COB-ID 0. On network 7 it becomes an
    // indication for node 0x7F and a one-byte write to 0x1F82, whose sub-index is the target node
    // 7; specifier 0x81 is written there as 6. Raw CAN frames have no such route and are refused
    // for network 7.
    return {
        {{"a read on network 0: the bytes the answer indicates", 0x30010, object, {initiateUpload},
          {FromServer({0x4B, 0x1B, 0x2A, 0x3C, 0x11, 0x22, 0, 0})}, true, 0, {{0, k_Ok}, {1, {0x11, 0x22}}}}},
        {{"a read on network 7: the indication names network and node first", 0x30010, onNetwork7, {indication, initiateUpload},
          {indicated, FromServer({0x4F, 0x1B, 0x2A, 0x3C, 0x33, 0, 0, 0})}, true, 0, {{0, k_Ok}, {1, {0x33}}}}},
        {{"a read the server refuses", 0x30010, object, {initiateUpload},
          {FromServer({0x80, 0x1B, 0x2A, 0x3C, 0x00, 0x00, 0x02, 0x06})}, false, 0x06020000, {{0, CanWireLe(0x06020000, 4)}}}},
        {{"a write of 2 bytes", 0x30011, with(object, {{4, {0x0F, 0x01}}}), {ToServer({0x2B, 0x1B, 0x2A, 0x3C, 0x0F, 0x01, 0, 0})},
          {k_Uploaded}, true, 0, {{0, k_Ok}}}},
        {{"a write of 4 bytes on network 7", 0x30011, with(onNetwork7, {{4, {0xD4, 0xC3, 0xB2, 0xA1}}}),
          {indication, ToServer({0x23, 0x1B, 0x2A, 0x3C, 0xD4, 0xC3, 0xB2, 0xA1})}, {indicated, k_Uploaded}, true, 0, {{0, k_Ok}}}},
        {{"a write of 0 bytes: refused before the bus", 0x30011, with(object, {{4, {}}}), {}, {}, false, k_Error_BadParameter, {{0, k_Ok}}}},
        {{"a write of 5 bytes: refused before the bus, not cut to four", 0x30011, with(object, {{4, {0xD4, 0xC3, 0xB2, 0xA1, 0x99}}}), {}, {},
          false, k_Error_BadParameter, {{0, k_Ok}}}},
        {{"the initiate of a segmented read: the size", 0x30012, object, {initiateUpload},
          {FromServer({0x41, 0x1B, 0x2A, 0x3C, 0x0A, 0, 0, 0})}, true, 0, {{0, k_Ok}, {1, CanWireLe(10, 4)}}},
         {"its first segment: length, toggle 0, more", 0x30014, {{0, {0x00}}}, {ToServer({0x60, 0, 0, 0, 0, 0, 0, 0})},
          {FromServer({0x00, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7})}, true, 0, {{0, k_Ok}, {1, {0x07}}, {2, {0x00}}, {3, k_SegmentA}}},
         {"its last segment: toggle 1, last", 0x30014, {{0, {0x01}}}, {ToServer({0x70, 0, 0, 0, 0, 0, 0, 0})},
          {FromServer({0x19, 0xB1, 0xB2, 0xB3, 0, 0, 0, 0})}, true, 0, {{0, k_Ok}, {1, {0x03}}, {2, {0x03}}, {3, k_SegmentB}}}},
        {{"the initiate of a segmented read answered expedited", 0x30012, object, {initiateUpload},
          {FromServer({0x4B, 0x1B, 0x2A, 0x3C, 0x78, 0x79, 0, 0})}, true, 0, {{0, k_Ok}, {1, CanWireLe(2, 4)}}},
         {"its segment: the answer's bytes, last, nothing sent", 0x30014, {{0, {0x00}}}, {}, {}, true, 0,
          {{0, k_Ok}, {1, {0x02}}, {2, {0x02}}, {3, {0x78, 0x79}}}}},
        {{"the initiate of a segmented read", 0x30012, object, {initiateUpload},
          {FromServer({0x41, 0x1B, 0x2A, 0x3C, 0x0A, 0, 0, 0})}, true, 0, {{1, CanWireLe(10, 4)}}},
         {"a segment with the other toggle: aborted with code 0", 0x30014, {{0, {0x00}}},
          {ToServer({0x60, 0, 0, 0, 0, 0, 0, 0}), abortWithoutCode},
          {FromServer({0x10, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}), k_CanWireSilence}, false, k_Error_Internal, {{0, k_Ok}}}},
        {{"the initiate of a segmented write: the size", 0x30013, with(object, {{4, CanWireLe(10, 4)}}),
          {ToServer({0x21, 0x1B, 0x2A, 0x3C, 0x0A, 0, 0, 0})}, {k_Uploaded}, true, 0, {{0, k_Ok}}},
         {"its first segment: seven bytes, toggle 0", 0x30015, {{0, {0x07}}, {1, {0x00}}, {2, k_SegmentA}},
          {ToServer({0x00, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7})}, {FromServer({0x20, 0, 0, 0, 0, 0, 0, 0})}, true, 0,
          {{0, k_Ok}, {1, {0x07}}, {2, {0x00}}}},
         {"its last segment: three bytes, toggle 1, last", 0x30015, {{0, {0x03}}, {1, {0x03}}, {2, k_SegmentB}},
          {ToServer({0x19, 0xB1, 0xB2, 0xB3, 0, 0, 0, 0})}, {FromServer({0x30, 0, 0, 0, 0, 0, 0, 0})}, true, 0,
          {{0, k_Ok}, {1, {0x03}}, {2, {0x01}}}}},
        {{"an abort: the general abort of the object", 0x30016, with(object, {{4, CanWireLe(0x11223344, 4)}}),
          {k_GeneralAbort}, {k_CanWireSilence}, false, 0x08000000, {}}},
        {{"NMT on network 0: node and specifier", 0x3000E, {{0, network0}, {1, {0x07}}, {2, {0x81}}},
          {Frame(0x000, {0x81, 0x07})}, {k_CanWireSilence}, true, 0, {{0, k_Ok}}}},
        {{"NMT on network 7: the one-byte request of node 7 in 0x1F82", 0x3000E, {{0, CanWireLe(7, 2)}, {1, {0x07}}, {2, {0x81}}},
          {ToServer({0xE0, 0x07, 0x00, 0x7F, 0, 0, 0, 0}), ToServer({0x2F, 0x82, 0x1F, 0x07, 0x06, 0, 0, 0})},
          {FromServer({0xE0, 0x07, 0x00, 0x7F, 0, 0, 0, 0}), FromServer({0x60, 0x82, 0x1F, 0x07, 0, 0, 0, 0})}, true, 0, {{0, k_Ok}}}},
        // Start remote node asks 0x1F82 for 5 (operational), stop remote node for 4 (stopped).
        {{"NMT on network 7: start remote node, request 5", 0x3000E, {{0, CanWireLe(7, 2)}, {1, {0x07}}, {2, {0x01}}},
          {ToServer({0xE0, 0x07, 0x00, 0x7F, 0, 0, 0, 0}), ToServer({0x2F, 0x82, 0x1F, 0x07, 0x05, 0, 0, 0})},
          {FromServer({0xE0, 0x07, 0x00, 0x7F, 0, 0, 0, 0}), FromServer({0x60, 0x82, 0x1F, 0x07, 0, 0, 0, 0})}, true, 0, {{0, k_Ok}}}},
        {{"NMT on network 7: stop remote node, request 4", 0x3000E, {{0, CanWireLe(7, 2)}, {1, {0x07}}, {2, {0x02}}},
          {ToServer({0xE0, 0x07, 0x00, 0x7F, 0, 0, 0, 0}), ToServer({0x2F, 0x82, 0x1F, 0x07, 0x04, 0, 0, 0})},
          {FromServer({0xE0, 0x07, 0x00, 0x7F, 0, 0, 0, 0}), FromServer({0x60, 0x82, 0x1F, 0x07, 0, 0, 0, 0})}, true, 0, {{0, k_Ok}}}},
        {{"a CAN frame", 0x30020, {{0, network0}, {1, CanWireLe(0x1A5, 2)}, {2, CanWireLe(3, 2)}, {3, {0xC1, 0xC2, 0xC3, 0xC4}}},
          {Frame(0x1A5, {0xC1, 0xC2, 0xC3})}, {k_CanWireSilence}, true, 0, {{0, k_Ok}}}},
        {{"a CAN frame on network 7: refused", 0x30020, {{0, CanWireLe(7, 2)}, {1, CanWireLe(0x1A5, 2)}, {2, CanWireLe(3, 2)}, {3, {0xC1, 0xC2, 0xC3}}},
          {}, {}, false, k_Error_FunctionNotSupported, {{0, k_Ok}}}},
        {{"a requested CAN frame", 0x30021, {{0, network0}, {1, CanWireLe(0x2B6, 2)}, {2, CanWireLe(4, 2)}},
          {Remote(0x2B6, 4)}, {Frame(0x2B6, {0xD1, 0xD2, 0xD3, 0xD4})}, true, 0, {{0, k_Ok}, {1, {0xD1, 0xD2, 0xD3, 0xD4}}}}},
        {{"a CAN frame read", 0x30022, {{0, network0}, {1, CanWireLe(0x3C7, 2)}, {2, CanWireLe(2, 2)}, {3, CanWireLe(200, 4)}},
          {}, {}, true, 0, {{0, k_Ok}, {1, {0xE1, 0xE2}}}, {Frame(0x3C7, {0xE1, 0xE2})}}},
        {{"an LSS frame", 0x30030, {{0, network0}, {1, {0x04, 0x01, 0, 0, 0, 0, 0, 0}}},
          {Frame(0x7E5, {0x04, 0x01, 0, 0, 0, 0, 0, 0})}, {k_CanWireSilence}, true, 0, {{0, k_Ok}}}},
        {{"an LSS answer read", 0x30031, {{0, network0}, {1, CanWireLe(200, 2)}}, {}, {}, true, 0,
          {{0, k_Ok}, {1, {0x44, 0x11, 0x22, 0x33, 0x44, 0, 0, 0}}}, {Frame(0x7E4, {0x44, 0x11, 0x22, 0x33, 0x44, 0, 0, 0})}}},
    };
}
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Families, CANopenGatewayWire,
    ::testing::Values(
        SCanWireFamily{"Vosk", [] { return std::make_unique<CGatewayVoskToCANopen>(); },
                       [](uint32_t id) { return std::unique_ptr<CCommandRoot>(std::make_unique<CCommand_DCS_Vosk>(id)); },
                       DriveCanWireSequences()},
        SCanWireFamily{"Yelvo", [] { return std::make_unique<CGatewayYelvoToCANopen>(); },
                       [](uint32_t id) { return std::unique_ptr<CCommandRoot>(std::make_unique<CCommand_DCS_Yelvo>(id)); },
                       DriveCanWireSequences()},
        SCanWireFamily{"Brel", [] { return std::make_unique<CGatewayBrelToCANopen>(); },
                       [](uint32_t id) { return std::unique_ptr<CCommandRoot>(std::make_unique<CCommand_DCS_Brel>(id)); },
                       BrelCanWireSequences()},
        SCanWireFamily{"Brel2", [] { return std::make_unique<CGatewayBrel2ToCANopen>(); },
                       [](uint32_t id) { return std::unique_ptr<CCommandRoot>(std::make_unique<CCommand_DCS_Brel2>(id)); },
                       Brel2CanWireSequences()}),
    [](const ::testing::TestParamInfo<SCanWireFamily>& info) { return std::string(info.param.name); });

// ---- the ARVO4 reverse gateway: CANopen commands in, ARVO4 device commands out ----

// The wire tables' device (WireTableDevice.h), each line with the node of its command's layer
// parameters where it names one (" @node 5").
class CCanWireNodeNamingDevice final : public test::CWireTableDevice {
public:
    // Lets the base class record and answer the command first, then adds the node to the line it
    // wrote. The result is passed on unchanged, so the gateway sees the same device as without the
    // suffix.
    bool ExecuteCommand(CCommandRoot* command, uint64_t handle, uint64_t transaction) override
    {
        // Tells whether the base class recorded a line for this command. Without the check, a
        // command that leaves no line would add its node to the line of an earlier one, or call
        // back() on an empty list.
        const size_t before = recorder.wire.size();
        const bool result = CWireTableDevice::ExecuteCommand(command, handle, transaction);
        uint8_t node = 0;
        // A command without a NodeId for the device layer keeps its line as it is. The NMT row
        // relies on this: it names its node as an argument and is expected without a suffix.
        if (recorder.wire.size() > before &&
            command->GetLayerParameter(k_Layer_Device, "NodeId", &node, sizeof node, nullptr)) {
            recorder.wire.back() += " @node " + std::to_string(node);
        }
        return result;
    }
};

// The counterpart of SCanWireStep for the other direction: CANopen arguments go in, and the
// expected wire is text, one line per device command. `answers` and `failures` script what the
// device gives back in this step.
struct SReverseWireStep {
    const char* what;
    uint32_t id;
    std::vector<std::pair<int32_t, CanWireBytes>> arguments;
    // With the node suffix where the command carries one, for example "read 0x2A1B/0x3C 4 @node
    // 5". An empty list means that the gateway must settle the command without the device.
    std::vector<std::string> wire;  // the device commands, in order
    bool succeeds;
    uint32_t errorCode;
    std::vector<std::pair<int32_t, CanWireBytes>> returned;
    std::vector<test::SWireAnswer> answers = {};
    std::map<std::string, uint32_t> failures = {};  // a wire line without its node -> the device's code
};
using SReverseWireSequence = std::vector<SReverseWireStep>;

// Turns "read 0x2A1B/0x3C 4 @node 5" into "read 0x2A1B/0x3C 4". The suffix is added after the base
// class has dealt with the command, so the script handed to it must use lines without one.
std::string WithoutNode(const std::string& line)
{
    const size_t at = line.find(" @node ");
    // A line without a suffix comes back unchanged, so the NMT line needs no special case.
    return at == std::string::npos ? line : line.substr(0, at);
}

// Like RunSequence, but with a scripted device in place of the bus. The gateway lasts for the
// sequence, while device and command are made anew for each step.
void RunReverseSequence(const SReverseWireSequence& steps)
{
    // Must outlive the steps, because it gathers CAN segments until the last one and keeps device
    // bytes not yet passed on. Several steps check just that by expecting no device command at
    // all.
    CGatewayCANopenToArvo4 gateway;
    for (const SReverseWireStep& step : steps) {
        SCOPED_TRACE(::testing::Message() << "command " << step.id << ": " << step.what);
        // A new device starts with an empty record, so the wire can be compared whole, without the
        // offset RunSequence needs. It also confines scripted answers and failures to their own
        // step.
        CCanWireNodeNamingDevice device;
        // The row describes the device's side of the step. Its wire starts empty and is filled
        // below with the lines stripped of their node.
        test::SAnsweredWireRow row{step.id, {}, {}, {}, step.answers, step.failures};
        for (const std::string& line : step.wire) {
            row.wire.push_back(WithoutNode(line));
        }
        device.Script(row);
        CCommand_PS_CANopen command;
        // A fatal check ends this function only: the rest of the sequence is dropped, and the test
        // goes on with the next sequence.
        ASSERT_TRUE(command.InitCommand(step.id));
        for (const auto& [index, bytes] : step.arguments) {
            SetBytes(command, index, bytes);
        }
        EXPECT_EQ(gateway.ProcessCommand(&command, &device, 1, 0), step.succeeds) << std::hex << ErrorCode(command);
        EXPECT_EQ(ErrorCode(command), step.errorCode) << std::hex << ErrorCode(command);
        // Compared with the unstripped lines of the step, so a command sent to the wrong node
        // fails here although the script did not look at the node.
        EXPECT_EQ(device.recorder.wire, step.wire);
        for (const auto& [index, bytes] : step.returned) {
            EXPECT_EQ(ReturnedBytes(command, index), bytes) << "return value " << index;
        }
    }
    // As in the other direction, a sequence must finish the transfer it starts, here with the last
    // CAN segment or a failed upload.
    EXPECT_FALSE(gateway.IsLocked());
}

// The reverse commands name COB-IDs instead of a node: 0x605 as four bytes is 05 06 00 00. No
// other argument of the SDO rows holds the node, so the 5 in "@node 5" has to come from these. The
// abort row passes the client's COB-ID alone.
const CanWireBytes k_ReverseClient = CanWireLe(0x600 + k_CanWireNode, 4);
// 0x585, given as an argument and expected back as return value 0 in the upload and download
// answers.
const CanWireBytes k_ReverseServer = CanWireLe(0x580 + k_CanWireNode, 4);
// Flags are four bytes wide here, unlike the one-byte counts of unused bytes next to them, so a
// flag and a count cannot stand in for each other.
const CanWireBytes k_False = CanWireLe(0, 4);  // a flag of the CANopen commands
const CanWireBytes k_True = CanWireLe(1, 4);

// clang-format off
SReverseWireStep ReverseDownload(const char* what, bool expedited, bool sized, uint8_t unused, CanWireBytes data,
                                 std::vector<std::string> wire, bool ok, uint32_t code,
                                 std::map<std::string, uint32_t> failures = {})
{
    // Command 1 with its eight arguments. `unused` counts the bytes at the end of the data that do
    // not belong to the value: 2 with 0F 01 AA BB leaves 0F 01, which the device line shows as
    // 0x010F. `code` is expected twice, as the command's error code and as return value 3, for a
    // refusal by the gateway as well as one by the device.
    return {what, 1,
            {{0, k_ReverseClient}, {1, k_ReverseServer}, {2, CanWireLe(expedited, 4)}, {3, CanWireLe(sized, 4)}, {4, {unused}},
             {5, k_Index}, {6, k_Sub}, {7, std::move(data)}},
            std::move(wire), ok, code,
            {{0, k_ReverseServer}, {1, k_Index}, {2, k_Sub}, {3, CanWireLe(code, 4)}}, {}, std::move(failures)};
}

// Command 3. The caller lists only the return values that vary: 1 expedited, 2 size indicated, 3
// unused bytes and 6 the data. The server's COB-ID and the code are the same in form for each
// upload and are added here.
SReverseWireStep ReverseUpload(const char* what, std::vector<std::string> wire, bool ok, uint32_t code,
                               std::vector<std::pair<int32_t, CanWireBytes>> returned,
                               std::vector<test::SWireAnswer> answers, std::map<std::string, uint32_t> failures = {})
{
    // `returned` was taken by value, so adding to it does not touch the caller's list. The
    // position at the front only keeps the order of the checks by index; each pair names its own
    // index.
    returned.insert(returned.begin(), {0, k_ReverseServer});
    returned.emplace_back(7, CanWireLe(code, 4));
    return {what, 3, {{0, k_ReverseClient}, {1, k_ReverseServer}, {2, k_Index}, {3, k_Sub}}, std::move(wire), ok, code,
            std::move(returned), std::move(answers), std::move(failures)};
}

// A read that the device refuses with `code`, and whether the gateway tries the segmented read then.
SReverseWireSequence ReverseFallback(uint32_t code, bool triesSegmented)
{
    // The gateway asks for four bytes, the most an expedited answer can hold. The text must match
    // the device's line exactly, because it also serves as the key of the scripted failure.
    const std::string read = "read 0x2A1B/0x3C 4";
    const std::string initiate = "InitiateSegmentedRead index=0x2A1B subIndex=0x3C dataSize=0x00000000";
    // The expected wire carries the node and the failure keys below do not, so the suffix is
    // joined on here and kept out of `read`.
    std::vector<std::string> wire{read + " @node 5"};
    std::map<std::string, uint32_t> failures{{read, code}};
    uint32_t outcome = code;
    // The retry adds one line to the wire and one failure to the script. Without it the first code
    // is the final answer and the read is the only device command.
    if (triesSegmented) {
        wire.push_back(initiate + " @node 5");
        // Failing the initiate as well ends the transfer at once, so no segment steps are needed.
        // The outcome also shows which code wins: for 0x0F00FFC2 the answer must be 0x06020000.
        // When both codes are 0x06020000, the second wire line alone proves the retry.
        failures[initiate] = 0x06020000;  // the segmented read fails too: its code is the answer
        outcome = 0x06020000;
    }
    return {ReverseUpload(triesSegmented ? "refused: the segmented read is tried" : "refused: no segmented read",
                          wire, false, outcome, {{1, k_False}}, {}, failures)};
}

std::vector<SReverseWireSequence> Arvo4ReverseSequences()
{
    // CAN segments and device segments need not line up. In the download, 7 bytes are held back
    // and the last frame, with 4 of 7 unused, adds 3, so the device gets one segment of 10. In the
    // upload the device gives 4 bytes and then 6: the first CAN segment takes the 4 and 3 of the
    // 6, and the other 3 form the last one without a device command. The fallback codes sit on
    // both sides of each limit, such as 0x05040004 and 0x05040005.
    return {
        {ReverseDownload("expedited, 2 bytes indicated", true, true, 2, {0x0F, 0x01, 0xAA, 0xBB},
                         {"write 0x2A1B/0x3C 2 := 0x010F @node 5"}, true, 0)},
        {ReverseDownload("expedited, 1 byte indicated", true, true, 3, {0x0F, 0xAA, 0xBB, 0xCC},
                         {"write 0x2A1B/0x3C 1 := 0x0F @node 5"}, true, 0)},
        {ReverseDownload("expedited without size: the four bytes", true, false, 0, {0xD4, 0xC3, 0xB2, 0xA1},
                         {"write 0x2A1B/0x3C 4 := 0xA1B2C3D4 @node 5"}, true, 0)},
        {ReverseDownload("expedited, 0 bytes indicated: refused before the device", true, true, 4, {0, 0, 0, 0},
                         {}, false, k_Error_BadParameter)},
        {ReverseDownload("expedited, refused by the device", true, true, 2, {0x0F, 0x01, 0, 0},
                         {"write 0x2A1B/0x3C 2 := 0x010F @node 5"}, false, 0x06070010,
                         {{"write 0x2A1B/0x3C 2 := 0x010F", 0x06070010}})},
        // A segmented download of 10 bytes: the CAN segments are gathered into one device segment.
        {ReverseDownload("segmented: the size", false, true, 0, CanWireLe(10, 4),
                         {"InitiateSegmentedWrite index=0x2A1B subIndex=0x3C dataSize=0x0000000A @node 5"}, true, 0),
         {"a first CAN segment: kept", 2,
          {{0, k_ReverseClient}, {1, k_ReverseServer}, {2, k_False}, {3, {0}}, {4, k_False}, {5, k_SegmentA}},
          {}, true, 0, {{0, k_ReverseServer}, {1, k_False}, {2, CanWireLe(0, 4)}}},
         {"the last CAN segment: the whole goes as the device's last segment", 2,
          {{0, k_ReverseClient}, {1, k_ReverseServer}, {2, k_True}, {3, {4}}, {4, k_True}, {5, {0xB1, 0xB2, 0xB3, 0, 0, 0, 0}}},
          {"SegmentedWrite controlByte=0x02 data={A1 A2 A3 A4 A5 A6 A7 B1 B2 B3} @node 5"}, true, 0,
          {{0, k_ReverseServer}, {1, k_True}, {2, CanWireLe(0, 4)}},
          {{"SegmentedWrite", "dataWritten", CanWireLe(10, 4)}}}},
        {ReverseUpload("an expedited read: four bytes asked for, the device's bytes given", {"read 0x2A1B/0x3C 4 @node 5"}, true, 0,
                       {{1, k_True}, {2, k_False}, {6, {0x11, 0x22, 0, 0}}}, {{"0x2A1B/0x3C", "data", {0x11, 0x22}}})},
        // A segmented upload of 10 bytes: the device's initiate brings four, its segment six. The
        // answer indicates no size, the initiate's bytes are kept for the first CAN segment.
        {ReverseUpload("refused expedited: the segmented read", {"read 0x2A1B/0x3C 4 @node 5",
                        "InitiateSegmentedRead index=0x2A1B subIndex=0x3C dataSize=0x00000000 @node 5"}, true, 0,
                       {{1, k_False}, {2, k_False}, {3, {0}}, {6, CanWireLe(0, 4)}},
                       {{"InitiateSegmentedRead", "completeSize", CanWireLe(10, 4)},
                        {"InitiateSegmentedRead", "dataRead", CanWireLe(4, 4)},
                        {"InitiateSegmentedRead", "data", {0xA1, 0xA2, 0xA3, 0xA4}}},
                       {{"read 0x2A1B/0x3C 4", 0x0F00FFC2}}),
         {"the first CAN segment: the device's segment fills it", 4, {{0, k_ReverseClient}, {1, k_ReverseServer}, {2, k_False}},
          {"SegmentedRead controlByte=0x00 dataSize=0x00000000 @node 5"}, true, 0,
          {{0, k_ReverseServer}, {1, k_False}, {2, {0}}, {3, k_False}, {4, k_SegmentA}, {5, CanWireLe(0, 4)}},
          {{"SegmentedRead", "dataRead", CanWireLe(6, 4)}, {"SegmentedRead", "data", {0xA5, 0xA6, 0xA7, 0xB1, 0xB2, 0xB3}},
           {"SegmentedRead", "controlByte", {0x02}}}},
         {"the last CAN segment: from what is kept", 4, {{0, k_ReverseClient}, {1, k_ReverseServer}, {2, k_True}},
          {}, true, 0, {{0, k_ReverseServer}, {1, k_True}, {2, {4}}, {3, k_True}, {4, k_SegmentB}, {5, CanWireLe(0, 4)}}}},
        // The codes on which a refused expedited read is tried segmented: any but none, the
        // toggle error and the SDO protocol errors 0x05040000 to 0x05040004.
        ReverseFallback(0x0F00FFC2, true),
        ReverseFallback(0x06020000, true),
        ReverseFallback(0x0503FFFF, true),
        ReverseFallback(0x05030000, false),
        ReverseFallback(0x05030001, true),
        ReverseFallback(0x05040000, false),
        ReverseFallback(0x05040004, false),
        ReverseFallback(0x05040005, true),
        {{"an abort: object and code to the node", 5, {{0, k_ReverseClient}, {1, k_Index}, {2, k_Sub}, {3, CanWireLe(0x08000020, 4)}},
          {"AbortTransfer index=0x2A1B subIndex=0x3C abortCode=0x08000020 @node 5"}, true, 0, {}}},
        {{"NMT: node and specifier", 16, {{0, {0x81}}, {1, {0x07}}},
          {"SendNMTService nodeIdentifier=0x0007 commandSpecifier=0x0081"}, true, 0, {}}},
    };
}
// clang-format on

TEST(CANopenToArvo4Wire, EachCommandPutsItsDeviceCommandsOnTheWireAndAnswersWithTheirOutcome)
{
    // Each sequence gets its own gateway in RunReverseSequence, so their order does not matter and
    // a new one can be added anywhere in the table.
    for (const SReverseWireSequence& sequence : Arvo4ReverseSequences()) {
        RunReverseSequence(sequence);
    }
}

}  // namespace
}  // namespace arvo
