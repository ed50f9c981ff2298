/*
 * Keeps one replaceable creator per dialog kind for the whole process and makes dialogs through
 * it. The Set functions swap a creator in and hand back the old one; the Create functions copy the
 * current creator under the lock and call the copy after releasing it. One mutex guards the three
 * slots.
 */
#include "ui/model/OpenDialogs.h"

#include <mutex>
#include <utility>

namespace arvo {

namespace {

struct CreatorSlots {
    std::mutex mutex;
    COpenDialogs::DeviceDialogCreator device;
    COpenDialogs::NodeDialogCreator node;
    COpenDialogs::SubDeviceDialogCreator subDevice;
};

CreatorSlots& GetCreatorSlots()
{
    // Built on first use, so a creator can be installed even while other static objects are still
    // being initialised.
    static CreatorSlots slots;
    return slots;
}

// Returns a copy, so a creator that is replaced during its own call stays alive, and one that
// installs another creator does not block on the mutex.
template <class Creator>
Creator ReadCreator(Creator CreatorSlots::*slot)
{
    CreatorSlots& slots = GetCreatorSlots();
    std::lock_guard<std::mutex> guard(slots.mutex);
    return slots.*slot;
}

// The old creator leaves by return value, so the caller can put it back later.
template <class Creator>
Creator ReplaceCreator(Creator CreatorSlots::*slot, Creator creator)
{
    CreatorSlots& slots = GetCreatorSlots();
    std::lock_guard<std::mutex> guard(slots.mutex);
    return std::exchange(slots.*slot, std::move(creator));
}

}  // namespace

CDeviceSettings::CDeviceSettings()
{
    // A blank is not an empty name: the "Open Device" lists skip empty names but would show this
    // one.
    m_names.fill(" ");
}

void CDeviceSettings::SetNames(std::string virtualDeviceName, std::string deviceName, std::string protocolStackName,
                               std::string interfaceName, std::string portName)
{
    m_names = {std::move(virtualDeviceName), std::move(deviceName), std::move(protocolStackName),
               std::move(interfaceName), std::move(portName)};
}

COpenDeviceDlgInterface::~COpenDeviceDlgInterface() = default;
COpenNodeDlgInterface::~COpenNodeDlgInterface() = default;
COpenSubDeviceDlgInterface::~COpenSubDeviceDlgInterface() = default;

std::unique_ptr<COpenDeviceDlgInterface> COpenDialogs::CreateOpenDeviceDlg(CVirtualCommandSet_ManagerBase* manager)
{
    DeviceDialogCreator creator = ReadCreator(&CreatorSlots::device);
    // Calling an empty std::function would throw, so a missing creator becomes a null dialog.
    return creator ? creator(manager) : nullptr;
}

std::unique_ptr<COpenNodeDlgInterface> COpenDialogs::CreateOpenNodeDlg(NodeDialog kind,
                                                                       CVirtualCommandSet_ManagerBase* manager)
{
    NodeDialogCreator creator = ReadCreator(&CreatorSlots::node);
    return creator ? creator(kind, manager) : nullptr;
}

std::unique_ptr<COpenSubDeviceDlgInterface> COpenDialogs::CreateOpenSubDeviceDlg(CVirtualCommandSet_ManagerBase* manager)
{
    SubDeviceDialogCreator creator = ReadCreator(&CreatorSlots::subDevice);
    return creator ? creator(manager) : nullptr;
}

COpenDialogs::DeviceDialogCreator COpenDialogs::SetOpenDeviceDlgCreator(DeviceDialogCreator creator)
{
    return ReplaceCreator(&CreatorSlots::device, std::move(creator));
}

COpenDialogs::NodeDialogCreator COpenDialogs::SetOpenNodeDlgCreator(NodeDialogCreator creator)
{
    return ReplaceCreator(&CreatorSlots::node, std::move(creator));
}

COpenDialogs::SubDeviceDialogCreator COpenDialogs::SetOpenSubDeviceDlgCreator(SubDeviceDialogCreator creator)
{
    return ReplaceCreator(&CreatorSlots::subDevice, std::move(creator));
}

}  // namespace arvo
