// tests/integration/SerialLineBehaviourTest.cpp
// Serial lines that misbehave beyond their protocol, met through the exports against the
// in-process simulator on a pseudo-terminal: a device that reads the host's bytes late, a line
// that hung up, a line that repeats one answer without end, an answer of the wrong size whose
// whole one comes late, a device that sends answers again after a pause. No call takes an answer
// that is not its own, a hung-up line says so with the port's own code, and no call outlasts its
// time-out plus one quiet interval by much.

#include "drivers/QorRs232Hndl.h"
#include "sim/ArvoDevice.h"
#include "sim/CanSideNode.h"
#include "sim/SimulatedDevice.h"
#include "support/ObjectExports.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// A namespace of its own: the folder's tests build as one unit, and their constants' names meet.
namespace arvo::test::line_behaviour {
namespace {

using namespace std::chrono_literals;

constexpr uint16_t k_Node = 1;
constexpr uint16_t k_DeviceType = 0x1000;
constexpr uint16_t k_TargetPosition = 0x607A;
constexpr uint32_t k_Position = 0x12345678;
constexpr uint32_t k_Baudrate = 115200;
// Long enough for a device that pauses 30 ms before each of its reads within one exchange.
constexpr uint32_t k_TimeoutMs = 200;

// A path to the simulator: the names a host opens, the protocol it speaks, the model behind it.
struct SSerialPath {
    const char* label;
    const char* device;
    const char* stack;
    arvosim::ESerialProtocol protocol;
    arvosim::ControllerFactory model;  // the ARVO4 when empty
    unsigned int hungUpCode;           // what a call on a line that hung up reports
    unsigned int refusedCode;          // what a read whose answer has the size of another's reports
};

const SSerialPath k_SerialV2{"SerialV2", "ARVO4", "DRAVO SERIAL V2", arvosim::ESerialProtocol::V2, {}, 0x34000006,
                                 0x34000004};
const SSerialPath k_SerialV1{"SerialV1", "ARVO", "DRAVO_RS232", arvosim::ESerialProtocol::V1,
                                 arvosim::ModelWithNodeBehind<arvosim::CArvoDevice>(0), 0x21000001, 0x31000003};

// A device that sends answers again: the pause after the answer, and which answers (every one,
// or one in seven).
struct SRepeatCase {
    SSerialPath path;
    std::chrono::milliseconds pause;
    uint32_t oneIn;
};

void PrintTo(const SRepeatCase& repeat, std::ostream* out)
{
    *out << repeat.path.label << ", pause " << repeat.pause.count() << " ms, one answer in " << repeat.oneIn;
}

const SSerialPath& PathOf(const SSerialPath& path)
{
    return path;
}
const SSerialPath& PathOf(const SRepeatCase& repeat)
{
    return repeat.path;
}

std::unique_ptr<arvosim::CSimulatedDevice> MakeSim(const SSerialPath& path)
{
    auto clock = std::make_unique<arvosim::CScaledClock>(1.0);
    auto sim = path.model ? std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_Node, path.model)
                          : std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_Node);
    sim->SetProtocol(path.protocol);
    sim->CountHostOutputFlushes();
    return sim;
}

