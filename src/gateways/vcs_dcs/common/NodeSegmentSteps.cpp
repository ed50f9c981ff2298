// src/gateways/vcs_dcs/common/NodeSegmentSteps.cpp
#include "gateways/vcs_dcs/common/NodeSegmentSteps.h"

#include "core/CommandRoot.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <algorithm>
#include <memory>

namespace arvo {

namespace {

constexpr SSegmentControl kControl = k_ArvoSegmentControl;

template <class Value>
void Put(CCommandRoot& command, int32_t index, Value value)
{
    command.SetParameterData(index, &value, sizeof value);
}

uint8_t ReturnedControl(const CCommandRoot& command)
{
    uint8_t control = 0;
    command.GetReturnParameterData(1, &control, sizeof control);
    return control;
}

}  // namespace

void SetNodeSegmentSteps(SSegmentSteps& steps, uint8_t node, SNodeSegmentCommands commands)
{
    const auto shared = std::make_shared<const SNodeSegmentCommands>(std::move(commands));
    const auto node16 = static_cast<uint16_t>(node);
    steps.readSegment = [shared, node16](bool toggle, uint8_t* position, uint32_t room) {
        SUploadSegment segment;
        CCommandRoot* command = shared->prepare(false);
        if (command == nullptr) {
            return segment;
        }
        Put(*command, 0, node16);
        Put(*command, 1, kControl.Request(toggle));
        Put(*command, 2, uint8_t{0});
        segment.read = shared->run(*command);
        const uint8_t control = ReturnedControl(*command);
        segment.carried = kControl.Count(control);
        segment.last = kControl.IsLast(control);
        // Only the bytes the count names: an answer's bytes past them are none of the object's.
        CopyReturnedBytes(*command, 2, position, std::min(segment.carried, room));
        return segment;
    };
    steps.writeSegment = [shared, node16](bool toggle, const uint8_t* position, uint32_t count, bool last) {
        SDownloadSegment segment;
        CCommandRoot* command = shared->prepare(true);
        if (command == nullptr) {
            return segment;
        }
        Put(*command, 0, node16);
        Put(*command, 1, kControl.Download(count, toggle, last));
        command->SetParameterData(2, position, count);
        segment.written = shared->run(*command);
        segment.taken = kControl.Count(ReturnedControl(*command));
        return segment;
    };
}

}  // namespace arvo
