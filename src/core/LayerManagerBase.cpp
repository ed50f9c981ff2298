// src/core/LayerManagerBase.cpp
#include "core/LayerManagerBase.h"

#include "core/ErrorHandling.h"

#include <utility>

namespace arvo {

CLayerManagerBase::CLayerManagerBase() : CLayerManagerBase(0)
{}

CLayerManagerBase::CLayerManagerBase(int32_t instanceId)
    : m_errorHandling(std::make_unique<CErrorHandling>()), m_instanceId(instanceId)
{}

CLayerManagerBase::~CLayerManagerBase() = default;

void CLayerManagerBase::InitJournal(CCommandJournal* /*journal*/)
{}

bool CLayerManagerBase::InitHandleJournal(uint64_t /*keyHandle*/, CCommandJournal* /*journal*/)
{
    return false;
}

void CLayerManagerBase::ResetJournal()
{}

bool CLayerManagerBase::ResetHandleJournal(uint64_t /*keyHandle*/)
{
    return false;
}

bool CLayerManagerBase::ExecuteCommand(CCommandRoot* /*command*/, uint64_t /*keyHandle*/,
                                       uint64_t /*transactionHandle*/)
{
    return false;
}

bool CLayerManagerBase::GetCommandInfo(uint64_t /*keyHandle*/, int32_t /*layer*/, std::string& /*text*/)
{
    return false;
}

bool CLayerManagerBase::SetLockingMode(uint64_t /*keyHandle*/, int32_t /*mode*/)
{
    return true;
}

bool CLayerManagerBase::InitErrorHandling()
{
    // Nothing to delete is no failure: the new error handling takes the place either way.
    (void)DeleteErrorHandling();
    m_errorHandling = std::make_unique<CErrorHandling>();
    return true;
}

bool CLayerManagerBase::DeleteErrorHandling()
{
    m_errorHandling.reset();
    return true;
}

bool CLayerManagerBase::SetParameterText(int32_t /*layer*/, uint64_t /*keyHandle*/, std::string /*name*/,
                                         std::string /*text*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CLayerManagerBase::SetParameterData(int32_t /*layer*/, uint64_t /*keyHandle*/, std::string /*name*/,
                                         const void* /*data*/, uint32_t /*size*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CLayerManagerBase::SetParameterTextReentrant(int32_t /*layer*/, uint64_t /*keyHandle*/, std::string /*name*/,
                                                  const std::string& /*text*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CLayerManagerBase::GetParameterData(int32_t /*layer*/, uint64_t /*keyHandle*/, std::string /*name*/,
                                         void* /*buffer*/, uint32_t /*size*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CLayerManagerBase::GetParameterDataOrInitial(int32_t layer, uint64_t keyHandle, std::string name, void* buffer,
                                                  uint32_t size, CErrorInfo* errorInfo)
{
    return GetParameterData(layer, keyHandle, std::move(name), buffer, size, errorInfo);
}

bool CLayerManagerBase::GetLayerManager(uint64_t /*keyHandle*/, int32_t /*layer*/, CLayerManagerBase*& /*manager*/,
                                        uint64_t& /*handle*/)
{
    return false;
}

bool CLayerManagerBase::InitErrorProducer(int32_t layer, std::string producerName)
{
    if (!m_errorHandling) {
        return false;
    }
    m_errorHandling->InitErrorProducer(layer, std::move(producerName));
    return true;
}

}  // namespace arvo
