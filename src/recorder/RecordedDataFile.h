// src/recorder/RecordedDataFile.h
#pragma once

// Recorded data on disk: the binary ".rda" file that keeps everything and loads again, and the
// tab-separated ".txt" and semicolon-separated ".csv" tables for other programs. Every file is
// taken with an exclusive flock while it is read or written (a file held elsewhere fails as one
// that cannot be opened), and written through a temporary file renamed over it. Only regular
// files are read or written: a FIFO, a device, a socket, a folder or a symbolic link at the path
// is refused and stays as it was.

#include "platform/RegularFile.h"

#include <cstdint>
#include <string>

namespace arvo {

class CRecordedData;

class CRecordedDataFile {
public:
    /// The version text a recorded-data file begins with, compared exactly.
    static constexpr char k_VersionText[] = "rdaFileVersion_1.00";

    /// How loading ended.
    enum class LoadResult {
        Loaded,
        NotOpened,     // missing, not a regular file, held elsewhere: nothing shown
        OtherVersion,  // the version text differs: error box 108
        Damaged,       // damaged or truncated records: error box
    };

    /// Writes the file kind the name's last four characters select (".csv", ".rda", ".txt",
    /// ignoring case). Another extension: 0x1000002E; a failed write: the code of its cause
    /// (StoreErrorCode). On success the information box 107 when confirm is set.
    static bool ExportToFile(const CRecordedData& data, const char* fileName, bool confirm, uint32_t* errorCode);
    /// The code a failed write reports, told apart by its text for each cause a user can mend: a
    /// missing folder 0x10000022 ("Path does not exist"), something not a regular file at the path
    /// 0x1000000C ("Bad parameter"), writing refused by a read-only file system or the permissions
    /// 0x2000000B ("Access denied"); a full file system and any other failure (a file held
    /// elsewhere among them) 0x1000002F ("Failed saving data").
    static uint32_t StoreErrorCode(FileStatus status);

    static bool WriteRdaFile(const CRecordedData& data, const std::string& path);
    static bool WriteTxtFile(const CRecordedData& data, const std::string& path);
    static bool WriteCsvFile(const CRecordedData& data, const std::string& path);
    /// The bytes of the ".rda" file for that data.
    static std::string RdaBytes(const CRecordedData& data);

    /// Loads a ".rda" file; the data changes only when the whole file read cleanly. A differing
    /// version or damaged records are reported in an error box.
    static LoadResult LoadRdaFile(CRecordedData& data, const std::string& path);
};

}  // namespace arvo
