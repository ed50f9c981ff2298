// src/core/CommandJournal.h
#pragma once

// The journal sink that commands report to, and the communication model's hold on it. The
// library ships no sink: a host-side recorder implements CCommandJournal; every command works
// without one.

#include <cstdint>
#include <memory>

namespace arvo {

class CCommandRoot;
class CJournalTime;
class CLayerManagerBase;

// What a command tells a journal: the begin and end of every execution (with its journal time,
// which the sink fills) and, inside a transaction, itself under the transaction of its layer.
class CCommandJournal {
public:
    virtual ~CCommandJournal() = default;

    virtual void BeginCommand(CJournalTime& journalTime) = 0;
    virtual void EndCommand(CJournalTime& journalTime) = 0;
    /// A handle for the commands of one exported call; 0 means no transaction.
    virtual uint64_t BeginTransaction(uint64_t keyHandle, uint64_t transactionArgument) = 0;
    virtual void EndTransaction(uint64_t transactionHandle) = 0;
    virtual void AddApplicationCommand(uint64_t transactionHandle, const CCommandRoot& command) = 0;
    virtual void AddDeviceCommand(uint64_t transactionHandle, const CCommandRoot& command) = 0;
    virtual void AddProtocolCommand(uint64_t transactionHandle, const CCommandRoot& command) = 0;
    virtual void AddInterfaceCommand(uint64_t transactionHandle, const CCommandRoot& command) = 0;
};

// The communication model's journal: at most one sink, owned and deleted with the holder.
// Its operations forward to the sink and answer 0 while there is none.
class CModelJournal {
public:
    CModelJournal() = default;
    CModelJournal(const CModelJournal&) = delete;
    CModelJournal& operator=(const CModelJournal&) = delete;
    ~CModelJournal();

    /// Takes the sink (null drops the one held).
    void SetJournal(std::unique_ptr<CCommandJournal> journal) { m_journal = std::move(journal); }
    /// The sink the layer objects plant into commands; null while there is none.
    CCommandJournal* GetJournal() const { return m_journal.get(); }

    /// 0 without sink.
    uint64_t BeginTransaction(uint64_t keyHandle, uint64_t transactionArgument);
    /// False without sink.
    bool EndTransaction(uint64_t transactionHandle);

    /// Without sink: 0 at once, the command untouched. Otherwise the command runs through the
    /// manager inside a transaction, which ends after it; the manager's result.
    uint32_t ExecuteCommandInTransaction(CLayerManagerBase& manager, CCommandRoot& command, uint64_t keyHandle,
                                         uint64_t transactionArgument);

private:
    std::unique_ptr<CCommandJournal> m_journal;
};

}  // namespace arvo
