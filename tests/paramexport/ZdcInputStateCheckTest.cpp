// tests/paramexport/ZdcInputStateCheckTest.cpp
// The digital input check before a ZELTA configuration is written: the enabling inputs as a
// truth table over input functions, polarities, states and the controller's enable state; the
// warning that repeats until the inputs are safe or the user cancels; and what it writes.

#include "dictionary/ParameterDictionary.h"
#include "paramexport/ZdcInputStateCheck.h"
#include "paramfiles/ZdcParameterFile.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"

#include "support/FakeExportImportWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Check = CZdcInputStateCheck;

// Takes its class name and an empty pause in the constructor, so every test starts with the same
// device setup.
class CZeltaTestDevice : public CCANopenParameterDevice {
public:
    CZeltaTestDevice()
    {
        PutClassName("CZeltaParameterDevice");
        SetPause({});
    }
};

// Index and value are written as decimal text. For example 0x4122, 2, "UINT", 0x0033 gives index
// 16674, sub-index 2, actual value 51 and the id P16674_2.
std::string ZdcInputStateCheckParameter(unsigned index, unsigned subIndex, const char* type, uint64_t value)
{
    return "<parameter uniqueID=\"P" + std::to_string(index) + "_" + std::to_string(subIndex) +
           "\" persistent=\"true\"><index>" + std::to_string(index) + "</index><subIndex>" +
           std::to_string(subIndex) + "</subIndex><dataType><type>" + type +
           "</type></dataType><access>rw</access><actualValue>" + std::to_string(value) +
           "</actualValue></parameter>";
}

