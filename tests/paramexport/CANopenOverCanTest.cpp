// tests/paramexport/CANopenOverCanTest.cpp
// A DCF export and its re-import over "CANopen" on the virtual CAN bus (a stand-in driver
// library): a simulated ARVO2 node answers the SDO transfers and the NMT reset of every real
// layer, where the other export and import tests reach it over RS232.

#include "paramexport/CANopenSimSession.h"
#include "paramexport/DcfParameterExport.h"
#include "paramexport/DcfParameterImport.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/CanVirtualBus.h"
#include "support/FakeCanLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// The node and the driver library are both simulated, and the session in between is the one the
// base class provides. Members are destroyed in reverse order: the node, then the library, then
// the bus name both were given.
class Arvo2OverCan : public CANopenOnSim {
protected:
    void SetUp() override
    {
        CANopenOnSim::SetUp();
        m_library = std::make_unique<CFakeCanLibrary>("libcanlib32.so");
        // The channel gets a bare pointer into m_bus, a const member that outlives the library.
        m_library->SetChannels({{m_bus.c_str(), 7071, "Kvaser Bench Board v2", 2, 0, "", 0}});
        InstallLayerWiring();
        m_can = std::make_unique<arvosim::CCanSimulatedDevice>(
            std::make_unique<arvosim::CScaledClock>(20.0), k_Node,
            [](const arvosim::CSimClock& clock, uint8_t node) { return std::make_unique<CArvo2OnCan>(clock, node); });
        // The node is on the bus before Connect opens the device, so there is something to answer.
        ASSERT_TRUE(m_can->Start(m_bus));
        Connect("VAVAD 2", "ARVO2", "CANopen", "Kvaser", "Kvaser_Bench Board v2 0", "CAN0");
    }
    void TearDown() override
    {
        // The base is torn down while the node still runs; only then is the node stopped. m_can is
        // empty if SetUp ended before creating it.
        CANopenOnSim::TearDown();
        if (m_can)
            m_can->Stop();
    }
    // Runs the action on the ARVO2 inside the CAN model and hands back its result. The auto return
    // types turn a reference into a copy.
    template <class F>
    auto WithArvo2(F&& action)
    {
        return m_can->WithDevice<CArvo2OnCan>([&](CArvo2OnCan& model) { return action(model.Device()); });
    }
    // Writes sub-index 0 straight into the simulated dictionary, bypassing the CAN link, so a test
    // can set values without the code it checks.
    void Set(uint16_t index, int64_t value)
    {
        WithArvo2([&](arvosim::CArvo2Device& device) { device.Dictionary().Set(index, 0, value); });
    }
    int64_t Value(uint16_t index)
    {
        return WithArvo2([&](arvosim::CArvo2Device& device) { return device.Dictionary().Get(index, 0); });
    }

    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    std::unique_ptr<arvosim::CCanSimulatedDevice> m_can;
};

TEST_F(Arvo2OverCan, AnExportedDcfComesBackStoredAfterAReset)
{
    Set(0x2005, 321);
    Set(0x6081, 4321);
    CDcfParameterExport exporting;
    ASSERT_TRUE(GiveFile<CDcfParameterFile>(exporting));
    Prepare(exporting, ReadFixture("Arvo2.eds"), "arvo2-can.dcf");
    CRunRecorder exported(exporting);
    ASSERT_TRUE(RunToEnd(exporting, exported));
    // RunToEnd can be true for a run that failed, so the state is checked separately. The import
    // below needs the file, hence ASSERT.
    ASSERT_EQ(exporting.GetEffectiveState(), kProcessSucceeded);
    const Dump dump = DumpWithPython(m_folder / "arvo2-can.dcf");
    EXPECT_EQ(NumberOf(dump.keys.at("2005/ParameterValue")), 321);
    EXPECT_EQ(NumberOf(dump.keys.at("6081/ParameterValue")), 4321);

    // Both values are overwritten so that 321 and 4321 can only come back through the import.
    Set(0x2005, 1);
    Set(0x6081, 2);
    // Resets are compared as a difference, so earlier ones do not matter and the import must cause
    // exactly one.
    const uint32_t resetsBefore = WithArvo2([](arvosim::CArvo2Device& device) { return device.Resets(); });
    CDcfParameterImport importing;
    PrepareImport(importing, m_folder / "arvo2-can.dcf");
    ASSERT_TRUE(importing.LoadDeviceDescription());
    CRunRecorder imported(importing);
    ASSERT_TRUE(RunToEnd(importing, imported));
    EXPECT_EQ(importing.GetEffectiveState(), kProcessSucceeded);
    EXPECT_EQ(imported.Events(), (std::vector<std::string>{"started", "result Parameters imported", "finished 1 0"}));
    EXPECT_EQ(WithArvo2([](arvosim::CArvo2Device& device) { return device.Resets(); }), resetsBefore + 1);
    EXPECT_EQ(Value(0x2005), 321);  // the reset loads the stored image: the import stored it
    EXPECT_EQ(Value(0x6081), 4321);
}

}  // namespace
}  // namespace arvo::test
