#include "core/RecorderCmdConfiguration.h"

namespace arvo {

CRecorderCmdConfiguration::CRecorderCmdConfiguration() = default;

CRecorderCmdConfiguration::~CRecorderCmdConfiguration() = default;

}  // namespace arvo
