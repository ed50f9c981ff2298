// src/ethercat/ps_i/GatewayEtherCATToSocket.cpp
#include "ethercat/ps_i/GatewayEtherCATToSocket.h"

#include "catalogue/Command_I_Socket.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "core/Parameter.h"
#include "core/ProtocolStackCommandIds.h"
#include "core/ReturnParameter.h"
#include "ethercat/ps_i/EtherCatDatagram.h"
#include "ethercat/ps_i/EtherCatFoeLayout.h"
#include "ethercat/ps_i/EtherCatSdoCommand.h"
#include "ethercat/ps_i/EtherCatSdoLayout.h"
#include "ethercat/ps_i/EtherCatValueBytes.h"
#include "interface/InterfaceManagerBase.h"
#include "platform/QorTickCount.h"
#include "util/Log.h"
#include "util/SmallVector.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <thread>

namespace arvo {

using namespace ethercat;

namespace {

// A failed send waits this long before the frame goes out again.
constexpr auto k_SendRetryPause = std::chrono::milliseconds(20);
// An answer frame whose working counters are all 0 this often ends the wait for it.
constexpr int k_UncountedFramesPerSend = 2;
// How long a command that names no time-out waits for the gateway lock.
constexpr uint32_t k_LockWaitFallbackMs = 1000;

// Where the fields of a datagram command sit among its arguments.
struct SDatagramArguments {
    int32_t address;  // ADP (ADO follows) or the 32-bit logical address
    int32_t length;
    int32_t irq;
    int32_t data;
    int32_t workingCounter;
};
constexpr SDatagramArguments k_PhysicalArguments{2, 4, 5, 6, 7};
constexpr SDatagramArguments k_LogicalArguments{2, 3, 4, 5, 6};

// Commands whose slaves leave the address field as it was sent (configured and logical).
bool KeepsAddress(uint8_t command)
{
    switch (static_cast<EDatagramCommand>(command)) {
    case EDatagramCommand::Fprd:
    case EDatagramCommand::Fpwr:
    case EDatagramCommand::Lrd:
    case EDatagramCommand::Lwr:
        return true;
    default:
        return false;
    }
}

// An answer datagram agrees with the one sent: same command, index, offset and length, and for
// the commands that keep it, the same address.
bool Agree(const SDatagramHeader& sent, const SDatagramHeader& received)
{
    return sent.command == received.command && sent.index == received.index && sent.ado == received.ado &&
           sent.DataLength() == received.DataLength() && (!KeepsAddress(sent.command) || sent.adp == received.adp);
}


// A frame command's length as GetReturnParameterData reads it. Inline: each frame reads one, and
// the call cost more than the read.
[[gnu::always_inline]] inline uint32_t FrameLength(const CParameterBase& value)
{
    // GetValue zero-fills what a shorter value leaves over: the value's word in one move.
    uint32_t length = 0;
    (void)value.GetValue(&length, sizeof(length));
    return length;
}

// The SDO part as the arguments give it, `size` bytes, and never shorter than the shape's fixed
// header: a mailbox length too small for it still has its arguments echoed, and the length check
// refuses the command before anything is sent. Into `sdo`, whose storage is reused.
void ReadSdoPart(const SSdoArguments& arguments, ESdoShape shape, uint16_t size, SdoPart& sdo)
{
    if (shape == ESdoShape::EightByte) {
        AssignSdoHeaderBytes(sdo, arguments.sdoHeader.data());  // the part is its header
        return;
    }
    const bool headerShape = shape == ESdoShape::EightByte || shape == ESdoShape::Normal;
    const uint16_t headerBytes = headerShape ? 8 : 1;
    const uint16_t partBytes = std::max(size, headerBytes);
    // Zeros laid down in one copy, not a byte at a time.
    static constexpr std::array<uint8_t, k_MaxSdoPart> k_ZeroPart{};
    sdo.assign(k_ZeroPart.begin(), k_ZeroPart.begin() + std::min<uint16_t>(partBytes, k_MaxSdoPart));
    while (sdo.size() < partBytes) {
        sdo.push_back(0);
    }
    sdo[0] = arguments.sdoHeader[0];
    switch (shape) {
    case ESdoShape::EightByte:
    case ESdoShape::Normal:
        std::copy(arguments.sdoHeader.begin() + 1, arguments.sdoHeader.end(), sdo.begin() + 1);
        if (shape == ESdoShape::Normal && size > 8) {
            CopyValueBytes(arguments.data, sdo.data() + 8, size - 8u);
        }
        break;
    case ESdoShape::SegmentData:
    case ESdoShape::SegmentReserved:
        if (size > 1) {
            CopyValueBytes(arguments.data, sdo.data() + 1, size - 1u);
        }
        break;
    }
}

// `count` bytes of an SDO part; the eight of the header-bound shapes, nearly every message's,
// as one word.
void CopySdoBytes(const uint8_t* from, size_t count, uint8_t* to)
{
    if (count == k_SdoHeaderBytes) {
        std::memcpy(to, from, k_SdoHeaderBytes);
    } else {
        std::copy_n(from, count, to);
    }
}

// `count` bytes of an answer datagram into its image. A mailbox datagram is a few dozen bytes:
// up to 32 of them move as two overlapping moves of a constant size, without a call.
void CopyAnswerBytes(const uint8_t* from, size_t count, uint8_t* to)
{
    if (count >= 16 && count <= 32) {
        std::memcpy(to, from, 16);
        std::memcpy(to + count - 16, from + count - 16, 16);
    } else {
        std::memcpy(to, from, count);
    }
}

// The mailbox header and the CoE header of an SDO message (datagram bytes 10 to 17), one word
// each way.
void StoreMailboxHead(uint8_t* bytes, const SSdoMailboxHead& head)
{
    static_assert(k_CoeHeaderOffset - k_MailboxHeaderOffset == 6 && k_SdoOffset - k_MailboxHeaderOffset == 8);
    StoreLe64(bytes, uint64_t{head.mailboxLength} | uint64_t{head.mailboxAddress} << 16 |
                         uint64_t{head.priority} << 32 | uint64_t{head.typeCount} << 40 |
                         uint64_t{head.coeHeader} << 48);
}
void LoadMailboxHead(const uint8_t* bytes, SSdoMailboxHead& head)
{
    const uint64_t word = LoadLe64(bytes);
    head.mailboxLength = static_cast<uint16_t>(word);
    head.mailboxAddress = static_cast<uint16_t>(word >> 16);
    head.priority = static_cast<uint8_t>(word >> 32);
    head.typeCount = static_cast<uint8_t>(word >> 40);
    head.coeHeader = static_cast<uint16_t>(word >> 48);
}

// Whether the datagram can carry the mailbox part the lengths ask for.
bool FitsDatagram(ESdoShape shape, uint16_t dataLength, uint16_t mailboxLength)
{
    if (dataLength + k_DatagramOverhead > k_MaxFramePayload) {
        return false;
    }
    switch (shape) {
    case ESdoShape::EightByte:
    case ESdoShape::SegmentReserved:
        return dataLength >= k_MailboxHeaderSize + 2 + 8;
    case ESdoShape::Normal:
        return mailboxLength >= 10 && mailboxLength <= k_MaxMailboxLength &&
               dataLength >= k_MailboxHeaderSize + mailboxLength;
    case ESdoShape::SegmentData:
        return mailboxLength >= 3 && mailboxLength <= k_MaxMailboxLength &&
               dataLength >= k_MailboxHeaderSize + mailboxLength;
    }
    return false;
}

// The request's mailbox fields and SDO part where the returns show what was sent.
void ReturnRequestFields(const SSdoArguments& arguments, ESdoShape shape, uint16_t sdoSize, SSdoFields& fields)
{
    static_cast<SSdoMailboxHead&>(fields) = arguments;
    ReadSdoPart(arguments, shape, std::max<uint16_t>(sdoSize, 1), fields.sdo);
}

// What an answer carries of the SDO part, never beyond the request's part or the datagram.
size_t AnsweredSdoPart(ESdoShape shape, uint16_t answeredMailbox, uint16_t sdoSize, uint16_t length)
{
    const size_t carried = shape == ESdoShape::EightByte || shape == ESdoShape::SegmentReserved
                               ? 8u
                               : (answeredMailbox > 2 ? answeredMailbox - 2u : 0u);
    return std::min(carried, std::min(static_cast<size_t>(sdoSize), static_cast<size_t>(length - 8u)));
}

// The answer of a normal upload response into `answered`, where the request's fields stand: only
// this answer may need them back. False when it does not fit: an SDO part beyond the most an SDO
// part holds takes the request's mailbox fields back, more data than the request has room for
// keeps the request's working counter; either leaves the request's bytes from the eighth on.
[[gnu::noinline]] bool TakeNormalUploadAnswer(const uint8_t* answer, uint16_t length, uint16_t sdoSize,
                                              size_t capacity, SSdoFields& answered, size_t& dataCount)
{
    const SSdoMailboxHead request = answered;
    LoadMailboxHead(answer + k_MailboxHeaderOffset, answered);
    answered.workingCounter = LoadLe16(answer + k_DatagramHeaderSize + length);
    const uint16_t answeredMailbox = answered.mailboxLength;
    const size_t answeredPart = AnsweredSdoPart(ESdoShape::Normal, answeredMailbox, sdoSize, length);
    if (answeredMailbox <= 2 || answeredMailbox - 2u > k_MaxSdoPart) {
        static_cast<SSdoMailboxHead&>(answered) = request;
        answered.mailboxLength = answeredMailbox <= 2 ? answeredMailbox : 0;
        return false;
    }
    const size_t carried = answeredMailbox > 10 ? answeredMailbox - 10u : 0u;
    if (capacity != 0 && capacity < carried) {
        std::copy_n(answer + k_SdoOffset, std::min<size_t>(answeredPart, 8), answered.sdo.begin());
        answered.mailboxLength = static_cast<uint16_t>(capacity);
        answered.workingCounter = request.workingCounter;
        return false;
    }
    std::copy_n(answer + k_SdoOffset, answeredPart, answered.sdo.begin());
    dataCount = capacity == 0 ? 0 : carried;
    return true;
}

// The mailbox and FoE part of one FoE command.
struct SFoeFields {
    uint16_t mailboxLength = 0;
    uint16_t mailboxAddress = 0;
    uint8_t priority = 0;
    uint8_t typeCount = 0;
    uint16_t foeHeader = 0;
    std::array<uint8_t, 4> word{};  // password, packet number, error code, or Done and Entire
    std::vector<uint8_t> payload;   // file name, data, error or busy text
    uint16_t workingCounter = 0;
};

void WriteFoeReturns(CCommandRoot& command, const SFoeLayout& layout, const SDatagramHeader& header,
                     const SFoeFields& fields)
{
    ReturnMailboxHead(command, header, fields);
    Return(command, k_FoeHeaderIndex, fields.foeHeader);
    if (layout.splitWord) {
        command.SetReturnParameterData(k_FoeWordIndex, fields.word.data(), 2);
        command.SetReturnParameterData(k_FoeWordIndex + 1, fields.word.data() + 2, 2);
    } else {
        command.SetReturnParameterData(k_FoeWordIndex, fields.word.data(), 4);
    }
    if (layout.payloadIndex >= 0) {
        command.SetReturnParameterData(layout.payloadIndex, fields.payload.data(),
                                       static_cast<uint32_t>(fields.payload.size()));
    }
    Return(command, layout.workingCounterIndex, fields.workingCounter);
}

}  // namespace

CGatewayEtherCATToSocket::SFrameValues::SFrameValues(CCommand_I_Socket& write, CCommand_I_Socket& read)
    : writeLength(*write.GetParameter(0)),
      writeData(*write.GetParameter(1)),
      lengthWritten(*write.GetReturnParameter(0)),
      readLength(*read.GetParameter(0)),
      lengthRead(*read.GetReturnParameter(0)),
      readData(*read.GetReturnParameter(1))
{
}

CGatewayEtherCATToSocket::CGatewayEtherCATToSocket()
    : m_readFrameCommand(k_Interface_SocketReadFrame),
      m_writeFrameCommand(k_Interface_SocketWriteFrame),
      m_frameValues(m_writeFrameCommand, m_readFrameCommand)
{
    (void)CGatewayEtherCATToSocket::InitErrorHandling();
}

CGatewayEtherCATToSocket::~CGatewayEtherCATToSocket() = default;

std::unique_ptr<CGateway> CGatewayEtherCATToSocket::Clone() const
{
    auto clone = std::make_unique<CGatewayEtherCATToSocket>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayEtherCATToSocket::InitErrorHandling()
{
    return InitProducer("GatewayEtherCATToSocket");
}

bool CGatewayEtherCATToSocket::AutoIncrementPhysicalRead(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                         uint64_t handle, uint64_t transactionHandle)
{
    return ExchangeDatagramCommand(command, manager, handle, transactionHandle, EAddress::Physical, false);
}

bool CGatewayEtherCATToSocket::BroadcastRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                             uint64_t transactionHandle)
{
    return ExchangeDatagramCommand(command, manager, handle, transactionHandle, EAddress::Physical, false);
}

bool CGatewayEtherCATToSocket::ConfiguredAddressPhysicalRead(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                             uint64_t handle, uint64_t transactionHandle)
{
    return ExchangeDatagramCommand(command, manager, handle, transactionHandle, EAddress::Physical, false);
}

bool CGatewayEtherCATToSocket::AutoIncrementPhysicalWrite(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                          uint64_t handle, uint64_t transactionHandle)
{
    return ExchangeDatagramCommand(command, manager, handle, transactionHandle, EAddress::Physical, true);
}

bool CGatewayEtherCATToSocket::ConfiguredAddressPhysicalWrite(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                              uint64_t handle, uint64_t transactionHandle)
{
    return ExchangeDatagramCommand(command, manager, handle, transactionHandle, EAddress::Physical, true);
}

bool CGatewayEtherCATToSocket::BroadcastWrite(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                              uint64_t transactionHandle)
{
    return ExchangeDatagramCommand(command, manager, handle, transactionHandle, EAddress::Physical, true);
}

bool CGatewayEtherCATToSocket::LogicalRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                           uint64_t transactionHandle)
{
    return ExchangeDatagramCommand(command, manager, handle, transactionHandle, EAddress::Logical, false);
}

