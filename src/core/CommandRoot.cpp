// src/core/CommandRoot.cpp
#include "core/CommandRoot.h"

#include "core/CommandJournal.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/ParameterValueText.h"
#include "util/LogInPlace.h"
#include "util/LogTextSpace.h"
#include "util/LowCharacterWatch.h"
#include "util/ShortBytes.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <span>
#include <string_view>

namespace arvo {

CCommandRoot::CCommandRoot()
{
    Reset();
    m_traceFlag = true;
}

CCommandRoot::~CCommandRoot() = default;

void CCommandRoot::Reset()
{
    m_recordFlag = true;
    m_journal = nullptr;
    m_gateway = nullptr;
    m_name.clear();
    m_layer = k_Layer_None;
    m_commandId = 0;
    m_status = k_CommandStatus_Idle;
    m_timeout = k_Timeout_Default;
    m_gatewayStillLocked = false;
    ClearErrorInfo();
    m_parameterInfo.ClearParameters();
    m_parameterInfo.ClearReturnParameters();
    m_journalTime.Reset();
}

namespace {

// The values of a list of the same definitions, taken in place; false (some values taken) when
// the lists differ in count, index, type or a value's length.
template <typename Entry>
bool TakeValuesOf(std::span<Entry> entries, std::span<const Entry> pristine)
{
    if (entries.size() != pristine.size()) {
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        const Entry& original = pristine[i];
        if (entry.GetIndex() != original.GetIndex() || entry.GetType() != original.GetType()) {
            return false;
        }
        if (!entry.TakeValueOf(original)) {
            return false;
        }
    }
    return true;
}

// TakeValuesOf for lists known to hold the same definitions (CParameterInfo::HasDefinitionsOf),
// each value taken by `take`: TakeValueOf, or TakeShortValueOf, which takes only values that fit
// inline, without a call. False at the first value not taken.
template <typename Entry, typename Take>
[[gnu::always_inline]] inline bool TakeValuesOfAlike(std::span<Entry> entries, std::span<const Entry> pristine,
                                                     const Take& take)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!take(entries[i], pristine[i])) {
            return false;
        }
    }
    return true;
}

constexpr auto k_TakeValue = [](auto& entry, const auto& original) { return entry.TakeValueOf(original); };
constexpr auto k_TakeShortValue = [](auto& entry, const auto& original) __attribute__((always_inline))
{
    return entry.TakeShortValueOf(original);
};

}  // namespace

// What Copy and ResetForReuse both take: identity, status and error info, planted gateway and
// journal, record flag and journal times. Always inline: a reused export command takes it on
// every call, and a call of its own would cost as much as the copies.
[[gnu::always_inline]] inline void CCommandRoot::TakeStateOf(const CCommandRoot& other)
{
    if (!SameShortText(m_name, other.m_name)) {
        m_name = other.m_name;
    }
    m_layer = other.m_layer;
    m_commandId = other.m_commandId;
    m_timeout = other.m_timeout;
    m_status = other.m_status;
    if (const CErrorInfo* stored = other.GetStoredErrorInfo()) {
        StoreErrorInfo(*stored);
    } else {
        ClearErrorInfo();
    }
    m_journal = other.m_journal;
    m_gateway = other.m_gateway;
    m_recordFlag = other.m_recordFlag;
    m_journalTime = other.m_journalTime;
}

// What ResetForReuse takes besides the state Copy takes too.
[[gnu::always_inline]] inline void CCommandRoot::TakeReuseStateOf(const CCommandRoot& pristine)
{
    TakeStateOf(pristine);
    m_gatewayStillLocked = pristine.m_gatewayStillLocked;
    m_traceFlag = pristine.m_traceFlag;
}

// The values ResetForReuse takes, of lists known to hold the pristine's definitions, each by `take`.
template <typename Take>
[[gnu::always_inline]] inline bool CCommandRoot::TakeReuseValuesOf(ReuseValues values,
                                                                   const CParameterInfo& definitions, const Take& take)
{
    return (values == ReuseValues::kReturnValues ||
            TakeValuesOfAlike(m_parameterInfo.GetMutableParameters(), definitions.GetParameters(), take)) &&
           TakeValuesOfAlike(m_parameterInfo.GetMutableReturnParameters(), definitions.GetReturnParameters(), take);
}