// The file's dictionary with the input polarities, functions and (when asked) 0x4122/2.
void ReadFileDictionary(CParameterDictionary& dictionary, uint32_t polarities, uint32_t functions,
                        bool withConfiguration = true)
{
    const std::string text =
        "<?xml version=\"1.0\"?><ProfileContainer><Profile><ProfileBody><ApplicationProcess><dataTypeList/>"
        "<parameterList>" +
        ZdcInputStateCheckParameter(0x4120, 0, "UDINT", polarities) + ZdcInputStateCheckParameter(0x4121, 0, "UDINT", functions) +
        (withConfiguration ? ZdcInputStateCheckParameter(0x4122, 2, "UINT", 0x0033) : std::string()) +
        "</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>";
    CZdcParameterFile file;
    // The memory file is given the bytes of the local text, which is declared earlier and so
    // outlives it.
    CMemFile memory(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // ASSERT_TRUE returns from this helper only, and needs it to return void, which is why the
    // dictionary is a reference parameter. After a failure the calling test goes on with a
    // dictionary that was not filled.
    ASSERT_TRUE(file.LoadDocument(nullptr, memory, false));
    ASSERT_TRUE(file.ReadParameterDictionary(dictionary));
}

class ZdcInputCheck : public ::testing::Test {
protected:
    // The starting state is harmless: all inputs clear and the enable state zero. Tests change
    // single objects from there. Values are stored as little-endian bytes, so {0x05, 0x00} reads
    // as 5.
    void SetUp() override
    {
        m_device.SetCommunication(&m_wrapper);
        m_wrapper.objects[{0x3012, 0}] = {0};
        m_wrapper.objects[{0x2003, 1}] = {0};
        m_wrapper.objects[{0x4122, 2}] = {0x05, 0x00};  // the device's own value
    }
    void TearDown() override { SetMessageDialogHandler(m_previous); }
    // Answers the warnings with the buttons in turn (Cancel once they run out); each call runs
    // the hook first.
    void Answer(std::vector<int> buttons, std::function<void()> hook = {})
    {
        // The handler outlives this call, so it copies the buttons and the hook. It also captures
        // the fixture, so TearDown must put the previous handler back. Call Answer once per test:
        // a second call would save the first handler as the previous one.
        m_previous = SetMessageDialogHandler([this, buttons, hook](int kind, const MessageDialogText& text) {
            m_warnings.push_back(text.main + "|" + text.lines[0] + "|" + text.lines[1]);
            EXPECT_EQ(kind, 1);
            EXPECT_EQ(text.defaultButton, kButtonCancel);
            if (hook)
                hook();
            // The current warning is already in the list, so the first one takes buttons[0]. With
            // {Ok, Ok, Cancel} the third takes buttons[2], and a fourth would get Cancel, which
            // ends a repeating check.
            const size_t shown = m_warnings.size();
            return shown <= buttons.size() ? buttons[shown - 1] : kButtonCancel;
        });
    }

    // Declared before the device that communicates through it, so it is destroyed after the
    // device.
    CFakeExportImportWrapper m_wrapper;
    CZeltaTestDevice m_device;
    std::vector<std::string> m_warnings;
    MessageDialogHandler m_previous;
};

TEST_F(ZdcInputCheck, EnablingInputsFollowFunctionsPolaritiesStatesAndTheEnableState)
{
    const struct {
        const char* name;
        // Nibble k belongs to input k+1. Bit 1 of the nibble makes the input active low; bit 0
        // alone changes nothing, as the row with polarity 1 shows.
        uint32_t polarities;
        // Nibble k is the function of input k+1, and only 1 to 3 let it enable. 0x00000202
        // therefore names inputs 1 and 3; with states 0x05 both are active, and the line reports
        // input 3 alone.
        uint32_t functions;
        // Bit k is the level of input k+1, so 0x80 is input 8. An active low input enables when
        // its bit is clear.
        uint8_t states;
        // Bit 1 set means the controller is held disabled, which makes even an active enabling
        // input Safe.
        uint8_t enableState;
        // An object that cannot be read gives Unknown and not Safe, even in a row where no input
        // has an enabling function.
        bool statesReadable;
        bool enableReadable;
        Check::Outcome outcome;
        const char* line;
    } cases[] = {
        {"no input enables", 0x22222222, 0x44440000, 0xFF, 0, true, true, Check::Outcome::Safe, ""},
        {"input 1 active high and set", 0, 0x00000001, 0x01, 0, true, true, Check::Outcome::Enabling,
         "- Digital Input 1"},
        {"input 1 active low and set", 0x00000002, 0x00000001, 0x01, 0, true, true, Check::Outcome::Safe, ""},
        {"input 1 active low and clear", 0x00000002, 0x00000003, 0x00, 0, true, true, Check::Outcome::Enabling,
         "- Digital Input 1"},
        {"inputs 1 and 3: the highest named", 0, 0x00000202, 0x05, 0, true, true, Check::Outcome::Enabling,
         "- Digital Input 3"},
        {"input 8, nibble 7", 0, 0x10000000, 0x80, 0, true, true, Check::Outcome::Enabling, "- Digital Input 8"},
        {"a function outside 1 to 3", 0, 0x00000040, 0x02, 0, true, true, Check::Outcome::Safe, ""},
        {"polarity bit 0 alone is active high", 0x00000001, 0x00000001, 0x01, 0, true, true,
         Check::Outcome::Enabling, "- Digital Input 1"},
        {"controller held disabled (bit 1)", 0, 0x00000001, 0x01, 0x02, true, true, Check::Outcome::Safe, ""},
        {"enable state bit 0 does not hold it", 0, 0x00000001, 0x01, 0x01, true, true, Check::Outcome::Enabling,
         "- Digital Input 1"},
        {"input states unreadable", 0, 0, 0, 0, false, true, Check::Outcome::Unknown, ""},
        {"enable state unreadable", 0, 0, 0, 0, true, false, Check::Outcome::Unknown, ""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Both objects are set again for every row, because a row that erases one would otherwise
        // leave it unreadable for the next.
        m_wrapper.objects[{0x3012, 0}] = {entry.states};
        m_wrapper.objects[{0x2003, 1}] = {entry.enableState};
        if (!entry.statesReadable)
            m_wrapper.objects.erase({0x3012, 0});
        if (!entry.enableReadable)
            m_wrapper.objects.erase({0x2003, 1});
        CParameterDictionary dictionary;
        ReadFileDictionary(dictionary, entry.polarities, entry.functions);
        std::string line;
        Check check(&m_device);
        EXPECT_EQ(check.CheckInputStates(dictionary, line), entry.outcome);
        // The line is filled only for Enabling; Safe and Unknown leave it empty.
        EXPECT_EQ(line, entry.line);
    }
}

TEST_F(ZdcInputCheck, SafeInputsPassWithTheConfigurationHeldAtZero)
{
    CParameterDictionary dictionary;
    ReadFileDictionary(dictionary, 0, 0x00000001);
    // No buttons are needed, but the handler records any warning, so the empty list below proves
    // that none was shown.
    Answer({});
    Check check(&m_device);
    EXPECT_TRUE(check.ConfirmInputStates(dictionary));
    EXPECT_TRUE(m_warnings.empty());
    EXPECT_EQ(check.GetFileValue(), 0x0033);
    // Still the device's own 5, although zero has been written to the object by now; a later
    // restore depends on this kept value.
    EXPECT_EQ(check.GetDeviceValue(), 0x0005);
    // The order counts: the input configuration goes to zero before the two writes to 0x2000.
    // After a pass there is no write of 5, so the configuration stays at zero.
    EXPECT_EQ(m_wrapper.writes, (std::vector<std::string>{"4122.2=0", "2000.0=0", "2000.0=8"}));
}

TEST_F(ZdcInputCheck, TheWarningRepeatsOnOkAndCancelRestoresTheDevicesValue)
{
    m_wrapper.objects[{0x3012, 0}] = {0x01};
    CParameterDictionary dictionary;
    ReadFileDictionary(dictionary, 0, 0x00000001);
    Answer({kButtonOk, kButtonOk, kButtonCancel});
    Check check(&m_device);
    EXPECT_FALSE(check.ConfirmInputStates(dictionary));
    // Each OK leads to another reading of the inputs. Input 1 is still set, so two OKs bring two
    // more warnings and only Cancel ends the loop.
    ASSERT_EQ(m_warnings.size(), 3u);
    EXPECT_EQ(m_warnings[0], "Actual digital inputs states will cause the controller to enable.|- Digital Input 1|"
                             "Set digital inputs to ensure disable state.");
    // Cancelling puts back the value read from the device, 5, and not the 0x33 from the file.
    EXPECT_EQ(m_wrapper.writes.back(), "4122.2=5");
}

TEST_F(ZdcInputCheck, InputsMadeSafeWhileTheWarningIsShownPass)
{
    m_wrapper.objects[{0x3012, 0}] = {0x01};
    CParameterDictionary dictionary;
    ReadFileDictionary(dictionary, 0, 0x00000001);
    // The hook clears input 1 before OK is returned, so the reading that follows the answer
    // already finds it safe and no second warning appears.
    Answer({kButtonOk}, [this] { m_wrapper.objects[{0x3012, 0}] = {0x00}; });
    Check check(&m_device);
    EXPECT_TRUE(check.ConfirmInputStates(dictionary));
    EXPECT_EQ(m_warnings.size(), 1u);
}

TEST_F(ZdcInputCheck, UnreadableInputsOrNoAnswerFailClosed)
{
    const struct {
        const char* name;
        bool statesReadable;
    } cases[] = {{"enabling inputs, nobody answers", true}, {"input states unreadable", false}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        m_wrapper.objects[{0x3012, 0}] = {0x01};
        if (!entry.statesReadable)
            m_wrapper.objects.erase({0x3012, 0});
        CParameterDictionary dictionary;
        ReadFileDictionary(dictionary, 0, 0x00000001);
        SetMessageDialogHandler({});  // headless: the warning answers its default, Cancel
        Check check(&m_device);
        EXPECT_FALSE(check.ConfirmInputStates(dictionary));
        // Failing also restores the device's value, whether the warning was cancelled by default
        // or the inputs could not be read.
        EXPECT_EQ(m_wrapper.writes.back(), "4122.2=5");
    }
}

TEST_F(ZdcInputCheck, AFileWithoutTheConfigurationObjectFailsWithoutWriting)
{
    CParameterDictionary dictionary;
    ReadFileDictionary(dictionary, 0, 0, false);
    Check check(&m_device);
    EXPECT_FALSE(check.ConfirmInputStates(dictionary));
    // The check gives up before its first write, so the configuration is never set to zero and
    // nothing has to be restored.
    EXPECT_TRUE(m_wrapper.writes.empty());
    // Without a device the preparation reports failure through its return value.
    EXPECT_FALSE(Check(nullptr).PrepareInputCheck(dictionary));
}

}  // namespace
}  // namespace arvo::test
