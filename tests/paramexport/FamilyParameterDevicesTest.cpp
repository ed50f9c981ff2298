// tests/paramexport/FamilyParameterDevicesTest.cpp
// The family parameter devices: which rules and converters each device name gets, the family
// texts, and what an import writes through each family's rules: the link in use keeps its
// settings, assignments never collide while they change, motor and sensor objects go in the
// family's order with their preparations.

#include "description/Labels.h"
#include "description/ParameterSimpleDataType.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterEntry.h"
#include "paramexport/FamilyParameterDevices.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/converters/ParameterDataConverter_2033hTo2100h.h"
#include "paramexport/converters/ParameterDataConverter_2101hTo2110h.h"
#include "paramexport/converters/ParameterDataConverter_2120hTo2121h.h"
#include "paramexport/converters/ParameterDataConverter_Arvo4_0100hTo0110h.h"
#include "paramexport/rules/AxisDataException.h"
#include "paramexport/rules/CommunicationParameterException.h"
#include "paramexport/rules/ConfigurationDateTimeException.h"
#include "paramexport/rules/InputOutputParameterException.h"
#include "paramexport/rules/MotorSensorParameterException.h"
#include "paramexport/rules/PdoParameterException.h"
#include "paramexport/rules/PeliraPdoParameterException.h"
#include "paramexport/rules/SkippedParameterException.h"
#include "paramexport/rules/ZeltaTuningOutputParameterException.h"
#include "support/FakeExportImportWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace arvo::test {
namespace {

// Data type codes for the file entries below. The type doesn't show in the journal text: sensor
// type 2 is given once as a 16-bit and once as a 32-bit entry, and both are expected as 2210.2=2.
constexpr uint32_t FamilyParameterDevicesU8 = kObjUInt8;
constexpr uint32_t FamilyParameterDevicesU16 = kObjUInt16;
constexpr uint32_t U32 = kObjUInt32;
// The code Refuses stores for a refused write. It is the same whether the value was listed for the
// case or collided with another sub-entry, so a rule can't tell the two apart by the code.
constexpr uint32_t kRefused = 0x06090030;

// --- the devices ----------------------------------------------------------------------------

struct SDeviceCase {
    // Goes to CreateFamilyParameterDevice as it stands. Spelling matters: "ARVO2 P" gets a family
    // class, while "ARVO2P" falls through to the plain CANopen device. Small letters make no
    // difference for "arvo2".
    const char* deviceName;
    // The expected class chain, from the device's own class down to the base, with a dash before,
    // between and after the names.
    const char* classChain;
    // Compared as a whole vector, so the order and the number of rules count, not just which ones
    // are present.
    std::vector<std::type_index> rules;
    // Compared in order like the rules; an empty list means the family converts nothing.
    std::vector<std::type_index> converters;
};

using Pdo = CPdoParameterException;
using DateTime = CConfigurationDateTimeException;

// One row for each name tried. A name no family claims still yields a device, never a null
// pointer, as the last two rows expect. ARVO3 is the CANopen-based family without
// CPdoParameterException, which is why its mappings are written in plain dictionary order in the
// Mappings cases further down.
const SDeviceCase k_DeviceCases[] = {
    {"ARVO",
     "-CArvoParameterDevice-CCANopenParameterDevice-CParameterDevice-",
     {typeid(Pdo), typeid(CSkippedParameterException), typeid(CArvoCommunicationParameterException),
      typeid(CArvoInputOutputParameterException), typeid(CBlockCommutationParameterException), typeid(DateTime)},
     {typeid(CParameterDataConverter_2033hTo2100h), typeid(CParameterDataConverter_2101hTo2110h)}},
    {"ARVO P",
     "-CBrelParameterDevice-CCANopenParameterDevice-CParameterDevice-",
     {typeid(Pdo), typeid(CSkippedParameterException), typeid(CBrelCommunicationParameterException)},
     {}},
    {"ARVO2",
     "-CArvo2ParameterDevice-CCANopenParameterDevice-CParameterDevice-",
     {typeid(Pdo), typeid(CArvo2CommunicationParameterException), typeid(CArvo2RegAndSensorConfigurationException),
      typeid(CArvo2InputOutputParameterException), typeid(DateTime)},
     {typeid(CParameterDataConverter_2033hTo2100h), typeid(CParameterDataConverter_2101hTo2110h),
      typeid(CParameterDataConverter_2120hTo2121h)}},
    {"arvo2",
     "-CArvo2ParameterDevice-CCANopenParameterDevice-CParameterDevice-",
     {typeid(Pdo), typeid(CArvo2CommunicationParameterException), typeid(CArvo2RegAndSensorConfigurationException),
      typeid(CArvo2InputOutputParameterException), typeid(DateTime)},
     {typeid(CParameterDataConverter_2033hTo2100h), typeid(CParameterDataConverter_2101hTo2110h),
      typeid(CParameterDataConverter_2120hTo2121h)}},
    {"ARVO3",
     "-CArvo3ParameterDevice-CCANopenParameterDevice-CParameterDevice-",
     {typeid(CArvo2RegAndSensorConfigurationException), typeid(CArvo2InputOutputParameterException), typeid(DateTime),
      typeid(CEtherCATSyncManagerException)},
     {}},
    {"ARVO4",
     "-CArvo4ParameterDevice-CCANopenParameterDevice-CParameterDevice-",
     {typeid(Pdo), typeid(CArvo4CommunicationParameterException), typeid(CArvo4InputOutputParameterException),
      typeid(DateTime), typeid(CArvo4MotorSensorParameterException)},
     {typeid(CParameterDataConverter_Arvo4_0100hTo0110h)}},
    {"ARVO2 P",
     "-CBrel2ParameterDevice-CCANopenParameterDevice-CParameterDevice-",
     {typeid(Pdo), typeid(CAxisDataException), typeid(CBrel2CommunicationParameterException)},
     {}},
    {"ZELTA", "-CZeltaParameterDevice-CParameterDevice-", {typeid(CZeltaTuningOutputParameterException)}, {}},
    {"PELIRA",
     "-CPeliraParameterDevice-CParameterDevice-",
     {typeid(CPeliraPdoParameterException), typeid(CPeliraEtherCATSyncManagerException),
      typeid(CPeliraInputOutputParameterException), typeid(CPeliraMotorSensorParameterException)},
     {}},
    {"VOSK",
     "-CVoskParameterDevice-CCANopenParameterDevice-CParameterDevice-",
     {typeid(Pdo), typeid(CVoskCommunicationParameterException), typeid(CVoskInputOutputParameterException),
      typeid(DateTime), typeid(CVoskMotorSensorParameterException)},
     {}},
    {"YELVO",
     "-CYelvoParameterDevice-CCANopenParameterDevice-CParameterDevice-",
     {typeid(Pdo), typeid(CYelvoCommunicationParameterException), typeid(CYelvoInputOutputParameterException),
      typeid(DateTime), typeid(CYelvoMotorSensorParameterException)},
     {}},
    // No family of their own: a plain CANopen device with its mapping rule alone.
    {"ARVO2P", "-CCANopenParameterDevice-CParameterDevice-", {typeid(Pdo)}, {}},
    {"ORBIK", "-CCANopenParameterDevice-CParameterDevice-", {typeid(Pdo)}, {}},
};

// Turns a list of owning pointers into the types of the objects behind them. typeid is applied to
// the dereferenced item, so it gives the class actually created and not the base class the list is
// declared with. It is a template because rules and converters have different base classes.
template <typename List>
std::vector<std::type_index> TypesOf(const List& list)
{
    std::vector<std::type_index> types;
    for (const auto& item : list)
        types.emplace_back(typeid(*item));
    return types;
}

// No wrapper is connected here, so the lists must already be complete when the factory returns the
// device.
TEST(FamilyParameterDevices, EachDeviceNameGetsItsClassRulesAndConverters)
{
    for (const SDeviceCase& c : k_DeviceCases) {
        // Names the row in a failure message, since every row runs through the same three checks.
        SCOPED_TRACE(c.deviceName);
        const std::unique_ptr<CParameterDevice> device = CreateFamilyParameterDevice(c.deviceName);
        EXPECT_EQ(device->GetClassChain(), c.classChain);
        EXPECT_EQ(TypesOf(device->GetImportRules()), c.rules);
        EXPECT_EQ(TypesOf(device->GetDataConverters()), c.converters);
    }
}

// A clone must be usable beside its original: the same rule and converter types in the same order,
// but its own objects, and no link to the wrapper or report of the original.
TEST(FamilyParameterDevices, ACloneHasFreshListsOfItsClassAndNoWrapper)
{
    CFakeExportImportWrapper wrapper;
    CParameterExportImportReportHandling report;
    for (const SDeviceCase& c : k_DeviceCases) {
        // ARVO2 P and the plain device clone as a plain CANopen device (below).
        if (std::string(c.deviceName) == "ARVO2 P" || std::string(c.classChain).starts_with("-CCANopenParameterDevice"))
            continue;
        SCOPED_TRACE(c.deviceName);
        const std::unique_ptr<CParameterDevice> device = CreateFamilyParameterDevice(c.deviceName);
        // Both pointers are set before cloning. Without that, the null checks below would hold for
        // a device that never had a wrapper or report and would prove nothing.
        device->SetCommunication(&wrapper);
        device->SetReportHandling(&report);
        const std::unique_ptr<CParameterDevice> clone = device->Clone();
        EXPECT_EQ(clone->GetClassChain(), device->GetClassChain());
        EXPECT_EQ(TypesOf(clone->GetImportRules()), TypesOf(device->GetImportRules()));
        EXPECT_EQ(TypesOf(clone->GetDataConverters()), TypesOf(device->GetDataConverters()));
        // Rules hold the objects they take until WriteHeld, so a rule shared by two devices would
        // mix their imports. Comparing the addresses pair by pair shows that each rule was made
        // anew, and the null communication shows that the wrapper didn't come along.
        for (size_t i = 0; i < clone->GetImportRules().size(); ++i) {
            EXPECT_NE(clone->GetImportRules()[i].get(), device->GetImportRules()[i].get());
            EXPECT_EQ(clone->GetImportRules()[i]->GetCommunication(), nullptr);
        }
        EXPECT_EQ(clone->GetCommunication(), nullptr);
        EXPECT_EQ(clone->GetReportHandling(), nullptr);
    }
    // This class is the exception skipped in the loop: its clone reports the chain of the plain
    // CANopen device and so loses the family class.
    const std::unique_ptr<CParameterDevice> plc = CBrel2ParameterDevice().Clone();
    EXPECT_EQ(plc->GetClassChain(), "-CCANopenParameterDevice-CParameterDevice-");
}

// The fake device with the answers the family texts and rules ask for, and the configuration
// objects' check: a sub-entry refuses an assignment value another sub-entry holds, 255 excepted.
class CFamilyWrapper : public CFakeExportImportWrapper {
public:
    // The comma expression stores the id first and then returns true, so this query can't fail;
    // tests choose the id through remoteNetworkId.
    bool GetRemoteNetworkId(uint32_t& id) override { return id = remoteNetworkId, true; }
    // The version word is stored even when the answer is false, so a caller has to go by the
    // return value and not by the word it finds.
    bool GetHardwareVersion(uint16_t* hardware, uint32_t*) override
    {
        *hardware = hardwareVersion;
        return hardwareAnswers;
    }
    // Counted and not journaled, so that a reset which only clears errors leaves the write journal
    // empty.
    bool ClearDeviceErrors(uint32_t*) override { return ++clears, true; }
    // Journaled in the same list as the writes, so an expected list can fix the exact place of the
    // command between two objects.
    bool GotoSafeState(uint32_t*) override
    {
        writes.push_back("safe state");
        return true;
    }
    // The refusal check runs before the base fake sees the entry. A refused write therefore leaves
    // the stored objects as they were, and a later write is judged against the unchanged values.
    bool WriteObjectEntry(CObjectEntry* entry, uint32_t* code) override
    {
        if (Refuses(entry->GetIndex(), entry->m_subIndex, entry->GetValueBytes(), code))
            return false;
        return CFakeExportImportWrapper::WriteObjectEntry(entry, code);
    }
    // The same check for parameters, whose value comes as a raw buffer. If the entry yields no
    // buffer, the check is skipped and the base fake alone decides the result.
    bool WriteParameterEntry(CParameterEntry* entry, uint32_t* code) override
    {
        const uint8_t* data = nullptr;
        size_t length = 0;
        if (entry->GetValueBuffer(data, length) &&
            Refuses(entry->m_index, entry->m_subIndex, std::vector<uint8_t>(data, data + length), code))
            return false;
        return CFakeExportImportWrapper::WriteParameterEntry(entry, code);
    }

