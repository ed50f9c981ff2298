// src/paramexport/ExportImportCommunicationWrapper.h
#pragma once

// The one door through which parameter export and import reach the device: application-layer
// commands on the run's key handle with the layer parameters of the node being processed,
// typed reads and writes of single object and parameter entries, the device's names, versions
// and storage commands.

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CCommandRoot;
class CExportImportDeviceSearch;
class CLayerParameterStack;
class CObjectEntry;
class CParameterEntry;
class CCommunicationModelInterface;

// Every device access of export and import, in this order.
class CExportImportCommunicationWrapperBase {
public:
    virtual ~CExportImportCommunicationWrapperBase() = default;
    virtual bool GetDeviceName(std::string& name) = 0;
    virtual bool GetProtocolStackName(std::string& name) = 0;
    virtual bool GetInterfaceName(std::string& name) = 0;
    virtual bool GetNodeId(uint16_t& nodeId) = 0;
    virtual bool GetRemoteNetworkId(uint32_t& networkId) = 0;
    virtual bool GetNetworkName(std::string& name) = 0;
    virtual bool GetCanBitRate(uint16_t& kbitPerSecond) = 0;
    virtual bool ReadSerialNumber(uint8_t (&serialNumber)[4]) = 0;
    virtual bool SetLayerParameterStack(const CLayerParameterStack& stack) = 0;
    virtual bool ClearLayerParameterStack() = 0;
    virtual bool ReadObjectEntry(CObjectEntry* entry, uint32_t* errorCode) = 0;
    virtual bool WriteObjectEntry(CObjectEntry* entry, uint32_t* errorCode) = 0;
    virtual bool ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t size, uint32_t* errorCode) = 0;
    virtual bool WriteObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t size,
                             uint32_t* errorCode) = 0;
    virtual bool ReadParameterEntry(CParameterEntry* entry, uint32_t* errorCode) = 0;
    virtual bool WriteParameterEntry(CParameterEntry* entry, uint32_t* errorCode) = 0;
    virtual bool Restore(uint32_t* errorCode) = 0;
    virtual bool Store(uint32_t* errorCode) = 0;
    virtual bool ResetDevice(uint32_t* errorCode) = 0;
    virtual bool ClearDeviceErrors(uint32_t* errorCode) = 0;
    virtual bool GotoSafeState(uint32_t* errorCode) = 0;
    virtual bool GetVersion(uint16_t* softwareVersion, uint16_t* hardwareVersion, uint16_t* applicationNumber,
                            uint16_t* applicationVersion, uint32_t* errorCode) = 0;
    virtual bool GetHardwareVersion(uint16_t* hardwareVersion, uint32_t* errorCode) = 0;
    virtual bool SearchCommunication(bool showMessages) = 0;
    virtual bool GetErrorText(uint32_t errorCode, std::string& text) = 0;

    /// A device text set by the run's owner; when not empty it names the device in the report.
    void SetPresetDeviceText(const std::string& text) { m_presetDeviceText = text; }
    const std::string& GetPresetDeviceText() const { return m_presetDeviceText; }

private:
    std::string m_presetDeviceText;
};

class CExportImportCommunicationWrapper : public CExportImportCommunicationWrapperBase {
public:
    CExportImportCommunicationWrapper();
    ~CExportImportCommunicationWrapper() override;
    CExportImportCommunicationWrapper(const CExportImportCommunicationWrapper&) = delete;
    CExportImportCommunicationWrapper& operator=(const CExportImportCommunicationWrapper&) = delete;

