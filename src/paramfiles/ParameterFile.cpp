// src/paramfiles/ParameterFile.cpp
#include "paramfiles/ParameterFile.h"

#include "constants/ParameterFileTexts.h"
#include "platform/File.h"
#include "platform/MemFile.h"
#include "platform/RegularFile.h"

#include <exception>

namespace arvo {

bool PostProcessProgress(IParameterFileProgress* process, const std::string& text)
{
    return process == nullptr || process->PostProgressText(text);
}

// Both separators count, so "a/b\c.xdc" gives "c.xdc"; a path without one comes back whole, and
// one that ends in a separator gives an empty name.
std::string GetFileTitle(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

CParameterFile::CParameterFile() : m_className("-")
{
    // A virtual call made while the base is constructed cannot reach an override, so this adds the
    // base name only; a derived class has to add its own from its own constructor.
    CParameterFile::InitClassName();
}

CParameterFile::~CParameterFile() = default;

void CParameterFile::InitClassName()
{
    PutClassName("CParameterFile");
}

void CParameterFile::PutClassName(std::string_view className)
{
    // Each name goes in front of the chain, which starts as "-": the base makes it
    // "-CParameterFile-", and a derived "CX" put after that makes it "-CX-CParameterFile-".
    m_className.insert(0, "-" + std::string(className));
}

bool CParameterFile::IsKindOf(std::string_view className) const
{
    // The dashes on both sides allow whole names only: "ParameterFile" is not found in
    // "-CParameterFile-".
    return m_className.find("-" + std::string(className) + "-") != std::string::npos;
}

void CParameterFile::GetFileKind(std::string& description, std::string& extension) const
{
    description = m_fileKindDescription;
    extension = m_extension;
}

bool CParameterFile::ReportFileError(int kind, const std::string& fileName, const std::string& text) const
{
    // False means that no report is set or that the report returned false; the load and store
    // paths here ignore it.
    return m_report != nullptr && m_report->AddFileError(kind, fileName, text);
}

bool CParameterFile::ReportFileObjectError(const std::string& text) const
{
    return m_report != nullptr && m_report->AddObjectError(3, 0xFFFF, 0xFF, std::string(), std::string(), 0xFFFFFFFF, text);
}

bool CParameterFile::ReadWholeFile(CFile& file, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const uint64_t length = file.GetLength();
    // The limit is tested on the 64-bit length, before the cast to size_t and the allocation that
    // follows.
    if (length > k_MaxFileBytes || !file.Seek(0, SeekOrigin::Begin))
        return false;
    bytes.resize(static_cast<size_t>(length));
    size_t done = 0;
    // One read may deliver fewer bytes than asked for, so the loop goes on behind those already
    // read; a count of 0 ends it, which keeps it from spinning on a file shorter than its length.
    while (done < bytes.size()) {
        const size_t count = file.Read(bytes.data() + done, bytes.size() - done);
        if (count == 0)
            break;
        done += count;
    }
    if (done == bytes.size())
        return true;
    // A caller that gets false finds an empty vector, not the part read so far.
    bytes.clear();
    return false;
}

bool CParameterFile::Load(IParameterFileProgress*, CFile&, const RunningFlag*)
{
    return false;
}

bool CParameterFile::Store(IParameterFileProgress*, CFile&, const RunningFlag*)
{
    return false;
}

bool CParameterFile::LoadFile(IParameterFileProgress* process, const std::string& path, const RunningFlag* running)
{
    // Set before the first step that can fail, since the error reports below name the file by it.
    m_currentFileName = GetFileTitle(path);
    std::string contents;
    if (CRegularFile::Read(path, k_MaxFileBytes, contents) != FileStatus::Ok) {
        ReportFileError(k_FileErrorLoad, m_currentFileName, GetParameterFileText(kTextFailedOpeningFile));
        return false;
    }
    CMemFile file(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    contents = std::string();
    try {
        // A false from Load is passed on without a report from here; only an exception is reported
        // as a parsing failure.
        return Load(process, file, running);
    } catch (...) {
        ReportFileError(k_FileErrorLoad, m_currentFileName, GetParameterFileText(kTextFailedParsingFile));
        return false;
    }
}

bool CParameterFile::StoreFile(IParameterFileProgress* process, const std::string& path, const RunningFlag* running)
{
    m_currentFileName = GetFileTitle(path);
    CMemFile file(64 * 1024);
    try {
        if (!Store(process, file, running))
            return false;
    } catch (...) {
        // Nothing was written to the path yet: the old file stays as it was.
        ReportFileError(k_FileErrorStore, m_currentFileName, "Failed Storing File");
        return false;
    }
    const auto& bytes = file.GetBytes();
    // The view owns nothing, so the memory file must outlive the write below.
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The report tells why, so that a user can mend it: a full disk, a read-only folder, a missing
    // one, something not a regular file at the path.
    if (const FileStatus status = CRegularFile::Store(path, contents, 0644); status != FileStatus::Ok) {
        const std::string cause = GetFileStatusText(status);
        ReportFileError(k_FileErrorStore, m_currentFileName,
                        GetParameterFileText(kTextFailedCreatingFile) + " (" + cause + ")");
        return false;
    }
    return true;
}

}  // namespace arvo
