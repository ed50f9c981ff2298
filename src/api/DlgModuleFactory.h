// src/api/DlgModuleFactory.h
#pragma once

// The second top object of the library, behind the exports that run a whole procedure with
// dialogs (parameter export and import, firmware update, the recorder dialogs): it checks that the
// node behind a key handle is the device the key handle was opened for, picks the per-family
// objects by device name, and keeps the library's one recorder dialog manager. Built on first use
// with the module factory, which it keeps alive; released with it.

#include "firmware/FirmwareDownload.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace arvo {

class CApplicationAdjustment;
class CFirmwareDownloadManager;
class CLayerParameterStack;
class CModuleFactory;
class CParameterExportImportManager;
class CRecorderCmdDlgManager;
class CRecorderCmdManager;
class CVirtualDeviceCommunicationModelBase;

class CDlgModuleFactory : public CFirmwareDownloadManagerSource {
public:
    /// Bytes of the manufacturer device name tried in turn.
    static constexpr uint32_t k_DeviceNameReads[] = {5, 4, 3};

    CDlgModuleFactory();
    CDlgModuleFactory(const CDlgModuleFactory&) = delete;
    CDlgModuleFactory& operator=(const CDlgModuleFactory&) = delete;
    /// Deletes the recorder dialog manager and every adjustment still listed.
    ~CDlgModuleFactory() override;

    /// Takes the module factory's model and its recorder command manager for the key handle, then
    /// creates the recorder dialog manager bound to both.
    void Init(std::shared_ptr<CModuleFactory> moduleFactory, uint64_t keyHandle);

    void CreateRecorderCmdDlgManager(uint64_t keyHandle);
    void DeleteRecorderCmdDlgManager();
    CRecorderCmdDlgManager* GetRecorderCmdDlgManager() const { return m_recorderCmdDlgManager.get(); }
    CVirtualDeviceCommunicationModelBase* GetCommunicationModel() const { return m_model; }
    CModuleFactory* GetModuleFactory() const { return m_moduleFactory.get(); }

    /// The family's firmware download manager after the device-name check (an "ARVO2" in download
    /// mode 2 goes on after a failed check, with the check's code kept); null, with
    /// 0x10000010, for a family without one.
    std::unique_ptr<CFirmwareDownloadManager> CreateFirmwareDownloadManager(uint64_t keyHandle,
                                                                            const CLayerParameterStack& stack,
                                                                            int32_t downloadMode,
                                                                            uint32_t* errorCode) override;
    void DeleteFirmwareDownloadManager(std::unique_ptr<CFirmwareDownloadManager> manager) override;
    std::unique_ptr<CFirmwareDownloadManager> CreateFirmwareDownloadManagerByName(const std::string& deviceName);

    /// A manager ready for one parameter export or import on the key handle's node, after the
    /// device-name check: model, key handle with the node, the family's factory and adjustment
    /// (listed here until DeleteExportImportManager). Null without a model (no code), with the
    /// check's code, or with 0x10000001 for a family without adjustment.
    std::unique_ptr<CParameterExportImportManager> CreateExportImportManager(uint64_t keyHandle,
                                                                             const CLayerParameterStack& stack,
                                                                             uint32_t* errorCode);
    /// Unlists the manager's adjustment and deletes both.
    void DeleteExportImportManager(std::unique_ptr<CParameterExportImportManager> manager);
    /// Gives the manager the key handle's device name, its fieldbus and a listed adjustment.
    bool PrepareExportImportManager(uint64_t keyHandle, const CLayerParameterStack& stack,
                                    CParameterExportImportManager& manager);
    /// Tells the adjustment which description kind the fieldbus wants: the object dictionary,
    /// or the slave information on "EtherCAT-CoE".
    static void SetAdjustmentFieldbus(CApplicationAdjustment* adjustment, const std::string& protocolStackName);

    /// The family's application adjustment by the device name; null for other families or
    /// without a model.
    std::unique_ptr<CApplicationAdjustment> CreateApplicationAdjustment(const std::string& deviceName) const;
    /// Lists the manager's adjustment; false (the adjustment is deleted) when it has one already.
    bool AddApplicationAdjustment(const CParameterExportImportManager* manager,
                                  std::unique_ptr<CApplicationAdjustment> adjustment);
    std::unique_ptr<CApplicationAdjustment> RemoveApplicationAdjustment(const CParameterExportImportManager* manager);
    void DeleteApplicationAdjustment(const CParameterExportImportManager* manager);
    size_t GetAdjustmentCount() const;

    /// Whether the node's manufacturer device name (k_Cia301_DeviceName, read with 5, 4, then 3 bytes)
    /// is the key handle's device name, byte for byte ("ORBIK" also passes on an "ARVO4").
    /// Failure: the model's or last read's code, or 0x10000005.
    bool CheckDeviceName(uint64_t keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode);
    bool GetDeviceName(uint64_t keyHandle, std::string* name, uint32_t* errorCode);
    bool ReadManufacturerDeviceName(uint64_t keyHandle, const CLayerParameterStack& stack, uint32_t byteCount,
                                    std::string* name, uint32_t* errorCode);
    /// "EtherCAT-CoE" when object 0x2010 holds 2, else "CANopen"; the read's result.
    bool GetFieldbusProtocolStackName(uint64_t keyHandle, const CLayerParameterStack& stack, std::string* name);
    /// Reads an object through the application-layer GetObject on the key handle and node.
    bool ReadObject(uint64_t keyHandle, const CLayerParameterStack& stack, uint16_t index, uint8_t subIndex,
                    void* data, uint32_t bytesToRead, uint32_t* errorCode);

private:
    std::shared_ptr<CModuleFactory> m_moduleFactory;             // kept alive while this exists
    CVirtualDeviceCommunicationModelBase* m_model = nullptr;     // the module factory's
    CRecorderCmdManager* m_recorderCmdManager = nullptr;         // the module factory's, may be null
    std::unique_ptr<CRecorderCmdDlgManager> m_recorderCmdDlgManager;
    mutable std::mutex m_adjustmentsLock;  // the parameter exports of several threads share the table
    std::map<const CParameterExportImportManager*, std::unique_ptr<CApplicationAdjustment>> m_adjustments;
};

}  // namespace arvo
