// src/paramfiles/EsiParameterFile.h
#pragma once

// An EtherCAT slave information file (XML, extension "xml") as a read-only parameter file: the
// vendor and first device give the [DeviceInfo] record and the version comment lines, and the
// dictionaries of the first device and the first module give the object dictionary.

#include "paramfiles/CANopenParameterFile.h"
#include "paramfiles/EsiDataType.h"
#include "util/KeyedHash.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

class CXmlReader;
class XML_PARSER;

class CEsiParameterFile : public CCANopenParameterFile {
    static constexpr size_t k_SubIndexCount = 256;

public:
    CEsiParameterFile();
    ~CEsiParameterFile() override;

    void InitClassName() override;
    bool Load(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;
    /// Four "... Version:" lines from the first device's product code and revision number.
    bool ReadComments(IParameterFileProgress* process, CComments& comments, const RunningFlag* running) override;
    bool ReadDeviceInfo(IParameterFileProgress* process, CDeviceInfo& info, const RunningFlag* running) override;
    /// File version 1 and EDS version "4.0"; nothing is read.
    bool ReadFileInfo(IParameterFileProgress* process, CFileInfo& info, const RunningFlag* running) override;
    /// Adds the device's objects, then the module's objects of new indices (then sorted).
    bool ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                              const RunningFlag* running) override;

    /// "rw" with PDO mapping "t" is "rwr", with "r" "rww"; other pairs stay.
    static std::string ConvertAccess(const std::string& access, const std::string& pdoMapping);
    /// "#x1a" and "0x1a" become "0x1A"; other texts stay.
    static std::string NormalizeNumberText(const std::string& text);

private:
    // How far the flattening of a record type came: the last sub-item made an entry or not, the
    // record cannot be flattened (it leads back to one being flattened, or holds an array whose
    // elements it cannot place), or the file's budget of sub-item visits or of bytes made ran
    // out. Every refusal keeps its reason.
    enum class Expansion { Nothing, Made, Refused, Exhausted };
    // The limit and default texts an "Info" element gives; a text it lacks stays unset.
    struct SInfoTexts {
        std::optional<std::string> minValue;
        std::optional<std::string> maxValue;
        std::optional<std::string> defaultValue;
        std::optional<std::string> defaultData;  // the default's bytes, when no default text is given
    };
    // The texts of the object's "Info" sub-items of one name, folded over every one of that name
    // in order, and whether a leaf of the object bears that name.
    struct SNamedInfo {
        SInfoTexts texts;
        bool claimed = false;
    };
    // One "Info" sub-item of the object, at its place among them.
    struct SPlacedInfo {
        std::string name;
        SInfoTexts texts;
    };
    // What a leaf takes from the object's "Info": the sub-items of its name, else the one at its
    // place, unless another leaf is named after that one.
    struct SLeafInfo {
        const SInfoTexts* named = nullptr;
        const SPlacedInfo* placed = nullptr;  // only when none has its name
    };
    // What a leaf entry is made of besides the access, ObjFlags and PDO mapping it inherits.
    struct SLeaf {
        std::string name;
        uint8_t subIndex;
        std::string typeName;
        bool element = false;  // of an array: the type gives it no name of its own
    };

    // The readers of the device's identity; false, with the reason in m_refusal, when the file
    // lacks a part of it.
    bool ReadVendor(CDeviceInfo& info, const RunningFlag* running);
    bool ReadDeviceType(CDeviceInfo& info, const RunningFlag* running);
    void ReadPdoCounts(CDeviceInfo& info);
    uint16_t CountObjectsInRange(uint32_t low, uint32_t high);
    /// The children of that name of the element under the cursor.
    uint16_t CountChildren(const char* name);
    /// Enters Descriptions/Devices/Device from the root; false, with the reason, without one.
    bool EnterFirstDevice();
    /// Enters the children in order; on failure the cursor is back where it started.
    bool Enter(std::initializer_list<const char*> names);
    void Leave(size_t levels);
    /// The children exist, one within the other; the cursor stays.
    bool HasChildPath(std::initializer_list<const char*> names);
    /// On the device: the log's warning where a device that gives CoE or PDOs gives no dictionary.
    void WarnOfMissingDictionary();

