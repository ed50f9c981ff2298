// tests/ethercat/EscRegisterWordsTest.cpp
//
// The words of the one datagram a register command of the ARVO3, PELIRA and ARVO4 EtherCAT
// gateways hands the protocol stack (command code, index, slave address, offset, length, the
// flags word, data and working counter) and what the gateway takes back from the answer: its
// length word, its data and its error. The stack below is a stand-in that answers with a length
// and data of its own, so that a length or data taken from the request instead shows.
#include "ethercat/dcs_ps/GatewayArvo3ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayArvo4ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayPeliraToEtherCAT.h"

#include "catalogue/Command_DCS_Arvo3.h"
#include "catalogue/Command_DCS_Arvo4.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/ParameterSet.h"
#include "support/CommandValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ErrorCode;
using testing::Returned;
using testing::ReturnedBytes;

// The eight words of a physical datagram command, as handed down or as answered.
struct SDatagramWords {
    uint32_t id = 0;
    uint8_t cmd = 0;
    uint8_t idx = 0;
    uint16_t adp = 0;
    uint16_t ado = 0;
    uint16_t len = 0;
    uint16_t flags = 0;  // C, NEXT, IRQ
    Bytes data;
    uint16_t workingCounter = 0;

    bool operator==(const SDatagramWords&) const = default;
};

void PrintTo(const SDatagramWords& words, std::ostream* out)
{
    *out << std::hex << "{id 0x" << words.id << ", CMD " << unsigned{words.cmd} << ", IDX 0x" << unsigned{words.idx}
         << ", ADP 0x" << words.adp << ", ADO 0x" << words.ado << ", LEN 0x" << words.len << ", flags 0x"
         << words.flags << ", DATA {";
    for (const uint8_t byte : words.data) {
        *out << " " << unsigned{byte};
    }
    *out << " }, WKC " << words.workingCounter << "}";
}

template <class Value>
Value DatagramWord(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof value);
    return value;
}

// The protocol stack below the gateway: writes down each datagram command's words and answers
// with the words of `answer` (its index is the request's), or fails with `failure`.
class CDatagramAnsweringStack final : public CLayerManagerBase {
public:
    CDatagramAnsweringStack() : CLayerManagerBase(0) { SetLayer(k_Layer_Protocol); }

    SDatagramWords answer;
    uint32_t failure = 0;
    std::vector<SDatagramWords> requests;

    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        SDatagramWords request;
        request.id = command->GetCommandId();
        request.cmd = DatagramWord<uint8_t>(*command, 0);
        request.idx = DatagramWord<uint8_t>(*command, 1);
        request.adp = DatagramWord<uint16_t>(*command, 2);
        request.ado = DatagramWord<uint16_t>(*command, 3);
        request.len = DatagramWord<uint16_t>(*command, 4);
        request.flags = DatagramWord<uint16_t>(*command, 5);
        request.data.resize(command->GetParameterLength(6));
        if (!request.data.empty()) {
            command->GetParameterData(6, request.data.data(), static_cast<uint32_t>(request.data.size()));
        }
        request.workingCounter = DatagramWord<uint16_t>(*command, 7);
        requests.push_back(request);

        Return(*command, 0, answer.cmd);
        Return(*command, 1, request.idx);
        Return(*command, 2, answer.adp);
        Return(*command, 3, answer.ado);
        Return(*command, 4, answer.len);
        Return(*command, 5, answer.flags);
        command->SetReturnParameterData(6, answer.data.data(), static_cast<uint32_t>(answer.data.size()));
        Return(*command, 7, answer.workingCounter);
        CErrorInfo errorInfo;
        if (failure != 0) {
            errorInfo.SetErrorCode(failure);
        }
        command->SetStatus(failure == 0, &errorInfo);
        return failure == 0;
    }

private:
    template <class Value>
    static void Return(CCommandRoot& command, int32_t index, Value value)
    {
        command.SetReturnParameterData(index, &value, sizeof value);
    }
};

struct SEscFamily {
    const char* name;
    std::function<std::unique_ptr<CGatewayDCStoEtherCAT>()> make;
    std::function<std::unique_ptr<CCommandRoot>(uint32_t)> command;
    uint32_t readRegister;
    uint32_t writeRegister;
};

const SEscFamily k_EscFamilies[] = {
    {"ARVO3", [] { return std::make_unique<CGatewayArvo3ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo3>(id); }, 0x50020, 0x50021},
    {"PELIRA", [] { return std::make_unique<CGatewayPeliraToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Pelira>(id); }, 0x60020, 0x60021},
    {"ARVO4", [] { return std::make_unique<CGatewayArvo4ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo4>(id); }, 0x70050, 0x70051},
};

// One register command, the datagram it must hand down (its index aside) and what it returns.
struct SRegisterCase {
    const char* what;
    bool write;
    const char* setting;  // "StationId" or "PositionAddr"
    uint16_t slave;
    uint16_t address;
    uint16_t length;
    Bytes data;  // of a write
    SDatagramWords request;
    SDatagramWords answer;
    uint32_t failure;
    uint16_t lengthDone;  // "lengthRead" or "lengthWritten"
    Bytes dataRead;       // "data" of a read
};

