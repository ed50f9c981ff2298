#include "catalogue/CANopenFrame.h"

namespace arvo {

CCANopenFrame::~CCANopenFrame() = default;

}  // namespace arvo
