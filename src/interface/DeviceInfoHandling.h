// src/interface/DeviceInfoHandling.h
#pragma once

// The device-information handlers of the nine interface kinds: one per interface name and
// interface manager, shared by that manager's interfaces, ports and driver gateways, which tell
// them apart by their class. The driver layer fills them with what it enumerates; until it
// does, a handler holds no records.

#include "drivers/deviceinfo/DeviceInfoClassChain.h"
#include "drivers/deviceinfo/IxxatDeviceInfo.h"
#include "drivers/deviceinfo/KvaserDeviceInfo.h"
#include "drivers/deviceinfo/NetworkAdapterInfo.h"
#include "drivers/deviceinfo/NiDeviceInfo.h"
#include "drivers/deviceinfo/Rs232DeviceInfo.h"
#include "drivers/deviceinfo/UsbDeviceInfo.h"
#include "drivers/deviceinfo/VectorDeviceInfo.h"
#include "platform/QorCriticalSection.h"
#include "platform/QorSemaphore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace arvo {

class CPortBase;

class CDeviceInfoHandlingBase {
public:
    CDeviceInfoHandlingBase() = default;
    CDeviceInfoHandlingBase(const CDeviceInfoHandlingBase&) = delete;
    CDeviceInfoHandlingBase& operator=(const CDeviceInfoHandlingBase&) = delete;
    virtual ~CDeviceInfoHandlingBase();

    /// The id of the interface manager that made the handler.
    void SetId(int32_t id) { m_id = id; }
    int32_t GetId() const { return m_id; }

private:
    int32_t m_id = 0;
};

// The records that several drivers of one interface report (NI: NI-XNET and NI-CAN; IXXAT:
// VCI 4, VCI 3 and VCI 2), merged by their keys and numbered in one sequence. A refresh by one
// driver keeps, refreshes or drops only the records of that driver's class.
template <class Record>
class CMergingDeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    ~CMergingDeviceInfoHandling() override { DeleteListRecords(m_deviceInfos); }

    /// Empties names, then adds the device name of every held record of the template's class.
    bool GetDeviceNames(const Record& templateRecord, std::vector<std::string>& names) const;
    /// The first held record of the template's class with exactly that device name, or null;
    /// the handler keeps it.
    Record* FindDeviceInfo(const Record& templateRecord, const std::string& deviceName) const;
    /// Merges what the driver of the template's class reported: held records of that class
    /// without a fresh twin go, the others are refreshed from it, new ones are taken out of
    /// fresh; then every held record is numbered by its position. What stays in fresh is the
    /// caller's. Always true.
    bool UpdateDeviceInfos(const Record& driverTemplate, DeviceInfoList<Record>& fresh);

    const DeviceInfoList<Record>& GetDeviceInfos() const { return m_deviceInfos; }

private:
    DeviceInfoList<Record> m_deviceInfos;
};

class CNiDeviceInfoHandling : public CMergingDeviceInfoHandling<CNiDeviceInfo> {
public:
    /// "NI XNET" or "NI CAN" when a record of that driver carries the interface name; else empty.
    std::string GetDriverName(const std::string& interfaceName) const;
};

class CIxxatDeviceInfoHandling : public CMergingDeviceInfoHandling<CIxxatDeviceInfo> {
public:
    /// "VCI4", "VCI3" or "VCI2" when a record of that driver carries the interface name; else empty.
    std::string GetDriverName(const std::string& interfaceName) const;
};

// The records of a single-driver interface (Vector, Kvaser): each refresh replaces them with
// numbered copies of what the driver reported.
template <class Record>
class CReplacingDeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    ~CReplacingDeviceInfoHandling() override { DeleteListRecords(m_deviceInfos); }

    /// Numbers the fresh records by their position (the caller's records change) and holds
    /// clones of them in place of the old ones; fresh stays the caller's. Always true.
    bool UpdateDeviceInfos(DeviceInfoList<Record>& fresh);
    const DeviceInfoList<Record>& GetDeviceInfos() const { return m_deviceInfos; }

protected:
    DeviceInfoList<Record> m_deviceInfos;
};

class CVectorDeviceInfoHandling : public CReplacingDeviceInfoHandling<CVectorDeviceInfo> {
public:
    /// The first held record whose name is exactly the device name, or null.
    CVectorDeviceInfo* FindDeviceInfo(const std::string& deviceName) const;
};

class CKvaserDeviceInfoHandling : public CReplacingDeviceInfoHandling<CKvaserDeviceInfo> {
public:
    /// The first held record whose numbered device name is exactly the device name, or null.
    CKvaserDeviceInfo* FindDeviceInfo(const std::string& deviceName) const;
};

