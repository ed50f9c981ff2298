// src/paramfiles/XdcParameterFile.cpp
#include "paramfiles/XdcParameterFile.h"

#include "constants/ParameterFileTexts.h"
#include "constants/XdcSkeleton.h"
#include "paramfiles/XdcElements.h"
#include "platform/File.h"
#include "util/LocalTime.h"
#include "util/QorDataConversion.h"
#include "util/StdStr.h"
#include "util/XmlTextHelpers.h"
#include "util/XmlWriter.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace arvo {

using namespace xdc;

namespace {

// The element names that recur below. Every lookup of a profile or its body goes through these two
// constants, so the reading and writing sides cannot drift apart in spelling.
constexpr char k_Profile[] = "ISO15745Profile";
constexpr char k_Body[] = "ProfileBody";

// Only the exact value 1 becomes "true"; 0 and any other number, 2 for instance, become "false".
// The fields that IsTrueText fills hold 0 or 1, so they survive a read and a write unchanged.
std::string BoolText(uint32_t value)
{
    return value == 1 ? "true" : "false";
}

// The true forms of an XML Schema boolean ("true" and "1"; the case matters).
uint32_t IsTrueText(const std::string& text)
{
    return text == "true" || text == "1" ? 1 : 0;
}

// The decimal value of the count characters from start; false when one is no digit or the text
// is too short, so that a date or time with a broken part gives nothing.
bool DigitsValue(const std::string& text, size_t start, size_t count, int* value)
{
    // Checked first, so that the loop can index the text freely. The output is assigned only after
    // the last digit has passed, so a failure leaves the caller's value alone.
    if (start + count > text.size())
        return false;
    int result = 0;
    for (size_t i = start; i < start + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // For "1999" the result grows 1, 19, 199, 1999. There is no overflow check; the callers
        // here ask for at most four digits, which fit an int.
        result = result * 10 + (text[i] - '0');
    }
    *value = result;
    return true;
}

// The month must lie in 1 to 12, since it indexes the table without a check; DateTextToTime tests
// the month before it calls. February has 29 days in 2024 and 2000, but 28 in 1900, because a full
// century is a leap year only when 400 divides it.
int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Year from the first four characters, month from characters six and seven, day from the last
// two; the result is that date at 01:00:00 local time.
bool DateTextToTime(const std::string& text, int64_t* time)
{
    LocalDateTime fields;
    // "2024-02-29" gives year 2024, month 2 and day 29. The separators themselves are not looked
    // at. The length test must come first, as it also keeps size() - 2 from wrapping below zero on
    // a short text.
    if (text.size() < 10 || !DigitsValue(text, 0, 4, &fields.year) || !DigitsValue(text, 5, 2, &fields.month) ||
        !DigitsValue(text, text.size() - 2, 2, &fields.day))
        return false;
    // The order matters: the month range is settled before DaysInMonth uses it as an index.
    // "2023-02-29" fails here, as February 2023 ends at 28.
    if (fields.month < 1 || fields.month > 12 || fields.day < 1 || fields.day > DaysInMonth(fields.year, fields.month))
        return false;
    fields.hour = 1;
    return MakeLocalTime(fields, time);
}

// Hour from the first two characters, minute from characters four and five, second from the last
// two; the result is that time on 1 January 1970, local time.
bool TimeTextToTime(const std::string& text, int64_t* time)
{
    LocalDateTime fields;
    // "14:05:30" gives hour 14, minute 5 and second 30. As in DateTextToTime, the length test
    // guards the subtraction below it.
    if (text.size() < 8 || !DigitsValue(text, 0, 2, &fields.hour) || !DigitsValue(text, 3, 2, &fields.minute) ||
        !DigitsValue(text, text.size() - 2, 2, &fields.second))
        return false;
    // Only upper limits are needed, as DigitsValue accepts no sign and so yields no negative
    // number. A leap second, 60, is refused.
    if (fields.hour > 23 || fields.minute > 59 || fields.second > 59)
        return false;
    return MakeLocalTime(fields, time);
}

// 1 January 1970 at 01:00:00 local time: what a missing date or time reads as.
int64_t FirstDayAtOne()
{
    // Stays 0 as the fallback when the local time cannot be built, so that the caller gets a
    // usable number in either case.
    int64_t time = 0;
    LocalDateTime fields;
    fields.hour = 1;
    return MakeLocalTime(fields, &time) ? time : 0;
}

}  // namespace

// Sets up only the description of the format. There is no document until Load, LoadSkeleton or
// CreateXmlParser makes one; until then Profiles gives an empty list, and the lookups built on it
// find nothing.
CXdcParameterFile::CXdcParameterFile()
{
    // Qualified with the class, so this very version runs during construction, whatever a derived
    // class defines.
    CXdcParameterFile::InitClassName();
    m_fileKindDescription = "CANopen Device Configuration";
    m_extension = "xdc";
    m_textFormat = 1;
}

CXdcParameterFile::~CXdcParameterFile() = default;

void CXdcParameterFile::InitClassName()
{
    PutClassName("CXdcParameterFile");
}

// Gives the object an empty document and points the writer at it. An existing document is kept and
// the answer is false, so whoever wants a fresh one must reset m_document first, as Load and
// LoadSkeleton do.
bool CXdcParameterFile::CreateXmlParser()
{
    if (m_document)
        return false;
    m_document = std::make_unique<XML_PARSER>();
    // The writer is made once and outlives the documents. It works on the parser it was last
    // given, so each new document has to be handed to it before the next SetText.
    if (!m_writer)
        m_writer = std::make_unique<CXmlWriter>();
    m_writer->UseParser(m_document.get());
    return true;
}

