// src/interface/GatewayTwinCATToTwinCatAdsLib.h
#pragma once

// The driver gateway of the "TwinCAT" interface's ports: carries "writeTwinCatFrame" and
// "readTwinCatFrame" to the ADS handle as write and read requests, and makes, lists and removes
// the port names of the interface's ADS list. Without an ADS client library every operation that
// reaches the handle fails: names can be made and listed, but no port opens.

#include "drivers/QorTwinCatHndl.h"
#include "interface/GatewayIToDrv.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CTwinCatAdsHandling;

class CGatewayTwinCATToTwinCatAdsLib : public CGatewayIToDrv {
public:
    CGatewayTwinCATToTwinCatAdsLib();
    ~CGatewayTwinCATToTwinCatAdsLib() override;

    /// This gateway's settings, no handler.
    std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const override;
    /// Runs "writeTwinCatFrame" and "readTwinCatFrame"; false otherwise.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;
    /// Keeps the handler only when it is the ADS list; true.
    bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler) override;
    /// The ADS list's names into the port-name list; true when there was one.
    bool InitDeviceInfos() override;
    /// Makes the next name of the ADS list (the given one is not used); the port-name list stays.
    bool AddPortName(const std::string& portName) override;
    /// Removes the name from the ADS list; false in every case.
    bool RemovePortName(const std::string& portName) override;
    bool OpenPort(const std::string& portName, CErrorInfo* errorInfo) override;
    bool ClosePort(CErrorInfo* errorInfo) override;
    bool ResetPort(CErrorInfo* errorInfo) override;
    /// A name of the port-name list in any letter case.
    bool AcceptsPortName(const std::string& portName) const override;
    /// The ADS list's names; false without handler or names.
    bool GetPortNames(std::vector<std::string>* portNames, CErrorInfo* errorInfo) const override;
    /// Stores both values; the handle is not called.
    bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
    bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo) override;

    const CQorTwinCatHndl& GetHandle() const { return m_handle; }

    /// The ADS index offset: the index's low 16 bits above the sub-index's low 8 bits.
    static uint32_t MakeIndexOffset(uint32_t index, uint32_t subIndex);

private:
    bool RunWriteFrame(CCommandRoot& command);
    bool RunReadFrame(CCommandRoot& command);

    CQorTwinCatHndl m_handle;
    CTwinCatAdsHandling* m_handler = nullptr;  // the interface manager's, not owned
};

}  // namespace arvo
