// src/description/EddFile.cpp
#include "description/EddFile.h"

#include "description/ApplicationProcess.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "description/EddProgressWindow.h"
#include "description/EdsDevice.h"
#include "description/EsiDevice.h"
#include "description/Labels.h"
#include "description/ParameterReference.h"
#include "dictionary/ParameterDictionary.h"
#include "util/QorDataConversion.h"

#include <cstdlib>
#include <limits>

namespace arvo {

namespace {

constexpr int kIdentityVersions = 4;
constexpr int kBaudrateFlagPositions = 8;
// "BaudRate_125": the bit rate follows the first nine characters of the flag's name.
constexpr std::size_t kBaudrateNamePrefix = 9;

// Ties a "versionType" text to the identity member it fills, so a further version type needs only
// a row here. The texts are compared exactly, upper case included.
struct VersionMember {
    const char* type;
    uint32_t CDeviceIdentity::*member;
};
constexpr VersionMember kVersionMembers[] = {
    {"SW", &CDeviceIdentity::m_softwareVersion},
    {"HW", &CDeviceIdentity::m_hardwareVersion},
    {"APPNB", &CDeviceIdentity::m_applicationNumber},
    {"APPVER", &CDeviceIdentity::m_applicationVersion},
};

// The CANopen feature values, in the order a description must give them; granularity is the one
// number among the flags.
struct EdsFeature {
    const char* name;
    uint32_t CEdsDevice::*flag;  // null for the granularity
};
constexpr EdsFeature kEdsFeatures[] = {
    {"simpleBootUpMaster", &CEdsDevice::m_simpleBootUpMaster},
    {"simpleBootUpSlave", &CEdsDevice::m_simpleBootUpSlave},
    {"granularity", nullptr},
    {"dynamicChannelsSupported", &CEdsDevice::m_dynamicChannelsSupported},
    {"groupMessaging", &CEdsDevice::m_groupMessaging},
    {"lssSupported", &CEdsDevice::m_lssSupported},
};

// Decimal as strtol reads it (no digits: 0), cut to 32 bits.
uint32_t DecimalBaudrate(const std::string& text)
{
    // strtoll stops at its own 64-bit limits, and the value is then limited to the signed 32-bit
    // range before the cast. "125" gives 125, "99999999999" gives 2147483647, and "-1" ends up as
    // 4294967295.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    const long long low = std::numeric_limits<int32_t>::min();
    const long long high = std::numeric_limits<int32_t>::max();
    return static_cast<uint32_t>(static_cast<int32_t>(value < low ? low : value > high ? high : value));
}

// What the values of a description may hold while it is read, beyond what they held before, and
// what they may be given in all, every zeroing and copy of their bytes counted: each a floor for
// the few large strings and domains a real file declares, and a multiple of the bytes of its
// text. A real file's values hold less than its text (a parameter's element is longer than its
// value) and are given a few times that; a file that declares more is read as far as the bounds
// last, and refused.
constexpr size_t k_ValueBytesHeldFloor = 4u * 1024 * 1024;
constexpr size_t k_ValueBytesHeldPerTextByte = 16;
constexpr size_t k_ValueBytesGivenFloor = 8u * 1024 * 1024;
constexpr size_t k_ValueBytesGivenPerTextByte = 32;

void ResetValueBytes(CValueBytesBudget& budget, size_t textBytes)
{
    // For a text of 1 MiB the values may hold 4 + 16 = 20 MiB and be given 8 + 32 = 40 MiB in all;
    // an empty text leaves just the two floors.
    budget.Reset(k_ValueBytesHeldFloor + k_ValueBytesHeldPerTextByte * textBytes,
                 k_ValueBytesGivenFloor + k_ValueBytesGivenPerTextByte * textBytes);
}

}  // namespace

CEddFile::CEddFile() : m_valueBytes(k_ValueBytesHeldFloor, k_ValueBytesGivenFloor) {}

bool CEddFile::ParseText(const char* text, std::size_t length)
{
    // BeginRead multiplies this length to size the value budget, so it is recorded here, ahead of
    // the parse and whatever its result.
    m_parsedBytes = length;
    return CXmlReader::ParseText(text, length);
}

bool CEddFile::Parse(const std::string& text)
{
    m_parsedBytes = text.size();
    return CXmlReader::Parse(text);
}

CEddFile::~CEddFile() = default;

bool CEddFile::BeginRead(const std::string& language, CEddProgressWindow* progressWindow, CDeviceIdentity* identity,
                         CDeviceManager* deviceManager, CDeviceHardware* deviceHardware,
                         CApplicationProcess* applicationProcess)
{
    // A window of an earlier read may be gone; only StartProgress makes one current.
    m_progressWindow = nullptr;
    if (GetParser() == nullptr) {
        return false;
    }
    // Each read starts with a full allowance; without this, a second read by the same object would
    // inherit what the first one had used up.
    ResetValueBytes(m_valueBytes, m_parsedBytes);
    GotoRoot();
    if (!GotoChild("Profile")) {
        return false;
    }
    // ReadLabels takes the language from here, so labels must be read between BeginRead and
    // EndRead, which empties it again.
    m_language = language;
    if (HasChild("ProfileHeader")) {
        GotoChild("ProfileHeader");
        GotoParent();
    }
    // Without "ProfileBody" the result is still true, but the cursor stays on "Profile" and no
    // progress starts. StartProgress's own result is ignored because reading without a window is
    // normal: m_progressWindow then stays null and the posting helpers do nothing.
    if (GotoChild("ProfileBody")) {
        StartProgress(progressWindow, identity, deviceManager, deviceHardware, applicationProcess);
    }
    return true;
}

bool CEddFile::StartProgress(CEddProgressWindow* progressWindow, CDeviceIdentity* identity,
                             CDeviceManager* deviceManager, CDeviceHardware* deviceHardware,
                             CApplicationProcess* applicationProcess)
{
    if (progressWindow == nullptr) {
        return false;
    }
    m_progressWindow = progressWindow;
    m_position = 0;
    m_progressWindow->SetMainText(LoadEddProgressString(EddProgressString::LoadingDeviceDescription));
    m_progressWindow->Post(EddProgressMessage::Start, 0, 0);
    m_progressWindow->SetProgressDetailText(std::string());
    m_progressWindow->Post(EddProgressMessage::DetailText, 0, 0);

    // The counts need the cursor on "ProfileBody", and each count returns it there. A null target
    // adds 0, so the range covers only the parts the caller means to read.
    uint16_t total = CountDeviceManagerElements(deviceManager);
    total = static_cast<uint16_t>(total + CountDeviceHardwareElements(deviceHardware));
    total = static_cast<uint16_t>(total + CountApplicationProcessElements(applicationProcess));
    if (identity != nullptr) {
        // Six steps for the vendor name, device family, product family, product name with picture,
        // product text and order number, plus one for each of the four version positions, make 10.
        // A step added to or taken from ReadDeviceIdentity must be matched here.
        total = static_cast<uint16_t>(total + 10);  // the identity read's steps
    }
    // The range travels as a 16-bit count in a signed message parameter.
    m_progressWindow->Post(EddProgressMessage::Range, 0, static_cast<int16_t>(total));
    // Posts position 0 and advances to 1, so the first part read goes on from 1.
    PostProgressStep();
    return true;
}

bool CEddFile::EndRead(CDeviceIdentity* identity, CDeviceManager* deviceManager, CDeviceHardware* deviceHardware,
                       CApplicationProcess* applicationProcess)
{
    // The loan is a local object that lives until the return, so it spans both the resolution and
    // the linking below.
    const CValueBytesBudgetLoan loan(m_valueBytes);
    const bool resolved = ResolveReferences(identity, deviceManager, deviceHardware, applicationProcess);
    // Stays false when a target is null, so EndRead then reports failure even if the resolution
    // succeeded. A failing dictionary does not keep the recorders from being linked.
    bool linked = false;
    if (identity != nullptr && deviceManager != nullptr && deviceHardware != nullptr && applicationProcess != nullptr) {
        linked = applicationProcess->m_parameterDictionary != nullptr &&
                 applicationProcess->m_parameterDictionary->ResolveReferences();
        // Every recorder: a later one left unlinked would keep condition values bound to nothing.
        for (const auto& recorder : deviceManager->m_dataRecorders) {
            if (recorder != nullptr && !recorder->LinkChannels()) {
                linked = false;
            }
        }
    }
    // Done whatever the outcome above, so that the object can begin another read.
    GotoRoot();
    m_language.clear();
    // A description that used up its value budget fails here even when every reference was found.
    return resolved && linked && !m_valueBytes.Exhausted();
}

void CEddFile::PostDetailText(EddProgressString text)
{
    if (m_progressWindow == nullptr) {
        return;
    }
    m_progressWindow->SetProgressDetailText(LoadEddProgressString(text));
    m_progressWindow->Post(EddProgressMessage::DetailText, 0, 0);
}

void CEddFile::PostProgressStep()
{
    if (m_progressWindow == nullptr) {
        return;
    }
    m_progressWindow->Post(EddProgressMessage::Step, static_cast<uint32_t>(m_position), 0);
    ++m_position;
}

uint16_t CEddFile::CountUnder(const char* parentName, std::initializer_list<const char*> childNames)
{
    uint16_t count = 0;
    if (GotoChild(parentName)) {
        for (const char* name : childNames) {
            // The sum is formed as int and cut back to 16 bits: 65530 plus 10 gives 4. That is
            // tolerable because the count only sizes the progress range.
            count = static_cast<uint16_t>(count + CountChildren(name));
        }
        GotoParent();
    }
    return count;
}

uint16_t CEddFile::CountDeviceManagerElements(CDeviceManager* deviceManager)
{
    // The null test comes first so that the cursor does not move for a missing target. When
    // GotoChild fails there is no level to leave, hence no GotoParent on this path.
    if (deviceManager == nullptr || !GotoChild("DeviceManager")) {
        return 0;
    }
    uint16_t count = 0;
    if (GotoChild("deviceErrors")) {
        count = static_cast<uint16_t>(count + CountGrandChildren("deviceErrorBitfield", "deviceError"));
        GotoParent();
    }
    count = static_cast<uint16_t>(count + CountUnder("communicationErrors", {"communicationError"}));
    if (GotoChild("inputsOutputs")) {
        for (const char* name :
             {"digitalInputOutput", "digitalInput", "digitalOutput", "analogInput", "analogOutput"}) {
            count = static_cast<uint16_t>(count + CountChildren(name));
        }
        count = static_cast<uint16_t>(count + CountGrandChildren("functionalities", "functionality"));
        GotoParent();
    }
    // Adds 1 however many "dataRecorder" elements there are, unlike the lists around it, which add
    // one per element.
    if (HasChild("dataRecorder")) {
        count = static_cast<uint16_t>(count + 1);
    }
    count = static_cast<uint16_t>(count + CountUnder("userLevelList", {"userLevel"}));
    GotoParent();
    return count;
}

uint16_t CEddFile::CountDeviceHardwareElements(CDeviceHardware* deviceHardware)
{
    if (deviceHardware == nullptr || !GotoChild("DeviceHardware")) {
        return 0;
    }
    uint16_t count = CountUnder("connectors", {"connector"});
    // Counts the connector groups here, not the connectors inside them; the line above counts
    // single connectors that lie directly under a "connectors" element.
    count = static_cast<uint16_t>(count + CountUnder("connectorsList", {"connectors"}));
    count = static_cast<uint16_t>(count + CountUnder("potentiometers", {"potentiometer"}));
    count = static_cast<uint16_t>(count + CountUnder("cables", {"cable"}));
    GotoParent();
    return count;
}

uint16_t CEddFile::CountApplicationProcessElements(CApplicationProcess* applicationProcess)
{
    if (applicationProcess == nullptr || !GotoChild("ApplicationProcess")) {
        return 0;
    }
    uint16_t count = CountUnder("dataTypeList", {"array", "enum", "struct"});
    count = static_cast<uint16_t>(count + CountUnder("unitsList", {"units"}));
    count = static_cast<uint16_t>(
        count + CountUnder("templateList", {"allowedValues", "valueConfigurationSet", "conditionalSupport", "flags"}));
    count = static_cast<uint16_t>(count + CountUnder("parameterList", {"structuredParameter", "parameter"}));
    count = static_cast<uint16_t>(count + CountUnder("parameterGroupList", {"parameterGroup"}));
    GotoParent();
    return count;
}

bool ReadParameterReference(CXmlReader& reader, const std::string& elementName, CParameterReference& reference)
{
    // An empty name means the cursor already stands on the element, so no level is entered, and
    // the same test at the end decides whether one is left.
    if (!elementName.empty() && !reader.GotoChild(elementName)) {
        return false;
    }
    // Reset only after the element was found: a missing element leaves the caller's reference as
    // it was, while a failure from here on leaves it reset.
    reference.Reset();
    bool result = true;
    std::string paramIDRef;
    std::string varDeclarationIDRef;
    if (reader.GotoChild("paramIDRef")) {
        result = reader.GetAttribute("uniqueIDRef", &paramIDRef);
        reader.GotoParent();
    }
    if (reader.GotoChild("varDeclarationIDRef")) {
        // Once the first attribute has failed, this one is not read, but the cursor still has to
        // leave the child. With neither child present the result stays true and SetReference gets
        // two empty texts.
        result = result && reader.GetAttribute("uniqueIDRef", &varDeclarationIDRef);
        reader.GotoParent();
    }
    if (result) {
        reference.SetReference(paramIDRef, varDeclarationIDRef);
    }
    if (!elementName.empty()) {
        reader.GotoParent();
    }
    return result;
}

bool CEddFile::ReadReference(const std::string& elementName, CParameterReference& reference)
{
    return ReadParameterReference(*this, elementName, reference);
}

bool CEddFile::ReadDisplayText(std::string* text)
{
    return GetText(text);
}

// One walk serves labels and descriptions; the member pointer chooses which of the two is added.
// An element that is missing altogether counts as success, since the texts are optional.
bool CEddFile::ReadLanguageTexts(const char* elementName, CLabels& labels, Adder add)
{
    if (!GotoChild(elementName)) {
        return true;
    }
    bool result = true;
    do {
        std::string language;
        std::string text;
        if (!GetAttribute("lang", &language)) {
            result = false;
            // In a do-while loop, continue jumps to the condition, so this still moves on to the
            // next sibling and the remaining languages are read.
            continue;
        }
        ReadDisplayText(&text);
        if (!(labels.*add)(language, text, true)) {
            result = false;
        }
    } while (GotoNextSibling(elementName));
    GotoParent();
    return result;
}

bool CEddFile::ReadLabels(CLabels& labels)
{
    labels.Clear();
    // The language has to be set before any text is added and the fallbacks removed only after
    // both kinds are in.
    labels.SetLanguage(m_language);
    const bool labelsRead = ReadLanguageTexts("label", labels, &CLabels::AddLabel);
    // Kept in a variable of its own rather than joined with && to the label read, so that
    // descriptions are read even when a label failed.
    const bool descriptionsRead = ReadLanguageTexts("description", labels, &CLabels::AddDescription);
    labels.RemoveFallbacks(m_language);
    return labelsRead && descriptionsRead;
}

void CEddFile::ReadIdentityLabels(const char* elementName, CLabels& target)
{
    if (GotoChild(elementName)) {
        // Read into a temporary and copied only on success: one entry without "lang" leaves the
        // target as it was, which is empty after the Reset in ReadDeviceIdentity.
        CLabels labels;
        if (ReadLabels(labels)) {
            target.Copy(labels);
        }
        GotoParent();
    }
}

void CEddFile::ReadIdentityVersion(int index, CDeviceIdentity& identity)
{
    if (!GotoChild("version", index)) {
        return;
    }
    std::string text;
    GetText(&text);
    uint16_t number = 0;
    // A bad text keeps 0; the conversion tells the user why.
    CQorDataConversion().StringToUInt16(text, &number, true);
    std::string type;
    if (GetAttribute("versionType", &type)) {
        // A missing or unknown type stores nothing. When two elements carry the same type, the
        // later one wins, and an unreadable number there overwrites the earlier value with 0.
        for (const VersionMember& version : kVersionMembers) {
            if (type == version.type) {
                identity.*version.member = number;
            }
        }
    }
    GotoParent();
}

bool CEddFile::ReadDeviceIdentity(CDeviceIdentity* identity)
{
    if (identity == nullptr) {
        return false;
    }
    PostDetailText(EddProgressString::ReadingDeviceIdentity);
    // Emptied before the element is looked up, so a description without "DeviceIdentity" cannot
    // leave the data of an earlier one behind.
    identity->Reset();
    if (!GotoChild("DeviceIdentity")) {
        return false;
    }
    // The results of these reads are not checked: a missing child simply keeps its reset value.
    // The steps are posted either way, which keeps the number of posts equal to the 10 counted in
    // StartProgress.
    GetChildText("vendorName", 0, &identity->m_vendorName);
    PostProgressStep();
    ReadIdentityLabels("deviceFamily", identity->m_deviceFamily);
    PostProgressStep();
    GetChildText("productFamily", 0, &identity->m_productFamily);
    PostProgressStep();
    GetChildText("productName", 0, &identity->m_productName);
    GetChildText("productPicture", 0, &identity->m_productPicture);
    PostProgressStep();
    ReadIdentityLabels("productText", identity->m_productText);
    PostProgressStep();
    GetChildUInt32("orderNumber", &identity->m_orderNumber);
    PostProgressStep();
    for (int index = 0; index < kIdentityVersions; ++index) {
        ReadIdentityVersion(index, *identity);
        PostProgressStep();
    }
    GotoParent();
    return true;
}

void CEddFile::ReadBaudrateFlag(int position, CEdsDevice& edsDevice, bool& positionRead)
{
    // Cleared on every call, so after the caller's loop the flag tells about the last position
    // only.
    positionRead = false;
    std::string name;
    // A name too short to hold a bit rate is no flag.
    if (!GetChildName(position, &name) || name.size() < kBaudrateNamePrefix) {
        return;
    }
    bool supported = false;
    if (!GetChildBool(name, &supported)) {
        return;
    }
    // The length test above matters here, as substr throws when the start lies beyond the end. A
    // name of exactly nine characters passes, leaves an empty rest and gives bit rate 0.
    const uint32_t baudrate = DecimalBaudrate(name.substr(kBaudrateNamePrefix));
    if (supported) {
        edsDevice.AddBaudrate(baudrate);
    } else {
        edsDevice.RemoveBaudrate(baudrate);
    }
    positionRead = true;
}

bool CEddFile::ReadEdsFeatures(CEdsDevice& edsDevice)
{
    // Stops at the first value that does not read: the features before it in the table are already
    // stored, the later ones keep what edsDevice.Clear left.
    for (const EdsFeature& feature : kEdsFeatures) {
        if (feature.flag == nullptr) {
            if (!GetChildUInt8(feature.name, &edsDevice.m_granularity)) {
                return false;
            }
            continue;
        }
        bool flag = false;
        if (!GetChildBool(feature.name, &flag)) {
            return false;
        }
        edsDevice.*feature.flag = flag ? 1 : 0;
    }
    return true;
}

bool CEddFile::ReadCanOpenInformation(CEdsDevice& edsDevice)
{
    edsDevice.Clear();
    // Counts the levels really entered, so that the loop at the end climbs back the same number.
    // If "edsDevice" is missing, depth is 1 and a single GotoParent restores the cursor.
    int depth = 0;
    for (const char* name : {"canOpenInformation", "edsDevice", "edsDeviceInfo"}) {
        if (!GotoChild(name)) {
            break;
        }
        ++depth;
    }
    bool result = false;
    if (depth == 3) {
        bool lastPositionRead = false;
        for (int position = 0; position < kBaudrateFlagPositions; ++position) {
            ReadBaudrateFlag(position, edsDevice, lastPositionRead);
        }
        // Position 7 alone decides: an unreadable earlier position is passed over, while an
        // unreadable last one skips the features and gives false. Bit rates taken from the other
        // positions stay in edsDevice in both cases.
        result = lastPositionRead && ReadEdsFeatures(edsDevice);
    }
    for (; depth > 0; --depth) {
        GotoParent();
    }
    return result;
}

void CEddFile::ReadSyncManager(CEsiDevice& esiDevice)
{
    std::string name;
    GetText(&name);
    // The results of the attribute reads are not checked, so the zeros set here are what an absent
    // attribute hands to SetSyncManager.
    uint16_t defaultSize = 0;
    uint16_t startAddress = 0;
    uint8_t controlByte = 0;
    uint8_t enable = 0;
    GetAttributeUInt16("DefaultSize", &defaultSize);
    GetAttributeUInt16("StartAddress", &startAddress);
    GetAttributeUInt8("ControlByte", &controlByte);
    GetAttributeUInt8("Enable", &enable);
    esiDevice.SetSyncManager(name, defaultSize, startAddress, controlByte, enable);
}

// The slave information is optional: without either of the two outer elements the result is true
// and esiDevice is untouched. False comes only from a "Type" that lacks its product code or
// revision number.
bool CEddFile::ReadEthercatSlaveInformation(CEsiDevice& esiDevice)
{
    if (!GotoChild("ethercatSlaveInformation")) {
        return true;
    }
    if (!GotoChild("esiDevice")) {
        GotoParent();
        return true;
    }
    bool result = true;
    if (GotoChild("Type")) {
        uint32_t number = 0;
        if (GetAttributeUInt32("ProductCode", &number)) {
            // Stored before the revision is tried, so a "Type" without "RevisionNo" still gives
            // its product code although the result is false. The shared variable is safe to reuse
            // because the code has been copied out by then.
            esiDevice.m_productCode = number;
            if (GetAttributeUInt32("RevisionNo", &number)) {
                esiDevice.m_revisionNumber = number;
            } else {
                result = false;
            }
        } else {
            result = false;
        }
        GotoParent();
    }
    // Sibling to sibling: reaching each by its number would walk every one before it again.
    if (GotoChild("Fmmu")) {
        do {
            std::string name;
            GetText(&name);
            esiDevice.SetDefaultFmmu(name);
        } while (GotoNextSibling("Fmmu"));
        GotoParent();
    }
    if (GotoChild("Sm")) {
        do {
            ReadSyncManager(esiDevice);
        } while (GotoNextSibling("Sm"));
        GotoParent();
    }
    if (GotoChild("Eeprom")) {
        // Without "BootStrap" the value stays as it was.
        GetChildHexBytes("BootStrap", &esiDevice.m_bootStrap);
        GotoParent();
    }
    // Two levels were entered, "ethercatSlaveInformation" and "esiDevice", so two have to be left.
    GotoParent();
    GotoParent();
    return result;
}

bool CEddFile::ReadDeviceManagerEsi(CDeviceManager* deviceManager)
{
    if (deviceManager == nullptr) {
        return false;
    }
    PostDetailText(EddProgressString::ReadingDeviceManager);
    // Clears the whole manager, not just the part read here, so this must not follow a read whose
    // errors, recorders or user levels are still wanted.
    deviceManager->Clear();
    if (!GotoChild("DeviceManager")) {
        return false;
    }
    CEsiDevice esiDevice;
    bool result = ReadEthercatSlaveInformation(esiDevice);
    // CDeviceManager::Clear leaves the slave information alone, so this assignment is what
    // replaces it. It happens even when the read gave false, which keeps the parts that did read,
    // and a description without slave information puts back default values. Assigning into the
    // existing object keeps pointers from GetEsiDevice valid.
    if (deviceManager->m_esiDevice != nullptr) {
        *deviceManager->m_esiDevice = esiDevice;
    } else {
        result = false;
    }
    GotoParent();
    return result;
}

}  // namespace arvo