// Replaces the current document with the one parsed from the file. The old document goes first,
// even if loading then fails, and with it every XmlNode pointer obtained earlier. The running flag
// is unnamed and not consulted, so a load cannot be stopped midway.
bool CXdcParameterFile::Load(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    m_document.reset();
    CreateXmlParser();
    PostProcessProgress(process, GetParameterFileText(kTextLoadingFile));
    // The size is tested before anything is read, so an oversized file is never brought into
    // memory. A file of exactly kXmlMaxFileSize bytes is still accepted.
    if (file.GetLength() > kXmlMaxFileSize) {
        ReportFileError(k_FileErrorLoad, m_currentFileName, GetParameterFileText(kTextFailedParsingFile));
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes))
        return false;
    const std::string text(bytes.begin(), bytes.end());
    if (m_document->Parse(text))
        return true;
    ReportFileError(k_FileErrorLoad, m_currentFileName, GetParameterFileText(kTextFailedParsingFile));
    return false;
}

// Writes the current document over the whole file; without a document it fails at once and reports
// nothing.
bool CXdcParameterFile::Store(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    if (!m_document)
        return false;
    PostProcessProgress(process, GetParameterFileText(kTextStoringFile));
    std::string text;
    // The text is built completely in memory before the file is touched, so a document that cannot
    // be turned into text leaves the file's old content in place.
    if (!m_document->SaveToString(&text)) {
        ReportFileError(k_FileErrorStore, m_currentFileName, GetParameterFileText(kTextErrorStoringFile));
        return false;
    }
    // Emptying the file first keeps the tail of a longer old content from surviving behind a
    // shorter new one. Each step runs only if the one before it succeeded.
    return file.SetLength(0) && file.SeekToBegin() && file.Write(text.data(), text.size());
}

// Starts a new document from the built-in text k_XdcSkeleton. The write methods largely fill in
// elements that already exist, so they need such a document, or a loaded one, before they can do
// anything.
bool CXdcParameterFile::LoadSkeleton(IParameterFileProgress* process)
{
    m_document.reset();
    CreateXmlParser();
    PostProcessProgress(process, "Loading Skeleton");
    if (m_document->Parse(std::string(k_XdcSkeleton)))
        return true;
    ReportFileError(k_FileErrorLoad, "Raw Skeleton", GetParameterFileText(kTextFailedParsingFile));
    return false;
}

// ---- Element access ----------------------------------------------------------------------------

bool CXdcParameterFile::SetAttribute(XmlNode* element, const std::string& name, const std::string& value)
{
    if (element == nullptr)
        return false;
    // The document's editing calls act on its cursor. This method, AppendChild, RemoveChild and
    // SetText therefore all move the cursor to their element, act and put it back, so that callers
    // can work with node pointers and never see the cursor move.
    XmlNode* saved = m_document->GetCursor();
    m_document->SetCursor(element);
    const bool result = m_document->SetAttribute(name, value);
    m_document->SetCursor(saved);
    return result;
}

// Adds an element under the parent and returns it, or null when there is no parent or the document
// refuses. On success the document's cursor stands on the new element, which is how its pointer is
// obtained; it must be fetched before the cursor is restored.
XmlNode* CXdcParameterFile::AppendChild(XmlNode* parent, const std::string& name)
{
    if (parent == nullptr)
        return nullptr;
    XmlNode* saved = m_document->GetCursor();
    m_document->SetCursor(parent);
    // In the parent's namespace: a document that puts it on a prefix gets the prefix here too.
    XmlNode* child = m_document->AppendChildElement(PrefixOf(parent) + name) ? m_document->GetCursor() : nullptr;
    m_document->SetCursor(saved);
    return child;
}

void CXdcParameterFile::RemoveChild(XmlNode* parent, const char* name)
{
    XmlNode* child = Child(parent, name);
    if (child == nullptr)
        return;
    XmlNode* saved = m_document->GetCursor();
    m_document->SetCursor(parent);
    // The name is taken from the node found, so it carries the prefix the document uses. It is
    // built with its length because rapidxml names need not end in a zero.
    m_document->RemoveChildNamed(std::string(child->name(), child->name_size()));
    m_document->SetCursor(saved);
}

bool CXdcParameterFile::SetText(XmlNode* element, const std::string& text)
{
    if (element == nullptr)
        return false;
    XmlNode* saved = m_document->GetCursor();
    m_document->SetCursor(element);
    // The writer shares the document that CreateXmlParser gave it, so the cursor set just above is
    // the one it writes at.
    const bool result = m_writer->SetText(text);
    m_document->SetCursor(saved);
    return result;
}

// ---- Profiles ----------------------------------------------------------------------------------

std::vector<XmlNode*> CXdcParameterFile::Profiles() const
{
    // Built anew on each call, so the list always reflects the current document. The pointers
    // belong to that document and must not be kept across a Load or LoadSkeleton.
    std::vector<XmlNode*> profiles;
    if (!m_document)
        return profiles;
    XmlNode* root = nullptr;
    // The first node of a document can be the XML declaration or a comment, so the search goes on
    // to the first real element. Profiles are looked for only directly below that one.
    for (XmlNode* node = m_document->Document().first_node(); node != nullptr; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element) {
            root = node;
            break;
        }
    }
    for (XmlNode* profile = Child(root, k_Profile); profile != nullptr; profile = NextSibling(profile, k_Profile))
        profiles.push_back(profile);
    return profiles;
}