extern template class CMergingDeviceInfoHandling<CNiDeviceInfo>;
extern template class CMergingDeviceInfoHandling<CIxxatDeviceInfo>;
extern template class CReplacingDeviceInfoHandling<CVectorDeviceInfo>;
extern template class CReplacingDeviceInfoHandling<CKvaserDeviceInfo>;

// The serial ports of the last enumeration; the serial gateways refill the list under their
// family's enumeration lock and look ports up in it by name.
class CRs232DeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    ~CRs232DeviceInfoHandling() override;

    DeviceInfoList<CRs232DeviceInfo>& GetDeviceInfos() { return m_deviceInfos; }
    const DeviceInfoList<CRs232DeviceInfo>& GetDeviceInfos() const { return m_deviceInfos; }
    /// The first record of that port name (byte for byte), or null.
    const CRs232DeviceInfo* FindDeviceInfo(const std::string& portName) const;

private:
    DeviceInfoList<CRs232DeviceInfo> m_deviceInfos;
};

// The USB device table: one entry for every FTDI, HID and MCP2210 device a refresh ever found,
// with its port name (USB0, USB1, ...) and open state. The table lives in the current user's
// registry and is shared by every process of the host program, under one cross-process
// semaphore, so a device keeps its port name across processes, restarts and replugging, and a
// process sees which devices another one holds open. The USB gateways call the refreshes, the
// port names and the lookups under the USB driver lock (constants/GlobalLocks.h).
class CUsbDeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    static constexpr const char* k_SemaphoreName = "Dravo-UsbDeviceInfoHandling";

    /// Creates its semaphore at once (the handler factories only construct).
    CUsbDeviceInfoHandling();
    ~CUsbDeviceInfoHandling() override;

    /// False when the handler has its semaphore already.
    bool CreateSemaphore();
    /// The cross-process semaphore of the table; the interface's table reset holds it.
    CQorSyncObject& GetLock();
    /// Empties the list of USB device records.
    void ClearDeviceInfos();
    /// Writes the table anew from the list; false on failure.
    bool WriteDeviceTable() { return WriteToRegistry(); }

    /// The refresh from a fresh enumeration of the records of one class (type name); true.
    bool InitDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& fresh, const std::string& typeName);
    /// As InitDeviceInfos; sets the reopen flag of the registered ports whose device must reopen.
    bool UpdateDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& fresh, const std::string& typeName,
                           const std::vector<CPortBase*>& ports);
    /// Marks the port's entry as opened by this process and handler, or as not opened.
    bool SetOpenedByThisProcess(const std::string& portName, bool opened);
    /// Sorts the list; the port names of the entries of the template's class, unplugged ones too.
    bool GetPortNames(const CUsbDeviceInfo& templateRecord, std::vector<std::string>& names);
    /// The entry of the port name (exact); valid until the next operation that reads the table.
    const CUsbDeviceInfo* FindDeviceInfo(const std::string& portName) const;
    /// The list from the table, sorted by port name.
    bool ReadFromRegistry();
    /// The table from the list.
    bool WriteToRegistry();

    const DeviceInfoList<CUsbDeviceInfo>& GetDeviceInfos() const { return m_deviceInfos; }
    /// The table's key below the current user's hive.
    std::string GetRegistryKeyPath();
    /// "3 Ftd2xxDeviceInfo" and "Ftd2xxDeviceInfo 3" give "CFtd2xxDeviceInfo".
    static std::string SubkeyNameToClassName(const std::string& subkeyName);

private:
    enum class ERefresh { Init, Update };
    bool Refresh(ERefresh kind, DeviceInfoList<CUsbDeviceInfo>& fresh, const std::string& typeName,
                 const std::vector<CPortBase*>& ports);
    void MarkUnpluggedDeviceInfos(const DeviceInfoList<CUsbDeviceInfo>& fresh, const std::string& typeName);
    void UpdateKnownDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& fresh, const std::vector<CPortBase*>& ports);
    void AddUnmatchedDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& fresh, const std::vector<CPortBase*>& ports);
    void AddDeviceInfo(const CUsbDeviceInfo& record);
    std::string GetFreePortName() const;
    /// Opened by a live opener other than this process's handler.
    bool IsHeldElsewhere(const CUsbDeviceInfo& record) const;
    bool IsHeldHere(const CUsbDeviceInfo& record) const;
    /// The position of the first entry with the fresh record's port chain (or location key).
    bool FindEntryOf(const CUsbDeviceInfo& fresh, size_t& position) const;
    void SetReopenFlag(const std::vector<CPortBase*>& ports, const std::string& portName) const;
    uint32_t GetInstanceId() const { return static_cast<uint32_t>(GetId()); }
    /// N takes over name and open state of the entry at position, which it replaces.
    CUsbDeviceInfo& ReplaceEntry(size_t position, const CUsbDeviceInfo& fresh);
    void SortDeviceInfosByPortName();
    std::string SubkeyNameOf(const CUsbDeviceInfo& record, size_t position) const;
    void LogDeviceInfos(const char* tag, const DeviceInfoList<CUsbDeviceInfo>& records, int32_t mode) const;

    std::unique_ptr<CQorSemaphore> m_semaphore;
    DeviceInfoList<CUsbDeviceInfo> m_deviceInfos;
    std::vector<std::string> m_foreignPortNames;  // of table entries of classes no USB driver has
    bool m_sharedTable = false;                   // set by the host test, never reset
};

