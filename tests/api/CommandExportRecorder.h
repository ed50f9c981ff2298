// tests/api/CommandExportRecorder.h
#pragma once

// Runs command exports against the fake communication model and records what reached it: the
// command id and name, the bytes of every argument, the "NodeId" layer parameter. Every return
// value the command has is answered with a byte pattern of its own, so a test sees exactly which
// bytes of each out-argument the export wrote.
//
// A plain export is described by one row: the export, its command id and name and the widths of
// its arguments and out-arguments as the command tables give them. The row runner makes the
// arguments from the export's own signature (key handle, node, values, out-pointers, code).

#include "api/FakeCommunicationModel.h"

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace arvo::test {

using Bytes = std::vector<uint8_t>;

// The byte pattern of return value k: distinct per value and per byte.
inline Bytes ReturnPattern(int32_t index, uint32_t length)
{
    Bytes bytes(length);
    for (uint32_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(0xA0 + 0x10 * index + i + 1);
    }
    return bytes;
}

// The byte pattern of the caller's argument j.
inline Bytes ArgumentPattern(size_t index, size_t length)
{
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(0x10 * (index + 1) + i + 1);
    }
    return bytes;
}

// What one command brought to the model.
struct RecordedCommand {
    uint32_t id = 0;
    std::string name;
    std::vector<Bytes> inputs;   // every argument the command has, by index, as the export left it
    std::vector<Bytes> returns;  // every return value as the command came, before any answer
    size_t layerSets = 0;
    bool hasNode = false;
    uint8_t nodeByte = 0;
};

// Scripts the fake model per command id and records every command it runs.
class CCommandRecorder {
public:
    using Answer = std::function<bool(CCommandRoot&)>;

    explicit CCommandRecorder(FakeModelScript& script)
    {
        script.commandHandler = [this](CCommandRoot& command) { return Run(command); };
    }

    // An id without its own answer gets the default one.
    void On(uint32_t id, Answer answer) { m_answers[id] = std::move(answer); }
    void SetDefault(Answer answer) { m_default = std::move(answer); }

    const std::vector<RecordedCommand>& Commands() const { return m_commands; }
    std::vector<uint32_t> Ids() const
    {
        std::vector<uint32_t> ids;
        for (const RecordedCommand& command : m_commands) {
            ids.push_back(command.id);
        }
        return ids;
    }
    void Clear() { m_commands.clear(); }

private:
    bool Run(CCommandRoot& command)
    {
        m_commands.push_back(Record(command));
        const auto answer = m_answers.find(command.GetCommandId());
        if (answer != m_answers.end()) {
            return answer->second(command);
        }
        return m_default ? m_default(command) : Finish(command, false, ARVO_E_FUNCTION_NOT_SUPPORTED);
    }

    static RecordedCommand Record(const CCommandRoot& command)
    {
        RecordedCommand record;
        record.id = command.GetCommandId();
        record.name = command.GetName();
        for (int32_t index = 0; command.GetParameterInfo().FindParameter(index) != nullptr; ++index) {
            Bytes bytes(command.GetParameterLength(index));
            if (!bytes.empty()) {
                command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
            }
            record.inputs.push_back(std::move(bytes));
        }
        for (int32_t index = 0; command.GetParameterInfo().FindReturnParameter(index) != nullptr; ++index) {
            Bytes bytes(command.GetReturnParameterLength(index));
            if (!bytes.empty()) {
                command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
            }
            record.returns.push_back(std::move(bytes));
        }
        record.layerSets = command.GetLayerParameterStack().GetCount();
        record.hasNode = command.GetLayerParameter(k_Layer_Device, "NodeId", &record.nodeByte, 1, nullptr);
        return record;
    }

public:
    // Ends a command: its status and, on failure, its code.
    static bool Finish(CCommandRoot& command, bool success, uint32_t failureCode)
    {
        CErrorInfo errorInfo;
        if (!success) {
            errorInfo.SetErrorCode(failureCode);
        }
        command.SetStatus(success, &errorInfo);
        return success;
    }

    // Answers every return value with its pattern (of the length the command defines).
    static Answer Patterned(bool success, uint32_t failureCode = 0)
    {
        return [success, failureCode](CCommandRoot& command) {
            for (int32_t index = 0; command.GetParameterInfo().FindReturnParameter(index) != nullptr; ++index) {
                const Bytes bytes = ReturnPattern(index, command.GetReturnParameterLength(index));
                command.SetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
            }
            return Finish(command, success, failureCode);
        };
    }

    // Answers the given return values (by index) and the outcome.
    template <typename... Values>
    static Answer Returns(bool success, uint32_t failureCode, Values... values)
    {
        return [=](CCommandRoot& command) {
            int32_t index = 0;
            (command.SetReturnParameterData(index++, &values, sizeof values), ...);
            return Finish(command, success, failureCode);
        };
    }

private:
    std::map<uint32_t, Answer> m_answers;
    Answer m_default;
    std::vector<RecordedCommand> m_commands;
};

