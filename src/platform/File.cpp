// src/platform/File.cpp
#include "platform/File.h"

namespace arvo {

CFile::~CFile() = default;

}  // namespace arvo