bool CGatewayEtherCATToSocket::LogicalWrite(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                            uint64_t transactionHandle)
{
    return ExchangeDatagramCommand(command, manager, handle, transactionHandle, EAddress::Logical, true);
}

bool CGatewayEtherCATToSocket::SdoDownloadExpeditedRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoDownloadExpeditedResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoUploadExpeditedRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoUploadExpeditedResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoDownloadNormalRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoDownloadNormalResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoDownloadSegmentRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoDownloadSegmentResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoUploadNormalRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoUploadNormalResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoUploadSegmentRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::SdoUploadSegmentResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::AbortSdoTransferRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle)
{
    return ExchangeSdoCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::ExchangeSdoCommand(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                  uint64_t handle, uint64_t transactionHandle)
{
    if (command == nullptr || manager == nullptr) {
        return false;
    }
    // The device gateways' own commands carry their message and know their layout; another
    // caller's has only its parameters.
    CEtherCatSdoCommand* carrier = SdoCarrierOf(*command);
    const SSdoLayout* layout = carrier != nullptr ? &carrier->Layout() : FindSdoLayout(command->GetCommandId());
    // Whether the calling thread holds the lock already (a continuation) is asked once for both
    // tests: only this thread changes that.
    const bool heldBefore = IsLocked();
    if (layout == nullptr || (layout->lock == ESdoLock::Requires && !heldBefore)) {
        return false;
    }
    if (!AwaitLock(*command, heldBefore)) {
        return false;
    }
    // AwaitLock left the lock with this thread: the hold takes it over rather than locking it
    // again (the commands of this gateway take no layer parameters to prepare).
    CGatewayLockHold hold(*this, CGatewayLockHold::AdoptHeldLock{});
    const SSdoArguments& arguments =
        carrier != nullptr ? carrier->Arguments() : (m_sdoArguments = ReadSdoArguments(*command, *layout));
    // The eight-byte shape, nearly every command's, as a body of its own with the shape known.
    // The parts are gathered in each branch: only the other shapes' call needs them in memory.
    const bool result =
        layout->shape == ESdoShape::EightByte
            ? ExchangeSdoParts({*command, carrier, *layout, arguments, manager, handle, transactionHandle},
                               ESdoShape::EightByte)
            : ExchangeSdoPartsOfAnyShape({*command, carrier, *layout, arguments, manager, handle, transactionHandle});
    if (layout->keepLockIndex >= 0 && arguments.keepLock != 0) {
        hold.Keep();
    }
    return result;
}

bool CGatewayEtherCATToSocket::ExchangeSdoPartsOfAnyShape(const SSdoExchange& exchange)
{
    return ExchangeSdoParts(exchange, exchange.layout.shape);
}

bool CGatewayEtherCATToSocket::ExchangeSdoParts(const SSdoExchange& exchange, ESdoShape shape)
{
    CCommandRoot* const command = &exchange.command;
    CEtherCatSdoCommand* const carrier = exchange.carrier;
    const SSdoLayout* const layout = &exchange.layout;
    const SSdoArguments& arguments = exchange.arguments;
    const SDatagramHeader& header = arguments.header;
    const uint16_t length = header.DataLength();
    if (layout->commandId == k_Command_EtherCatSdoUploadExpeditedRequest && length == 0) {
        return false;  // an upload request without room for its mailbox is not sent
    }
    // The return values: the carrier's own, which its parameters follow once shown, or the
    // gateway's to write them from (every field of it is set below before it is read).
    SSdoReturns& returns = carrier != nullptr ? carrier->ReturnsToAnswer() : m_sdoReturns;

    // The request's fields stand in the returns until the answer's take their place. An answer of
    // the eight-byte shape replaces every one of them, its SDO part is the request's length: for
    // that shape the request's are written there only where no answer comes.
    SSdoFields& fields = returns.fields;
    const bool requestFirst = shape != ESdoShape::EightByte;
    const uint16_t sdoSize = SdoPartSize(shape, std::min(arguments.mailboxLength, k_MaxMailboxLength));
    if (requestFirst) {
        ReturnRequestFields(arguments, shape, sdoSize, fields);
    }
    // Data bytes of the variable shapes as the request carries them.
    const size_t sentData = shape == ESdoShape::Normal        ? (sdoSize > 8 ? sdoSize - 8u : 0u)
                            : shape == ESdoShape::EightByte   ? 0u
                                                              : (sdoSize > 0 ? sdoSize - 1u : 0u);

    if (!FitsDatagram(shape, length, arguments.mailboxLength)) {
        if (!requestFirst) {
            ReturnRequestFields(arguments, shape, sdoSize, fields);
        }
        FailWithGatewayError(*command, k_Error_BadParameter);
        return AnswerSdoExchange(exchange, returns, false, sentData);
    }

    // The datagram is laid out where the write command sends it from (the held lock lets one SDO
    // command run at a time). Every byte is written here, the fill only where the message leaves
    // data bytes over, so no fill of the whole frame comes first.
    const uint32_t frameLength = length + k_DatagramOverhead;
    uint8_t* const frame = m_frameValues.writeData.MakeValueForOverwrite(frameLength);
    header.Store(frame);
    StoreMailboxHead(frame + k_MailboxHeaderOffset, arguments);
    CopySdoBytes(requestFirst ? fields.sdo.data() : arguments.sdoHeader.data(), sdoSize, frame + k_SdoOffset);
    std::fill(frame + k_SdoOffset + sdoSize, frame + k_DatagramHeaderSize + length, k_FillByte);
    StoreLe16(frame + k_DatagramHeaderSize + length, arguments.workingCounter);
    // The exchange records no error info itself (none given): a failed one ends "Frame not
    // received" (the frame is never empty), one that succeeded has its read's below.
    if (!ExchangeFrame({frame, frameLength}, exchange.manager, exchange.handle, exchange.transactionHandle,
                       command->GetTimeout(), nullptr)) {
        if (!requestFirst) {
            ReturnRequestFields(arguments, shape, sdoSize, fields);
        }
        FailWithGatewayError(*command, k_Error_EtherCatFrameNotReceived);
        return AnswerSdoExchange(exchange, returns, false, sentData);
    }

    // The answer's fields, read where the read command holds the answer (as long as the frame
    // sent): from the data on it is what the image would hold.
    size_t dataCount = sentData;
    const uint8_t* const answer = m_received.data();
    if (layout->commandId == k_Command_EtherCatSdoUploadNormalResponse) {
        if (!TakeNormalUploadAnswer(answer, length, sdoSize, sentData, fields, dataCount)) {
            FailWithGatewayError(*command, k_Error_BufferTooSmall);
            return AnswerSdoExchange(exchange, returns, false, dataCount);
        }
    } else {
        LoadMailboxHead(answer + k_MailboxHeaderOffset, fields);
        fields.workingCounter = LoadLe16(answer + k_DatagramHeaderSize + length);
        if (shape == ESdoShape::EightByte) {
            AssignSdoHeaderBytes(fields.sdo, answer + k_SdoOffset);  // all eight: the datagram holds them
        } else {
            CopySdoBytes(answer + k_SdoOffset, AnsweredSdoPart(shape, fields.mailboxLength, sdoSize, length),
                         fields.sdo.data());
        }
    }
    // The exchange's error info is the read's that brought the answer, as a rule none stored.
    const CCommandRoot& read = m_readFrameCommand;
    uint32_t storedCode = 0;
    command->SetStatus(true, read.GetErrorCode(&storedCode) ? read.GetStoredErrorInfo() : &k_NoErrorInfo);
    return AnswerSdoExchange(exchange, returns, true, dataCount);
}

bool CGatewayEtherCATToSocket::AnswerSdoExchange(const SSdoExchange& exchange, SSdoReturns& returns, bool result,
                                                 size_t dataCount)
{
    returns.header = exchange.arguments.header;
    returns.dataCount = dataCount;
    if (exchange.carrier == nullptr) {
        WriteSdoReturns(exchange.command, exchange.layout, returns);
    }
    return result;
}

bool CGatewayEtherCATToSocket::FoeWriteRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                               uint64_t transactionHandle)
{
    return ExchangeFoeCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::FoeReadRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                              uint64_t transactionHandle)
{
    return ExchangeFoeCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::FoeDataRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                              uint64_t transactionHandle)
{
    return ExchangeFoeCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::FoeAckRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                             uint64_t transactionHandle)
{
    return ExchangeFoeCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::FoeErrorRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                               uint64_t transactionHandle)
{
    return ExchangeFoeCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::FoeBusyRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                              uint64_t transactionHandle)
{
    return ExchangeFoeCommand(command, manager, handle, transactionHandle);
}

