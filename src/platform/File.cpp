// src/platform/File.cpp
#include "platform/File.h"

namespace arvo {

CFile::~CFile() = default;

std::optional<std::string> CFile::ReadFromStart(uint64_t maxBytes)
{
    const uint64_t length = GetLength();
    if (length > maxBytes || !SeekToBegin())
        return std::nullopt;
    std::string bytes(static_cast<size_t>(length), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t got = Read(bytes.data() + done, bytes.size() - done);
        if (got == 0)
            break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace arvo