// A profile says what it is in three places, asked in this order until one answers: its
// identification text (the library's own files: "CAN device profile" or "CAN comm net profile",
// in any case), its body's schema type ("ProfileBody_Device_CANopen" or
// "ProfileBody_CommunicationNetwork_CANopen") and its class ("Device" or "CommunicationNetwork"),
// as CiA 311 files of other tools tell it.
CXdcParameterFile::ProfileClass CXdcParameterFile::ClassOf(XmlNode* profile)
{
    XmlNode* header = Child(profile, "ProfileHeader");
    // An identification that matches neither text does not end the search; the schema type and
    // then the class are still asked. Only this first comparison ignores case, the later ones are
    // exact.
    const std::string identification = TrimmedTextOf(Child(header, "ProfileIdentification"));
    if (EqualsIgnoringCase(identification, "CAN device profile"))
        return ProfileClass::Device;
    if (EqualsIgnoringCase(identification, "CAN Comm Net Profile"))
        return ProfileClass::Communication;
    const std::string bodyType = SchemaTypeOf(Child(profile, k_Body));
    if (bodyType == "ProfileBody_Device_CANopen")
        return ProfileClass::Device;
    if (bodyType == "ProfileBody_CommunicationNetwork_CANopen")
        return ProfileClass::Communication;
    const std::string classId = TrimmedTextOf(Child(header, "ProfileClassID"));
    if (classId == "Device")
        return ProfileClass::Device;
    if (classId == "CommunicationNetwork")
        return ProfileClass::Communication;
    return ProfileClass::Other;
}

// The entity type of a communication profile; CiA 311 makes a missing one "slave".
bool CXdcParameterFile::EntityTypeOf(XmlNode* profile, std::string* entityType)
{
    // False means that the profile has no "ApplicationLayers" at all, which is different from a
    // missing attribute: the latter yields "slave" and true.
    XmlNode* layers = Descend(profile, {k_Body, "ApplicationLayers"});
    if (layers == nullptr)
        return false;
    if (!AttributeText(layers, "communicationEntityType", entityType))
        *entityType = "slave";
    return true;
}

CXdcParameterFile::ProfileKind CXdcParameterFile::KindOf(XmlNode* profile) const
{
    // The class alone settles device and other profiles. Only a communication profile goes on to
    // its entity type, which separates the slave from the interconnections.
    switch (ClassOf(profile)) {
    case ProfileClass::Device:
        return ProfileKind::Device;
    case ProfileClass::Other:
        return ProfileKind::Other;
    case ProfileClass::Communication:
        break;
    }
    std::string entityType;
    if (!EntityTypeOf(profile, &entityType))
        return ProfileKind::Other;
    // A substring is enough, so "NMT slave" counts as a slave too. The match is case-sensitive,
    // and "slave" is asked first, so a text with both words is a slave.
    if (entityType.find("slave") != std::string::npos)
        return ProfileKind::Slave;
    if (entityType.find("interconnection") != std::string::npos)
        return ProfileKind::Interconnection;
    return ProfileKind::Other;
}

// Explains why FirstSlaveProfile found nothing, so it is meant to be called only after that gave
// null. The causes go from the outside in: no profiles, a communication profile without layers, an
// entity type that does not fit, and finally no communication profile.
std::string CXdcParameterFile::WhyNoSlaveProfile() const
{
    const std::vector<XmlNode*> profiles = Profiles();
    if (profiles.empty())
        return "The document's first element holds no \"ISO15745Profile\"";
    for (XmlNode* profile : profiles) {
        // The first communication profile decides the message; later ones are not examined, as
        // both branches below return.
        if (ClassOf(profile) != ProfileClass::Communication)
            continue;
        std::string entityType;
        if (!EntityTypeOf(profile, &entityType))
            return "The communication network profile has no \"ProfileBody\"/\"ApplicationLayers\"";
        return "The communication network profile's \"communicationEntityType\" \"" + entityType +
               "\" names no slave";
    }
    return "No profile is a CANopen communication network profile (\"ProfileBody_CommunicationNetwork_CANopen\", "
           "\"CommunicationNetwork\" or \"CAN comm net profile\")";
}

// Returns the first device profile in document order, or null. The comments, the version elements
// and the fallback of DeviceProfileOf all rely on this choice.
XmlNode* CXdcParameterFile::FirstDeviceProfile() const
{
    for (XmlNode* profile : Profiles()) {
        if (KindOf(profile) == ProfileKind::Device)
            return profile;
    }
    return nullptr;
}

XmlNode* CXdcParameterFile::FirstSlaveProfile() const
{
    for (XmlNode* profile : Profiles()) {
        if (KindOf(profile) == ProfileKind::Slave)
            return profile;
    }
    return nullptr;
}

// The device number counts from 0 and covers interconnection profiles only. With the profiles
// device, slave, interconnection A, device, interconnection B, number 0 gives A, 1 gives B and 2
// gives null.
XmlNode* CXdcParameterFile::InterconnectionProfile(uint32_t device) const
{
    uint32_t number = 0;
    for (XmlNode* profile : Profiles()) {
        // The counter moves only when the kind matches, because && skips its right side otherwise.
        // Swapping the two conditions would count every profile.
        if (KindOf(profile) == ProfileKind::Interconnection && number++ == device)
            return profile;
    }
    return nullptr;
}

// Finds the device profile that belongs to a communication profile by position: the nearest one
// before it. In the order device A, slave, device B, interconnection, the interconnection gets B
// and the slave gets A. If none comes before, the first device profile of the document is used.
XmlNode* CXdcParameterFile::DeviceProfileOf(XmlNode* communicationProfile) const
{
    XmlNode* before = nullptr;
    for (XmlNode* profile : Profiles()) {
        if (profile == communicationProfile)
            break;
        if (KindOf(profile) == ProfileKind::Device)
            before = profile;
    }
    return before != nullptr ? before : FirstDeviceProfile();
}

// Joins the two ways of addressing: the document's own slave, for which the number is ignored, or
// one of the numbered devices behind it. Null when there is no such profile.
XmlNode* CXdcParameterFile::CommunicationProfile(bool ofDevice, uint32_t device) const
{
    return ofDevice ? InterconnectionProfile(device) : FirstSlaveProfile();
}

// Counts the same profiles that InterconnectionProfile numbers, so the valid device numbers run
// from 0 to the count less 1. The answer is true even without a document, with a count of 0, and a
// null pointer is tolerated.
bool CXdcParameterFile::GetNumberOfDevices(uint32_t* count)
{
    uint32_t devices = 0;
    for (XmlNode* profile : Profiles()) {
        if (KindOf(profile) == ProfileKind::Interconnection)
            ++devices;
    }
    if (count != nullptr)
        *count = devices;
    return true;
}