bool CGatewayEtherCATToSocket::ExchangeFoeCommand(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                  uint64_t handle, uint64_t transactionHandle)
{
    if (command == nullptr || manager == nullptr) {
        return false;
    }
    const SFoeLayout* layout = FindFoeLayout(command->GetCommandId());
    if (layout == nullptr || (layout->lock == EFoeLock::Requires && !IsLocked())) {
        return false;
    }
    if (!AwaitLock(*command)) {
        return false;
    }
    CGatewayLockHold hold(*this, CGatewayLockHold::AdoptHeldLock{});  // as for the SDO commands
    const auto keepLock = Argument<uint8_t>(*command, layout->keepLockIndex);
    auto keepIfAsked = [&hold, keepLock] {
        if (keepLock != 0) {
            hold.Keep();
        }
    };

    SDatagramHeader header;
    header.command = Argument<uint8_t>(*command, 0);
    header.index = Argument<uint8_t>(*command, 1);
    header.adp = Argument<uint16_t>(*command, 2);
    header.ado = Argument<uint16_t>(*command, 3);
    header.lengthWord = Argument<uint16_t>(*command, 4);
    header.irq = Argument<uint16_t>(*command, 5);
    const uint16_t length = header.DataLength();
    SFoeFields sent;
    sent.mailboxLength = Argument<uint16_t>(*command, 6);
    sent.mailboxAddress = Argument<uint16_t>(*command, 7);
    sent.priority = Argument<uint8_t>(*command, 8);
    sent.typeCount = Argument<uint8_t>(*command, 9);
    sent.foeHeader = Argument<uint16_t>(*command, k_FoeHeaderIndex);
    if (layout->splitWord) {
        CopyArgument(*command, k_FoeWordIndex, sent.word.data(), 2);
        CopyArgument(*command, k_FoeWordIndex + 1, sent.word.data() + 2, 2);
    } else {
        CopyArgument(*command, k_FoeWordIndex, sent.word.data(), 4);
    }
    const bool hasPayload = layout->payloadIndex >= 0;
    const size_t payloadSize = hasPayload && sent.mailboxLength > k_FoeHeaderAndWord
                                   ? sent.mailboxLength - size_t{k_FoeHeaderAndWord}
                                   : 0u;
    sent.payload.assign(payloadSize, 0);
    if (payloadSize > 0) {
        CopyArgument(*command, layout->payloadIndex, sent.payload.data(), payloadSize);
    }
    sent.workingCounter = Argument<uint16_t>(*command, layout->workingCounterIndex);

    CErrorInfo errorInfo;
    // The message must lie inside the datagram, and the datagram inside one frame.
    const size_t message = k_MailboxHeaderSize + k_FoeHeaderAndWord + payloadSize;
    if (length + k_DatagramOverhead > k_MaxFramePayload || message > length) {
        SetGatewayError(errorInfo, k_Error_BadParameter);
        command->SetStatus(false, &errorInfo);
        WriteFoeReturns(*command, *layout, header, sent);
        keepIfAsked();
        return false;
    }
    Image image = BuildDatagramImage(header, nullptr, sent.workingCounter);
    uint8_t* mailbox = image.data() + k_MailboxHeaderOffset;
    StoreLe16(mailbox, sent.mailboxLength);
    StoreLe16(mailbox + 2, sent.mailboxAddress);
    mailbox[4] = sent.priority;
    mailbox[5] = sent.typeCount;
    StoreLe16(image.data() + k_FoeHeaderOffset, sent.foeHeader);
    std::copy(sent.word.begin(), sent.word.end(), image.begin() + k_FoeWordOffset);
    std::copy(sent.payload.begin(), sent.payload.end(), image.begin() + k_FoePayloadOffset);
    // The frame carries the password: its bytes read "***" in the frame commands' traces too.
    MarkFramesSensitive(layout->carriesPassword);
    const bool result = ExchangeDatagram(image, manager, handle, transactionHandle, command->GetTimeout(), &errorInfo);
    MarkFramesSensitive(false);

    SFoeFields answered = sent;
    if (result) {
        answered.mailboxLength = LoadLe16(mailbox);
        answered.mailboxAddress = LoadLe16(mailbox + 2);
        answered.priority = mailbox[4];
        answered.typeCount = mailbox[5];
        answered.foeHeader = LoadLe16(image.data() + k_FoeHeaderOffset);
        std::copy_n(image.begin() + k_FoeWordOffset, answered.word.size(), answered.word.begin());
        answered.workingCounter = LoadLe16(image.data() + k_DatagramHeaderSize + length);
        if (hasPayload) {
            // What the answer carries, never beyond the datagram. An answer without payload
            // returns an empty one, so that no earlier packet's bytes pass for this one's.
            const size_t carried = answered.mailboxLength > k_FoeHeaderAndWord
                                       ? answered.mailboxLength - size_t{k_FoeHeaderAndWord}
                                       : 0u;
            const size_t count = std::min(carried, length - (k_MailboxHeaderSize + k_FoeHeaderAndWord));
            answered.payload.assign(image.begin() + k_FoePayloadOffset, image.begin() + k_FoePayloadOffset + count);
        }
    }
    command->SetStatus(result, &errorInfo);
    WriteFoeReturns(*command, *layout, header, answered);
    keepIfAsked();
    return result;
}

