// tests/paramexport/ZeltaRoundTripTest.cpp
// A ZELTA servo controller simulated on a pseudo-terminal behind every real layer: its device
// configuration exported through the manager into a Zdc file (checked by xmllint and read back by
// python's xml.etree), then imported again through the manager, where the digital input check
// decides whether the file reaches the controller: enabling inputs by function, polarity and
// state, the controller held disabled, unreadable inputs, and the warning answered OK or Cancel.

#include "core/ErrorCodes.h"
#include "firmware/package/ApplicationAdjustment.h"
#include "paramexport/CANopenSimSession.h"
#include "paramexport/ParameterExportImportManager.h"
#include "platform/UiHook.h"
#include "sim/ZeltaDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint32_t k_Refused = 0x08000020;  // what the controller answers a refused read

struct SObject {
    uint16_t index;
    uint8_t subIndex;
};

// The exported objects: the description's persistent parameters.
constexpr SObject k_MaxCurrent{0x3000, 0};
constexpr SObject k_Polarities{0x4120, 0};
constexpr SObject k_Functions{0x4121, 0};
constexpr SObject k_Configuration1{0x4122, 1};
constexpr SObject k_Configuration2{0x4122, 2};
constexpr SObject k_TuningOutput{0x3302, 0};
// What the input check reads.
constexpr SObject k_InputStates{0x3012, 0};
constexpr SObject k_EnableState{0x2003, 1};

std::string ZeltaRoundTripParameter(const std::string& uniqueID, const std::string& index, int subIndex, const std::string& type,
                      bool persistent)
{
    return "<parameter uniqueID=\"" + uniqueID + "\" persistent=\"" + (persistent ? "true" : "false") + "\"><index>" +
           index + "</index><subIndex>" + std::to_string(subIndex) + "</subIndex><label lang=\"en\">" + uniqueID +
           "</label><dataType><type>" + type + "</type></dataType><flagsIDRef uniqueIDRef=\"" +
           (persistent ? "F_B" : "F_R") + "\"/><access>" + (persistent ? "rw" : "ro") +
           "</access><defaultValue>0</defaultValue></parameter>";
}

// The ZELTA's description: the input settings, a tuning output, the maximal current, and its
// status, which is neither persistent nor exported.
std::string ZeltaDescription()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ProfileContainer><Profile><ProfileHeader>"
           "<ProfileName>ZELTA</ProfileName></ProfileHeader><ProfileBody fileCreator=\"maker\" "
           "fileName=\"zelta.xdd\" fileCreationDate=\"01.02.2020\"><DeviceIdentity>"
           "<vendorName>Dravo</vendorName><productName>ZELTA 50/5</productName><orderNumber>1</orderNumber>"
           "<version versionType=\"SW\">0x0215</version><version versionType=\"HW\">0x6110</version>"
           "<version versionType=\"APPNB\">0x0001</version><version versionType=\"APPVER\">0x0003</version>"
           "</DeviceIdentity><DeviceManager><canOpenInformation><edsDevice><edsDeviceInfo>"
           "<BaudRate_10>false</BaudRate_10><BaudRate_20>false</BaudRate_20><BaudRate_50>true</BaudRate_50>"
           "<BaudRate_125>true</BaudRate_125><BaudRate_250>true</BaudRate_250><BaudRate_500>true</BaudRate_500>"
           "<BaudRate_800>false</BaudRate_800><BaudRate_1000>true</BaudRate_1000>"
           "<simpleBootUpMaster>false</simpleBootUpMaster><simpleBootUpSlave>true</simpleBootUpSlave>"
           "<granularity>8</granularity><dynamicChannelsSupported>false</dynamicChannelsSupported>"
           "<groupMessaging>false</groupMessaging><lssSupported>true</lssSupported></edsDeviceInfo></edsDevice>"
           "</canOpenInformation><userLevelList/></DeviceManager><DeviceHardware/><ApplicationProcess><dataTypeList/>"
           "<templateList><flags uniqueID=\"F_B\"><Access>rw</Access><Backup>1</Backup></flags>"
           "<flags uniqueID=\"F_R\"><Access>ro</Access><Backup>0</Backup></flags></templateList><parameterList>" +
           ZeltaRoundTripParameter("P_MaxCurrent", "0x3000", 0, "UDINT", true) +
           ZeltaRoundTripParameter("P_InputPolarities", "0x4120", 0, "UDINT", true) +
           ZeltaRoundTripParameter("P_InputFunctions", "0x4121", 0, "UDINT", true) +
           ZeltaRoundTripParameter("P_InputConfiguration1", "0x4122", 1, "UINT", true) +
           ZeltaRoundTripParameter("P_InputConfiguration2", "0x4122", 2, "UINT", true) +
           ZeltaRoundTripParameter("P_TuningOutput", "0x3302", 0, "DINT", true) + ZeltaRoundTripParameter("P_Status", "0x2001", 0, "UINT", false) +
           "</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>\n";
}