// ---- Comments and device information -----------------------------------------------------------

bool CXdcParameterFile::ReadComments(IParameterFileProgress*, CComments& comments, const RunningFlag*)
{
    // The record is emptied before the document is searched, so a failed read leaves no lines from
    // an earlier file.
    comments.DeclaredLineCount = 0;
    comments.DeleteLines();
    XmlNode* identity = Descend(FirstDeviceProfile(), {k_Body, "DeviceIdentity"});
    if (identity == nullptr)
        return false;
    static const struct {
        const char* type;
        const char* label;
    } k_Labels[] = {{"SW", "Software Version: "},
                    {"HW", "Hardware Version: "},
                    {"APPNB", "Application Number: "},
                    {"APPVER", "Application Version: "}};
    // Each recognised "version" element becomes one line in document order: "versionType" SW with
    // the text 0x0102 gives "Software Version: 0x0102". Elements without a type, or with one not
    // in the table, are passed over.
    for (XmlNode* version = Child(identity, "version"); version != nullptr; version = NextSibling(version, "version")) {
        std::string type;
        if (!AttributeText(version, "versionType", &type))
            continue;
        for (const auto& label : k_Labels) {
            if (type == label.type) {
                comments.AddLine(label.label + TextOf(version));
                // Kept in step with each added line, so the declared count equals the real one
                // whenever the loop ends.
                comments.DeclaredLineCount = comments.GetNumberOfLines();
            }
        }
    }
    return true;
}

// "vendorName" and "productName" are required; CiA 311 makes the identifiers and the order
// number optional, and a missing one leaves the record's field as it was.
bool CXdcParameterFile::ReadDeviceIdentity(XmlNode* body, CDeviceInfo& info)
{
    XmlNode* identity = Child(body, "DeviceIdentity");
    XmlNode* vendorName = Child(identity, "vendorName");
    // The record is filled as the elements are found, so a failure further down, at "productName",
    // leaves the vendor fields already changed.
    if (vendorName == nullptr)
        return false;
    info.SetVendorName(TextOf(vendorName));
    if (XmlNode* vendorId = Child(identity, "vendorID"))
        TextToUInt32(TrimmedTextOf(vendorId), &info.VendorNumber);
    XmlNode* productName = Child(identity, "productName");
    if (productName == nullptr)
        return false;
    info.SetProductName(TextOf(productName));
    if (XmlNode* productId = Child(identity, "productID"))
        TextToUInt32(TrimmedTextOf(productId), &info.ProductNumber);
    // The identity elements read here carry no revision, so the field is cleared rather than left
    // with a value from an earlier read.
    info.RevisionNumber = 0;
    if (XmlNode* orderNumber = Child(identity, "orderNumber"))
        info.SetOrderCode(TextOf(orderNumber));
    return true;
}

// Updates the identity in place. Elements that the document lacks are skipped and not created, so
// optional ones stay absent; only a missing "DeviceIdentity" or a text that cannot be set is a
// failure.
bool CXdcParameterFile::WriteDeviceIdentity(XmlNode* body, const CDeviceInfo& info)
{
    XmlNode* identity = Child(body, "DeviceIdentity");
    if (identity == nullptr)
        return false;
    const std::pair<const char*, std::string> texts[] = {{"vendorName", info.VendorName},
                                                         {"vendorID", FormatUnsigned("0x%.8X", info.VendorNumber)},
                                                         {"productName", info.ProductName},
                                                         {"productID", FormatUnsigned("0x%.8X", info.ProductNumber)},
                                                         {"orderNumber", info.OrderCode}};
    for (const auto& [name, text] : texts) {
        XmlNode* element = Child(identity, name);
        if (element != nullptr && !SetText(element, text))
            return false;
    }
    // The two numbers are split into their 16-bit halves. Revision 0x00020001 and product
    // 0x12345678 give 0x0002, 0x1234, 0x5678 and 0x0001.
    const unsigned versions[] = {info.RevisionNumber >> 16, info.ProductNumber >> 16, info.ProductNumber & 0xFFFF,
                                 info.RevisionNumber & 0xFFFF};
    XmlNode* version = Child(identity, "version");
    // The values are assigned by position and "versionType" is not consulted, so they are right
    // only if the document lists its versions as SW, HW, APPNB, APPVER. With fewer elements the
    // remaining values are dropped; further elements stay untouched.
    for (const unsigned value : versions) {
        if (version == nullptr)
            break;
        if (!SetText(version, FormatUnsigned("0x%.4X", value)))
            return false;
        version = NextSibling(version, "version");
    }
    return true;
}