void CCommandRoot::ResetForReuse(const CCommandRoot& pristine, ReuseValues values)
{
    if (this == &pristine) {
        return;
    }
    // Every call of an export ends here: its usual reset makes no call, and then saves fewer
    // registers; any other is reset whole, over what the try did.
    if (!TryResetInPlace(pristine, values)) [[unlikely]] {
        ResetFully(pristine, values);
    }
}

// The reset of a command that kept its name, holds the pristine's definitions (see ResetFully)
// and values that fit inline, from a pristine without error info: the state and values taken
// as ResetFully takes them.
[[gnu::always_inline]] inline bool CCommandRoot::TryResetInPlace(const CCommandRoot& pristine, ReuseValues values)
{
    const CParameterInfo& definitions = pristine.m_parameterInfo;
    if (!SameShortText(m_name, pristine.m_name) || pristine.m_errorInfoStored ||
        !m_parameterInfo.HasDefinitionsOf(definitions)) {
        return false;
    }
    TakeReuseStateOf(pristine);  // the name found the same and no error info to take: copies alone
    return TakeReuseValuesOf(values, definitions, k_TakeShortValue);
}

void CCommandRoot::ResetFully(const CCommandRoot& pristine, ReuseValues values)
{
    TakeReuseStateOf(pristine);
    // A call only sets values; lists it redefined are copied whole. Lists found alike once are
    // known alike until a definition changes: then the values move without the comparisons.
    const CParameterInfo& definitions = pristine.m_parameterInfo;
    if (m_parameterInfo.HasDefinitionsOf(definitions)) {
        if (TakeReuseValuesOf(values, definitions, k_TakeValue)) {
            return;
        }
    } else if (TakeValuesOf(m_parameterInfo.GetMutableParameters(), definitions.GetParameters()) &&
               TakeValuesOf(m_parameterInfo.GetMutableReturnParameters(), definitions.GetReturnParameters())) {
        m_parameterInfo.AdoptDefinitionsOf(definitions);
        return;
    }
    m_parameterInfo.Copy(definitions);
}

void CCommandRoot::SetCommand(std::string name, int32_t layer, uint32_t commandId)
{
    m_name = std::move(name);
    m_layer = layer;
    m_commandId = commandId;
}

// A pre-built command records a status on every call: the error info it made once takes the new
// one in place (which also keeps a command's own stored error info safe to hand back to it). A
// command that has only ever succeeded makes none.
void CCommandRoot::StoreErrorInfo(const CErrorInfo& errorInfo)
{
    if (m_errorInfo) {
        m_errorInfo->Assign(errorInfo);
    } else if (!errorInfo.IsEmpty()) {
        m_errorInfo = errorInfo.Clone();
    }
    m_errorInfoStored = true;
}

const CErrorInfo* CCommandRoot::GetStoredErrorInfo() const
{
    if (!m_errorInfoStored) {
        return nullptr;
    }
    return m_errorInfo ? m_errorInfo.get() : &k_NoErrorInfo;
}

// ---- parameter definitions and values ----

void CCommandRoot::AddParameter(int32_t index, std::string_view name, uint32_t typeCode)
{
    m_parameterInfo.AddParameter(index, name, typeCode, 1, true, true);
}

void CCommandRoot::AddParameterEx(int32_t index, std::string_view name, uint32_t typeCode, bool visible, bool editable)
{
    m_parameterInfo.AddParameter(index, name, typeCode, 1, visible, editable);
}

void CCommandRoot::AddBufferParameter(int32_t index, std::string_view name, uint32_t length)
{
    m_parameterInfo.AddParameter(index, name, kTypeVoid, length, true, true);
}

void CCommandRoot::AddReturnParameter(int32_t index, std::string_view name, uint32_t typeCode)
{
    m_parameterInfo.AddReturnParameter(index, name, typeCode, 1, true);
}

void CCommandRoot::AddHiddenReturnParameter(int32_t index, std::string_view name, uint32_t typeCode)
{
    m_parameterInfo.AddHiddenReturnParameter(index, name, typeCode);
}

void CCommandRoot::AddBufferReturnParameter(int32_t index, std::string_view name, uint32_t length)
{
    m_parameterInfo.AddReturnParameter(index, name, kTypeVoid, length, true);
}

uint32_t CCommandRoot::GetParameterLength(int32_t index) const
{
    const CParameter* parameter = m_parameterInfo.FindParameter(index);
    return parameter ? parameter->GetValueLength() : 0;
}

