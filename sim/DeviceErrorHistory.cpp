// sim/DeviceErrorHistory.cpp
#include "sim/DeviceErrorHistory.h"

#include "sim/Arvo4Objects.h"

#include <array>

namespace arvosim {

using namespace arvo4;

uint8_t CDeviceErrorHistory::ErrorRegisterBits(uint16_t errorCode)
{
    uint8_t bits = 0x01;  // generic error
    switch (errorCode >> 12) {
    case 0x2:
        bits |= 0x02;  // current
        break;
    case 0x3:
        bits |= 0x04;  // voltage
        break;
    case 0x4:
        bits |= 0x08;  // temperature
        break;
    case 0x8:
        bits |= (errorCode >> 8) == 0x81 ? 0x10 : 0x80;  // communication, else device profile
        break;
    default:
        bits |= 0x80;  // manufacturer specific
        break;
    }
    return bits;
}

void CDeviceErrorHistory::Add(uint16_t errorCode, std::chrono::nanoseconds now)
{
    m_dictionary.Set(kErrorRegister, 0, m_dictionary.Get(kErrorRegister, 0) | ErrorRegisterBits(errorCode));
    AddToErrorField(errorCode);
    AddDiagnosisMessage(errorCode, now);
}

void CDeviceErrorHistory::AddToErrorField(uint16_t errorCode)
{
    for (uint8_t sub = kErrorFieldSize; sub > 1; --sub) {
        m_dictionary.Set(kErrorField, sub, m_dictionary.Get(kErrorField, sub - 1));
    }
    m_dictionary.Set(kErrorField, 1, errorCode);
    const int64_t count = m_dictionary.Get(kErrorField, 0);
    m_dictionary.Set(kErrorField, 0, count < kErrorFieldSize ? count + 1 : count);
}

void CDeviceErrorHistory::ClearErrorField()
{
    for (uint8_t sub = 0; sub <= kErrorFieldSize; ++sub) {
        m_dictionary.Set(kErrorField, sub, 0);
    }
}

void CDeviceErrorHistory::AddDiagnosisMessage(uint16_t errorCode, std::chrono::nanoseconds now)
{
    const int64_t newest = m_dictionary.Get(kDiagnosisHistory, 2);
    const uint8_t last = kDiagnosisFirstMessage + kDiagnosisMessageCount - 1;
    const uint8_t sub =
        (newest < kDiagnosisFirstMessage || newest >= last) ? kDiagnosisFirstMessage : static_cast<uint8_t>(newest + 1);
    // Diagnosis code with the error code in its upper half, flags "error", text 0, time stamp in ns.
    std::array<uint8_t, 16> message{};
    const uint32_t code = uint32_t(errorCode) << 16;
    const uint64_t stamp = static_cast<uint64_t>(now.count());
    for (int i = 0; i < 4; ++i) {
        message[i] = static_cast<uint8_t>(code >> (8 * i));
    }
    message[4] = 0x02;
    for (int i = 0; i < 8; ++i) {
        message[8 + i] = static_cast<uint8_t>(stamp >> (8 * i));
    }
    m_dictionary.SetBytes(kDiagnosisHistory, sub, message);
    m_dictionary.Set(kDiagnosisHistory, 2, sub);
    m_dictionary.Set(kDiagnosisHistory, 4, 1);
}

void CDeviceErrorHistory::Acknowledge()
{
    m_dictionary.Set(kDiagnosisHistory, 4, 0);
}

}  // namespace arvosim
