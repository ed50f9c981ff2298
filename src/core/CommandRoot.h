// src/core/CommandRoot.h
#pragma once

// The one object that carries a request through the layers: name, layer, id, timeout, status
// and error of one command, its arguments and return values, the layer parameters that travel
// with it, and its journal time. The executing layer object plants its gateway and journal sink
// into it for the span of one Execute. Building a command does no I/O and formats no text.

#include "core/ErrorInfo.h"
#include "core/JournalTime.h"
#include "core/LayerParameterStack.h"
#include "core/ParameterInfo.h"
#include "util/Log.h"
#include "util/XXMLFile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace arvo {

class CCommandJournal;
class CGateway;
class CLayerManagerBase;
class CLayerParameterSet;
class CLowCharacterWatch;

// Command status values.
inline constexpr int32_t k_CommandStatus_Idle = 0;
inline constexpr int32_t k_CommandStatus_Successful = 1;
inline constexpr int32_t k_CommandStatus_Failed = 2;

// Timeout that lets the protocol stack's default apply.
inline constexpr uint32_t k_Timeout_Default = 0xFFFFFFFF;

class CCommandRoot {
public:
    CCommandRoot();
    CCommandRoot(const CCommandRoot&) = delete;  // Copy / CloneCommandRoot say what is copied
    CCommandRoot& operator=(const CCommandRoot&) = delete;
    virtual ~CCommandRoot();

    /// Runs the command on the planted gateway (0 at once without one), reporting to the planted
    /// journal; a status the gateway left Idle becomes Failed with "Function not supported".
    /// Returns the gateway's result. Final: ExecuteThrough, which every layer runs its commands
    /// through, then calls it without looking it up.
    virtual bool Execute(CLayerManagerBase* lowerManager, uint64_t lowerHandle, uint64_t transactionHandle) final;
    /// Plants a layer object's gateway and journal for this one run, executes, and takes both
    /// out again, so the command never keeps a pointer into the layer object that ran it.
    /// Always inline, defined beside CGateway in core/Gateway.h (which every caller includes to
    /// hand its gateway): every layer runs each of its commands through it, and the call of a
    /// frame of its own cost as much as its own work.
    [[gnu::always_inline]] inline bool ExecuteThrough(CGateway* gateway, CCommandJournal* journal,
                                                      CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                                      uint64_t transactionHandle);
    /// ExecuteThrough, a command that names no time-out of its own running with `defaultTimeoutMs`
    /// (as a protocol stack gives its commands its own) and naming none again after the run.
    /// Always inline, as ExecuteThrough.
    [[gnu::always_inline]] inline bool ExecuteThroughWithDefaultTimeout(CGateway* gateway, CCommandJournal* journal,
                                                                        CLayerManagerBase* lowerManager,
                                                                        uint64_t lowerHandle,
                                                                        uint64_t transactionHandle,
                                                                        uint32_t defaultTimeoutMs);

    /// Empties the command: no name, layer 0, id 0, default timeout, Idle without error, no
    /// parameters, no gateway or journal, zero journal times. Trace flag and layer stack stay.
    void Reset();
    /// Makes a command that may have run what `pristine` is: a command of the same class and
    /// definition that never ran. Everything a fresh command holds is taken from it (name, layer,
    /// id, timeout, status and error info, flags, gateway and journal, journal times, every
    /// argument and return value); the layer stack stays, as with Reset. What the command made
    /// for an earlier call (its error info, value buffers) is kept, so a reused command allocates
    /// nothing. With kReturnValues the arguments keep their values: the caller sets every one
    /// of them before each run (an export frame its arguments by index), so what a call leaves
    /// in them never reaches a run. That holds only while the command keeps the pristine's
    /// definitions; a command that redefined any takes every value, as with kAll.
    enum class ReuseValues { kAll, kReturnValues };
    void ResetForReuse(const CCommandRoot& pristine, ReuseValues values = ReuseValues::kAll);
    void SetCommand(std::string name, int32_t layer, uint32_t commandId);

