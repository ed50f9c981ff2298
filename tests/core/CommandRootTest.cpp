// tests/core/CommandRootTest.cpp
#include "core/CommandRoot.h"

#include "core/CommandJournal.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "core/LayerParameterSet.h"
#include "support/ScriptedGateway.h"
#include "support/XmlLint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace arvo {
namespace {

using testing::CScriptedGateway;

// In decimal this is 9 * 65536 + 4 = 589828, the form in which the XML tests expect it.
constexpr uint32_t kGetPositionIs = 0x90004;

// Records every call in order; the journal time it is given gets marked so tests can see it.
class CRecordingJournal : public CCommandJournal {
public:
    // Holds a reference to the test's list, which must outlive the journal. Gateway handlers can
    // push into the same list, so that one sequence shows the order across journal and gateway.
    explicit CRecordingJournal(std::vector<std::string>& calls) : m_calls(calls) {}

    void BeginCommand(CJournalTime& time) override
    {
        m_calls.push_back("BeginCommand");
        // Read as microseconds: 1234567 is 1.234567 s, which the command later shows rounded as
        // "00:00:01.235".
        time.SetJournalRunTime(1234567);
    }
    void EndCommand(CJournalTime& time) override
    {
        m_calls.push_back("EndCommand");
        // 1500 microseconds, shown later as "00.001.500": no seconds, 1 millisecond, 500
        // microseconds.
        time.SetCommandDuration(1500);
    }
    uint64_t BeginTransaction(uint64_t keyHandle, uint64_t argument) override
    {
        m_calls.push_back("BeginTransaction " + std::to_string(keyHandle) + " " + std::to_string(argument));
        // A fixed handle that occurs nowhere else in the tests, so a 77 in a later call proves
        // that the handle given out here was passed on.
        return 77;
    }
    void EndTransaction(uint64_t handle) override { m_calls.push_back("EndTransaction " + std::to_string(handle)); }
    void AddApplicationCommand(uint64_t handle, const CCommandRoot& command) override
    {
        Add("Application", handle, command);
    }
    void AddDeviceCommand(uint64_t handle, const CCommandRoot& command) override { Add("Device", handle, command); }
    void AddProtocolCommand(uint64_t handle, const CCommandRoot& command) override { Add("Protocol", handle, command); }
    void AddInterfaceCommand(uint64_t handle, const CCommandRoot& command) override
    {
        Add("Interface", handle, command);
    }

private:
    // Notes the command's status at the moment of the call. That tells whether the outcome was
    // already settled when the command was handed over: 1 is successful, 2 is failed.
    void Add(const char* layer, uint64_t handle, const CCommandRoot& command)
    {
        m_calls.push_back(std::string("Add") + layer + " " + std::to_string(handle) + " status " +
                          std::to_string(command.GetStatus()));
    }
    std::vector<std::string>& m_calls;
};

// The command most tests start from: no arguments and one four-byte return value, which is zero
// until something writes it.
void DefineGetPositionIs(CCommandRoot& command)
{
    command.SetCommand("GetPositionIs", k_Layer_Application, kGetPositionIs);
    command.AddReturnParameter(0, "positionIs", kTypeInt32);
}

// For commands that must have an error info stored. Without one the expectation fails and the
// result is 0.
uint32_t StoredErrorCode(const CCommandRoot& command)
{
    uint32_t code = 0;
    EXPECT_TRUE(command.GetErrorCode(&code));
    return code;
}

TEST(CommandRoot, NewCommandHasTheDefaults)
{
    CCommandRoot command;
    EXPECT_EQ(command.GetLayer(), 0);
    EXPECT_EQ(command.GetCommandId(), 0u);
    EXPECT_EQ(command.GetTimeout(), 0xFFFFFFFFu);
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Idle);
    // Preset to 5 so the next lines show that a failing GetErrorCode leaves the caller's variable
    // alone.
    uint32_t code = 5;
    EXPECT_FALSE(command.GetErrorCode(&code));
    EXPECT_EQ(code, 5u);
    EXPECT_EQ(command.GetErrorCodeText(), "0");
    EXPECT_EQ(command.GetLayerText(), "No Layer");
    EXPECT_TRUE(command.GetTraceFlag());
    EXPECT_TRUE(command.GetRecordFlag());
    EXPECT_EQ(command.GetJournalRunTimeText(), "00:00:00.000");
    EXPECT_EQ(command.GetCommandDurationText(), "00.000.000");
}

// A value keeps its fixed size whatever length is passed. A short write changes the leading bytes
// and reports false, a long read fills the rest with zeros and reports false, and a short read is
// cut and still reports true.
TEST(CommandRoot, DataByIndexFollowsTheSizeRules)
{
    CCommandRoot command;
    command.AddParameter(0, "value", kTypeUInt32);
    command.AddReturnParameter(0, "result", kTypeUInt32);
    const uint8_t full[4] = {1, 2, 3, 4};
    const uint8_t half[2] = {9, 9};
    EXPECT_TRUE(command.SetParameterData(0, full, 4));
    // After this the value is 9, 9, 3, 4: two bytes replaced, two kept, although the call returns
    // false. A false result therefore does not mean that nothing was written.
    EXPECT_FALSE(command.SetParameterData(0, half, 2));
    uint8_t read[4] = {};
    EXPECT_TRUE(command.GetParameterData(0, read, 4));
    EXPECT_EQ(read[0], 9);
    EXPECT_EQ(read[2], 3);

    EXPECT_TRUE(command.SetReturnParameterData(0, full, 4));
    uint8_t wide[8];
    // Filled with 0xEE so that the zeros found behind the value were written by the read and were
    // not there before.
    std::fill(std::begin(wide), std::end(wide), 0xEE);
    EXPECT_FALSE(command.GetReturnParameterData(0, wide, 8));
    EXPECT_EQ(wide[3], 4);
    EXPECT_EQ(wide[4], 0);
    EXPECT_EQ(wide[7], 0);
    uint8_t narrow[2] = {};
    EXPECT_TRUE(command.GetReturnParameterData(0, narrow, 2));
    EXPECT_EQ(narrow[1], 2);

    // For a missing index the buffer is not even zeroed, unlike the long read above; the 0xEE has
    // to stay.
    uint8_t untouched = 0xEE;
    EXPECT_FALSE(command.GetParameterData(5, &untouched, 1));
    EXPECT_FALSE(command.SetReturnParameterData(5, full, 1));
    EXPECT_EQ(untouched, 0xEE);
    EXPECT_EQ(command.GetParameterLength(0), 4u);
    EXPECT_EQ(command.GetReturnParameterLength(5), 0u);
}