void CGatewayEtherCATToSocket::MarkFramesSensitive(bool sensitive)
{
    m_frameValues.writeData.SetSensitive(sensitive);
    m_frameValues.readData.SetSensitive(sensitive);
}

bool CGatewayEtherCATToSocket::AwaitFreeLock(CCommandRoot& command)
{
    const uint32_t timeoutMs = command.GetTimeout();
    const auto bound = std::chrono::milliseconds(timeoutMs == k_Timeout_Default ? k_LockWaitFallbackMs : timeoutMs);
    if (LockFor(bound)) {
        return true;
    }
    WriteLog(LogMessageType::Error, CCommunicationMessageLevel::ForLayer(2),
             "CGatewayEtherCATToI: another thread keeps the mailbox transfer of this port; command not sent");
    FailWithGatewayError(command, k_Error_Timeout);
    return false;
}

void CGatewayEtherCATToSocket::FailWithGatewayError(CCommandRoot& command, uint32_t code) const
{
    // An error info of its own records the code, this gateway the producer.
    CErrorInfo errorInfo;
    SetGatewayError(errorInfo, code);
    command.SetStatus(false, &errorInfo);
}

bool CGatewayEtherCATToSocket::ExchangeDatagramCommand(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                       uint64_t handle, uint64_t transactionHandle, EAddress address,
                                                       bool sendsData)
{
    if (command == nullptr || manager == nullptr || !AwaitLock(*command)) {
        return false;
    }
    CGatewayLockHold hold(*this, CGatewayLockHold::AdoptHeldLock{});  // as for the SDO commands
    const SDatagramArguments& at = address == EAddress::Logical ? k_LogicalArguments : k_PhysicalArguments;
    SDatagramHeader header;
    header.command = Argument<uint8_t>(*command, 0);
    header.index = Argument<uint8_t>(*command, 1);
    if (address == EAddress::Logical) {
        const auto logical = Argument<uint32_t>(*command, at.address);
        header.adp = static_cast<uint16_t>(logical);
        header.ado = static_cast<uint16_t>(logical >> 16);
    } else {
        header.adp = Argument<uint16_t>(*command, at.address);
        header.ado = Argument<uint16_t>(*command, at.address + 1);
    }
    header.lengthWord = Argument<uint16_t>(*command, at.length);
    header.irq = Argument<uint16_t>(*command, at.irq);
    uint16_t workingCounter = Argument<uint16_t>(*command, at.workingCounter);
    const uint16_t length = header.DataLength();
    std::vector<uint8_t> data(length, k_FillByte);
    if (length > 0) {
        CopyArgument(*command, at.data, data.data(), length);
    }

    bool result = false;
    CErrorInfo errorInfo;
    if (length + k_DatagramOverhead > k_MaxFramePayload) {
        // The frame could never carry it: refuse at once rather than time out resending it.
        SetGatewayError(errorInfo, k_Error_BadParameter);
    } else {
        Image image = BuildDatagramImage(header, sendsData ? &data : nullptr, workingCounter);
        if (header.command == static_cast<uint8_t>(EDatagramCommand::Brd)) {
            // Every slave ORs its bytes into a broadcast read: it must start from zeros.
            std::fill_n(image.begin() + k_DatagramHeaderSize, length, uint8_t{0});
        }
        result = ExchangeDatagram(image, manager, handle, transactionHandle, command->GetTimeout(), &errorInfo);
        if (result) {
            header = SDatagramHeader::Load(image.data());
            std::copy_n(image.begin() + k_DatagramHeaderSize, length, data.begin());
            workingCounter = LoadLe16(image.data() + k_DatagramHeaderSize + length);
        }
    }
    command->SetStatus(result, &errorInfo);

    Return(*command, 0, header.command);
    Return(*command, 1, header.index);
    if (address == EAddress::Logical) {
        Return(*command, at.address, static_cast<uint32_t>(header.adp | (static_cast<uint32_t>(header.ado) << 16)));
    } else {
        Return(*command, at.address, header.adp);
        Return(*command, at.address + 1, header.ado);
    }
    Return(*command, at.length, header.lengthWord);
    Return(*command, at.irq, header.irq);
    command->SetReturnParameterData(at.data, data.data(), length);
    Return(*command, at.workingCounter, workingCounter);
    return result;
}

