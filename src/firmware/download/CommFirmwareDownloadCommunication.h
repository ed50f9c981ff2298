// src/firmware/download/CommFirmwareDownloadCommunication.h
#pragma once

// The download communication on the communication model and one application-layer key handle
// (the model's current one while none is stored). Raw bytes travel only over "RS232" here; the
// families' adapters add USB.

#include "firmware/download/FirmwareDownloadCommunication.h"

#include <memory>

namespace arvo {

class CInterfaceManager;
class CLayerParameterStack;
class CCommunicationModelInterface;

class CCommFirmwareDownloadCommunication : public CFirmwareDownloadCommunication {
public:
    CCommFirmwareDownloadCommunication();
    CCommFirmwareDownloadCommunication(const CCommFirmwareDownloadCommunication&) = delete;
    CCommFirmwareDownloadCommunication& operator=(const CCommFirmwareDownloadCommunication&) = delete;
    ~CCommFirmwareDownloadCommunication() override;

    bool GetInterfaceName(std::string& name) override;
    bool GetProtocolStackName(std::string& name) override;
    uint64_t GetKeyHandle() override;
    bool GetGatewayInterfaceName(std::string& name) override;
    uint64_t GetGatewayKeyHandle() override;
    bool IsRS232() override;
    bool IsUSB() override;
    bool GetBaudrate(uint32_t& baudrate) override;
    bool SetBaudrate(uint32_t baudrate) override;
    bool GetTimeout(uint32_t& timeoutMs) override;
    bool SetTimeout(uint32_t timeoutMs) override;
    bool GetPortMode(uint16_t& mode) override;
    bool SetPortMode(uint16_t mode) override;
    bool ReadByte(uint8_t& value, uint32_t* errorCode) override;
    bool ReadData(void* buffer, uint32_t count, uint32_t* errorCode) override;
    bool WriteByte(uint8_t value, uint32_t* errorCode) override;
    bool WriteData(const void* buffer, uint32_t count, uint32_t* errorCode) override;

    void SetCommunicationModel(CCommunicationModelInterface* model) { m_model = model; }
    CCommunicationModelInterface* GetCommunicationModel() const { return m_model; }
    /// Stores the key handle and a copy of the target's layer parameters.
    void SetKeyHandle(uint64_t keyHandle, const CLayerParameterStack& parameters);
    const CLayerParameterStack& GetLayerParameters() const { return *m_layerParameters; }

private:
    bool GetSettings(uint32_t& baudrate, uint32_t& timeoutMs);
    // The interface manager and interface-layer handle below the key handle.
    bool FindInterfaceLayer(CInterfaceManager*& manager, uint64_t& handle);

    std::unique_ptr<CLayerParameterStack> m_layerParameters;  // "NodeId", "GatewayNodeId"
    CCommunicationModelInterface* m_model = nullptr;
    uint64_t m_keyHandle = 0;  // 0: the model's current key handle
};

}  // namespace arvo
