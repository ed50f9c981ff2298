// src/drivers/QorNamedPipeHndl.h
#pragma once

// The named-pipe driver handle of the IPC interface: starts the simulator program for one
// simulation file, connects to the pipe it serves (a Unix stream socket in the user's private
// runtime folder, checked to belong to that very child), moves bytes, and stops the program again.

#include "drivers/QorErrorHndl.h"
#include "platform/UniqueFd.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CQorNamedPipeHndlDef : public CQorErrorHndl {
public:
    /// Starts the program for the file and connects to its pipe of that port name.
    virtual bool OpenPort(const std::string& portName, const std::string& configurationFile,
                          const std::string& serverProgram) = 0;
    /// Closes the pipe and stops the program; false when no pipe is open.
    virtual bool ClosePort() = 0;
    /// Has no effect; true.
    virtual bool ResetPort() = 0;
    /// Writes all bytes; false on a closed handle, a missing buffer or a count of 0.
    virtual bool Write(const uint8_t* data, uint32_t count, uint32_t* written) = 0;
    /// Reads count bytes within the transfer timeout; the same refusals as Write.
    virtual bool Read(uint8_t* buffer, uint32_t count, uint32_t* read) = 0;
};

class CQorNamedPipeHndlBase : public CQorNamedPipeHndlDef {
public:
    static constexpr uint32_t k_ServerReadyTimeoutMs = 7500;
    static constexpr int k_ConnectAttempts = 11;
    static constexpr uint32_t k_ConnectRetryMs = 100;
    static constexpr uint32_t k_StopGraceMs = 2000;  // after SIGTERM, before SIGKILL

    CQorNamedPipeHndlBase() = default;
    CQorNamedPipeHndlBase(const CQorNamedPipeHndlBase&) = delete;
    CQorNamedPipeHndlBase& operator=(const CQorNamedPipeHndlBase&) = delete;
    /// Closes an open pipe as ClosePort does, and stops a program still running.
    ~CQorNamedPipeHndlBase() override;

    bool OpenPort(const std::string& portName, const std::string& configurationFile,
                  const std::string& serverProgram) override;
    bool ClosePort() override;
    bool ResetPort() override;
    bool Write(const uint8_t* data, uint32_t count, uint32_t* written) override;
    bool Read(uint8_t* buffer, uint32_t count, uint32_t* read) override;

    /// Bounds every transfer: a simulator that stops answering fails it instead of hanging.
    void SetTransferTimeout(uint32_t timeoutMs) { m_timeoutMs = timeoutMs; }
    bool IsOpen() const { return m_pipe.IsValid(); }
    const std::string& GetPipePath() const { return m_pipePath; }
    const std::string& GetConfigurationFile() const { return m_configurationFile; }
    /// The running simulator's process id, 0 without one.
    pid_t GetServerProcessId() const { return m_serverPid; }

    /// The folder of the pipes: "pipe" in the user's private runtime folder, made 0700 when
    /// missing; empty when it cannot be had safely.
    static std::string GetPipeFolder();
    /// The simulator's argument vector: the program's file name, "-pn:" with the pipe path and
    /// "-cf:" with the simulation file, each one argument as it stands (no shell, no quoting).
    static std::vector<std::string> BuildServerArguments(const std::string& serverProgram,
                                                         const std::string& pipePath,
                                                         const std::string& configurationFile);
    /// An absolute path of a regular, executable file that neither group nor others may write.
    static bool IsServerProgramSafe(const std::string& serverProgram);

protected:
    /// Starts the program and waits until it reports ready (its first output line).
    bool StartServer(const std::string& serverProgram);
    /// SIGTERM, SIGKILL after a grace time, and the child reaped.
    void StopServer();

private:
    bool ConnectToServer();
    bool WaitForReadyLine(int outputFd) const;

    CUniqueFd m_pipe;
    pid_t m_serverPid = 0;
    std::string m_pipePath;
    std::string m_configurationFile;
    uint32_t m_timeoutMs = 500;
};

class CQorNamedPipeHndl : public CQorNamedPipeHndlBase {};

}  // namespace arvo
