// src/interface/UsbDeviceInfoHandling.cpp
#include "interface/DeviceInfoHandling.h"

#include "interface/PortBase.h"
#include "platform/ProcessInfo.h"
#include "platform/QorSingleLock.h"
#include "util/FileNames.h"
#include "util/Log.h"
#include "util/NameSelection.h"
#include "util/QorUserSettings.h"

#include <algorithm>
#include <cctype>

namespace arvo {

namespace {

constexpr const char* k_BaseKey = "Software\\Dravo";
constexpr const char* k_TableKeyName = "UsbDeviceInfoHandling";
constexpr const char* k_PlainUsbType = "CUsbDeviceInfo";

// Words in the lower-cased host text that name the maker's own configuration tools; all their
// versions share one table.
constexpr const char* k_MakerToolWords[] = {"arvo studio", "arvostudio"};

std::string Trim(const std::string& text)
{
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

std::string ToLower(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// An empty record of the class that a USB driver gives that type name; null for none.
std::unique_ptr<CUsbDeviceInfo> CreateRecordOfClass(const std::string& className)
{
    std::vector<std::string> libraries;
    GetUsbDeviceInfoLibraryNames(libraries);
    for (const std::string& library : libraries) {
        std::unique_ptr<CUsbDeviceInfo> record;
        if (CreateUsbDeviceInfo(library, record) && record->DeviceInfoTypeName() == className) {
            return record;
        }
    }
    return nullptr;
}

// A record's identity in the table: its port chain, else its location key; empty when it has neither.
const std::string& IdentityOf(const CUsbDeviceInfo& record)
{
    return record.GetPortChain().empty() ? record.GetLocationKey() : record.GetPortChain();
}

bool SameIdentity(const CUsbDeviceInfo& entry, const CUsbDeviceInfo& fresh)
{
    // A record without port chain and location key tells no device apart: it matches nothing.
    if (fresh.GetPortChain().empty()) {
        return !fresh.GetLocationKey().empty() && entry.GetLocationKey() == fresh.GetLocationKey();
    }
    return entry.GetPortChain() == fresh.GetPortChain();
}

bool IsOpened(const CUsbDeviceInfo& record)
{
    return record.GetOpenedByProcess() != 0 && record.GetOpenedByInstance() != 0;
}

}  // namespace

CUsbDeviceInfoHandling::CUsbDeviceInfoHandling()
{
    CreateSemaphore();
}

CUsbDeviceInfoHandling::~CUsbDeviceInfoHandling()
{
    DeleteListRecords(m_deviceInfos);
    m_semaphore.reset();
}

bool CUsbDeviceInfoHandling::CreateSemaphore()
{
    if (m_semaphore) {
        return false;
    }
    m_semaphore = std::make_unique<CQorSemaphore>(k_SemaphoreName, SemaphoreScope::AllProcesses);
    return true;
}

CQorSyncObject& CUsbDeviceInfoHandling::GetLock()
{
    return *m_semaphore;
}

void CUsbDeviceInfoHandling::ClearDeviceInfos()
{
    DeleteListRecords(m_deviceInfos);
}

// ---- refresh ----

bool CUsbDeviceInfoHandling::InitDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& fresh, const std::string& typeName)
{
    return Refresh(ERefresh::Init, fresh, typeName, {});
}

bool CUsbDeviceInfoHandling::UpdateDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& fresh, const std::string& typeName,
                                               const std::vector<CPortBase*>& ports)
{
    return Refresh(ERefresh::Update, fresh, typeName, ports);
}

bool CUsbDeviceInfoHandling::Refresh(ERefresh kind, DeviceInfoList<CUsbDeviceInfo>& fresh, const std::string& typeName,
                                     const std::vector<CPortBase*>& ports)
{
    const std::string prefix = kind == ERefresh::Init ? "I-" : "U-";
    CQorSingleLock table(m_semaphore.get(), true);
    // A missing or unreadable table reads as empty; the refresh goes on with what was read.
    (void)ReadFromRegistry();
    LogDeviceInfos((prefix + "ReadFromUsbDrv").c_str(), fresh, 0);
    LogDeviceInfos((prefix + "ReadFromReg").c_str(), m_deviceInfos, 1);
    MarkUnpluggedDeviceInfos(fresh, typeName);
    UpdateKnownDeviceInfos(fresh, ports);
    AddUnmatchedDeviceInfos(fresh, ports);
    // A failed write leaves the table partly written; the next refresh writes it again.
    (void)WriteToRegistry();
    LogDeviceInfos((prefix + "WriteToReg").c_str(), m_deviceInfos, 1);
    return true;
}

bool CUsbDeviceInfoHandling::IsHeldHere(const CUsbDeviceInfo& record) const
{
    return record.GetOpenedByProcess() == GetCurrentProcessId() && record.GetOpenedByInstance() == GetInstanceId();
}

bool CUsbDeviceInfoHandling::IsHeldElsewhere(const CUsbDeviceInfo& record) const
{
    return IsOpened(record) && !IsHeldHere(record);
}

void CUsbDeviceInfoHandling::MarkUnpluggedDeviceInfos(const DeviceInfoList<CUsbDeviceInfo>& fresh,
                                                      const std::string& typeName)
{
    for (const std::unique_ptr<CUsbDeviceInfo>& entry : m_deviceInfos) {
        if (entry->GetOpenedByProcess() == 0 ||
            !IsProcessAlive(entry->GetOpenedByProcess(), entry->GetOpenedByStartTime())) {
            entry->ClearOpenedState();
        }
        if (IsHeldElsewhere(*entry) || entry->DeviceInfoTypeName() != typeName) {
            continue;
        }
        const bool found = std::any_of(fresh.begin(), fresh.end(), [&](const std::unique_ptr<CUsbDeviceInfo>& record) {
            return !IdentityOf(*entry).empty() && SameIdentity(*entry, *record);
        });
        if (!found) {
            entry->SetPluggedIn(0);
        }
    }
}

bool CUsbDeviceInfoHandling::FindEntryOf(const CUsbDeviceInfo& fresh, size_t& position) const
{
    for (position = 0; position < m_deviceInfos.size(); ++position) {
        if (SameIdentity(*m_deviceInfos[position], fresh)) {
            return true;
        }
    }
    return false;
}

CUsbDeviceInfo& CUsbDeviceInfoHandling::ReplaceEntry(size_t position, const CUsbDeviceInfo& fresh)
{
    std::unique_ptr<CUsbDeviceInfo> replacement = fresh.Clone();
    CUsbDeviceInfo::CopyOpenedState(*replacement, m_deviceInfos[position].get());
    replacement->CopyPortName(m_deviceInfos[position].get());
    m_deviceInfos[position] = std::move(replacement);
    return *m_deviceInfos[position];
}

void CUsbDeviceInfoHandling::UpdateKnownDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& fresh,
                                                    const std::vector<CPortBase*>& ports)
{
    for (bool matched = true; matched;) {
        matched = false;
        for (auto record = fresh.begin(); record != fresh.end(); ++record) {
            size_t position = 0;
            if ((*record)->DeviceInfoTypeName() == k_PlainUsbType || !FindEntryOf(**record, position)) {
                continue;
            }
            CUsbDeviceInfo& entry = ReplaceEntry(position, **record);
            if (!IsOpened(entry)) {
                entry.UpdateFrom(**record);
                entry.SetPluggedIn(1);
            } else if (IsHeldHere(entry) && (entry.GetPluggedIn() == 0 || entry.DeviceInfoIsKindOf("CHidDeviceInfo"))) {
                entry.UpdateFrom(**record);
                entry.SetPluggedIn(1);
                SetReopenFlag(ports, entry.GetPortName());
            }
            fresh.erase(record);
            matched = true;
            break;
        }
    }
}

