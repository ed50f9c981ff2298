// src/core/Gateway.cpp
#include "core/Gateway.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "core/ParameterSet.h"
#include "platform/QorCriticalSectionEx.h"

namespace arvo {

// Gives gateways their common state: an error handling, named settings and a lock, all present
// from construction, and two layer numbers that stay 0 until SetLayers. Each of the three objects
// can be deleted and made anew, so the methods that use one test for it first and answer false
// when it is gone. Commands are not carried out here; ProcessCommand and InitLayerParameterStack
// are defaults for subclasses to override.
CGateway::CGateway()
    : m_errorHandling(std::make_unique<CErrorHandling>()),
      m_settings(std::make_unique<CParameterSet>()),
      m_lock(std::make_unique<CQorCriticalSectionEx>())
{}

// Defined here because the header only declares CErrorHandling and CParameterSet, and unique_ptr
// needs the complete types to delete them.
CGateway::~CGateway() = default;

std::unique_ptr<CGateway> CGateway::Clone() const
{
    return nullptr;
}

bool CGateway::ProcessCommand(CCommandRoot* /*command*/, CLayerManagerBase* /*lowerManager*/, uint64_t /*lowerHandle*/,
                              uint64_t /*transactionHandle*/)
{
    return true;
}

bool CGateway::SetLockingMode(int32_t mode)
{
    m_lockingMode = mode;
    // Without a lock the mode is only stored. CreateLock does not read it, so a lock made later
    // gets its flag from a further call of this method.
    if (m_lock) {
        m_lock->SetLockingModeFlag(mode == 1);
    }
    return true;
}

bool CGateway::InitErrorHandling()
{
    // Nothing to delete is no failure: the new error handling takes the place either way.
    (void)DeleteErrorHandling();
    // Pointers handed out earlier by GetErrorHandling are dangling from here on.
    m_errorHandling = std::make_unique<CErrorHandling>();
    return true;
}

bool CGateway::InitParameterSet()
{
    // Nothing to delete is no failure: the new settings take the place either way.
    (void)DeleteParameterSet();
    m_settings = std::make_unique<CParameterSet>();
    return true;
}

bool CGateway::CreateLock()
{
    if (m_lock) {
        return false;
    }
    m_lock = std::make_unique<CQorCriticalSectionEx>();
    return true;
}

bool CGateway::DeleteErrorHandling()
{
    m_errorHandling.reset();
    return true;
}

bool CGateway::DeleteParameterSet()
{
    m_settings.reset();
    return true;
}

bool CGateway::DeleteLock()
{
    if (!m_lock) {
        return false;
    }
    // From here Lock, TryLock, LockFor and IsLocked answer false, so LockAndPrepareCommand refuses
    // every command until CreateLock is called.
    m_lock.reset();
    return true;
}

bool CGateway::InitLayerParameterStack(CCommandRoot* /*command*/)
{
    return true;
}

bool CGateway::GetLockOwnerName(std::string& name) const
{
    if (!m_errorHandling || m_errorHandling->GetErrorProducer() == nullptr) {
        return false;
    }
    name = m_errorHandling->GetErrorProducer()->GetProducerName();
    return true;
}

bool CGateway::LockFor(std::chrono::milliseconds bound)
{
    return m_lock && m_lock->LockFor(bound);
}

bool CGateway::PrepareCommandIfLocked(CCommandRoot* command)
{
    // Asked first so that a command is prepared only while the calling thread holds the lock.
    if (!IsLocked()) {
        return false;
    }
    // The answer is whether the thread holds the lock; the handler meets parameters that could
    // not be handed on in its lower commands.
    (void)InitLayerParameterStack(command);
    return true;
}

bool CGateway::SetParameterData(std::string_view name, const void* data, uint32_t size)
{
    return m_settings && m_settings->SetParameterData(name, data, size);
}

bool CGateway::SetParameterText(std::string_view name, std::string_view text)
{
    return m_settings && m_settings->SetParameterText(name, text);
}

bool CGateway::GetParameterData(std::string_view name, void* buffer, uint32_t size, CErrorInfo* errorInfo) const
{
    return ReadSetting(&CParameterSet::GetParameterData, name, buffer, size, errorInfo);
}

bool CGateway::GetParameterDataOrInitial(std::string_view name, void* buffer, uint32_t size,
                                         CErrorInfo* errorInfo) const
{
    return ReadSetting(&CParameterSet::GetParameterDataOrInitial, name, buffer, size, errorInfo);
}

// The shared part of both readers, which differ only in the CParameterSet method they pass in.
// Without settings it answers false and leaves errorInfo as it was.
bool CGateway::ReadSetting(SettingRead read, std::string_view name, void* buffer, uint32_t size,
                           CErrorInfo* errorInfo) const
{
    if (!m_settings) {
        return false;
    }
    if ((m_settings.get()->*read)(name, buffer, size)) {
        return true;
    }
    if (errorInfo != nullptr) {
        // The null producer also removes one that errorInfo held before. A successful read leaves
        // errorInfo untouched.
        errorInfo->SetError(k_Error_BadParameter, nullptr);
    }
    return false;
}

bool CGateway::GetParameterText(std::string_view name, std::string& text) const
{
    return m_settings && m_settings->GetParameterText(name, text);
}

bool CGateway::DefineParameterText(std::string_view name, std::string_view initialText)
{
    return m_settings && m_settings->DefineTextParameter(name, initialText);
}

bool CGateway::GetLockLockingModeFlag() const
{
    return m_lock && m_lock->GetLockingModeFlag();
}

void CGateway::SetLayers(int32_t sourceLayer, int32_t targetLayer)
{
    m_sourceLayer = sourceLayer;
    m_targetLayer = targetLayer;
}

// Lock, locking mode and error handling are not taken over; this gateway keeps its own.
void CGateway::CopyLayersAndSettings(const CGateway& other)
{
    SetLayers(other.m_sourceLayer, other.m_targetLayer);
    if (other.m_settings) {
        m_settings = other.m_settings->Clone();
    } else {
        // Keeps the copy faithful: a source without settings leaves this gateway without them too,
        // instead of with those from its constructor.
        m_settings.reset();
    }
}

bool CGateway::InitErrorProducer(int32_t layer, std::string producerName)
{
    // After DeleteErrorHandling, InitErrorHandling has to run before a producer can be set.
    if (!m_errorHandling) {
        return false;
    }
    m_errorHandling->InitErrorProducer(layer, std::move(producerName));
    return true;
}

}  // namespace arvo