bool CXdcParameterFile::ReadNetworkManagement(XmlNode* body, CDeviceInfo& info, const RunningFlag* running)
{
    XmlNode* management = Child(body, "NetworkManagement");
    if (management == nullptr)
        return false;
    // Stays false when neither feature element is present, so a "NetworkManagement" with nothing
    // in it counts as unread.
    bool result = false;
    if (XmlNode* general = Child(management, "CANopenGeneralFeatures")) {
        std::string text;
        // CiA 311 gives every one of these but "granularity" a default, which a missing one takes.
        auto attribute = [&](const char* name, const char* fallback) {
            if (!IsRunning(running))
                return false;
            if (AttributeText(general, name, &text))
                return true;
            if (fallback == nullptr)
                return false;
            text = fallback;
            return true;
        };
        uint8_t byte = 0;
        // From here each step runs only if all before it succeeded. The first failure therefore
        // ends the reading, and the fields after it keep their values, while those before it are
        // already set.
        result = attribute("groupMessaging", "false");
        if (result)
            info.GroupMessaging = IsTrueText(text);
        result = result && attribute("dynamicChannels", "0") && TextToUInt8(text, &byte);
        if (result)
            info.DynamicChannelsSupported = byte;
        // "granularity" has no fallback, so its absence makes the general features fail.
        result = result && attribute("granularity", nullptr) && TextToUInt8(text, &info.Granularity);
        result = result && attribute("bootUpSlave", "false");
        if (result)
            info.SimpleBootUpSlave = IsTrueText(text);
        result = result && attribute("nrOfTxPDO", "0") && TextToUInt16(text, &info.NrOfTXPDO);
        result = result && attribute("nrOfRxPDO", "0") && TextToUInt16(text, &info.NrOfRXPDO);
        result = result && attribute("layerSettingServiceSlave", "false");
        if (result)
            info.LSS_Supported = IsTrueText(text);
        // A stop counts as success: the fields not reached keep their values.
        if (!IsRunning(running))
            result = true;
    }
    if (XmlNode* master = Child(management, "CANopenMasterFeatures")) {
        // As the files' producers read it: the master features decide the result alone.
        std::string text;
        result = AttributeText(master, "bootUpMaster", &text);
        if (result)
            info.SimpleBootUpMaster = IsTrueText(text);
    }
    return result;
}

bool CXdcParameterFile::WriteNetworkManagement(XmlNode* body, const CDeviceInfo& info, const RunningFlag* running)
{
    XmlNode* management = Child(body, "NetworkManagement");
    if (management == nullptr)
        return false;
    bool result = false;
    if (XmlNode* general = Child(management, "CANopenGeneralFeatures")) {
        const std::pair<const char*, std::string> attributes[] = {
            {"groupMessaging", BoolText(info.GroupMessaging)},
            {"dynamicChannels", FormatUnsigned("%u", info.DynamicChannelsSupported)},
            {"granularity", FormatUnsigned("%u", info.Granularity)},
            {"bootUpSlave", BoolText(info.SimpleBootUpSlave)},
            {"nrOfTxPDO", FormatUnsigned("%u", info.NrOfTXPDO)},
            {"nrOfRxPDO", FormatUnsigned("%u", info.NrOfRXPDO)},
            {"layerSettingServiceSlave", BoolText(info.LSS_Supported)}};
        // The writing begins as a success, so a stop before or between two attributes still
        // returns true with the rest unwritten. Only an attribute that cannot be set turns it to
        // false.
        result = true;
        for (const auto& [name, text] : attributes) {
            if (!IsRunning(running))
                break;
            if (!SetAttribute(general, name, text)) {
                result = false;
                break;
            }
        }
    }
    // As in ReadNetworkManagement, the outcome of the master features replaces that of the general
    // ones. This step does not look at the running flag, so it is done even after a stop.
    if (XmlNode* master = Child(management, "CANopenMasterFeatures"))
        result = SetAttribute(master, "bootUpMaster", BoolText(info.SimpleBootUpMaster));
    return result;
}

bool CXdcParameterFile::ReadTransportLayers(XmlNode* body, CDeviceInfo& info)
{
    XmlNode* rates = Descend(body, {"TransportLayers", "PhysicalLayer", "baudRate"});
    if (rates == nullptr)
        return false;
    // Each element adds one rate: "250 Kbps" is cut to its leading digits "250" and added as 250.
    // A value that does not convert is added as 0, while an element without "value" adds nothing.
    // The record's list is not emptied here first, so the caller should pass one without rates.
    for (XmlNode* rate = Child(rates, "supportedBaudRate"); rate != nullptr;
         rate = NextSibling(rate, "supportedBaudRate")) {
        std::string text;
        if (!AttributeText(rate, "value", &text))
            continue;
        std::string digits;
        StringLeadingDigits(text, digits);
        uint32_t kbits = 0;
        CQorDataConversion conversion;
        if (!conversion.DecStringToUInt32(digits, &kbits))
            kbits = 0;
        info.AddBaudrate(kbits);
    }
    return true;
}

bool CXdcParameterFile::WriteTransportLayers(XmlNode* body, const CDeviceInfo& info)
{
    XmlNode* physical = Descend(body, {"TransportLayers", "PhysicalLayer"});
    if (physical == nullptr)
        return false;
    // The old list is dropped and rebuilt, as otherwise the rates of the earlier content would
    // remain beside the new ones.
    RemoveChild(physical, "baudRate");
    XmlNode* rates = AppendChild(physical, "baudRate");
    if (rates == nullptr)
        return true;
    for (const auto& rate : info.Baudrates) {
        XmlNode* element = AppendChild(rates, "supportedBaudRate");
        // A rate of 250 is written as "250 Kbps", the form ReadTransportLayers takes apart again.
        // An empty entry in the list is written as 0.
        if (element != nullptr)
            SetAttribute(element, "value", FormatUnsigned("%i Kbps", rate ? rate->Baudrate : 0));
    }
    return true;
}

bool CXdcParameterFile::WriteCommunicationSections(XmlNode* body, const CDeviceInfo& info, const RunningFlag* running)
{
    // Both sections are written before their results are joined. Putting the calls straight into
    // the && would leave the network management unwritten whenever the transport layers fail.
    const bool transport = WriteTransportLayers(body, info);
    const bool management = WriteNetworkManagement(body, info, running);
    return transport && management;
}

