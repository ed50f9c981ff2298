// src/platform/ProcessInfo.h
#pragma once

// Ids of the calling process and thread and the file names of the running modules.

#include <atomic>
#include <cstdint>
#include <string>

namespace arvo {

namespace process_info_detail {
// The calling process's id once asked for, 0 before; a forked child forgets its parent's.
extern constinit std::atomic<uint32_t> g_processId;
uint32_t FetchCurrentProcessId();
// The calling thread's id once asked for, 0 before; a forked child's only thread forgets it.
// Constant-initialized, so that a read from another file goes straight to the thread's block.
extern constinit thread_local uint32_t t_threadId;
uint32_t FetchCurrentThreadId();
}  // namespace process_info_detail

// Inline: the semaphores' Lock and Unlock of every command ask for it, and the kept id is one load.
inline uint32_t GetCurrentProcessId()
{
    const uint32_t id = process_info_detail::g_processId.load(std::memory_order_relaxed);
    return id != 0 ? id : process_info_detail::FetchCurrentProcessId();
}

// Inline: every trace line's head asks for it, and the kept id is one read of the thread's own.
inline uint32_t GetCurrentThreadId()
{
    const uint32_t id = process_info_detail::t_threadId;
    return id != 0 ? id : process_info_detail::FetchCurrentThreadId();
}

// When the process started, in clock ticks after boot (/proc/<pid>/stat); 0 when it cannot be read.
uint64_t GetProcessStartTime(uint32_t processId);
// True while the process lives (it may belong to another user). A nonzero start time must match
// too, so that a process id that the system gave to a new process does not count as the old one.
bool IsProcessAlive(uint32_t processId, uint64_t startTime);

// Full path of the host executable; empty when it cannot be read.
std::string GetHostExecutablePath();
// Full path of the module (executable or shared library) that holds the given code address.
std::string GetModulePathOf(const void* address);
// Full path of the module that holds this library's code.
std::string GetLibraryModulePath();
// The text after the last "/" of a path.
std::string GetFileNameOfPath(const std::string& path);

}  // namespace arvo