TEST(CommandRoot, AnIndexWithoutParameterTakesAndGivesNothingAtAnyLength)
{
    // A missing index is looked up as a shared stand-in entry: no access of any length may find
    // a value there or leave one behind for the next command's missing index.
    CCommandRoot command;
    command.AddParameter(0, "value", kTypeUInt32);
    command.AddReturnParameter(0, "result", kTypeUInt32);
    const uint8_t bytes[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    // Index 0 is the one defined, so -1 and 1 are its direct neighbours and the others lie further
    // out.
    for (const int32_t index : {-1, 1, 5, 31, 32, 1000}) {
        for (const uint32_t length : {0U, 1U, 2U, 4U, 8U, 16U, 20U}) {
            // Length 0 comes with a null pointer, the way a caller with no data would pass it;
            // this must be refused like any other access.
            const uint8_t* data = length == 0 ? nullptr : bytes;
            EXPECT_FALSE(command.SetParameterData(index, data, length)) << index << " " << length;
            EXPECT_FALSE(command.SetReturnParameterData(index, data, length)) << index << " " << length;
            uint8_t read[20];
            std::fill(std::begin(read), std::end(read), 0xEE);
            EXPECT_FALSE(command.GetParameterData(index, read, length)) << index << " " << length;
            EXPECT_FALSE(command.GetReturnParameterData(index, read, length)) << index << " " << length;
            // The whole buffer is checked, not just the requested length, so a write past the end
            // would show too.
            EXPECT_TRUE(std::all_of(std::begin(read), std::end(read), [](uint8_t byte) { return byte == 0xEE; }));
        }
    }
    // A command with no parameters at all. If one of the writes above had left a value in the
    // shared entry, it would be seen here through a different object.
    CCommandRoot other;
    for (const CCommandRoot* asked : {&command, &other}) {
        EXPECT_TRUE(asked->GetParameterBytes(1).empty());
        EXPECT_TRUE(asked->GetReturnParameterBytes(1).empty());
        EXPECT_EQ(asked->GetReturnParameterLength(1), 0u);
        EXPECT_EQ(asked->GetParameterLength(1), 0u);
    }
    EXPECT_EQ(command.GetParameterInfo().FindParameter(1), nullptr);
    EXPECT_EQ(other.GetParameterInfo().FindReturnParameter(0), nullptr);
    // The one real parameter still has its initial zero, so none of the stray writes landed in it.
    uint32_t value = 0;
    EXPECT_TRUE(command.GetParameterData(0, &value, 4));
    EXPECT_EQ(value, 0u);
}

// The returned span is a view into the parameter and owns nothing, as the pointer comparison
// shows. It must not be used as if it were a copy that survives later changes to the value.
TEST(CommandRoot, ParameterBytesAreTheValueInPlace)
{
    CCommandRoot command;
    command.AddBufferParameter(0, "data", 0);
    command.AddParameter(1, "value", kTypeUInt16);
    // An empty buffer and a missing index look the same here; a caller that has to tell them apart
    // needs FindParameter.
    EXPECT_TRUE(command.GetParameterBytes(0).empty());
    EXPECT_TRUE(command.GetParameterBytes(9).empty());
    const uint8_t frame[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    ASSERT_TRUE(command.SetParameterData(0, frame, sizeof frame));
    const std::span<const uint8_t> bytes = command.GetParameterBytes(0);
    ASSERT_EQ(bytes.size(), sizeof frame);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), std::begin(frame)));
    EXPECT_EQ(bytes.data(), command.GetParameterInfo().FindParameter(0)->GetValueData());
    // A number has its full size before anything is written to it, unlike the buffer above.
    EXPECT_EQ(command.GetParameterBytes(1).size(), 2u);
}

TEST(CommandRoot, DefinitionOperationsSetTheirFlags)
{
    struct Case {
        const char* what;
        const CParameterBase* parameter;
        uint32_t type;
        uint32_t count;
        bool visible;
        bool editable;
    };
    CCommandRoot command;
    command.AddParameter(0, "a", kTypeUInt8);
    command.AddParameterEx(1, "b", kTypeUInt16, false, true);
    command.AddBufferParameter(2, "c", 8);
    command.AddReturnParameter(0, "d", kTypeInt32);
    command.AddHiddenReturnParameter(1, "e", kTypeUInt32);
    command.AddBufferReturnParameter(2, "f", 16);
    // The pointers are taken after the last Add call, so no further definition comes between
    // taking and reading them.
    const Case cases[] = {
        {"AddParameter", command.GetParameter(0), kTypeUInt8, 1, true, true},
        {"AddParameterEx", command.GetParameter(1), kTypeUInt16, 1, false, true},
        {"AddBufferParameter", command.GetParameter(2), kTypeVoid, 8, true, true},
        {"AddReturnParameter", command.GetReturnParameter(0), kTypeInt32, 1, true, false},
        {"AddHiddenReturnParameter", command.GetReturnParameter(1), kTypeUInt32, 1, false, false},
        {"AddBufferReturnParameter", command.GetReturnParameter(2), kTypeVoid, 16, true, false},
    };
    for (const Case& c : cases) {
        // Asserted because the next lines dereference it; a missing parameter would otherwise end
        // the whole test program.
        ASSERT_NE(c.parameter, nullptr) << c.what;
        EXPECT_EQ(c.parameter->GetType(), c.type) << c.what;
        EXPECT_EQ(c.parameter->GetElementCount(), c.count) << c.what;
        EXPECT_EQ(c.parameter->IsVisible(), c.visible) << c.what;
        EXPECT_EQ(c.parameter->IsEditable(), c.editable) << c.what;
    }
    // The element count of 8 describes the buffer but does not allocate a value: there is no data
    // until something is written.
    EXPECT_EQ(command.GetParameter(2)->GetValueData(), nullptr);
}

TEST(CommandRootExecute, WithoutGatewayReturnsZeroAndTouchesNothing)
{
    std::vector<std::string> calls;
    CRecordingJournal journal(calls);
    CCommandRoot command;
    DefineGetPositionIs(command);
    // Puts the command into a status other than Idle first. If Execute reset it before noticing
    // that the gateway is missing, the check below would find Idle.
    command.SetStatus(true, nullptr);
    command.SetJournal(&journal);
    EXPECT_FALSE(command.Execute(nullptr, 0, 5));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Successful);
    EXPECT_TRUE(calls.empty());
}

// A status that is still Idle after the gateway returns is taken to mean that nobody handled the
// command. The gateway's result and the outcome are separate: Execute returns true here although
// the command ends as failed, so callers must look at the status too.
TEST(CommandRootExecute, GatewayThatLeavesIdleFailsWithFunctionNotSupported)
{
    CScriptedGateway gateway;
    gateway.m_unhandledResult = true;
    CCommandRoot command;
    DefineGetPositionIs(command);
    command.SetGateway(&gateway);
    EXPECT_TRUE(command.Execute(nullptr, 0, 0));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Failed);
    EXPECT_EQ(StoredErrorCode(command), k_Error_FunctionNotSupported);
    // The error was set by the command itself and not by a gateway, so it names no producer.
    EXPECT_EQ(command.GetStoredErrorInfo()->GetProducer(), nullptr);
}

TEST(CommandRootExecute, HandledCommandStartsFromIdleAndReturnsItsValue)
{
    CScriptedGateway gateway;
    gateway.Handle(kGetPositionIs, [](CCommandRoot& command) {
        // The checks inside the handler see the command as the gateway gets it: the failure stored
        // before the run must already be gone, or a gateway that sets nothing would seem to have
        // failed with an old error.
        EXPECT_EQ(command.GetStatus(), k_CommandStatus_Idle);
        EXPECT_EQ(command.GetStoredErrorInfo(), nullptr);
        const int32_t position = -1234;
        command.SetReturnParameterData(0, &position, sizeof position);
        command.SetStatus(true, nullptr);
        return true;
    });
    CCommandRoot command;
    DefineGetPositionIs(command);
    CErrorInfo earlier;
    earlier.SetErrorCode(k_Error_Timeout);
    // Leaves a failure behind, as an earlier run would, so the reset at the start of Execute has
    // something to clear.
    command.SetStatus(false, &earlier);
    command.SetGateway(&gateway);
    EXPECT_TRUE(command.Execute(nullptr, 0, 0));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Successful);
    EXPECT_EQ(command.GetStoredErrorInfo(), nullptr);
    int32_t position = 0;
    EXPECT_TRUE(command.GetReturnParameterData(0, &position, sizeof position));
    EXPECT_EQ(position, -1234);
    EXPECT_FALSE(command.IsGatewayStillLocked());
}