// ---- execution and status ----

void CCommandRoot::FailAsNotSupported()
{
    CErrorInfo notSupported;
    notSupported.SetErrorCode(k_Error_FunctionNotSupported);
    SetStatus(false, &notSupported);
}

bool CCommandRoot::Execute(CLayerManagerBase* lowerManager, uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (m_gateway == nullptr) {
        return false;
    }
    return RunOnGateway(*m_gateway, m_journal, lowerManager, lowerHandle, transactionHandle);
}

void CCommandRoot::AddToJournalTransaction(uint64_t transactionHandle) const
{
    switch (m_layer) {
    case k_Layer_Application:
        m_journal->AddApplicationCommand(transactionHandle, *this);
        break;
    case k_Layer_Device:
        m_journal->AddDeviceCommand(transactionHandle, *this);
        break;
    case k_Layer_Protocol:
        m_journal->AddProtocolCommand(transactionHandle, *this);
        break;
    case k_Layer_Interface:
        m_journal->AddInterfaceCommand(transactionHandle, *this);
        break;
    default:
        break;
    }
}

void CCommandRoot::StoreErrorInfoNamingCommand(const CErrorInfo& errorInfo)
{
    StoreErrorInfo(errorInfo);
    CErrorProducer* producer = m_errorInfo ? m_errorInfo->GetProducer() : nullptr;
    if (producer != nullptr && producer->GetCommandName().empty()) {
        producer->SetCommandName(m_name);
    }
}

// ---- layer parameters ----

bool CCommandRoot::AddLayerParameterSet(const CLayerParameterSet& set)
{
    return m_layerParameterStack.PushParameterSet(set);
}

bool CCommandRoot::RecordBadParameter(CErrorInfo* errorInfo)
{
    if (errorInfo != nullptr) {
        errorInfo->SetError(k_Error_BadParameter, nullptr);
    }
    return false;
}

// ---- copy ----

void CCommandRoot::Copy(const CCommandRoot& other)
{
    if (this == &other) {
        return;
    }
    Reset();
    TakeStateOf(other);
    m_parameterInfo.Copy(other.m_parameterInfo);
    m_layerParameterStack.AssignLayerStack(other.m_layerParameterStack);
}

std::unique_ptr<CCommandRoot> CloneCommandRoot(const CCommandRoot& command)
{
    auto clone = std::make_unique<CCommandRoot>();
    clone->Copy(command);
    return clone;
}

// ---- texts ----

std::string CCommandRoot::GetLayerText() const
{
    return std::string(arvo::GetLayerText(m_layer));
}

std::string CCommandRoot::GetCommandIdText() const
{
    return std::to_string(m_commandId);
}

std::string CCommandRoot::GetErrorCodeText() const
{
    const CErrorInfo* stored = GetStoredErrorInfo();
    return std::to_string(stored != nullptr ? stored->GetErrorCode() : 0U);
}

std::string CCommandRoot::GetStatusText() const
{
    switch (m_status) {
    case k_CommandStatus_Idle:
        return "Idle";
    case k_CommandStatus_Successful:
        return "Successful";
    case k_CommandStatus_Failed:
        return "Failed";
    default:
        return {};
    }
}

std::string CCommandRoot::GetJournalRunTimeText() const
{
    return CJournalTime::FormatRunTime(m_journalTime.GetJournalRunTime());
}

std::string CCommandRoot::GetCommandDurationText() const
{
    return CJournalTime::FormatDuration(m_journalTime.GetCommandDuration());
}

[[gnu::always_inline]] inline char* CCommandRoot::WriteTraceField(char* out, std::string_view text,
                                                                   CLowCharacterWatch& watch)
{
    // Names and tags are short: copied inline, without a call of the library (an empty view,
    // which may have no data, copies nothing).
    return watch.Copy(out, text.data(), text.size());
}

