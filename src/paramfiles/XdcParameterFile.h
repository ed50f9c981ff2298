// src/paramfiles/XdcParameterFile.h
#pragma once

// A CANopen device configuration in XML (extension "xdc") held as one XML document: loaded or
// started from the built-in skeleton, read and written section by section in its device profile
// and in the communication profile of one device (the slave profile, or the n-th interconnection
// profile of a document that describes several devices), and stored.

#include "paramfiles/CANopenParameterFile.h"
#include "util/KeyedHash.h"
#include "util/XmlParser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CXdcParameterReferences;
class CXmlWriter;
struct SReferencedAttributes;

class CXdcParameterFile : public CCANopenParameterFile {
public:
    CXdcParameterFile();
    ~CXdcParameterFile() override;

    void InitClassName() override;
    bool Load(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;
    /// Prints the document and writes it over the file's whole content.
    bool Store(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;

    /// One line per "version" of the first device profile, labelled by its "versionType".
    bool ReadComments(IParameterFileProgress* process, CComments& comments, const RunningFlag* running) override;
    bool ReadDeviceInfo(IParameterFileProgress* process, CDeviceInfo& info, const RunningFlag* running) override;
    bool WriteDeviceInfo(IParameterFileProgress* process, const CDeviceInfo& info, const RunningFlag* running) override;
    bool ReadFileInfoOfDevice(IParameterFileProgress* process, uint32_t device, CFileInfo& info,
                              const RunningFlag* running) override;
    bool ReadFileInfo(IParameterFileProgress* process, CFileInfo& info, const RunningFlag* running) override;
    bool WriteFileInfo(IParameterFileProgress* process, CFileInfo& info, const RunningFlag* running) override;
    /// The XDC has no tool information: false.
    bool ReadToolInfos(IParameterFileProgress* process, CToolInfos& infos, const RunningFlag* running) override;
    bool WriteToolInfos(IParameterFileProgress* process, const CToolInfos& infos, const RunningFlag* running) override;
    bool ReadDeviceCommissioning(IParameterFileProgress* process, CDeviceCommissioning& commissioning,
                                 const RunningFlag* running) override;
    bool WriteDeviceCommissioning(IParameterFileProgress* process, const CDeviceCommissioning& commissioning,
                                  const RunningFlag* running) override;
    bool ReadObjectDictionaryOfDevice(IParameterFileProgress* process, uint32_t device, CObjectDictionary& dictionary,
                                      const RunningFlag* running) override;
    /// Empties the dictionary and reads the object list; a stop gives true with what was read.
    bool ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                              const RunningFlag* running) override;
    /// Writes every entry's value as "actualValue" of its element; a stop gives false.
    bool WriteObjectDictionary(IParameterFileProgress* process, const CObjectDictionary& dictionary,
                               const RunningFlag* running) override;
    /// The number of interconnection profiles; 0 without a document.
    bool GetNumberOfDevices(uint32_t* count) override;

    /// An empty document; false, document kept, when one exists already.
    bool CreateXmlParser();
    /// Replaces the document by the built-in skeleton of a single device.
    bool LoadSkeleton(IParameterFileProgress* process);
    /// Appends one object element per top-level entry to the slave profile's object list.
    bool CreateObjectEntries(IParameterFileProgress* process, const CObjectDictionary& dictionary);
    bool WriteObjectDictionaryOfDevice(IParameterFileProgress* process, uint32_t device,
                                       const CObjectDictionary& dictionary, const RunningFlag* running);

    bool ReadDeviceInfoOfDevice(uint32_t device, CDeviceInfo& info, const RunningFlag* running);
    bool WriteDeviceInfoOfDevice(uint32_t device, const CDeviceInfo& info, const RunningFlag* running);
    bool WriteFileInfoOfDevice(uint32_t device, CFileInfo& info, const RunningFlag* running);
    bool ReadDeviceCommissioningOfDevice(uint32_t device, CDeviceCommissioning& commissioning,
                                         const RunningFlag* running);
    bool WriteDeviceCommissioningOfDevice(uint32_t device, const CDeviceCommissioning& commissioning,
                                          const RunningFlag* running);
    bool ReadDummyUsage(CDummyUsage& usage);
    bool WriteDummyUsage(const CDummyUsage& usage);
    bool ReadDummyUsageOfDevice(uint32_t device, CDummyUsage& usage);
    bool WriteDummyUsageOfDevice(uint32_t device, const CDummyUsage& usage);
    /// The four versions from the device profile's "version" elements by their "versionType"
    /// (hexadecimal texts); outputs unchanged and false when the device information or a
    /// version text cannot be read.
    bool GetDeviceVersions(uint16_t* softwareVersion, uint16_t* hardwareVersion, uint16_t* applicationNumber,
                           uint16_t* applicationVersion);

    XML_PARSER* GetDocument() const { return m_document.get(); }

private:
    enum class ProfileKind { Other, Device, Slave, Interconnection };
    enum class ProfileClass { Other, Device, Communication };

    static ProfileClass ClassOf(XmlNode* profile);
    /// False when the profile has no "ApplicationLayers" to carry one.
    static bool EntityTypeOf(XmlNode* profile, std::string* entityType);
    ProfileKind KindOf(XmlNode* profile) const;
    /// What keeps the document from having a slave profile, for the report.
    std::string WhyNoSlaveProfile() const;
    /// The "ISO15745Profile" children of the document's first element, in order.
    std::vector<XmlNode*> Profiles() const;
    XmlNode* FirstDeviceProfile() const;
    XmlNode* FirstSlaveProfile() const;
    XmlNode* InterconnectionProfile(uint32_t device) const;
    /// The device profile whose parameters a communication profile's objects name: the last one
    /// before it, else the first one; none without one.
    XmlNode* DeviceProfileOf(XmlNode* communicationProfile) const;
    /// The communication profile addressed: the first slave profile, or the device's profile.
    XmlNode* CommunicationProfile(bool ofDevice, uint32_t device) const;

    bool ReadDeviceInfoOf(bool ofDevice, uint32_t device, CDeviceInfo& info, const RunningFlag* running);
    bool ReadFileInfoOf(XmlNode* profile, CFileInfo& info, const RunningFlag* running);
    bool WriteFileInfoOf(XmlNode* profile, CFileInfo& info, bool withComment, const RunningFlag* running);
    bool ReadDeviceCommissioningOf(XmlNode* profile, CDeviceCommissioning& commissioning, const RunningFlag* running);
    bool WriteDeviceCommissioningOf(XmlNode* profile, const CDeviceCommissioning& commissioning,
                                    const RunningFlag* running);
    bool ReadDummyUsageOf(XmlNode* profile, CDummyUsage& usage);
    bool WriteDummyUsageOf(XmlNode* profile, const CDummyUsage& usage);

    // Steps on a profile's "ProfileBody".
    bool ReadDeviceIdentity(XmlNode* body, CDeviceInfo& info);
    bool WriteDeviceIdentity(XmlNode* body, const CDeviceInfo& info);
    bool ReadNetworkManagement(XmlNode* body, CDeviceInfo& info, const RunningFlag* running);
    bool WriteNetworkManagement(XmlNode* body, const CDeviceInfo& info, const RunningFlag* running);
    bool ReadTransportLayers(XmlNode* body, CDeviceInfo& info);
    bool WriteTransportLayers(XmlNode* body, const CDeviceInfo& info);
    bool WriteCommunicationSections(XmlNode* body, const CDeviceInfo& info, const RunningFlag* running);

    // The object list (XdcObjectList.cpp).
    XmlNode* ObjectList(XmlNode* profile) const;
    bool ReadObjectList(IParameterFileProgress* process, XmlNode* profile, CObjectDictionary& dictionary,
                        const RunningFlag* running);
    /// Reads one "CANopenObject" into the dictionary; true, nothing read, for an index listed
    /// before, and true for an object whose form cannot be read, left out with its reason
    /// (LeaveObjectOut). False, reported, when an entry cannot be added.
    bool ReadObject(XmlNode* object, CObjectDictionary& dictionary, CXdcParameterReferences& references,
                    KeyedHashSet<uint32_t>& listed);
    bool ReadSubObjects(XmlNode* firstSub, CStructuredObjectEntry& structured, CXdcParameterReferences& references,
                        CObjectEntry& faulty, bool& subObjectFault, bool& wholeFault);
    /// The parameter the element's "uniqueIDRef" names, if it has one; false, with the reason,
    /// when it names none.
    bool ResolveReference(XmlNode* element, CXdcParameterReferences& references, SReferencedAttributes& referenced);
    /// Fills the entry from the element and the parameter it names; a missing "name" gives the
    /// unnamed text where there is one. False, with the reason kept, for an attribute the entry
    /// cannot take.
    bool ReadEntryAttributes(XmlNode* element, CObjectEntry& entry, CXdcParameterReferences& references,
                             const std::string* unnamed = nullptr);
    /// Keeps the reason of a refusal; false.
    bool Refuse(const std::string& reason);
    bool WriteObjectEntries(XmlNode* list, const CObjectDictionary& dictionary);
    bool WriteEntryAttributes(XmlNode* element, const CObjectEntry& entry);
    bool WriteStructuredEntryAttributes(XmlNode* object, const CStructuredObjectEntry& entry,
                                        const CObjectDictionary& dictionary);
    bool WriteObjectValues(IParameterFileProgress* process, XmlNode* profile, const CObjectDictionary& dictionary,
                           const RunningFlag* running);

    // Element and attribute access on the document.
    bool SetAttribute(XmlNode* element, const std::string& name, const std::string& value);
    XmlNode* AppendChild(XmlNode* parent, const std::string& name);
    /// Removes the parent's first child element of that name, if any.
    void RemoveChild(XmlNode* parent, const char* name);
    bool SetText(XmlNode* element, const std::string& text);

    std::unique_ptr<XML_PARSER> m_document;  // none until the first load
    std::unique_ptr<CXmlWriter> m_writer;    // on m_document
};

}  // namespace arvo
