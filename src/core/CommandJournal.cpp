// src/core/CommandJournal.cpp
#include "core/CommandJournal.h"

#include "core/CommandRoot.h"
#include "core/LayerManagerBase.h"

namespace arvo {

CModelJournal::~CModelJournal() = default;

uint64_t CModelJournal::BeginTransaction(uint64_t keyHandle, uint64_t transactionArgument)
{
    return m_journal ? m_journal->BeginTransaction(keyHandle, transactionArgument) : 0;
}

bool CModelJournal::EndTransaction(uint64_t transactionHandle)
{
    if (!m_journal) {
        return false;
    }
    m_journal->EndTransaction(transactionHandle);
    return true;
}

uint32_t CModelJournal::ExecuteCommandInTransaction(CLayerManagerBase& manager, CCommandRoot& command,
                                                    uint64_t keyHandle, uint64_t transactionArgument)
{
    if (!m_journal) {
        return 0;
    }
    const uint64_t transactionHandle = m_journal->BeginTransaction(keyHandle, transactionArgument);
    const bool result = manager.ExecuteCommand(&command, keyHandle, transactionHandle);
    m_journal->EndTransaction(transactionHandle);
    return result ? 1 : 0;
}

}  // namespace arvo
