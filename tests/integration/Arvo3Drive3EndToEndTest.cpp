// tests/integration/Arvo3Drive3EndToEndTest.cpp
//
// The "DRIVE 3" gateway of a simulated ARVO3 on serial V2, through the exports where they exist
// and the key handle's command execution where they do not (identity, recorder): persistence
// across a reset, identity and versions from the objects, the recorder, position compare, the
// interpolation buffer, the master encoder, and the EtherCAT commands that serial V2 lacks.

#include "core/Command_VCS_DataRecorder.h"
#include "core/Command_VCS_EtherCat.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_Scanning.h"
#include "core/ErrorCodes.h"
#include "support/CommandValues.h"
#include "support/SimulatedArvo3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;
using arvo::testing::Returned;
using arvo::testing::ReturnedBytes;
using arvo::testing::Set;

// Runs each test against the same simulated controller through one key handle, in two ways:
// exported functions that report errors in m_code, and command objects passed to Execute that keep
// their own error code. Several tests then look into the device's object dictionary, so a setting
// has to arrive in the controller and not merely be accepted on the way.
class Arvo3Drive3EndToEnd : public CSimulatedArvo3Test {
protected:
    // Runs an application-layer command on the fixture's key handle.
    bool Execute(CCommandRoot& command)
    {
        // The manager takes the handle as a 64-bit number, hence the cast. On false the reason is
        // in the command itself, read with ErrorCode(command); m_code is not touched.
        return Manager()->ExecuteCommand(&command, reinterpret_cast<uint64_t>(m_handle), 0);
    }
    // Uses EXPECT because a gtest ASSERT needs a function returning void. After a failed read the
    // caller still gets a number and its own comparison runs as well.
    uint32_t MaxProfileVelocity()
    {
        unsigned int value = 0;
        EXPECT_TRUE(VCS_GetMaxProfileVelocity(m_handle, k_Node, &value, &m_code)) << std::hex << m_code;
        return value;
    }
};

TEST_F(Arvo3Drive3EndToEnd, StoredParametersSurviveAResetAndRestoreBringsTheDefaultsBack)
{
    ASSERT_TRUE(VCS_SetMaxProfileVelocity(m_handle, k_Node, 9000, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_Store(m_handle, k_Node, &m_code)) << std::hex << m_code;
    // 7000 is written after the store and never stored. Without it, a 9000 read after the reset
    // could not be told apart from a value that had simply stayed in place.
    ASSERT_TRUE(VCS_SetMaxProfileVelocity(m_handle, k_Node, 7000, &m_code));
    ASSERT_TRUE(VCS_ResetDevice(m_handle, k_Node, &m_code)) << std::hex << m_code;
    EXPECT_EQ(MaxProfileVelocity(), 9000u);

    ASSERT_TRUE(VCS_Restore(m_handle, k_Node, &m_code)) << std::hex << m_code;
    // The default is back without a second reset, and 12000 differs from both values written
    // above.
    EXPECT_EQ(MaxProfileVelocity(), 12000u);
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeout, &m_code));
    // Reset and restore act on the controller; the host's timeout for this handle has to come
    // through both unchanged.
    EXPECT_EQ(timeout, k_TimeoutMs);
}