void CGatewayEtherCATToSocket::SetGatewayError(CErrorInfo& errorInfo, uint32_t code) const
{
    const CErrorHandling* handling = GetErrorHandling();
    errorInfo.SetError(code, handling != nullptr ? handling->GetErrorProducer() : nullptr);
}

bool CGatewayEtherCATToSocket::ExchangeDatagram(Image& image, CInterfaceManagerBase* manager, uint64_t handle,
                                                uint64_t transactionHandle, uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    if (!ExchangeFrame(image, manager, handle, transactionHandle, timeoutMs, errorInfo)) {
        return false;
    }
    // The answer agrees with the datagram sent and fits it: it takes the image's place from the
    // data on.
    CopyAnswerBytes(m_received.data() + k_DatagramHeaderSize, image.size() - k_DatagramHeaderSize,
                    image.data() + k_DatagramHeaderSize);
    return true;
}

bool CGatewayEtherCATToSocket::ExchangeFrame(std::span<const uint8_t> frame, CInterfaceManagerBase* manager,
                                             uint64_t handle, uint64_t transactionHandle, uint32_t timeoutMs,
                                             CErrorInfo* errorInfo)
{
    // The frame goes out as it is: its bytes stay untouched until the answer is in, when nothing
    // is sent again.
    // m_received is set by each read that brings a frame and looked at only after one did.
    m_sent = frame;
    if (m_sent.empty()) {
        if (errorInfo != nullptr) {
            SetGatewayError(*errorInfo, timeoutMs == 0 ? k_Error_EtherCatFrameNotReceived : k_Error_Internal);
        }
        return false;
    }
    // The waits are told in the monotonic clock's nanoseconds, the readings compared as they come.
    const int64_t timeout = int64_t{timeoutMs} * 1000000;
    int64_t exchangeStart = 0;
    // The exchange's time starts with its first send that fails, or else with its first read
    // that brings no answer: where that succeeds, the receive wait's start is the exchange's too,
    // one clock reading for both. An answer to the first read, nearly every exchange's, needs no
    // clock at all; only the first read's own short wait is not counted against the time-out.
    bool exchangeStarted = false;
    do {
        if (!SendFrame(manager, handle, transactionHandle)) {
            if (!exchangeStarted) {
                exchangeStart = QorMonotonicNanoseconds();
                exchangeStarted = true;
            }
            std::this_thread::sleep_for(k_SendRetryPause);
            continue;
        }
        int64_t receiveStart = 0;
        bool receiveStarted = false;
        int uncounted = 0;
        for (;;) {
            bool counted = false;
            const bool agrees = ReceiveFrame(manager, handle, transactionHandle) && CheckDatagramHeader(counted);
            if (agrees && counted) {
                // The error info of the last frame command, the read of the answer, is the
                // exchange's: every other end records its own below, over any taken before.
                if (errorInfo != nullptr) {
                    TakeErrorInfo(m_readFrameCommand, *errorInfo);
                }
                return true;
            }
            if (!receiveStarted) {
                receiveStart = QorMonotonicNanoseconds();
                receiveStarted = true;
                if (!exchangeStarted) {
                    exchangeStart = receiveStart;
                    exchangeStarted = true;
                }
            }
            if ((agrees && ++uncounted >= k_UncountedFramesPerSend) ||
                !(QorMonotonicNanoseconds() - receiveStart < timeout)) {
                break;
            }
        }
    } while (QorMonotonicNanoseconds() - exchangeStart < timeout);
    if (errorInfo != nullptr) {
        SetGatewayError(*errorInfo, k_Error_EtherCatFrameNotReceived);
    }
    return false;
}