// Collects the record from two sorts of profile: the identity from device profiles, the
// communication data from the slave or, with ofDevice set, from the one numbered interconnection.
// Profiles without a body are passed over, and the result is that of the last profile read.
bool CXdcParameterFile::ReadDeviceInfoOf(bool ofDevice, uint32_t device, CDeviceInfo& info,
                                         const RunningFlag* running)
{
    XmlNode* communication = CommunicationProfile(ofDevice, device);
    // A device number beyond the document's devices is an error, not the identity alone.
    if (ofDevice && communication == nullptr)
        return false;
    bool result = false;
    for (XmlNode* profile : Profiles()) {
        XmlNode* body = Child(profile, k_Body);
        if (body == nullptr)
            continue;
        // The interconnection is compared by pointer, since several profiles can be of that kind
        // and only the requested one may fill the record.
        if (KindOf(profile) == ProfileKind::Device) {
            result = ReadDeviceIdentity(body, info);
        } else if (ofDevice ? profile == communication : KindOf(profile) == ProfileKind::Slave) {
            // Unlike in writing, network management is read only if the transport layers were
            // found.
            const bool transport = ReadTransportLayers(body, info);
            result = transport && ReadNetworkManagement(body, info, running);
        }
    }
    return result;
}

bool CXdcParameterFile::ReadDeviceInfo(IParameterFileProgress*, CDeviceInfo& info, const RunningFlag* running)
{
    return ReadDeviceInfoOf(false, 0, info, running);
}

bool CXdcParameterFile::ReadDeviceInfoOfDevice(uint32_t device, CDeviceInfo& info, const RunningFlag* running)
{
    return ReadDeviceInfoOf(true, device, info, running);
}

bool CXdcParameterFile::WriteDeviceInfo(IParameterFileProgress*, const CDeviceInfo& info, const RunningFlag* running)
{
    bool result = false;
    for (XmlNode* profile : Profiles()) {
        const ProfileKind kind = KindOf(profile);
        XmlNode* body = Child(profile, k_Body);
        if (kind == ProfileKind::Device) {
            XmlNode* name = Descend(profile, {"ProfileHeader", "ProfileName"});
            // "ProfileName" is optional here: a missing one is no failure, but one that cannot be
            // set is.
            result = name == nullptr || SetText(name, info.ProductName);
            if (body != nullptr && !WriteDeviceIdentity(body, info))
                result = false;
        } else if (kind == ProfileKind::Slave && body != nullptr) {
            result = WriteCommunicationSections(body, info, running);
        }
    }
    return result;
}

// Writes only the communication sections of the numbered device. The identity and product name
// belong to device profiles, which WriteDeviceInfo alone changes.
bool CXdcParameterFile::WriteDeviceInfoOfDevice(uint32_t device, const CDeviceInfo& info, const RunningFlag* running)
{
    XmlNode* body = Child(InterconnectionProfile(device), k_Body);
    return body != nullptr && WriteCommunicationSections(body, info, running);
}

bool CXdcParameterFile::GetDeviceVersions(uint16_t* softwareVersion, uint16_t* hardwareVersion,
                                          uint16_t* applicationNumber, uint16_t* applicationVersion)
{
    CDeviceInfo info;
    // A flag of its own that nobody clears, so this read runs to the end.
    const RunningFlag running{1};
    if (!ReadDeviceInfo(nullptr, info, &running))
        return false;
    // A file without "version" elements keeps the halves of its product number.
    uint16_t versions[4] = {0, static_cast<uint16_t>(info.ProductNumber >> 16),
                            static_cast<uint16_t>(info.ProductNumber & 0xFFFF), 0};
    // In the same order as the versions array, because the loop below uses one index for both.
    static const char* const k_Types[] = {"SW", "HW", "APPNB", "APPVER"};
    XmlNode* identity = Descend(FirstDeviceProfile(), {k_Body, "DeviceIdentity"});
    for (XmlNode* version = Child(identity, "version"); version != nullptr; version = NextSibling(version, "version")) {
        std::string type;
        // Without the attribute the type stays empty and matches none of the four names, so the
        // element is ignored. If a type occurs twice, the later element wins.
        AttributeText(version, "versionType", &type);
        for (int i = 0; i < 4; ++i) {
            CQorDataConversion conversion;
            // An unreadable number ends the method before any output is assigned, so the caller
            // receives either all four versions or none. The four pointers must not be null.
            if (type == k_Types[i] && !conversion.HexStringToUInt16(TrimmedTextOf(version), &versions[i]))
                return ReportUnread("The \"version\" of \"versionType\" \"" + type + "\", \"" +
                                    TrimmedTextOf(version) + "\", is no hexadecimal number");
        }
    }
    *softwareVersion = versions[0];
    *hardwareVersion = versions[1];
    *applicationNumber = versions[2];
    *applicationVersion = versions[3];
    return true;
}

// ---- File information ----------------------------------------------------------------------------

bool CXdcParameterFile::ReadFileInfoOf(XmlNode* profile, CFileInfo& info, const RunningFlag* running)
{
    // The file information sits in attributes of the profile's body. They are read in a fixed
    // order, and the record is filled along the way: a missing required one ends the reading with
    // false, a stop ends it with true, and in both cases what was read so far stays.
    XmlNode* body = Child(profile, k_Body);
    if (body == nullptr)
        return false;
    std::string text;
    // Leaves the value in the shared text, where the two helpers below pick it up. Each of them
    // must therefore directly follow the present() call for its own attribute.
    auto present = [&](const char* name) { return AttributeText(body, name, &text); };
    // A date or time that does not parse leaves the record's value as it was.
    auto date = [&](void (CFileInfo::*set)(int64_t)) {
        // The setter is passed as a member pointer, so one helper serves both the creation and the
        // modification date; the next helper does the same for the times.
        int64_t time = 0;
        if (DateTextToTime(text, &time))
            (info.*set)(time);
    };
    auto timeOfDay = [&](void (CFileInfo::*set)(int64_t)) {
        int64_t time = 0;
        if (TimeTextToTime(text, &time))
            (info.*set)(time);
    };
    if (!IsRunning(running))
        return true;
    if (!present("fileName"))
        return false;
    info.SetFileName(text);
    if (!present("fileCreator"))
        return false;
    info.SetCreatedBy(text);
    if (!present("fileCreationDate"))
        return false;
    date(&CFileInfo::SetCreationDate);
    if (!IsRunning(running))
        return true;
    // From here to the modification time the attributes are optional. A missing date or time is
    // replaced by FirstDayAtOne and a missing modifier by an empty text, so no value of an earlier
    // file remains.
    if (present("fileCreationTime"))
        timeOfDay(&CFileInfo::SetCreationTime);
    else
        info.SetCreationTime(FirstDayAtOne());
    info.SetModifiedBy(present("fileModifiedBy") ? text : std::string());
    if (present("fileModificationDate"))
        date(&CFileInfo::SetModificationDate);
    else
        info.SetModificationDate(FirstDayAtOne());
    if (present("fileModificationTime"))
        timeOfDay(&CFileInfo::SetModificationTime);
    else
        info.SetModificationTime(FirstDayAtOne());
    if (!IsRunning(running))
        return true;
    // The version is required again. If the attribute is there but its text is no number, the
    // reading still succeeds.
    if (!present("fileVersion"))
        return false;
    TextToUInt8(text, &info.FileVersion);
    // A fixed text, not taken from the document.
    info.SetEdsVersion("4.0");
    return true;
}

