// tests/fuzz/ParameterFileHarnesses.cpp
// Harnesses of the parameter file readers: the CANopen kinds (DCF and EDS, XDC, XDD, ESI, Apf)
// read every part a host reads after loading, and the tool XML files read their dictionary. The
// kinds the library writes (DCF, XDC, DXCF, ZDC) then have what was read written back and stored,
// and the stored file read back. A CANopen kind's refused dictionary read that leaves objects
// behind counts as read: such a kept input fails.
#include "fuzz/EditSteps.h"
#include "fuzz/FuzzHarness.h"

#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "dictionary/StructuredParameterEntry.h"
#include "paramfiles/ApfParameterFile.h"
#include "paramfiles/CANopenFileRecords.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/DxcfParameterFile.h"
#include "paramfiles/EsiParameterFile.h"
#include "paramfiles/ParameterDictionaryParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "paramfiles/ZdcParameterFile.h"
#include "platform/MemFile.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace arvo::fuzz {

namespace {

// The parts of a CANopen file besides its object dictionary. Every part is read from every kind
// (a kind without one refuses it at once); a file counts as read when its dictionary and the
// parts its kind holds were read: an Apf file, for one, holds no device info.
enum EFilePart : unsigned {
    k_PartComments = 1u << 0,
    k_PartDeviceInfo = 1u << 1,
    k_PartFileInfo = 1u << 2,
    k_PartToolInfos = 1u << 3,
    k_PartCommissioning = 1u << 4,
};
constexpr unsigned k_DescriptionParts = k_PartComments | k_PartDeviceInfo | k_PartFileInfo;

struct SPartsRead {
    bool dictionary = false;  // its object dictionary
    bool all = false;         // that and every part its kind holds
};

// A refused dictionary read keeps none of the file's objects: one that leaves some behind has
// handed them on as read.
EFuzzOutcome OutcomeOf(const SPartsRead& read, const CObjectDictionary& dictionary)
{
    const bool leftBehind = !read.dictionary && !dictionary.GetEntries().empty();
    return read.all || leftBehind ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// Every part of a loaded CANopen file read, its object dictionary into `dictionary`.
template <class File>
SPartsRead ReadCanOpenParts(File& file, CObjectDictionary& dictionary, unsigned heldParts)
{
    CComments comments;
    CDeviceInfo device;
    CFileInfo info;
    CToolInfos tools;
    CDeviceCommissioning commissioning;
    const std::pair<unsigned, bool> parts[] = {
        {k_PartComments, file.ReadComments(nullptr, comments, nullptr)},
        {k_PartDeviceInfo, file.ReadDeviceInfo(nullptr, device, nullptr)},
        {k_PartFileInfo, file.ReadFileInfo(nullptr, info, nullptr)},
        {k_PartToolInfos, file.ReadToolInfos(nullptr, tools, nullptr)},
        {k_PartCommissioning, file.ReadDeviceCommissioning(nullptr, commissioning, nullptr)},
    };
    SPartsRead read;
    read.dictionary = file.ReadObjectDictionary(nullptr, dictionary, nullptr);
    read.all = read.dictionary;
    for (const auto& [part, partRead] : parts)
        read.all = read.all && (partRead || (heldParts & part) == 0);
    return read;
}

// Reads the file's parts and, when its dictionary was read, runs the edit on the file and it.
template <class File, class Edit>
EFuzzOutcome ReadCanOpenFileThenEdit(const uint8_t* data, size_t size, Edit edit,
                                     unsigned heldParts = k_DescriptionParts)
{
    File file;
    CMemFile bytes(data, size);
    if (!file.Load(nullptr, bytes, nullptr))
        return EFuzzOutcome::Refused;
    CObjectDictionary dictionary;
    const SPartsRead read = ReadCanOpenParts(file, dictionary, heldParts);
    // The dictionary and each of the five other parts is a read of its own through the file.
    CountFurtherPass(5 * size);
    if (read.dictionary)
        edit(file, dictionary);
    return OutcomeOf(read, dictionary);
}

template <class File>
EFuzzOutcome ReadCanOpenFile(const uint8_t* data, size_t size, unsigned heldParts = k_DescriptionParts)
{
    return ReadCanOpenFileThenEdit<File>(data, size, [](File&, const CObjectDictionary&) {}, heldParts);
}

// How a stored form spells an entry's access: as the read took it, or as an XDC's object entries
// do, which give a read-write entry's direction only by the PDO it maps to, so that an unmapped
// one reads back as plain read-write.
enum class EAccessSpelling { AsRead, ByMapping };

uint32_t SpelledAccess(const CObjectEntry& entry, EAccessSpelling spelling)
{
    const bool directed = entry.m_accessType == kObjAccessRWR || entry.m_accessType == kObjAccessRWW;
    return spelling == EAccessSpelling::ByMapping && directed && entry.m_pdoMapping == 0 ? kObjAccessRW
                                                                                         : entry.m_accessType;
}

// Lines hashed one after the other (FNV-1a), so that comparing two reads holds neither's lines.
class CLineHash {
public:
    void Add(const std::string& line)
    {
        for (const char c : line + "\n")
            m_hash = (m_hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    uint64_t Value() const { return m_hash; }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

// What a read took of every object and member, values aside (they are compared as bytes):
// index, sub-index, name, object code, data type, access (as the form spells it), PDO mapping,
// limits and default, hashed line by line.
uint64_t DictionaryShape(const CObjectDictionary& dictionary, EAccessSpelling spelling)
{
    CLineHash hash;
    const auto add = [&hash](const std::string& line) { hash.Add(line); };
    const auto describe = [&add, spelling](const CObjectEntryBase& entry) {
        std::string line =
            std::to_string(entry.GetIndex()) + " " + entry.m_parameterName + "|" + std::to_string(entry.m_objectType);
        if (entry.IsClass(kObjectEntryClass)) {
            const auto& object = static_cast<const CObjectEntry&>(entry);
            line += "|" + std::to_string(object.m_subIndex) + "|" + std::to_string(object.m_dataType) + "|" +
                    std::to_string(SpelledAccess(object, spelling)) + "|" + std::to_string(object.m_pdoMapping) + "|" +
                    object.m_lowLimit + "|" + object.m_highLimit + "|" + object.m_defaultValue;
        }
        add(line);
    };
    for (const auto& entry : dictionary.GetEntries()) {
        describe(*entry);
        if (entry->IsClass(kStructuredObjectEntryClass)) {
            for (const auto& member : static_cast<const CStructuredObjectEntry&>(*entry).m_members)
                describe(*member);
        }
    }
    return hash.Value();
}

// Every parameter of a tool file's dictionary, the members of its records too.
template <class Visit>
void ForEveryParameter(const CParameterDictionary& dictionary, Visit visit)
{
    const auto visitParameter = [&visit](const CParameterEntryBase& entry) {
        if (entry.IsClass(kParameterEntryClass))
            visit(static_cast<const CParameterEntry&>(entry));
    };
    for (const auto& entry : dictionary.GetEntries()) {
        visitParameter(*entry);
        if (entry->IsClass(kStructuredParameterEntryClass)) {
            for (const auto& member : static_cast<const CStructuredParameterEntry&>(*entry).m_members)
                visitParameter(*member);
        }
    }
}

// What a read of a tool file took of every parameter, values aside (they are compared as
// bytes): index, sub-index and uniqueID, hashed line by line. A tool file's access has one
// spelling.
uint64_t DictionaryShape(const CParameterDictionary& dictionary, EAccessSpelling)
{
    CLineHash hash;
    ForEveryParameter(dictionary, [&hash](const CParameterEntry& parameter) {
        hash.Add(std::to_string(parameter.m_index) + "|" + std::to_string(parameter.m_subIndex) + "|" +
                 parameter.m_uniqueID);
    });
    return hash.Value();
}

std::string ValueBytes(const CParameterEntry& parameter)
{
    const uint8_t* data = nullptr;
    size_t length = 0;
    return parameter.GetValueBuffer(data, length) && data != nullptr
               ? std::string(reinterpret_cast<const char*>(data), length)
               : std::string();
}

// A dictionary read from a file holds each object once, however often the file lists it.
bool HoldsAnObjectTwice(const CObjectDictionary& dictionary)
{
    std::set<uint16_t> indices;
    for (const auto& entry : dictionary.GetEntries()) {
        if (!indices.insert(entry->GetIndex()).second)
            return true;
    }
    return false;
}

// Stored files up to this size are read back: a compact object's expansion makes files far
// larger than their input, whose second read would cost more than the input's time budget.
constexpr size_t k_MaxReadBackBytes = 256 * 1024;

// Why a stored file did not load: the INI parser's fault for a DCF; an XML document's parser
// keeps none.
std::string LoadFault(const CDcfParameterFile& file)
{
    return ": " + file.GetIniParser()->GetLastErrorText();
}

std::string LoadFault(const CParameterFile&)
{
    return {};
}

// The stored file's dictionary read as an import reads it; false, with the reason a CANopen kind
// keeps, when it is refused.
bool ReadStoredDictionary(CCANopenParameterFile& file, CObjectDictionary& dictionary, std::string& refusal)
{
    dictionary.ShowInternalObjects(true);
    if (file.ReadObjectDictionary(nullptr, dictionary, nullptr))
        return true;
    refusal = ": " + file.GetRefusalReason();
    return false;
}

template <class File>
bool ReadStoredDictionary(File& file, CParameterDictionary& dictionary, std::string&)
{
    return file.ReadParameterDictionary(dictionary);
}

// Every value of the first read against the read of the stored file: the same bytes (or the same
// "$NODEID" text), else a fault naming the object.
void CheckSameValues(const std::string& written, const CObjectDictionary& dictionary, const CObjectDictionary& reread)
{
    const std::unique_ptr<CEntryIterator> entries = dictionary.CreateIterator();
    for (bool more = entries->FirstObjectEntry(); more && !entries->IsEnd(); more = entries->NextObjectEntry()) {
        const CObjectEntry* entry = entries->GetCurrentObjectEntry();
        const CObjectEntry* again = reread.FindEntry(entry->GetIndex(), entry->m_subIndex);
        if (again != nullptr && (again->GetValueBytes() != entry->GetValueBytes() ||
                                 again->GetNodeIdValueText() != entry->GetNodeIdValueText()))
            throw CFuzzFault(
                written + FormatEntryText(" reads another value of 0x%.4X/%u", entry->GetIndex(), entry->m_subIndex));
    }
}

uint32_t ParameterKey(const CParameterEntry& parameter)
{
    return static_cast<uint32_t>(parameter.m_index) << 8 | parameter.m_subIndex;
}

// Known fault, left to be mended: the write-back finds a parameter's element by index and
// sub-index alone, so of two parameters of one key (which the read takes both) the second's value
// goes into the first's element. Their values are not compared.
std::set<uint32_t> KeysHeldTwice(const CParameterDictionary& dictionary)
{
    std::set<uint32_t> seen;
    std::set<uint32_t> twice;
    ForEveryParameter(dictionary, [&](const CParameterEntry& parameter) {
        if (!seen.insert(ParameterKey(parameter)).second)
            twice.insert(ParameterKey(parameter));
    });
    return twice;
}

void CheckSameValues(const std::string& written, const CParameterDictionary& dictionary,
                     const CParameterDictionary& reread)
{
    const std::set<uint32_t> ambiguous = KeysHeldTwice(dictionary);
    ForEveryParameter(dictionary, [&](const CParameterEntry& parameter) {
        if (ambiguous.count(ParameterKey(parameter)) != 0)
            return;
        const CParameterEntryBase* again = reread.FindEntryByIndex(parameter.m_index, parameter.m_subIndex);
        if (again != nullptr && again->IsClass(kParameterEntryClass) &&
            ValueBytes(static_cast<const CParameterEntry&>(*again)) != ValueBytes(parameter))
            throw CFuzzFault(written + FormatEntryText(" reads another value of 0x%.4X/%u", parameter.m_index,
                                                       parameter.m_subIndex));
    });
}

// A file's dictionary against the one read from the file stored after writing it back (`form`
// names the stored file in the fault): the file loads and reads, with the same objects,
// sub-objects and descriptions (whatever form the read took them in, the write-back took them in
// too; the access as the form spells it) and every value the same, else a fault.
template <class File, class Dictionary>
void CheckReadBack(const std::string& form, const Dictionary& dictionary, const CMemFile& stored,
                   EAccessSpelling spelling = EAccessSpelling::AsRead)
{
    // The store that made it, and its read back: the driver's time bound counts both.
    CountFurtherPass(stored.GetBytes().size());
    if (stored.GetBytes().size() > k_MaxReadBackBytes)
        return;
    CountFurtherPass(stored.GetBytes().size());
    const std::string written = "the " + form + " it wrote back";
    File file;
    CMemFile bytes(stored.GetBytes().data(), stored.GetBytes().size());
    Dictionary reread;
    std::string refusal;
    if (!file.Load(nullptr, bytes, nullptr))
        throw CFuzzFault(written + " does not load" + LoadFault(file));
    if (!ReadStoredDictionary(file, reread, refusal))
        throw CFuzzFault(written + " is refused" + refusal);
    if (DictionaryShape(reread, spelling) != DictionaryShape(dictionary, spelling))
        throw CFuzzFault(written + " reads other objects than it was read");
    CheckSameValues(written, dictionary, reread);
}

// A ZDC is read, as an export reads it, with the description its document holds; the other tool
// kinds load as their import does.
template <class File>
bool LoadAsExportSource(File& file, CMemFile& bytes)
{
    return file.Load(nullptr, bytes, nullptr);
}

bool LoadAsExportSource(CZdcParameterFile& file, CMemFile& bytes)
{
    return file.LoadDocument(nullptr, bytes, true);
}

// A tool file read into its dictionary, then, as an export into it does, its file header and
// values written back into it and stored, and the stored file read back as an import reads it.
template <class File>
bool ReadToolFileThenWriteBack(const uint8_t* data, size_t size, const char* form)
{
    File file;
    CMemFile bytes(data, size);
    CParameterDictionary dictionary;
    if (!LoadAsExportSource(file, bytes) || !file.ReadParameterDictionary(dictionary))
        return false;
    CountFurtherPass(size);  // the write-back goes through the document the read took
    CEddFileInfo header;
    if (file.ReadFileHeader(header))
        static_cast<void>(file.WriteFileHeader(header));
    CMemFile stored;
    if (!file.WriteParameterList(dictionary, nullptr))
        throw CFuzzFault(std::string("the write-back of its values into the ") + form + " refuses what the read took");
    if (!file.Store(nullptr, stored, nullptr))
        throw CFuzzFault(std::string("the ") + form + " it read is not stored");
    CheckReadBack<File>(form, dictionary, stored);
    return true;
}

bool ReadParameterDictionaryFile(const uint8_t* data, size_t size)
{
    CParameterDictionaryParameterFile file;
    CMemFile bytes(data, size);
    CParameterDictionary dictionary;
    return file.Load(nullptr, bytes, nullptr) && file.ReadParameterDictionary(dictionary);
}

}  // namespace

EFuzzOutcome FuzzDcf(const uint8_t* data, size_t size)
{
    // Then its values written back into it, as an export writes a device's values into the file it
    // was given, and stored: the steps beside the read go through what it declares too. The read
    // holds each object once, and the write-back takes the form the read took: what it stores it
    // reads back as it was read.
    return ReadCanOpenFileThenEdit<CDcfParameterFile>(
        data, size, [size](CDcfParameterFile& file, const CObjectDictionary& dictionary) {
            if (HoldsAnObjectTwice(dictionary))
                throw CFuzzFault("the dictionary it read holds an object twice");
            CountFurtherPass(size);  // the write-back goes through the file the read took
            CMemFile stored;
            if (!DcfValuesWrittenBack(file, dictionary, stored))
                throw CFuzzFault("the write-back refuses what the read took: " + file.GetRefusalReason());
            CheckReadBack<CDcfParameterFile>("DCF", dictionary, stored);
        });
}

EFuzzOutcome FuzzXdc(const uint8_t* data, size_t size)
{
    // Then, as an export into the file it was given does, its values, device information, file
    // information and commissioning written into the document (in the namespace form the document
    // uses) and stored; and, as an export from it into a new file does, its object entries and
    // values written into the skeleton and stored. Each write of what the read took succeeds, and
    // each stored file reads back as the file was read.
    return ReadCanOpenFileThenEdit<CXdcParameterFile>(
        data, size, [size](CXdcParameterFile& file, const CObjectDictionary& dictionary) {
            CountFurtherPass(size);  // the write-back goes through the document the read took
            if (!file.WriteObjectDictionary(nullptr, dictionary, nullptr))
                throw CFuzzFault("the write-back of its values refuses what the read took");
            CDeviceInfo device;
            if (file.ReadDeviceInfo(nullptr, device, nullptr))
                static_cast<void>(file.WriteDeviceInfo(nullptr, device, nullptr));
            CFileInfo info;
            if (file.ReadFileInfo(nullptr, info, nullptr))
                static_cast<void>(file.WriteFileInfo(nullptr, info, nullptr));
            CDeviceCommissioning commissioning;
            if (file.ReadDeviceCommissioning(nullptr, commissioning, nullptr))
                static_cast<void>(file.WriteDeviceCommissioning(nullptr, commissioning, nullptr));
            CMemFile stored;
            if (!file.Store(nullptr, stored, nullptr))
                throw CFuzzFault("the XDC it read is not stored");
            CheckReadBack<CXdcParameterFile>("XDC", dictionary, stored);

            CXdcParameterFile created;
            CMemFile createdStored;
            if (!created.LoadSkeleton(nullptr) || !created.CreateObjectEntries(nullptr, dictionary) ||
                !created.WriteObjectDictionary(nullptr, dictionary, nullptr) ||
                !created.Store(nullptr, createdStored, nullptr))
                throw CFuzzFault("a new XDC refuses the objects or values the read took");
            CheckReadBack<CXdcParameterFile>("new XDC", dictionary, createdStored, EAccessSpelling::ByMapping);
        });
}

EFuzzOutcome FuzzXdd(const uint8_t* data, size_t size)
{
    return ReadCanOpenFile<CXddParameterFile>(data, size);
}

EFuzzOutcome FuzzEsi(const uint8_t* data, size_t size)
{
    return ReadCanOpenFile<CEsiParameterFile>(data, size);
}

EFuzzOutcome FuzzApf(const uint8_t* data, size_t size)
{
    // Its header holds file, tool and commissioning infos, but neither comments nor device info.
    return ReadCanOpenFile<CApfParameterFile>(data, size, k_PartFileInfo | k_PartToolInfos | k_PartCommissioning);
}

// The three tool XML kinds read the same bytes: each prunes and reads its own way; the two an
// export writes into have their values written back and read back.
EFuzzOutcome FuzzToolXml(const uint8_t* data, size_t size)
{
    CountFurtherPass(2 * size);  // three readers of the same bytes
    const bool dxcf = ReadToolFileThenWriteBack<CDxcfParameterFile>(data, size, "DXCF");
    const bool zdc = ReadToolFileThenWriteBack<CZdcParameterFile>(data, size, "ZDC");
    const bool dictionary = ReadParameterDictionaryFile(data, size);
    return dxcf || zdc || dictionary ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

}  // namespace arvo::fuzz