    bool GetDeviceName(std::string& name) override;
    bool GetProtocolStackName(std::string& name) override;
    bool GetInterfaceName(std::string& name) override;
    /// From the layer parameters, else the key handle's "NodeId"; asked twice.
    bool GetNodeId(uint16_t& nodeId) override;
    /// 0 when none is found; always true.
    bool GetRemoteNetworkId(uint32_t& networkId) override;
    /// "Network %i" of the remote network id.
    bool GetNetworkName(std::string& name) override;
    /// Object 0x200A as an index of the CAN bit-timing table; an index outside it gives 0.
    bool GetCanBitRate(uint16_t& kbitPerSecond) override;
    bool ReadSerialNumber(uint8_t (&serialNumber)[4]) override;
    bool SetLayerParameterStack(const CLayerParameterStack& stack) override;
    bool ClearLayerParameterStack() override;
    /// Reads the value of the entry's type into it; an unreadable entry is skipped (true).
    bool ReadObjectEntry(CObjectEntry* entry, uint32_t* errorCode) override;
    /// Writes the entry's value with its type's width; an unwritable or empty entry is skipped
    /// (true); a value of another length than its type's is refused without any traffic.
    bool WriteObjectEntry(CObjectEntry* entry, uint32_t* errorCode) override;
    /// The object's bytes, cut or zero-padded to size.
    bool ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t size, uint32_t* errorCode) override;
    bool WriteObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t size, uint32_t* errorCode) override;
    bool ReadParameterEntry(CParameterEntry* entry, uint32_t* errorCode) override;
    bool WriteParameterEntry(CParameterEntry* entry, uint32_t* errorCode) override;
    bool Restore(uint32_t* errorCode) override;
    bool Store(uint32_t* errorCode) override;
    /// Waits for the reboot; the error code is written only on failure.
    bool ResetDevice(uint32_t* errorCode) override;
    bool ClearDeviceErrors(uint32_t* errorCode) override;
    bool GotoSafeState(uint32_t* errorCode) override;
    /// Software version first, hardware version second; each given pointer is written.
    bool GetVersion(uint16_t* softwareVersion, uint16_t* hardwareVersion, uint16_t* applicationNumber,
                    uint16_t* applicationVersion, uint32_t* errorCode) override;
    bool GetHardwareVersion(uint16_t* hardwareVersion, uint32_t* errorCode) override;
    /// True when the device answers the version probe, or when it does not but a communication
    /// search along the key handle's names (the current device's without key handle) finds it.
    bool SearchCommunication(bool showMessages) override;
    bool GetErrorText(uint32_t errorCode, std::string& text) override;

    // The owner's settings.
    void SetCommunicationModel(CCommunicationModelInterface* model) { m_communicationModel = model; }
    /// The search that finds a device again that stopped answering (not owned; none: no search).
    void SetDeviceSearch(CExportImportDeviceSearch* search) { m_deviceSearch = search; }
    /// The key handle (0: the model's current one) and the layer parameters kept for it.
    void SetKeyHandle(uint64_t keyHandle, const CLayerParameterStack& parameters);
    uint64_t GetKeyHandle() const;
    /// The reading internal form: also the number of bytes the device reported.
    bool ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t size, uint32_t* bytesRead,
                    uint32_t* errorCode);
    /// The code of the last command that failed since the last clear (0: none failed, or none
    /// gave a code), for a caller whose step gives no code of its own (a run that did not start).
    uint32_t GetLastFailureCode() const { return m_lastFailureCode; }
    void ClearLastFailureCode() { m_lastFailureCode = 0; }

private:
    bool Execute(CCommandRoot& command, uint32_t* errorCode);
    // The parameter-entry accesses without the entry: its bytes, read in place or sent.
    bool ReadParameterBytes(uint16_t index, uint8_t subIndex, uint8_t* data, uint32_t length, uint32_t* errorCode);
    bool WriteParameterBytes(uint16_t index, uint8_t subIndex, const uint8_t* data, uint32_t length,
                             uint32_t* errorCode);
    bool FindNodeId(uint16_t& nodeId);
    bool FindLayerParameter(const char* name, void* buffer, uint32_t size) const;
    bool ReadStringEntry(CObjectEntry& entry, uint32_t* errorCode);

    CCommunicationModelInterface* m_communicationModel = nullptr;      // not owned
    CExportImportDeviceSearch* m_deviceSearch = nullptr;               // not owned
    uint64_t m_keyHandle = 0;
    std::unique_ptr<CLayerParameterStack> m_keptParameters;
    std::unique_ptr<CLayerParameterStack> m_overrideParameters;  // none until set
    uint32_t m_lastFailureCode = 0;
};

}  // namespace arvo