// The arguments one call of a plain export was given and the out-arguments it wrote.
struct ExportCall {
    ArvoHandle handle = nullptr;
    uint16_t nodeId = 0;
    unsigned int code = 0x5A5A5A5A;
    ArvoBool result = -1;
    std::vector<Bytes> inputs;  // the bytes of each value argument
    struct OutSlot {
        alignas(8) uint8_t bytes[16];
        uint32_t size = 0;
    };
    std::deque<OutSlot> outputs;  // stable addresses for the out-pointers
};

inline constexpr uint8_t k_Untouched = 0xEE;

template <size_t Position, size_t Count, typename Arg>
Arg MakeExportArgument(ExportCall& call)
{
    if constexpr (Position == 0) {
        static_assert(std::is_same_v<Arg, ArvoHandle>, "the key handle comes first");
        return call.handle;
    } else if constexpr (Position == 1) {
        static_assert(std::is_same_v<Arg, uint16_t>, "the node comes second");
        return call.nodeId;
    } else if constexpr (Position + 1 == Count) {
        static_assert(std::is_same_v<Arg, unsigned int*>, "the error code comes last");
        return &call.code;
    } else if constexpr (std::is_pointer_v<Arg>) {
        using Target = std::remove_pointer_t<Arg>;
        static_assert(std::is_arithmetic_v<Target> && sizeof(Target) <= 16, "a fixed-width out-argument");
        ExportCall::OutSlot& slot = call.outputs.emplace_back();
        std::memset(slot.bytes, k_Untouched, sizeof slot.bytes);
        slot.size = sizeof(Target);
        return reinterpret_cast<Arg>(slot.bytes);
    } else {
        static_assert(std::is_arithmetic_v<Arg>, "a fixed-width argument");
        Bytes bytes = ArgumentPattern(call.inputs.size(), sizeof(Arg));
        Arg value{};
        std::memcpy(&value, bytes.data(), sizeof value);
        call.inputs.push_back(std::move(bytes));
        return value;
    }
}

template <typename... Args, size_t... Positions>
ArvoBool CallExportWithPatterns(ArvoBool (*exportFunction)(Args...), ExportCall& call,
                                std::index_sequence<Positions...>)
{
    // Braces evaluate left to right, so the arguments are numbered in their order.
    std::tuple<Args...> arguments{MakeExportArgument<Positions, sizeof...(Args), Args>(call)...};
    return std::apply(exportFunction, arguments);
}

// One plain command export as the command tables describe it.
struct ExportRow {
    const char* exportName;
    uint32_t commandId;
    const char* commandName;
    std::vector<uint32_t> inputWidths;
    std::vector<uint32_t> outputWidths;
    std::function<void(ExportCall&)> invoke;
};

inline void PrintTo(const ExportRow& row, std::ostream* out)
{
    *out << row.exportName;
}

template <typename... Args>
ExportRow Row(const char* exportName, ArvoBool (*exportFunction)(Args...), uint32_t commandId, const char* commandName,
              std::vector<uint32_t> inputWidths, std::vector<uint32_t> outputWidths)
{
    return ExportRow{exportName,
                     commandId,
                     commandName,
                     std::move(inputWidths),
                     std::move(outputWidths),
                     [exportFunction](ExportCall& call) {
                         call.result = CallExportWithPatterns(exportFunction, call, std::index_sequence_for<Args...>{});
                     }};
}

// The name of a row's export, for parameterised test names.
inline std::string RowName(const ::testing::TestParamInfo<ExportRow>& info)
{
    return info.param.exportName;
}

// The opened key handle and the recorder behind the rows of one family.
class CommandExportTest : public ::testing::Test {
protected:
    static constexpr uint16_t k_NodeId = 0x1A2B;  // only the low byte addresses the node

    void SetUp() override
    {
        m_handle = VCS_OpenDevice("ARVO4", "CANopen", "USB", "USB0", nullptr);
        ASSERT_NE(m_handle, nullptr);
    }

    ExportCall Call(const ExportRow& row, ArvoHandle handle)
    {
        ExportCall call;
        call.handle = handle;
        call.nodeId = k_NodeId;
        row.invoke(call);
        return call;
    }

    CFakeModelScope m_fake;
    CCommandRecorder m_recorder{m_fake.script};
    ArvoHandle m_handle = nullptr;
};