    const std::string& GetName() const { return m_name; }
    int32_t GetLayer() const { return m_layer; }
    void SetLayer(int32_t layer) { m_layer = layer; }
    uint32_t GetCommandId() const { return m_commandId; }
    uint32_t GetTimeout() const { return m_timeout; }
    void SetTimeout(uint32_t timeoutMs) { m_timeout = timeoutMs; }
    int32_t GetStatus() const { return m_status; }

    CCommandJournal* GetJournal() const { return m_journal; }
    void SetJournal(CCommandJournal* journal) { m_journal = journal; }
    CGateway* GetGateway() const { return m_gateway; }
    void SetGateway(CGateway* gateway) { m_gateway = gateway; }
    /// Whether the calling thread still held the gateway's lock after the last execution.
    bool IsGatewayStillLocked() const { return m_gatewayStillLocked; }
    void SetGatewayStillLocked(bool locked) { m_gatewayStillLocked = locked; }
    /// While set, an execution inside a journal transaction adds the command to the journal.
    bool GetRecordFlag() const { return m_recordFlag; }
    void SetRecordFlag(bool record) { m_recordFlag = record; }
    /// Cleared by the first gateway that traced the "IN" line, so chained gateways trace once.
    bool GetTraceFlag() const { return m_traceFlag; }
    void SetTraceFlag(bool trace) { m_traceFlag = trace; }

    // Parameter definitions; an index that exists is redefined in place, its value zeroed.
    void AddParameter(int32_t index, std::string_view name, uint32_t typeCode);
    void AddParameterEx(int32_t index, std::string_view name, uint32_t typeCode, bool visible, bool editable);
    void AddBufferParameter(int32_t index, std::string_view name, uint32_t length);
    void AddReturnParameter(int32_t index, std::string_view name, uint32_t typeCode);
    void AddHiddenReturnParameter(int32_t index, std::string_view name, uint32_t typeCode);
    void AddBufferReturnParameter(int32_t index, std::string_view name, uint32_t length);

    // Values by index, with the size rules of CParameterBase::SetValue / GetValue; 0 for an
    // index that no parameter has (a get then leaves the buffer untouched). Always inline: the
    // gateways make dozens of these per call, mostly of one scalar of a width known where they
    // call, which then folds to one slot look-up and one move; a copy out of line would test the
    // width at run time behind a call.
    // The entry is found as the stand-in of none when missing (CParameterInfo::FindParameterOrNone),
    // whose length no scalar has: the scalar of a found entry moves without a test for a missing
    // one, and only the other cases ask whether there is an entry at all.
    [[gnu::always_inline]] bool SetParameterData(int32_t index, const void* data, uint32_t length)
    {
        CParameter* parameter = m_parameterInfo.FindParameterOrNone(index);
        if (parameter->SetScalarValue(data, length)) [[likely]] {
            return true;
        }
        return !CParameterInfo::IsNone(parameter) && parameter->SetValue(data, length);
    }
    [[gnu::always_inline]] bool GetParameterData(int32_t index, void* buffer, uint32_t size) const
    {
        const CParameter* parameter = m_parameterInfo.FindParameterOrNone(index);
        if (parameter->GetScalarValue(buffer, size)) [[likely]] {
            return true;
        }
        return !CParameterInfo::IsNone(parameter) && parameter->GetValue(buffer, size);
    }
    [[gnu::always_inline]] bool SetReturnParameterData(int32_t index, const void* data, uint32_t length)
    {
        CReturnParameter* parameter = m_parameterInfo.FindReturnParameterOrNone(index);
        if (parameter->SetScalarValue(data, length)) [[likely]] {
            return true;
        }
        return !CParameterInfo::IsNone(parameter) && parameter->SetValue(data, length);
    }
    [[gnu::always_inline]] bool GetReturnParameterData(int32_t index, void* buffer, uint32_t size) const
    {
        const CReturnParameter* parameter = m_parameterInfo.FindReturnParameterOrNone(index);
        if (parameter->GetScalarValue(buffer, size)) [[likely]] {
            return true;
        }
        return !CParameterInfo::IsNone(parameter) && parameter->GetValue(buffer, size);
    }
    uint32_t GetParameterLength(int32_t index) const;
    /// The argument's value bytes in place, without a copy (empty for no value or no such
    /// index); valid until the argument's value or definition changes. Inline: the EtherCAT
    /// gateway reads each field of its datagrams through it, dozens per call.
    /// (The stand-in of a missing one holds no bytes.)
    std::span<const uint8_t> GetParameterBytes(int32_t index) const
    {
        return m_parameterInfo.FindParameterOrNone(index)->GetValueBytes();
    }
    /// Inline, as GetParameterBytes: the serial exchange asks it of every command.
    uint32_t GetReturnParameterLength(int32_t index) const
    {
        return m_parameterInfo.FindReturnParameterOrNone(index)->GetValueLength();
    }
    /// The return value's bytes in place, as GetParameterBytes gives an argument's.
    std::span<const uint8_t> GetReturnParameterBytes(int32_t index) const
    {
        return m_parameterInfo.FindReturnParameterOrNone(index)->GetValueBytes();
    }