void CUsbDeviceInfoHandling::AddUnmatchedDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& fresh,
                                                     const std::vector<CPortBase*>& ports)
{
    for (const std::unique_ptr<CUsbDeviceInfo>& record : fresh) {
        if (record->DeviceInfoTypeName() == k_PlainUsbType) {
            continue;
        }
        auto unplugged =
            std::find_if(m_deviceInfos.begin(), m_deviceInfos.end(), [&](const std::unique_ptr<CUsbDeviceInfo>& entry) {
                return entry->DeviceInfoTypeName() == record->DeviceInfoTypeName() && entry->GetPluggedIn() == 0;
            });
        if (unplugged == m_deviceInfos.end()) {
            record->ClearOpenedState();
            record->SetPluggedIn(1);
            AddDeviceInfo(*record);
            continue;
        }
        if (IsHeldElsewhere(**unplugged)) {
            continue;  // no entry for this device in this refresh
        }
        const bool heldHere = IsOpened(**unplugged);
        CUsbDeviceInfo& entry = ReplaceEntry(static_cast<size_t>(unplugged - m_deviceInfos.begin()), *record);
        entry.SetPluggedIn(1);
        if (heldHere) {
            SetReopenFlag(ports, entry.GetPortName());
        }
    }
}

void CUsbDeviceInfoHandling::AddDeviceInfo(const CUsbDeviceInfo& record)
{
    std::unique_ptr<CUsbDeviceInfo> entry = record.Clone();
    entry->CopyDeviceData(record);
    entry->SetPortName(GetFreePortName());
    m_deviceInfos.push_back(std::move(entry));
}