TEST(CommandRootExecute, ReportsToTheJournalInOrder)
{
    std::vector<std::string> calls;
    CRecordingJournal journal(calls);
    CScriptedGateway gateway;
    // Captures the list by reference, so the handler's entry falls between the journal's own
    // calls.
    gateway.Handle(kGetPositionIs, [&calls](CCommandRoot& command) {
        calls.push_back("ProcessCommand");
        command.SetStatus(true, nullptr);
        return true;
    });
    CCommandRoot command;
    DefineGetPositionIs(command);
    command.SetGateway(&gateway);
    command.SetJournal(&journal);
    EXPECT_TRUE(command.Execute(nullptr, 0, 9));
    // The 9 passed to Execute is the transaction handle. The command is added after EndCommand, so
    // the recorded entry already has the final status and duration.
    const std::vector<std::string> expected{"BeginCommand", "ProcessCommand", "EndCommand",
                                            "AddApplication 9 status 1"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(command.GetJournalRunTimeText(), "00:00:01.235");
    EXPECT_EQ(command.GetCommandDurationText(), "00.001.500");
}

// The layer number selects the journal's Add operation, 4 down to 1. Layers 0 and 5 have none and
// are not recorded, but the begin and end calls are made for them as well.
TEST(CommandRootExecute, AddsItselfToTheTransactionOfItsLayer)
{
    struct Case {
        int32_t layer;
        const char* add;  // null: nothing is added
    };
    const Case cases[] = {
        {4, "AddApplication 3 status 2"},
        {3, "AddDevice 3 status 2"},
        {2, "AddProtocol 3 status 2"},
        {1, "AddInterface 3 status 2"},
        {0, nullptr},
        {5, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        CRecordingJournal journal(calls);
        // No handler is installed, so the command stays Idle in the gateway and ends as failed.
        // That is why every expected entry says status 2.
        CScriptedGateway gateway(c.layer);
        CCommandRoot command;
        command.SetCommand("Any", c.layer, 1);
        command.SetGateway(&gateway);
        command.SetJournal(&journal);
        command.Execute(nullptr, 0, 3);
        std::vector<std::string> expected{"BeginCommand", "EndCommand"};
        if (c.add != nullptr) {
            expected.push_back(c.add);
        }
        EXPECT_EQ(calls, expected) << c.layer;
    }
}

TEST(CommandRootExecute, RecordsNothingOutsideATransactionOrWithTheRecordFlagClear)
{
    std::vector<std::string> calls;
    CRecordingJournal journal(calls);
    CScriptedGateway gateway;
    CCommandRoot command;
    DefineGetPositionIs(command);
    command.SetGateway(&gateway);
    command.SetJournal(&journal);
    // Handle 0 stands for "no transaction". The second run has a handle, but its record flag is
    // clear. Either condition alone keeps the command out of the transaction, while the timing
    // calls still go to the journal.
    command.Execute(nullptr, 0, 0);
    command.SetRecordFlag(false);
    command.Execute(nullptr, 0, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"BeginCommand", "EndCommand", "BeginCommand", "EndCommand"}));
}

TEST(CommandRootExecute, NotesWhenTheGatewayStaysLocked)
{
    CScriptedGateway gateway;
    gateway.m_keepLocked = true;
    CCommandRoot command;
    DefineGetPositionIs(command);
    command.SetGateway(&gateway);
    command.Execute(nullptr, 0, 0);
    EXPECT_TRUE(command.IsGatewayStillLocked());
    // The gateway kept its lock, so the test has to release it. The result also proves that it
    // really was locked and not merely noted as such.
    EXPECT_TRUE(gateway.Unlock());
}

TEST(CommandRootExecute, RunsInATransactionOfTheModelJournal)
{
    // The manager of this test runs the command on the gateway like a layer manager would.
    class CRunningManager : public CLayerManagerBase {
    public:
        explicit CRunningManager(CGateway& gateway, CCommandJournal* journal) : m_gateway(gateway), m_journal(journal)
        {}
        // Gateway and journal are attached only for the run and taken off again before returning,
        // so the command keeps no pointer to objects that may go away before it. The result is
        // saved first because Execute needs both.
        bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t transactionHandle) override
        {
            command->SetGateway(&m_gateway);
            command->SetJournal(m_journal);
            const bool result = command->Execute(nullptr, 0, transactionHandle);
            command->SetGateway(nullptr);
            command->SetJournal(nullptr);
            return result;
        }

    private:
        CGateway& m_gateway;
        CCommandJournal* m_journal;
    };
    std::vector<std::string> calls;
    CModelJournal modelJournal;
    CScriptedGateway gateway;
    gateway.Handle(kGetPositionIs, [](CCommandRoot& command) {
        command.SetStatus(true, nullptr);
        return true;
    });
    CCommandRoot command;
    DefineGetPositionIs(command);

    CRunningManager withoutJournal(gateway, nullptr);
    // Without a journal the call returns 0 and the command is not executed at all, as the Idle
    // status shows. A caller can't rely on it to run a command regardless of recording.
    EXPECT_EQ(modelJournal.ExecuteCommandInTransaction(withoutJournal, command, 0x40001, 2), 0u);
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Idle);

    // The recorder is handed over with its ownership. The second manager is made after this line
    // because it takes the pointer from GetJournal().
    modelJournal.SetJournal(std::make_unique<CRecordingJournal>(calls));
    CRunningManager manager(gateway, modelJournal.GetJournal());
    EXPECT_EQ(modelJournal.ExecuteCommandInTransaction(manager, command, 0x40001, 2), 1u);
    // 0x40001 is 262145 in decimal, and the 2 is the argument passed along. The 77 from
    // BeginTransaction comes back in both the Add and the End call, and the end comes last, when
    // the command is already added.
    const std::vector<std::string> expected{"BeginTransaction 262145 2", "BeginCommand", "EndCommand",
                                            "AddApplication 77 status 1", "EndTransaction 77"};
    EXPECT_EQ(calls, expected);
}

// A timeout raised by the drive gateway, its producer naming no command yet.
CErrorInfo DriveGatewayTimeout()
{
    CErrorProducer producer;
    producer.Init(4, "GatewayDriveToArvo4");
    CErrorInfo failure;
    failure.SetError(k_Error_Timeout, &producer);
    return failure;
}

TEST(CommandRootStatus, SuccessDropsTheError)
{
    CCommandRoot command;
    CErrorInfo failure;
    failure.SetErrorCode(k_Error_Timeout);
    command.SetStatus(false, &failure);
    // Success with a null error removes the stored failure; an error left in place would
    // contradict the status.
    command.SetStatus(true, nullptr);
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Successful);
    EXPECT_EQ(command.GetStoredErrorInfo(), nullptr);
}

TEST(CommandRootStatus, StoredErrorNamesTheCommandUnlessItNamesOneAlready)
{
    CCommandRoot command;
    DefineGetPositionIs(command);
    CErrorProducer producer;
    producer.Init(4, "GatewayDriveToArvo4");
    CErrorInfo failure;
    failure.SetError(k_Error_Timeout, &producer);
    command.SetStatus(false, &failure);
    EXPECT_EQ(command.GetStoredErrorInfo()->GetProducer()->GetCommandName(), "GetPositionIs");
    // The command's name is filled in on the stored error only. The caller's own error info must
    // stay as it was, since it may be passed to other commands.
    EXPECT_EQ(failure.GetProducer()->GetCommandName(), "");

    // With a name already set, the error comes from a command further down. That name must be
    // kept, as it tells where the failure began.
    producer.SetCommandName("ReadObject");
    failure.SetError(k_Error_Timeout, &producer);
    command.SetStatus(false, &failure);
    EXPECT_EQ(command.GetStoredErrorInfo()->GetProducer()->GetCommandName(), "ReadObject");

    CErrorInfo out;
    EXPECT_TRUE(command.GetErrorInfo(&out));
    EXPECT_EQ(out.GetErrorCode(), k_Error_Timeout);
    // After the reset GetErrorInfo still succeeds, but it empties the caller's object, which held
    // the timeout until then. Only a null target makes it return false.
    command.ResetStatus();
    EXPECT_TRUE(command.GetErrorInfo(&out));
    EXPECT_FALSE(out.HasError());
    EXPECT_FALSE(command.GetErrorInfo(nullptr));
}