    /// The first argument / return value of that index (to mark it sensitive, say); null if none.
    CParameter* GetParameter(int32_t index) { return m_parameterInfo.FindParameter(index); }
    CReturnParameter* GetReturnParameter(int32_t index) { return m_parameterInfo.FindReturnParameter(index); }
    CParameterInfo& GetParameterInfo() { return m_parameterInfo; }
    const CParameterInfo& GetParameterInfo() const { return m_parameterInfo; }

    /// Successful or Failed; stores a copy of the error info, naming this command in its producer
    /// when the producer names none yet.
    /// Inline for what nearly every call of every layer does: a status without error, or with an
    /// empty error info that leaves an empty one stored (nothing to copy, no producer to name).
    /// Always inline: in the large handlers GCC otherwise calls it out of line.
    [[gnu::always_inline]] void SetStatus(bool success, const CErrorInfo* errorInfo)
    {
        m_status = success ? k_CommandStatus_Successful : k_CommandStatus_Failed;
        if (errorInfo == nullptr) {
            ClearErrorInfo();
        } else if (errorInfo->IsEmpty() && (!m_errorInfo || m_errorInfo->IsEmpty())) {
            m_errorInfoStored = true;
        } else {
            StoreErrorInfoNamingCommand(*errorInfo);
        }
    }
    /// Idle, no error.
    void ResetStatus()
    {
        m_status = k_CommandStatus_Idle;
        ClearErrorInfo();
    }
    /// The out object becomes a copy of the stored error (empty without one); false without out.
    /// Always inline: each layer asks it of its lower command on every call, mostly to find no
    /// error, and GCC otherwise calls a clone of it out of line.
    [[gnu::always_inline]] bool GetErrorInfo(CErrorInfo* errorInfo) const
    {
        if (errorInfo == nullptr) {
            return false;
        }
        // A stored error info that this command never had to make reads empty, as none does.
        // Unlikely: a command that succeeded stores none, and the empty out then stays as it is
        // on the path laid out straight (the compiler took the branch to the release of an
        // error info's parts for the rare one).
        if (m_errorInfoStored && m_errorInfo) [[unlikely]] {
            errorInfo->Assign(*m_errorInfo);
        } else {
            errorInfo->Reset();
        }
        return true;
    }
    /// False, nothing written, without out or without stored error info.
    /// Always inline: every export reads its command's code this way on each call, and GCC
    /// otherwise calls a clone of it out of line.
    [[gnu::always_inline]] bool GetErrorCode(uint32_t* errorCode) const
    {
        if (errorCode == nullptr || !m_errorInfoStored) {
            return false;
        }
        // A stored error info that this command never had to make is an empty one: code 0.
        *errorCode = m_errorInfo ? m_errorInfo->GetErrorCode() : 0;
        return true;
    }
    /// The stored error info, or null.
    const CErrorInfo* GetStoredErrorInfo() const;