bool CXdcParameterFile::ReadFileInfo(IParameterFileProgress*, CFileInfo& info, const RunningFlag* running)
{
    return ReadFileInfoOf(FirstSlaveProfile(), info, running);
}

bool CXdcParameterFile::ReadFileInfoOfDevice(IParameterFileProgress*, uint32_t device, CFileInfo& info,
                                             const RunningFlag* running)
{
    return ReadFileInfoOf(InterconnectionProfile(device), info, running);
}

bool CXdcParameterFile::WriteFileInfoOf(XmlNode* profile, CFileInfo& info, bool withComment,
                                        const RunningFlag* running)
{
    XmlNode* body = Child(profile, k_Body);
    if (body == nullptr)
        return false;
    // A stop counts as success, but is looked at only here, before the first attribute; once
    // begun, the writing goes through.
    if (!IsRunning(running))
        return true;
    // The || ends the chain at the first attribute that fails, leaving the later ones unwritten.
    // The description is written only on request: WriteFileInfo asks for it, WriteFileInfoOfDevice
    // does not.
    if (!SetAttribute(body, "fileName", info.FileName) || !SetAttribute(body, "fileCreator", info.CreatedBy) ||
        (withComment && !SetAttribute(body, "comment", info.Description)) ||
        !SetAttribute(body, "fileCreationDate", FormatLocalTime(info.CreationTime, "%Y-%m-%d")))
        return false;
    // These only complete the record; the producers of the files ignore their failures too.
    SetAttribute(body, "fileCreationTime", FormatLocalTime(info.CreationTime, "%H:%M:%S"));
    SetAttribute(body, "fileModifiedBy", info.ModifiedBy);
    SetAttribute(body, "fileModificationDate", FormatLocalTime(info.ModificationTime, "%Y-%m-%d"));
    SetAttribute(body, "fileModificationTime", FormatLocalTime(info.ModificationTime, "%H:%M:%S"));
    return SetAttribute(body, "fileVersion", FormatUnsigned("%u", info.FileVersion));
}

bool CXdcParameterFile::WriteFileInfo(IParameterFileProgress*, CFileInfo& info, const RunningFlag* running)
{
    return WriteFileInfoOf(FirstSlaveProfile(), info, true, running);
}

bool CXdcParameterFile::WriteFileInfoOfDevice(uint32_t device, CFileInfo& info, const RunningFlag* running)
{
    return WriteFileInfoOf(InterconnectionProfile(device), info, false, running);
}

// Answers false and leaves the record alone; WriteToolInfos likewise changes nothing in the
// document.
bool CXdcParameterFile::ReadToolInfos(IParameterFileProgress*, CToolInfos&, const RunningFlag*)
{
    return false;
}

bool CXdcParameterFile::WriteToolInfos(IParameterFileProgress*, const CToolInfos&, const RunningFlag*)
{
    return false;
}

// ---- Device commissioning ----------------------------------------------------------------------

bool CXdcParameterFile::ReadDeviceCommissioningOf(XmlNode* profile, CDeviceCommissioning& commissioning,
                                                  const RunningFlag* running)
{
    XmlNode* element = Descend(profile, {k_Body, "NetworkManagement", "deviceCommissioning"});
    if (element == nullptr)
        return false;
    std::string text;
    auto attribute = [&](const char* name) { return AttributeText(element, name, &text); };
    // The steps are kept as functions so that the loop can look at the running flag between any
    // two of them. The order is part of the behaviour: the first attribute that is missing or does
    // not convert ends the reading, and the later fields keep their values. In the steps for
    // names, the comma operator turns the setter call into a true result.
    const std::function<bool()> steps[] = {
        [&] { return attribute("nodeID") && TextToUInt8(text, &commissioning.NodeID); },
        [&] { return attribute("nodeName") && (commissioning.SetNodeName(text), true); },
        [&] { return attribute("actualBaudRate") && TextToUInt32(text, &commissioning.Baudrate); },
        [&] { return attribute("networkNumber") && TextToUInt32(text, &commissioning.NetNumber); },
        [&] { return attribute("networkName") && (commissioning.SetNetworkName(text), true); },
        [&] {
            if (!attribute("CANopenManager"))
                return false;
            // Any case of "true" sets the flag, which covers the "TRUE" written by
            // WriteDeviceCommissioningOf. Every other text, "1" included, clears it.
            commissioning.CANopenManager = EqualsIgnoringCase(text, "true") ? 1 : 0;
            return true;
        }};
    for (const auto& step : steps) {
        if (!IsRunning(running))
            return true;
        if (!step())
            return false;
    }
    return true;
}

