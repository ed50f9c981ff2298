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

void WriteSdoArguments(CCommandRoot& command, const SSdoLayout& layout, const SSdoArguments& arguments)
{
    SetArgument(command, 0, arguments.header.command);
    SetArgument(command, 1, arguments.header.index);
    SetArgument(command, 2, arguments.header.adp);
    SetArgument(command, 3, arguments.header.ado);
    SetArgument(command, 4, arguments.header.lengthWord);
    SetArgument(command, 5, arguments.header.irq);
    SetArgument(command, 6, arguments.mailboxLength);
    SetArgument(command, 7, arguments.mailboxAddress);
    SetArgument(command, 8, arguments.priority);
    SetArgument(command, 9, arguments.typeCount);
    SetArgument(command, 10, arguments.coeHeader);
    SetArgument(command, k_SdoCommandByteIndex, arguments.sdoHeader[0]);
    if (HasSdoHeader(layout)) {
        SetArgument(command, k_SdoIndexIndex, LoadLe16(arguments.sdoHeader.data() + 1));
        SetArgument(command, k_SdoSubIndexIndex, arguments.sdoHeader[3]);
        SetArgumentBytes(command, k_SdoWordIndex, arguments.sdoHeader.data() + 4, 4);
    }
    if (layout.dataIndex >= 0) {
        SetArgumentBytes(command, layout.dataIndex, arguments.data.data(), arguments.data.size());
    }
    SetArgument(command, layout.workingCounterIndex, arguments.workingCounter);
    if (layout.keepLockIndex >= 0) {
        SetArgument(command, layout.keepLockIndex, arguments.keepLock);
    }
}

void WriteSdoReturns(CCommandRoot& command, const SSdoLayout& layout, const SSdoReturns& returns)
{
    const SDatagramHeader& header = returns.header;
    const SSdoFields& fields = returns.fields;
    ReturnMailboxHead(command, header, fields);
    Return(command, 10, fields.coeHeader);
    const SdoPart& sdo = fields.sdo;
    Return(command, k_SdoCommandByteIndex, sdo[0]);
    switch (layout.shape) {
    case ESdoShape::EightByte:
    case ESdoShape::Normal:
        Return(command, k_SdoIndexIndex, LoadLe16(sdo.data() + 1));
        Return(command, k_SdoSubIndexIndex, sdo[3]);
        SetReturnBytes(command, k_SdoWordIndex, sdo.data() + 4, 4);
        if (layout.shape == ESdoShape::Normal) {
            SetReturnBytes(command, layout.dataIndex, sdo.data() + 8, std::min(returns.dataCount, sdo.size() - 8));
        }
        break;
    case ESdoShape::SegmentData:
    case ESdoShape::SegmentReserved:
        SetReturnBytes(command, layout.dataIndex, sdo.data() + 1, std::min(returns.dataCount, sdo.size() - 1));
        break;
    }
    Return(command, layout.workingCounterIndex, fields.workingCounter);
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
    if (m_argumentsAhead) {
        ethercat::WriteSdoArguments(*this, m_layout, m_arguments);
        m_argumentsAhead = false;
    }
    if (m_returnsAhead) {
        ethercat::WriteSdoReturns(*this, m_layout, m_returns);
        m_returnsAhead = false;
    }
}

}  // namespace arvo
