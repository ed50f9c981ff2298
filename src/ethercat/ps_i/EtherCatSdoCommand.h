// src/ethercat/ps_i/EtherCatSdoCommand.h
#pragma once

// A CoE SDO protocol-layer command as the device gateways pre-build it: besides its arguments
// and return values it carries the message itself, so that the device gateway and the socket
// gateway hand the fields of an exchange across in one struct instead of setting and reading
// some thirty parameters a call. The parameters stay what they would be: written from the
// struct whenever something can see them (an open trace, the journal), and read back from it
// by anyone who ran the command. Any other SDO command (another caller's) carries only its
// parameters, and the gateways read and write those as before.

#include "catalogue/Command_PS_EtherCAT.h"
#include "core/ProtocolStackCommandIds.h"
#include "ethercat/ps_i/EtherCatDatagram.h"
#include "ethercat/ps_i/EtherCatSdoLayout.h"
#include "util/Log.h"
#include "util/SmallVector.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <typeinfo>

namespace arvo {

class CCommandRoot;

namespace ethercat {

// An SDO part: an expedited or short one stays inside, so that a request and its answer copy
// allocate nothing; a long segment goes to the heap.
using SdoPart = CSmallVector<uint8_t, 32>;

// The fields of an SDO command around its SDO part: mailbox header, CoE header and working
// counter, which its arguments and its answer both carry.
struct SSdoMailboxHead {
    uint16_t mailboxLength = 0;
    uint16_t mailboxAddress = 0;
    uint8_t priority = 0;
    uint8_t typeCount = 0;
    uint16_t coeHeader = 0;
    uint16_t workingCounter = 0;
};

// What the arguments of an SDO command hold, field by field.
struct SSdoArguments : SSdoMailboxHead {
    SDatagramHeader header;
    std::array<uint8_t, 8> sdoHeader{};  // command byte, index, subindex, the 32-bit word
    std::span<const uint8_t> data;       // "SDO Data"/"SDO Reserved" of the variable shapes
    uint8_t keepLock = 0;
};

// The mailbox part of one CoE SDO command: mailbox header, CoE header and SDO part.
struct SSdoFields : SSdoMailboxHead {
    SdoPart sdo;  // from the SDO command byte on
};

// What the return values of an SDO command hold: `dataCount` bytes of data for the variable shapes.
struct SSdoReturns {
    SDatagramHeader header;
    SSdoFields fields;
    size_t dataCount = 0;
};

/// The arguments of an SDO command of that layout as its parameters hold them.
SSdoArguments ReadSdoArguments(const CCommandRoot& command, const SSdoLayout& layout);
/// Sets the parameters to the arguments (each only where it differs). With `shown`, what the
/// parameters were last set to from a struct, the fields equal to it are passed over.
void WriteSdoArguments(CCommandRoot& command, const SSdoLayout& layout, const SSdoArguments& arguments,
                       const SSdoArguments* shown = nullptr);
/// Sets the return values (each only where it differs); `shown` as above.
void WriteSdoReturns(CCommandRoot& command, const SSdoLayout& layout, const SSdoReturns& returns,
                     const SSdoReturns* shown = nullptr);

}  // namespace ethercat

class CEtherCatSdoCommand final : public CCommand_PS_EtherCAT {
public:
    /// The pre-built SDO command of that id; `layout` is that id's (FindSdoLayout).
    CEtherCatSdoCommand(uint32_t id, const ethercat::SSdoLayout& layout);

    /// The command carrying a message, or null for any other command.
    /// The id is looked at first: the type's test may compare names, and most other commands
    /// (the mailbox unlock, the frames) carry no SDO id.
    static CEtherCatSdoCommand* From(CCommandRoot& command)
    {
        const uint32_t id = command.GetCommandId();
        return id >= k_Command_EtherCatFirstSdo && id <= k_Command_EtherCatLastSdo &&
                       typeid(command) == typeid(CEtherCatSdoCommand)
                   ? static_cast<CEtherCatSdoCommand*>(&command)
                   : nullptr;
    }

    const ethercat::SSdoLayout& Layout() const { return m_layout; }
    /// The arguments of the next run: the parameters are set from them only once something
    /// can see them. The data span must live until the run is over.
    ethercat::SSdoArguments& ArgumentsToSend()
    {
        m_argumentsAhead = true;
        return m_arguments;
    }
    const ethercat::SSdoArguments& Arguments() const { return m_arguments; }
    /// The return values as the parameters hold them or will once shown.
    const ethercat::SSdoReturns& Returns() const { return m_returns; }
    /// The return values to answer with; the parameters follow when shown.
    ethercat::SSdoReturns& ReturnsToAnswer()
    {
        m_returnsAhead = true;
        return m_returns;
    }
    /// Brings the parameters up to the message when a trace line or the journal of this run
    /// can see them: the global log is open, or the run belongs to a transaction it records.
    /// Inline: twice a run, mostly to find the log closed.
    void ShowParametersIfSeen(uint64_t transactionHandle) { ShowParametersIfSeen(!IsGlobalLogClosed(), transactionHandle); }
    /// The same for a caller that has read whether the global log is open, for its trace line too.
    void ShowParametersIfSeen(bool logOpen, uint64_t transactionHandle)
    {
        // Whether anything sees them first: with the log closed and no transaction that is two
        // tests of what the caller holds, where the flags are loads.
        if ((logOpen || (transactionHandle != 0 && GetRecordFlag() && GetJournal() != nullptr)) &&
            (m_argumentsAhead || m_returnsAhead)) {
            WriteParameters();
        }
    }

private:
    void WriteParameters();
    /// The halves of WriteParameters: the arguments, the return values.
    [[gnu::noinline]] void ShowArguments();
    [[gnu::noinline]] void ShowReturns();

    const ethercat::SSdoLayout& m_layout;
    ethercat::SSdoArguments m_arguments;
    ethercat::SSdoReturns m_returns;
    bool m_argumentsAhead = false;  // the arguments hold older values than m_arguments
    bool m_returnsAhead = false;    // the return values hold older values than m_returns
    // What the parameters were last set to, once they were: only WriteParameters sets this
    // command's parameters (the socket gateway answers it through m_returns), so they still hold
    // it, and a showing writes only the fields that differ from it. The data bytes of the
    // variable shapes are not kept: they are compared with their parameter each time.
    ethercat::SSdoArguments m_shownArguments;
    ethercat::SSdoReturns m_shownReturns;
    bool m_argumentsShown = false;
    bool m_returnsShown = false;
};

// From() tells an SDO command by its id range first: every SDO layout's id must lie in it.
static_assert(std::ranges::all_of(ethercat::k_SdoLayouts, [](const ethercat::SSdoLayout& layout) {
    return layout.commandId >= k_Command_EtherCatFirstSdo && layout.commandId <= k_Command_EtherCatLastSdo;
}));

}  // namespace arvo