std::string CUsbDeviceInfoHandling::GetFreePortName() const
{
    const auto used = [this](const std::string& name) {
        const auto same = [&](const std::string& other) { return IsSameName(other, name); };
        return std::any_of(m_deviceInfos.begin(), m_deviceInfos.end(),
                           [&](const std::unique_ptr<CUsbDeviceInfo>& entry) { return same(entry->GetPortName()); }) ||
               std::any_of(m_foreignPortNames.begin(), m_foreignPortNames.end(), same);
    };
    for (int32_t number = 0;; ++number) {
        std::string name = "USB" + std::to_string(number);
        if (!used(name)) {
            return name;
        }
    }
}

void CUsbDeviceInfoHandling::SetReopenFlag(const std::vector<CPortBase*>& ports, const std::string& portName) const
{
    for (CPortBase* port : ports) {
        std::string name;
        if (port != nullptr && port->GetPortName(&name) && name == portName) {
            port->SetReopenFlag();
            return;
        }
    }
}

// ---- lookups ----

bool CUsbDeviceInfoHandling::GetPortNames(const CUsbDeviceInfo& templateRecord, std::vector<std::string>& names)
{
    names.clear();
    SortDeviceInfosByPortName();
    for (const std::unique_ptr<CUsbDeviceInfo>& entry : m_deviceInfos) {
        if (entry->DeviceInfoTypeName() == templateRecord.DeviceInfoTypeName()) {
            names.push_back(entry->GetPortName());
        }
    }
    return true;
}

const CUsbDeviceInfo* CUsbDeviceInfoHandling::FindDeviceInfo(const std::string& portName) const
{
    for (const std::unique_ptr<CUsbDeviceInfo>& entry : m_deviceInfos) {
        if (entry->GetPortName() == portName) {
            return entry.get();
        }
    }
    return nullptr;
}

void CUsbDeviceInfoHandling::SortDeviceInfosByPortName()
{
    // Byte-wise, equal names keep their order: USB10 sorts between USB1 and USB2.
    std::stable_sort(m_deviceInfos.begin(), m_deviceInfos.end(),
                     [](const std::unique_ptr<CUsbDeviceInfo>& a, const std::unique_ptr<CUsbDeviceInfo>& b) {
                         return a->GetPortName() < b->GetPortName();
                     });
}

// ---- the table ----

std::string CUsbDeviceInfoHandling::GetRegistryKeyPath()
{
    const std::string hostText = Trim(StripFileExtension(GetHostExeFileName()) + " " + GetHostProductVersion());
    const std::string lowered = ToLower(hostText);
    for (const char* word : k_MakerToolWords) {
        if (lowered.find(word) != std::string::npos) {
            m_sharedTable = true;
        }
    }
    if (m_sharedTable) {
        return std::string(k_BaseKey) + "\\" + k_TableKeyName;
    }
    return std::string(k_BaseKey) + "\\" + hostText + "\\" + k_TableKeyName;
}

