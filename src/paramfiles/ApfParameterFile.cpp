// src/paramfiles/ApfParameterFile.cpp
#include "paramfiles/ApfParameterFile.h"

#include "constants/ParameterFileTexts.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "platform/Archive.h"
#include "util/DataConversionHelper.h"
#include "util/StdStr.h"

#include <vector>

namespace arvo {

namespace {

// Each escape is the largest number its width can hold. A length equal to or above it cannot be
// stored in that width, so ReadLength goes on to the next wider number.
constexpr uint8_t k_ByteLengthEscape = 0xFF;
constexpr uint16_t k_WideStringMarker = 0xFFFE;
constexpr uint16_t k_WordLengthEscape = 0xFFFF;
constexpr uint32_t k_DwordLengthEscape = 0xFFFFFFFF;

// A length prefix of the archive's string form (the UTF-16 marker already taken).
uint64_t ReadLength(CArchive& archive, bool* wide)
{
    // The length widens from one byte to two, four and eight bytes, moving on when the narrower
    // number holds its escape. The byte 5 alone gives 5; the byte 0xFF followed by the word 300
    // gives 300.
    const uint8_t byteLength = archive.ReadValue<uint8_t>();
    if (byteLength < k_ByteLengthEscape)
        return byteLength;
    const uint16_t wordLength = archive.ReadValue<uint16_t>();
    // The marker says that the text is made of 16-bit units, and the real length follows it from
    // the byte form on. The nested call gets null, so the marker is taken once: a second 0xFFFE
    // there is a plain length of 65534.
    if (wide != nullptr && wordLength == k_WideStringMarker) {
        *wide = true;
        return ReadLength(archive, nullptr);
    }
    if (wordLength < k_WordLengthEscape)
        return wordLength;
    const uint32_t dwordLength = archive.ReadValue<uint32_t>();
    if (dwordLength < k_DwordLengthEscape)
        return dwordLength;
    return archive.ReadValue<uint64_t>();
}

// Raises the type Load catches, so a length that reaches past the end of the data ends the load
// the same way as the archive's own exceptions do.
[[noreturn]] void ThrowCutOff()
{
    throw CArchiveException(CArchiveException::Cause::EndOfFile);
}

}  // namespace

CApfParameterFile::CApfParameterFile()
{
    // The qualified name states that this class's own version runs; during construction a call
    // cannot reach an override of a derived class anyway.
    CApfParameterFile::InitClassName();
    m_fileKindDescription = "Arvo Parameter File";
    m_extension = "apf";
    m_textFormat = 0;
}

// Defined here and not in the header, where CObjectDictionary is only declared: the unique_ptr to
// it needs the complete type to destroy it.
CApfParameterFile::~CApfParameterFile() = default;

void CApfParameterFile::InitClassName()
{
    PutClassName("CApfParameterFile");
}

std::string CApfParameterFile::ReadString(CArchive& archive)
{
    bool wide = false;
    const uint64_t length = ReadLength(archive, &wide);
    // Checked before anything is allocated: a prefix may claim up to 2^64 characters.
    if (!wide) {
        // One character is one byte here, so the length compares directly with the bytes left.
        if (length > archive.GetRemaining())
            ThrowCutOff();
        std::string text(static_cast<size_t>(length), '\0');
        archive.Read(text.data(), text.size());
        // Cuts the text at its first zero. The archive position is past the full stored length by
        // then, so the next field still starts at the right place.
        text.resize(std::char_traits<char>::length(text.c_str()));
        return text;
    }
    // Each unit takes two bytes. Halving what is left, instead of doubling the length, keeps a
    // huge length from overflowing: with 7 bytes left, 3 units pass and 4 are refused.
    if (length > archive.GetRemaining() / 2)
        ThrowCutOff();
    // The extra unit stays zero and ends the text for the conversion, which gets a bare pointer; a
    // length of 0 thus converts an empty text.
    std::vector<char16_t> units(static_cast<size_t>(length) + 1, u'\0');
    for (size_t i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(archive.ReadValue<uint16_t>());
    return Utf16ToUtf8(units.data());
}

bool CApfParameterFile::Load(IParameterFileProgress* process, CFile& file, const RunningFlag* running)
{
    PostProcessProgress(process, GetParameterFileText(kTextLoadingFile));
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) {
        ReportFileError(k_FileErrorLoad, m_currentFileName, "Failed Opening File");
        return false;
    }
    // A stop is no failure: the load answers true without parsing, and the same holds for a stop
    // after the header or between two records.
    if (!IsRunning(running))
        return true;
    CArchive archive(std::move(bytes));
    bool result = true;
    // A fault raised in the header or in a record ends here. Header fields and entries stored
    // before it stay in the object, while the load itself answers false.
    try {
        ReadHeader(archive);
        if (IsRunning(running))
            result = ReadBody(archive, running);
    } catch (const CArchiveException&) {
        result = false;
    }
    // Reached with false from two sides, an archive exception and an entry the dictionary refused,
    // so both give the same message.
    if (!result)
        ReportFileError(k_FileErrorLoad, m_currentFileName, "Failed Loading Binary Format");
    return result;
}

// The header has no tags or field lengths beyond the string prefixes, so the order and width of
// these reads are the format. The two spare fields must be read as well, or every later field
// would shift.
void CApfParameterFile::ReadHeader(CArchive& archive)
{
    m_toolVersion = ReadString(archive);
    m_nodeId = archive.ReadValue<uint8_t>();
    m_dateTime = ReadString(archive);
    m_spareText = ReadString(archive);
    m_spareNumber = archive.ReadValue<uint32_t>();
    m_softwareVersion = archive.ReadValue<uint16_t>();
    m_hardwareVersion = archive.ReadValue<uint16_t>();
    m_applicationNumber = archive.ReadValue<uint16_t>();
    m_applicationVersion = archive.ReadValue<uint16_t>();
    m_creator = ReadString(archive);
    m_description = ReadString(archive);
}

bool CApfParameterFile::ReadBody(CArchive& archive, const RunningFlag* running)
{
    // Made before the first record, so a file that ends after its header gives an empty dictionary
    // rather than none; ReadObjectDictionary refuses only the latter.
    m_entries = std::make_unique<CObjectDictionary>();
    CObjectEntry entry;
    const std::string failedReading = GetParameterFileText(kTextFailedReadingParameter);
    while (!archive.IsBufferEmpty() && IsRunning(running)) {
        // One entry object serves all records. A record with an empty value text sets no value, so
        // the reset keeps the previous record's value from standing in for it.
        entry.Reset();
        entry.m_index = archive.ReadValue<uint16_t>();
        entry.m_subIndex = archive.ReadValue<uint8_t>();
        entry.SetParameterName(ReadString(archive));
        const uint16_t dataType = archive.ReadValue<uint16_t>();
        // A type number above kObjArray is taken as 0. The type is set before the value, because
        // the value text is judged by the entry's type.
        entry.SetDataType(dataType > kObjArray ? 0u : dataType);
        entry.SetAccessTypeText(ReadString(archive));
        // Read before it is judged, so that a refused value still leaves the archive at the start
        // of the next record.
        const std::string value = ReadString(archive);
        // A value the entry's type refuses leaves the entry without one; the rest still loads.
        if (!value.empty() && !entry.SetValueText(value)) {
            entry.ClearValue();
            ReportObjectError(kObjectErrorReadingFromFile, &entry, failedReading);
        }
        if (!m_entries->AddEntry(&entry))
            return false;
    }
    return true;
}

// Answers from the header that Load kept; the file is not touched. The format has one date and one
// author, which serve for both creation and modification.
bool CApfParameterFile::ReadFileInfo(IParameterFileProgress*, CFileInfo& info, const RunningFlag* running)
{
    info.SetDescription(m_description);
    if (IsRunning(running)) {
        int64_t time = 0;
        // A date text that cannot be converted ends the read with the description already set and
        // the authors not yet.
        if (!CDataConversionHelper::DateTimeStringToTime(m_dateTime, &time))
            return false;
        // Both setters are needed, as each replaces one half of the stored time. For 14:07:31 on a
        // day, the first brings in 14:07:00 and the second the day.
        info.SetCreationTime(time);
        info.SetCreationDate(time);
        info.SetModificationTime(time);
        info.SetModificationDate(time);
    }
    info.SetCreatedBy(m_creator);
    info.SetModifiedBy(m_creator);
    return true;
}

bool CApfParameterFile::ReadToolInfos(IParameterFileProgress*, CToolInfos& infos, const RunningFlag*)
{
    infos.SetToolVersion(m_toolVersion);
    return true;
}

bool CApfParameterFile::ReadDeviceCommissioning(IParameterFileProgress*, CDeviceCommissioning& commissioning,
                                                const RunningFlag*)
{
    commissioning.NodeID = m_nodeId;
    return true;
}

bool CApfParameterFile::ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                                             const RunningFlag* running)
{
    if (!m_entries)
        return false;
    PostProcessProgress(process, "Reading ObjectDictionary from File");
    // The target loses its old entries before the copying starts, so a failure or stop further on
    // leaves it with the entries added up to that point.
    dictionary.DeleteAllEntries();
    const std::string internalError = GetParameterFileText(kTextInternalError);
    for (const auto& entry : m_entries->GetEntries()) {
        // A stop answers false here, unlike in Load, where it answers true.
        if (!IsRunning(running))
            return false;
        if (dictionary.AddEntry(entry.get()))
            continue;
        // A plain entry is reported with its sub-index; one of another class is reported as a
        // whole object.
        if (entry->IsClass(kObjectEntryClass))
            ReportObjectError(kObjectErrorReadingFromFile, static_cast<const CObjectEntry*>(entry.get()), internalError);
        else
            ReportWholeObjectError(entry.get(), internalError);
        return false;
    }
    return true;
}

void CApfParameterFile::GetDeviceVersion(uint16_t* softwareVersion, uint16_t* hardwareVersion,
                                         uint16_t* applicationNumber, uint16_t* applicationVersion) const
{
    const std::pair<uint16_t*, uint16_t> words[] = {{softwareVersion, m_softwareVersion},
                                                    {hardwareVersion, m_hardwareVersion},
                                                    {applicationNumber, m_applicationNumber},
                                                    {applicationVersion, m_applicationVersion}};
    // Each output is optional: a caller that wants one word passes null for the others.
    for (const auto& [output, word] : words) {
        if (output != nullptr)
            *output = word;
    }
}

}  // namespace arvo
