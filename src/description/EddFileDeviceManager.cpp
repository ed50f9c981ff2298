// src/description/EddFileDeviceManager.cpp
// The "DeviceManager" part of a description: the frame that reads its branches in a fixed order
// and the user level list.
#include "description/CtoConfiguration.h"
#include "description/DeviceErrors.h"
#include "description/DeviceManager.h"
#include "description/EddFile.h"
#include "description/EddProgressWindow.h"
#include "description/EdsDevice.h"
#include "description/EsiDevice.h"
#include "description/InputsOutputs.h"
#include "description/Labels.h"
#include "description/ParameterCommError.h"
#include "description/SecretText.h"
#include "description/UserLevels.h"

#include <string>

namespace arvo {

namespace {

// Replaces the target list's members by clones of the source's, in order.
template <typename List>
void ReplaceByClones(List& target, const List& source)
{
    // The target ends up with just the clones. It must not be the same list as the source, since
    // clearing it would leave nothing to clone.
    target.clear();
    for (const auto& member : source) {
        target.push_back(member->Clone());
    }
}

}  // namespace

// Each branch is read into a local object and then handed to the matching part of the manager, if
// the manager has that part. Reading does not depend on the part being there, so the calls below
// run in the same order for any non-null manager. The cursor has to be back on "DeviceManager"
// after each branch, because the next one is looked up from there.
bool CEddFile::ReadDeviceManager(CDeviceManager* deviceManager)
{
    if (deviceManager == nullptr) {
        return false;
    }
    const CValueBytesBudgetLoan loan(m_valueBytes);
    PostDetailText(EddProgressString::ReadingDeviceManager);
    // Clearing comes before the branch is looked up, so a description without "DeviceManager"
    // leaves an empty manager and not the data of an earlier read.
    deviceManager->Clear();
    if (!GotoChild("DeviceManager")) {
        return false;
    }
    CDeviceManager& manager = *deviceManager;

    CEdsDevice edsDevice;
    ReadCanOpenInformation(edsDevice);
    if (manager.m_edsDevice != nullptr) {
        manager.m_edsDevice->Copy(edsDevice);
    }

    CEsiDevice esiDevice;
    ReadEthercatSlaveInformation(esiDevice);
    if (manager.m_esiDevice != nullptr) {
        *manager.m_esiDevice = esiDevice;
    }

    CDeviceDiagnosis diagnosis;
    ReadDeviceDiagnosis(diagnosis);
    if (manager.m_deviceDiagnosis != nullptr) {
        ReplaceByClones(manager.m_deviceDiagnosis->m_histories, diagnosis.m_histories);
    }

    CDeviceErrors deviceErrors;
    ReadDeviceErrors(deviceErrors);
    if (manager.m_deviceErrors != nullptr) {
        manager.m_deviceErrors->Copy(deviceErrors);
    }

    CCommErrors commErrors;
    ReadCommunicationErrors(commErrors);
    ReplaceByClones(manager.m_commErrors, commErrors.m_errors);

    // The list element is optional: without it the entries stand directly under "DeviceManager".
    CInputsOutputsList inputsOutputs;
    const bool inInputsOutputsList = GotoChild("inputsOutputsList");
    ReadInputsOutputs(inputsOutputs);
    // The cursor goes up only if it went down. An unconditional GotoParent would leave
    // "DeviceManager" when there is no list element, and the later branches would be looked for in
    // the wrong place.
    if (inInputsOutputsList) {
        GotoParent();
    }
    if (manager.m_inputsOutputsList != nullptr) {
        manager.m_inputsOutputsList->Clear();
        for (const auto& group : inputsOutputs.m_inputsOutputs) {
            auto copy = std::make_unique<CInputsOutputs>();
            copy->Copy(*group);
            manager.m_inputsOutputsList->m_inputsOutputs.push_back(std::move(copy));
        }
    }

    std::list<std::unique_ptr<CDataRecorderBase>> dataRecorders;
    const bool inDataRecorderList = GotoChild("dataRecorderList");
    ReadDataRecorders(dataRecorders);
    if (inDataRecorderList) {
        GotoParent();
    }
    manager.m_dataRecorders = std::move(dataRecorders);

    CUserLevels userLevels;
    const bool userLevelsRead = ReadUserLevelList(userLevels);
    const bool userLevelsKept = manager.m_userLevels != nullptr;
    if (userLevelsKept) {
        manager.m_userLevels->Assign(&userLevels);
    }

    CCtoConfigurationList ctoConfigurations;
    const bool ctoRead = ctoConfigurations.Read(this);
    const bool ctoKept = manager.m_ctoConfigurationList != nullptr;
    if (ctoKept) {
        CCtoConfigurationList::Assign(*manager.m_ctoConfigurationList, ctoConfigurations);
    }

    GotoParent();
    // Just the user levels and the CTO configurations decide the result. The branches before them
    // can fail or be absent without turning it false.
    return userLevelsRead && userLevelsKept && ctoRead && ctoKept;
}

// Takes "userLevelList" first and "userLevels" if that is not found. Having neither is a failure,
// while a list without a "userLevel" is a success with no levels. A level that does not read is
// skipped and turns the result false, and the rest are still added.
bool CEddFile::ReadUserLevelList(CUserLevels& userLevels)
{
    userLevels.Clear();
    if (!GotoChild("userLevelList") && !GotoChild("userLevels")) {
        return false;
    }
    bool result = true;
    if (GotoChild("userLevel")) {
        do {
            CUserLevel level;
            std::string role;
            const bool read = GetAttribute("uniqueID", &level.m_uniqueID) && ReadLabels(level.m_labels) &&
                              GetChildText("role", 0, &role);
            if (read) {
                level.m_role = role;
                std::string password;
                // The result is not checked, so a level without a "password" element is still
                // added.
                GetChildText("password", 0, &password);
                level.m_password.Set(password);
                // Wiping must follow Set, which needs the text, and must come before the string
                // goes out of scope at the end of this round.
                CSecretText::WipeString(password);
                userLevels.Add(level);
            } else {
                result = false;
            }
            PostProgressStep();
        } while (GotoNextSibling("userLevel"));
        GotoParent();
    }
    GotoParent();
    return result;
}

}  // namespace arvo
