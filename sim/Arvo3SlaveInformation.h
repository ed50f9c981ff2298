// sim/Arvo3SlaveInformation.h
#pragma once

#include <cstdint>
#include <vector>

namespace arvosim {

// The slave-information EEPROM of a simulated ARVO3 as an EtherCAT slave controller holds it:
// identity words (vendor id, product code, revision, serial number as in object 0x1018), the
// EEPROM size word, a strings category and a general category whose name index names the
// device "ARVO3", and the end mark. 256 bytes.
std::vector<uint8_t> Arvo3SlaveInformation();

}  // namespace arvosim