TEST(CommandRootStatus, ANewStatusReplacesTheStoredOneWhollyEvenWhenHandedItsOwn)
{
    CCommandRoot command;
    DefineGetPositionIs(command);
    const CErrorInfo failure = DriveGatewayTimeout();
    command.SetStatus(false, &failure);

    // An error info with code 0 is not the same as a null pointer: it is stored, and it has to
    // replace the old one completely, including the producer.
    CErrorInfo success;
    success.SetErrorCode(0);
    command.SetStatus(true, &success);
    ASSERT_NE(command.GetStoredErrorInfo(), nullptr);
    EXPECT_EQ(command.GetStoredErrorInfo()->GetErrorCode(), 0u);
    EXPECT_EQ(command.GetStoredErrorInfo()->GetProducer(), nullptr);

    command.SetStatus(false, &failure);
    // Source and target are the same object here. Clearing the stored info before reading the new
    // one would lose the code and the producer.
    command.SetStatus(false, command.GetStoredErrorInfo());
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Failed);
    EXPECT_EQ(command.GetStoredErrorInfo()->GetErrorCode(), k_Error_Timeout);
    EXPECT_EQ(command.GetStoredErrorInfo()->GetProducer()->GetCommandName(), "GetPositionIs");
}

// A command keeps the error info it made for its first status; what it stored before a reset
// never shows through afterwards.
TEST(CommandRootStatus, AfterAResetNothingOfTheEarlierErrorIsStored)
{
    CCommandRoot command;
    DefineGetPositionIs(command);
    const CErrorInfo failure = DriveGatewayTimeout();
    // Two rounds, because the second one works on an error info that has been used and reset
    // before, while the first starts with a fresh command.
    for (int call = 0; call < 2; ++call) {
        command.SetStatus(false, &failure);
        ASSERT_NE(command.GetStoredErrorInfo(), nullptr);
        EXPECT_EQ(command.GetStoredErrorInfo()->GetErrorCode(), k_Error_Timeout);
        command.ResetStatus();
        EXPECT_EQ(command.GetStoredErrorInfo(), nullptr);
        // Preset to 1 so that a code written despite the false result would be noticed.
        uint32_t code = 1;
        EXPECT_FALSE(command.GetErrorCode(&code));
        EXPECT_EQ(code, 1u);
        EXPECT_EQ(command.GetErrorCodeText(), "0");
        // The clone must not bring the hidden remains back either: it is made from what the
        // command shows, not from what it still keeps in memory.
        EXPECT_EQ(CloneCommandRoot(command)->GetStoredErrorInfo(), nullptr);

        // Success with an empty info differs from a reset: afterwards an info is stored, so
        // GetErrorCode returns true and gives 0, where the reset command gave false.
        const CErrorInfo empty;
        command.SetStatus(true, &empty);
        ASSERT_NE(command.GetStoredErrorInfo(), nullptr);
        EXPECT_FALSE(command.GetStoredErrorInfo()->HasError());
        EXPECT_EQ(command.GetStoredErrorInfo()->GetProducer(), nullptr);
        EXPECT_TRUE(command.GetErrorCode(&code));
        EXPECT_EQ(code, 0u);
        command.ResetStatus();
    }
}

// Commands that have only succeeded store an empty error info each; a failure of one of them
// later stores its own error there and leaves every other command's empty one as it was.
TEST(CommandRootStatus, AnEmptyErrorInfoStoredByFreshCommandsStaysEmptyForEachOfThem)
{
    CCommandRoot first;
    CCommandRoot second;
    DefineGetPositionIs(first);
    const CErrorInfo empty;
    first.SetStatus(true, &empty);
    second.SetStatus(true, &empty);
    // Both commands and their clones are read while empty, so that sharing one empty info among
    // them, if it is done, is visible through all of them before one changes.
    for (const CCommandRoot* command : {&first, &second}) {
        ASSERT_NE(command->GetStoredErrorInfo(), nullptr);
        EXPECT_TRUE(command->GetStoredErrorInfo()->IsEmpty());
        uint32_t code = 1;
        EXPECT_TRUE(command->GetErrorCode(&code));
        EXPECT_EQ(code, 0u);
        ASSERT_NE(CloneCommandRoot(*command)->GetStoredErrorInfo(), nullptr);
        EXPECT_TRUE(CloneCommandRoot(*command)->GetStoredErrorInfo()->IsEmpty());
    }
    second.SetStatus(true, second.GetStoredErrorInfo());  // handed its own: still empty
    EXPECT_TRUE(second.GetStoredErrorInfo()->IsEmpty());

    const CErrorInfo failure = DriveGatewayTimeout();
    // Only the first command fails. If both used one common empty info and this call wrote into
    // it, the second would now report a timeout as well.
    first.SetStatus(false, &failure);
    EXPECT_EQ(first.GetStoredErrorInfo()->GetErrorCode(), k_Error_Timeout);
    EXPECT_EQ(first.GetStoredErrorInfo()->GetProducer()->GetCommandName(), "GetPositionIs");
    EXPECT_TRUE(second.GetStoredErrorInfo()->IsEmpty());
    // Starts as a copy of the failure, so the read has to clear it. With an empty start the check
    // would pass even if nothing were written.
    CErrorInfo out = failure;
    EXPECT_TRUE(second.GetErrorInfo(&out));
    EXPECT_TRUE(out.IsEmpty());

    // The way back: an empty info must also remove the error that this command stored on its own.
    first.SetStatus(true, &empty);
    EXPECT_TRUE(first.GetStoredErrorInfo()->IsEmpty());
}