bool CXdcParameterFile::WriteDeviceCommissioningOf(XmlNode* profile, const CDeviceCommissioning& commissioning,
                                                   const RunningFlag* running)
{
    XmlNode* management = Descend(profile, {k_Body, "NetworkManagement"});
    if (management == nullptr)
        return false;
    XmlNode* element = Child(management, "deviceCommissioning");
    // Unlike most sections, this one is created when the document lacks it, so a device without
    // commissioning data can receive it. "NetworkManagement" itself must already be there.
    if (element == nullptr && (element = AppendChild(management, "deviceCommissioning")) == nullptr)
        return false;
    const std::pair<const char*, std::string> attributes[] = {
        {"nodeID", FormatUnsigned("%u", commissioning.NodeID)},
        {"nodeName", commissioning.NodeName},
        {"actualBaudRate", FormatUnsigned("%u", commissioning.Baudrate)},
        {"networkNumber", FormatUnsigned("%u", commissioning.NetNumber)},
        {"networkName", commissioning.NetworkName},
        {"CANopenManager", commissioning.CANopenManager != 0 ? "TRUE" : "FALSE"}};
    bool result = true;
    for (const auto& [name, text] : attributes) {
        // A stop leaves the attributes written so far and returns true, since result still holds
        // the last success.
        if (!IsRunning(running))
            break;
        if (!(result = SetAttribute(element, name, text)))
            break;
    }
    return result;
}

bool CXdcParameterFile::ReadDeviceCommissioning(IParameterFileProgress*, CDeviceCommissioning& commissioning,
                                                const RunningFlag* running)
{
    return ReadDeviceCommissioningOf(FirstSlaveProfile(), commissioning, running);
}

bool CXdcParameterFile::WriteDeviceCommissioning(IParameterFileProgress*, const CDeviceCommissioning& commissioning,
                                                 const RunningFlag* running)
{
    return WriteDeviceCommissioningOf(FirstSlaveProfile(), commissioning, running);
}

bool CXdcParameterFile::ReadDeviceCommissioningOfDevice(uint32_t device, CDeviceCommissioning& commissioning,
                                                        const RunningFlag* running)
{
    return ReadDeviceCommissioningOf(InterconnectionProfile(device), commissioning, running);
}

bool CXdcParameterFile::WriteDeviceCommissioningOfDevice(uint32_t device, const CDeviceCommissioning& commissioning,
                                                         const RunningFlag* running)
{
    return WriteDeviceCommissioningOf(InterconnectionProfile(device), commissioning, running);
}

// ---- Dummy usage -------------------------------------------------------------------------------

bool CXdcParameterFile::ReadDummyUsageOf(XmlNode* profile, CDummyUsage& usage)
{
    XmlNode* dummies = Descend(profile, {k_Body, "ApplicationLayers", "dummyUsage"});
    if (dummies == nullptr)
        return false;
    // Only the flags named by an entry are changed; the others keep what the record held before.
    for (XmlNode* dummy = Child(dummies, "dummy"); dummy != nullptr; dummy = NextSibling(dummy, "dummy")) {
        std::string text;
        if (!AttributeText(dummy, "entry", &text))
            continue;
        // "Dummy0005=1" is compared with Dummy0001, Dummy0002 and so on until Dummy0005 fits; the
        // digits after the equals sign then set flag 5 to 1. Text before the name and between name
        // and sign is tolerated.
        for (int number = 1; number <= 7; ++number) {
            const std::string key = FormatUnsigned("Dummy%.4u", static_cast<unsigned>(number));
            const size_t at = text.find(key);
            if (at == std::string::npos)
                continue;
            const size_t equals = text.find('=', at + key.size());
            std::string digits;
            if (equals != std::string::npos)
                StringLeadingDigits(text.substr(equals + 1), digits);
            uint8_t value = 0;
            CQorDataConversion conversion;
            // An entry whose value is missing or does not fit a byte switches its flag to 0 and is
            // not an error.
            if (!conversion.DecStringToUInt8(digits, &value))
                value = 0;
            *usage.Flag(number) = value;
            // An entry sets at most one flag, the lowest-numbered one it names.
            break;
        }
    }
    return true;
}

bool CXdcParameterFile::WriteDummyUsageOf(XmlNode* profile, const CDummyUsage& usage)
{
    XmlNode* layers = Descend(profile, {k_Body, "ApplicationLayers"});
    if (layers == nullptr)
        return false;
    // The whole list is replaced, so that old entries cannot contradict the new ones.
    RemoveChild(layers, "dummyUsage");
    XmlNode* dummies = AppendChild(layers, "dummyUsage");
    if (dummies == nullptr)
        return false;
    // Flag gives a writable pointer, so it is used on a copy and the caller's constant record
    // stays out of reach.
    CDummyUsage values = usage;
    for (int number = 1; number <= 7; ++number) {
        char entry[32];
        // Flag 3 with the value 1 gives "Dummy0003=1". Even the longest int needs only 21
        // characters, so the buffer of 32 always holds the entry. All seven flags are written, the
        // zero ones too.
        std::snprintf(entry, sizeof entry, "Dummy%.4i=%i", number, static_cast<int>(*values.Flag(number)));
        if (XmlNode* dummy = AppendChild(dummies, "dummy"))
            SetAttribute(dummy, "entry", entry);
    }
    return true;
}

bool CXdcParameterFile::ReadDummyUsage(CDummyUsage& usage)
{
    return ReadDummyUsageOf(FirstSlaveProfile(), usage);
}

bool CXdcParameterFile::WriteDummyUsage(const CDummyUsage& usage)
{
    return WriteDummyUsageOf(FirstSlaveProfile(), usage);
}

bool CXdcParameterFile::ReadDummyUsageOfDevice(uint32_t device, CDummyUsage& usage)
{
    return ReadDummyUsageOf(InterconnectionProfile(device), usage);
}

bool CXdcParameterFile::WriteDummyUsageOfDevice(uint32_t device, const CDummyUsage& usage)
{
    return WriteDummyUsageOf(InterconnectionProfile(device), usage);
}

}  // namespace arvo
