// src/firmware/download/Arvo4FirmwareDownloadMethodFactory.cpp
#include "firmware/download/Arvo4FirmwareDownloadMethodFactory.h"

#include "firmware/download/Arvo4EtherCatModuleInitialFirmwareDownloadMethod.h"
#include "firmware/download/Arvo4FirmwareDownloadMethod.h"
#include "firmware/download/DownloadMessages.h"
#include "platform/UiHook.h"

#include <string>

namespace arvo {

namespace {

constexpr uint16_t k_CanSoftwareVersion = 0x140;
constexpr uint16_t k_EtherCatSoftwareVersion = 0x150;
constexpr uint16_t k_EtherCatWord2101 = 0x120;
constexpr uint16_t k_EtherCatVersionWord = 0x140;

bool IsOneOf(uint32_t id, std::initializer_list<uint32_t> ids)
{
    for (uint32_t allowed : ids)
        if (id == allowed)
            return true;
    return false;
}

}  // namespace

CArvo4FirmwareDownloadMethodFactory::CArvo4FirmwareDownloadMethodFactory()
{
    DeleteAllMethods();
    AddMethod(std::make_unique<CArvo4StandardFirmwareDownloadMethod>());
    AddMethod(std::make_unique<CArvo4RecoveryFirmwareDownloadMethod>());
    AddMethod(std::make_unique<CArvo4InitialFirmwareDownloadMethod>());
    AddMethod(std::make_unique<CArvo4EtherCatModuleInitialFirmwareDownloadMethod>());
}

CArvo4FirmwareDownloadMethodFactory::SCapabilities CArvo4FirmwareDownloadMethodFactory::ReadCapabilities(
    CFirmwareDownloadMethod& method)
{
    SCapabilities capabilities;
    uint16_t software = 0;
    uint16_t hardware = 0;
    uint16_t applicationNumber = 0;
    uint16_t applicationVersion = 0;
    if (!method.ReadDeviceVersion(software, hardware, applicationNumber, applicationVersion))
        return capabilities;
    // Either read may fail: its value stays 0.
    uint16_t versionWord = 0;
    uint16_t second = 0;
    uint16_t third = 0;
    uint16_t fourth = 0;
    if (!method.ReadDeviceVersionEx(versionWord, second, third, fourth))
        versionWord = 0;
    uint16_t word2101 = 0;
    if (!method.ReadVersionValue(word2101))
        word2101 = 0;
    capabilities.can = software == 0 || software >= k_CanSoftwareVersion;
    capabilities.etherCat = (software >= k_EtherCatSoftwareVersion && word2101 >= k_EtherCatWord2101) ||
                            (software == 0 && versionWord >= k_EtherCatVersionWord);
    return capabilities;
}

bool CArvo4FirmwareDownloadMethodFactory::CheckInterface(const std::string& /*packagePath*/, bool showMessage)
{
    uint32_t id = 0;
    CFirmwareDownloadMethod* method = nullptr;
    std::string stack;
    SCapabilities capabilities;
    bool allowed = false;
    if (GetCurrentMethodId(id) && GetCurrentMethod(method) && GetProtocolStackName(stack)) {
        capabilities = ReadCapabilities(*method);
        if (stack == "CANopen") {
            allowed = IsOneOf(id, {1, 2, 3}) && capabilities.can;
        } else if (stack == "EtherCAT-CoE") {
            allowed = IsOneOf(id, {1, 2}) && capabilities.etherCat;
        } else {
            std::string interfaceName;
            allowed = GetInterfaceName(interfaceName) &&
                      (interfaceName == "USB" || (interfaceName == "RS232" && IsOneOf(id, {1, 2, 3, 6})));
        }
    }
    if (!allowed && showMessage) {
        const int hint = capabilities.etherCat ? kMsgConnectToUsbOrEtherCat
                         : capabilities.can    ? kMsgConnectToUsbOrCan
                                               : kMsgConnectToUsb;
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), DownloadMessageText(kMsgNotSupported), {},
                          DownloadMessageText(hint));
    }
    return allowed;
}

}  // namespace arvo