TEST(CommandRootLayerParameters, ReadsTheFirstSetOfTheLayerByExactSize)
{
    CCommandRoot command;
    CLayerParameterSet set(k_Layer_Device);
    const uint8_t nodeId = 5;
    set.AddParameter("NodeId", &nodeId, 1, 0);
    EXPECT_TRUE(command.AddLayerParameterSet(set));
    uint8_t read = 0;
    // The name is found without regard to letter case: "nodeid" matches "NodeId".
    EXPECT_TRUE(command.GetLayerParameter(k_Layer_Device, "nodeid", &read, 1, nullptr));
    EXPECT_EQ(read, 5);
    uint16_t wrongSize = 0;
    CErrorInfo error;
    // Layer parameters are stricter than command parameters: a two-byte read of a one-byte value
    // is refused with an error instead of being padded with zeros.
    EXPECT_FALSE(command.GetLayerParameter(k_Layer_Device, "NodeId", &wrongSize, 2, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadParameter);
    EXPECT_EQ(error.GetProducer(), nullptr);
}

TEST(CommandRootCopy, CloneIsAPlainCommandOnTheSameGateway)
{
    CScriptedGateway gateway;
    gateway.Handle(kGetPositionIs, [](CCommandRoot& command) {
        command.SetStatus(true, nullptr);
        return true;
    });
    CCommandRoot command;
    DefineGetPositionIs(command);
    command.SetTimeout(250);
    command.SetGateway(&gateway);
    // Trace flag and lock note are set to the opposite of their defaults, so the clone's values
    // below show that they were not taken over.
    command.SetTraceFlag(false);
    command.SetGatewayStillLocked(true);
    CLayerParameterSet set(k_Layer_Device);
    const uint8_t nodeId = 3;
    set.AddParameter("NodeId", &nodeId, 1, 0);
    command.AddLayerParameterSet(set);
    CErrorInfo failure;
    failure.SetErrorCode(k_Error_Timeout);
    command.SetStatus(false, &failure);

    // Copying a command onto itself must leave it whole; clearing the target first would also wipe
    // the source.
    command.Copy(command);
    EXPECT_EQ(command.GetName(), "GetPositionIs");

    std::unique_ptr<CCommandRoot> clone = CloneCommandRoot(command);
    EXPECT_EQ(clone->GetName(), "GetPositionIs");
    EXPECT_EQ(clone->GetTimeout(), 250u);
    EXPECT_EQ(StoredErrorCode(*clone), k_Error_Timeout);
    // The clone takes over name, timeout, error, gateway and layer parameters. Trace flag and lock
    // note start from their defaults, since they describe the original's tracing and its last run.
    EXPECT_TRUE(clone->GetTraceFlag());
    EXPECT_FALSE(clone->IsGatewayStillLocked());
    uint8_t read = 0;
    EXPECT_TRUE(clone->GetLayerParameter(k_Layer_Device, "NodeId", &read, 1, nullptr));
    EXPECT_EQ(read, 3);
    EXPECT_TRUE(clone->Execute(nullptr, 0, 0));
    EXPECT_EQ(clone->GetStatus(), k_CommandStatus_Successful);
    // Proves that the clone ran on the original's gateway. The original was never executed, so the
    // single call is the clone's.
    EXPECT_EQ(gateway.m_calls, 1);
}

TEST(CommandRootCopy, ResetKeepsTraceFlagAndLayerStack)
{
    CCommandRoot command;
    DefineGetPositionIs(command);
    command.SetTraceFlag(false);
    // An empty set is enough: the stack counts sets, not the parameters in them.
    command.AddLayerParameterSet(CLayerParameterSet(k_Layer_Device));
    // Everything that belongs to the definition goes, such as the name and the return values.
    // Someone who resets a command to define it anew therefore has to set the trace flag and the
    // layer stack separately if they should change.
    command.Reset();
    EXPECT_FALSE(command.GetTraceFlag());
    EXPECT_FALSE(command.GetLayerParameterStack().IsEmpty());
    EXPECT_EQ(command.GetName(), "");
    EXPECT_EQ(command.GetParameterInfo().GetNumberOfReturnParameters(), 0u);
}

// The command an export keeps between calls: a run and a reset for reuse leave it as the
// pristine command of its definition, whatever the run changed; the layer stack stays.
void DefineReuseCommand(CCommandRoot& command)
{
    command.SetCommand("SetObject", k_Layer_Application, 0x10002);
    command.AddParameter(0, "objectIndex", kTypeUInt16);
    command.AddParameter(1, "data", kTypeVoid);
    command.AddParameter(2, "name", kTypeText);
    command.AddReturnParameter(0, "nbOfBytesWritten", kTypeUInt32);
    // Gives the pristine command values other than zero. A reset that merely cleared the values
    // would be caught, because 0x2005 and "ab" have to come back.
    const uint16_t index = 0x2005;
    command.SetParameterData(0, &index, sizeof index);
    command.SetParameterData(2, "ab", 2);
}

// One way to disturb a command between two resets. A plain function pointer is enough because the
// lambdas below capture nothing.
struct SReuseRun {
    const char* what;
    void (*run)(CCommandRoot& command);
};

// From no change at all up to changed definitions. "SetObjekt" has the same nine letters' length,
// layer and id as "SetObject", so a comparison that looked only at lengths and numbers would take
// the two for the same definition.
const SReuseRun k_ReuseRuns[] = {
    {"nothing", [](CCommandRoot&) {}},
    {"values, status and flags",
     [](CCommandRoot& command) {
         const uint16_t index = 0x6060;
         command.SetParameterData(0, &index, sizeof index);
         // 40 bytes where the pristine has none, so the reset must shrink a long value to nothing.
         const std::vector<uint8_t> data(40, 0x5A);
         command.SetParameterData(1, data.data(), static_cast<uint32_t>(data.size()));
         // The opposite case: the text is emptied and the reset has to bring "ab" back.
         command.SetParameterData(2, nullptr, 0);
         const uint32_t written = 40;
         command.SetReturnParameterData(0, &written, sizeof written);
         command.SetTimeout(10);
         command.SetRecordFlag(false);
         command.SetTraceFlag(false);
         command.SetGatewayStillLocked(true);
         command.GetJournalTime().SetCommandDuration(99);
         CErrorInfo failure;
         failure.SetErrorCode(k_Error_Timeout);
         command.SetStatus(false, &failure);
     }},
    {"a definition", [](CCommandRoot& command) {
         command.AddReturnParameter(1, "extra", kTypeUInt8);
         // Redefines index 0 with a wider type. The reset must restore the definition itself,
         // since two bytes of value in a four-byte parameter would not be the pristine state.
         command.AddParameter(0, "objectIndex", kTypeUInt32);
         command.SetCommand("Other", k_Layer_Device, 7);
     }},
    {"a name of the same length", [](CCommandRoot& command) { command.SetCommand("SetObjekt", k_Layer_Application, 0x10002); }},
};

TEST(CommandRootReuse, AResetForReuseMakesTheCommandThePristineOneWhateverTheRunChanged)
{
    CCommandRoot pristine;
    DefineReuseCommand(pristine);
    // Once reset, a command is known to hold the pristine's definitions: the next reset takes
    // the values without comparing the lists, unless the run redefined something.
    for (const bool resetBefore : {false, true}) {
        for (const SReuseRun& c : k_ReuseRuns) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(resetBefore ? "reset before" : "fresh");
            CCommandRoot command;
            DefineReuseCommand(command);
            // The pristine has no layer set. One must still be there after the resets, so the
            // stack is evidently not taken from the pristine.
            command.AddLayerParameterSet(CLayerParameterSet(k_Layer_Device));
            if (resetBefore) {
                command.ResetForReuse(pristine);
            }
            c.run(command);
            command.ResetForReuse(pristine);
            EXPECT_EQ(command.GetName(), "SetObject");
            EXPECT_EQ(command.GetLayer(), k_Layer_Application);
            EXPECT_EQ(command.GetCommandId(), 0x10002u);
            EXPECT_EQ(command.GetTimeout(), k_Timeout_Default);
            EXPECT_EQ(command.GetStatus(), k_CommandStatus_Idle);
            EXPECT_EQ(command.GetStoredErrorInfo(), nullptr);
            EXPECT_TRUE(command.GetRecordFlag());
            EXPECT_TRUE(command.GetTraceFlag());
            EXPECT_FALSE(command.IsGatewayStillLocked());
            EXPECT_EQ(command.GetJournalTime().GetCommandDuration(), 0u);
            // Compares names, order and values of all listed parameters in one go; the separate
            // checks around it cover what the trace text does not show.
            EXPECT_EQ(command.GetTraceText("", true), pristine.GetTraceText("", true));
            ASSERT_EQ(command.GetParameterInfo().GetNumberOfParameters(), 3u);
            ASSERT_EQ(command.GetParameterInfo().GetNumberOfReturnParameters(), 1u);
            // Two bytes again, also after the run that had turned this argument into a UInt32.
            EXPECT_EQ(command.GetParameterLength(0), 2u);
            EXPECT_EQ(command.GetParameterLength(1), 0u);
            EXPECT_EQ(command.GetParameterLength(2), 2u);
            // Preset to 7 so that the zero below must have been read from the command.
            uint32_t written = 7;
            EXPECT_TRUE(command.GetReturnParameterData(0, &written, sizeof written));
            EXPECT_EQ(written, 0u);
            EXPECT_EQ(command.GetLayerParameterStack().GetCount(), 1u) << "the layer stack stays";
        }
    }
}

