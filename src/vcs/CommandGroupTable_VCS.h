// src/vcs/CommandGroupTable_VCS.h
#pragma once

// The rows of the eight "Standard" command group classes: their sets and their command-info layout.

#include "vcs/CommandGroupStandard_VCS.h"

namespace arvo::vcs_groups {

extern const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Drive;
extern const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Drive2;
extern const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Drive3;
extern const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Controller;
extern const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Axis;
extern const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Plc;
extern const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Plc2;
extern const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Servo;

}  // namespace arvo::vcs_groups