    bool AddLayerParameterSet(const CLayerParameterSet& set);
    /// Inline: an export's reused command takes its node's stack on every call, and mostly
    /// holds it already (one compare of the stacks' versions).
    bool SetLayerParameterStack(const CLayerParameterStack& stack)
    {
        if (m_layerParameterStack.GetVersion() != stack.GetVersion()) {
            m_layerParameterStack.AssignLayerStack(stack);
        }
        return true;
    }
    /// The stack of a command that a gateway of that layer runs below the upper one: upper's
    /// stack without its front set of the layer (CLayerParameterStack::WithoutFrontSetOfLayer).
    /// Inline: the gateways call it for every lower command on every call, and it mostly finds
    /// nothing to do.
    bool SetLowerLayerParameterStack(const CLayerParameterStack& upper, int32_t layer)
    {
        m_layerParameterStack.AssignWithoutFrontSetOfLayer(upper, layer);
        return true;
    }
    /// Reads a named value of the first set of that layer (exact size); on failure records
    /// "Bad parameter" in the given error info.
    bool GetLayerParameter(int32_t layer, std::string_view name, void* buffer, uint32_t size,
                           CErrorInfo* errorInfo) const
    {
        return m_layerParameterStack.GetParameterData(layer, name, buffer, size) || RecordBadParameter(errorInfo);
    }
    const CLayerParameterStack& GetLayerParameterStack() const { return m_layerParameterStack; }

    /// Assignment of everything but the gateway-still-locked and trace flags.
    void Copy(const CCommandRoot& other);

    CJournalTime& GetJournalTime() { return m_journalTime; }
    const CJournalTime& GetJournalTime() const { return m_journalTime; }

    std::string GetLayerText() const;
    std::string GetCommandIdText() const;
    std::string GetErrorCodeText() const;
    std::string GetStatusText() const;  // "Idle", "Successful", "Failed", else empty
    std::string GetJournalRunTimeText() const;
    std::string GetCommandDurationText() const;
    /// "Cmd;IN|OUT;Idle|OK|Err;<text>;<name>" then name;value of each argument and, on the
    /// output line, of each return value. Sensitive values read "***".
    std::string GetTraceText(std::string_view text, bool outputLine) const;
    /// Appends the same text to line; true when it may hold a line break (the text or a name
    /// holds a character below 14), false when it surely holds none.
    bool AppendTraceText(std::string& line, std::string_view text, bool outputLine) const;
    /// Writes the trace text as one log entry when the log's filter passes type and level; the
    /// text is built only then, straight into the log's buffer. True when the entry passed.
    /// Inline: every layer traces each command twice, and the log is mostly closed.
    bool WriteTrace(LogMessageType type, const CLogMessageLevel& level, std::string_view text, bool outputLine) const
    {
        return !IsGlobalLogClosed() && WriteTraceToOpenLog(type, level, text, outputLine);
    }

    /// The command's "Command" element below parent. With checkSupport, only when the gateway
    /// handles the id (asked without lower layer and without journal), then with every parameter.
    CXXMLFile::CElement* WriteCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent, bool checkSupport);
    /// Appends the "Command" element with its attributes and a "ParameterInfo" child holding the
    /// (visible, with visibleOnly) parameters; null when a writer fails or nothing to write into.
    CXXMLFile::CElement* WriteXml(CXXMLFile* document, CXXMLFile::CElement* parent, bool visibleOnly) const;