// The ZELTA adjustment as far as a run needs it: the description of any firmware file.
class CZeltaAdjustment : public CApplicationAdjustment {
public:
    bool GetDeviceDescription(const std::string&, CFile& file) override
    {
        const std::string text = ZeltaDescription();
        return file.Write(text.data(), text.size());
    }
};

// What python's xml.etree reads of a stored file: actualValue by uniqueID.
std::map<std::string, std::string> ZeltaRoundTripReadBack(const fs::path& file)
{
    const std::string command =
        "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
        "[print('%s=%s' % (p.get('uniqueID'), p.findtext('actualValue'))) "
        "for p in E.parse(sys.argv[1]).getroot().iter('parameter')]\" '" +
        file.string() + "' 2>&1";
    std::map<std::string, std::string> values;
    FILE* pipe = ::popen(command.c_str(), "r");
    char line[256];
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            values[text.substr(0, equals)] = text.substr(equals + 1, text.find_last_not_of("\r\n") - equals);
    }
    if (pipe != nullptr)
        ::pclose(pipe);
    return values;
}

bool ZeltaRoundTripXmllintAccepts(const fs::path& file)
{
    return std::system(("xmllint --noout '" + file.string() + "' 2>/dev/null").c_str()) == 0;
}

struct SZeltaRoundTripCall {
    bool result = false;
    uint32_t errorCode = 0x5A5A5A5A;
};

class ZeltaRoundTrip : public CANopenOnSim {
protected:
    void SetUp() override
    {
        CANopenOnSim::SetUp();
        Open("SERVO", "ZELTA", [](const arvosim::CSimClock& clock, uint8_t node) {
            return std::make_unique<arvosim::CZeltaDevice>(clock, node);
        });
        m_previous = SetMessageDialogHandler({});
    }
    void TearDown() override
    {
        SetMessageDialogHandler(m_previous);
        CANopenOnSim::TearDown();
    }
    std::unique_ptr<CParameterExportImportManager> Prepare()
    {
        return PrepareManager("ZELTA", "", &m_adjustment);
    }
    // As the exported functions run: result, then the finished run's result and code.
    SZeltaRoundTripCall Run(bool exporting, const fs::path& file)
    {
        auto manager = Prepare();
        SZeltaRoundTripCall call;
        if (exporting)
            call.result = manager->SetFirmwareFileName("fw.bin") && manager->ExportParameter(file.string(), false, false);
        else
            static_cast<void>(manager->ImportParameter(file.string(), false, false));
        bool result = false;
        uint32_t code = 0;
        if (manager->GetResult(result, code)) {
            call.result = result;
            call.errorCode = code;
        }
        return call;
    }
    void Set(SObject object, int64_t value)
    {
        m_sim->WithDevice<arvosim::CZeltaDevice>(
            [&](arvosim::CZeltaDevice& model) { model.Dictionary().Set(object.index, object.subIndex, value); });
    }
    int64_t Value(SObject object)
    {
        return m_sim->WithDevice<arvosim::CZeltaDevice>(
            [&](arvosim::CZeltaDevice& model) { return model.Dictionary().Get(object.index, object.subIndex); });
    }
    // Answers the warnings with the buttons in turn, then with the warning's default button;
    // the hook runs before each answer, on the import's worker.
    void Answer(std::vector<int> buttons, std::function<void()> hook)
    {
        SetMessageDialogHandler([this, buttons, hook](int, const MessageDialogText& text) {
            m_warnings.push_back(text.lines[0]);
            if (hook)
                hook();
            return m_warnings.size() <= buttons.size() ? buttons[m_warnings.size() - 1] : text.defaultButton;
        });
    }

    CZeltaAdjustment m_adjustment;
    std::vector<std::string> m_warnings;
    MessageDialogHandler m_previous;
};

