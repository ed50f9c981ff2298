// tests/fuzz/FrameHarnesses.cpp
// Harnesses of the frame readers: serial V1, V2 and Infoteam answers as the port delivers them,
// and the EtherCAT and CANopen gateways, whose commands are built from the input's first bytes
// and whose port answers with the rest.
#include "fuzz/FuzzHarness.h"

#include "catalogue/Command_I_CAN.h"
#include "catalogue/Command_PS_CANopen.h"
#include "catalogue/Command_PS_EtherCAT.h"
#include "core/ErrorCodes.h"
#include "ethercat/ps_i/GatewayEtherCATToSocket.h"
#include "ps/DravoSerialV1Frame.h"
#include "ps/DravoSerialV2Frame.h"
#include "ps/GatewayCANopenToI.h"
#include "ps/InfoteamSerialFrame.h"
#include "support/FakeInterfaceManager.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace arvo::fuzz {

namespace {

// The input, taken from the front.
class CInputCursor {
public:
    CInputCursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_position >= m_size; }
    uint8_t Byte() { return Empty() ? 0 : m_data[m_position++]; }
    /// Up to count bytes (fewer at the end).
    Bytes Take(size_t count)
    {
        const size_t taken = std::min(count, m_size - std::min(m_position, m_size));
        Bytes bytes(m_data + m_position, m_data + m_position + taken);
        m_position += taken;
        return bytes;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// Every argument of a command in index order: a length byte, then that many bytes.
void FillArguments(CCommandRoot& command, CInputCursor& input, int32_t count)
{
    for (int32_t index = 0; index < count && !input.Empty(); ++index) {
        const Bytes bytes = input.Take(input.Byte());
        command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
}

// A port whose frame reads answer what a script makes of the frames written.
class CScriptedPortManager : public testing::CFakeInterfaceManager {
public:
    using Script = std::function<bool(CCommandRoot& command)>;

    explicit CScriptedPortManager(Script script) : m_script(std::move(script)) {}

    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        return command != nullptr && m_script(*command);
    }
    bool ResetPort(uint64_t, CErrorInfo*) override { return true; }

private:
    Script m_script;
};

constexpr uint32_t k_EtherCatCommands[] = {
    0x40001, 0x40002, 0x40004, 0x40005, 0x40007, 0x40008, 0x4000A, 0x4000B,                    // datagrams
    0x40010, 0x40011, 0x40012, 0x40013, 0x40015, 0x40016, 0x40017, 0x40018, 0x40019, 0x40020,  // CoE SDO
    0x40021, 0x40022, 0x40023,                                                                 //
    0x40030, 0x40031, 0x40032, 0x40033, 0x40034, 0x40035,                                      // FoE
};

}  // namespace

EFuzzOutcome FuzzSerialV1(const uint8_t* data, size_t size)
{
    if (size < 2)
        return EFuzzOutcome::Refused;
    CDravoSerialV1Frame frame;
    frame.BeginAnswer(data[0], data[1]);
    const size_t rest = std::min<size_t>(frame.GetRestSize(), size - 2);
    std::memcpy(frame.GetRest(), data + 2, rest);
    const bool good = rest == frame.GetRestSize() && frame.HasGoodCrc();
    static_cast<void>(frame.GetData());
    static_cast<void>(frame.GetCrc());
    return good ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

namespace {

// How far the serial V2 reader took one wire: its last answer, and for a frame refused for its
// CRC alone, where on the wire the CRC begins.
struct SSerialV2Reading {
    CDravoSerialV2Frame::EReceive result = CDravoSerialV2Frame::EReceive::More;
    uint32_t errorCode = 0;
    bool crcOnlyFault = false;
    size_t crcBegin = 0;
};

SSerialV2Reading ReadSerialV2Wire(CDravoSerialV2Frame& frame, uint32_t dataBytesWithoutLength, const uint8_t* wire,
                                  size_t size)
{
    frame.BeginReceive(dataBytesWithoutLength);
    SSerialV2Reading reading;
    std::vector<size_t> storedAfter;  // frame bytes stored after each wire byte
    for (size_t i = 0; i < size && reading.result == CDravoSerialV2Frame::EReceive::More; ++i) {
        static_cast<void>(frame.GetBytesWanted());
        reading.result = frame.Receive(wire[i], reading.errorCode);
        storedAfter.push_back(frame.GetBytes().size());
    }
    if (reading.result != CDravoSerialV2Frame::EReceive::Failed || reading.errorCode != k_Error_SerialV2BadCrc)
        return reading;
    // The CRC is the last two bytes stored: it begins after the wire byte that stored the byte
    // before them, the first of the latest run of wire bytes that leave that many bytes stored
    // (a 0x90 of the CRC waiting for its partner stores nothing; a restarted frame stores anew).
    const size_t beforeCrc = frame.GetBytes().size() - 2;
    size_t after = storedAfter.size();
    while (after > 0 && storedAfter[after - 1] != beforeCrc)
        --after;
    while (after > 1 && storedAfter[after - 2] == beforeCrc)
        --after;
    reading.crcOnlyFault = true;
    reading.crcBegin = after;
    return reading;
}

}  // namespace

// The first byte gives the data bytes of an answer without a word count; the rest is the wire.
// A frame refused for its CRC alone is read once more with the CRC it should carry, so that a
// mutation of its lengths, stuffing or data also reaches what follows the CRC check.
EFuzzOutcome FuzzSerialV2(const uint8_t* data, size_t size)
{
    if (size < 1)
        return EFuzzOutcome::Refused;
    const uint32_t dataBytesWithoutLength = data[0] * 2u;
    CDravoSerialV2Frame frame;
    SSerialV2Reading reading = ReadSerialV2Wire(frame, dataBytesWithoutLength, data + 1, size - 1);
    if (reading.crcOnlyFault) {
        const std::vector<uint8_t>& stored = frame.GetBytes();
        const uint16_t crc =
            CDravoSerialV2Frame::CalculateCrc(stored.data() + 2, static_cast<uint32_t>(stored.size() - 4));
        Bytes mended(data + 1, data + 1 + reading.crcBegin);
        for (const uint8_t byte : {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8)}) {
            mended.push_back(byte);
            if (byte == CDravoSerialV2Frame::k_Sync)
                mended.push_back(byte);  // doubled on the wire
        }
        reading = ReadSerialV2Wire(frame, dataBytesWithoutLength, mended.data(), mended.size());
    }
    static_cast<void>(frame.GetOpCode());
    static_cast<void>(frame.GetLength());
    static_cast<void>(frame.GetCrc());
    const bool read = reading.result == CDravoSerialV2Frame::EReceive::Complete && !frame.GetReceivedData().empty();
    return read ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// Four length bytes as the device sends them, then checksum and data.
EFuzzOutcome FuzzInfoteam(const uint8_t* data, size_t size)
{
    if (size < CInfoteamSerialReceivingFrame::k_LengthSize)
        return EFuzzOutcome::Refused;
    uint32_t length = 0;
    std::memcpy(&length, data, sizeof length);
    CInfoteamSerialReceivingFrame frame;
    if (!frame.BeginPackage(length, CInfoteamSerialReceivingFrame::k_MaxPackageSize))
        return EFuzzOutcome::Refused;
    const size_t rest = std::min<size_t>(frame.GetRestSize(), size - CInfoteamSerialReceivingFrame::k_LengthSize);
    std::memcpy(frame.GetRest(), data + CInfoteamSerialReceivingFrame::k_LengthSize, rest);
    const bool good = rest == frame.GetRestSize() && frame.HasGoodChecksum();
    static_cast<void>(frame.GetData());
    return good ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// Commands of the input, one after another on one gateway (a transfer's requests keep its lock):
// a command byte, its arguments, then the bytes that the answer frame differs by from the frame
// sent (XOR), a length byte first. Each command waits for no answer beyond the first.
EFuzzOutcome FuzzEtherCat(const uint8_t* data, size_t size)
{
    CInputCursor input(data, size);
    Bytes difference;
    Bytes written;
    CScriptedPortManager port([&](CCommandRoot& command) {
        uint32_t length = 0;
        command.GetParameterData(0, &length, sizeof length);
        if (command.GetCommandId() == 0x40001) {  // write a frame: it all goes out
            written.assign(length, 0);
            command.GetParameterData(1, written.data(), length);
            command.SetReturnParameterData(0, &length, sizeof length);
        } else {  // read a frame: what was written, changed by the input
            Bytes answer = written;
            answer.resize(length, 0);
            for (size_t i = 0; i < answer.size() && i < difference.size(); ++i)
                answer[i] ^= difference[i];
            const auto read = static_cast<uint32_t>(answer.size());
            command.SetReturnParameterData(0, &read, sizeof read);
            command.SetReturnParameterData(1, answer.data(), read);
        }
        command.SetStatus(true, nullptr);
        return true;
    });
    CGatewayEtherCATToSocket gateway;
    bool anyRead = false;
    for (int commands = 0; commands < 8 && !input.Empty(); ++commands) {
        CCommand_PS_EtherCAT command;
        const uint32_t id = k_EtherCatCommands[input.Byte() % std::size(k_EtherCatCommands)];
        if (!command.InitCommand(id))
            continue;
        FillArguments(command, input, input.Byte() % 24);
        difference = input.Take(input.Byte());
        command.SetTimeout(0);
        anyRead = command.ExecuteThrough(&gateway, nullptr, &port, 1, 0) || anyRead;
    }
    if (gateway.IsLocked())
        static_cast<void>(gateway.Unlock());
    return anyRead ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// SDO commands of the input on one gateway: a command byte, its arguments, then the answer
// frames the port delivers (a count byte, then COB-ID, RTR, DLC and 8 data bytes each).
EFuzzOutcome FuzzCanOpenSdo(const uint8_t* data, size_t size)
{
    CInputCursor input(data, size);
    std::vector<Bytes> answers;
    size_t next = 0;
    CScriptedPortManager port([&](CCommandRoot& command) {
        if (command.GetCommandId() != 0x10003) {  // a frame sent
            command.SetStatus(true, nullptr);
            return true;
        }
        if (next >= answers.size()) {
            command.SetStatus(false, nullptr);
            return false;
        }
        Bytes answer = answers[next++];
        answer.resize(14, 0);
        command.SetReturnParameterData(0, answer.data(), 4);
        command.SetReturnParameterData(1, answer.data() + 4, 4);
        command.SetReturnParameterData(2, answer.data() + 5, 1);
        command.SetReturnParameterData(3, answer.data() + 6, 8);
        command.SetStatus(true, nullptr);
        return true;
    });
    CGatewayCANopenToI gateway;
    bool anyRead = false;
    for (int commands = 0; commands < 8 && !input.Empty(); ++commands) {
        CCommand_PS_CANopen command;
        if (!command.InitCommand(1 + input.Byte() % 5))  // initiate/segment download/upload, abort
            continue;
        FillArguments(command, input, input.Byte() % 8);
        answers.clear();
        next = 0;
        for (uint8_t count = input.Byte() % 4; count > 0; --count)
            answers.push_back(input.Take(14));
        command.SetTimeout(0);
        anyRead = command.ExecuteThrough(&gateway, nullptr, &port, 1, 0) || anyRead;
    }
    if (gateway.IsLocked())
        static_cast<void>(gateway.Unlock());
    return anyRead ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

}  // namespace arvo::fuzz