bool CGatewayEtherCATToSocket::IsWriteData(std::span<const uint8_t> bytes) const
{
    const std::span<const uint8_t> held = m_frameValues.writeData.GetValueBytes();
    return held.data() == bytes.data() && held.size() == bytes.size();
}

bool CGatewayEtherCATToSocket::SendFrame(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle)
{
    CCommand_I_Socket& write = m_writeFrameCommand;
    write.ResetStatus();
    const auto length = static_cast<uint32_t>(m_sent.size());
    (void)m_frameValues.writeLength.SetValue(&length, sizeof(length));
    if (!IsWriteData(m_sent)) {
        (void)m_frameValues.writeData.SetValue(m_sent.data(), length);
    }
    const bool executed = manager->ExecuteCommand(&write, handle, transactionHandle);
    const auto lengthWritten = FrameLength(m_frameValues.lengthWritten);
    return executed && lengthWritten == length;
}

bool CGatewayEtherCATToSocket::ReceiveFrame(CInterfaceManagerBase* manager, uint64_t handle,
                                            uint64_t transactionHandle)
{
    CCommand_I_Socket& read = m_readFrameCommand;
    read.ResetStatus();
    const auto length = static_cast<uint32_t>(m_sent.size());
    (void)m_frameValues.readLength.SetValue(&length, sizeof(length));
    const bool executed = manager->ExecuteCommand(&read, handle, transactionHandle);
    const auto lengthRead = FrameLength(m_frameValues.lengthRead);
    // The answer is read where the read command holds it, as long as the frame sent; one that
    // came shorter is read padded with zeros, from a copy.
    const std::span<const uint8_t> bytes = m_frameValues.readData.GetValueBytes();
    if (bytes.size() >= length) {
        m_received = bytes.first(length);
    } else {
        m_receiveBuffer.assign(length, 0);
        std::copy(bytes.begin(), bytes.end(), m_receiveBuffer.begin());
        m_received = m_receiveBuffer;
    }
    return executed && lengthRead == length;
}

