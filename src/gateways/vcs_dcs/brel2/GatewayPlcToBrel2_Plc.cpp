// src/gateways/vcs_dcs/brel2/GatewayPlcToBrel2_Plc.cpp
//
// The PLC services of the ARVO2 P: boot behaviour and program control, variables by name,
// process elements and process images.
#include "gateways/vcs_dcs/brel2/GatewayPlcToBrel2.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/brel2/VariableInfoFile.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace arvo {

namespace {

// Carries out PLC commands as transfers on objects of the addressed node. A handler that reaches
// the device takes its arguments from the command by index, resolves the node, runs its transfers
// through the base class and then stores status and return values in the command. The steps are
// joined with && so that a failure stops further device access while the status is still set.
// Variables and images take two steps, a selection write and then the data transfer, and that
// order must be kept. The variable table is the state kept between commands, so
// InitVariableTableCase has to come before variables can be used.
constexpr uint16_t k_VariableObject = 0x2F71;
constexpr uint8_t k_VariableSelection = 0x01;
constexpr uint8_t k_VariableData = 0x02;
constexpr uint16_t k_ImageObject = 0x2F70;
constexpr uint8_t k_InputImageSelection = 0x01;
constexpr uint8_t k_OutputImageSelection = 0x02;
constexpr uint8_t k_ImageData = 0x03;
// Slept before each probe in ProgramControlCase and once more after the probe that succeeds, so a
// successful program command pauses for at least 1000 ms.
constexpr uint32_t k_PollPauseMs = 500;
constexpr uint32_t k_ProgramWaitMs = 10000;
constexpr uint32_t k_EraseWaitMs = 30000;

// One program command: the byte written to subindex 1 of the program control object, and how long
// to go on polling for an answer afterwards.
struct SProgramControlRow {
    uint32_t id;
    uint8_t value;
    uint32_t waitMs;
};

// A command id that has no row here makes ProgramControlCase fail before anything is sent. Erasing
// gets 30000 ms of polling, the others 10000 ms.
const SProgramControlRow k_ProgramControlRows[] = {
    {k_Vcs_ColdstartPlc, 0x81, k_ProgramWaitMs},
    {k_Vcs_WarmstartPlc, 0x82, k_ProgramWaitMs},
    {k_Vcs_HotstartPlc, 0x83, k_ProgramWaitMs},
    {k_Vcs_StopPlc, 0x00, k_ProgramWaitMs},
    {k_Vcs_ErasePlc, 0x03, k_EraseWaitMs},
};

using SElementType = CGatewayPlcToBrel2::SProcessElement;

// The row position is the element type number sent by the host, so rows must keep their order.
// Type 2, for example, has elements of 2 bytes, written through 0xA0C0 and read through 0xA540.
const SElementType k_ElementTypes[] = {
    {1, 0xA000, 0xA480}, {1, 0xA040, 0xA4C0}, {2, 0xA0C0, 0xA540}, {2, 0xA100, 0xA580},
    {4, 0xA1C0, 0xA640}, {4, 0xA200, 0xA680}, {8, 0xA400, 0xA880}, {8, 0xA440, 0xA8C0},
};

template <class Value>
Value PlcToBrel2PlcArg(const CCommandRoot& command, int32_t index)
{
    // The value starts at zero and the result of the fetch is not looked at, so an argument that
    // delivers nothing reads as 0.
    Value value{};
    command.GetParameterData(index, &value, sizeof value);
    return value;
}

// The first `count` bytes of an argument; none when it holds fewer.
std::optional<std::vector<uint8_t>> ArgPrefix(const CCommandRoot& command, int32_t index, uint32_t count)
{
    // The requested count is compared with what the command holds before anything is allocated.
    // With 6 bytes held, a count of 4 gives the first four and a count of 10 gives none.
    if (command.GetParameterLength(index) < count) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(command.GetParameterLength(index), 0);
    if (!bytes.empty()) {
        command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    // This can only shorten the block, because count is at most the argument's length here.
    bytes.resize(count);
    return bytes;
}

// Exactly `count` bytes of an argument, zero-padded.
std::vector<uint8_t> ArgPadded(const CCommandRoot& command, int32_t index, uint32_t count)
{
    // The block is as long as the larger of the two lengths, so the fetch has room for the whole
    // argument and bytes it does not fill stay zero. With a count of 4 and 6 bytes held, the last
    // two are cut off again below.
    std::vector<uint8_t> bytes(std::max(count, command.GetParameterLength(index)), 0);
    if (!bytes.empty()) {
        command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    bytes.resize(count);
    return bytes;
}

// The text of a byte block up to its first zero byte.
std::string TextOf(const std::vector<uint8_t>& bytes)
{
    // Without a zero byte the search ends at the end of the block and the whole block becomes the
    // text.
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return std::string(bytes.begin(), end);
}

// The variable's name from "nameLength" and "variableName"; none when the name is shorter.
std::optional<std::string> VariableName(const CCommandRoot& command)
{
    // The name is cut to its stated length first and at a zero byte second, so the length may
    // include a terminator: 5 for "Flag" and its zero byte gives "Flag". A length of 0 gives an
    // empty name, not a missing one.
    const std::optional<std::vector<uint8_t>> name = ArgPrefix(command, 1, PlcToBrel2PlcArg<uint32_t>(command, 0));
    return name ? std::optional<std::string>(TextOf(*name)) : std::nullopt;
}

template <class Value>
void PlcToBrel2PlcSetReturn(CCommandRoot& command, int32_t index, Value value)
{
    // The width of the return parameter follows from the type of the value passed in, which is why
    // callers cast to int32_t or uint8_t.
    command.SetReturnParameterData(index, &value, sizeof value);
}

void PlcToBrel2PlcSetReturnBytes(CCommandRoot& command, int32_t index, const std::vector<uint8_t>& bytes)
{
    command.SetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace

// ---- program control ----

bool CGatewayPlcToBrel2::ProgramControlCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto* row = std::find_if(std::begin(k_ProgramControlRows), std::end(k_ProgramControlRows),
                                   [&](const SProgramControlRow& r) { return r.id == command.GetCommandId(); });
    CErrorInfo errorInfo;
    SObjectAddress address;
    bool result = row != std::end(k_ProgramControlRows) && GetNodeAddress(command, path, address, &errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    // One byte fits a single write command, so the segmented path is not needed here.
    result = result && ExecuteWriteObject(path, address, k_Cia301_ProgramControl, 1, &row->value, 1, &errorInfo);
    if (result) {
        // The controller restarts its program and does not answer for a while.
        result = false;
        const uint32_t start = GetWaitClock().GetTickCount();
        // The time is checked after a probe, so there is at least one probe, and the total can
        // exceed waitMs by the length of the last round.
        do {
            GetWaitClock().Sleep(k_PollPauseMs);
            uint8_t state = 0;
            // The register's value is not used; an answer of one byte is enough to show that the
            // controller communicates again. A failed probe leaves its error in errorInfo, and the
            // last one is reported if time runs out.
            if (ReadExactly(path, address, k_Cia301_ErrorRegister, 0, &state, 1, &errorInfo)) {
                GetWaitClock().Sleep(k_PollPauseMs);
                // Probes that failed during the restart left their errors here, and they must not
                // accompany a successful status.
                errorInfo.Reset();
                result = true;
                break;
            }
        } while (GetWaitClock().GetTickCount() - start < row->waitMs);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::GetPlcStatusCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint8_t state = 0;
    const bool result = GetNodeAddress(command, path, address, &errorInfo) &&
                        ReadExactly(path, address, k_Cia301_ProgramControl, 1, &state, 1, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // 0 stopped, 1 running, 2 stopped, 3 and above: no program.
    PlcToBrel2PlcSetReturn(command, 0, static_cast<int32_t>(result && state == 1));
    // A failed read leaves state at 0, which would pass as "stopped with a program", so result is
    // tested as well and both values become 0. A state of 1 returns 1 and 1, 2 returns 0 and 1, 3
    // returns 0 and 0.
    PlcToBrel2PlcSetReturn(command, 1, static_cast<int32_t>(result && state <= 2));
    return result;
}

// ---- variables ----

bool CGatewayPlcToBrel2::InitVariableTableCase(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    const std::optional<std::vector<uint8_t>> projectPath = ArgPrefix(command, 1, PlcToBrel2PlcArg<uint16_t>(command, 0));
    // The table is replaced whatever comes of the load: after a failed one it is empty.
    m_variableInfoFile = std::make_unique<CVariableInfoFile>();
    // When the path argument is shorter than its stated length, Load is not called but the new
    // table stays. Variable commands then report an unknown name instead of a table that was not
    // initialised.
    const bool result = projectPath && m_variableInfoFile->Load(TextOf(*projectPath));
    CErrorInfo errorInfo;
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::SelectVariable(const DeviceLayerPath& path, SObjectAddress address, const std::string& name,
                                        bool select, CErrorInfo& errorInfo)
{
    uint64_t selectionAddress = 0;
    // The lookup runs even when select is false, so that a missing table or name is found after an
    // earlier failure too.
    if (m_variableInfoFile == nullptr || !m_variableInfoFile->FindVariable(name, selectionAddress)) {
        // Drops whatever error the caller had recorded, such as a bad parameter, so that the table
        // error is the one reported.
        errorInfo.Reset();
        errorInfo.SetErrorCode(m_variableInfoFile == nullptr ? k_Error_VariableInfoFileNotInitialized
                                                             : k_Error_VariableNameNotFound);
        return false;
    }
    // With select false the result is false and errorInfo keeps the caller's earlier error.
    // Otherwise the address goes out as eight bytes, and it must arrive before the data subindex
    // is used, since that transfer carries no address of its own.
    return select &&
           WriteExactly(path, address, k_VariableObject, k_VariableSelection, selectionAddress, 8, &errorInfo);
}

bool CGatewayPlcToBrel2::SetVariableCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const std::optional<std::string> name = VariableName(command);
    const auto toWrite = PlcToBrel2PlcArg<uint32_t>(command, 2);
    // Data shorter than the stated count are refused here, whereas process inputs are padded with
    // zeros.
    const std::optional<std::vector<uint8_t>> data = ArgPrefix(command, 3, toWrite);
    CErrorInfo errorInfo;
    SObjectAddress address;
    bool result = name && data && GetNodeAddress(command, path, address, &errorInfo);
    if (!name || !data) {
        ReportError(&errorInfo, k_Error_BadParameter);
    }
    // SelectVariable has to stay on the left of &&: with the operands swapped, an earlier failure
    // would skip the lookup and its error would not replace the earlier one.
    result = SelectVariable(path, address, name.value_or(std::string()), result, errorInfo) && result;
    uint32_t written = 0;
    // data is dereferenced only while result is true, which implies that the argument was present.
    result = result && WriteObjectBytes(path, address, k_VariableObject, k_VariableData, data->data(), toWrite, written,
                                        errorInfo);
    SetCommandStatus(command, result, errorInfo);
    PlcToBrel2PlcSetReturn(command, 0, written);
    return result;
}

bool CGatewayPlcToBrel2::GetVariableCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const std::optional<std::string> name = VariableName(command);
    const auto toRead = PlcToBrel2PlcArg<uint32_t>(command, 2);
    CErrorInfo errorInfo;
    SObjectAddress address;
    bool result = name && GetNodeAddress(command, path, address, &errorInfo);
    if (!name) {
        ReportError(&errorInfo, k_Error_BadParameter);
    }
    result = SelectVariable(path, address, name.value_or(std::string()), result, errorInfo) && result;
    std::vector<uint8_t> buffer(toRead, 0);
    uint32_t read = 0;
    // A requested count of 0 asks for the whole object; ReadObject then resizes the empty buffer
    // to the object's length. Any other count is the limit of what is read.
    result = result &&
             ReadObject(path, address, k_VariableObject, k_VariableData, buffer, toRead == 0, read, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    PlcToBrel2PlcSetReturn(command, 0, read);
    PlcToBrel2PlcSetReturnBytes(command, 1, buffer);
    return result;
}

// ---- process elements ----

bool CGatewayPlcToBrel2::LookUpElement(const CCommandRoot& command, const DeviceLayerPath& path,
                                       SObjectAddress& address, SProcessElement& element, CErrorInfo& errorInfo) const
{
    if (!GetNodeAddress(command, path, address, &errorInfo)) {
        return false;
    }
    // A type outside the table fails: succeeding without touching the device would tell the
    // host its inputs were set.
    const auto type = PlcToBrel2PlcArg<uint16_t>(command, 0);
    // Elements are used directly as subindexes and start at 1. With eight rows in the table, 7 is
    // the highest type accepted.
    if (PlcToBrel2PlcArg<uint8_t>(command, 1) == 0 || type >= std::size(k_ElementTypes)) {
        ReportError(&errorInfo, k_Error_BadParameter);
        return false;
    }
    element = k_ElementTypes[type];
    return true;
}

bool CGatewayPlcToBrel2::SetProcessInputCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto toWrite = PlcToBrel2PlcArg<uint32_t>(command, 2);
    const std::vector<uint8_t> data = ArgPadded(command, 3, toWrite);
    CErrorInfo errorInfo;
    SObjectAddress address;
    SProcessElement type;
    uint32_t written = 0;
    // The element number is used as the subindex only after LookUpElement has accepted it, and
    // type is filled only then.
    const bool result = LookUpElement(command, path, address, type, errorInfo) &&
                        WriteObjectBytes(path, address, type.inputObject, PlcToBrel2PlcArg<uint8_t>(command, 1),
                                         data.data(), toWrite, written, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    PlcToBrel2PlcSetReturn(command, 0, written);
    return result;
}

bool CGatewayPlcToBrel2::GetProcessOutputCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto toRead = PlcToBrel2PlcArg<uint32_t>(command, 2);
    CErrorInfo errorInfo;
    SObjectAddress address;
    SProcessElement type;
    std::vector<uint8_t> buffer(toRead, 0);
    uint32_t read = 0;
    // As with variables, a count of 0 reads the whole object and lets the buffer take its length.
    const bool result = LookUpElement(command, path, address, type, errorInfo) &&
                        ReadObject(path, address, type.outputObject, PlcToBrel2PlcArg<uint8_t>(command, 1), buffer, toRead == 0,
                                   read, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    PlcToBrel2PlcSetReturn(command, 0, read);
    PlcToBrel2PlcSetReturnBytes(command, 1, buffer);
    return result;
}

bool CGatewayPlcToBrel2::SetProcessInputBitCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto element = PlcToBrel2PlcArg<uint8_t>(command, 1);
    const auto bitNumber = PlcToBrel2PlcArg<uint8_t>(command, 2);
    CErrorInfo errorInfo;
    SObjectAddress address;
    SProcessElement type;
    bool result = LookUpElement(command, path, address, type, errorInfo);
    // An element of 2 bytes accepts bits 0 to 15. The largest size is 8 bytes, so this check also
    // keeps the shift below 64.
    if (result && bitNumber >= 8U * type.size) {
        ReportError(&errorInfo, k_Error_BadParameter);
        result = false;
    }
    // The element is read from the type's output object (type 0 from its input object), the bit
    // changed and the whole element written to the input object.
    const uint16_t readObject = PlcToBrel2PlcArg<uint16_t>(command, 0) == 0 ? type.inputObject : type.outputObject;
    // ReadExactly fills only type.size bytes, so the rest of the value has to be zero beforehand.
    uint64_t value = 0;
    result = result && ReadExactly(path, address, readObject, element, &value, type.size, &errorInfo);
    if (result) {
        // The one must be 64 bits wide, because an int could not be shifted to the upper bits of
        // an 8-byte element.
        const uint64_t bit = uint64_t{1} << bitNumber;
        // Any nonzero argument sets the bit. From 0x05, setting bit 1 gives 0x07 and clearing bit
        // 0 gives 0x04; the other bits go back as they were read.
        value = PlcToBrel2PlcArg<uint8_t>(command, 3) != 0 ? (value | bit) : (value & ~bit);
        result = WriteExactly(path, address, type.inputObject, element, value, type.size, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::GetProcessOutputBitCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto bitNumber = PlcToBrel2PlcArg<uint8_t>(command, 2);
    CErrorInfo errorInfo;
    SObjectAddress address;
    SProcessElement type;
    bool result = LookUpElement(command, path, address, type, errorInfo);
    if (result && bitNumber >= 8U * type.size) {
        ReportError(&errorInfo, k_Error_BadParameter);
        result = false;
    }
    uint64_t value = 0;
    result = result &&
             ReadExactly(path, address, type.outputObject, PlcToBrel2PlcArg<uint8_t>(command, 1), &value, type.size, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // A failure returns 0, so the status has to be consulted to tell it from a cleared bit. For a
    // value of 0x0A00 and bit 9, the shift gives 5 and the mask 1.
    PlcToBrel2PlcSetReturn(command, 0, static_cast<uint8_t>(result ? (value >> bitNumber) & 1U : 0U));
    return result;
}

// ---- process images ----

bool CGatewayPlcToBrel2::SetProcessInputImageCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto start = PlcToBrel2PlcArg<uint32_t>(command, 0);
    const auto length = PlcToBrel2PlcArg<uint32_t>(command, 1);
    // Padding guarantees that length bytes can be read from the block, even when the command
    // brought fewer.
    const std::vector<uint8_t> data = ArgPadded(command, 2, length);
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint32_t written = 0;
    // The selection must be written before the image data are transferred, and a failed selection
    // leaves the data untouched.
    const bool result =
        GetNodeAddress(command, path, address, &errorInfo) &&
        WriteExactly(path, address, k_ImageObject, k_InputImageSelection, length - start, 4, &errorInfo) &&
        WriteObjectBytes(path, address, k_ImageObject, k_ImageData, data.data(), length, written, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::GetProcessOutputImageCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto start = PlcToBrel2PlcArg<uint32_t>(command, 0);
    const auto length = PlcToBrel2PlcArg<uint32_t>(command, 1);
    CErrorInfo errorInfo;
    SObjectAddress address;
    std::vector<uint8_t> buffer(length, 0);
    uint32_t read = 0;
    // The same order applies to reading: selection first, then the data. A length of 0 reads the
    // whole object into the buffer.
    const bool result =
        GetNodeAddress(command, path, address, &errorInfo) &&
        WriteExactly(path, address, k_ImageObject, k_OutputImageSelection, length - start, 4, &errorInfo) &&
        ReadObject(path, address, k_ImageObject, k_ImageData, buffer, length == 0, read, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // The byte count is not returned separately, and the buffer is handed over after a failure
    // too, so the status tells whether it holds an image.
    PlcToBrel2PlcSetReturnBytes(command, 0, buffer);
    return result;
}

}  // namespace arvo