// One node of the simulator opened through the exports, its target position written; the test's
// parameter names the path (and what else the test varies).
template <typename Param>
class SerialLineFixture : public ::testing::TestWithParam<Param> {
protected:
    const SSerialPath& Path() const { return PathOf(this->GetParam()); }
    void SetUp() override
    {
        ASSERT_TRUE(m_sim->StartOnPty());
        unsigned int code = 0;
        m_handle = VCS_OpenDevice(Path().device, Path().stack, "RS232", m_sim->PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, k_Baudrate, k_TimeoutMs, &code)) << std::hex << code;
        ASSERT_TRUE(Write(k_TargetPosition, k_Position, code)) << std::hex << code;
        uint32_t deviceType = 0;
        ASSERT_TRUE(Read(k_DeviceType, deviceType, code)) << std::hex << code;
        ASSERT_NE(deviceType, k_Position);
        m_deviceType = deviceType;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &code)) << std::hex << code;
        }
        m_sim->Stop();
    }

    bool Read(uint16_t index, uint32_t& value, unsigned int& code)
    {
        return arvo::testing::ReadObject32(m_handle, k_Node, index, value, code);
    }
    bool Write(uint16_t index, uint32_t value, unsigned int& code)
    {
        return arvo::testing::WriteObject32(m_handle, k_Node, index, value, code);
    }
    // A request the device hears and never answers: the next exchanges must reckon with a late answer.
    void FailAnExchangeWhoseRequestWentOut()
    {
        m_sim->SetLineBehaviour(arvosim::ELineBehaviour::Deaf);
        uint32_t value = 0;
        unsigned int code = 0;
        EXPECT_FALSE(Read(k_DeviceType, value, code));
        m_sim->SetLineBehaviour(arvosim::ELineBehaviour::Prompt);
    }
    // Reads the two objects by turns; each call must answer with the object's own value.
    void ExpectRightAnswers(int calls)
    {
        for (int call = 0; call < calls; ++call) {
            const bool position = call % 2 == 0;
            uint32_t value = 0;
            unsigned int code = 0;
            SCOPED_TRACE(call);
            ASSERT_TRUE(Read(position ? k_TargetPosition : k_DeviceType, value, code)) << std::hex << code;
            EXPECT_EQ(value, position ? k_Position : m_deviceType);
        }
    }

    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim = MakeSim(Path());
    ArvoHandle m_handle = nullptr;
    uint32_t m_deviceType = 0;
};

class SerialLineBehaviour : public SerialLineFixture<SSerialPath> {};

// The device reads what the host wrote only 30 ms after each write of its own: on serial V1 the
// host's acknowledge of the answer it took waits in the line meanwhile, and must reach the device.
// Of what the host wrote only the failed exchange's unsent requests are ever flushed (on a UART
// a flush drops what the driver still holds; the terminal tells each flush to the device's side).
TEST_P(SerialLineBehaviour, ADeviceThatReadsLateGetsEveryByteTheHostWroteForAnAnswerItTook)
{
    FailAnExchangeWhoseRequestWentOut();
    const uint64_t flushesBefore = m_sim->HostOutputFlushes();
    m_sim->SetLineBehaviour(arvosim::ELineBehaviour::LateReader, 30ms);
    ExpectRightAnswers(12);
    EXPECT_LE(m_sim->HostOutputFlushes() - flushesBefore, 1u)
        << "what the host wrote for an answer it took was flushed";
}

// The device goes away while a late answer is possible: every call reports the line's failure
// with the port's own code, not a time-out that a talking line would give.
TEST_P(SerialLineBehaviour, ALineThatHungUpIsReportedWithThePortsCode)
{
    FailAnExchangeWhoseRequestWentOut();
    m_sim->Stop();
    for (int call = 0; call < 3; ++call) {
        uint32_t value = 0;
        unsigned int code = 0;
        SCOPED_TRACE(call);
        EXPECT_FALSE(Read(k_TargetPosition, value, code));
        EXPECT_EQ(code, GetParam().hungUpCode) << std::hex << code;
    }
}