// The answer must hold exactly the datagram sent, agreeing with it: a frame that merely begins
// with a header like ours is not our answer. The same test tells whether a slave counted it.
bool CGatewayEtherCATToSocket::CheckDatagramHeader(bool& counted) const
{
    counted = false;
    const auto sendLength = static_cast<uint32_t>(m_sent.size());
    // An answer of the frame's length whose datagram is as long as the one sent (nearly every
    // one): the walk would find it in bounds and end after it, so only the agreement is left to
    // tell, which the header words give in one compare.
    if (sendLength >= k_DatagramOverhead && m_received.size() == sendLength) {
        const uint64_t sentWord = LoadLe64(m_sent.data());
        const uint64_t differs = sentWord ^ LoadLe64(m_received.data());
        const auto sentLengthWord = static_cast<uint16_t>(sentWord >> 48);
        const uint16_t dataLength = sentLengthWord & k_LengthMask;
        constexpr uint64_t k_LengthBits = uint64_t{k_LengthMask} << 48;
        if ((sentLengthWord & k_MoreDatagrams) == 0 && dataLength + k_DatagramOverhead == sendLength &&
            (differs & k_LengthBits) == 0) {
            counted = LoadLe16(m_received.data() + k_DatagramHeaderSize + dataLength) != 0;
            // Command, index, ADO and length agree and no more datagrams follow; the address too
            // for the commands that keep it.
            constexpr uint64_t k_Agreeing =
                0xFFFFull | (0xFFFFull << 32) | k_LengthBits | (uint64_t{k_MoreDatagrams} << 48);
            const uint64_t mask =
                KeepsAddress(static_cast<uint8_t>(sentWord)) ? k_Agreeing | (0xFFFFull << 16) : k_Agreeing;
            return (differs & mask) == 0;
        }
    }
    return WalkAnswerDatagrams(counted);
}

