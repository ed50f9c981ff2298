// src/paramexport/XmlParameterExport.cpp
#include "paramexport/XmlParameterExport.h"

#include "constants/ParameterFileTexts.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterExport.h"
#include "paramexport/ParameterProcessBase.h"
#include "paramfiles/CANopenFileRecords.h"
#include "paramfiles/XmlProfileParameterFile.h"
#include "util/StdStr.h"

#include <ctime>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace arvo {

namespace {

constexpr size_t k_MaxUserName = 256;

// Visits the available entries, sub-entries of structured entries included, in dictionary order,
// until the visit answers false.
template <typename Visit>
void ForEachAvailableParameter(const CParameterDictionary& dictionary, Visit visit)
{
    const std::unique_ptr<CEntryIterator> iterator = dictionary.CreateIterator();
    if (iterator == nullptr)
        return;
    for (bool more = iterator->FirstParameterEntry(); more && !iterator->IsEnd();
         more = iterator->NextParameterEntry()) {
        CParameterEntry* entry = iterator->GetCurrentParameterEntry();
        if (entry == nullptr || !visit(*entry))
            break;
    }
}

}  // namespace

std::string GetProcessUserName()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_name == nullptr)
        return {};
    std::string name = found->pw_name;
    if (name.size() > k_MaxUserName)
        name.resize(k_MaxUserName);
    return name;
}

bool FillFileHeaderInfo(const CParameterProcessBase& process, CEddFileInfo& info, const std::string& path,
                        const RunningFlag* running)
{
    if (process.GetDescriptionProvider() == nullptr)
        return false;
    if (IsRunning(running)) {
        std::string name;
        info.fileName = StringFileNameOfPath(path, name) ? name : std::string();
    }
    if (IsRunning(running))
        info.fileCreationDate = static_cast<int64_t>(std::time(nullptr));
    if (IsRunning(running))
        info.fileCreator = GetProcessUserName();
    return true;
}

bool BeginXmlExportReport(CParameterProcessBase& process, CParameterDevice* device, CXmlProfileParameterFile* file,
                          const std::string& fileText)
{
    std::string deviceText;
    if (device != nullptr)
        device->GetDeviceNameText(deviceText);  // answers false by design; the text is what counts
    std::string title;
    CParameterExport::GetReportTitle(title);
    return process.OpenReport(device, file, fileText, deviceText, title);
}

bool ReadDictionaryFromDevice(CParameterProcessBase& process, CParameterDevice& device,
                              CParameterDictionary& dictionary, bool persistentOnly)
{
    uint32_t persistent = 0;
    ForEachAvailableParameter(dictionary, [&persistent](CParameterEntry& entry) {
        persistent += entry.m_persistent != 0 ? 1 : 0;
        return true;
    });
    process.SetStepTotal(0);
    process.SetStepBase(0);
    process.SetStepTotal(persistent);
    process.PostProgressText(GetParameterFileText(kTextReadingParameters));
    bool result = true;
    uint32_t steps = 0;
    ForEachAvailableParameter(dictionary, [&](CParameterEntry& entry) {
        if (persistentOnly && entry.m_persistent == 0)
            return true;
        if (!process.IsRunFlagSet()) {
            result = false;
            return false;
        }
        // The device reports a refused read itself; without a wrapper every read fails unreported.
        if (!device.ReadParameter(entry))
            result = false;
        SetDeviceProgressPosition(&process, static_cast<int32_t>(++steps));
        if (device.GetPause())
            device.GetPause()(CParameterDevice::k_EntryPause);
        return true;
    });
    process.SetStepBase(process.GetStepBase() + persistent);
    return result;
}

void LimitDictionaryValues(CParameterDictionary& dictionary)
{
    ForEachAvailableParameter(dictionary, [](CParameterEntry& entry) {
        entry.LimitValueToRange();
        return true;
    });
}

}  // namespace arvo
