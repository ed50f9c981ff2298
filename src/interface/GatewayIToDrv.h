// src/interface/GatewayIToDrv.h
#pragma once

// Base of the gateways from an interface port down to a driver handle: it keeps what every driver
// gateway shares (interface and driver names, port-name list, bit-rate selection, default and
// current settings, port mode, the per-port trace file of the transferred bytes), gives every
// operation the interface and port bases call a default answer, and offers the concrete
// gateways helpers for their port-name lists and trace lines.

#include "core/Gateway.h"
#include "platform/QuietLine.h"
#include "platform/UniqueFd.h"
#include "util/Log.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CDeviceInfoHandlingBase;
class CErrorInfo;
class CPortBase;
class CRs232DeviceInfoHandling;

class CGatewayIToDrv : public CGateway {
public:
    CGatewayIToDrv();
    /// Closes a trace file that is still open.
    ~CGatewayIToDrv() override;

    std::unique_ptr<CGateway> Clone() const override;
    /// A new gateway of the concrete class: its constructor, CopyFrom, then its own members.
    virtual std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const = 0;
    /// False here: the base handles no command.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;

    /// Layers, settings, names, lists, default and current settings, port mode and driver name of
    /// the other; not its open port name, handler or trace state.
    virtual CGatewayIToDrv& CopyFrom(const CGatewayIToDrv& other);
    virtual bool SetDriverName(std::string driverName, std::string deviceFilter);
    /// True, handler ignored; each concrete gateway keeps a handler of its own class.
    virtual bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler);
    virtual bool SetBaudrateSelection(const std::vector<uint32_t>& baudrates);
    /// The default settings, and the current ones from them.
    virtual bool InitPortSettings(uint32_t baudrate, uint32_t timeoutMs);
    virtual bool InitPortMode(uint16_t mode);
    /// Fills the handler's records and the port names from the driver; false here.
    virtual bool InitDeviceInfos();
    /// Lets the handler take the registered ports into account (USB); true here.
    virtual bool UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts);
    virtual bool UpdatePortNames(const std::vector<CPortBase*>& registeredPorts);
    virtual bool AddPortName(const std::string& portName);
    virtual bool RemovePortName(const std::string& portName);
    /// True here: most drivers have nothing to open at interface level.
    virtual bool OpenInterface(const std::string& interfaceName, CErrorInfo* errorInfo);
    virtual bool CloseInterface(CErrorInfo* errorInfo);
    virtual bool OpenPort(const std::string& portName, CErrorInfo* errorInfo);
    virtual bool ReloadDevice();
    virtual bool ClosePort(CErrorInfo* errorInfo);
    virtual bool ResetPort(CErrorInfo* errorInfo);
    /// Drops what the line receives until it was quiet for a short interval (see
    /// CInterfaceManagerBase::DiscardUntilQuiet); here, with no line to watch: quiet.
    virtual EQuietLine DiscardUntilQuiet(EQuietWait wait);
    /// Either output may be null.
    virtual bool GetDefaultPortSettings(uint32_t* baudrate, uint32_t* timeoutMs) const;
    virtual bool GetDriverName(std::string& driverName, std::string& deviceFilter) const;
    /// Whether the port-name list holds the name byte for byte.
    virtual bool AcceptsPortName(const std::string& portName) const;
    virtual bool SetDefaultPortSettings(uint32_t baudrate, uint32_t timeoutMs);
    /// "Null pointer" without a list.
    virtual bool GetPortNames(std::vector<std::string>* portNames, CErrorInfo* errorInfo) const;
    /// "Null pointer" without a list.
    virtual bool GetBaudrateSelection(std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo) const;
    /// "Internal error" here.
    virtual bool GetPortModeSelection(std::vector<std::string>* modes, CErrorInfo* errorInfo);
    /// changeOnly: leave a device that has the settings already alone. False here.
    virtual bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo);
    /// False here; the gateways answer with GetCurrentPortSettings.
    virtual bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo);
    virtual bool SetPortMode(uint16_t mode, CErrorInfo* errorInfo);
    virtual bool GetPortMode(uint16_t* mode, CErrorInfo* errorInfo);
    virtual bool SetPortInterfaceName(std::string name);
    virtual bool SetInterfaceName(std::string name);
    /// Puts the names of the driver's interfaces (boards, adapters) into the list; false here.
    virtual bool RefreshInterfaceNames(std::vector<std::string>& interfaceNames);
    /// Opens (emptying) the trace file, created 0600, never through a symbolic link; false
    /// without error when tracing already, "Internal error" when the file cannot be had.
    virtual bool StartTracing(const std::string& fileName, CErrorInfo* errorInfo);
    /// Closes the trace file and ends tracing; false, tracing on, when no file is open.
    virtual bool StopTracing(CErrorInfo* errorInfo);

    /// False when the driver's library could not be loaded on this machine; every use then fails.
    virtual bool IsDriverLoaded() const;

    const std::string& GetInterfaceName() const { return m_interfaceName; }
    const std::string& GetPortInterfaceName() const { return m_portInterfaceName; }
    const std::string& GetOpenPortName() const { return m_openPortName; }
    bool IsTracing() const { return m_tracing; }
    bool IsTraceFileOpen() const { return m_traceFd.IsValid(); }

    /// "Line %.8X: Thread %i Time: %.8ums, %.8ums; " of a trace line.
    static std::string FormatTraceLineHead(uint32_t lineNumber, uint32_t threadId, uint32_t timeMs,
                                           uint32_t sinceLastMs);
    /// The transfer part of a trace line: operation, result, counts and the bytes shown.
    static std::string FormatTransferLineBody(const char* operation, bool succeeded, std::string_view comment,
                                              uint32_t toDo, uint32_t done, const uint8_t* bytes, uint32_t byteCount);