// Pristines whose reset takes more than short values: a value longer than the inline buffer and
// a stored error info, each also after a run that shortened the long value.
TEST(CommandRootReuse, APristineWithALongValueOrAStoredErrorIsTakenWholeAlsoByACommandFoundAlike)
{
    const std::vector<uint8_t> longData(40, 0x5A);
    // The two flags choose what the pristine carries beyond short values; "both" catches a reset
    // that handles each alone but not the two together.
    struct SPristine {
        const char* what;
        bool longValue;
        bool failed;
    };
    for (const SPristine& p : {SPristine{"long value", true, false}, SPristine{"stored error", false, true},
                               SPristine{"both", true, true}}) {
        SCOPED_TRACE(p.what);
        CCommandRoot pristine;
        DefineReuseCommand(pristine);
        if (p.longValue) {
            pristine.SetParameterData(1, longData.data(), static_cast<uint32_t>(longData.size()));
        }
        if (p.failed) {
            CErrorInfo failure;
            failure.SetErrorCode(k_Error_Timeout);
            pristine.SetStatus(false, &failure);
        }
        CCommandRoot command;
        DefineReuseCommand(command);
        // This first reset makes the command known as alike, so the second one further down goes
        // the shorter way that takes only values. That way has to handle long values and errors as
        // well.
        command.ResetForReuse(pristine);  // found alike
        command.SetParameterData(1, "x", 1);
        const uint32_t written = 40;
        command.SetReturnParameterData(0, &written, sizeof written);
        // Drops the stored error that the first reset brought over, so the last reset must store
        // it again.
        command.SetStatus(true, nullptr);
        command.ResetForReuse(pristine);
        EXPECT_EQ(command.GetParameterLength(1), p.longValue ? 40u : 0u);
        EXPECT_EQ(command.GetTraceText("", true), pristine.GetTraceText("", true));
        uint32_t code = 0;
        // GetErrorCode returns whether an error info is stored, so its result has to equal
        // p.failed, and the code stays at the preset 0 if there is none.
        EXPECT_EQ(command.GetErrorCode(&code), p.failed);
        EXPECT_EQ(code, p.failed ? k_Error_Timeout : 0u);
        uint32_t writtenAfter = 7;
        EXPECT_TRUE(command.GetReturnParameterData(0, &writtenAfter, sizeof writtenAfter));
        EXPECT_EQ(writtenAfter, 0u);
    }
}

// A caller that sets every argument before each run has them left as it set them; the return
// values and the state go back to the pristine's. A run that redefined something gets every
// value back, the arguments too.
TEST(CommandRootReuse, AResetOfTheReturnValuesKeepsTheArgumentsWhileTheDefinitionsStay)
{
    CCommandRoot pristine;
    DefineReuseCommand(pristine);
    for (const bool redefine : {false, true}) {
        SCOPED_TRACE(redefine ? "redefined" : "same definitions");
        CCommandRoot command;
        DefineReuseCommand(command);
        command.ResetForReuse(pristine);  // found alike
        const uint16_t index = 0x6060;
        command.SetParameterData(0, &index, sizeof index);
        // Six characters where the pristine has two, so the length alone tells below whether the
        // argument was kept or reset.
        command.SetParameterData(2, "abcdef", 6);
        const uint32_t written = 40;
        command.SetReturnParameterData(0, &written, sizeof written);
        command.SetTimeout(10);
        if (redefine) {
            // Defines the return value exactly as it was, yet it counts as a redefinition: the
            // call is what matters, not whether something differs afterwards.
            command.AddReturnParameter(0, "nbOfBytesWritten", kTypeUInt32);
        }
        // Keeping the arguments is a shortcut for commands whose definitions are untouched. After
        // a redefinition the old arguments can no longer be relied on, so objectIndex goes from
        // 0x6060 back to 0x2005 and the name from 6 bytes to 2.
        command.ResetForReuse(pristine, CCommandRoot::ReuseValues::kReturnValues);
        uint16_t indexAfter = 0;
        EXPECT_TRUE(command.GetParameterData(0, &indexAfter, sizeof indexAfter));
        EXPECT_EQ(indexAfter, redefine ? 0x2005 : 0x6060);
        EXPECT_EQ(command.GetParameterLength(2), redefine ? 2u : 6u);
        uint32_t writtenAfter = 7;
        EXPECT_TRUE(command.GetReturnParameterData(0, &writtenAfter, sizeof writtenAfter));
        EXPECT_EQ(writtenAfter, 0u);
        // The timeout is part of the state and not an argument, so it returns to the default in
        // both cases.
        EXPECT_EQ(command.GetTimeout(), k_Timeout_Default);
    }
}

TEST(CommandRootTrace, FailedCommandWithoutParametersHasFiveFields)
{
    CCommandRoot command;
    command.SetCommand("GetPositionIs", k_Layer_Application, kGetPositionIs);
    CErrorInfo failure;
    failure.SetErrorCode(k_Error_Timeout);
    command.SetStatus(false, &failure);
    // The fields are kind, direction, status, gateway text and name. Without parameters the line
    // ends after the name, with no trailing separator.
    EXPECT_EQ(command.GetTraceText("GatewayDriveToArvo4", true), "Cmd;OUT;Err;GatewayDriveToArvo4;GetPositionIs");
}

// The fixed head of either line for each status a command can stand in: one text per direction
// and status, whatever came before.
TEST(CommandRootTrace, HeadNamesTheDirectionAndTheStatus)
{
    CCommandRoot command;
    command.SetCommand("GetPositionIs", k_Layer_Application, kGetPositionIs);
    // Idle can't be reached through SetStatus, which takes only success or failure. The loop
    // therefore resets first and leaves it at that for the idle cases.
    enum class EStatus { kIdle, kSuccessful, kFailed };
    const struct {
        EStatus status;
        bool outputLine;
        const char* text;
    } cases[] = {
        {EStatus::kIdle, false, "Cmd;IN;Idle;Gw;GetPositionIs"},
        {EStatus::kSuccessful, false, "Cmd;IN;OK;Gw;GetPositionIs"},
        {EStatus::kFailed, false, "Cmd;IN;Err;Gw;GetPositionIs"},
        {EStatus::kIdle, true, "Cmd;OUT;Idle;Gw;GetPositionIs"},
        {EStatus::kSuccessful, true, "Cmd;OUT;OK;Gw;GetPositionIs"},
        {EStatus::kFailed, true, "Cmd;OUT;Err;Gw;GetPositionIs"},
    };
    for (const auto& c : cases) {
        // One command serves all cases, so each must start without the status of the one before.
        command.ResetStatus();
        if (c.status != EStatus::kIdle) {
            command.SetStatus(c.status == EStatus::kSuccessful, nullptr);
        }
        EXPECT_EQ(command.GetTraceText("Gw", c.outputLine), c.text);
    }
}

