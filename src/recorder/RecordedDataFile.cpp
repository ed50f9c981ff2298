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
class CExclusiveFileHold {
public:
    CExclusiveFileHold(const std::string& path, bool mayBeMissing)
    {
        m_fd.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!m_fd.IsValid()) {
            m_held = mayBeMissing && errno == ENOENT;
            return;
        }
        m_held = ::flock(m_fd.Get(), LOCK_EX | LOCK_NB) == 0;
    }
    ~CExclusiveFileHold()
    {
        if (m_fd.IsValid() && m_held) {
            ::flock(m_fd.Get(), LOCK_UN);
        }
    }
    CExclusiveFileHold(const CExclusiveFileHold&) = delete;
    CExclusiveFileHold& operator=(const CExclusiveFileHold&) = delete;

    bool IsHeld() const { return m_held; }

private:
    CUniqueFd m_fd;
    bool m_held = false;
};

bool StoreHeld(const std::string& path, const FileContentsWriter& writer)
{
    if (path.empty()) {
        return false;
    }
    CExclusiveFileHold hold(path, true);
    return hold.IsHeld() && CRegularFile::StoreStreamed(path, writer, 0644) == FileStatus::Ok;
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
    const std::string bytes = RdaBytes(data);
    return StoreHeld(path, [&bytes](const FilePieceSink& sink) { return sink(bytes); });
}

bool CRecordedDataFile::WriteTxtFile(const CRecordedData& data, const std::string& path)
{
    return StoreHeld(path, [&data](const FilePieceSink& sink) { return data.WriteTextExport(sink, true); });
}

bool CRecordedDataFile::WriteCsvFile(const CRecordedData& data, const std::string& path)
{
    return StoreHeld(path, [&data](const FilePieceSink& sink) { return data.WriteCsvExport(sink, true); });
}

bool CRecordedDataFile::ExportToFile(const CRecordedData& data, const char* fileName, bool confirm,
                                     uint32_t* errorCode)
{
    const std::string name = fileName != nullptr ? fileName : "";
    const std::string extension = name.size() > k_ExtensionLength ? name.substr(name.size() - k_ExtensionLength) : name;
    bool written = false;
    if (EndsWith(extension, ".csv")) {
        written = WriteCsvFile(data, name);
    } else if (EndsWith(extension, ".rda")) {
        written = WriteRdaFile(data, name);
    } else if (EndsWith(extension, ".txt")) {
        written = WriteTxtFile(data, name);
    } else {
        SetCode(errorCode, k_Error_FileFormatNotSupported);
        return false;
    }
    if (!written) {
        SetCode(errorCode, k_Error_FailedSavingData);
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
    if (!hold.IsHeld()) {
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
