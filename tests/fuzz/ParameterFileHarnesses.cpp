// tests/fuzz/ParameterFileHarnesses.cpp
// Harnesses of the parameter file readers: the CANopen kinds (DCF and EDS, XDC, XDD, ESI, Apf)
// read every part a host reads after loading (a DCF then has its values written back into it and
// is stored), and the tool XML files read their dictionary. A CANopen kind's refused dictionary
// read that leaves objects behind counts as read: such a kept input fails.
#include "fuzz/EditSteps.h"
#include "fuzz/FuzzHarness.h"

#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterDictionary.h"
#include "paramfiles/ApfParameterFile.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/DxcfParameterFile.h"
#include "paramfiles/EsiParameterFile.h"
#include "paramfiles/ParameterDictionaryParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "paramfiles/ZdcParameterFile.h"
#include "platform/MemFile.h"

#include <memory>
#include <utility>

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
    if (read.dictionary)
        edit(file, dictionary);
    return OutcomeOf(read, dictionary);
}

template <class File>
EFuzzOutcome ReadCanOpenFile(const uint8_t* data, size_t size, unsigned heldParts = k_DescriptionParts)
{
    return ReadCanOpenFileThenEdit<File>(data, size, [](File&, const CObjectDictionary&) {}, heldParts);
}

// Stored files up to this size are read back: a compact object's expansion makes files far
// larger than their input, whose second read would cost more than the input's time budget.
constexpr size_t k_MaxReadBackBytes = 256 * 1024;

// The values of a DCF's dictionary against those read from the file stored after writing them
// back: every value the same bytes (or the same "$NODEID" text), and no value it wrote refused,
// else a fault. (A stored file refused for its structure is the write-back's matter, not the
// values'.)
void CheckDcfValuesReadBack(const CObjectDictionary& dictionary, const CMemFile& stored)
{
    if (stored.GetBytes().size() > k_MaxReadBackBytes)
        return;
    CDcfParameterFile file;
    CMemFile bytes(stored.GetBytes().data(), stored.GetBytes().size());
    CObjectDictionary reread;
    reread.ShowInternalObjects(true);
    if (!file.Load(nullptr, bytes, nullptr))
        return;
    if (!file.ReadObjectDictionary(nullptr, reread, nullptr)) {
        if (file.GetRefusalReason().starts_with("ParameterValue"))
            throw CFuzzFault("the DCF it wrote back refuses a value it wrote: " + file.GetRefusalReason());
        return;
    }
    const std::unique_ptr<CEntryIterator> entries = dictionary.CreateIterator();
    for (bool more = entries->FirstObjectEntry(); more && !entries->IsEnd(); more = entries->NextObjectEntry()) {
        const CObjectEntry* entry = entries->GetCurrentObjectEntry();
        const CObjectEntry* again = reread.FindEntry(entry->GetIndex(), entry->m_subIndex);
        if (again != nullptr && (again->GetValueBytes() != entry->GetValueBytes() ||
                                 again->GetNodeIdValueText() != entry->GetNodeIdValueText()))
            throw CFuzzFault(FormatEntryText("the DCF it wrote back reads another value of 0x%.4X/%u",
                                             entry->GetIndex(), entry->m_subIndex));
    }
}

template <class File>
bool ReadToolFile(const uint8_t* data, size_t size)
{
    File file;
    CMemFile bytes(data, size);
    CParameterDictionary dictionary;
    return file.Load(nullptr, bytes, nullptr) && file.ReadParameterDictionary(dictionary);
}

}  // namespace

EFuzzOutcome FuzzDcf(const uint8_t* data, size_t size)
{
    // Then its values written back into it, as an export writes a device's values into the file it
    // was given, and stored: the steps beside the read go through what it declares too.
    // What it stores it reads back to the same values.
    return ReadCanOpenFileThenEdit<CDcfParameterFile>(
        data, size, [](CDcfParameterFile& file, const CObjectDictionary& dictionary) {
            CMemFile stored;
            if (DcfValuesWrittenBack(file, dictionary, stored))
                CheckDcfValuesReadBack(dictionary, stored);
        });
}

EFuzzOutcome FuzzXdc(const uint8_t* data, size_t size)
{
    // Then, as an export into the file it was given does, its values, device information and
    // object entries written into the document (in the namespace form the document uses) and
    // stored.
    return ReadCanOpenFileThenEdit<CXdcParameterFile>(
        data, size, [](CXdcParameterFile& file, const CObjectDictionary& dictionary) {
            CDeviceInfo info;
            CMemFile stored;
            static_cast<void>(file.WriteObjectDictionary(nullptr, dictionary, nullptr));
            if (file.ReadDeviceInfo(nullptr, info, nullptr))
                static_cast<void>(file.WriteDeviceInfo(nullptr, info, nullptr));
            static_cast<void>(file.CreateObjectEntries(nullptr, dictionary));
            static_cast<void>(file.Store(nullptr, stored, nullptr));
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

// The three tool XML kinds read the same bytes: each prunes and reads its own way.
EFuzzOutcome FuzzToolXml(const uint8_t* data, size_t size)
{
    const bool dxcf = ReadToolFile<CDxcfParameterFile>(data, size);
    CZdcParameterFile zdcFile;
    CMemFile zdcBytes(data, size);
    CParameterDictionary zdcDictionary;
    const bool zdc = zdcFile.LoadDocument(nullptr, zdcBytes, true) && zdcFile.ReadParameterDictionary(zdcDictionary);
    const bool dictionary = ReadToolFile<CParameterDictionaryParameterFile>(data, size);
    return dxcf || zdc || dictionary ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

}  // namespace arvo::fuzz
