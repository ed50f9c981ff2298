// tests/gateways/WireTableInfoteamSerialTest.cpp
//
// What each device-layer command of the BREL gateway to the INFOTEAM stack hands the stack: the
// opcode package (opcode, request bytes field by field, the keep-lock flag) or the raw package,
// and what it makes of the controller's answer (result, error code, return values), and which
// further commands of the stack follow (the end of a transfer, the refusal of an answer). Arguments
// differ from each other so that two swapped fields show; a segmented transfer is a sequence of
// steps on one gateway, as the application layer runs it. A success that lacks the bytes its
// request asked for (the code alone, a write's answer) is refused as bad data on every command;
// the code alone stays the answer of a controller that refuses.
#include "gateways/dcs_ps/GatewayBrelToInfoteamSerial.h"

#include "catalogue/Command_DCS_Brel.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "gateways/SerialWireBytes.h"
#include "ps/GatewayInfoteamSerialToI.h"
#include "support/TableRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace arvo {
namespace {

using InfoteamBytes = std::vector<uint8_t>;
using serial_wire::SerialWireAnswer;
using serial_wire::SerialWireLe;

// Every step that expects this code also lists the refuse command in its after field, because an
// answer of the wrong length is turned down towards the stack as well as reported to the caller. A
// controller that refuses with its own code is the other case: the caller gets that code and no
// refuse command follows.
constexpr uint32_t kInfoteamWireBadData = k_Error_InfoteamBadData;
// The fake stack sets this code itself when a step has no answer. The step with std::nullopt
// expects it back unchanged, with neither a refuse nor an abort command after it.
constexpr uint32_t kInfoteamWireStackFailure = k_Error_InfoteamBadCrc;
// Stands for the controller's own error code in the rows where it refuses. Those rows expect it
// twice, as the error code of the command and as the four bytes of return value 0, so a gateway
// that filled just one of the two would fail.
constexpr uint32_t kInfoteamWireRefusal = 0x06020000;
// For this command the fake reads the type from parameter 4, the opcode from 5, the data from 6
// and the keep-lock flag from 7, and puts the answer into return value 3.
constexpr uint32_t kInfoteamWireOpCode = k_Command_InfoteamSerialOpCodeProtocol;
// A raw package has no separate type or opcode: its data is parameter 4 and its answer goes into
// return value 2.
constexpr uint32_t kInfoteamWireRaw = k_Command_InfoteamSerialProtocol;
// Recorded by its id alone; the rows expect it where a segmented transfer ends, be it by the last
// segment or by a failure.
constexpr uint32_t kInfoteamWireAbort = k_Command_InfoteamSerialAbortProtocol;
// Recorded by its id alone; where an abort is expected too, this one comes first.
constexpr uint32_t kInfoteamWireRefuse = k_Command_InfoteamSerialRefuseAnswer;

// Takes the length from the command, not from the expected value, so the comparison in RunSequence
// covers the length too: a return value of two bytes does not match an expected four-byte zero.
InfoteamBytes InfoteamReturned(const CCommandRoot& command, int32_t index)
{
    // The elements start at zero, so bytes the command does not fill read as zero and not as
    // leftovers.
    InfoteamBytes bytes(command.GetReturnParameterLength(index));
    // data() of an empty vector may be null, so the copy is skipped. The empty result still
    // counts, since the segment answered with code 0 alone expects return value 2 to have no
    // bytes.
    if (!bytes.empty()) {
        command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

// A protocol stack that answers each package with the step's bytes (none: the exchange fails
// with its own code) and keeps what every command that reaches it carried.
class CInfoteamWireStack final : public CLayerManagerBase {
public:
    // One command as it reached the fake. An abort or refuse command fills the id alone and a raw
    // package leaves type, opcode and flag at 0, so a 0 in those fields can also mean that they
    // were not read.
    struct SSent {
        uint32_t id = 0;
        // The size the gateway declares, kept apart from data.size() so that a declared size that
        // disagrees with the bytes handed over shows up.
        uint32_t packageSize = 0;
        uint8_t packageType = 0;
        uint8_t opCode = 0;
        // For an opcode package these are the bytes after type and opcode; for a raw package they
        // are all of its bytes.
        InfoteamBytes data;
        // The rows expect 1 on the requests with opcodes 0x12 to 0x15, the segmented transfers,
        // and 0 on the other opcode packages.
        uint8_t keepLock = 0;
    };

    // The base is built with 0 and then marked as the protocol layer, the level that the gateway
    // under test hands its commands to.
    CInfoteamWireStack() : CLayerManagerBase(0) { SetLayer(k_Layer_Protocol); }
    // Records first and answers second, without judging the request: wrong bytes are found later
    // by RunSequence, which reads the record. The two unnamed arguments play no part in the
    // answer.
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        SSent sent;
        sent.id = command->GetCommandId();
        // The two package commands alone carry request bytes and take an answer. Anything else,
        // such as the abort or the refusal, is recorded by id and succeeds.
        const bool package = sent.id == kInfoteamWireOpCode || sent.id == kInfoteamWireRaw;
        if (package) {
            // The data sits two places further back in an opcode package, since type and opcode
            // come before it at 4 and 5.
            const int32_t dataIndex = sent.id == kInfoteamWireOpCode ? 6 : 4;
            command->GetParameterData(0, &sent.packageSize, sizeof sent.packageSize);
            // The buffer takes the real length of the parameter before the copy. Using packageSize
            // here would be wrong for an opcode package, whose declared size counts two bytes more
            // than its data.
            sent.data.resize(command->GetParameterLength(dataIndex));
            command->GetParameterData(dataIndex, sent.data.data(), static_cast<uint32_t>(sent.data.size()));
            // In a raw package index 4 is the data itself, so reading a type from there would
            // record its first byte as the type.
            if (sent.id == kInfoteamWireOpCode) {
                command->GetParameterData(4, &sent.packageType, 1);
                command->GetParameterData(5, &sent.opCode, 1);
                command->GetParameterData(7, &sent.keepLock, 1);
            }
        }
        // Must stay ahead of the failure return below: the step whose exchange fails still expects
        // its package in the list.
        commands.push_back(sent);
        // A missing answer fails packages alone. An abort or refuse command sent in the same step
        // would still succeed, so the clean-up after a failure is not disturbed by the fake.
        if (package && !answer) {
            CErrorInfo error;
            error.SetErrorCode(kInfoteamWireStackFailure);
            // The code has to travel in the command's status, because the return value says no
            // more than that the exchange failed; RunSequence later expects this code from the
            // outer command.
            command->SetStatus(false, &error);
            return false;
        }
        // The answer holds a value here, since a package without one has returned above. An empty
        // vector is a different thing from no answer and would be passed on as zero bytes.
        if (package) {
            command->SetReturnParameterData(sent.id == kInfoteamWireOpCode ? 3 : 2, answer->data(),
                                            static_cast<uint32_t>(answer->size()));
        }
        // The exchange counts as a success even when the answer carries a controller error.
        // Finding that error in the bytes is the gateway's work, which is what the refusal rows
        // check.
        command->SetStatus(true, nullptr);
        return true;
    }
    // Set by RunSequence before each step and not used up by a package: if a step sent two
    // packages, both would get the same bytes, and the surplus one would show in the list of ids.
    std::optional<InfoteamBytes> answer;
    // In order of arrival, which the test relies on twice: it compares the ids in sequence and
    // takes the first entry for the package.
    std::vector<SSent> commands;
};

// One application command together with the whole of what it should cause. The rows fill the
// fields by position, so inserting or moving a field shifts the meaning of the values in the
// table; two neighbours of like type, such as package and opCode, could be swapped without a
// compile error.
struct SInfoteamStep {
    // Goes into the trace message, so it should tell the step apart from others with the same
    // command id.
    const char* what;
    uint32_t id;
    // Pairs of parameter index and raw bytes, numbers with the low byte first. An index that is
    // not listed is simply not set by the test.
    std::vector<std::pair<int32_t, InfoteamBytes>> arguments;
    std::optional<InfoteamBytes> answer;  // none: the exchange fails in the stack
    uint32_t package;                     // the stack's command the request goes on; 0: nothing is sent
    uint8_t opCode;                       // of an opcode package
    // The expected bytes show padding and cutting as well as order. A write value 0F 01 goes out
    // as 0F 01 00 00, and a fifth value byte is dropped. A segment with control byte 0x05 and data
    // 61 62 is filled with zeros to five data bytes, while one with 0x82 carries exactly two.
    InfoteamBytes request;
    // Compared for opcode packages alone; in the rows with a raw package, or with nothing sent,
    // the 0 is a filler, as it is for opCode.
    uint8_t keepLock;
    std::vector<uint32_t> after;  // the stack's commands that follow the exchange
    // The result of the outer command, not of the exchange: a refused answer gives false although
    // the fake reported success.
    bool succeeds;
    // It is 0 in the steps that succeed. For a raw package it can come from the device's second
    // byte: the answer 01 10 to the run state gives 0x10.
    uint32_t errorCode;
    // Indexes left out are not checked, and an empty list checks nothing. Values can differ from
    // the raw answer: the last segment answers with control byte 0x85 but three data bytes, so the
    // expected control byte is 0x83, the count lowered from 5 to 3 and the top bit kept.
    std::vector<std::pair<int32_t, InfoteamBytes>> returned;
};

using SInfoteamSequence = std::vector<SInfoteamStep>;

// The object part of every object request: port 2, index 0x6064, sub-index 3, node 5.
const InfoteamBytes kInfoteamObject = {0x02, 0x64, 0x60, 0x03, 0x05};
// The same object as kInfoteamObject, seen from the caller's side; the two must be changed
// together. It also has to stay above the table of sequences, which reads it through
// InfoteamObjectArguments while the file's constants are initialised from top to bottom.
const std::vector<std::pair<int32_t, InfoteamBytes>> kInfoteamObjectArguments = {
    {0, {0x02}}, {1, SerialWireLe(0x6064, 2)}, {2, {0x03}}, {3, {0x05}}};

// Gives the four object arguments, with further ones put behind them. Reads call it with nothing;
// writes add index 4, the value or the total length: {{4, {0x0F, 0x01}}} yields five pairs, and
// the request then has the five object bytes followed by the value.
std::vector<std::pair<int32_t, InfoteamBytes>> InfoteamObjectArguments(
    std::vector<std::pair<int32_t, InfoteamBytes>> more = {})
{
    // Works on a copy, as the shared arguments serve many rows.
    std::vector<std::pair<int32_t, InfoteamBytes>> arguments = kInfoteamObjectArguments;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Expected when the exchange worked but its answer has the wrong length. Like the two lists below,
// it must be defined before the table that copies it.
const std::vector<uint32_t> kInfoteamRefused = {kInfoteamWireRefuse};
// Expected after the last segment and also when the controller refuses the initiate. In both cases
// the transfer is over and nothing else would release it.
const std::vector<uint32_t> kInfoteamEnded = {kInfoteamWireAbort};
// A wrong answer inside a segmented transfer needs both steps. The order is part of the
// expectation, since the ids are compared as a sequence.
const std::vector<uint32_t> kInfoteamRefusedAndEnded = {kInfoteamWireRefuse, kInfoteamWireAbort};

// clang-format off
const std::vector<SInfoteamSequence> kInfoteamSequences = {
    // Object reads.
    ARVO_ROW(SInfoteamSequence, {"an object read: port, index, sub-index, node", 0x10010, InfoteamObjectArguments(),
      SerialWireAnswer({0x78, 0x56, 0x34, 0x12}), kInfoteamWireOpCode, 0x10, kInfoteamObject, 0, {}, true, 0,
      {{0, SerialWireLe(0, 4)}, {1, {0x78, 0x56, 0x34, 0x12}}}}),
    ARVO_ROW(SInfoteamSequence, {"an object read the controller refuses with its code alone", 0x10010, InfoteamObjectArguments(),
      SerialWireAnswer({}, kInfoteamWireRefusal), kInfoteamWireOpCode, 0x10, kInfoteamObject, 0, {}, false,
      kInfoteamWireRefusal, {{0, SerialWireLe(kInfoteamWireRefusal, 4)}, {1, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence, {"an object read answered with code 0 alone: a write's answer", 0x10010, InfoteamObjectArguments(),
      SerialWireAnswer(), kInfoteamWireOpCode, 0x10, kInfoteamObject, 0, kInfoteamRefused, false, kInfoteamWireBadData,
      {{0, SerialWireLe(0, 4)}, {1, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence, {"an object read answered with six bytes", 0x10010, InfoteamObjectArguments(),
      SerialWireAnswer({0x78, 0x56}), kInfoteamWireOpCode, 0x10, kInfoteamObject, 0, kInfoteamRefused, false,
      kInfoteamWireBadData, {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence, {"an object read whose exchange fails", 0x10010, InfoteamObjectArguments(),
      std::nullopt, kInfoteamWireOpCode, 0x10, kInfoteamObject, 0, {}, false, kInfoteamWireStackFailure,
      {{0, SerialWireLe(0, 4)}}}),
    // Object writes: the code alone is the answer.
    ARVO_ROW(SInfoteamSequence, {"an object write: the object, then four value bytes", 0x10011,
      InfoteamObjectArguments({{4, {0x0F, 0x01}}}), SerialWireAnswer(), kInfoteamWireOpCode, 0x11,
      {0x02, 0x64, 0x60, 0x03, 0x05, 0x0F, 0x01, 0x00, 0x00}, 0, {}, true, 0, {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence, {"an object write answered as a read", 0x10011,
      InfoteamObjectArguments({{4, {0x0F, 0x01, 0x02, 0x03, 0x04}}}), SerialWireAnswer({0, 0, 0, 0}),
      kInfoteamWireOpCode, 0x11, {0x02, 0x64, 0x60, 0x03, 0x05, 0x0F, 0x01, 0x02, 0x03}, 0, kInfoteamRefused, false,
      kInfoteamWireBadData, {}}),
    ARVO_ROW(SInfoteamSequence, {"an object write the controller refuses", 0x10011,
      InfoteamObjectArguments({{4, {0x0F}}}), SerialWireAnswer({}, kInfoteamWireRefusal), kInfoteamWireOpCode, 0x11,
      {0x02, 0x64, 0x60, 0x03, 0x05, 0x0F, 0x00, 0x00, 0x00}, 0, {}, false, kInfoteamWireRefusal,
      {{0, SerialWireLe(kInfoteamWireRefusal, 4)}}}),
    // A segmented read: the initiate learns the length, the segments carry a control byte.
    ARVO_ROW(SInfoteamSequence,
     {"a segmented read: initiate, the object's length back", 0x10012, InfoteamObjectArguments(),
      SerialWireAnswer(SerialWireLe(300, 4)), kInfoteamWireOpCode, 0x12, kInfoteamObject, 1, {}, true, 0,
      {{0, SerialWireLe(0, 4)}, {1, SerialWireLe(300, 4)}}},
     {"a segment: the port alone", 0x10014, {{0, {0x02}}},
      SerialWireAnswer({0x03, 0x41, 0x42, 0x43}), kInfoteamWireOpCode, 0x14, {0x02}, 1, {}, true, 0,
      {{1, {0x03}}, {2, {0x41, 0x42, 0x43}}}},
     {"the last segment: a count above the bytes that came is lowered", 0x10014, {{0, {0x02}}},
      SerialWireAnswer({0x85, 0x44, 0x45, 0x46}), kInfoteamWireOpCode, 0x14, {0x02}, 1, kInfoteamEnded, true, 0,
      {{1, {0x83}}, {2, {0x44, 0x45, 0x46}}}}),
    ARVO_ROW(SInfoteamSequence,
     {"a segmented read whose initiate is answered with code 0 alone", 0x10012, InfoteamObjectArguments(),
      SerialWireAnswer(), kInfoteamWireOpCode, 0x12, kInfoteamObject, 1, kInfoteamRefusedAndEnded, false,
      kInfoteamWireBadData, {{0, SerialWireLe(0, 4)}, {1, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence,
     {"a segmented read the controller refuses", 0x10012, InfoteamObjectArguments(),
      SerialWireAnswer({}, kInfoteamWireRefusal), kInfoteamWireOpCode, 0x12, kInfoteamObject, 1, kInfoteamEnded, false,
      kInfoteamWireRefusal, {{0, SerialWireLe(kInfoteamWireRefusal, 4)}, {1, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence,
     {"a segmented read: initiate", 0x10012, InfoteamObjectArguments(),
      SerialWireAnswer(SerialWireLe(20, 4)), kInfoteamWireOpCode, 0x12, kInfoteamObject, 1, {}, true, 0,
      {{1, SerialWireLe(20, 4)}}},
     {"a segment answered with code 0 alone, without its control byte", 0x10014, {{0, {0x02}}},
      SerialWireAnswer(), kInfoteamWireOpCode, 0x14, {0x02}, 1, kInfoteamRefusedAndEnded, false, kInfoteamWireBadData,
      {{1, {0x00}}, {2, {}}}}),
    ARVO_ROW(SInfoteamSequence, {"a segment without an initiate: nothing is sent", 0x10014, {{0, {0x02}}},
      SerialWireAnswer({0x81, 0x41}), 0, 0, {}, 0, {}, false, k_Error_FunctionNotSupported, {}}),
    // A segmented write.
    ARVO_ROW(SInfoteamSequence,
     {"a segmented write: initiate with the object's length", 0x10013,
      InfoteamObjectArguments({{4, SerialWireLe(0x0102, 4)}}), SerialWireAnswer(), kInfoteamWireOpCode, 0x13,
      {0x02, 0x64, 0x60, 0x03, 0x05, 0x02, 0x01, 0x00, 0x00}, 1, {}, true, 0, {{0, SerialWireLe(0, 4)}}},
     {"a segment: port, control byte, as many data bytes as it counts", 0x10015,
      {{0, {0x02}}, {1, {0x05}}, {2, {0x61, 0x62}}}, SerialWireAnswer(), kInfoteamWireOpCode, 0x15,
      {0x02, 0x05, 0x61, 0x62, 0x00, 0x00, 0x00}, 1, {}, true, 0, {{0, SerialWireLe(0, 4)}}},
     {"the last segment", 0x10015, {{0, {0x02}}, {1, {0x82}}, {2, {0x63, 0x64}}}, SerialWireAnswer(),
      kInfoteamWireOpCode, 0x15, {0x02, 0x82, 0x63, 0x64}, 1, kInfoteamEnded, true, 0, {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence,
     {"a segmented write the controller refuses at once", 0x10013,
      InfoteamObjectArguments({{4, SerialWireLe(9, 4)}}), SerialWireAnswer({}, kInfoteamWireRefusal),
      kInfoteamWireOpCode, 0x13, {0x02, 0x64, 0x60, 0x03, 0x05, 0x09, 0x00, 0x00, 0x00}, 1, kInfoteamEnded, false,
      kInfoteamWireRefusal, {{0, SerialWireLe(kInfoteamWireRefusal, 4)}}}),
    // NMT, CAN and LSS frames.
    ARVO_ROW(SInfoteamSequence, {"an NMT service: port, node, specifier", 0x1000E,
      {{0, {0x02}}, {1, SerialWireLe(0x0007, 2)}, {2, SerialWireLe(0x0081, 2)}}, SerialWireAnswer(), kInfoteamWireOpCode,
      0x0E, {0x02, 0x07, 0x00, 0x81, 0x00}, 0, {}, true, 0, {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence, {"a CAN frame sent: port, COB-ID, length, eight data bytes", 0x10020,
      {{0, {0x02}}, {1, SerialWireLe(0x0181, 2)}, {2, SerialWireLe(3, 2)}, {3, {0x11, 0x22, 0x33, 0x44}}},
      SerialWireAnswer(), kInfoteamWireOpCode, 0x20,
      {0x02, 0x81, 0x01, 0x03, 0x00, 0x11, 0x22, 0x33, 0x00, 0x00, 0x00, 0x00, 0x00}, 0, {}, true, 0,
      {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence, {"a CAN frame requested: the length at most 8, a request of 54 bytes", 0x10021,
      {{0, {0x02}}, {1, SerialWireLe(0x0281, 2)}, {2, SerialWireLe(20, 2)}},
      SerialWireAnswer({0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8}), kInfoteamWireOpCode, 0x21,
      [] { InfoteamBytes request = {0x02, 0x81, 0x02, 0x08, 0x00}; request.resize(54, 0); return request; }(), 0, {},
      true, 0, {{0, SerialWireLe(0, 4)}, {1, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8}}}}),
    ARVO_ROW(SInfoteamSequence, {"a CAN frame requested, answered with code 0 alone", 0x10021,
      {{0, {0x02}}, {1, SerialWireLe(0x0281, 2)}, {2, SerialWireLe(2, 2)}}, SerialWireAnswer(), kInfoteamWireOpCode, 0x21,
      [] { InfoteamBytes request = {0x02, 0x81, 0x02, 0x02, 0x00}; request.resize(54, 0); return request; }(), 0,
      kInfoteamRefused, false, kInfoteamWireBadData, {{0, SerialWireLe(0, 4)}, {1, {0x00, 0x00}}}}),
    ARVO_ROW(SInfoteamSequence, {"a CAN frame read: port, COB-ID, length, the wait", 0x10022,
      {{0, {0x02}}, {1, SerialWireLe(0x0381, 2)}, {2, SerialWireLe(2, 2)}, {3, SerialWireLe(500, 4)}},
      SerialWireAnswer({0x5A, 0x6B}), kInfoteamWireOpCode, 0x22, {0x02, 0x81, 0x03, 0x02, 0x00, 0xF4, 0x01, 0x00, 0x00},
      0, {}, true, 0, {{1, {0x5A, 0x6B}}}}),
    ARVO_ROW(SInfoteamSequence, {"a CAN frame read answered without the bytes asked for", 0x10022,
      {{0, {0x02}}, {1, SerialWireLe(0x0381, 2)}, {2, SerialWireLe(2, 2)}, {3, SerialWireLe(500, 4)}},
      SerialWireAnswer({0x5A}), kInfoteamWireOpCode, 0x22, {0x02, 0x81, 0x03, 0x02, 0x00, 0xF4, 0x01, 0x00, 0x00},
      0, kInfoteamRefused, false, kInfoteamWireBadData, {}}),
    ARVO_ROW(SInfoteamSequence, {"an LSS frame sent: port, eight bytes", 0x10030, {{0, {0x02}}, {1, {0x04, 0x01}}},
      SerialWireAnswer(), kInfoteamWireOpCode, 0x30, {0x02, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0, {},
      true, 0, {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SInfoteamSequence, {"an LSS frame read: port, the time-out", 0x10031, {{0, {0x02}}, {1, SerialWireLe(0x0064, 2)}},
      SerialWireAnswer({0x44, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}), kInfoteamWireOpCode, 0x31,
      {0x02, 0x64, 0x00}, 0, {}, true, 0, {{1, {0x44, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}}}}),
    ARVO_ROW(SInfoteamSequence, {"an LSS frame read answered with code 0 alone", 0x10031,
      {{0, {0x02}}, {1, SerialWireLe(0x0064, 2)}}, SerialWireAnswer(), kInfoteamWireOpCode, 0x31, {0x02, 0x64, 0x00}, 0,
      kInfoteamRefused, false, kInfoteamWireBadData, {{1, InfoteamBytes(8, 0)}}}),
    ARVO_ROW(SInfoteamSequence, {"an LSS frame read the controller refuses", 0x10031,
      {{0, {0x02}}, {1, SerialWireLe(0x0064, 2)}}, SerialWireAnswer({}, kInfoteamWireRefusal), kInfoteamWireOpCode, 0x31,
      {0x02, 0x64, 0x00}, 0, {}, false, kInfoteamWireRefusal, {{0, SerialWireLe(kInfoteamWireRefusal, 4)}}}),
    // Raw packages: the device's code in their second byte.
    ARVO_ROW(SInfoteamSequence, {"a login: the receive size", 0x10040, {{0, SerialWireLe(0x0101, 2)}},
      InfoteamBytes{0x01, 0x00}, kInfoteamWireRaw, 0, {0x01, 0x01, 0x02, 0x01, 0x01}, 0, {}, true, 0,
      {{0, {0x00}}}}),
    ARVO_ROW(SInfoteamSequence, {"a logout answered with one byte", 0x10041, {}, InfoteamBytes{0x01},
      kInfoteamWireRaw, 0, {0x01, 0x01, 0x00}, 0, kInfoteamRefused, false, kInfoteamWireBadData, {}}),
    ARVO_ROW(SInfoteamSequence, {"a run state the device refuses", 0x10042, {{0, {0x02}}}, InfoteamBytes{0x01, 0x10},
      kInfoteamWireRaw, 0, {0x01, 0x07, 0x01, 0x02}, 0, {}, false, 0x10, {{0, {0x10}}}}),
};
// clang-format on

class InfoteamSerialWire : public ::testing::Test {
protected:
    // Runs the steps on one gateway, because a segment depends on what the initiate before it left
    // there: command 0x10014 succeeds after 0x10012, but alone it sends nothing and gives
    // k_Error_FunctionNotSupported. The checks are EXPECT ones, so a failed step does not stop the
    // steps after it, whose failures may then be mere consequences.
    void RunSequence(const SInfoteamSequence& steps)
    {
        // Built anew for each sequence, so that a transfer left open by one cannot affect the
        // next.
        CGatewayBrelToInfoteamSerial gateway;
        for (const SInfoteamStep& step : steps) {
            // Lives for one turn of the loop, so each failure below is reported with the step it
            // belongs to.
            SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << step.id << ": " << step.what);
            // Without this the first entry would still be the package of the previous step, and
            // the list of ids would grow from step to step.
            m_stack.commands.clear();
            // Overwrites the earlier answer even when the step has none, which is what makes the
            // exchange of that step fail.
            m_stack.answer = step.answer;
            // A new command for each step keeps return values and the error code of an earlier
            // step out of the checks; what carries over between steps is in the gateway.
            CCommand_DCS_Brel command(step.id);
            for (const auto& [index, bytes] : step.arguments) {
                command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
            }
            // Runs the command through the gateway into the fake, so the fake's record is complete
            // once this returns and everything below just reads results.
            EXPECT_EQ(command.ExecuteThrough(&gateway, nullptr, &m_stack, 1, 0), step.succeeds);
            uint32_t code = 0;
            command.GetErrorCode(&code);
            // The code is compared on failure and success alike, so a command that succeeds but
            // leaves an error code behind is caught. The hex text matches the way the codes are
            // written in the table.
            EXPECT_EQ(code, step.errorCode) << std::hex << code;
            // Reduced to ids so that one comparison covers number, kind and order of the commands
            // that reached the stack.
            std::vector<uint32_t> ids;
            for (const CInfoteamWireStack::SSent& sent : m_stack.commands) {
                ids.push_back(sent.id);
            }
            // The package goes in front of the commands that follow it: the last segment of a read
            // becomes opcode package, then abort. With package 0 the list stays as given, and
            // since that step's after is empty, it proves that nothing was sent.
            std::vector<uint32_t> expected = step.after;
            if (step.package != 0) {
                expected.insert(expected.begin(), step.package);
            }
            EXPECT_EQ(ids, expected);
            // front() on an empty vector is undefined, so a missing package skips the field
            // checks; the comparison of ids has reported it by then.
            if (step.package != 0 && !m_stack.commands.empty()) {
                // The package is the first command of a step by the expected order. If something
                // else came first, the mismatch of ids above explains the failures that follow
                // here.
                const CInfoteamWireStack::SSent& sent = m_stack.commands.front();
                EXPECT_EQ(sent.data, step.request);
                // Type, opcode and flag are recorded for opcode packages alone, so checking them
                // on a raw package would compare fillers.
                if (step.package == kInfoteamWireOpCode) {
                    // The request lists the bytes after type and opcode, so two are added: the
                    // five object bytes give a size of 7, and the CAN request of 54 bytes gives
                    // 56.
                    EXPECT_EQ(sent.packageSize, step.request.size() + 2) << "the type and the opcode counted";
                    EXPECT_EQ(sent.packageType, 0xF1);
                    EXPECT_EQ(sent.opCode, step.opCode);
                    EXPECT_EQ(sent.keepLock, step.keepLock);
                } else {
                    // A raw package already holds all its bytes in the request: the login has five
                    // and declares 5.
                    EXPECT_EQ(sent.packageSize, step.request.size());
                }
            }
            // Checked after failures too, where the rows expect such things as a zero value or the
            // controller's code in return value 0.
            for (const auto& [index, bytes] : step.returned) {
                EXPECT_EQ(InfoteamReturned(command, index), bytes) << "return value " << index;
            }
        }
        // Asked once, after the last step, because between the steps of a segmented transfer the
        // keep-lock flag is meant to hold the lock. A sequence added to the table therefore has to
        // run up to its last segment or to a failure that ends the transfer.
        EXPECT_FALSE(gateway.IsLocked()) << "every sequence ends its transfer";
    }

    // Shared by the sequences of the test; RunSequence resets both of its members at each step, so
    // nothing recorded or answered earlier reaches a later one.
    CInfoteamWireStack m_stack;
};

// One test covers the whole table, so a new row needs no further registration. A failing sequence
// does not keep the later ones from running; the trace message tells which step went wrong.
TEST_F(InfoteamSerialWire, EachCommandSendsItsOpcodeAndFieldsAndReadsItsAnswer)
{
    // The sequences do not depend on each other's order, as each gets its own gateway and each
    // step resets the fake.
    for (const SInfoteamSequence& sequence : kInfoteamSequences) {
        RunSequence(sequence);
    }
}

}  // namespace
}  // namespace arvo
