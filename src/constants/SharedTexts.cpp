// src/constants/SharedTexts.cpp
#include "constants/SharedTexts.h"

namespace arvo {

// Plain arrays: constant-initialised, so no load-time code and no order of destruction to mind.
extern const char k_RecordedDataFileTag[] = "rdaFileVersion_1.00";
extern const char k_MasterNetwork[] = "Master Network";
extern const char k_InternalNetwork[] = "Internal Network";
extern const char k_SlaveNetwork[] = "Slave Network";

}  // namespace arvo