TEST(CommandRootTrace, ListsArgumentsAndOnTheOutputLineReturnValues)
{
    CCommandRoot command;
    command.SetCommand("SetThing", k_Layer_Application, 1);
    command.AddParameter(0, "nodeId", kTypeUInt8);
    command.AddParameter(2, "flag", kTypeBool);  // no index 1: an empty pair in its place
    command.AddReturnParameter(0, "positionIs", kTypeInt32);
    const int32_t position = -2;
    command.SetReturnParameterData(0, &position, 4);
    // Two arguments are defined, so the line has two pairs, for the indices 0 and 1. Nothing is
    // defined at 1, which leaves an empty name and an empty value; "flag" at index 2 lies beyond
    // the two and is not listed.
    EXPECT_EQ(command.GetTraceText("Gw", false), "Cmd;IN;Idle;Gw;SetThing;nodeId;0x00;;");
    command.SetStatus(true, nullptr);
    // -2 in 32 bits is 0xFFFFFFFE. Values are printed as raw bits with the full width of their
    // type, without a sign.
    EXPECT_EQ(command.GetTraceText("Gw", true), "Cmd;OUT;OK;Gw;SetThing;nodeId;0x00;;;positionIs;0xFFFFFFFE");
}

TEST(CommandRootTrace, ListsTheValuesByIndexWhateverOrderDefinedThem)
{
    CCommandRoot command;
    command.SetCommand("Swap", k_Layer_Device, 1);
    // The higher index is defined first on purpose; the line must still begin with index 0.
    command.AddParameter(1, "second", kTypeUInt16);
    command.AddParameter(0, "first", kTypeUInt8);
    command.AddReturnParameter(0, "only", kTypeUInt8);
    const uint16_t second = 0x1234;
    command.SetParameterData(1, &second, sizeof second);
    command.SetStatus(true, nullptr);
    // 0x1234 is stored low byte first but printed as a number, so 0x1234 and not 34 12.
    EXPECT_EQ(command.GetTraceText("Gw", true), "Cmd;OUT;OK;Gw;Swap;first;0x00;second;0x1234;only;0x00");
}

TEST(CommandRootTrace, NamesAndTextsOfEveryLengthAreCopiedWhole)
{
    // Every length from 0 to 70 is tried, so a copy that works in blocks is tested at, below and
    // above its block sizes. Length 0 leaves empty fields between the separators.
    for (size_t length = 0; length <= 70; ++length) {
        std::string name(length, 'n');
        std::string text(length, 't');
        for (size_t i = 0; i < length; ++i) {
            // The letters run through the alphabet, so a part that is dropped, doubled or shifted
            // changes the result. Name and text differ in case and can't be mistaken for each
            // other.
            name[i] = static_cast<char>('A' + i % 26);
            text[i] = static_cast<char>('a' + i % 26);
        }
        CCommandRoot command;
        command.SetCommand(name, k_Layer_Device, 1);
        command.AddParameter(0, name, kTypeUInt8);
        EXPECT_EQ(command.GetTraceText(text, false), "Cmd;IN;Idle;" + text + ";" + name + ";" + name + ";0x00");
    }
}

// A line may hold a break only where its text or a name holds a character below 14, in any
// place of a short or long field; the values' texts never do.
TEST(CommandRootTrace, TellsWhetherTheTextOrANameMayBreakTheLine)
{
    // The three places that take free text, and the answer expected when one of them holds a low
    // character.
    struct Case {
        std::string text, commandName, parameterName;
        bool mayBreak;
    };
    const std::string longName(40, 'x');
    // The limit is 14, just above carriage return at 13. "\x01" is no line break but lies below it
    // and gives true: the answer may be a false alarm, but never misses a break. "\x0e" is 14
    // itself and no longer counts. 0x80 and 0xFF would be negative as signed char, so they have to
    // be compared as unsigned.
    const Case cases[] = {
        {"Gw", "GetThing", "nodeId", false},
        {"", "", "", false},
        {"G\nw", "GetThing", "nodeId", true},
        {"Gw", "Get\rThing", "nodeId", true},
        {"Gw", "GetThing", "node\x0dId", true},
        {"Gw", "GetThing", longName + "\n", true},
        {"\n" + longName, "GetThing", "nodeId", true},
        {"Gw", longName + "\x01" + longName, "nodeId", true},
        {"Gw", longName, longName, false},
        {"G\x0e", "Get\x7f", "node\x80\xff", false},  // 14 and above, high bytes too
    };
    for (const Case& c : cases) {
        CCommandRoot command;
        command.SetCommand(c.commandName, k_Layer_Device, 1);
        command.AddParameter(0, c.parameterName, kTypeUInt8);
        command.AddBufferParameter(1, "frame", 64);  // a long value of zeros and blanks
        command.AddReturnParameter(0, "only", kTypeUInt8);
        command.SetStatus(true, nullptr);
        for (const bool outputLine : {false, true}) {
            // Starts with some text, because the call has to append to the line and keep what is
            // already there.
            std::string line = "head;";
            // Both directions must give the same answer, as each of these three texts stands in
            // the input line and in the output line.
            EXPECT_EQ(command.AppendTraceText(line, c.text, outputLine), c.mayBreak)
                << c.text << "|" << c.commandName << "|" << c.parameterName;
            EXPECT_EQ(line, "head;" + command.GetTraceText(c.text, outputLine));
        }
    }
}

// A line grows as its values need: byte buffers of any length, short and far beyond a usual
// pair's room, one after another, each stands whole in its place.
TEST(CommandRootTrace, LongValuesGrowTheLineAndEachStandsWhole)
{
    // Builds the expected text independently of the command's own formatting. The bytes 7 and 171
    // become "0x07 0xAB": two digits each, the prefix repeated, one blank between.
    const auto hexOf = [](const std::vector<uint8_t>& bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string text;
        for (const uint8_t byte : bytes) {
            text += text.empty() ? "0x" : " 0x";
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0xF];
        }
        return text;
    };
    for (const uint32_t length : {1u, 9u, 40u, 200u, 1000u}) {
        CCommandRoot command;
        command.SetCommand("Frames", k_Layer_Interface, 1);
        std::string expected = "Cmd;IN;Idle;Gw;Frames";
        for (int32_t index = 0; index < 3; ++index) {
            const std::string name = "frame" + std::to_string(index);
            command.AddBufferParameter(index, name, length);
            std::vector<uint8_t> bytes(length);
            for (uint32_t i = 0; i < length; ++i) {
                // The pattern differs per parameter, so frames that changed places would show.
                // Index 1 starts 1, 8, 15; the cast wraps the sum at 256.
                bytes[i] = static_cast<uint8_t>(i * 7 + static_cast<uint32_t>(index));
            }
            ASSERT_TRUE(command.SetParameterData(index, bytes.data(), length));
            expected += ";" + name + ";" + hexOf(bytes);
        }
        EXPECT_EQ(command.GetTraceText("Gw", false), expected) << length;
    }
}

TEST(CommandRootTrace, SensitiveValuesAreMasked)
{
    CCommandRoot command;
    command.SetCommand("Login", k_Layer_Device, 1);
    command.AddBufferParameter(0, "password", 8);
    // The mark has to be set separately, as AddBufferParameter has no argument for it here.
    command.GetParameter(0)->SetSensitive(true);
    const char secret[] = "hunter2";
    command.SetParameterData(0, secret, 7);
    EXPECT_EQ(command.GetTraceText("Gw", false), "Cmd;IN;Idle;Gw;Login;password;***");
    char read[7] = {};
    // Only the text form is masked. Code that reads the parameter by index gets the real bytes, or
    // the command could not be carried out.
    EXPECT_TRUE(command.GetParameterData(0, read, 7));
    EXPECT_EQ(std::string(read, 7), "hunter2");
}

// Each document is also checked by xmllint where it is installed. Without the tool the tests still
// compare the text, so they are not skipped.
std::string WriteDocument(CXXMLFile& file)
{
    std::string text;
    EXPECT_TRUE(file.WriteToString(&text));
    if (testing::IsXmllintAvailable()) {
        EXPECT_TRUE(testing::IsWellFormedXml(text)) << text;
    }
    return text;
}