TEST_F(Arvo3Drive3EndToEnd, IdentityAndVersionsComeFromTheObjectsOverSerial)
{
    CCommand_VCS_Scanning vendor(0xD0001);
    ASSERT_TRUE(Execute(vendor)) << std::hex << ErrorCode(vendor);
    EXPECT_EQ(Returned<uint32_t>(vendor, 0), 0x00005A17u);
    CCommand_VCS_Scanning name(0xD0003);
    ASSERT_TRUE(Execute(name)) << std::hex << ErrorCode(name);
    const std::vector<uint8_t> text = ReturnedBytes(name, 0);
    // The name is built from exactly the bytes returned, so a trailing zero or padding in the
    // result would make this comparison fail.
    EXPECT_EQ(std::string(text.begin(), text.end()), "ARVO3");
    CCommand_VCS_Firmware serial(0x70002);
    ASSERT_TRUE(Execute(serial)) << std::hex << ErrorCode(serial);
    // Every hex digit differs, so swapped bytes, words or halves of the 64-bit number would show.
    EXPECT_EQ(Returned<uint64_t>(serial, 0), 0x0123456789ABCDEFu);

    uint16_t hardware = 0, software = 0, application = 0, applicationVersion = 0;
    ASSERT_TRUE(VCS_GetVersion(m_handle, k_Node, &hardware, &software, &application, &applicationVersion, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(std::vector<uint16_t>({hardware, software, application, applicationVersion}),
              std::vector<uint16_t>({0x3300, 0x0121, 3, 7}));
    CCommand_VCS_EtherCat softwareVersion(0x60021);
    ASSERT_TRUE(Execute(softwareVersion)) << std::hex << ErrorCode(softwareVersion);
    // Has to match the software version that VCS_GetVersion returned above, here through a
    // separate command.
    EXPECT_EQ(Returned<uint16_t>(softwareVersion, 0), 0x0121);
}

TEST_F(Arvo3Drive3EndToEnd, RecorderRunsAndStopsOnTheKeyHandle)
{
    CCommand_VCS_DataRecorder parameters(0x30001);
    Set<uint16_t>(parameters, 0, 4);
    Set<uint16_t>(parameters, 1, 10);
    ASSERT_TRUE(Execute(parameters)) << std::hex << ErrorCode(parameters);
    CCommand_VCS_DataRecorder channel(0x30005);
    Set<uint8_t>(channel, 0, 1);
    // 0x6064 is the CiA 402 actual position, a 32-bit object, which fits the 4 set in the last
    // parameter.
    Set<uint16_t>(channel, 1, 0x6064);
    Set<uint8_t>(channel, 2, 0);
    Set<uint8_t>(channel, 3, 4);
    ASSERT_TRUE(Execute(channel)) << std::hex << ErrorCode(channel);
    CCommand_VCS_DataRecorder trigger(0x30003);
    Set<uint8_t>(trigger, 0, 2);
    ASSERT_TRUE(Execute(trigger)) << std::hex << ErrorCode(trigger);

    // Builds a new query for every call, so no result is left over from the previous one. EXPECT
    // is needed here because the lambda returns a value.
    auto running = [this] {
        CCommand_VCS_DataRecorder query(0x30014);
        EXPECT_TRUE(Execute(query)) << std::hex << ErrorCode(query);
        return Returned<uint32_t>(query, 0);
    };
    CCommand_VCS_DataRecorder start(0x30011);
    ASSERT_TRUE(Execute(start)) << std::hex << ErrorCode(start);
    EXPECT_EQ(running(), 1u);
    CCommand_VCS_DataRecorder stop(0x30012);
    ASSERT_TRUE(Execute(stop)) << std::hex << ErrorCode(stop);
    EXPECT_EQ(running(), 0u);
    // Reads the settings from the dictionary itself. The tuple holds copies, so nothing refers to
    // the device once the lambda has returned. One configured channel gives the count of 1 in
    // 0x2014, and the trigger value 2 is found in 0x2011.
    const auto [variables, object, triggers] = WithDevice([](arvosim::CArvo3Device& device) {
        auto& objects = device.Dictionary();
        return std::make_tuple(objects.Get(0x2014, 0), objects.Get(0x2015, 1), objects.Get(0x2011, 0));
    });
    EXPECT_EQ(variables, 1);
    EXPECT_EQ(object, 0x6064);
    EXPECT_EQ(triggers, 2);
}

TEST_F(Arvo3Drive3EndToEnd, PositionCompareIpmAndMasterEncoderReachTheController)
{
    ASSERT_TRUE(VCS_SetPositionCompareParameter(m_handle, k_Node, 1, 2, 3, 100, 5, 20, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_ActivatePositionCompare(m_handle, k_Node, 1, 1, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_EnablePositionCompare(m_handle, k_Node, &m_code)) << std::hex << m_code;
    // Read only after the parameters, the activation and the enabling, since the expected word
    // describes the state after all three calls.
    EXPECT_EQ(WithDevice([](arvosim::CArvo3Device& device) { return device.Dictionary().Get(0x207A, 1); }), 0x0073);

    // Clearing first gives the count below a known start.
    ASSERT_TRUE(VCS_ClearIpmBuffer(m_handle, k_Node, &m_code)) << std::hex << m_code;
    for (int32_t point = 0; point < 3; ++point) {
        ASSERT_TRUE(VCS_AddPvtValueToIpmBuffer(m_handle, k_Node, static_cast<uint32_t>(point * 100), 10, 5, &m_code))
            << std::hex << m_code;
    }
    uint32_t free = 0;
    ASSERT_TRUE(VCS_GetFreeIpmBufferSize(m_handle, k_Node, &free, &m_code)) << std::hex << m_code;
    // Three points leave 61 free, so the emptied buffer has room for 64.
    EXPECT_EQ(free, 61u);

    ASSERT_TRUE(VCS_SetMasterEncoderParameter(m_handle, k_Node, 3, 4, 1, 5000, 60000, &m_code)) << std::hex << m_code;
    uint16_t numerator = 0, denominator = 0;
    uint8_t polarity = 0;
    uint32_t maxVelocity = 0, maxAcceleration = 0;
    ASSERT_TRUE(VCS_GetMasterEncoderParameter(m_handle, k_Node, &numerator, &denominator, &polarity, &maxVelocity,
                                              &maxAcceleration, &m_code))
        << std::hex << m_code;
    // All five values differ, so two exchanged fields cannot pass. The braced types give both
    // tuples the same element types.
    EXPECT_EQ(std::make_tuple(numerator, denominator, polarity, maxVelocity, maxAcceleration),
              std::make_tuple(uint16_t{3}, uint16_t{4}, uint8_t{1}, 5000u, 60000u));
}

TEST_F(Arvo3Drive3EndToEnd, SlaveControllerCommandsAreNotCarriedBySerialV2)
{
    // The software version query uses this same command class and succeeds over serial, so the
    // refusal belongs to the single command and not to the class. The parameters are filled in and
    // the exact code is compared, so another kind of failure would not pass.
    CCommand_VCS_EtherCat read(0x60001);
    Set<uint16_t>(read, 0, 0x0130);
    Set<uint16_t>(read, 1, 2);
    EXPECT_FALSE(Execute(read));
    EXPECT_EQ(ErrorCode(read), k_Error_FunctionNotSupported);
    CCommand_VCS_EtherCat change(0x60012);
    Set<uint16_t>(change, 0, 2);
    EXPECT_FALSE(Execute(change));
    EXPECT_EQ(ErrorCode(change), k_Error_FunctionNotSupported);
}

}  // namespace
}  // namespace arvo::test