    bool ReadPartDictionary(IParameterFileProgress* process, const char* group, const char* part,
                            CObjectDictionary& dictionary, bool module, const RunningFlag* running);
    bool ReadDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary, bool module,
                        const RunningFlag* running);
    bool ReadDataTypes(const RunningFlag* running);
    bool ReadObjects(CObjectDictionary& dictionary, bool module, const RunningFlag* running);
    bool ReadObject(CObjectDictionary& dictionary, bool module, std::vector<bool>& indices);
    /// Leaves the object out of the dictionary, with the reason m_refusal holds (LeaveObjectOut);
    /// true, the read goes on.
    bool RefuseObject(CObjectDictionary& dictionary, const CObjectEntryBase& entry);
    bool ReadSimpleObject(CObjectEntry& entry, const std::string& typeName);
    bool ReadStructuredObject(CStructuredObjectEntry& entry, const CEsiDataType& type);
    // Flattens the record type's sub-items into leaf entries of the entry; with no entry, only
    // walks them as flattening would (spending the same visits) and answers how it would end.
    Expansion AddSubItemEntries(CStructuredObjectEntry* entry, const CEsiDataType& type, const std::string& access,
                                uint16_t objFlags, const std::string& pdoMapping);
    // One leaf per element of the array, from its lower bound on; refused, with the reason, when
    // the elements cannot have sub-indices of their own.
    Expansion AddArrayElements(CStructuredObjectEntry* entry, const CEsiDataType& array, const std::string& access,
                               uint16_t objFlags, const std::string& pdoMapping);
    // Makes the leaf, with no entry only takes what it costs; refused when it shares its sub-index
    // with an array element.
    Expansion AddLeaf(CStructuredObjectEntry* entry, const SLeaf& leaf, const std::string& access, uint16_t objFlags,
                      const std::string& pdoMapping);
    /// One sub-item visit from the dictionary's budget; false when none is left.
    bool TakeSubItemVisit();
    /// Takes the bytes of a leaf with these texts from the budget of bytes made; false (nothing
    /// taken) when fewer are left.
    bool TakeLeafBytes(const SLeaf& leaf, const std::string& access, const std::string& pdoMapping,
                       const SLeafInfo& info);
    /// False, with the reason, when the leaf would share its sub-index with an array element.
    bool TakeLeafSubIndex(const SLeaf& leaf);
    void ResolveSubItemTypes();
    void ReadInfoTexts(SInfoTexts& texts);
    static void ApplyInfoTexts(CObjectEntry& entry, const SInfoTexts& texts, const std::string& typeName);
    /// The default text of "DefaultData": a number's little-endian bytes, a visible string's bytes.
    static std::optional<std::string> DefaultDataText(const CObjectEntry& entry, const std::string& typeName,
                                                      const std::string& data);
    void IndexSubItemInfo();
    /// Each text the later sub-item gives overrides the earlier one's.
    static void FoldInfoTexts(SInfoTexts& into, const SInfoTexts& texts);
    /// A leaf of the object bears the name: the Info sub-items of that name are its own.
    bool IsClaimed(const std::string& name) const;
    /// The leaf's "Info" sub-items; while measuring (no entry made), its name is marked claimed.
    SLeafInfo FindLeafInfo(const std::string& name, bool measuring);
    /// Starts a walk over the object's leaves: their places and sub-indices counted anew.
    void BeginLeafWalk();
    const CEsiDataType* FindDataType(const std::string& name) const;
    void DeleteDataTypes() { m_dataTypes.clear(); }

    std::unique_ptr<XML_PARSER> m_document;  // none until the first load
    std::unique_ptr<CXmlReader> m_reader;    // on m_document
    std::map<std::string, std::unique_ptr<CEsiDataType>> m_dataTypes;
    std::vector<const CEsiDataType*> m_expanding;  // the record types being flattened now, outermost first
    bool m_metEmptyArray = false;  // the walk over the object's leaves met an array of no elements
    bool m_beyondBudget = false;  // the object read last makes more than the file pays for: the file is refused
    // The object's "Info" sub-items by name, and in their order: they follow the leaves of its
    // type in order, its arrays' elements one by one.
    KeyedHashMap<std::string, SNamedInfo> m_subItemInfo;
    std::vector<SPlacedInfo> m_placedInfo;
    size_t m_leafPlace = 0;                           // of the next leaf in the walk over the object's leaves
    std::bitset<k_SubIndexCount> m_leafSubIndices;     // that the walk's leaves took so far
    std::bitset<k_SubIndexCount> m_elementSubIndices;  // that array elements among them took
    size_t m_documentBytes = 0;      // of the file loaded last
    size_t m_subItemVisitsLeft = 0;  // of the dictionary being read
};

}  // namespace arvo