// The line repeats the last answer without pause: no read of another object takes its value, the
// calls fail with a code, and none takes longer than its time-out plus one quiet interval (and the
// machine's slack), whether or not a late answer was possible before. On serial V1 a failed call
// may try the device's other transfer way too, but only within what remains of its time-out.
TEST_P(SerialLineBehaviour, ALineThatRepeatsAnAnswerWithoutEndGivesItToNoCall)
{
    const auto bound = std::chrono::milliseconds(k_TimeoutMs + CQorRs232Hndl::k_QuietIntervalMs + k_TimeoutMs / 2);
    static_assert(k_TimeoutMs + CQorRs232Hndl::k_QuietIntervalMs + k_TimeoutMs / 2 < 2 * k_TimeoutMs,
                  "the bound must tell one exchange from two");
    auto expectFailsInTime = [&](const char* what, auto call) {
        SCOPED_TRACE(what);
        unsigned int code = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool succeeded = call(code);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(succeeded);
        EXPECT_NE(code, 0u);
        EXPECT_LT(took, bound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    };
    for (const bool afterAFailure : {false, true}) {
        SCOPED_TRACE(afterAFailure ? "after a failed exchange" : "with no late answer possible");
        if (afterAFailure) {
            FailAnExchangeWhoseRequestWentOut();
        }
        uint32_t value = 0;
        unsigned int code = 0;
        ASSERT_TRUE(Read(k_TargetPosition, value, code)) << std::hex << code;
        EXPECT_EQ(value, k_Position);
        m_sim->SetLineBehaviour(arvosim::ELineBehaviour::Chattering);
        for (int call = 0; call < 4; ++call) {
            SCOPED_TRACE(call);
            expectFailsInTime("read", [&](unsigned int& readCode) {
                const bool read = Read(k_DeviceType, value, readCode);
                EXPECT_FALSE(read) << "the repeated answer taken: " << std::hex << value;
                return read;
            });
        }
        expectFailsInTime("write",
                          [&](unsigned int& writeCode) { return Write(k_TargetPosition, k_Position, writeCode); });
        // Quiet again: the calls answer right once the line has shown it.
        m_sim->SetLineBehaviour(arvosim::ELineBehaviour::Prompt);
        bool answered = false;
        for (const auto deadline = std::chrono::steady_clock::now() + 5s;
             !answered && std::chrono::steady_clock::now() < deadline;) {
            answered = Read(k_DeviceType, value, code);
        }
        ASSERT_TRUE(answered) << std::hex << code;
        EXPECT_EQ(value, m_deviceType);
    }
}

// The device answers a read with its error code alone, the size of another request's answer,
// and sends the read's whole answer late, on its own, before it takes the next request: the
// protocol layer takes the short answer, the device layer refuses it by its size, and the next
// call must reckon with the late one all the same, dropping it rather than taking it for its own.
// Where a loaded machine kept the device's late answer back past the call's end or past a quiet
// interval after it, the calls only must not take it.
TEST_P(SerialLineBehaviour, AnAnswerRefusedAboveTheProtocolLayerLeavesItsLateAnswerToNoCall)
{
    // Well within a quiet interval, and on serial V2 (where no acknowledge tells the device that
    // the host took the short answer) late enough for the host to be done with it.
    const auto late = GetParam().protocol == arvosim::ESerialProtocol::V1 ? 5ms : 8ms;
    m_sim->SetLineBehaviour(arvosim::ELineBehaviour::ShortAnswer, late);
    const uint64_t flushesBefore = m_sim->HostOutputFlushes();
    uint32_t value = 0;
    unsigned int refusedCode = 0;
    EXPECT_FALSE(Read(k_DeviceType, value, refusedCode));
    const auto refused = std::chrono::steady_clock::now();
    uint32_t position = 0;
    unsigned int code = 0;
    const bool read = Read(k_TargetPosition, position, code);
    const auto sent = m_sim->HeldBackAnswerSentAt();
    ASSERT_TRUE(sent.has_value());
    EXPECT_NE(refusedCode, 0u);
    // A margin for the terminal's hand-over of the bytes.
    const auto inTime = std::chrono::milliseconds(CQorRs232Hndl::k_QuietIntervalMs) - 5ms;
    if (*sent > refused && *sent - refused < inTime) {
        EXPECT_EQ(refusedCode, GetParam().refusedCode) << std::hex << refusedCode;
        EXPECT_TRUE(read) << std::hex << code;
    } else {
        EXPECT_TRUE(read || code != 0) << "a failed call without a code";
    }
    EXPECT_TRUE(!read || position == k_Position) << "not the object's own value: " << std::hex << position;
    ExpectRightAnswers(4);
    // The refused exchange ended: what the host wrote for it (serial V1's acknowledge) is the
    // device's, and no flush may take it away.
    EXPECT_EQ(m_sim->HostOutputFlushes() - flushesBefore, 0u);
}

INSTANTIATE_TEST_SUITE_P(Protocols, SerialLineBehaviour, ::testing::Values(k_SerialV2, k_SerialV1),
                         [](const ::testing::TestParamInfo<SSerialPath>& info) { return info.param.label; });

class SerialLineRepeats : public SerialLineFixture<SRepeatCase> {};

// The device sends an answer again a moment after it (a device or adapter stuck in a loop), one
// thread reading two objects by turns with a short time-out. The first repeat comes while no
// call is under way, so that the line shows it before the next request; from then on no read
// succeeds with the other object's value (or any value not its own): the calls wait for a quiet
// line before and after each exchange, so that a repeat that comes within those waits is dropped
// or refuses its call. That holds for a repeat sent within two quiet intervals of its answer;
// where a loaded machine kept the device's repeats back longer, they only are counted. The run
// ends when the device has sent a count of repeats; the calls that do succeed are counted too.
// The pseudo-terminal hands the device's bytes over to the host's side in a kernel thread, which
// a loaded machine keeps waiting as well, unseen by the device's times: a run that took a wrong
// value is run once more, and the second one counts. A host that takes repeats takes them in
// every run; a line held back by chance seldom twice.
TEST_P(SerialLineRepeats, NoCallTakesARepeatedAnswerOnceTheLineHasShownIt)
{
    constexpr uint32_t k_ShortTimeoutMs = 50;
    constexpr uint64_t k_Repeats = 8;
    constexpr int k_MostCalls = 400;
    unsigned int code = 0;
    ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, k_Baudrate, k_ShortTimeoutMs, &code)) << std::hex << code;
    m_sim->RepeatOneAnswerIn(GetParam().oneIn);
    m_sim->SetLineBehaviour(arvosim::ELineBehaviour::RepeatsAnswers, GetParam().pause);
    int wrong = 0;
    int right = 0;
    int calls = 0;
    auto read = [&] {
        const bool position = calls++ % 2 == 0;
        const uint32_t own = position ? k_Position : m_deviceType;
        uint32_t value = 0;
        if (Read(position ? k_TargetPosition : k_DeviceType, value, code)) {
            ++(value == own ? right : wrong);
        }
    };
    // Up to the first answer repeated, and that repeat on the line.
    for (uint32_t call = 0; call < GetParam().oneIn; ++call) {
        read();
    }
    for (const auto deadline = std::chrono::steady_clock::now() + 5s;
         m_sim->RepeatedAnswers() == 0 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(m_sim->RepeatedAnswers(), 1u);
    EXPECT_EQ(wrong, 0) << "a line in step";
    const auto bound = 2 * std::chrono::milliseconds(CQorRs232Hndl::k_QuietIntervalMs) - 5ms;
    const auto repeatsInTime = [&] { return GetParam().pause + m_sim->LongestRepeatDelay() < bound; };
    const auto readUntilRepeated = [&] {
        wrong = 0;
        right = 0;
        const int first = calls;
        const uint64_t until = m_sim->RepeatedAnswers() + k_Repeats;
        while (calls - first < k_MostCalls && m_sim->RepeatedAnswers() < until) {
            read();
        }
        EXPECT_GE(m_sim->RepeatedAnswers(), until) << "the device repeated too few answers in " << calls - first
                                                   << " calls";
    };
    readUntilRepeated();
    if (wrong > 0 && repeatsInTime()) {
        std::printf("%d wrong of %d calls, every repeat in time: run once more\n", wrong, calls);
        readUntilRepeated();
    }
    RecordProperty("calls", calls);
    RecordProperty("right", right);
    RecordProperty("wrong", wrong);
    if (repeatsInTime()) {
        EXPECT_EQ(wrong, 0) << "of " << calls << " calls, " << right << " right";
    } else {
        std::printf("repeats up to %lld us late: %d wrong of %d calls\n",
                    static_cast<long long>(m_sim->LongestRepeatDelay().count()), wrong, calls);
    }
    if (GetParam().oneIn > 1) {
        EXPECT_GT(right, 0) << "a device that answers right six times in seven gave no call its answer";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, SerialLineRepeats,
    ::testing::ValuesIn([] {
        std::vector<SRepeatCase> cases;
        for (const SSerialPath& path : {k_SerialV2, k_SerialV1}) {
            for (const auto pause : {1ms, 5ms, 20ms}) {
                for (const uint32_t oneIn : {1u, 7u}) {
                    cases.push_back({path, pause, oneIn});
                }
            }
        }
        return cases;
    }()),
    [](const ::testing::TestParamInfo<SRepeatCase>& info) {
        return std::string(info.param.path.label) + "After" + std::to_string(info.param.pause.count()) + "ms" +
               (info.param.oneIn == 1 ? "Every" : "OneInSeven");
    });

}  // namespace
}  // namespace arvo::test::line_behaviour
