// src/paramfiles/ParameterFile.h
#pragma once

// The base of every parameter file: its class chain for the name-based kind test, its file kind,
// loading and storing through a byte file, and the file errors it reports. Export and import
// reach it through two small interfaces: the report that collects errors and the process that
// shows progress texts.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CFile;

// Collects the file and object errors of one export, import or conversion.
class IParameterFileReport {
public:
    virtual ~IParameterFileReport() = default;
    /// kind 1 load, 2 store.
    virtual bool AddFileError(int kind, const std::string& fileName, const std::string& text) = 0;
    /// kind 1 writing to the device, 2 reading from it, 3 writing to the file, 4 reading from it;
    /// index 0xFFFF, sub-index 0xFF and error code 0xFFFFFFFF stand for none.
    virtual bool AddObjectError(int kind, uint16_t index, uint8_t subIndex, const std::string& parameterName,
                                const std::string& valueText, uint32_t errorCode, const std::string& text) = 0;
};

// The process a file operation runs for: it takes the progress texts.
class IParameterFileProgress {
public:
    virtual ~IParameterFileProgress() = default;
    virtual bool PostProgressText(const std::string& text) = 0;
    /// The steps done so far of a long read; the process turns them into its progress position.
    virtual void ReportProgress(uint32_t /*stepsDone*/) {}
};

// The running flag of a process: cleared by the thread that stops it, read between steps.
using RunningFlag = std::atomic<int>;

// True while the flag is set; no flag means running.
inline bool IsRunning(const RunningFlag* running)
{
    return running == nullptr || running->load(std::memory_order_relaxed) != 0;
}

// Hands the text to the process; true without a process.
bool PostProcessProgress(IParameterFileProgress* process, const std::string& text);

// The name behind the last '/' or '\\' of a path.
std::string GetFileTitle(const std::string& path);

class CParameterFile {
public:
    static constexpr int k_FileErrorLoad = 1;
    static constexpr int k_FileErrorStore = 2;
    static constexpr size_t k_MaxFileBytes = 256u * 1024 * 1024;

    CParameterFile();
    virtual ~CParameterFile();
    CParameterFile(const CParameterFile&) = delete;
    CParameterFile& operator=(const CParameterFile&) = delete;

    virtual void InitClassName();
    virtual bool Load(IParameterFileProgress* process, CFile& file, const RunningFlag* running);
    /// Reads the regular file at the path and loads it; "Failed Opening File" or "Failed Parsing
    /// File" are reported on failure.
    virtual bool LoadFile(IParameterFileProgress* process, const std::string& path, const RunningFlag* running);
    /// The base stores nothing: false.
    virtual bool Store(IParameterFileProgress* process, CFile& file, const RunningFlag* running);
    /// Stores into memory, then replaces the file at the path atomically; a failed store leaves
    /// the old file as it was. "Failed Creating File" when the file cannot be written.
    virtual bool StoreFile(IParameterFileProgress* process, const std::string& path, const RunningFlag* running);

    /// True when the class chain holds the name between dashes.
    bool IsKindOf(std::string_view className) const;
    void GetFileKind(std::string& description, std::string& extension) const;
    bool ReportFileError(int kind, const std::string& fileName, const std::string& text) const;
    /// An object error of kind 3 (writing to the file) that names no object and no code.
    bool ReportFileObjectError(const std::string& text) const;
    void SetReportHandling(IParameterFileReport* report) { m_report = report; }
    IParameterFileReport* GetReportHandling() const { return m_report; }
    /// The language whose texts every label read from the file selects.
    void SetLanguage(const std::string& language) { m_language = language; }
    const std::string& GetLanguage() const { return m_language; }
    bool IsTextFormat() const { return m_textFormat != 0; }
    const std::string& GetClassChain() const { return m_className; }
    /// The file name of the load or store running now, for report titles.
    const std::string& GetCurrentFileName() const { return m_currentFileName; }

protected:
    void PutClassName(std::string_view className);
    /// Every byte of the file from its start, its 64-bit length checked against k_MaxFileBytes;
    /// false when it cannot be read whole, so that nothing parses a truncated file.
    static bool ReadWholeFile(CFile& file, std::vector<uint8_t>& bytes);

    std::string m_className;
    std::string m_fileKindDescription;
    std::string m_extension;
    int m_textFormat = 0;
    IParameterFileReport* m_report = nullptr;  // not owned; may be none
    std::string m_currentFileName;
    std::string m_language;
};

}  // namespace arvo