bool CGatewayEtherCATToSocket::WalkAnswerDatagrams(bool& counted) const
{
    static constexpr std::string_view k_Label = "Check Datagram Header";
    const auto sendLength = static_cast<uint32_t>(m_sent.size());
    const auto receiveLength = static_cast<uint32_t>(m_received.size());
    uint32_t s = 0;
    uint32_t r = 0;
    for (;;) {
        if (s + k_DatagramHeaderSize > sendLength) {
            return ReportBufferTooSmall(k_Label, s + k_DatagramHeaderSize, sendLength) != 0;
        }
        const SDatagramHeader sent = SDatagramHeader::Load(m_sent.data() + s);
        s += sent.DataLength() + k_DatagramOverhead;
        if (r + k_DatagramHeaderSize > receiveLength) {
            return ReportBufferTooSmall(k_Label, r + k_DatagramHeaderSize, receiveLength) != 0;
        }
        const SDatagramHeader received = SDatagramHeader::Load(m_received.data() + r);
        r += received.DataLength() + k_DatagramHeaderSize;
        if (r + k_WorkingCounterSize > receiveLength) {
            return ReportBufferTooSmall(k_Label, r + k_WorkingCounterSize, receiveLength) != 0;
        }
        counted = counted || LoadLe16(m_received.data() + r) != 0;
        r += k_WorkingCounterSize;
        if (!Agree(sent, received)) {
            return false;
        }
        if (!sent.MoreFollow() || !received.MoreFollow()) {
            return sent.MoreFollow() == received.MoreFollow() && s == sendLength && r == receiveLength;
        }
    }
}

int CGatewayEtherCATToSocket::ReportBufferTooSmall(std::string_view label, uint32_t requested,
                                                   uint32_t available) const
{
    char text[160];
    std::snprintf(text, sizeof(text), "%.*s: allocated buffer too small requested=%d, available=%d)\r\n",
                  static_cast<int>(label.size()), label.data(), static_cast<int>(requested),
                  static_cast<int>(available));
    WriteLog(LogMessageType::Error, CUserDefinedMessageLevel("MemAllocError"), text);
    return 0;
}

}  // namespace arvo