// The answers carry another LEN, ADP, ADO and data than the request, so that each return value
// shows which word it came from.
const SRegisterCase k_RegisterCases[] = {
    {"a read by station id", false, "StationId", 0x1234, 0x0910, 4, {},
     {0x40004, 4, 0, 0x1234, 0x0910, 4, 0, {0xBA, 0xBA, 0xBA, 0xBA}, 0},
     {0, 4, 0, 0x1234, 0x0910, 3, 0, {0x11, 0x22, 0x33, 0x44}, 1}, 0, 3, {0x11, 0x22, 0x33, 0x44}},
    {"a read by position", false, "PositionAddr", 0xFFFE, 0x0130, 2, {},
     {0x40001, 1, 0, 0xFFFE, 0x0130, 2, 0, {0xBA, 0xBA}, 0},
     {0, 1, 0, 0xFFFF, 0x0130, 5, 0, {0x04, 0x00}, 1}, 0, 5, {0x04, 0x00}},
    {"a write by station id, its data padded to the length", true, "StationId", 0x1001, 0x0120, 4, {0xA1, 0xB2},
     {0x40005, 5, 0, 0x1001, 0x0120, 4, 0, {0xA1, 0xB2, 0x00, 0x00}, 0},
     {0, 5, 0, 0x1001, 0x0120, 7, 0, {0xA1, 0xB2, 0x00, 0x00}, 1}, 0, 7, {}},
    {"a write by position, its data cut to the length", true, "PositionAddr", 0x0000, 0x0010, 2,
     {0x34, 0x12, 0x56},
     {0x40002, 2, 0, 0x0000, 0x0010, 2, 0, {0x34, 0x12}, 0},
     {0, 2, 0, 0x0001, 0x0010, 1, 0, {0x34, 0x12}, 1}, 0, 1, {}},
    {"a read with a shorter answer, padded with zeros", false, "StationId", 0x1002, 0x0500, 4, {},
     {0x40004, 4, 0, 0x1002, 0x0500, 4, 0, {0xBA, 0xBA, 0xBA, 0xBA}, 0},
     {0, 4, 0, 0x1002, 0x0500, 2, 0, {0x5A, 0x6B}, 1}, 0, 2, {0x5A, 0x6B, 0x00, 0x00}},
    {"a failed read: the stack's code, LEN and data as the exchange left them", false, "StationId", 0x1003,
     0x0134, 2, {},
     {0x40004, 4, 0, 0x1003, 0x0134, 2, 0, {0xBA, 0xBA}, 0},
     {0, 4, 0, 0x1003, 0x0134, 6, 0, {0x7C, 0x8D}, 0}, 0x0503000A, 6, {0x7C, 0x8D}},
    {"a failed write: the stack's code and LEN", true, "PositionAddr", 0xFFFF, 0x0120, 2, {0x02, 0x00},
     {0x40002, 2, 0, 0xFFFF, 0x0120, 2, 0, {0x02, 0x00}, 0},
     {0, 2, 0, 0x0000, 0x0120, 9, 0, {}, 0}, 0x05030005, 9, {}},
};

class EscRegisterWords : public ::testing::TestWithParam<SEscFamily> {};

TEST_P(EscRegisterWords, EachRegisterCommandHandsDownItsDatagramAndTakesBackTheAnswersWords)
{
    const SEscFamily& family = GetParam();
    for (const SRegisterCase& row : k_RegisterCases) {
        SCOPED_TRACE(row.what);
        const std::unique_ptr<CGatewayDCStoEtherCAT> gateway = family.make();
        gateway->GetSettings()->AddParameter(row.setting, &row.slave, sizeof row.slave, 0);
        CDatagramAnsweringStack stack;
        stack.answer = row.answer;
        stack.failure = row.failure;

        auto command = family.command(row.write ? family.writeRegister : family.readRegister);
        testing::Set(*command, 0, row.address);
        testing::Set(*command, 1, row.length);
        if (row.write) {
            testing::SetBytes(*command, 2, row.data);
        }
        EXPECT_EQ(command->ExecuteThrough(gateway.get(), nullptr, &stack, 0x40001, 0), row.failure == 0);

        ASSERT_EQ(stack.requests.size(), 1u);
        SDatagramWords expected = row.request;
        expected.idx = stack.requests[0].idx;  // the family's next index: see below
        EXPECT_EQ(stack.requests[0], expected);
        EXPECT_GE(stack.requests[0].idx, 0x80);
        EXPECT_EQ(ErrorCode(*command), row.failure);
        EXPECT_EQ(Returned<uint32_t>(*command, 0), row.failure) << "errorCode";
        EXPECT_EQ(Returned<uint16_t>(*command, 1), row.lengthDone) << "the LEN word of the answer";
        if (!row.write) {
            EXPECT_EQ(ReturnedBytes(*command, 2), row.dataRead) << "the DATA of the answer";
        }
        EXPECT_FALSE(gateway->IsLocked());
    }
}

TEST_P(EscRegisterWords, SuccessiveRegisterDatagramsCarryTheFamilysSuccessiveIndices)
{
    const SEscFamily& family = GetParam();
    const std::unique_ptr<CGatewayDCStoEtherCAT> gateway = family.make();
    const uint16_t station = 0x1001;
    gateway->GetSettings()->AddParameter("StationId", &station, sizeof station, 0);
    CDatagramAnsweringStack stack;
    stack.answer = {0, 4, 0, station, 0x0130, 2, 0, {0x02, 0x00}, 1};
    for (int i = 0; i < 300; ++i) {  // more than once round the indices
        auto command = family.command(family.readRegister);
        testing::Set(*command, 0, uint16_t{0x0130});
        testing::Set(*command, 1, uint16_t{2});
        ASSERT_TRUE(command->ExecuteThrough(gateway.get(), nullptr, &stack, 0x40001, 0));
    }
    for (size_t i = 1; i < stack.requests.size(); ++i) {
        const uint8_t previous = stack.requests[i - 1].idx;
        EXPECT_EQ(stack.requests[i].idx, previous == 0xFF ? 0x80 : previous + 1) << "datagram " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EscRegisterWords, ::testing::ValuesIn(k_EscFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo
