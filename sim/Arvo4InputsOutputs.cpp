// sim/Arvo4InputsOutputs.cpp
#include "sim/Arvo4InputsOutputs.h"

namespace arvosim {

namespace {

constexpr uint16_t kInputPins = 0x3141;
constexpr uint16_t kInputFunctions = 0x3142;
constexpr uint16_t kOutputPins = 0x3150;
constexpr uint16_t kOutputFunctions = 0x3151;
constexpr uint16_t kDigitalInputStates = 0x60FD;
constexpr uint16_t kDigitalOutputStates = 0x60FE;
constexpr uint8_t kPinStatesSubIndex = 1;
constexpr uint8_t kPolaritySubIndex = 2;

bool Bit(int64_t word, uint32_t bit)
{
    return bit < 32 && ((static_cast<uint64_t>(word) >> bit) & 1u) != 0;
}

}  // namespace

void CArvo4InputsOutputs::Refresh()
{
    const int64_t pins = m_dictionary.Get(kInputPins, kPinStatesSubIndex);
    const int64_t inputPolarity = m_dictionary.Get(kInputPins, kPolaritySubIndex);
    uint32_t inputs = 0;
    for (uint8_t n = 1; n <= kDigitalInputs; ++n) {
        const auto code = static_cast<uint32_t>(m_dictionary.Get(kInputFunctions, n));
        if (code < 32 && Bit(pins, n - 1u) != Bit(inputPolarity, n - 1u))
            inputs |= 1u << code;
    }
    m_dictionary.Set(kDigitalInputStates, 0, inputs);

    const int64_t states = m_dictionary.Get(kDigitalOutputStates, 1);
    const int64_t outputPolarity = m_dictionary.Get(kOutputPins, kPolaritySubIndex);
    uint32_t outputPins = 0;
    for (uint8_t n = 1; n <= kDigitalOutputs; ++n) {
        const auto code = static_cast<uint32_t>(m_dictionary.Get(kOutputFunctions, n));
        if (code < 32 && Bit(states, code) != Bit(outputPolarity, n - 1u))
            outputPins |= 1u << (n - 1u);
    }
    m_dictionary.Set(kOutputPins, kPinStatesSubIndex, outputPins);
}

void CArvo4InputsOutputs::SetInputPin(uint8_t number, bool high)
{
    if (number == 0 || number > kDigitalInputs)
        return;
    auto pins = static_cast<uint32_t>(m_dictionary.Get(kInputPins, kPinStatesSubIndex));
    const uint32_t bit = 1u << (number - 1u);
    pins = high ? pins | bit : pins & ~bit;
    m_dictionary.Set(kInputPins, kPinStatesSubIndex, pins);
    Refresh();
}

}  // namespace arvosim
