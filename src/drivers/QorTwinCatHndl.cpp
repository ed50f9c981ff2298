// src/drivers/QorTwinCatHndl.cpp
#include "drivers/QorTwinCatHndl.h"

#include <dlfcn.h>

#include <algorithm>

namespace arvo {

namespace {

// The entries the handle calls, by their place in the table.
constexpr size_t k_EntryOpenPort = 2;
constexpr size_t k_EntryClosePort = 3;
constexpr size_t k_EntryGetLocalAddress = 4;
constexpr size_t k_EntryWrite = 5;
constexpr size_t k_EntryRead = 6;
constexpr size_t k_EntrySetValue = 13;

using OpenPortEntry = uint32_t (*)();
using ClosePortEntry = uint32_t (*)(uint32_t port);
using GetLocalAddressEntry = uint32_t (*)(uint32_t port, SAmsAddress* address);
using WriteEntry = uint32_t (*)(uint32_t port, const SAmsAddress* target, uint32_t group, uint32_t offset,
                                uint32_t length, const void* data);
using ReadEntry = uint32_t (*)(uint32_t port, const SAmsAddress* target, uint32_t group, uint32_t offset,
                               uint32_t length, void* buffer, uint32_t* bytesRead);
using SetValueEntry = uint32_t (*)(uint32_t port, uint32_t value);

}  // namespace

CQorTwinCatHndlBase::CQorTwinCatHndlBase()
{
    m_targetAddress.port = k_DefaultTargetPort;
}

CQorTwinCatHndlBase::~CQorTwinCatHndlBase()
{
    (void)UnloadDriverLibrary();
}

bool CQorTwinCatHndlBase::IsLibraryLoaded() const
{
    return m_module != nullptr &&
           std::all_of(m_entries.begin(), m_entries.end(), [](const void* entry) { return entry != nullptr; });
}

bool CQorTwinCatHndlBase::UnloadDriverLibrary()
{
    if (m_module == nullptr || ::dlclose(m_module) != 0) {
        return false;
    }
    m_module = nullptr;
    m_entries.fill(nullptr);
    return true;
}

SAmsAddress CQorTwinCatHndlBase::TargetWithPort(uint16_t port) const
{
    SAmsAddress target = m_targetAddress;
    target.port = port;
    return target;
}

bool CQorTwinCatHndlBase::ClosePort()
{
    if (!IsLibraryLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_adsPort == 0 || EntryAt<ClosePortEntry>(k_EntryClosePort)(m_adsPort) == 0) {
        return false;
    }
    m_adsPort = 0;
    return true;
}

bool CQorTwinCatHndlBase::ReleaseRoutes()
{
    if (!IsLibraryLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
    }
    return false;
}

bool CQorTwinCatHndlBase::OpenPort(const std::string& /*portName*/)
{
    if (!IsLibraryLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    m_adsPort = EntryAt<OpenPortEntry>(k_EntryOpenPort)();
    if (m_adsPort == 0 || EntryAt<GetLocalAddressEntry>(k_EntryGetLocalAddress)(m_adsPort, &m_localAddress) != 0) {
        SetLastError(k_ErrorOpenFailed);
        return false;
    }
    return true;
}

bool CQorTwinCatHndlBase::ResetPort()
{
    if (!IsLibraryLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    return true;
}

bool CQorTwinCatHndlBase::SetPortValue(const void* /*unused*/, uint32_t value)
{
    if (!IsLibraryLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    return EntryAt<SetValueEntry>(k_EntrySetValue)(m_adsPort, value) != 0;
}

std::vector<std::string> CQorTwinCatHndlBase::GetRouteNames()
{
    if (!IsLibraryLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
    }
    return {};
}

bool CQorTwinCatHndlBase::Write(uint16_t targetPort, uint32_t indexOffset, const void* data, uint32_t length)
{
    if (!IsLibraryLoaded()) {
        return false;
    }
    const SAmsAddress target = TargetWithPort(targetPort);
    if (EntryAt<WriteEntry>(k_EntryWrite)(m_adsPort, &target, k_IndexGroup, indexOffset, length, data) != 0) {
        SetLastError(k_ErrorWriteFailed);
        return false;
    }
    return true;
}

bool CQorTwinCatHndlBase::Read(uint16_t targetPort, uint32_t indexOffset, void* buffer, uint32_t length,
                               uint32_t* bytesRead)
{
    if (!IsLibraryLoaded()) {
        return false;
    }
    const SAmsAddress target = TargetWithPort(targetPort);
    uint32_t count = 0;
    if (EntryAt<ReadEntry>(k_EntryRead)(m_adsPort, &target, k_IndexGroup, indexOffset, length, buffer, &count) != 0) {
        SetLastError(k_ErrorReadFailed);
        return false;
    }
    if (bytesRead != nullptr) {
        *bytesRead = count;
    }
    return true;
}

}  // namespace arvo
