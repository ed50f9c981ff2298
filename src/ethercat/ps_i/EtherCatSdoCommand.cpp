// src/ethercat/ps_i/EtherCatSdoCommand.cpp
#include "ethercat/ps_i/EtherCatSdoCommand.h"

#include "core/CommandRoot.h"
#include "ethercat/ps_i/EtherCatValueBytes.h"

#include <algorithm>

namespace arvo {

namespace ethercat {

namespace {

bool HasSdoHeader(const SSdoLayout& layout)
{
    return layout.shape == ESdoShape::EightByte || layout.shape == ESdoShape::Normal;
}

}  // namespace

SSdoArguments ReadSdoArguments(const CCommandRoot& command, const SSdoLayout& layout)
{
    SSdoArguments arguments;
    arguments.header.command = Argument<uint8_t>(command, 0);
    arguments.header.index = Argument<uint8_t>(command, 1);
    arguments.header.adp = Argument<uint16_t>(command, 2);
    arguments.header.ado = Argument<uint16_t>(command, 3);
    arguments.header.lengthWord = Argument<uint16_t>(command, 4);
    arguments.header.irq = Argument<uint16_t>(command, 5);
    arguments.mailboxLength = Argument<uint16_t>(command, 6);
    arguments.mailboxAddress = Argument<uint16_t>(command, 7);
    arguments.priority = Argument<uint8_t>(command, 8);
    arguments.typeCount = Argument<uint8_t>(command, 9);
    arguments.coeHeader = Argument<uint16_t>(command, 10);
    arguments.sdoHeader[0] = Argument<uint8_t>(command, k_SdoCommandByteIndex);
    if (HasSdoHeader(layout)) {
        StoreLe16(arguments.sdoHeader.data() + 1, Argument<uint16_t>(command, k_SdoIndexIndex));
        arguments.sdoHeader[3] = Argument<uint8_t>(command, k_SdoSubIndexIndex);
        CopyValueBytes(command.GetParameterBytes(k_SdoWordIndex), arguments.sdoHeader.data() + 4, 4);
    }
    if (layout.dataIndex >= 0) {
        arguments.data = command.GetParameterBytes(layout.dataIndex);
    }
    arguments.workingCounter = Argument<uint16_t>(command, layout.workingCounterIndex);
    if (layout.keepLockIndex >= 0) {
        arguments.keepLock = Argument<uint8_t>(command, layout.keepLockIndex);
    }
    return arguments;
}

namespace {

// WriteSdoArguments with the last showing known or not: each field's test is made for its case,
// not told again from a flag field by field.
template <bool LastKnown>
void ShowSdoArguments(CCommandRoot& command, const SSdoLayout& layout, const SSdoArguments& arguments,
                      const SSdoArguments& last)
{
    const auto show = [&command](int32_t index, auto value, auto lastValue) {
        if (!LastKnown || value != lastValue) {
            SetArgument(command, index, value);
        }
    };
    show(0, arguments.header.command, last.header.command);
    show(1, arguments.header.index, last.header.index);
    show(2, arguments.header.adp, last.header.adp);
    show(3, arguments.header.ado, last.header.ado);
    show(4, arguments.header.lengthWord, last.header.lengthWord);
    show(5, arguments.header.irq, last.header.irq);
    show(6, arguments.mailboxLength, last.mailboxLength);
    show(7, arguments.mailboxAddress, last.mailboxAddress);
    show(8, arguments.priority, last.priority);
    show(9, arguments.typeCount, last.typeCount);
    show(10, arguments.coeHeader, last.coeHeader);
    show(k_SdoCommandByteIndex, arguments.sdoHeader[0], last.sdoHeader[0]);
    if (HasSdoHeader(layout)) {
        show(k_SdoIndexIndex, LoadLe16(arguments.sdoHeader.data() + 1), LoadLe16(last.sdoHeader.data() + 1));
        show(k_SdoSubIndexIndex, arguments.sdoHeader[3], last.sdoHeader[3]);
        if (!LastKnown || LoadLe32(arguments.sdoHeader.data() + 4) != LoadLe32(last.sdoHeader.data() + 4)) {
            SetArgumentBytes(command, k_SdoWordIndex, arguments.sdoHeader.data() + 4, 4);
        }
    }
    if (layout.dataIndex >= 0) {
        SetArgumentBytes(command, layout.dataIndex, arguments.data.data(), arguments.data.size());
    }
    show(layout.workingCounterIndex, arguments.workingCounter, last.workingCounter);
    if (layout.keepLockIndex >= 0) {
        show(layout.keepLockIndex, arguments.keepLock, last.keepLock);
    }
}

}  // namespace

void WriteSdoArguments(CCommandRoot& command, const SSdoLayout& layout, const SSdoArguments& arguments,
                       const SSdoArguments* shown)
{
    // A field that holds what was shown last is not looked up again; without a last showing
    // each is compared with its parameter.
    if (shown != nullptr) {
        ShowSdoArguments<true>(command, layout, arguments, *shown);
    } else {
        ShowSdoArguments<false>(command, layout, arguments, arguments);
    }
}

void WriteSdoReturns(CCommandRoot& command, const SSdoLayout& layout, const SSdoReturns& returns,
                     const SSdoReturns* shown)
{
    // As WriteSdoArguments: what was shown last is not looked up again.
    const SDatagramHeader& header = returns.header;
    const SSdoFields& fields = returns.fields;
    const SdoPart& sdo = fields.sdo;
    if (shown == nullptr) {
        ReturnMailboxHead(command, header, fields);
        Return(command, 10, fields.coeHeader);
    } else {
        const auto show = [&command](int32_t index, auto value, auto lastValue) {
            if (value != lastValue) {
                Return(command, index, value);
            }
        };
        const SDatagramHeader& lastHeader = shown->header;
        const SSdoFields& last = shown->fields;
        show(0, header.command, lastHeader.command);
        show(1, header.index, lastHeader.index);
        show(2, header.adp, lastHeader.adp);
        show(3, header.ado, lastHeader.ado);
        show(4, header.lengthWord, lastHeader.lengthWord);
        show(5, header.irq, lastHeader.irq);
        show(6, fields.mailboxLength, last.mailboxLength);
        show(7, fields.mailboxAddress, last.mailboxAddress);
        show(8, fields.priority, last.priority);
        show(9, fields.typeCount, last.typeCount);
        show(10, fields.coeHeader, last.coeHeader);
    }
    // The SDO part's header fields of the last showing, where it had them all.
    const bool lastHeaderKnown = shown != nullptr && shown->fields.sdo.size() >= 8 && sdo.size() >= 8;
    const uint8_t* lastSdo = lastHeaderKnown ? shown->fields.sdo.data() : nullptr;
    if (lastSdo == nullptr || sdo[0] != lastSdo[0]) {
        Return(command, k_SdoCommandByteIndex, sdo[0]);
    }
    switch (layout.shape) {
    case ESdoShape::EightByte:
    case ESdoShape::Normal:
        if (lastSdo == nullptr || LoadLe16(sdo.data() + 1) != LoadLe16(lastSdo + 1)) {
            Return(command, k_SdoIndexIndex, LoadLe16(sdo.data() + 1));
        }
        if (lastSdo == nullptr || sdo[3] != lastSdo[3]) {
            Return(command, k_SdoSubIndexIndex, sdo[3]);
        }
        if (lastSdo == nullptr || LoadLe32(sdo.data() + 4) != LoadLe32(lastSdo + 4)) {
            SetReturnBytes(command, k_SdoWordIndex, sdo.data() + 4, 4);
        }
        if (layout.shape == ESdoShape::Normal) {
            SetReturnBytes(command, layout.dataIndex, sdo.data() + 8, std::min(returns.dataCount, sdo.size() - 8));
        }
        break;
    case ESdoShape::SegmentData:
    case ESdoShape::SegmentReserved:
        SetReturnBytes(command, layout.dataIndex, sdo.data() + 1, std::min(returns.dataCount, sdo.size() - 1));
        break;
    }
    if (shown == nullptr || fields.workingCounter != shown->fields.workingCounter) {
        Return(command, layout.workingCounterIndex, fields.workingCounter);
    }
}

}  // namespace ethercat

CEtherCatSdoCommand::CEtherCatSdoCommand(uint32_t id, const ethercat::SSdoLayout& layout) : m_layout(layout)
{
    InitCommand(id);
    // As the return values of a command that never ran read: zeros.
    static constexpr std::array<uint8_t, 8> k_Zeros{};
    m_returns.fields.sdo.assign(k_Zeros.begin(), k_Zeros.end());
}

void CEtherCatSdoCommand::WriteParameters()
{
    // A showing before the run finds the arguments ahead, one after it the return values: each
    // half in a function of its own, so that neither pays the frame of both.
    if (m_argumentsAhead) {
        ShowArguments();
    }
    if (m_returnsAhead) {
        ShowReturns();
    }
}

void CEtherCatSdoCommand::ShowArguments()
{
    ethercat::WriteSdoArguments(*this, m_layout, m_arguments, m_argumentsShown ? &m_shownArguments : nullptr);
    m_shownArguments = m_arguments;
    m_shownArguments.data = {};  // the caller's bytes, gone after the run: never compared
    m_argumentsShown = true;
    m_argumentsAhead = false;
}

void CEtherCatSdoCommand::ShowReturns()
{
    ethercat::WriteSdoReturns(*this, m_layout, m_returns, m_returnsShown ? &m_shownReturns : nullptr);
    m_shownReturns = m_returns;
    m_returnsShown = true;
    m_returnsAhead = false;
}

}  // namespace arvo
