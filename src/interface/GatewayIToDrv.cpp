// src/interface/GatewayIToDrv.cpp
#include "interface/GatewayIToDrv.h"

#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/CommandRoot.h"
#include "interface/DeviceInfoHandling.h"
#include "platform/ProcessInfo.h"
#include "platform/QorTickCount.h"
#include "platform/SystemErrorText.h"
#include "util/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arvo {

namespace {

// Keeps the settings, names and trace state shared by driver gateways, and answers the operations
// a concrete gateway does not override with a fixed result. Port settings exist as a default pair
// and a current pair; InitPortSettings sets both, and later setters change one pair at a time. For
// tracing, StartTracing opens the file, each traced operation takes a line head with number and
// times, adds a body and appends the line, and StopTracing closes the file. A failed trace write
// only silences later lines and does not reach the traced operation.
constexpr int32_t k_LogInterfaceLayer = 3;  // the logger's own layer numbering

// Opens the trace file for writing from its start: created 0600, never through a symbolic link,
// only a regular file (a device or pipe there is refused, not written to).
CUniqueFd OpenTraceFile(const std::string& fileName)
{
    // O_NONBLOCK keeps the open from waiting when the name is a pipe without a reader. O_TRUNC is
    // left out because the file may be emptied only after its type is known. The mode 0600 applies
    // only to a file created here; an existing one keeps its permissions.
    CUniqueFd fd(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    struct stat info {};
    // The tests run left to right: fstat needs a valid descriptor, and ftruncate comes last so
    // that nothing but a regular file is cut to length 0.
    if (!fd.IsValid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd.Get(), 0) != 0) {
        return CUniqueFd();
    }
    return fd;
}

bool WriteAll(int fd, const std::string& text)
{
    // One write may take only part of the text. If 60 of 100 bytes are taken, the next call starts
    // at offset 60 and offers the remaining 40.
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        // An interrupted call wrote nothing, so it is repeated from the same offset.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure as well; going on without progress could loop forever.
        if (count <= 0) {
            return false;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

}  // namespace

CGatewayIToDrv::CGatewayIToDrv()
{
    SetLayers(k_Layer_Interface, k_Layer_None);
}

CGatewayIToDrv::~CGatewayIToDrv() = default;

std::unique_ptr<CGateway> CGatewayIToDrv::Clone() const
{
    // The concrete class is built by CloneDriverGateway. Two functions are needed because
    // unique_ptr return types cannot be covariant in an override.
    return CloneDriverGateway();
}

bool CGatewayIToDrv::ProcessCommand(CCommandRoot* /*command*/, CLayerManagerBase* /*lowerManager*/,
                                    uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return false;
}

CGatewayIToDrv& CGatewayIToDrv::CopyFrom(const CGatewayIToDrv& other)
{
    // Copying from itself would change nothing, so it ends here.
    if (&other == this) {
        return *this;
    }
    // Members are copied one by one, so a new setting must be added to this list or clones will
    // silently start with its initial value.
    CopyLayersAndSettings(other);
    m_interfaceName = other.m_interfaceName;
    m_portInterfaceName = other.m_portInterfaceName;
    m_portNames = other.m_portNames;
    m_baudrates = other.m_baudrates;
    m_defaultBaudrate = other.m_defaultBaudrate;
    m_defaultTimeoutMs = other.m_defaultTimeoutMs;
    m_baudrate = other.m_baudrate;
    m_timeoutMs = other.m_timeoutMs;
    m_portMode = other.m_portMode;
    m_driverName = other.m_driverName;
    m_deviceFilter = other.m_deviceFilter;
    return *this;
}

bool CGatewayIToDrv::SetDriverName(std::string driverName, std::string deviceFilter)
{
    m_driverName = std::move(driverName);
    m_deviceFilter = std::move(deviceFilter);
    return true;
}

bool CGatewayIToDrv::SetDeviceInfoHandling(CDeviceInfoHandlingBase* /*handler*/)
{
    return true;
}

bool CGatewayIToDrv::SetBaudrateSelection(const std::vector<uint32_t>& baudrates)
{
    m_baudrates = baudrates;
    return true;
}

bool CGatewayIToDrv::InitPortSettings(uint32_t baudrate, uint32_t timeoutMs)
{
    // The defaults must be stored first, because the current pair is read back from them. Both
    // calls are virtual, so an override that adjusts the defaults also determines the current
    // values. InitPortSettings(0, 500) leaves both pairs at 0 and 500 here.
    SetDefaultPortSettings(baudrate, timeoutMs);
    GetDefaultPortSettings(&m_baudrate, &m_timeoutMs);
    return true;
}

bool CGatewayIToDrv::InitPortMode(uint16_t mode)
{
    m_portMode = mode;
    return true;
}

bool CGatewayIToDrv::InitDeviceInfos()
{
    return false;
}

bool CGatewayIToDrv::UpdateDeviceInfos(const std::vector<CPortBase*>& /*registeredPorts*/)
{
    return true;
}

bool CGatewayIToDrv::UpdatePortNames(const std::vector<CPortBase*>& /*registeredPorts*/)
{
    return false;
}

bool CGatewayIToDrv::AddPortName(const std::string& /*portName*/)
{
    return false;
}

bool CGatewayIToDrv::RemovePortName(const std::string& /*portName*/)
{
    return false;
}

bool CGatewayIToDrv::OpenInterface(const std::string& /*interfaceName*/, CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CGatewayIToDrv::CloseInterface(CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CGatewayIToDrv::OpenPort(const std::string& /*portName*/, CErrorInfo* /*errorInfo*/)
{
    // A gateway that does not override this cannot open a port, and no error is recorded to say
    // so.
    return false;
}

bool CGatewayIToDrv::ReloadDevice()
{
    return false;
}

bool CGatewayIToDrv::ClosePort(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CGatewayIToDrv::ResetPort(CErrorInfo* /*errorInfo*/)
{
    return false;
}

EQuietLine CGatewayIToDrv::DiscardUntilQuiet(EQuietWait /*wait*/)
{
    // Reporting quiet lets a caller go on at once where the gateway has no line to watch.
    return EQuietLine::Quiet;
}

bool CGatewayIToDrv::GetDefaultPortSettings(uint32_t* baudrate, uint32_t* timeoutMs) const
{
    if (baudrate != nullptr) {
        *baudrate = m_defaultBaudrate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_defaultTimeoutMs;
    }
    return true;
}

bool CGatewayIToDrv::GetDriverName(std::string& driverName, std::string& deviceFilter) const
{
    driverName = m_driverName;
    deviceFilter = m_deviceFilter;
    return true;
}

bool CGatewayIToDrv::AcceptsPortName(const std::string& portName) const
{
    // An empty list accepts no name, so the port names must have been filled in before this is
    // asked.
    return std::find(m_portNames.begin(), m_portNames.end(), portName) != m_portNames.end();
}

bool CGatewayIToDrv::SetDefaultPortSettings(uint32_t baudrate, uint32_t timeoutMs)
{
    // Changes the defaults only; the current pair keeps its values until InitPortSettings or
    // SetCurrentPortSettings runs.
    m_defaultBaudrate = baudrate;
    m_defaultTimeoutMs = timeoutMs;
    return true;
}

bool CGatewayIToDrv::GetPortNames(std::vector<std::string>* portNames, CErrorInfo* errorInfo) const
{
    if (portNames == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    *portNames = m_portNames;
    return true;
}

bool CGatewayIToDrv::GetBaudrateSelection(std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo) const
{
    if (baudrates == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    *baudrates = m_baudrates;
    return true;
}

bool CGatewayIToDrv::GetPortModeSelection(std::vector<std::string>* /*modes*/, CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_Internal);
    return false;
}

bool CGatewayIToDrv::SetPortSettings(uint32_t /*baudrate*/, uint32_t /*timeoutMs*/, bool /*changeOnly*/,
                                     CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CGatewayIToDrv::GetPortSettings(uint32_t* /*baudrate*/, uint32_t* /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CGatewayIToDrv::SetPortMode(uint16_t /*mode*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CGatewayIToDrv::GetPortMode(uint16_t* /*mode*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CGatewayIToDrv::CopyStoredPortMode(uint16_t* mode, CErrorInfo* errorInfo) const
{
    if (mode == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    *mode = m_portMode;
    return true;
}

bool CGatewayIToDrv::SetPortInterfaceName(std::string name)
{
    m_portInterfaceName = std::move(name);
    return true;
}

bool CGatewayIToDrv::SetInterfaceName(std::string name)
{
    m_interfaceName = std::move(name);
    return true;
}

bool CGatewayIToDrv::RefreshInterfaceNames(std::vector<std::string>& /*interfaceNames*/)
{
    return false;
}

bool CGatewayIToDrv::IsDriverLoaded() const
{
    return true;
}

// ---- port names and settings for the concrete gateways ----

void CGatewayIToDrv::InsertPortName(const std::string& portName)
{
    // The first occurrence keeps its place, so the list stays in insertion order: inserting A, B,
    // A leaves A, B. The search is linear.
    if (std::find(m_portNames.begin(), m_portNames.end(), portName) == m_portNames.end()) {
        m_portNames.push_back(portName);
    }
}

bool CGatewayIToDrv::SetPortNamesFromDeviceInfos(const CRs232DeviceInfoHandling* handler)
{
    // Cleared before the handler is tested, so that a missing handler leaves an empty list rather
    // than outdated names.
    m_portNames.clear();
    if (handler == nullptr) {
        return false;
    }
    for (const std::unique_ptr<CRs232DeviceInfo>& record : handler->GetDeviceInfos()) {
        // Records that share a port name end up as one entry, so the list can be shorter than the
        // handler's records.
        InsertPortName(record->GetPortName());
    }
    return true;
}

bool CGatewayIToDrv::GetCurrentPortSettings(uint32_t* baudrate, uint32_t* timeoutMs) const
{
    if (baudrate != nullptr) {
        *baudrate = m_baudrate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_timeoutMs;
    }
    return true;
}

void CGatewayIToDrv::SetCurrentPortSettings(uint32_t baudrate, uint32_t timeoutMs)
{
    // The defaults are left alone, so GetDefaultPortSettings still returns the earlier pair.
    m_baudrate = baudrate;
    m_timeoutMs = timeoutMs;
}

void CGatewayIToDrv::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    // Without an error info or error handling nothing is recorded, so callers must still return
    // their own failure result.
    if (errorInfo != nullptr && GetErrorHandling() != nullptr) {
        errorInfo->SetError(code, GetErrorHandling()->GetErrorProducer());
    }
}

void CGatewayIToDrv::LogOpenFailure(const char* className, const std::string& portName, int systemError)
{
    // Tested first so that a closed log costs no text building.
    if (IsGlobalLogClosed()) {
        return;
    }
    // The error number comes in as an argument because later system calls may overwrite errno; the
    // caller has to save it right after the failure.
    std::string reason = SystemErrorText(systemError);
    if (reason.empty()) {
        reason = "unknown reason";
    }
    // The number is written even when a reason was found, so the entry stays exact whatever the
    // wording. An open refused with number 13 ends in "(errno 13)".
    WriteLog(LogMessageType::Error, CCommunicationMessageLevel::ForLayer(k_LogInterfaceLayer),
             std::string(className) + "::OpenPort: " + portName + ": " + reason + " (errno " +
                 std::to_string(systemError) + ")");
}

void CGatewayIToDrv::LogCommandTraceToOpenLog(const CCommandRoot& command, const char* className, bool outputLine)
{
    // Does not test for a closed log itself; LogCommandTrace does that before calling.
    command.WriteTrace(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(k_LogInterfaceLayer), className,
                       outputLine);
}

std::vector<uint8_t> CGatewayIToDrv::GetBytesParameter(const CCommandRoot& command, int32_t index)
{
    // Returns a copy that stays valid independently of the command. A length of zero skips the
    // read and gives an empty vector.
    std::vector<uint8_t> bytes(command.GetParameterLength(index));
    if (!bytes.empty()) {
        // The length was just asked of the same parameter; the read cannot fall short.
        (void)command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

std::string CGatewayIToDrv::FormatCounts(const char* format, uint32_t first, uint32_t second)
{
    // The format may use at most two integer conversions. Both values are always passed, and
    // printf ignores the second when the format uses only one. Text beyond 127 characters is cut
    // off, still terminated.
    char text[128];
    std::snprintf(text, sizeof text, format, static_cast<int>(first), static_cast<int>(second));
    return text;
}

bool CGatewayIToDrv::IsInterfaceLogEnabled(int32_t type)
{
    // The type arrives as a plain number and is cast unchecked, so k_LogDebug in the header must
    // keep matching the logger's enumeration.
    return IsLogEnabled(static_cast<LogMessageType>(type),
                        CCommunicationMessageLevel::ForLayer(k_LogInterfaceLayer));
}

void CGatewayIToDrv::WriteInterfaceLog(int32_t type, const std::string& text)
{
    WriteLog(static_cast<LogMessageType>(type), CCommunicationMessageLevel::ForLayer(k_LogInterfaceLayer), text);
}

// ---- the trace file ----

bool CGatewayIToDrv::StartTracing(const std::string& fileName, CErrorInfo* errorInfo)
{
    if (m_tracing) {
        return false;
    }
    m_tracing = true;
    m_traceFileName = fileName;
    if (!m_traceFd.IsValid() && !fileName.empty()) {
        m_traceFd = OpenTraceFile(fileName);
        if (m_traceFd.IsValid()) {
            // A write failure in an earlier trace would otherwise keep the new file empty.
            m_traceFailed = false;
            // Numbering and times start over with each file. A zero start tick makes the next line
            // take its own time as the origin, so the first line shows number 0 and two zero
            // times.
            m_traceLineCounter = 0;
            m_traceStartTick = 0;
            return true;
        }
    }
    // Undoes the state set above, so that tracing counts as off after a failed open and a later
    // call can try again.
    m_tracing = false;
    m_traceFileName.clear();
    ReportError(errorInfo, k_Error_Internal);
    return false;
}

bool CGatewayIToDrv::StopTracing(CErrorInfo* /*errorInfo*/)
{
    if (!CloseTraceFile()) {
        return false;
    }
    m_tracing = false;
    return true;
}

bool CGatewayIToDrv::CloseTraceFile()
{
    if (!m_traceFd.IsValid()) {
        return false;
    }
    m_traceFd.Reset();
    return true;
}

void CGatewayIToDrv::TraceWriteLength(bool succeeded, uint32_t toDo, uint32_t done, std::string_view comment)
{
    // The inline transfer traces test this flag before they call; here the test must come first,
    // because building the head already uses up a line number.
    if (!m_tracing) {
        return;
    }
    const std::string head = NextTraceLineHead();
    WriteTraceLine(head + FormatTransferLineBody("WriteData", succeeded, comment, toDo, done, nullptr, 0));
}

void CGatewayIToDrv::TraceSettings(uint32_t baudrate, uint32_t timeoutMs)
{
    if (!m_tracing) {
        return;
    }
    // Large enough for the fixed text and two integers of 11 characters each, which together take
    // 41 characters.
    char body[64];
    std::snprintf(body, sizeof body, "Baudrate=%i, Timeout=%i", static_cast<int>(baudrate),
                  static_cast<int>(timeoutMs));
    WriteTraceLine(NextTraceLineHead() + body);
}

// A read shows the bytes that came, a write shows all the bytes it was given. A read of 16 with 4
// done shows 4 bytes; a write of 8 with 3 done still shows 8. The data must hold at least as many
// bytes as are shown.
void CGatewayIToDrv::WriteTransferTraceLine(const char* operation, bool succeeded, const uint8_t* data, uint32_t toDo,
                                            uint32_t done, std::string_view comment, bool showsDone)
{
    // A read never shows more than its buffer holds, whatever count the driver reported.
    const uint32_t shown = showsDone ? std::min(done, toDo) : toDo;
    const std::string head = NextTraceLineHead();
    WriteTraceLine(head + FormatTransferLineBody(operation, succeeded, comment, toDo, done, data, shown));
}

std::string CGatewayIToDrv::NextTraceLineHead()
{
    // Taken before the increment, so the first line is number 0. The number is used up even if the
    // line cannot be written, which leaves the count of attempted lines intact.
    const uint32_t lineNumber = m_traceLineCounter++;
    const uint32_t now = QorGetTickCount();
    uint32_t time = 0;
    uint32_t sinceLast = 0;
    // The first line sets the origin. With lines at ticks 1000, 1250 and 1400, the time and
    // distance pairs are 0 and 0, 250 and 250, then 400 and 150.
    if (m_traceStartTick == 0) {
        m_traceStartTick = now;
        m_previousTraceTime = 0;
    } else {
        // Unsigned subtraction stays right when the tick counter wraps once: from FFFFFF00 to
        // 00000100 (hex) gives 512 ms.
        time = now - m_traceStartTick;
        sinceLast = time - m_previousTraceTime;
        m_previousTraceTime = time;
    }
    return FormatTraceLineHead(lineNumber, GetCurrentThreadId(), time, sinceLast);
}

void CGatewayIToDrv::WriteTraceLine(const std::string& line)
{
    // After one failed write all further lines are dropped until StartTracing opens a file again.
    if (!m_traceFd.IsValid() || m_traceFailed) {
        return;
    }
    // Text and line ending go out as one string, so a line normally takes a single write. A
    // failure partway can leave a cut line at the end of the file.
    m_traceFailed = !WriteAll(m_traceFd.Get(), line + "\r\n");
}

std::string CGatewayIToDrv::FormatTraceLineHead(uint32_t lineNumber, uint32_t threadId, uint32_t timeMs,
                                                uint32_t sinceLastMs)
{
    char head[96];
    std::snprintf(head, sizeof head, "Line %.8X: Thread %i Time: %.8ums, %.8ums; ", lineNumber,
                  static_cast<int>(threadId), timeMs, sinceLastMs);
    return head;
}

std::string CGatewayIToDrv::FormatTransferLineBody(const char* operation, bool succeeded, std::string_view comment,
                                                   uint32_t toDo, uint32_t done, const uint8_t* bytes,
                                                   uint32_t byteCount)
{
    std::string body = operation;
    body += succeeded ? " Succeeded" : " Failed";
    if (!comment.empty()) {
        body += " (";
        body += comment;
        body += ')';
    }
    char counts[64];
    std::snprintf(counts, sizeof counts, ": ToDo %i, Done %i:", static_cast<int>(toDo), static_cast<int>(done));
    body += counts;
    // The bytes pointer is touched only when byteCount is above zero, so it may be null for a line
    // with counts only.
    for (uint32_t index = 0; index < byteCount; ++index) {
        // Exactly two hex digits, a space and the terminator; a wider format would be cut off.
        char byte[4];
        std::snprintf(byte, sizeof byte, "%.2X ", bytes[index]);
        body += byte;
    }
    return body;
}

}  // namespace arvo