private:
    bool WriteTraceToOpenLog(LogMessageType type, const CLogMessageLevel& level, std::string_view text,
                             bool outputLine) const;
    // AppendTraceText's text written in place at `out`, its room made in `space`; leaves `out`
    // at its end and answers as AppendTraceText does.
    bool WriteTraceText(CLogTextSpace& space, char*& out, std::string_view text, bool outputLine) const;
    // WriteTraceText as a log's text writer (the context names the command, text and line).
    static bool WriteTraceTextOf(const void* context, CLogTextSpace& space, char*& out);
    void TakeStateOf(const CCommandRoot& other);
    // ResetForReuse's usual case, done without a call (false, partly done, for any other); and
    // the reset of any case.
    bool TryResetInPlace(const CCommandRoot& pristine, ReuseValues values);
    void ResetFully(const CCommandRoot& pristine, ReuseValues values);
    void TakeReuseStateOf(const CCommandRoot& pristine);
    template <typename Take>
    bool TakeReuseValuesOf(ReuseValues values, const CParameterInfo& definitions, const Take& take);
    void ClearErrorInfo() { m_errorInfoStored = false; }
    void StoreErrorInfo(const CErrorInfo& errorInfo);
    // StoreErrorInfo, then this command's name in the stored producer when it names none yet.
    void StoreErrorInfoNamingCommand(const CErrorInfo& errorInfo);
    void AddToJournalTransaction(uint64_t transactionHandle) const;
    // What Execute does with the planted gateway and journal, inline in ExecuteThrough as well
    // (core/Gateway.h). Both are the caller's, who planted them: after the gateway's run they
    // are known without loading them again from the command.
    [[gnu::always_inline]] inline bool RunOnGateway(CGateway& gateway, CCommandJournal* journal,
                                                    CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                                    uint64_t transactionHandle);
    // RunOnGateway with a journal: its times around the gateway's run, and the command recorded
    // in the transaction before the lock is noted. Out of line: nearly every command runs without
    // one, and its run then asks about the journal once and keeps neither it nor the transaction
    // across the gateway's.
    [[gnu::noinline]] inline bool RunOnGatewayJournaled(CGateway& gateway, CCommandJournal& journal,
                                                        CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                                        uint64_t transactionHandle);
    // Failed with "Function not supported": the status of a command that no handler took. Out of
    // the way of the run, which then keeps little more than the command and its result across
    // the gateway's run: a handled command never comes here.
    [[gnu::cold, gnu::noinline]] void FailAsNotSupported();
    // "Bad parameter" in the error info when there is one; false.
    static bool RecordBadParameter(CErrorInfo* errorInfo);
    // A parameter's ";name;value" on a trace line at `out`, its room made in `space` first. The
    // names and texts are copied watching for characters that may break the line (the values'
    // texts hold none).
    static char* WriteTracePair(CLogTextSpace& space, char* out, const CParameterBase* parameter,
                                CLowCharacterWatch& watch);
    static char* WriteTraceField(char* out, std::string_view text, CLowCharacterWatch& watch);

    CCommandJournal* m_journal = nullptr;  // planted, not owned
    CParameterInfo m_parameterInfo;
    CLayerParameterStack m_layerParameterStack;
    CGateway* m_gateway = nullptr;  // planted, not owned
    CJournalTime m_journalTime;
    std::string m_name;
    int32_t m_layer = 0;
    uint32_t m_commandId = 0;
    uint32_t m_timeout = k_Timeout_Default;
    int32_t m_status = k_CommandStatus_Idle;
    // Kept once made, so that a command recording a status on every call allocates it once;
    // it counts as stored only while m_errorInfoStored says so. An empty one is made only when
    // a failure needs it: till then a stored empty error info is a shared empty one.
    std::unique_ptr<CErrorInfo> m_errorInfo;
    bool m_errorInfoStored = false;
    bool m_gatewayStillLocked = false;
    bool m_recordFlag = true;
    bool m_traceFlag = true;
};

/// A plain CCommandRoot (whatever the command's class) that is a Copy of the command.
std::unique_ptr<CCommandRoot> CloneCommandRoot(const CCommandRoot& command);

}  // namespace arvo
