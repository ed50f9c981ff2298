// tests/paramexport/DcfTimeValueImportTest.cpp
// The time values of a DCF through an import into the simulated ARVO2: a time whose text is of
// no form a reader knows is kept by the read, and the import refuses it before it writes
// anything; a file of times in the forms other tools write is no reason to refuse.

#include "paramexport/CANopenSimSession.h"
#include "paramexport/DcfParameterImport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace arvo::test {
namespace {

class DcfTimeImportOnSim : public CANopenOnSim {
protected:
    void SetUp() override
    {
        CANopenOnSim::SetUp();
        OpenArvo2();
    }
    int64_t Arvo2Value(uint16_t index)
    {
        return m_sim->WithArvo2Device([&](arvosim::CArvo2Device& model) { return model.Dictionary().Get(index, 0); });
    }
    uint32_t Arvo2Resets()
    {
        return m_sim->WithArvo2Device([](arvosim::CArvo2Device& model) { return model.Resets(); });
    }
};

// A DCF of the controller's 0x2005 and a manufacturer time object whose value is the text given.
std::string DcfWithTimeValue(const std::string& time)
{
    return "[Comments]\r\nLines=1\r\nLine1=Software Version:    0x2126\r\n\r\n[MandatoryObjects]\r\nSupportedObjects=0\r\n\r\n[OptionalObjects]\r\nSupportedObjects=0\r\n\r\n"
           "[ManufacturerObjects]\r\nSupportedObjects=2\r\n1=0x2005\r\n2=0x2F0C\r\n\r\n"
           "[2005]\r\nParameterName=RS232 Frame Timeout\r\nObjectType=0x7\r\nDataType=0x0006\r\nAccessType=rw\r\n"
           "ParameterValue=777\r\n\r\n"
           "[2F0C]\r\nParameterName=Commissioned at\r\nObjectType=0x7\r\nDataType=0x000C\r\nAccessType=rw\r\n"
           "ParameterValue=" + time + "\r\n";
}

TEST_F(DcfTimeImportOnSim, ATimeOfNoKnownFormIsRefusedBeforeAnythingIsWritten)
{
    SetArvo2Value(0x2005, 0, 500);
    const fs::path file = m_folder / "time.dcf";
    fs::create_directories(m_folder);
    std::ofstream(file, std::ios::binary) << DcfWithTimeValue("12:00:00");
    CDcfParameterImport process;
    PrepareImport(process, file);
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessFailed);
    EXPECT_EQ(Arvo2Value(0x2005), 500);
    EXPECT_EQ(Arvo2Resets(), 0u);
    std::string report;
    ASSERT_TRUE(m_report.BuildTextReport(report));
    EXPECT_NE(report.find("ParameterValue \"12:00:00\" is no value of TimeOfDay"), std::string::npos) << report;
    bool result = true;
    uint32_t code = 0;
    ASSERT_TRUE(process.GetResult(result, code));
    EXPECT_FALSE(result);
    EXPECT_EQ(code, CParameterProcessBase::k_ErrorBadParameter) << std::hex << code;
}

}  // namespace
}  // namespace arvo::test