TEST_F(ZeltaRoundTrip, TheInputCheckDecidesWhetherTheExportedConfigurationComesBack)
{
    const int ok = kButtonOk;
    const int cancel = kButtonCancel;
    const struct {
        const char* name;
        uint32_t polarities;  // in the file
        uint32_t functions;   // in the file: nibble k in 1..3 lets input k+1 enable
        uint8_t states;       // the controller's inputs (0x3012)
        uint8_t enableState;  // 0x2003 sub-index 1
        const SObject* refused;  // read refused while the check runs (twice: before and after the warning)
        bool headless;           // nobody answers: the warning's default stands
        std::vector<int> answers;
        bool madeSafe;  // the inputs are made safe while the first warning shows
        bool imported;
        std::vector<std::string> warnings;
    } cases[] = {
        {"no enabling function", 0, 0x00000040, 0x02, 0, nullptr, false, {}, false, true, {}},
        {"input 1 active high and set, Cancel", 0, 0x00000001, 0x01, 0, nullptr, false, {cancel}, false, false,
         {"- Digital Input 1"}},
        {"input 1 active high and set, OK then Cancel", 0, 0x00000001, 0x01, 0, nullptr, false, {ok, cancel}, false,
         false, {"- Digital Input 1", "- Digital Input 1"}},
        {"input 1 active low and set", 0x00000002, 0x00000001, 0x01, 0, nullptr, false, {}, false, true, {}},
        {"input 1 active low and clear, headless", 0x00000002, 0x00000003, 0x00, 0, nullptr, true, {}, false, false,
         {}},
        {"polarity bit 0 alone is active high", 0x00000001, 0x00000002, 0x01, 0, nullptr, false, {cancel}, false,
         false, {"- Digital Input 1"}},
        {"inputs 1 and 3: the highest named", 0, 0x00000202, 0x05, 0, nullptr, false, {cancel}, false, false,
         {"- Digital Input 3"}},
        {"input 8, the highest nibble", 0, 0x10000000, 0x80, 0, nullptr, false, {cancel}, false, false,
         {"- Digital Input 8"}},
        {"the controller held disabled (0x2003 bit 1)", 0, 0x00000001, 0x01, 0x02, nullptr, false, {}, false, true,
         {}},
        {"0x2003 bit 0 does not hold it", 0, 0x00000001, 0x01, 0x01, nullptr, false, {cancel}, false, false,
         {"- Digital Input 1"}},
        {"made safe while the warning shows, OK", 0, 0x00000001, 0x01, 0, nullptr, false, {ok}, true, true,
         {"- Digital Input 1"}},
        {"input states unreadable", 0, 0, 0, 0, &k_InputStates, false, {}, false, false, {""}},
        {"enable state unreadable", 0, 0, 0, 0, &k_EnableState, false, {}, false, false, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = m_folder / "servo.zdc";
        fs::remove(file);
        Set(k_MaxCurrent, 1500);
        Set(k_Polarities, c.polarities);
        Set(k_Functions, c.functions);
        Set(k_Configuration1, 0x11);
        Set(k_Configuration2, 0x33);
        Set(k_TuningOutput, -7);
        const SZeltaRoundTripCall exported = Run(true, file);
        EXPECT_TRUE(exported.result);
        EXPECT_EQ(exported.errorCode, 0u);
        ASSERT_TRUE(ZeltaRoundTripXmllintAccepts(file));
        const std::map<std::string, std::string> expected = {
            {"P_MaxCurrent", "1500"},
            {"P_InputPolarities", std::to_string(c.polarities)},
            {"P_InputFunctions", std::to_string(c.functions)},
            {"P_InputConfiguration1", "17"},
            {"P_InputConfiguration2", "51"},
            {"P_TuningOutput", "-7"},
        };
        EXPECT_EQ(ZeltaRoundTripReadBack(file), expected);

        // The controller changes; the import brings the file's values back only past the check.
        Set(k_MaxCurrent, 900);
        Set(k_Configuration2, 0x05);
        Set(k_TuningOutput, 0);
        Set(k_InputStates, c.states);
        Set(k_EnableState, c.enableState);
        if (c.refused != nullptr)
            m_sim->Journal().RefuseObject(c.refused->index, c.refused->subIndex, 2, k_Refused);
        m_warnings.clear();
        if (!c.headless) {
            Answer(c.answers, [this, &c] {
                if (c.madeSafe)
                    Set(k_InputStates, 0);
            });
        }
        const SZeltaRoundTripCall imported = Run(false, file);
        SetMessageDialogHandler({});
        EXPECT_EQ(imported.result, c.imported);
        const uint32_t failure = c.refused != nullptr ? k_Refused : k_Error_CommandFailed;
        EXPECT_EQ(imported.errorCode, c.imported ? 0u : failure) << std::hex << imported.errorCode;
        EXPECT_EQ(m_warnings, c.warnings);
        EXPECT_EQ(Value(k_MaxCurrent), c.imported ? 1500 : 900);
        EXPECT_EQ(Value(k_TuningOutput), c.imported ? -7 : 0);
        // A cancelled check puts the input configuration back to the controller's own value.
        EXPECT_EQ(Value(k_Configuration2), c.imported ? 0x33 : 0x05);
    }
}

}  // namespace
}  // namespace arvo::test
