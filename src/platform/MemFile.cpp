// src/platform/MemFile.cpp
#include "platform/MemFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace arvo {

CMemFile::CMemFile(size_t growthStep) : m_growthStep(growthStep != 0 ? growthStep : k_DefaultGrowthStep)
{}

CMemFile::CMemFile(const uint8_t* bytes, size_t count, size_t growthStep) : CMemFile(growthStep)
{
    if (bytes != nullptr)
        m_bytes.assign(bytes, bytes + count);
}

size_t CMemFile::Read(void* buffer, size_t count)
{
    if (buffer == nullptr || m_position >= m_bytes.size())
        return 0;
    const size_t taken = static_cast<size_t>(std::min<uint64_t>(count, m_bytes.size() - m_position));
    std::memcpy(buffer, m_bytes.data() + m_position, taken);
    m_position += taken;
    return taken;
}

bool CMemFile::Write(const void* buffer, size_t count)
{
    if (count == 0)
        return true;
    if (buffer == nullptr || count > std::numeric_limits<uint64_t>::max() - m_position)
        return false;
    const uint64_t end = m_position + count;
    if (end > m_bytes.size() && !SetLength(end))
        return false;
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position = end;
    return true;
}

bool CMemFile::Seek(int64_t offset, SeekOrigin origin)
{
    int64_t base = 0;
    if (origin == SeekOrigin::Current)
        base = static_cast<int64_t>(m_position);
    if (origin == SeekOrigin::End)
        base = static_cast<int64_t>(m_bytes.size());
    if (offset < 0 ? base < -offset : base > std::numeric_limits<int64_t>::max() - offset)
        return false;
    m_position = static_cast<uint64_t>(base + offset);
    return true;
}

bool CMemFile::SetLength(uint64_t length)
{
    if (!Reserve(length))
        return false;
    m_bytes.resize(static_cast<size_t>(length), 0);
    m_position = std::min<uint64_t>(m_position, length);
    return true;
}

void CMemFile::SetBytes(std::vector<uint8_t> bytes)
{
    m_bytes = std::move(bytes);
    m_position = 0;
}

// Capacity comes in whole growth steps, at least doubling, so that many small writes do not
// copy the buffer over and over.
bool CMemFile::Reserve(uint64_t length)
{
    if (length <= m_bytes.capacity())
        return true;
    if (length > m_bytes.max_size())
        return false;
    const uint64_t wanted = std::max<uint64_t>(length, uint64_t{m_bytes.capacity()} * 2);
    const uint64_t stepped =
        std::min<uint64_t>((wanted + m_growthStep - 1) / m_growthStep * m_growthStep, m_bytes.max_size());
    try {
        m_bytes.reserve(static_cast<size_t>(stepped));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

}  // namespace arvo
