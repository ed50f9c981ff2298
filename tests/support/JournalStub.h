// tests/support/JournalStub.h
#pragma once

// A journal sink that records nothing: the walks only pass its address on.

#include "core/CommandJournal.h"

namespace arvo::testing {

class CJournalStub : public CCommandJournal {
public:
    void BeginCommand(CJournalTime&) override {}
    void EndCommand(CJournalTime&) override {}
    uint64_t BeginTransaction(uint64_t, uint64_t) override { return 0; }
    void EndTransaction(uint64_t) override {}
    void AddApplicationCommand(uint64_t, const CCommandRoot&) override {}
    void AddDeviceCommand(uint64_t, const CCommandRoot&) override {}
    void AddProtocolCommand(uint64_t, const CCommandRoot&) override {}
    void AddInterfaceCommand(uint64_t, const CCommandRoot&) override {}
};

}  // namespace arvo::testing
