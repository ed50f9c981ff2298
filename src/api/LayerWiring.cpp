// src/api/LayerWiring.cpp
#include "api/LayerWiring.h"

#include "core/CreatorRegistry.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "dcs/DeviceCommandSetManagerLinkAdapter.h"
#include "dcs/LowerLayerFactory.h"
#include "ethercat/dcs_ps/GatewayArvo3ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayArvo4ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayPeliraToEtherCAT.h"
#include "ethercat/ps_i/GatewayEtherCATToSocket.h"
#include "ethercat/ps_i/GatewayEtherCATToTwinCAT.h"
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV1.h"
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvoToCANopen.h"
#include "gateways/dcs_ps/GatewayArvoToDravoSerialV1.h"
#include "gateways/dcs_ps/GatewayBrel2ToCANopen.h"
#include "gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayBrelToCANopen.h"
#include "gateways/dcs_ps/GatewayBrelToInfoteamSerial.h"
#include "gateways/dcs_ps/GatewayPeliraToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayVoskToCANopen.h"
#include "gateways/dcs_ps/GatewayVoskToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayYelvoToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayZeltaToDravoSerialV2.h"
#include "gateways/ps_dcs/GatewayCANopenToArvo.h"
#include "gateways/ps_dcs/GatewayCANopenToArvo2.h"
#include "gateways/ps_dcs/GatewayCANopenToArvo4.h"
#include "gateways/ps_dcs/GatewayCANopenToBrel.h"
#include "gateways/ps_dcs/GatewayCANopenToBrel2.h"
#include "gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h"
#include "gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h"
#include "gateways/vcs_dcs/arvo3/GatewayAxisToArvo3.h"
#include "gateways/vcs_dcs/arvo3/GatewayControllerToArvo3.h"
#include "gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h"
#include "gateways/vcs_dcs/arvo4/GatewayAxisToArvo4.h"
#include "gateways/vcs_dcs/arvo4/GatewayControllerToArvo4.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.h"
#include "gateways/vcs_dcs/brel/GatewayDriveToBrel.h"
#include "gateways/vcs_dcs/brel/GatewayPlcToBrel.h"
#include "gateways/vcs_dcs/brel2/GatewayPlcToBrel2.h"
#include "gateways/vcs_dcs/pelira/GatewayAxisToPelira.h"
#include "gateways/vcs_dcs/pelira/GatewayControllerToPelira.h"
#include "gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.h"
#include "gateways/vcs_dcs/vosk/GatewayAxisToVosk.h"
#include "gateways/vcs_dcs/vosk/GatewayControllerToVosk.h"
#include "gateways/vcs_dcs/vosk/GatewayControllerToYelvo.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToVosk.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToYelvo.h"
#include "gateways/vcs_dcs/zelta/GatewayServoToZelta.h"
#include "interface/DriverGatewayFactory.h"
#include "interface/GatewayIPCToNamedPipe.h"
#include "interface/GatewayIXXATtoVCIV2.h"
#include "interface/GatewayIXXATtoVCIV4.h"
#include "interface/GatewayKvaserToKvaserCanLib.h"
#include "interface/GatewayNItoNiCanLib.h"
#include "interface/GatewayNItoNiXnetLib.h"
#include "interface/GatewayRS232ToWin32.h"
#include "interface/GatewaySocketToSocketLib.h"
#include "interface/GatewayTwinCATToTwinCatAdsLib.h"
#include "interface/GatewayUSBToFtd2xxDrv.h"
#include "interface/GatewayUSBToHidDrv.h"
#include "interface/GatewayUSBToMcpDrv.h"
#include "interface/GatewayVectorToXLDrvLib.h"
#include "platform/UiHook.h"
#include "platform/UiLibrary.h"
#include "ps/DeviceCommandSetManagerLink.h"
#include "ps/GatewayCANopenToI.h"
#include "ps/GatewayCANopenToVendors.h"
#include "ps/GatewayDravoSerialV1ToRS232.h"
#include "ps/GatewayDravoSerialV2ToIPC.h"
#include "ps/GatewayDravoSerialV2ToRS232.h"
#include "ps/GatewayDravoSerialV2ToUSB.h"
#include "ps/GatewayInfoteamSerialToRS232.h"
#include "ps/InterfacePlugInManager.h"
#include "ps/ProtocolGatewayFactory.h"
#include "ps/ProtocolStackManagerBase.h"
#include "platform/UiHook.h"
#include "ui/model/DragSourceView.h"
#include "ui/model/MessageDialog.h"
#include "ui/model/OpenDeviceDlg.h"
#include "ui/model/OpenNodeDlg.h"
#include "ui/model/OpenSubDeviceDlg.h"
#include "ui/model/SearchCommunicationWholeCanIdRangeDlg.h"
#include "ui/model/SearchDialogs.h"
#include "ui/model/SearchSubCommunicationDlg.h"
#include "ui/model/ShowFileContentDlg.h"
#include "ui/model/ShowHtmlFileContentDlg.h"
#include "vcs/GatewayFactory_VCS.h"

