// src/firmware/download/Arvo4EtherCatModuleInitialFirmwareDownloadMethod.h
#pragma once

// The ARVO4 download method of the EtherCAT card (id 6): brings the card image "EcatmCode.qsd" of
// the package into the card's processor through its serial boot loader on the RS232 line, section
// list by section list (static, boot, program and, when merging it into the firmware changed
// nothing, the slave information data).

#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/download/StBootloader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArvo4EtherCatModuleInitialFirmwareDownloadMethod : public CFirmwareDownloadMethod {
public:
    static constexpr uint32_t k_MethodId = 6;
    static constexpr uint32_t k_FirmwareSubFile = 0x10201;
    static constexpr uint32_t k_SlaveInformationSubFile = 0x10203;
    static constexpr const char* k_CardImageStream = "EcatmCode.qsd";
    static constexpr const char* k_SlaveInformationBlockName = "SII Data";

    CArvo4EtherCatModuleInitialFirmwareDownloadMethod();
    ~CArvo4EtherCatModuleInitialFirmwareDownloadMethod() override;

    uint32_t Run() override;
    bool SetCommunication(CFirmwareDownloadCommunication* communication) override;
    bool CheckPreconditions() override;
    /// Never chosen by the device's state.
    bool CheckDeviceState() override;
    bool SetSerialNumber(uint64_t serialNumber) override;
    bool ReadSerialNumber(uint64_t& serialNumber) override;
    bool GetSerialNumber(uint64_t& serialNumber) override;
    bool LoadFirmwareFiles(const std::string& packagePath, bool showMessages) override;
    bool CheckHardwareVersion(const std::string& packagePath, bool flag) override;
    bool DetermineDownloadMode(const std::string& packagePath) override;
    bool ReadDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                           uint16_t& applicationVersion) override;
    bool ReadDeviceVersionEx(uint16_t& first, uint16_t& second, uint16_t& third, uint16_t& fourth) override;
    bool ReadVersionValue(uint16_t& value) override;
    bool ReservedOperation() override;

    CEtherCatModuleImage* GetModuleImage() const { return m_moduleImage.get(); }

private:
    // The section lists of one download, in download order.
    struct SSectionLists {
        FlashBlockList staticBlocks;
        FlashBlockList bootBlocks;
        FlashBlockList programBlocks;
        FlashBlockList slaveInformation;
        bool mergeChanged = false;
    };

    bool Download();
    bool LoadCardImage();
    bool CollectLists(SSectionLists& lists);
    bool AddProgressTotals(const SSectionLists& lists);
    /// The worker's running test as the boot loader reads it; a stop also marks the state.
    uint32_t KeepRunning();
    void MarkStopped(uint32_t keepRunning);

    std::unique_ptr<CEtherCatModuleImage> m_moduleImage;
    uint64_t m_serialNumber = 0;  // written into the card image before the download
};

}  // namespace arvo