// The machine's Ethernet adapters by interface index; each refresh rebuilds the list whole.
class CNetworkAdapterInfoHandling : public CDeviceInfoHandlingBase {
public:
    /// Reads the adapters anew; true when the list held at least one Ethernet adapter (even
    /// when none could be taken).
    bool UpdateAdapters();
    /// Appends the friendly name of every held adapter, in index order; true.
    bool GetPortNames(std::vector<std::string>& names) const;
    /// Appends the port name of the first adapter of that friendly name (exact), if any; true.
    bool GetAdapterPortNames(const std::string& friendlyName, std::vector<std::string>& names) const;
    /// The first held record of that friendly name; false when there is none.
    bool FindAdapter(const std::string& friendlyName, CNetworkAdapterInfo& record) const;

private:
    mutable std::mutex m_mutex;  // the interface's ports and gateways refresh and read from several threads
    std::map<uint32_t, CNetworkAdapterInfo> m_adapters;
};

// The ADS list of the TwinCAT interface: port names "ETH0", "ETH1", ... made on request.
class CTwinCatAdsHandling : public CDeviceInfoHandlingBase {
public:
    // One entry of the list; only the port name is ever set.
    struct SAdsEntry {
        std::string firstText;
        std::string secondText;
        std::string portName;
        std::string fourthText;
        uint32_t number = 0;
    };

    /// Adds the entry keyed by the current count (nothing when that key is taken); true.
    bool AddEntry();
    /// AddEntry, then the port name keyed by the count less one; empty when no entry has it.
    std::string CreatePortName();
    /// Empties the list, then appends every port name in key order; true when one was appended.
    bool GetPortNames(std::vector<std::string>& names) const;
    /// Removes the first entry of that port name (exact); false in every case.
    bool RemovePortName(const std::string& portName);

private:
    mutable std::mutex m_mutex;
    std::map<uint32_t, SAdsEntry> m_entries;
};

// One port of the IPC interface: a simulation file and the port name it is opened by.
struct IpcPortInfo {
    std::string portName;        // "IPC0", "IPC1", ...
    std::string simulationFile;  // its full path
};

// The simulation files ("*.sim") below the search folder, one port each, and the simulator
// program that serves them. Folder and program come from the user's settings; the program must be
// an absolute path that neither group nor others may change, and the search is bounded.
class CIpcInfoHandling : public CDeviceInfoHandlingBase {
public:
    static constexpr const char* k_SettingsKey = "Software\\Dravo\\IpcInfoHandling";
    static constexpr const char* k_ServerProgramValue = "ServerProgram";
    static constexpr const char* k_SearchFolderValue = "SearchFolder";

    /// The defaults: folder and program from the settings, or the built-in ones.
    CIpcInfoHandling();
    ~CIpcInfoHandling() override;

    /// The text, or the setting (or the parent folder of the host program's folder) when empty.
    void SetSearchFolder(const std::string& folder);
    /// The text, or the setting (or the installed arvo-sim) when empty.
    void SetServerProgram(const std::string& program);
    const std::string& GetSearchFolder() const { return m_searchFolder; }
    const std::string& GetServerProgram() const { return m_serverProgram; }

    /// Appends a record for every simulation file found (also for files listed already), under
    /// the next free port names; true when at least one was added.
    bool InitDeviceInfos();
    /// A copy of the records, in the order found.
    std::vector<IpcPortInfo> GetRecords() const;
    /// The first record of that port name (exact); false when there is none.
    bool FindRecord(const std::string& portName, IpcPortInfo& record) const;
    void DeleteAllRecords();

private:
    std::string MakeUniquePortName() const;
    bool IsPortNameUsed(const std::string& portName) const;

    mutable std::mutex m_mutex;
    std::vector<IpcPortInfo> m_records;
    std::string m_searchFolder;
    std::string m_serverProgram;
};

}  // namespace arvo