protected:
    /// Records the code with this gateway's producer when an error info is given.
    void ReportError(CErrorInfo* errorInfo, uint32_t code) const;
    /// The "IN" (or "OUT") entry of a command in the interface layer's log, under the class name.
    /// Inline: a closed log costs each command's two entries one load and a branch.
    static void LogCommandTrace(const CCommandRoot& command, const char* className, bool outputLine)
    {
        if (!IsGlobalLogClosed()) {
            LogCommandTraceToOpenLog(command, className, outputLine);
        }
    }
    static void LogCommandTraceToOpenLog(const CCommandRoot& command, const char* className, bool outputLine);
    /// The common ProcessCommand: runs a command of fitting layers between its "IN" and "OUT"
    /// entries; false without command or when the layers do not fit, which is traced too when
    /// the gateway traces before the layer check.
    template <class RunCommand>
    bool ProcessTracedCommand(CCommandRoot* command, const CLayerManagerBase* lowerManager, const char* className,
                              RunCommand&& runCommand, bool tracesBeforeLayerCheck = false)
    {
        if (command == nullptr) {
            return false;
        }
        const bool layersFit = AcceptsLayers(command, lowerManager);
        if (!layersFit && !tracesBeforeLayerCheck) {
            return false;
        }
        LogCommandTrace(*command, className, false);
        const bool result = layersFit && runCommand(*command);
        LogCommandTrace(*command, className, true);
        return result;
    }
    /// The bytes of a command's parameter, as long as the parameter is; empty without one.
    static std::vector<uint8_t> GetBytesParameter(const CCommandRoot& command, int32_t index);
    /// The gateway's transfer buffer as `size` bytes, left as the last transfer had them (a read
    /// hands on and traces only the bytes that came): for a handler that holds the gateway's
    /// lock, valid until its next use of the buffer. (A handler that only sends a parameter's
    /// bytes reads them in place: CCommandRoot::GetParameterBytes.)
    /// Inline: every read takes it.
    std::span<uint8_t> TransferBuffer(uint32_t size)
    {
        if (m_transferBuffer.size() < size) {
            m_transferBuffer.resize(size);
        }
        return {m_transferBuffer.data(), size};
    }
    /// printf-style text of one or two counts, for the "Debug" entries of the transfers.
    static std::string FormatCounts(const char* format, uint32_t first, uint32_t second = 0);
    /// A "Debug" entry of the interface layer; the text is built only when the log takes it.
    /// A closed log costs a load and a branch, as for the command entries.
    template <class MakeText>
    static void LogDebug(MakeText&& makeText)
    {
        if (!IsGlobalLogClosed() && IsInterfaceLogEnabled(k_LogDebug)) {
            WriteInterfaceLog(k_LogDebug, makeText());
        }
    }

    /// The "Error" entry of a port the system would not open, with the system's reason: written
    /// beyond the recorded code, as one code, "Opening port error", stands for a port that is
    /// busy, forbidden or gone:
    /// "<className>::OpenPort: <port>: <reason> (errno <n>)".
    static void LogOpenFailure(const char* className, const std::string& portName, int systemError);

    /// Appends the name unless the list holds it (byte for byte).
    void InsertPortName(const std::string& portName);
    void ClearPortNames() { m_portNames.clear(); }
    /// The port names of the handler's records, in list order; false (list empty) without handler.
    bool SetPortNamesFromDeviceInfos(const CRs232DeviceInfoHandling* handler);
    void SetOpenPortName(std::string name) { m_openPortName = std::move(name); }

    /// The common GetPortSettings: the current settings (either output may be null); true.
    bool GetCurrentPortSettings(uint32_t* baudrate, uint32_t* timeoutMs) const;
    void SetCurrentPortSettings(uint32_t baudrate, uint32_t timeoutMs);
    uint32_t GetCurrentBaudrate() const { return m_baudrate; }
    uint32_t GetCurrentTimeout() const { return m_timeoutMs; }
    uint16_t GetStoredPortMode() const { return m_portMode; }
    /// The common GetPortMode of the gateways that keep the mode: the stored one; "Null
    /// pointer" without an output.
    bool CopyStoredPortMode(uint16_t* mode, CErrorInfo* errorInfo) const;

    // Trace lines; nothing happens while tracing is off, and tracing never fails an operation.
    // Inline: without a trace file a transfer costs a test and a branch.
    void TraceWriteData(bool succeeded, const uint8_t* data, uint32_t toDo, const uint32_t* done,
                        std::string_view comment = {})
    {
        TraceTransfer("WriteData", succeeded, data, toDo, done, comment, false);
    }
    void TraceReadData(bool succeeded, const uint8_t* data, uint32_t toDo, const uint32_t* done,
                       std::string_view comment = {})
    {
        TraceTransfer("ReadData", succeeded, data, toDo, done, comment, true);
    }
    /// A write line with the counts only, for bytes that must not reach the file (a password).
    void TraceWriteLength(bool succeeded, uint32_t toDo, uint32_t done, std::string_view comment);
    void TraceSettings(uint32_t baudrate, uint32_t timeoutMs);
    /// False when no file is open; tracing stays on.
    bool CloseTraceFile();

