// tests/description/RecorderTestSupport.h
#pragma once

// Reads "dataRecorder" elements through the device manager reader and shows what came of them.

#include "DescriptionFixtures.h"
#include "description/DataRecorder.h"
#include "description/DeviceManager.h"

#include <string>
#include <vector>

namespace arvo::test {

// A recorder with empty templates and no trigger groups unless the parts say otherwise.
inline std::string Recorder(const std::string& parts, const std::string& templates = "<recorderTemplateList/>",
                            const std::string& triggers = "<triggerGroupSelection/>")
{
    return "<dataRecorder>" + templates + parts + triggers + "</dataRecorder>";
}

struct RecordersRead {
    std::vector<const CDataRecorder*> recorders;
    std::size_t steps = 0;
};

// Reads "DeviceManager" with the given children (a user level list is added) into the manager.
inline RecordersRead ReadRecorders(const std::string& managerChildren, CDeviceManager& manager)
{
    CEddFile reader;
    CRecordingProgressWindow window;
    RecordersRead read;
    if (!BeginOn(reader, InProfileBody("<DeviceManager>" + managerChildren + "<userLevelList/></DeviceManager>"))) {
        return read;
    }
    reader.StartProgress(&window, nullptr, nullptr, nullptr, nullptr);
    window.Forget();
    if (!reader.ReadDeviceManager(&manager)) {
        return read;
    }
    read.steps = window.Of(EddProgressMessage::Step).size();
    for (const auto& recorder : manager.m_dataRecorders) {
        read.recorders.push_back(dynamic_cast<const CDataRecorder*>(recorder.get()));
    }
    return read;
}

// The recorders of a "dataRecorderList" holding the given ones.
inline RecordersRead ReadRecorderList(const std::string& recorders, CDeviceManager& manager)
{
    return ReadRecorders("<dataRecorderList>" + recorders + "</dataRecorderList>", manager);
}

}  // namespace arvo::test
