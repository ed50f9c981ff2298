// src/interface/IpcInfoHandling.cpp
#include "drivers/FindFiles.h"
#include "interface/DeviceInfoHandling.h"
#include "util/QorUserSettings.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#ifndef ARVO_INSTALL_BINDIR
#define ARVO_INSTALL_BINDIR "/usr/local/bin"
#endif

namespace arvo {

namespace {

constexpr const char* k_SimulationFilePattern = "*.sim";

std::string ReadSetting(const char* valueName)
{
    CQorUserSettings settings(CIpcInfoHandling::k_SettingsKey, false);
    return settings.IsOpen() ? settings.GetString(valueName) : std::string();
}

std::string GetDirectoryOfPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The parent folder of the host program's folder, with a trailing "/"; empty when unknown.
std::string DefaultSearchFolder()
{
    char path[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    const std::string parent = GetDirectoryOfPath(GetDirectoryOfPath(std::string(path, static_cast<size_t>(length))));
    return parent.empty() ? std::string("/") : parent + "/";
}

}  // namespace

CIpcInfoHandling::CIpcInfoHandling()
{
    SetSearchFolder({});
    SetServerProgram({});
}

CIpcInfoHandling::~CIpcInfoHandling()
{
    DeleteAllRecords();
}

void CIpcInfoHandling::SetSearchFolder(const std::string& folder)
{
    std::string chosen = folder.empty() ? ReadSetting(k_SearchFolderValue) : folder;
    if (chosen.empty()) {
        chosen = DefaultSearchFolder();
    }
    std::lock_guard<std::mutex> guard(m_mutex);
    m_searchFolder = std::move(chosen);
}

void CIpcInfoHandling::SetServerProgram(const std::string& program)
{
    // The program is never looked for beside the host program: a folder a host happens to run
    // from must not decide what this library starts.
    std::string chosen = program.empty() ? ReadSetting(k_ServerProgramValue) : program;
    if (chosen.empty()) {
        chosen = std::string(ARVO_INSTALL_BINDIR) + "/arvo-sim";
    }
    std::lock_guard<std::mutex> guard(m_mutex);
    m_serverProgram = std::move(chosen);
}

bool CIpcInfoHandling::InitDeviceInfos()
{
    std::vector<std::string> files;
    FileSearchRequest request;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        request.folder = m_searchFolder;
    }
    request.pattern = k_SimulationFilePattern;
    request.recursive = true;
    FindFiles(request, files);
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const std::string& file : files) {
        m_records.push_back(IpcPortInfo{MakeUniquePortName(), file});
    }
    return !files.empty();
}

std::vector<IpcPortInfo> CIpcInfoHandling::GetRecords() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_records;
}

bool CIpcInfoHandling::FindRecord(const std::string& portName, IpcPortInfo& record) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&](const IpcPortInfo& held) { return held.portName == portName; });
    if (found == m_records.end()) {
        return false;
    }
    record = *found;
    return true;
}

void CIpcInfoHandling::DeleteAllRecords()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_records.clear();
}

std::string CIpcInfoHandling::MakeUniquePortName() const
{
    for (unsigned number = 0;; ++number) {
        std::string name = "IPC" + std::to_string(number);
        if (!IsPortNameUsed(name)) {
            return name;
        }
    }
}

bool CIpcInfoHandling::IsPortNameUsed(const std::string& portName) const
{
    return std::any_of(m_records.begin(), m_records.end(), [&](const IpcPortInfo& record) {
        return ::strcasecmp(record.portName.c_str(), portName.c_str()) == 0;
    });
}

}  // namespace arvo
