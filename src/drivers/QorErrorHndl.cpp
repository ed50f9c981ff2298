// src/drivers/QorErrorHndl.cpp
#include "drivers/QorErrorHndl.h"

namespace arvo {

CQorErrorHndl::~CQorErrorHndl() = default;

}  // namespace arvo
