#include "description/DescriptionArchive.h"

#include <string>

namespace arvo {

void WriteFlag(CArchive& archive, bool present)
{
    archive.WriteValue<int32_t>(present ? 1 : 0);
}

bool ReadFlag(CArchive& archive)
{
    return archive.ReadValue<int32_t>() != 0;
}

void WriteListCount(CArchive& archive, size_t count)
{
    archive.WriteValue<int32_t>(static_cast<int32_t>(count));
}

uint32_t ReadListCount(CArchive& archive, size_t minBytesPerElement)
{
    const int32_t count = archive.ReadValue<int32_t>();
    if (count < 0) {
        throw CArchiveException(CArchiveException::Cause::Generic, "archive: negative list count");
    }
    const size_t perElement = minBytesPerElement == 0 ? 1 : minBytesPerElement;
    if (static_cast<size_t>(count) > archive.GetRemaining() / perElement) {
        throw CArchiveException(CArchiveException::Cause::EndOfFile, "archive: list count beyond the data");
    }
    return static_cast<uint32_t>(count);
}

void WriteListCount64(CArchive& archive, size_t count)
{
    archive.WriteValue<uint64_t>(count);
}

uint64_t ReadListCount64(CArchive& archive, size_t minBytesPerElement)
{
    const uint64_t count = archive.ReadValue<uint64_t>();
    const size_t perElement = minBytesPerElement == 0 ? 1 : minBytesPerElement;
    if (count > archive.GetRemaining() / perElement) {
        throw CArchiveException(CArchiveException::Cause::EndOfFile, "archive: list count beyond the data");
    }
    return count;
}

namespace {
thread_local int t_nestingDepth = 0;  // nested parts loading on this thread
}  // namespace

CArchiveNestingGuard::CArchiveNestingGuard()
{
    if (t_nestingDepth >= kMaxArchiveNesting) {
        throw CArchiveException(CArchiveException::Cause::Generic, "archive: parts nested too deep");
    }
    ++t_nestingDepth;
}

CArchiveNestingGuard::~CArchiveNestingGuard()
{
    --t_nestingDepth;
}

void ThrowUnknownArchivePart(const char* part)
{
    throw CArchiveException(CArchiveException::Cause::BadClass, std::string("archive: unsupported ") + part);
}

}  // namespace arvo