// Provides the enclosing element of a command. Tests that want the command itself as the outermost
// element pass GetRootElement() instead.
CXXMLFile::CElement* AddCommandInfo(CXXMLFile& file)
{
    CXXMLFile::CElement* info = file.AddElement(file.GetRoot());
    info->SetName("CommandInfo");
    return info;
}

TEST(CommandRootXml, WritesTheCommandElementLaidOutExactly)
{
    CCommandRoot command;
    DefineGetPositionIs(command);
    CXXMLFile file;
    CXXMLFile::CElement* info = AddCommandInfo(file);
    ASSERT_NE(command.WriteXml(&file, info, true), nullptr);
    // The attributes come in alphabetical order and the id in decimal. With a single parameter the
    // closing tag follows it directly, without a line break; the next test has two and shows the
    // other layout. Both are part of the expected text, so a change in spacing fails here.
    EXPECT_EQ(WriteDocument(file),
              "<CommandInfo>\n"
              " <Command CommandDuration=\"00.000.000\" CommandId=\"589828\" ErrorCode=\"0\" "
              "JournalRunTime=\"00:00:00.000\" Layer=\"Application Layer\" Name=\"GetPositionIs\" Status=\"Idle\">\n"
              "  <ParameterInfo>\n"
              "   <ReturnParameter Id=\"0\" Name=\"positionIs\" Type=\"Int32\" Value=\"0x00000000\"/>"
              "</ParameterInfo></Command></CommandInfo>");
}

TEST(CommandRootXml, FailedCommandWithArgumentsAndEscapedNames)
{
    CCommandRoot command;
    command.SetCommand("Read <\"x\"> & more", k_Layer_Device, 0x20010);
    command.AddParameterEx(0, "nodeId", kTypeUInt8, true, false);
    command.AddBufferReturnParameter(0, "data", 4);
    CErrorInfo failure;
    failure.SetErrorCode(k_Error_FunctionNotSupported);
    command.SetStatus(false, &failure);
    CXXMLFile file;
    ASSERT_NE(command.WriteXml(&file, AddCommandInfo(file), true), nullptr);
    // 0x20010 is 131088, and the error code is decimal as well. Editable="False" is written for
    // the argument that can't be edited, but not for the return value, for which this is the
    // normal state. The buffer declared with four elements has an empty Value, as nothing was
    // written to it.
    EXPECT_EQ(WriteDocument(file),
              "<CommandInfo>\n"
              " <Command CommandDuration=\"00.000.000\" CommandId=\"131088\" ErrorCode=\"268435472\" "
              "JournalRunTime=\"00:00:00.000\" Layer=\"Device Layer\" Name=\"Read &lt;&quot;x&quot;&gt; &amp; more\" "
              "Status=\"Failed\">\n"
              "  <ParameterInfo>\n"
              "   <Parameter Editable=\"False\" Id=\"0\" Name=\"nodeId\" Type=\"UInt8\" Value=\"0x00\"/>\n"
              "   <ReturnParameter Id=\"0\" Name=\"data\" Type=\"Void\" Value=\"\"/>\n"
              "  </ParameterInfo></Command></CommandInfo>");
}

TEST(CommandRootXml, CommandWithOnlyHiddenParametersIsABareElement)
{
    CCommandRoot command;
    command.SetCommand("Hidden", k_Layer_Protocol, 1);
    command.AddParameterEx(0, "keepLock", kTypeUInt8, false, false);
    CXXMLFile file;
    ASSERT_NE(command.WriteXml(&file, file.GetRootElement(), true), nullptr);
    // A hidden argument is left out, and with none left to show there is no ParameterInfo element
    // either, so the tag closes itself.
    EXPECT_EQ(WriteDocument(file),
              "<Command CommandDuration=\"00.000.000\" CommandId=\"1\" ErrorCode=\"0\" "
              "JournalRunTime=\"00:00:00.000\" Layer=\"Protocol Layer\" Name=\"Hidden\" Status=\"Idle\"/>");
    // A missing file or parent gives null instead of an element, so callers have to check the
    // result before adding to it.
    EXPECT_EQ(command.WriteXml(nullptr, file.GetRootElement(), true), nullptr);
    EXPECT_EQ(command.WriteXml(&file, nullptr, true), nullptr);
}

TEST(CommandRootXml, CommandInfoWithSupportCheckWritesOnlyHandledCommandsWithEveryParameter)
{
    CScriptedGateway gateway;
    // The handler fails and returns false, but it moves the status away from Idle. That is what
    // makes a command count as supported, not whether it succeeds.
    gateway.Handle(kGetPositionIs, [](CCommandRoot& command) {
        CErrorInfo failure;
        failure.SetErrorCode(k_Error_Timeout);  // no lower layer to ask: still recognised
        command.SetStatus(false, &failure);
        return false;
    });
    std::vector<std::string> calls;
    CRecordingJournal journal(calls);
    CCommandRoot known;
    DefineGetPositionIs(known);
    known.AddParameterEx(0, "nodeId", kTypeUInt8, false, false);
    known.SetJournal(&journal);
    CCommandRoot unknown;
    unknown.SetCommand("Other", k_Layer_Application, 0x90005);
    CXXMLFile file;
    CXXMLFile::CElement* info = AddCommandInfo(file);

    // To find out whether a command is supported it has to be tried on a gateway; with none set
    // the answer is no and nothing is written.
    EXPECT_EQ(unknown.WriteCommandInfo(&file, info, true), nullptr);  // no gateway
    unknown.SetGateway(&gateway);
    EXPECT_EQ(unknown.WriteCommandInfo(&file, info, true), nullptr);
    // The attempt must leave no trace on the command. Otherwise the "not supported" failure would
    // remain as if the command had been run.
    EXPECT_EQ(unknown.GetStatus(), k_CommandStatus_Idle);
    EXPECT_EQ(unknown.GetStoredErrorInfo(), nullptr);

    known.SetGateway(&gateway);
    ASSERT_NE(known.WriteCommandInfo(&file, info, true), nullptr);
    EXPECT_EQ(known.GetStatus(), k_CommandStatus_Idle);
    EXPECT_EQ(known.GetStoredErrorInfo(), nullptr);
    // A journal is set on this command, yet it gets no calls: the trial is not a real run and must
    // not appear in a record.
    EXPECT_TRUE(calls.empty());
    const std::string text = WriteDocument(file);
    // Unlike WriteXml in the test before, the command description lists hidden parameters too and
    // marks them.
    EXPECT_NE(text.find("Visible=\"False\""), std::string::npos) << text;
    EXPECT_EQ(text.find("Other"), std::string::npos) << text;
    // The trial ended with a timeout, but the written element must show the command as it was
    // before that.
    EXPECT_EQ(text.find("Failed"), std::string::npos) << text;
}

TEST(CommandRootXml, SensitiveValuesAreMasked)
{
    CCommandRoot command;
    command.SetCommand("Login", k_Layer_Device, 1);
    command.AddBufferParameter(0, "password", 8);
    command.GetParameter(0)->SetSensitive(true);
    command.SetParameterData(0, "hunter2", 7);
    CXXMLFile file;
    // With false there is no support check, so the command is written although it has no gateway.
    ASSERT_NE(command.WriteCommandInfo(&file, file.GetRootElement(), false), nullptr);
    const std::string text = WriteDocument(file);
    EXPECT_NE(text.find("Value=\"***\""), std::string::npos) << text;
    // 0x68 is 'h', the first byte of the value; it would appear if the buffer were written as hex
    // bytes next to or instead of the mask.
    EXPECT_EQ(text.find("0x68"), std::string::npos) << text;
}

}  // namespace
}  // namespace arvo
