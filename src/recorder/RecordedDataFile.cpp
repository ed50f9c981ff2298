// src/recorder/RecordedDataFile.cpp
#include "recorder/RecordedDataFile.h"

#include "core/ErrorCodes.h"
#include "platform/Archive.h"
#include "platform/RegularFile.h"
#include "platform/UiHook.h"
#include "platform/UniqueFd.h"
#include "recorder/RecordedData.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <string_view>

namespace arvo {

namespace {

constexpr char k_SavedText[] = "Recorded data successfully saved.";         // string 107
constexpr char k_TooOldText[] = "File version is too old.";                 // string 108
constexpr char k_DamagedText[] = "The recorded data file is damaged or incomplete.";
constexpr size_t k_MaxRdaFileBytes = CArchive::kMaxFileSize;
constexpr size_t k_ExtensionLength = 4;

void SetCode(uint32_t* errorCode, uint32_t code)
{
    if (errorCode != nullptr) {
        *errorCode = code;
    }
}

// An exclusive flock on the file at the path while it lives, in the place of the exclusive share
// mode: a file another holder has locked is refused. A missing file needs no lock when writing.
// Only a regular file is opened: opening a device can do something by itself, and a FIFO, a
// socket or a folder at the path is no file to write into or to load.
class CExclusiveFileHold {
public:
    CExclusiveFileHold(const std::string& path, bool mayBeMissing)
    {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            m_status = mayBeMissing && errno == ENOENT ? FileStatus::Ok : FileStatusOfError(errno);
            return;
        }
        if (!S_ISREG(info.st_mode)) {
            m_status = S_ISLNK(info.st_mode) ? FileStatus::SymbolicLink : FileStatus::NotRegularFile;
            return;
        }
        // Something else may have been put at the path meanwhile: the open neither waits nor takes
        // a terminal, and what was opened is looked at again.
        m_fd.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        if (!m_fd.IsValid()) {
            m_status = errno == ELOOP ? FileStatus::SymbolicLink : FileStatusOfError(errno);
            return;
        }
        if (::fstat(m_fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
            m_status = FileStatus::NotRegularFile;
            return;
        }
        m_held = ::flock(m_fd.Get(), LOCK_EX | LOCK_NB) == 0;
        m_status = m_held ? FileStatus::Ok : FileStatus::IoError;
    }
    ~CExclusiveFileHold()
    {
        if (m_held) {
            ::flock(m_fd.Get(), LOCK_UN);
        }
    }
    CExclusiveFileHold(const CExclusiveFileHold&) = delete;
    CExclusiveFileHold& operator=(const CExclusiveFileHold&) = delete;

    // Ok when the file is held, or (when writing) there is none yet.
    FileStatus GetStatus() const { return m_status; }

private:
    CUniqueFd m_fd;
    bool m_held = false;
    FileStatus m_status = FileStatus::IoError;
};

FileStatus StoreHeld(const std::string& path, const FileContentsWriter& writer)
{
    if (path.empty()) {
        return FileStatus::NotFound;
    }
    CExclusiveFileHold hold(path, true);
    if (hold.GetStatus() != FileStatus::Ok) {
        return hold.GetStatus();
    }
    return CRegularFile::StoreStreamed(path, writer, 0644);
}

FileStatus StoreRda(const CRecordedData& data, const std::string& path)
{
    const std::string bytes = CRecordedDataFile::RdaBytes(data);
    return StoreHeld(path, [&bytes](const FilePieceSink& sink) { return sink(bytes); });
}

FileStatus StoreTxt(const CRecordedData& data, const std::string& path)
{
    return StoreHeld(path, [&data](const FilePieceSink& sink) { return data.WriteTextExport(sink, true); });
}

FileStatus StoreCsv(const CRecordedData& data, const std::string& path)
{
    return StoreHeld(path, [&data](const FilePieceSink& sink) { return data.WriteCsvExport(sink, true); });
}

bool EndsWith(const std::string& extension, const char* wanted)
{
    return ::strcasecmp(extension.c_str(), wanted) == 0;
}

}  // namespace

std::string CRecordedDataFile::RdaBytes(const CRecordedData& data)
{
    CArchive archive;
    archive.WriteString(k_VersionText);
    data.Store(archive);
    const std::vector<uint8_t>& bytes = archive.GetBytes();
    return std::string(bytes.begin(), bytes.end());
}

bool CRecordedDataFile::WriteRdaFile(const CRecordedData& data, const std::string& path)
{
    return StoreRda(data, path) == FileStatus::Ok;
}

bool CRecordedDataFile::WriteTxtFile(const CRecordedData& data, const std::string& path)
{
    return StoreTxt(data, path) == FileStatus::Ok;
}

bool CRecordedDataFile::WriteCsvFile(const CRecordedData& data, const std::string& path)
{
    return StoreCsv(data, path) == FileStatus::Ok;
}

uint32_t CRecordedDataFile::StoreErrorCode(FileStatus status)
{
    switch (status) {
    case FileStatus::Ok:
        return 0;
    case FileStatus::NotFound:
        return k_Error_PathDoesNotExist;
    case FileStatus::NotRegularFile:
    case FileStatus::SymbolicLink:
        return k_Error_BadParameter;  // the name given is no file to write
    case FileStatus::AccessDenied:
        return k_Error_AccessDenied;
    case FileStatus::NoSpace:
    case FileStatus::TooLarge:
    case FileStatus::IoError:
        break;
    }
    return k_Error_FailedSavingData;
}

bool CRecordedDataFile::ExportToFile(const CRecordedData& data, const char* fileName, bool confirm,
                                     uint32_t* errorCode)
{
    const std::string name = fileName != nullptr ? fileName : "";
    const std::string extension = name.size() > k_ExtensionLength ? name.substr(name.size() - k_ExtensionLength) : name;
    FileStatus status = FileStatus::Ok;
    if (EndsWith(extension, ".csv")) {
        status = StoreCsv(data, name);
    } else if (EndsWith(extension, ".rda")) {
        status = StoreRda(data, name);
    } else if (EndsWith(extension, ".txt")) {
        status = StoreTxt(data, name);
    } else {
        SetCode(errorCode, k_Error_FileFormatNotSupported);
        return false;
    }
    if (status != FileStatus::Ok) {
        SetCode(errorCode, StoreErrorCode(status));
        return false;
    }
    if (confirm) {
        ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk), k_SavedText);
    }
    return true;
}

CRecordedDataFile::LoadResult CRecordedDataFile::LoadRdaFile(CRecordedData& data, const std::string& path)
{
    CExclusiveFileHold hold(path, false);
    if (hold.GetStatus() != FileStatus::Ok) {
        return LoadResult::NotOpened;
    }
    std::string contents;
    if (CRegularFile::Read(path, k_MaxRdaFileBytes, contents) != FileStatus::Ok) {
        return LoadResult::NotOpened;
    }
    CArchive archive(std::vector<uint8_t>(contents.begin(), contents.end()));
    std::string version;
    try {
        version = archive.ReadString();
    } catch (const CArchiveException&) {
        version.clear();  // too short for a version text: another file
    }
    if (version != k_VersionText) {
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), k_TooOldText);
        return LoadResult::OtherVersion;
    }
    if (!data.Load(archive)) {
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), k_DamagedText);
        return LoadResult::Damaged;
    }
    return LoadResult::Loaded;
}

}  // namespace arvo
