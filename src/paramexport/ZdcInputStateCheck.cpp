// src/paramexport/ZdcInputStateCheck.cpp
#include "paramexport/ZdcInputStateCheck.h"

#include "constants/ParameterFileTexts.h"
#include "description/ParameterSimpleDataType.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterDevice.h"
#include "platform/UiHook.h"

#include <cstdio>

namespace arvo {

namespace {

CParameterEntry* ZdcInputStateCheckFindParameter(const CParameterDictionary& dictionary, uint16_t index, uint16_t subIndex)
{
    CParameterEntryBase* found = dictionary.FindEntryByIndex(index, subIndex);
    return found != nullptr && found->IsClass(kParameterEntryClass) ? static_cast<CParameterEntry*>(found) : nullptr;
}

// The value through the entry's unit scaling, as a signed 64-bit number; 0 when it has none.
int64_t ScaledValue(CParameterEntry& entry)
{
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unit;
    if (!entry.GetUnitScaling(multiplier, offset, unit)) {
        multiplier = 1.0;
        offset = 0.0;
    }
    int64_t value = 0;
    return entry.Value().GetScaledValueWithInt64(multiplier, offset, value) ? value : 0;
}

int64_t ScaledValueOf(const CParameterDictionary& dictionary, uint16_t index)
{
    CParameterEntry* entry = ZdcInputStateCheckFindParameter(dictionary, index, 0);
    return entry != nullptr ? ScaledValue(*entry) : 0;
}

// A one-byte parameter entry of the object, for the device's reads, writes and reports.
void MakeByteEntry(CParameterEntry& entry, uint16_t index, uint8_t subIndex, uint8_t value)
{
    CParameterSimpleDataType byte;
    byte.SetTypeName("BYTE");
    entry.SetDataType(&byte);  // gives the value its one byte
    entry.m_index = index;
    entry.m_subIndex = subIndex;
    entry.SetValue(&value, 1);
}

// Writes the value to 0x4122/2 through the entry and gives the entry back the value it had.
bool WriteConfiguration(CParameterDevice& device, CParameterEntry& entry, uint16_t value, uint16_t restored)
{
    entry.SetScaledValueInt64(value);
    bool taken = false;
    const bool written = device.WriteParameter(entry, taken);
    entry.SetScaledValueInt64(restored);
    return written;
}

}  // namespace

uint8_t CZdcInputStateCheck::EnablingInputs(uint32_t polarities, uint32_t functions, uint8_t states)
{
    uint8_t enabling = 0;  // E
    uint8_t activeLow = 0; // L
    for (int k = 7; k >= 0; --k) {
        const uint32_t function = (functions >> (4 * k)) & 0xF;
        const uint32_t polarity = (polarities >> (4 * k)) & 0xF;
        if (function >= 1 && function <= 3)
            enabling |= static_cast<uint8_t>(1u << k);
        if ((polarity & 0x2) != 0)
            activeLow |= static_cast<uint8_t>(1u << k);
    }
    return static_cast<uint8_t>(enabling & (activeLow ^ states));
}

// The controller's own parameter access: a ZELTA has no CANopen object access.
bool CZdcInputStateCheck::ReadByte(uint16_t index, uint8_t subIndex, uint8_t& value)
{
    CParameterEntry entry;
    MakeByteEntry(entry, index, subIndex, 0);
    // The device reports a refused read itself.
    if (!m_device->ReadParameter(entry))
        return false;
    const uint8_t* data = nullptr;
    size_t length = 0;
    if (!entry.GetValueBuffer(data, length) || data == nullptr || length == 0)
        return false;
    value = data[0];
    return true;
}

void CZdcInputStateCheck::WriteByte(uint16_t index, uint8_t subIndex, uint8_t value)
{
    // Reported by the device, and nothing else: the states read next decide. The probe goes to
    // the controller at once, never held back by an import rule (the entry lives on this stack).
    CParameterEntry entry;
    MakeByteEntry(entry, index, subIndex, value);
    static_cast<void>(m_device->WriteParameterNow(entry));
}

bool CZdcInputStateCheck::PrepareInputCheck(CParameterDictionary& dictionary)
{
    if (m_device == nullptr)
        return false;
    if (CParameterEntry* entry = ZdcInputStateCheckFindParameter(dictionary, k_InputConfiguration, 2)) {
        m_fileValue = static_cast<uint16_t>(ScaledValue(*entry));
        // Without the device's own value there is nothing to put back after a Cancel: fail closed.
        if (!m_device->ReadParameter(*entry))
            return false;
        m_deviceValue = static_cast<uint16_t>(ScaledValue(*entry));
    }
    CParameterEntry* entry = ZdcInputStateCheckFindParameter(dictionary, k_InputConfiguration, 2);
    if (entry == nullptr)
        return false;
    return WriteConfiguration(*m_device, *entry, 0, m_fileValue);
}

CZdcInputStateCheck::Outcome CZdcInputStateCheck::CheckInputStates(const CParameterDictionary& dictionary,
                                                                   std::string& inputLine)
{
    if (m_device == nullptr || m_device->GetCommunication() == nullptr)
        return Outcome::Safe;
    // Inputs that cannot be read are not known to be safe.
    uint8_t states = 0;
    if (!ReadByte(k_InputStates, 0, states))
        return Outcome::Unknown;
    WriteByte(k_Control, 0, 0);
    WriteByte(k_Control, 0, 8);
    uint8_t enableState = 0;
    if (!ReadByte(k_EnableState, 1, enableState))
        return Outcome::Unknown;
    if ((enableState & 0x2) != 0)
        return Outcome::Safe;
    const auto polarities = static_cast<uint32_t>(ScaledValueOf(dictionary, k_InputPolarities));
    const auto functions = static_cast<uint32_t>(ScaledValueOf(dictionary, k_InputFunctions));
    const uint8_t active = EnablingInputs(polarities, functions, states);
    if (active == 0)
        return Outcome::Safe;
    int highest = 7;
    while ((active & (1u << highest)) == 0)
        --highest;
    char number[16];
    std::snprintf(number, sizeof number, " %i", highest + 1);
    inputLine = "- " + GetParameterFileText(kTextDigitalInput) + number;
    return Outcome::Enabling;
}

bool CZdcInputStateCheck::ConfirmInputStates(CParameterDictionary& dictionary)
{
    if (!PrepareInputCheck(dictionary))
        return false;
    std::string inputLine;
    if (CheckInputStates(dictionary, inputLine) == Outcome::Safe)
        return true;
    for (;;) {
        // Cancel is the default: a warning nobody answers must not let the import go on.
        const int answer = ShowMessageDialog(static_cast<int>(MessageDialogKind::WarningOkCancel), kButtonCancel,
                                             GetParameterFileText(kTextInputsWouldEnable), inputLine,
                                             GetParameterFileText(kTextSetInputsToDisable));
        inputLine.clear();
        if (CheckInputStates(dictionary, inputLine) == Outcome::Safe)
            return true;
        if (answer == kButtonCancel)
            break;
    }
    if (CParameterEntry* entry = ZdcInputStateCheckFindParameter(dictionary, k_InputConfiguration, 2))
        WriteConfiguration(*m_device, *entry, m_deviceValue, m_fileValue);
    return false;
}

}  // namespace arvo
