// src/firmware/FirmwareDownload.h
#pragma once

// One firmware update of a node, as a host asks for it: checks the node and its path, adapts the
// controller it is reached through (the gateway), runs the download manager of the node's family
// with or without the download dialog, and puts the gateway's settings back afterwards.
// CFirmwareDownloadManagerSource gives the family's manager; CFirmwareDownloadManagerTable is the
// source by device name.

#include "core/LayerParameterStack.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

class CCommFirmwareDownloadManager;
class CDownloadClock;
class CFirmwareDownloadManager;
class CCommunicationModelInterface;
class CFirmwareDeviceAccess;

// Makes and deletes the download manager of a node's family.
class CFirmwareDownloadManagerSource {
public:
    virtual ~CFirmwareDownloadManagerSource() = default;

    /// The manager of the key handle's family, or null with the error code set.
    virtual std::unique_ptr<CFirmwareDownloadManager> CreateFirmwareDownloadManager(
        uint64_t keyHandle, const CLayerParameterStack& parameters, int32_t methodId, uint32_t* errorCode) = 0;
    virtual void DeleteFirmwareDownloadManager(std::unique_ptr<CFirmwareDownloadManager> manager) = 0;
};

// The managers by the device name of the key handle, read through the communication model.
class CFirmwareDownloadManagerTable : public CFirmwareDownloadManagerSource {
public:
    using Creator = std::function<std::unique_ptr<CFirmwareDownloadManager>()>;

    explicit CFirmwareDownloadManagerTable(CCommunicationModelInterface* model) : m_model(model) {}

    /// The creator for a device name, compared exactly.
    void SetCreator(const std::string& deviceName, Creator creator);
    /// The model's code when the device name cannot be read; 0x10000010 for a name without
    /// creator.
    std::unique_ptr<CFirmwareDownloadManager> CreateFirmwareDownloadManager(uint64_t keyHandle,
                                                                            const CLayerParameterStack& parameters,
                                                                            int32_t methodId,
                                                                            uint32_t* errorCode) override;
    void DeleteFirmwareDownloadManager(std::unique_ptr<CFirmwareDownloadManager> manager) override;

private:
    CCommunicationModelInterface* m_model;  // not owned
    std::map<std::string, Creator> m_creators;
};

class CFirmwareDownload {
public:
    static constexpr uint32_t k_RaisedFrameTimeout = 25000;

    /// `device` answers the update's own questions to the controllers; it outlives the download.
    explicit CFirmwareDownload(CFirmwareDeviceAccess& device);
    CFirmwareDownload(const CFirmwareDownload&) = delete;
    CFirmwareDownload& operator=(const CFirmwareDownload&) = delete;
    virtual ~CFirmwareDownload();

    void SetDlgModuleFactory(CFirmwareDownloadManagerSource* factory) { m_dlgModuleFactory = factory; }
    void SetCommunicationModel(CCommunicationModelInterface* model) { m_model = model; }
    /// The clock of the download dialog's closing pauses (tests give one that does not wait).
    void SetDialogClock(std::shared_ptr<CDownloadClock> clock) { m_dialogClock = std::move(clock); }

    /// The whole update; errorCode may be null.
    bool UpdateFirmware(uint64_t keyHandle, uint8_t nodeId, const std::string& fileName, int32_t showDialog,
                        int32_t showHistory, int32_t showMessages, uint32_t* errorCode);

    int32_t GetDownloadMethodId() const { return m_downloadMethodId; }

private:
    void SetTarget(uint64_t keyHandle, uint8_t nodeId);
    bool CheckPreconditions(uint32_t* errorCode);
    bool ReadInterfaceName(uint32_t* errorCode);
    bool ReadDeviceName(uint32_t* errorCode);
    bool ReadConnectedDeviceName(uint32_t* errorCode);
    void ResetGatewayCommunication();
    bool CheckDeviceDisabled(uint32_t* errorCode);
    bool CheckGateway(uint32_t* errorCode);
    void DetermineDownloadMethod(uint32_t* errorCode);
    void SetGatewayNodeIds();
    void RaiseInterfaceTimeout();
    bool RunDownloadManager(const std::string& fileName, bool showDialog, bool showHistory, bool showMessages,
                            uint32_t* errorCode);
    bool InitDownloadManager(CFirmwareDownloadManager& manager, uint32_t* errorCode);
    bool RunWithDialog(CFirmwareDownloadManager& manager, const std::string& fileName, bool showHistory,
                       bool showMessages, uint32_t* errorCode);
    bool RunWithoutDialog(CFirmwareDownloadManager& manager, const std::string& fileName, bool showMessages,
                          uint32_t* errorCode);
    void RestoreNodeIds();
    void RestoreInterfaceTimeout();

    uint64_t GetConnectedKeyHandle() const;
    bool HasGatewayKeyHandle() const;
    /// Yes (with the gateway's node id) when the node is reached through the connected controller.
    bool IsReachedThroughGateway(uint8_t& gatewayNodeId);
    /// The frame-timeout object of the connected controller; false when none applies.
    bool FrameTimeoutObject(uint16_t& index) const;
    /// A text object of node 0 of the connected key handle, up to its first zero byte.
    bool ReadConnectedText(uint16_t index, uint32_t maxBytes, std::string& text, uint32_t* errorCode);
    bool ReadConnectedObject(uint16_t index, uint8_t subIndex, void* data, uint32_t size,
                             uint32_t* bytesRead = nullptr);
    bool WriteConnectedObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t size);
    bool ReadDeviceParameter(uint64_t keyHandle, const char* name, uint8_t& value);
    bool WriteDeviceParameter(uint64_t keyHandle, const char* name, uint8_t value);
    /// Writes the parameter and, when it took, notes its old value (the default when unread) to put back.
    bool ChangeDeviceParameter(uint64_t keyHandle, const char* name, uint8_t value);

    // A device parameter the update changed and puts back.
    struct SChangedParameter {
        uint64_t keyHandle = 0;
        const char* name = nullptr;
        uint8_t oldValue = 0;
    };

    uint8_t m_defaultNodeId = 255;  // kept when an old parameter value cannot be read
    int32_t m_downloadMethodId = 1;
    CFirmwareDeviceAccess& m_device;
    CFirmwareDownloadManagerSource* m_dlgModuleFactory = nullptr;  // not owned
    CCommunicationModelInterface* m_model = nullptr;               // not owned
    std::string m_connectedInterfaceName;
    uint64_t m_connectedKeyHandle = 0;
    std::string m_connectedDeviceName;                   // k_Cia301_DeviceName of the connected controller
    std::optional<uint32_t> m_savedFrameTimeout;         // none: nothing to restore (0 is a value)
    uint32_t m_savedFrameTimeoutSize = 0;                // bytes the object was read in
    std::vector<SChangedParameter> m_changedParameters;  // in the order they were changed
    uint64_t m_keyHandle = 0;
    std::string m_deviceName;
    uint8_t m_nodeId = 0;
    CLayerParameterStack m_layerParameters;  // device layer: "NodeId" of the target
    std::shared_ptr<CDownloadClock> m_dialogClock;
};

}  // namespace arvo
