// src/paramexport/ZdcInputStateCheck.h
#pragma once

// The safety check of a ZELTA device configuration import: before the parameters are written,
// no digital input state may enable the controller. The check reads the inputs and the enable
// state of the controller, compares them with the input functions and polarities the file will
// write, and warns the user until the inputs are safe or the import is cancelled. Inputs that
// cannot be read count as unsafe, and an unanswered warning cancels.

#include <cstdint>
#include <string>

namespace arvo {

class CParameterDevice;
class CParameterDictionary;

class CZdcInputStateCheck {
public:
    static constexpr uint16_t k_InputStates = 0x3012;      // sub-index 0: bit k is digital input k+1
    static constexpr uint16_t k_Control = 0x2000;          // sub-index 0
    static constexpr uint16_t k_EnableState = 0x2003;      // sub-index 1: bit 1 set, the controller stays disabled
    static constexpr uint16_t k_InputPolarities = 0x4120;  // sub-index 0: bit 1 of nibble k, input k+1 active low
    static constexpr uint16_t k_InputFunctions = 0x4121;   // sub-index 0: nibble k 1 to 3, input k+1 enables
    static constexpr uint16_t k_InputConfiguration = 0x4122;  // sub-index 2: held at 0 during the check

    enum class Outcome { Safe, Enabling, Unknown };

    explicit CZdcInputStateCheck(CParameterDevice* device) : m_device(device) {}

    /// Keeps the file's and the device's value of 0x4122/2, then writes 0 to the device; false
    /// without device, without that entry in the dictionary or when the write fails.
    bool PrepareInputCheck(CParameterDictionary& dictionary);
    /// Whether the inputs as they stand would enable the controller with the file's settings;
    /// for Enabling the input line names the highest input that would.
    Outcome CheckInputStates(const CParameterDictionary& dictionary, std::string& inputLine);
    /// Prepares and checks; warns until the inputs are safe or the user cancels, which writes
    /// 0x4122/2 back to the device's value and fails.
    bool ConfirmInputStates(CParameterDictionary& dictionary);

    /// The mask of the inputs that would enable: functions E AND (polarities L XOR states S).
    static uint8_t EnablingInputs(uint32_t polarities, uint32_t functions, uint8_t states);

    uint16_t GetFileValue() const { return m_fileValue; }
    uint16_t GetDeviceValue() const { return m_deviceValue; }

private:
    bool ReadByte(uint16_t index, uint8_t subIndex, uint8_t& value);
    void WriteByte(uint16_t index, uint8_t subIndex, uint8_t value);

    CParameterDevice* m_device;  // not owned
    uint16_t m_fileValue = 0;
    uint16_t m_deviceValue = 0;
};

}  // namespace arvo