    uint32_t remoteNetworkId = 0;
    // The default lies below 0x2020, so an ARVO case takes the older motor order unless it sets
    // another word.
    uint16_t hardwareVersion = 0x2010;
    // Set to false to make the version query fail while the rest of the fake goes on answering.
    bool hardwareAnswers = true;
    int clears = 0;
    std::set<std::string> refusedWrites;  // "index.sub=value" refused by value

private:
    // Journals and refuses (answering true) a write the device would refuse.
    bool Refuses(uint16_t index, uint8_t subIndex, const std::vector<uint8_t>& bytes, uint32_t* code)
    {
        // The objects whose sub-entries must not share a value. Only these go through the
        // collision check; other objects are refused solely by an entry in refusedWrites.
        static const std::set<uint16_t> k_Assignments = {0x2070, 0x2079, 0x207B, 0x3142,
                                                         0x3151, 0x3161, 0x3171, 0x3181};
        // The bytes are read low byte first and shown in hexadecimal, so a file's 500 appears as
        // 1F4 and 10 as A. Entries in refusedWrites must be written the same way or they never
        // match.
        const std::string text = WriteText(index, subIndex, LittleEndian(bytes));
        bool refused = refusedWrites.count(text) != 0;
        // Sub-index 0 is left out on both sides, as the value being written and as a value to
        // collide with. Example: while 3161.2 holds 1, writing 1 to 3161.1 is refused; once 3161.2
        // has been set to 255 the same write passes. The exception for 255 needs a value of
        // exactly one byte, so a two-byte 255 is treated like any other value. The stored value
        // must match in length as well as in content.
        if (k_Assignments.count(index) != 0 && subIndex != 0 && !(bytes.size() == 1 && bytes[0] == 255)) {
            for (const auto& [key, value] : objects)
                refused =
                    refused || (key.first == index && key.second != 0 && key.second != subIndex && value == bytes);
        }
        if (!refused)
            return false;
        // The refused attempt goes into the journal too, so the expected lists show what a rule
        // tried and not only what the device accepted.
        writes.push_back(text);
        *code = kRefused;
        return true;
    }
};

// Both texts come from objects read through the wrapper: 0x2010 for the fieldbus and 0x2011 for
// the controller type. Each row puts the same code in both objects, so one row covers an entry of
// either table.
TEST(FamilyParameterDevices, Arvo4TellsItsFieldbusAndControllerTypeByTheirCodes)
{
    struct SCase {
        uint8_t code;
        // Speaks for GetFieldbus alone. The two tables don't cover the same codes: 2 is a fieldbus
        // but not a controller type, so the result expected of GetControllerType is worked out
        // from its own text below.
        bool known;
        const char* fieldbus;
        const char* controllerType;
    };
    const SCase cases[] = {
        {0, true, "None", "Servo"}, {1, true, "CAN", "Positioning"}, {2, true, "EtherCAT", ""}, {3, false, "", ""}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(int(c.code));
        // A new fake for each row, so a code from the row before can't answer for this one.
        CFamilyWrapper wrapper;
        wrapper.objects[{0x2010, 0}] = {c.code};
        wrapper.objects[{0x2011, 0}] = {c.code};
        CArvo4ParameterDevice device;
        device.SetCommunication(&wrapper);
        std::string fieldbus;
        std::string controllerType;
        EXPECT_EQ(device.GetFieldbus(fieldbus), c.known);
        EXPECT_EQ(fieldbus, c.fieldbus);
        EXPECT_EQ(device.GetControllerType(controllerType), *c.controllerType != '\0');
        EXPECT_EQ(controllerType, c.controllerType);
    }
    // With no wrapper to read through, the query has to return false and not touch a missing
    // connection.
    CArvo4ParameterDevice unconnected;
    std::string text;
    EXPECT_FALSE(unconnected.GetFieldbus(text));
}

// Ids 0 to 2 have fixed names. From 3 on the number in the name is the id less one, so 3 gives
// "Slave Network 2" and 5 gives "Slave Network 4".
TEST(FamilyParameterDevices, NetworkNamesOfArvo2PAndArvo3)
{
    const std::pair<uint32_t, const char*> cases[] = {{0, "Master Network"},
                                                      {1, "Internal Network"},
                                                      {2, "Slave Network"},
                                                      {3, "Slave Network 2"},
                                                      {5, "Slave Network 4"}};
    for (const auto& [id, name] : cases) {
        CFamilyWrapper wrapper;
        wrapper.remoteNetworkId = id;
        CBrel2ParameterDevice device;
        device.SetCommunication(&wrapper);
        std::string text;
        EXPECT_TRUE(device.GetNetworkName(text));
        EXPECT_EQ(text, name);
    }
    // Filled beforehand so that the last check can see whether the ARVO3 device really overwrites
    // the caller's text. Unlike the device above it, ARVO3 answers true without a wrapper, because
    // it has no id to ask for.
    std::string text = "before";
    EXPECT_FALSE(CBrel2ParameterDevice().GetNetworkName(text));
    EXPECT_TRUE(CArvo3ParameterDevice().GetNetworkName(text));
    EXPECT_EQ(text, "");
}

// For this family a reset must neither restart the device nor write an object nor wait; the
// counters and the journal of the fake cover the first two.
TEST(FamilyParameterDevices, PeliraResetOnlyClearsTheErrors)
{
    CFamilyWrapper wrapper;
    CPeliraParameterDevice device;
    // The pause callback fails the test if it is called at all, so even a short wait would be
    // noticed.
    device.SetPause([](std::chrono::milliseconds) { FAIL() << "no pause"; });
    device.SetCommunication(&wrapper);
    EXPECT_TRUE(device.ResetDevice());
    EXPECT_EQ(wrapper.clears, 1);
    EXPECT_EQ(wrapper.resets, 0);
    EXPECT_TRUE(wrapper.writes.empty());
    // Without a wrapper there is nothing to clear, and the reset still counts as successful.
    EXPECT_TRUE(CPeliraParameterDevice().ResetDevice());
}

// --- imports through the family rules -------------------------------------------------------

using SEntry = SFileEntry;

// What the description gives as default, used where a rule falls back.
constexpr char k_DescriptionDefault[] = "0x20";

// An object the fake device holds before the import. The value is stored in size bytes, low byte
// first, so 0x201 with size 4 becomes 01 02 00 00.
struct SDeviceObject {
    uint16_t index;
    uint8_t subIndex;
    uint32_t value;
    uint8_t size;
};

struct SFamilyParameterDevicesImportCase {
    // Becomes the last part of the test's name, so it may hold only letters and digits and must be
    // unique within its suite.
    const char* name;
    const char* deviceName;
    // Stack and interface together tell a rule which link is in use. The same link file has 2002.0
    // written with "canopen" over IXXAT but left out with "DRAVO SERIAL V2" over RS232, and the
    // node id 2000.0 is left out in both.
    const char* stack;
    const char* interface;
    // What the device holds at the start. An object missing here can make a rule's read fail,
    // which the YELVO input case relies on.
    std::vector<SDeviceObject> device;
    // The entries of the imported file. Their order here need not be the order of the writes,
    // since the rules hold objects back and write them in their own order.
    std::vector<SEntry> file;
    // Writes the device turns down, in the same text form as the expected journal.
    std::vector<std::string> refusedWrites;
    // The whole journal in exact order, refused attempts and safe state commands included. An
    // entry too many fails the case just as a missing one does.
    std::vector<std::string> writes;
    // The return value of the import. It can be false although the remaining objects were written,
    // and true although a preparing write was refused.
    bool result;
    // How many object errors the report must hold. A failed import doesn't always leave one: the
    // YELVO input case fails with none.
    size_t reportLines;
    uint16_t hardwareVersion = 0x2010;  // the ARVO's version word
    bool cia301Pdos = false;  // the device changes its PDOs as a CiA 301 device does, not as the family's own
};

// Fills the fake's object table directly, so the starting values neither appear in the journal nor
// pass through the refusal check. Two entries for the same object would leave the later one.
void Load(CFamilyWrapper& wrapper, const std::vector<SDeviceObject>& objects)
{
    for (const SDeviceObject& o : objects) {
        std::vector<uint8_t> bytes;
        // The value has 32 bits, so size may be 4 at most; a fifth byte would shift by 32, which
        // the language leaves undefined.
        for (uint8_t i = 0; i < o.size; ++i)
            bytes.push_back(uint8_t(o.value >> (8 * i)));
        wrapper.objects[{o.index, o.subIndex}] = bytes;
    }
}

// Adds up the object errors of every network in the report, so the count holds whichever network
// an error was filed under.
size_t FamilyParameterDevicesReportLines(const CParameterExportImportReportHandling& report)
{
    size_t lines = 0;
    for (const auto& network : report.GetNetworks())
        lines += network->GetObjectErrors().size();
    return lines;
}

// Carries no state of its own; each case builds its wrapper, report and device anew. The plain
// TEST cases of the same name further down don't derive from it.
class FamilyImports : public ::testing::TestWithParam<SFamilyParameterDevicesImportCase> {};

// Runs one import from start to end: the fake is given its link names and starting objects, the
// factory builds the device by name, and the file goes through WriteObjectDictionary, where the
// device's rules do the writing. What counts afterwards is the journal, the result and the report.
TEST_P(FamilyImports, WriteTheFamilysObjectsInItsSafeOrder)
{
    const SFamilyParameterDevicesImportCase& c = GetParam();
    CFamilyWrapper wrapper;
    wrapper.stackName = c.stack;
    wrapper.interfaceName = c.interface;
    wrapper.hardwareVersion = c.hardwareVersion;
    // With this set the fake takes a mapping only while its PDO is invalid. In the one case that
    // uses it, 1400.1 starts as 201, goes to 80000201 with bit 31 set, then 1600.0 is zeroed, the
    // mapping and its count are written, and 1400.1 returns to 201. The serial ARVO4 case, with
    // the flag off, needs only the three writes to 1600.
    wrapper.checksPdoRemapping = c.cia301Pdos;
    Load(wrapper, c.device);
    wrapper.refusedWrites.insert(c.refusedWrites.begin(), c.refusedWrites.end());
    CParameterExportImportReportHandling report;
    const std::unique_ptr<CParameterDevice> device = CreateFamilyParameterDevice(c.deviceName);
    device->SetPause({});
    device->SetCommunication(&wrapper);
    device->SetReportHandling(&report);
    const auto dictionary = FileDictionary(c.file, k_DescriptionDefault);
    SDeviceProcess run;

    EXPECT_EQ(device->WriteObjectDictionary(&run.process, *dictionary, nullptr), c.result);
    EXPECT_EQ(wrapper.writes, c.writes);
    EXPECT_EQ(FamilyParameterDevicesReportLines(report), c.reportLines);
    // Progress must end at the full 1000 in failing cases too, so an import that goes wrong never
    // leaves the display standing short of its end.
    EXPECT_EQ(run.progress.Last(), 1000u);
    // Each rule must have let go of all objects it held, also after a refused write or a failed
    // read; otherwise they would still be there when the device is used again.
    for (const auto& rule : device->GetImportRules())
        EXPECT_EQ(rule->GetCount(), 0);
}

// The link objects of a file for the communication rules: node id 5 and new link settings.
const std::vector<SEntry> k_FamilyParameterDevicesLinkFile = {
    {0x2000, 0, FamilyParameterDevicesU8, "5"}, {0x2001, 0, FamilyParameterDevicesU16, "3"}, {0x2002, 0, FamilyParameterDevicesU16, "2"}, {0x2005, 0, FamilyParameterDevicesU16, "1"}};

// The layers name the stack as they know it, so a name in other letters comes only from a wrapper.
INSTANTIATE_TEST_SUITE_P(
    CommunicationLinks, FamilyImports,
    ::testing::Values(
        SFamilyParameterDevicesImportCase{"CanOpenInSmallLettersIsNotCanOpen",
                    "ARVO4",
                    "canopen",
                    "IXXAT",
                    {},
                    k_FamilyParameterDevicesLinkFile,
                    {},
                    {"2001.0=3", "2002.0=2", "2005.0=1"},
                    true,
                    0},
        SFamilyParameterDevicesImportCase{"ASubIndexOtherThanZeroIsOrdinary",
                    "ARVO4",
                    "DRAVO SERIAL V2",
                    "RS232",
                    {},
                    {{0x2001, 1, FamilyParameterDevicesU16, "4"}, {0x2000, 0, FamilyParameterDevicesU8, "5"}},
                    {},
                    {"2001.1=4"},
                    true,
                    0},
        SFamilyParameterDevicesImportCase{"ARefusedLinkObjectFailsTheImportTheOthersAreWritten",
                    "ARVO4",
                    "DRAVO SERIAL V2",
                    "RS232",
                    {},
                    k_FamilyParameterDevicesLinkFile,
                    {"2001.0=3"},
                    {"2001.0=3", "2005.0=1"},
                    false,
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

// ARVO: 2070.1 is written first although the file lists it third, then the safe state, 2071.1 and
// 2078.1, whose refusal fails the import and gives the report line. VOSK: 3151.1 already holds
// 255, yet it is cleared again before it gets 2. YELVO: 3161.1 isn't on the device, so its read
// fails and it isn't cleared. 3161.2 holds 1 and is set to FF, which frees the 1 for 3161.1, and
// only then gets its 2; the import still ends false because of the read.
INSTANTIATE_TEST_SUITE_P(
    InputsOutputs, FamilyImports,
    ::testing::Values(
        // The safe state follows each record; over a real link the ARVO gateways do not serve it yet.
        SFamilyParameterDevicesImportCase{"ArvoCommandsTheSafeStateAfterEachRecordThenWritesFunctionalities",
                    "ARVO",
                    "CANopen",
                    "IXXAT",
                    {{0x2070, 1, 0, 2}},
                    {{0x2071, 1, FamilyParameterDevicesU16, "1"}, {0x2078, 1, FamilyParameterDevicesU16, "2"}, {0x2070, 1, FamilyParameterDevicesU16, "1"}, {0x2071, 2, FamilyParameterDevicesU16, "3"}},
                    {"2078.1=2"},
                    {"2070.1=1", "safe state", "2071.1=1", "2078.1=2"},
                    false,
                    1},
        SFamilyParameterDevicesImportCase{"VoskWritesSubIndexZeroInTheOrdinaryPass",
                    "VOSK",
                    "DRAVO SERIAL V2",
                    "RS232",
                    {{0x3151, 0, 1, 1}, {0x3151, 1, 255, 1}},
                    {{0x3151, 0, FamilyParameterDevicesU8, "1"}, {0x3151, 1, FamilyParameterDevicesU8, "2"}},
                    {},
                    {"3151.0=1", "3151.1=FF", "3151.1=2"},
                    true,
                    0},
        SFamilyParameterDevicesImportCase{"AFailedReadSkipsTheClearingAndFailsTheImport",
                    "YELVO",
                    "DRAVO SERIAL V2",
                    "RS232",
                    {{0x3161, 0, 4, 1}, {0x3161, 2, 1, 1}},
                    {{0x3161, 1, FamilyParameterDevicesU8, "1"}, {0x3161, 2, FamilyParameterDevicesU8, "2"}},
                    {},
                    {"3161.2=FF", "3161.1=1", "3161.2=2"},
                    false,
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// From version 2020 the ARVO gets sensor type 1 before its motor data and the file's own type
// after 6402. The ARVO4 case sets 3000.1 and 3000.3 to 0 first and writes 3000.2 once, as the
// file's value is already 1. With 0x11 in the file, 1 is tried first; if refused, the
// description's default 0x20 goes out before 0x11, but not where 2011.0 is 0. Neither refusal
// counts as an error. YELVO writes the file's own 3000 values twice and uses no neutral ones.
INSTANTIATE_TEST_SUITE_P(
    MotorsAndSensors, FamilyImports,
    ::testing::Values(SFamilyParameterDevicesImportCase{"ArvoBeforeVersion2020WithHallSensor",
                                  "ARVO",
                                  "CANopen",
                                  "IXXAT",
                                  {},
                                  {{0x2210, 1, FamilyParameterDevicesU16, "500"},
                                   {0x2210, 2, FamilyParameterDevicesU16, "3"},
                                   {0x607F, 0, U32, "9"},
                                   {0x6081, 0, U32, "8"},
                                   {0x6402, 0, FamilyParameterDevicesU16, "1"},
                                   {0x6410, 3, FamilyParameterDevicesU16, "7"},
                                   {0x6410, 4, FamilyParameterDevicesU16, "6"}},
                                  {},
                                  {"6402.0=1", "2210.2=3", "6410.3=7", "607F.0=9", "6410.4=6", "6081.0=8"},
                                  true,
                                  0},
                      SFamilyParameterDevicesImportCase{"ArvoFromVersion2020SetsTheSensorTypeToOneFirst",
                                  "ARVO",
                                  "CANopen",
                                  "IXXAT",
                                  {},
                                  {{0x2210, 1, FamilyParameterDevicesU16, "500"},
                                   {0x2210, 2, FamilyParameterDevicesU16, "2"},
                                   {0x607F, 0, U32, "9"},
                                   {0x6081, 0, U32, "8"},
                                   {0x6402, 0, FamilyParameterDevicesU16, "1"},
                                   {0x6410, 3, FamilyParameterDevicesU16, "7"},
                                   {0x6410, 4, FamilyParameterDevicesU16, "6"}},
                                  {},
                                  {"2210.2=1", "6410.3=7", "2210.1=1F4", "6402.0=1", "2210.2=2", "607F.0=9", "6410.4=6",
                                   "6081.0=8"},
                                  true,
                                  0,
                                  0x2020},
                      // A four-byte sensor type in the file goes back with its own bytes after the 1.
                      SFamilyParameterDevicesImportCase{"ArvoKeepsTheFilesSensorTypeBytesAfterTheOne",
                                  "ARVO",
                                  "CANopen",
                                  "IXXAT",
                                  {},
                                  {{0x2210, 1, FamilyParameterDevicesU16, "500"},
                                   {0x2210, 2, U32, "2"},
                                   {0x607F, 0, U32, "9"},
                                   {0x6081, 0, U32, "8"},
                                   {0x6402, 0, FamilyParameterDevicesU16, "1"},
                                   {0x6410, 3, FamilyParameterDevicesU16, "7"},
                                   {0x6410, 4, FamilyParameterDevicesU16, "6"}},
                                  {},
                                  {"2210.2=1", "6410.3=7", "2210.1=1F4", "6402.0=1", "2210.2=2", "607F.0=9", "6410.4=6",
                                   "6081.0=8"},
                                  true,
                                  0,
                                  0x2020},
                      SFamilyParameterDevicesImportCase{"Arvo4PreparesTheAxisConfiguration",
                                  "ARVO4",
                                  "DRAVO SERIAL V2",
                                  "RS232",
                                  {},
                                  {{0x3000, 1, U32, "0x00010203"},
                                   {0x3000, 2, U32, "1"},
                                   {0x3000, 3, U32, "0x31"},
                                   {0x3001, 3, FamilyParameterDevicesU8, "7"},
                                   {0x6402, 0, FamilyParameterDevicesU16, "10"},
                                   {0x6080, 0, U32, "5000"}},
                                  {},
                                  {"3000.1=0", "3000.3=0", "3001.3=7", "6402.0=A", "3000.1=10203", "3000.2=1",
                                   "3000.3=31", "6080.0=1388"},
                                  true,
                                  0},
                      SFamilyParameterDevicesImportCase{"Arvo4WritesTheDefaultWhereTheNeutralSensorIsRefused",
                                  "ARVO4",
                                  "DRAVO SERIAL V2",
                                  "RS232",
                                  {{0x2011, 0, 1, 1}, {0x2EC9, 0x0A, 0, 1}},
                                  {{0x3000, 2, U32, "0x11"}},
                                  {"3000.2=1"},
                                  {"3000.2=1", "3000.2=20", "3000.2=11"},
                                  true,
                                  0},
                      SFamilyParameterDevicesImportCase{"Arvo4ServoAcceptsTheRefusal",
                                  "ARVO4",
                                  "DRAVO SERIAL V2",
                                  "RS232",
                                  {{0x2011, 0, 0, 1}},
                                  {{0x3000, 2, U32, "0x11"}},
                                  {"3000.2=1"},
                                  {"3000.2=1", "3000.2=11"},
                                  true,
                                  0},
                      SFamilyParameterDevicesImportCase{"Arvo4WithoutSensorConfigurationFailsButWritesTheRest",
                                  "ARVO4",
                                  "DRAVO SERIAL V2",
                                  "RS232",
                                  {},
                                  {{0x6402, 0, FamilyParameterDevicesU16, "10"}},
                                  {},
                                  {"6402.0=A"},
                                  false,
                                  1},  // the missing sensor configuration is named
                      SFamilyParameterDevicesImportCase{"VoskPreparesOnlyWhatDiffers",
                                  "VOSK",
                                  "DRAVO SERIAL V2",
                                  "RS232",
                                  {},
                                  {{0x3000, 1, U32, "0xF0000000"},
                                   {0x3000, 2, U32, "0x50011"},
                                   {0x3000, 3, U32, "7"},
                                   {0x6402, 0, FamilyParameterDevicesU16, "10"}},
                                  {},
                                  {"3000.3=50", "6402.0=A", "3000.1=F0000000", "3000.2=50011", "3000.3=7"},
                                  true,
                                  0},
                      SFamilyParameterDevicesImportCase{"YelvoWritesTheAxisConfigurationTwice",
                                  "YELVO",
                                  "DRAVO SERIAL V2",
                                  "RS232",
                                  {},
                                  {{0x3000, 1, U32, "1"},
                                   {0x3000, 2, U32, "2"},
                                   {0x3000, 3, U32, "3"},
                                   {0x3001, 3, FamilyParameterDevicesU8, "7"},
                                   {0x3010, 1, U32, "4"},
                                   {0x6402, 0, FamilyParameterDevicesU16, "10"}},
                                  {},
                                  {"3000.1=1", "3000.2=2", "3000.3=3", "3001.3=7", "3010.1=4", "6402.0=A", "3000.1=1",
                                   "3000.2=2", "3000.3=3"},
                                  true,
                                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a mapping rule the mappings go to the controller in dictionary order. The families' own
// controllers take a mapping while its PDO is valid; a CiA 301 node behind the ARVO4's CANopen
// path takes it only once the PDO is invalid, so the rule makes it so first.
INSTANTIATE_TEST_SUITE_P(Mappings, FamilyImports,
                         ::testing::Values(SFamilyParameterDevicesImportCase{"Arvo3WritesMappingsInDictionaryOrder",
                                                       "ARVO3",
                                                       "EtherCAT-CoE",
                                                       "EtherCAT",
                                                       {},
                                                       {{0x1600, 0, FamilyParameterDevicesU8, "1"}, {0x1600, 1, U32, "0x60400010"}},
                                                       {},
                                                       {"1600.0=1", "1600.1=60400010"},
                                                       true,
                                                       0},
                                           SFamilyParameterDevicesImportCase{"Arvo4WritesMappingsByTheirRule",
                                                       "ARVO4",
                                                       "DRAVO SERIAL V2",
                                                       "RS232",
                                                       {},
                                                       {{0x1600, 0, FamilyParameterDevicesU8, "1"}, {0x1600, 1, U32, "0x60400010"}},
                                                       {},
                                                       {"1600.0=0", "1600.1=60400010", "1600.0=1"},
                                                       true,
                                                       0},
                                           SFamilyParameterDevicesImportCase{"Arvo4MakesTheValidPdoOfACia301NodeInvalidFirst",
                                                       "ARVO4",
                                                       "CANopen",
                                                       "IXXAT",
                                                       {{0x1400, 1, 0x201, 4}, {0x1600, 0, 2, 1}},
                                                       {{0x1600, 0, FamilyParameterDevicesU8, "1"}, {0x1600, 1, U32, "0x60400010"}},
                                                       {},
                                                       {"1400.1=80000201", "1600.0=0", "1600.1=60400010", "1600.0=1", "1400.1=201"},
                                                       true,
                                                       0,
                                                       0x2010,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order of the ARVO's motor objects depends on the hardware version, so without it the import
// must fail before the first write and not guess an order. Both entries of the file are motor
// objects, hence the empty journal.
TEST(FamilyImports, AnArvoWithoutHardwareVersionWritesNoMotorObjects)
{
    CFamilyWrapper wrapper;
    wrapper.hardwareAnswers = false;
    CArvoParameterDevice device;
    device.SetPause({});
    device.SetCommunication(&wrapper);
    const auto dictionary = FileDictionary({{0x6402, 0, FamilyParameterDevicesU16, "1"}, {0x607F, 0, U32, "9"}}, k_DescriptionDefault);
    SDeviceProcess run;
    EXPECT_FALSE(device.WriteObjectDictionary(&run.process, *dictionary, nullptr));
    EXPECT_TRUE(wrapper.writes.empty());
}

// The rule moves a value aside before another sub-entry takes it over, which needs a value nobody
// uses. Here there is none, so the import has to fail and leave sub 1 alone instead of creating a
// collision. The values are two bytes long, so the fake's exception for 255 offers no way out.
TEST(FamilyImports, AnAssignmentThatCannotBeFreedFailsWithoutAReportLine)
{
    // All sixteen values are in use and sub 1's new value is sub 2's.
    CFamilyWrapper wrapper;
    std::vector<SEntry> file;
    std::vector<std::string> texts;
    texts.reserve(16);  // the file entries point into it
    for (uint8_t sub = 1; sub <= 16; ++sub)
        wrapper.objects[{0x2079, sub}] = {uint8_t(sub - 1), 0};
    // Sub 1 holds 0 and wants 1. Sub 2 holds 1 and, by the loop below, is to keep it, so the wish
    // can't be met at any point of the import.
    file.push_back({0x2079, 1, FamilyParameterDevicesU16, "1"});
    for (uint8_t sub = 2; sub <= 16; ++sub) {
        // Fifteen texts go in, fewer than the sixteen reserved, so the vector never reallocates. A
        // reallocation would move the short strings and leave the pointers from c_str() dangling.
        texts.push_back(std::to_string(sub - 1));
        file.push_back({0x2079, sub, FamilyParameterDevicesU16, texts.back().c_str()});
    }
    CParameterExportImportReportHandling report;
    CArvo2ParameterDevice device;
    device.SetPause({});
    device.SetCommunication(&wrapper);
    device.SetReportHandling(&report);
    const auto dictionary = FileDictionary(file, k_DescriptionDefault);
    SDeviceProcess run;
    EXPECT_FALSE(device.WriteObjectDictionary(&run.process, *dictionary, nullptr));
    // rfind with position 0 tests only for a prefix, so this passes when no journal entry begins
    // with 2079.1=. Since refused attempts are journaled too, it shows that the write wasn't even
    // tried.
    for (const std::string& write : wrapper.writes)
        EXPECT_NE(write.rfind("2079.1=", 0), 0u) << write;
    // The key is built with explicit types to match the map's index and sub-index. Sub 1 must
    // still hold its first value, 0 in two bytes.
    EXPECT_EQ(wrapper.objects[std::make_pair(uint16_t{0x2079}, uint8_t{1})], (std::vector<uint8_t>{0, 0}));
    // The report lists errors on objects the device was asked to write; here the rule gave up
    // before asking, so only the result tells of the failure.
    EXPECT_EQ(FamilyParameterDevicesReportLines(report), 0u);
}

// Drives the rule directly, without a device around it: the object is taken and held, but with no
// communication set nothing can be written.
TEST(FamilyImports, Arvo2MotorRuleWithoutWrapperWritesNothingAndDoesNotMove)
{
    CArvo2RegAndSensorConfigurationException rule;
    CObjectEntry entry;
    entry.m_index = 0x6402;
    entry.m_dataType = FamilyParameterDevicesU16;
    entry.m_accessType = kObjAccessRW;
    ASSERT_TRUE(entry.SetValueText("1"));
    ASSERT_TRUE(rule.TakeObject(&entry));
    // Starts at 3 and not at 0, so the check below tells an untouched counter from one that was
    // reset.
    int32_t progress = 3;
    EXPECT_FALSE(rule.WriteHeld(nullptr, progress, nullptr));
    EXPECT_EQ(progress, 3);
}

// --- PELIRA parameters ----------------------------------------------------------------------

constexpr int32_t kWriteOnly = 3;
// Access codes for Parameter(), which stores them in the entry's CParameterAccess. The PELIRA
// cases run once with each.
constexpr int32_t kReadWrite = 4;

// Builds a parameter as an import would hand it to a rule. Type name, access code and value vary;
// the other settings are the same for each entry. Name and label are made from index and
// sub-index, so two entries of a test can't be confused.
std::unique_ptr<CParameterEntry> Parameter(uint16_t index, uint8_t subIndex, const char* type, uint32_t value,
                                           int32_t accessCode)
{
    CParameterSimpleDataType dataType;
    dataType.SetTypeName(type);
    auto entry = std::make_unique<CParameterEntry>();
    CParameterAccess access;
    access.m_code = accessCode;
    CLabels labels;
    labels.AddLabel("en", "Parameter " + WriteText(index, subIndex, 0), false);
    entry->Initialize("P" + WriteText(index, subIndex, 0), "true", "", index, subIndex, labels, &dataType, "", access,
                      "", nullptr, "", "");
    // Scale 1 and offset 0 make the scaled value equal to the raw one, so 0x11 is written as 0x11.
    // EXPECT is used because the ASSERT macros return without a value and can't stand in a
    // function that returns one.
    EXPECT_TRUE(entry->Value().SetScaledValueWith(1.0, 0.0, double(value)));
    return entry;
}

// One access kind for the PELIRA rules; the name becomes the end of the test's name.
struct SPeliraCase {
    const char* name;
    int32_t access;
};

// Serves both rules, the inputs and the axis configuration, so that each is tried with every
// access kind.
class PeliraRules : public ::testing::TestWithParam<SPeliraCase> {};

// Whatever the access says, the file's values are what the second writes carry.
TEST_P(PeliraRules, InputsAreClearedTo255ThenGetTheirFileValues)
{
    // 3142 is one of the objects the fake checks for collisions. Both sub-entries may hold 255 at
    // once, as a single byte of 255 is excepted, so the clearing itself is never refused.
    CFamilyWrapper wrapper;
    CParameterExportImportReportHandling report;
    CPeliraInputOutputParameterException rule;
    rule.SetCommunication(&wrapper);
    rule.SetReportHandling(&report);
    const auto first = Parameter(0x3142, 1, "USINT", 3, GetParam().access);
    const auto second = Parameter(0x3142, 2, "USINT", 4, GetParam().access);
    ASSERT_TRUE(rule.TakeParameter(first.get()));
    ASSERT_TRUE(rule.TakeParameter(second.get()));
    SDeviceProcess run;
    run.process.SetStepTotal(10);
    int32_t progress = 0;
    EXPECT_TRUE(rule.WriteHeld(&run.process, progress, nullptr));
    // Every input is cleared before the first gets its new value. Clearing and setting them one at
    // a time could hit a value that a later sub-entry still holds.
    EXPECT_EQ(wrapper.writes, (std::vector<std::string>{"3142.1=FF", "3142.2=FF", "3142.1=3", "3142.2=4"}));
    // Progress counts parameters and not writes: four writes for two parameters move it by 2.
    EXPECT_EQ(progress, 2);
}

// The axis configuration gets neutral values first, 0 for subs 1 and 3 and 1 for sub 2, then 6402
// is written, and the file's values follow in order of sub-index. The rule has to keep the file's
// values through the preparation, or the second round would repeat the neutral ones.
TEST_P(PeliraRules, TheAxisConfigurationIsPreparedAndKeepsItsFileValues)
{
    CFamilyWrapper wrapper;
    CParameterExportImportReportHandling report;
    CPeliraMotorSensorParameterException rule;
    rule.SetCommunication(&wrapper);
    rule.SetReportHandling(&report);
    const auto sensors = Parameter(0x3000, 1, "UDINT", 0x10203, GetParam().access);
    const auto sensor = Parameter(0x3000, 2, "UDINT", 0x11, GetParam().access);
    const auto misc = Parameter(0x3000, 3, "UDINT", 0x31, GetParam().access);
    const auto brake = Parameter(0x6402, 0, "UINT", 10, GetParam().access);
    // Each entry must be accepted by the rule. One it didn't take would be missing from the
    // journal for a reason that has nothing to do with the order under test.
    for (CParameterEntry* entry : {sensors.get(), sensor.get(), misc.get(), brake.get()})
        ASSERT_TRUE(rule.TakeParameter(entry));
    int32_t progress = 0;
    // No process is passed, so the rule must manage without one and still move the caller's
    // counter.
    EXPECT_TRUE(rule.WriteHeld(nullptr, progress, nullptr));
    EXPECT_EQ(wrapper.writes, (std::vector<std::string>{"3000.1=0", "3000.2=1", "3000.3=0", "6402.0=A", "3000.1=10203",
                                                        "3000.2=11", "3000.3=31"}));
    // Seven writes for four parameters: the three preparing writes don't count as progress.
    EXPECT_EQ(progress, 4);
}

// Both access kinds share the same expected journals, so a rule that treated a write-only
// parameter differently would fail here.
INSTANTIATE_TEST_SUITE_P(Access, PeliraRules,
                         ::testing::Values(SPeliraCase{"ReadWrite", kReadWrite}, SPeliraCase{"WriteOnly", kWriteOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