// Inline in the line's one pass over the values. The name is read once, for the room and the
// copy: read after the first character is stored, it would be read again. A short name goes in
// one move of a constant size, for which the room allows.
[[gnu::always_inline]] inline char* CCommandRoot::WriteTracePair(CLogTextSpace& space, char* out,
                                                                  const CParameterBase* parameter,
                                                                  CLowCharacterWatch& watch)
{
    if (parameter == nullptr) {
        // An index that no parameter carries still gives its two (empty) fields.
        out = space.MakeRoom(out, 2);
        *out++ = ';';
        *out++ = ';';
        return out;
    }
    const std::string& name = parameter->GetName();
    out = space.MakeRoom(out, 2 + CLowCharacterWatch::kStringMoveRoom + name.size() +
                                  size_t{CParameterBase::kValueTextPerValueByte} * parameter->GetValueLength());
    *out++ = ';';
    out = watch.CopyString(out, name);
    *out++ = ';';
    return WriteParameterValueText(out, *parameter);  // inline: one frame less per value
}

std::string CCommandRoot::GetTraceText(std::string_view text, bool outputLine) const
{
    static constexpr size_t kTraceLineReserve = 256;
    std::string line;
    line.reserve(kTraceLineReserve);  // one allocation for the usual line instead of one per doubling
    AppendTraceText(line, text, outputLine);
    return line;
}

namespace {

// What a trace line's text is written from.
struct STraceText {
    const CCommandRoot* command;
    std::string_view text;
    bool outputLine;
};

}  // namespace

bool CCommandRoot::AppendTraceText(std::string& line, std::string_view text, bool outputLine) const
{
    const STraceText trace{this, text, outputLine};
    return AppendTextWrittenInPlace(line, &WriteTraceTextOf, &trace);
}

namespace {

// The fixed head of a trace line: "Cmd;", the direction, the status (none for a status other
// than the three) and their separators, for each direction and status.
constexpr size_t kTraceHeadSize = 16;  // the longest text and its terminating zero fit
constexpr size_t kTraceStatusCount = 4;
struct STraceHead {
    char text[kTraceHeadSize];
    size_t length;
};
constexpr std::array<STraceHead, 2 * kTraceStatusCount> kTraceHeads = [] {
    constexpr std::string_view kDirections[] = {"Cmd;IN;", "Cmd;OUT;"};
    constexpr std::string_view kStatuses[kTraceStatusCount] = {"Idle;", "OK;", "Err;", ";"};
    std::array<STraceHead, 2 * kTraceStatusCount> heads{};
    for (size_t direction = 0; direction < 2; ++direction) {
        for (size_t status = 0; status < kTraceStatusCount; ++status) {
            STraceHead& head = heads[direction * kTraceStatusCount + status];
            for (const char c : kDirections[direction])
                head.text[head.length++] = c;
            for (const char c : kStatuses[status])
                head.text[head.length++] = c;
        }
    }
    return heads;
}();
static_assert(k_CommandStatus_Idle == 0 && k_CommandStatus_Failed == 2);  // the first three statuses index it

}  // namespace

// Inline in the writer, its one caller: a frame less per line.
[[gnu::always_inline]] inline bool CCommandRoot::WriteTraceText(CLogTextSpace& space, char*& at, std::string_view text,
                                                                bool outputLine) const
{
    // Room is made once for the head and a usual pair's room per value, every field is written
    // in place, and a pair that might not fit makes its room first (its room is checked as it is
    // written: one pass over the values). The fixed head of the line ("Cmd;", the direction, the
    // status and their separators) is one of eight texts, copied in one move of a constant size:
    // it may write a few bytes past its text, which the room allows for and the next field or
    // the end of the text leaves behind.
    const STraceHead& head = kTraceHeads[(outputLine ? kTraceStatusCount : 0) +
                                         (m_status >= k_CommandStatus_Idle && m_status <= k_CommandStatus_Failed
                                              ? static_cast<size_t>(m_status)
                                              : kTraceStatusCount - 1)];
    // The values of indexes 0, 1, ... in that order: the list's own entries while they stand in
    // it (as a command defines them), then each found by its index.
    const auto forEachTraced = [](auto entries, const auto& findByIndex, const auto& visit) {
        size_t i = 0;
        for (; i < entries.size() && entries[i].GetIndex() == static_cast<int32_t>(i); ++i) {
            visit(&entries[i]);
        }
        for (; i < entries.size(); ++i) {
            visit(findByIndex(static_cast<int32_t>(i)));
        }
    };
    const auto findArgument = [this](int32_t index) { return m_parameterInfo.FindParameter(index); };
    const auto findReturn = [this](int32_t index) { return m_parameterInfo.FindReturnParameter(index); };
    const auto arguments = m_parameterInfo.GetParameters();
    const auto returns = outputLine ? m_parameterInfo.GetReturnParameters() : std::span<const CReturnParameter>();
    static constexpr size_t kUsualPairRoom = 48;  // a name of a few words and a short value
    char* out = space.MakeRoom(at, kTraceHeadSize + text.size() + 1 + m_name.size() +
                                       CLowCharacterWatch::kStringMoveRoom +
                                       kUsualPairRoom * (arguments.size() + returns.size()));
    std::memcpy(out, head.text, kTraceHeadSize);
    out += head.length;
    CLowCharacterWatch watch;
    out = WriteTraceField(out, text, watch);
    *out++ = ';';
    out = watch.CopyString(out, m_name);
    const auto writePair = [&space, &out, &watch](const CParameterBase* parameter) {
        out = WriteTracePair(space, out, parameter, watch);
    };
    forEachTraced(arguments, findArgument, writePair);
    forEachTraced(returns, findReturn, writePair);
    at = out;
    // Only the text and the names can break the line (a value's text is digits, words and
    // blanks): they were watched as they were copied, so the line needs no look of its own.
    return watch.SawLow();
}

