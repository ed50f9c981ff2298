// src/core/CommandRoot.cpp
#include "core/CommandRoot.h"

#include "core/CommandJournal.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"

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

void CCommandRoot::SetCommand(std::string name, int32_t layer, uint32_t commandId)
{
    m_name = std::move(name);
    m_layer = layer;
    m_commandId = commandId;
}

void CCommandRoot::ClearErrorInfo()
{
    m_hasErrorInfo = false;
}

void CCommandRoot::StoreErrorInfo(const CErrorInfo& errorInfo)
{
    // A command's own stored error info handed back to it is assigned to itself: no change.
    if (m_errorInfo) {
        m_errorInfo->Assign(errorInfo);
    } else {
        m_errorInfo = errorInfo.Clone();
    }
    m_hasErrorInfo = true;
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

std::span<const uint8_t> CCommandRoot::GetParameterBytes(int32_t index) const
{
    const CParameter* parameter = m_parameterInfo.FindParameter(index);
    return parameter ? parameter->GetValueBytes() : std::span<const uint8_t>();
}

uint32_t CCommandRoot::GetReturnParameterLength(int32_t index) const
{
    const CReturnParameter* parameter = m_parameterInfo.FindReturnParameter(index);
    return parameter ? parameter->GetValueLength() : 0;
}

// ---- execution and status ----

bool CCommandRoot::ExecuteThrough(CGateway* gateway, CCommandJournal* journal, CLayerManagerBase* lowerManager,
                                  uint64_t lowerHandle, uint64_t transactionHandle)
{
    SetGateway(gateway);
    SetJournal(journal);
    const bool result = Execute(lowerManager, lowerHandle, transactionHandle);
    SetGateway(nullptr);
    SetJournal(nullptr);
    return result;
}

bool CCommandRoot::Execute(CLayerManagerBase* lowerManager, uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (m_gateway == nullptr) {
        return false;
    }
    if (m_journal != nullptr) {
        m_journal->BeginCommand(m_journalTime);
    }
    ResetStatus();
    const bool result = m_gateway->ProcessCommand(this, lowerManager, lowerHandle, transactionHandle);
    if (m_journal != nullptr) {
        m_journal->EndCommand(m_journalTime);
    }
    if (m_status == k_CommandStatus_Idle) {
        CErrorInfo notSupported;
        notSupported.SetErrorCode(k_Error_FunctionNotSupported);
        SetStatus(false, &notSupported);
    }
    if (transactionHandle != 0 && m_recordFlag && m_journal != nullptr) {
        AddToJournalTransaction(transactionHandle);
    }
    m_gatewayStillLocked = m_gateway->IsLocked();
    return result;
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

void CCommandRoot::SetStatus(bool success, const CErrorInfo* errorInfo)
{
    m_status = success ? k_CommandStatus_Successful : k_CommandStatus_Failed;
    if (errorInfo == nullptr) {
        ClearErrorInfo();
        return;
    }
    StoreErrorInfo(*errorInfo);
    CErrorProducer* producer = m_errorInfo->GetProducer();
    if (producer != nullptr && producer->GetCommandName().empty()) {
        producer->SetCommandName(m_name);
    }
}

void CCommandRoot::ResetStatus()
{
    m_status = k_CommandStatus_Idle;
    ClearErrorInfo();
}

bool CCommandRoot::GetErrorInfo(CErrorInfo* errorInfo) const
{
    if (errorInfo == nullptr) {
        return false;
    }
    if (m_hasErrorInfo) {
        errorInfo->Assign(*m_errorInfo);
    } else {
        errorInfo->Reset();
    }
    return true;
}

bool CCommandRoot::GetErrorCode(uint32_t* errorCode) const
{
    if (errorCode == nullptr || !m_hasErrorInfo) {
        return false;
    }
    *errorCode = m_errorInfo->GetErrorCode();
    return true;
}

// ---- layer parameters ----

bool CCommandRoot::AddLayerParameterSet(const CLayerParameterSet& set)
{
    return m_layerParameterStack.PushParameterSet(set);
}

bool CCommandRoot::SetLayerParameterStack(const CLayerParameterStack& stack)
{
    m_layerParameterStack.AssignLayerStack(stack);
    return true;
}

bool CCommandRoot::GetLayerParameter(int32_t layer, std::string_view name, void* buffer, uint32_t size,
                                     CErrorInfo* errorInfo) const
{
    if (m_layerParameterStack.GetParameterData(layer, name, buffer, size)) {
        return true;
    }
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
    m_name = other.m_name;
    m_commandId = other.m_commandId;
    m_layer = other.m_layer;
    m_timeout = other.m_timeout;
    m_status = other.m_status;
    if (other.m_hasErrorInfo) {
        StoreErrorInfo(*other.m_errorInfo);
    }
    m_journal = other.m_journal;
    m_gateway = other.m_gateway;
    m_recordFlag = other.m_recordFlag;
    m_journalTime = other.m_journalTime;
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
    return std::to_string(m_hasErrorInfo ? m_errorInfo->GetErrorCode() : 0U);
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

void CCommandRoot::AppendTracePair(std::string& line, const CParameterBase* parameter)
{
    // An index that no parameter carries still gives its two (empty) fields.
    line += ';';
    if (parameter != nullptr) {
        line += parameter->GetName();
    }
    line += ';';
    if (parameter != nullptr) {
        parameter->AppendValueText(line);
    }
}

std::string CCommandRoot::GetTraceText(std::string_view text, bool outputLine) const
{
    static constexpr size_t kTraceLineReserve = 256;
    std::string line;
    line.reserve(kTraceLineReserve);  // one allocation for the usual line instead of one per doubling
    AppendTraceText(line, text, outputLine);
    return line;
}

void CCommandRoot::AppendTraceText(std::string& line, std::string_view text, bool outputLine) const
{
    static constexpr const char* kStatusTexts[] = {"Idle", "OK", "Err"};
    line += "Cmd;";
    line += outputLine ? "OUT;" : "IN;";
    if (m_status >= k_CommandStatus_Idle && m_status <= k_CommandStatus_Failed) {
        line += kStatusTexts[m_status];
    }
    line += ';';
    line += text;
    line += ';';
    line += m_name;
    const auto argumentCount = static_cast<int32_t>(m_parameterInfo.GetNumberOfParameters());
    for (int32_t i = 0; i < argumentCount; ++i) {
        AppendTracePair(line, m_parameterInfo.FindParameter(i));
    }
    if (outputLine) {
        const auto returnCount = static_cast<int32_t>(m_parameterInfo.GetNumberOfReturnParameters());
        for (int32_t i = 0; i < returnCount; ++i) {
            AppendTracePair(line, m_parameterInfo.FindReturnParameter(i));
        }
    }
}

bool CCommandRoot::WriteTrace(LogMessageType type, const CLogMessageLevel& level, std::string_view text,
                              bool outputLine) const
{
    return WriteLogWith(type, level, [&](std::string& line) { AppendTraceText(line, text, outputLine); });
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