// Checks one row: command id and name, node, every argument's bytes and width, every
// out-argument's bytes and width, result and code; for a command that succeeds or fails.
class PlainCommandExport : public CommandExportTest, public ::testing::WithParamInterface<ExportRow> {
protected:
    void CheckRow(bool success, uint32_t failureCode)
    {
        const ExportRow& row = GetParam();
        m_recorder.SetDefault(CCommandRecorder::Patterned(success, failureCode));
        const ExportCall call = Call(row, m_handle);

        EXPECT_EQ(call.result, success ? 1 : 0);
        EXPECT_EQ(call.code, success ? 0u : failureCode);
        ASSERT_EQ(m_recorder.Commands().size(), 1u);
        const RecordedCommand& command = m_recorder.Commands().front();
        EXPECT_EQ(command.id, row.commandId);
        EXPECT_EQ(command.name, row.commandName);
        EXPECT_EQ(command.layerSets, 1u);
        EXPECT_TRUE(command.hasNode);
        EXPECT_EQ(command.nodeByte, k_NodeId & 0xFF);

        ASSERT_EQ(call.inputs.size(), row.inputWidths.size()) << "arguments of the export";
        ASSERT_GE(command.inputs.size(), row.inputWidths.size()) << "arguments of the command";
        for (size_t index = 0; index < row.inputWidths.size(); ++index) {
            const uint32_t width = row.inputWidths[index];
            EXPECT_EQ(call.inputs[index].size(), width) << "argument " << index;
            const Bytes& received = command.inputs[index];
            ASSERT_GE(received.size(), width) << "argument " << index;
            EXPECT_EQ(Bytes(received.begin(), received.begin() + width), call.inputs[index]) << "argument " << index;
            EXPECT_EQ(Bytes(received.begin() + width, received.end()), Bytes(received.size() - width, 0))
                << "argument " << index << " beyond its width";
        }

        ASSERT_EQ(call.outputs.size(), row.outputWidths.size()) << "out-arguments of the export";
        for (size_t index = 0; index < row.outputWidths.size(); ++index) {
            const uint32_t width = row.outputWidths[index];
            const ExportCall::OutSlot& slot = call.outputs[index];
            EXPECT_EQ(slot.size, width) << "out-argument " << index;
            EXPECT_EQ(Bytes(slot.bytes, slot.bytes + width), ReturnPattern(static_cast<int32_t>(index), width))
                << "out-argument " << index;
            EXPECT_EQ(Bytes(slot.bytes + width, slot.bytes + sizeof slot.bytes),
                      Bytes(sizeof slot.bytes - width, k_Untouched))
                << "out-argument " << index << " beyond its width";
        }
    }

    // A key handle that is not open: "Handle not valid", and the out-arguments receive the
    // command's return values as it was built (the catalogue's initial values).
    void CheckInvalidKeyHandle()
    {
        const ExportRow& row = GetParam();
        m_recorder.SetDefault([](CCommandRoot& command) { return CCommandRecorder::Finish(command, false, 1); });
        Call(row, m_handle);
        ASSERT_EQ(m_recorder.Commands().size(), 1u);
        const std::vector<Bytes> initial = m_recorder.Commands().front().returns;
        m_recorder.Clear();

        const ExportCall call = Call(row, reinterpret_cast<ArvoHandle>(0x4FFFF));
        EXPECT_EQ(call.result, 0);
        EXPECT_EQ(call.code, ARVO_E_HANDLE_NOT_VALID);
        EXPECT_TRUE(m_recorder.Commands().empty());
        ASSERT_GE(initial.size(), call.outputs.size());
        for (size_t index = 0; index < call.outputs.size(); ++index) {
            const ExportCall::OutSlot& slot = call.outputs[index];
            Bytes expected = initial[index];
            expected.resize(slot.size, 0);
            EXPECT_EQ(Bytes(slot.bytes, slot.bytes + slot.size), expected) << "out-argument " << index;
        }
    }

    // No communication model: "Handle not valid" before any command; nothing else is written.
    void CheckWithoutModel()
    {
        const ExportRow& row = GetParam();
        GetDllApp().DeleteFactories();
        CModuleFactory::SetModelCreatorForTesting(
            [] { return std::unique_ptr<CVirtualDeviceCommunicationModelBase>(); });
        const ExportCall call = Call(row, m_handle);
        EXPECT_EQ(call.result, 0);
        EXPECT_EQ(call.code, ARVO_E_HANDLE_NOT_VALID);
        for (size_t index = 0; index < call.outputs.size(); ++index) {
            const ExportCall::OutSlot& slot = call.outputs[index];
            EXPECT_EQ(Bytes(slot.bytes, slot.bytes + sizeof slot.bytes), Bytes(sizeof slot.bytes, k_Untouched))
                << "out-argument " << index;
        }
    }
};

// Declares the four checks of every row for one family's table.
#define ARVO_PLAIN_COMMAND_EXPORT_TESTS(Family, rows)                               \
    class Family : public PlainCommandExport {};                                    \
    TEST_P(Family, SendsTheCommandWithEveryArgumentByWidthAndFillsEveryOutArgument) \
    {                                                                               \
        CheckRow(true, 0);                                                          \
    }                                                                               \
    TEST_P(Family, AFailedCommandStillFillsEveryOutArgumentAndReportsItsCode)       \
    {                                                                               \
        CheckRow(false, 0x06040041);                                                \
    }                                                                               \
    TEST_P(Family, AKeyHandleThatIsNotOpenReportsHandleNotValidAndZeroOutArguments) \
    {                                                                               \
        CheckInvalidKeyHandle();                                                    \
    }                                                                               \
    TEST_P(Family, WithoutACommunicationModelReportsHandleNotValidAndWritesNothing) \
    {                                                                               \
        CheckWithoutModel();                                                        \
    }                                                                               \
    INSTANTIATE_TEST_SUITE_P(Rows, Family, ::testing::ValuesIn(rows), RowName)

}  // namespace arvo::test
