// sim/Arvo4InputsOutputs.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <cstdint>

namespace arvosim {

// The digital inputs and outputs of a simulated ARVO4. Each pin has a function code (0x3142/n
// inputs, 0x3151/n outputs; 32 and above: no function) and a polarity bit (0x3141/2, 0x3150/2,
// bit n - 1). The inputs' pin states (0x3141/1, bit n - 1) show, polarity applied, in bit `code`
// of 0x60FD; the output functions' states in 0x60FE/1 drive the output pins (0x3150/1).
// The analog inputs (0x3160/n) and the analog outputs' set values (0x3182/n) are plain objects.
class CArvo4InputsOutputs {
public:
    static constexpr uint8_t kDigitalInputs = 8;
    static constexpr uint8_t kDigitalOutputs = 4;

    explicit CArvo4InputsOutputs(CObjectDictionary& dictionary) : m_dictionary(dictionary) {}

    // Brings 0x60FD and the output pins in line with the pins, codes, polarities and states.
    void Refresh();
    // Pin n (from 1) of the digital inputs, as the wiring drives it.
    void SetInputPin(uint8_t number, bool high);

private:
    CObjectDictionary& m_dictionary;
};

}  // namespace arvosim
