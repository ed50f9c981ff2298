// src/gateways/vcs_dcs/common/NodeSegmentSteps.h
#pragma once

// The segment steps of the families whose segment commands address the node alone (the ARVO's
// newer object commands and the ARVO2's): "SegmentRead" takes the node in 16 bits, the control
// byte and a dummy byte and brings back the control byte and the data, of which a step keeps only
// the bytes the control byte's count names; "SegmentWrite" takes the node, the control byte and
// the data and brings back the control byte, whose count is what the device took. Both on the
// control byte k_ArvoSegmentControl.

#include "gateways/vcs_dcs/common/ObjectSegments.h"

#include <cstdint>
#include <functional>

namespace arvo {

class CCommandRoot;

/// How a family reaches its two segment commands.
struct SNodeSegmentCommands {
    /// The family's "SegmentRead" (`write` false) or "SegmentWrite" command, prepared for a run;
    /// null when it cannot run (no command, no device path): the step then fails.
    std::function<CCommandRoot*(bool write)> prepare;
    /// Runs a prepared command; its result is the step's.
    std::function<bool(CCommandRoot& command)> run;
};

/// Sets the read and write segment steps of `steps` to the node-addressed commands of `commands`
/// for the node `node`.
void SetNodeSegmentSteps(SSegmentSteps& steps, uint8_t node, SNodeSegmentCommands commands);

}  // namespace arvo