// Out of line even where the line of the open log calls it directly: its pass over the values
// keeps its position, room and watch in registers in a frame of its own, where the line's frame
// would keep them in memory around the calls the line makes.
[[gnu::noinline]] bool CCommandRoot::WriteTraceTextOf(const void* context, CLogTextSpace& space, char*& out)
{
    const auto& trace = *static_cast<const STraceText*>(context);
    return trace.command->WriteTraceText(space, out, trace.text, trace.outputLine);
}

bool CCommandRoot::WriteTraceToOpenLog(LogMessageType type, const CLogMessageLevel& level, std::string_view text,
                                       bool outputLine) const
{
    // The filter test, the lock and the output in this one frame, the head and the text each
    // called directly from it.
    const STraceText trace{this, text, outputLine};
    return WriteInPlaceOfToOpenGlobalLog<&WriteTraceTextOf>(type, level, &trace);
}

// ---- XML ----

CXXMLFile::CElement* CCommandRoot::WriteCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent, bool checkSupport)
{
    if (!checkSupport) {
        return WriteXml(document, parent, false);
    }
    if (m_gateway == nullptr) {
        return nullptr;
    }
    ResetStatus();
    // Only the status tells: a handled id that fails answers false as well as an unhandled one.
    (void)m_gateway->ProcessCommand(this, nullptr, 0, 0);
    const bool supported = m_status != k_CommandStatus_Idle;
    ResetStatus();
    return supported ? WriteXml(document, parent, false) : nullptr;
}

CXXMLFile::CElement* CCommandRoot::WriteXml(CXXMLFile* document, CXXMLFile::CElement* parent, bool visibleOnly) const
{
    if (document == nullptr || parent == nullptr) {
        return nullptr;
    }
    std::string runTime = GetJournalRunTimeText();
    std::string duration = GetCommandDurationText();
    CXXMLFile::CElement* command = document->AddElement(parent);
    if (command == nullptr) {
        return nullptr;
    }
    command->SetName("Command");
    command->SetAttribute("Name", m_name);
    command->SetAttribute("Layer", GetLayerText());
    command->SetAttribute("CommandId", GetCommandIdText());
    command->SetAttribute("Status", GetStatusText());
    command->SetAttribute("ErrorCode", GetErrorCodeText());
    command->SetAttribute("JournalRunTime", std::move(runTime));
    command->SetAttribute("CommandDuration", std::move(duration));

    CXXMLFile::CElement* parameterInfo = document->AddElement(command);
    parameterInfo->SetName("ParameterInfo");
    bool written = false;
    for (const CParameter& parameter : m_parameterInfo.GetParameters()) {
        if (visibleOnly && !parameter.IsVisible()) {
            continue;
        }
        if (!parameter.WriteXml(document, parameterInfo)) {
            return nullptr;
        }
        written = true;
    }
    for (const CReturnParameter& parameter : m_parameterInfo.GetReturnParameters()) {
        if (visibleOnly && !parameter.IsVisible()) {
            continue;
        }
        if (!parameter.WriteXml(document, parameterInfo)) {
            return nullptr;
        }
        written = true;
    }
    if (!written) {
        document->RemoveChild(command, parameterInfo);
    }
    return command;
}

}  // namespace arvo