private:
    static constexpr int32_t k_LogDebug = 3;
    static bool IsInterfaceLogEnabled(int32_t type);
    static void WriteInterfaceLog(int32_t type, const std::string& text);

    void TraceTransfer(const char* operation, bool succeeded, const uint8_t* data, uint32_t toDo, const uint32_t* done,
                       std::string_view comment, bool showsDone)
    {
        if (m_tracing && data != nullptr && done != nullptr) {
            WriteTransferTraceLine(operation, succeeded, data, toDo, *done, comment, showsDone);
        }
    }
    void WriteTransferTraceLine(const char* operation, bool succeeded, const uint8_t* data, uint32_t toDo,
                                uint32_t done, std::string_view comment, bool showsDone);
    /// Takes the next line number and the times; the head of the line.
    std::string NextTraceLineHead();
    void WriteTraceLine(const std::string& line);

    std::string m_interfaceName;
    std::string m_portInterfaceName;
    std::vector<std::string> m_portNames;
    std::vector<uint32_t> m_baudrates;
    uint32_t m_defaultBaudrate = 0;
    uint32_t m_defaultTimeoutMs = 0;
    uint32_t m_baudrate = 0;
    uint32_t m_timeoutMs = 0;
    std::string m_driverName;
    std::string m_deviceFilter;  // USB: the identifier text after the library name
    std::string m_openPortName;  // kept by the USB gateways
    uint16_t m_portMode = 0;
    std::string m_traceFileName;
    CUniqueFd m_traceFd;
    bool m_traceFailed = false;  // the file stopped taking lines; later ones are lost
    uint32_t m_traceLineCounter = 0;
    uint32_t m_traceStartTick = 0;     // 0: not taken since the file opened
    uint32_t m_previousTraceTime = 0;  // ms since the start tick at the previous line
    bool m_tracing = false;
    // The bytes of the transfer in progress; reused so that a transfer costs no allocation.
    std::vector<uint8_t> m_transferBuffer;
};

}  // namespace arvo