std::string CUsbDeviceInfoHandling::SubkeyNameToClassName(const std::string& subkeyName)
{
    const size_t lastBlank = subkeyName.rfind(' ');
    std::string part;
    if (lastBlank == std::string::npos) {
        part = subkeyName;
        if (!part.empty() && part.front() == '_') {
            std::replace(part.begin(), part.end(), '_', ' ');
            part = part.substr(part.rfind(' ') + 1);
        }
    } else if (subkeyName.find("Info ") != std::string::npos) {
        part = subkeyName.substr(0, lastBlank);
    } else {
        part = subkeyName.substr(lastBlank + 1);
    }
    return "C" + part;
}

std::string CUsbDeviceInfoHandling::SubkeyNameOf(const CUsbDeviceInfo& record, size_t position) const
{
    int32_t number = 0;
    if (!record.GetPortNumber(number)) {
        number = static_cast<int32_t>(position);
    }
    std::string typeName = record.DeviceInfoTypeName();
    if (!typeName.empty() && typeName.front() == 'C') {
        typeName.erase(0, 1);
    }
    return std::to_string(number) + " " + typeName;
}

bool CUsbDeviceInfoHandling::ReadFromRegistry()
{
    DeleteListRecords(m_deviceInfos);
    m_foreignPortNames.clear();
    CQorUserSettings table(GetRegistryKeyPath(), false);
    for (const std::string& name : table.EnumSubKeys()) {
        CQorUserSettings subkey(&table, name, false);
        std::unique_ptr<CUsbDeviceInfo> record = CreateRecordOfClass(SubkeyNameToClassName(name));
        if (!record) {
            // Another tool's entry: kept in the table, and its port name stays taken.
            m_foreignPortNames.push_back(subkey.GetString(""));
            continue;
        }
        (void)record->ReadFromRegistry(&subkey);
        m_deviceInfos.push_back(std::move(record));
    }
    SortDeviceInfosByPortName();
    return true;
}

bool CUsbDeviceInfoHandling::WriteToRegistry()
{
    CQorUserSettings table(GetRegistryKeyPath(), true);
    if (!table.IsOpen()) {
        return false;
    }
    // The entries of the USB classes are written anew; subkeys of other classes stay as they are.
    bool result = true;
    for (const std::string& name : table.EnumSubKeys()) {
        if (CreateRecordOfClass(SubkeyNameToClassName(name))) {
            result = table.DeleteSubKey(name, true) && result;
        }
    }
    for (size_t position = 0; position < m_deviceInfos.size(); ++position) {
        CQorUserSettings subkey(&table, SubkeyNameOf(*m_deviceInfos[position], position), true);
        result = m_deviceInfos[position]->WriteToRegistry(&subkey) && result;
    }
    return result;
}

bool CUsbDeviceInfoHandling::SetOpenedByThisProcess(const std::string& portName, bool opened)
{
    CQorSingleLock hold(m_semaphore.get(), true);
    CQorUserSettings table(GetRegistryKeyPath(), false);
    for (const std::string& name : table.EnumSubKeys()) {
        CQorUserSettings subkey(&table, name, false);
        std::unique_ptr<CUsbDeviceInfo> record = CreateRecordOfClass(SubkeyNameToClassName(name));
        if (!record || !record->ReadFromRegistry(&subkey) || record->GetPortName() != portName) {
            continue;
        }
        const bool written = subkey.SetDword("OpenedByProcess", opened ? GetCurrentProcessId() : 0) &&
                             subkey.SetDword("OpenedByInstance", opened ? GetInstanceId() : 0) &&
                             subkey.SetString("OpenedBy", opened ? GetLibraryFileName() : std::string()) &&
                             subkey.SetString(CUsbDeviceInfo::k_StartTimeValueName,
                                              std::to_string(opened ? GetProcessStartTime(GetCurrentProcessId()) : 0));
        return written && ReadFromRegistry();
    }
    return false;
}

void CUsbDeviceInfoHandling::LogDeviceInfos(const char* tag, const DeviceInfoList<CUsbDeviceInfo>& records,
                                            int32_t mode) const
{
    const CUserDefinedMessageLevel level("UsbEnum");
    if (!IsLogEnabled(LogMessageType::Info, level)) {
        return;
    }
    std::string lines;
    for (const std::unique_ptr<CUsbDeviceInfo>& record : records) {
        std::string line;
        if (record->GetInfoText(line, mode)) {
            lines += line;
        }
    }
    WriteLog(LogMessageType::Info, level, std::string(tag) + ": " + lines);
}

}  // namespace arvo