#include <memory>
#include <mutex>
#include <string_view>

namespace arvo {

namespace {

// Installs the creator and puts back whatever the slot held before, when it held something.
template <class Slot, class Creator>
void InstallUnlessFilled(Slot install, Creator creator)
{
    auto previous = install(std::move(creator));
    if (previous) {
        install(std::move(previous));
    }
}

// Installs the creator of one gateway class where the name has none yet: a test's stand-in,
// installed before the model was built, stays in place.
template <class TGateway, class TCreator>
void Install(CCreatorRegistry<TCreator>& creators, std::string_view className)
{
    // False only when a stand-in is in place already, which is what a test asked for.
    (void)creators.Fill(className, TCreator([] { return std::make_unique<TGateway>(); }));
}

// Each seam below gets one line per gateway class, in the form
//     Install<CGatewayDrive2ToArvo4>(CGatewayFactory_VCS::Creators(), "CGatewayDrive2ToArvo4");
// A class that is built but not installed here is dropped by the linker and never made.

// Application-to-device gateways (src/gateways/vcs_dcs/<family>/), by the names virtual devices ask for.
void InstallApplicationGateways()
{
    auto& creators = CGatewayFactory_VCS::Creators();
    Install<CGatewayDrive2ToArvo4>(creators, "CGatewayDrive2ToArvo4");
    Install<CGatewayDrive2ToOrbik>(creators, "CGatewayDrive2ToOrbik");
    Install<CGatewayDrive3ToArvo3>(creators, "CGatewayDrive3ToArvo3");
    Install<CGatewayDrive3ToArvo4>(creators, "CGatewayDrive3ToArvo4");
    Install<CGatewayDrive3ToOrbik>(creators, "CGatewayDrive3ToOrbik");
    Install<CGatewayDriveToArvo>(creators, "CGatewayDriveToArvo");
    Install<CGatewayDrive2ToArvo>(creators, "CGatewayDrive2ToArvo");
    Install<CGatewayDrive2ToArvo2>(creators, "CGatewayDrive2ToArvo2");
    Install<CGatewayDrive2ToVosk>(creators, "CGatewayDrive2ToVosk");
    Install<CGatewayDrive2ToYelvo>(creators, "CGatewayDrive2ToYelvo");
    Install<CGatewayDrive3ToVosk>(creators, "CGatewayDrive3ToVosk");
    Install<CGatewayDrive3ToYelvo>(creators, "CGatewayDrive3ToYelvo");
    Install<CGatewayServoToZelta>(creators, "CGatewayServoToZelta");
    Install<CGatewayDrive3ToPelira>(creators, "CGatewayDrive3ToPelira");
    Install<CGatewayDriveToBrel>(creators, "CGatewayDriveToBrel");
    Install<CGatewayPlcToBrel>(creators, "CGatewayPlcToBrel");
    Install<CGatewayControllerToArvo3>(creators, "CGatewayControllerToArvo3");
    Install<CGatewayControllerToArvo4>(creators, "CGatewayControllerToArvo4");
    Install<CGatewayControllerToVosk>(creators, "CGatewayControllerToVosk");
    Install<CGatewayControllerToYelvo>(creators, "CGatewayControllerToYelvo");
    Install<CGatewayControllerToPelira>(creators, "CGatewayControllerToPelira");
    Install<CGatewayAxisToArvo3>(creators, "CGatewayAxisToArvo3");
    Install<CGatewayAxisToArvo4>(creators, "CGatewayAxisToArvo4");
    Install<CGatewayAxisToVosk>(creators, "CGatewayAxisToVosk");
    Install<CGatewayAxisToPelira>(creators, "CGatewayAxisToPelira");
    Install<CGatewayPlc2ToBrel2>(creators, "CGatewayPlc2ToBrel2");
}

// Device-to-protocol gateways (src/gateways/dcs_ps/), by the names of the device families' stacks.
void InstallDeviceGateways()
{
    auto& creators = CLowerLayerFactory::GatewayCreators();
    Install<CGatewayArvo4ToDravoSerialV2>(creators, "CGatewayArvo4ToDravoSerialV2");
    Install<CGatewayArvoToCANopen>(creators, "CGatewayArvoToCANopen");
    Install<CGatewayArvo2ToCANopen>(creators, "CGatewayArvo2ToCANopen");
    Install<CGatewayArvo4ToCANopen>(creators, "CGatewayArvo4ToCANopen");
    Install<CGatewayVoskToCANopen>(creators, "CGatewayVoskToCANopen");
    Install<CGatewayYelvoToCANopen>(creators, "CGatewayYelvoToCANopen");
    Install<CGatewayBrelToCANopen>(creators, "CGatewayBrelToCANopen");
    Install<CGatewayBrelToInfoteamSerial>(creators, "CGatewayBrelToInfoteamSerial");
    Install<CGatewayBrel2ToDravoSerialV2>(creators, "CGatewayBrel2ToDravoSerialV2");
    Install<CGatewayBrel2ToCANopen>(creators, "CGatewayBrel2ToCANopen");
    Install<CGatewayArvoToDravoSerialV1>(creators, "CGatewayArvoToDravoSerialV1");
    Install<CGatewayArvo2ToDravoSerialV1>(creators, "CGatewayArvo2ToDravoSerialV1");
    Install<CGatewayArvo2ToDravoSerialV2>(creators, "CGatewayArvo2ToDravoSerialV2");
    Install<CGatewayArvo3ToDravoSerialV2>(creators, "CGatewayArvo3ToDravoSerialV2");
    Install<CGatewayZeltaToDravoSerialV2>(creators, "CGatewayZeltaToDravoSerialV2");
    Install<CGatewayPeliraToDravoSerialV2>(creators, "CGatewayPeliraToDravoSerialV2");
    Install<CGatewayVoskToDravoSerialV2>(creators, "CGatewayVoskToDravoSerialV2");
    Install<CGatewayYelvoToDravoSerialV2>(creators, "CGatewayYelvoToDravoSerialV2");
    Install<CGatewayArvo3ToEtherCAT>(creators, "CGatewayArvo3ToEtherCAT");
    Install<CGatewayPeliraToEtherCAT>(creators, "CGatewayPeliraToEtherCAT");
    Install<CGatewayArvo4ToEtherCAT>(creators, "CGatewayArvo4ToEtherCAT");
}

// Protocol-stack gateways: framing to an interface (src/ps/) and reverse to a device
// (src/gateways/ps_dcs/).
void InstallProtocolGateways()
{
    auto& framing = CProtocolGatewayFactory::InterfaceGatewayCreators();
    Install<CGatewayDravoSerialV2ToRS232>(framing, k_GatewayDravoSerialV2ToRS232);
    Install<CGatewayDravoSerialV2ToUSB>(framing, k_GatewayDravoSerialV2ToUSB);
    Install<CGatewayDravoSerialV2ToIPC>(framing, k_GatewayDravoSerialV2ToIPC);
    Install<CGatewayCANopenToI>(framing, k_GatewayCANopenToI);
    Install<CGatewayCANopenToNI>(framing, k_GatewayCANopenToNI);
    Install<CGatewayCANopenToIXXAT>(framing, k_GatewayCANopenToIXXAT);
    Install<CGatewayCANopenToVector>(framing, k_GatewayCANopenToVector);
    Install<CGatewayCANopenToKvaser>(framing, k_GatewayCANopenToKvaser);
    Install<CGatewayDravoSerialV1ToRS232>(framing, k_GatewayDravoSerialV1ToRS232);
    Install<CGatewayInfoteamSerialToRS232>(framing, k_GatewayInfoteamSerialToRS232);
    Install<CGatewayEtherCATToSocket>(framing, k_GatewayEtherCATToSocket);
    Install<CGatewayEtherCATToTwinCAT>(framing, k_GatewayEtherCATToTwinCAT);
    auto& reverse = CProtocolGatewayFactory::DeviceGatewayCreators();
    Install<CGatewayCANopenToArvo>(reverse, k_GatewayCANopenToArvo);
    Install<CGatewayCANopenToArvo2>(reverse, k_GatewayCANopenToArvo2);
    Install<CGatewayCANopenToArvo4>(reverse, k_GatewayCANopenToArvo4);
    Install<CGatewayCANopenToBrel>(reverse, k_GatewayCANopenToBrel);
    Install<CGatewayCANopenToBrel2>(reverse, k_GatewayCANopenToBrel2);
}

// Driver gateways (src/interface/, over the handles of src/drivers/), by the driver names of the
// interface kinds.
void InstallDriverGateways()
{
    auto& makers = CDriverGatewayFactory::Makers();
    Install<CGatewayVectorToXLDrvLib>(makers, "XL Driver");
    Install<CGatewayKvaserToKvaserCanLib>(makers, "Kvaser CAN");
    Install<CGatewayNItoNiXnetLib>(makers, "NI XNET");
    Install<CGatewayNItoNiCanLib>(makers, "NI CAN");
    Install<CGatewayIXXATtoVCIV4>(makers, "VCI4");
    Install<CGatewayIXXATtoVCIV3>(makers, "VCI3");
    Install<CGatewayIXXATtoVCIV2>(makers, "VCI2");
    Install<CGatewayRS232ToWin32>(makers, "RS232");
    Install<CGatewayUSBToFtd2xxDrv>(makers, "FTD2xx");
    Install<CGatewayUSBToHidDrv>(makers, "HID");
    Install<CGatewayUSBToMcpDrv>(makers, "MCP");
    Install<CGatewaySocketToSocketLib>(makers, "SocketLib");
    Install<CGatewayIPCToNamedPipe>(makers, "NAMED PIPE");
    Install<CGatewayTwinCATToTwinCatAdsLib>(makers, "TwinCAT ADS");
}

// The message box and the open dialogs of the user interface.
void InstallDialogs()
{
    InstallUnlessFilled(&SetMessageDialogHandler, MessageDialogHandler([](int kind, const MessageDialogText& text) {
                            return ShowMessageBox(kind, text);
                        }));
    InstallUnlessFilled(&SetTextViewerHandler, TextViewerHandler(&ShowTextInViewer));
    InstallUnlessFilled(&SetWaitCursorHandler, WaitCursorHandler(&ShowWaitCursorInViews));
    InstallUnlessFilled(&SetHtmlViewerHandler, HtmlViewerHandler(&ShowHtmlInViewer));
    InstallUnlessFilled(&SetDragSourceHandler, DragSourceHandler(&RunDragInView));
    InstallUnlessFilled(&COpenDialogs::SetOpenDeviceDlgCreator,
                        COpenDialogs::DeviceDialogCreator(
                            [](CVirtualCommandSet_ManagerBase*) { return std::make_unique<COpenDeviceDlg>(); }));
    InstallUnlessFilled(&COpenDialogs::SetOpenNodeDlgCreator,
                        COpenDialogs::NodeDialogCreator([](COpenDialogs::NodeDialog kind, CVirtualCommandSet_ManagerBase*)
                                                            -> std::unique_ptr<COpenNodeDlgInterface> {
                            if (kind == COpenDialogs::NodeDialog::Plc)
                                return std::make_unique<COpenPlcDlg>();
                            return std::make_unique<COpenDriveDlg>();
                        }));
    InstallUnlessFilled(&COpenDialogs::SetOpenSubDeviceDlgCreator,
                        COpenDialogs::SubDeviceDialogCreator(
                            [](CVirtualCommandSet_ManagerBase*) { return std::make_unique<COpenSubDeviceDlg>(); }));
    InstallUnlessFilled(&CSearchDialogs::SetCreator,
                        CSearchDialogs::Creator([](CSearchDialogs::Kind kind) -> std::unique_ptr<CSearchDialogInterface> {
                            if (kind == CSearchDialogs::Kind::WholeCanIdRange)
                                return std::make_unique<CSearchCommunicationWholeCanIdRangeDlg>();
                            return std::make_unique<CSearchCommunicationDlg>();
                        }));
    InstallUnlessFilled(&CSearchDialogs::SetSubCreator, CSearchDialogs::SubCreator([] {
                            return std::unique_ptr<CSubSearchDialogInterface>(std::make_unique<CSearchSubCommunicationDlg>());
                        }));
}

}  // namespace

void InstallLayerWiring()
{
    // Several models may be built at once; the check-and-fill of one slot must not interleave.
    static std::mutex wiringMutex;
    std::lock_guard<std::mutex> guard(wiringMutex);
    InstallUnlessFilled(&CDeviceCommandSetManagerFactory::SetCreator,
                        CDeviceCommandSetManagerFactory::Creator(&CDeviceCommandSetManagerFactory::CreateRealManager));
    InstallUnlessFilled(
        &CLowerLayerFactory::SetProtocolStackManagerCreator,
        CLowerLayerFactory::ProtocolStackManagerCreator(&CLowerLayerFactory::CreateRealProtocolStackManager));
    InstallUnlessFilled(&CDeviceCommandSetManagerLink::SetCreator,
                        CDeviceCommandSetManagerLink::Creator(&CDeviceCommandSetManagerLinkAdapter::Create));
    InstallUnlessFilled(&CStackPlugInManager::SetCreator, CStackPlugInManager::Creator([](CProtocolStackBase& owner) {
                            return std::make_unique<CInterfacePlugInManager>(owner);
                        }));
    InstallApplicationGateways();
    InstallDeviceGateways();
    InstallProtocolGateways();
    InstallDriverGateways();
    InstallDialogs();
}

}  // namespace arvo
