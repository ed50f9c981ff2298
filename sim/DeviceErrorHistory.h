// sim/DeviceErrorHistory.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <chrono>
#include <cstdint>

namespace arvosim {

// The device's record of its errors in the dictionary: the error register, the pre-defined error
// field (newest entry at subindex 1) and the diagnosis history ring of 16-byte messages.
class CDeviceErrorHistory {
public:
    explicit CDeviceErrorHistory(CObjectDictionary& dictionary) : m_dictionary(dictionary) {}

    // Records a device error code (CiA 301 emergency error code).
    void Add(uint16_t errorCode, std::chrono::nanoseconds now);
    // The host wrote 0 to the number of entries of the error field.
    void ClearErrorField();
    // The host acknowledged the diagnosis messages.
    void Acknowledge();

private:
    static uint8_t ErrorRegisterBits(uint16_t errorCode);
    void AddToErrorField(uint16_t errorCode);
    void AddDiagnosisMessage(uint16_t errorCode, std::chrono::nanoseconds now);

    CObjectDictionary& m_dictionary;
};

}  // namespace arvosim
