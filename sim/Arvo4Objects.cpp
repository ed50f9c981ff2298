// sim/Arvo4Objects.cpp
#include "sim/Arvo4Objects.h"

namespace arvosim {

namespace {

using T = EDataType;
using A = EAccess;
constexpr bool P = true;   // persistent
constexpr bool V = false;  // volatile

// The serial number the maker programmed, 0x0123456789ABCDEF little-endian.
constexpr std::string_view kSerialNumber{"\xEF\xCD\xAB\x89\x67\x45\x23\x01", 8};

constexpr SObjectDefinition Message(uint8_t subIndex)
{
    return {0x10F3, subIndex, T::Domain, A::ReadOnly, V, 0, {}, 16};
}

// Defaults describe a small brushless motor with a 1024-line encoder (4096 increments a turn),
// velocities in rpm, accelerations in rpm/s.
constexpr SObjectDefinition kTable[] = {
    // Communication objects.
    {0x1000, 0, T::U32, A::Const, V, 0x00020192, {}},
    {0x1001, 0, T::U8, A::ReadOnly, V, 0, {}},
    {0x1003, 0, T::U8, A::ReadWrite, V, 0, {}},
    {0x1003, 1, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 2, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 3, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 4, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 5, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 6, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 7, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 8, T::U32, A::ReadOnly, V, 0, {}},
    {0x1008, 0, T::VisibleString, A::Const, V, 0, "ARVO4", 32},
    {0x1009, 0, T::VisibleString, A::Const, V, 0, "1.0", 16},
    {0x100A, 0, T::VisibleString, A::Const, V, 0, "1.2.3", 16},
    {0x1010, 0, T::U8, A::Const, V, 1, {}},
    {0x1010, 1, T::U32, A::ReadWrite, V, 1, {}},
    {0x1011, 0, T::U8, A::Const, V, 4, {}},
    {0x1011, 1, T::U32, A::ReadWrite, V, 1, {}},
    {0x1011, 4, T::U32, A::ReadWrite, V, 1, {}},
    {0x1018, 0, T::U8, A::Const, V, 4, {}},
    {0x1018, 1, T::U32, A::ReadOnly, V, 0x00005A17, {}},
    {0x1018, 2, T::U32, A::ReadOnly, V, 0x66000001, {}},  // hardware 0x6600, application 1
    {0x1018, 3, T::U32, A::ReadOnly, V, 0x01230005, {}},  // software 0x0123, application version 5
    {0x1018, 4, T::U32, A::ReadOnly, V, 0x00C0FFEE, {}},
    {0x10F3, 1, T::U8, A::ReadOnly, V, arvo4::kDiagnosisMessageCount, {}},
    {0x10F3, 2, T::U8, A::ReadOnly, V, 0, {}},
    {0x10F3, 3, T::U8, A::ReadWrite, V, 0, {}},
    {0x10F3, 4, T::U8, A::ReadOnly, V, 0, {}},
    {0x10F3, 5, T::U16, A::ReadWrite, V, 0, {}},
    Message(6),
    Message(7),
    Message(8),
    Message(9),
    Message(10),
    Message(11),
    Message(12),
    Message(13),
    Message(14),
    Message(15),
    {0x1020, 0, T::U8, A::Const, V, 2, {}},
    {0x1020, 1, T::U32, A::ReadWrite, P, 0, {}},  // configuration date
    {0x1020, 2, T::U32, A::ReadWrite, P, 0, {}},  // configuration time
    // One receive and one transmit PDO mapping of two entries each.
    {0x1600, 0, T::U8, A::ReadWrite, P, 1, {}},
    {0x1600, 1, T::U32, A::ReadWrite, P, 0x60400010, {}},
    {0x1600, 2, T::U32, A::ReadWrite, P, 0, {}},
    {0x1A00, 0, T::U8, A::ReadWrite, P, 1, {}},
    {0x1A00, 1, T::U32, A::ReadWrite, P, 0x60410010, {}},
    {0x1A00, 2, T::U32, A::ReadWrite, P, 0, {}},
    {0x1F51, 0, T::U8, A::Const, V, 1, {}},
    {0x1F51, 1, T::U8, A::ReadWrite, V, 1, {}},
    // Interface settings of the maker's range.
    {0x2000, 0, T::U8, A::ReadWrite, P, arvo4::kDefaultNodeId, {}},  // taken at the next reset
    {0x2001, 0, T::U16, A::ReadWrite, P, 0, {}},
    {0x2002, 0, T::U16, A::ReadWrite, P, 5, {}},
    {0x2005, 0, T::U16, A::ReadWrite, P, 500, {}},
    {0x2006, 0, T::U16, A::ReadWrite, P, 500, {}},
    {0x200A, 0, T::U8, A::ReadWrite, P, 2, {}},  // CAN bit-rate index: 500 kbit/s
    {0x2010, 0, T::U8, A::ReadWrite, P, 1, {}},
    {0x2011, 0, T::U8, A::ReadOnly, V, 1, {}},  // controller type: positioning
    {0x2100, 0, T::Domain, A::ReadWrite, P, 0, {}, 300},  // user data block
    {0x2100, 1, T::Domain, A::ReadOnly, V, 0, kSerialNumber, 8},
    // Axis configuration, sensors and motor.
    {0x3000, 1, T::U32, A::ReadWrite, P, 0x00000001, {}},  // sensor 1: incremental encoder
    {0x3000, 2, T::U32, A::ReadWrite, P, 0x00010000, {}},  // main sensor 1, no auxiliary
    {0x3001, 1, T::U32, A::ReadWrite, P, 2000, {}},        // nominal current, mA
    {0x3001, 3, T::U8, A::ReadWrite, P, 4, {}},            // pole pairs
    {0x3010, 1, T::U32, A::ReadWrite, P, 1024, {}},
    {0x3010, 2, T::U16, A::ReadWrite, P, 1, {}},
    {0x3011, 1, T::U16, A::ReadWrite, P, 0, {}},
    {0x3011, 2, T::U32, A::ReadWrite, P, 0x00040002, {}},
    {0x3012, 2, T::U32, A::ReadWrite, P, 0x00000D00, {}},
    {0x3012, 3, T::U16, A::ReadWrite, P, 0, {}},
    {0x3020, 1, T::U32, A::ReadWrite, P, 500, {}},
    {0x3020, 2, T::U16, A::ReadWrite, P, 0, {}},
    // Homing objects of the maker's range.
    {0x30B0, 0, T::I32, A::ReadWrite, P, 0, {}},
    {0x30B1, 0, T::I32, A::ReadWrite, P, 0, {}},
    {0x30B2, 0, T::U16, A::ReadWrite, P, 500, {}},
    // Actual values of the maker's range.
    {0x30D1, 1, T::I32, A::ReadOnly, V, 0, {}},
    {0x30D1, 2, T::I32, A::ReadOnly, V, 0, {}},
    {0x30D3, 1, T::I32, A::ReadOnly, V, 0, {}},
    {0x30E0, 3, T::U16, A::ReadWrite, P, 0xFFFF, {}},
    // Digital output functions (255: none, so no holding brake by default) and brake timing.
    {0x3151, 0, T::U8, A::Const, V, 4, {}},
    {0x3151, 1, T::U8, A::ReadWrite, P, 255, {}},
    {0x3151, 2, T::U8, A::ReadWrite, P, 255, {}},
    {0x3151, 3, T::U8, A::ReadWrite, P, 255, {}},
    {0x3151, 4, T::U8, A::ReadWrite, P, 255, {}},
    {0x3158, 1, T::U16, A::ReadWrite, P, 0, {}},
    {0x3158, 2, T::U16, A::ReadWrite, P, 0, {}},
    // Device control (CiA 402).
    {0x6040, 0, T::U16, A::ReadWrite, V, 0, {}},
    {0x6041, 0, T::U16, A::ReadOnly, V, 0x0240, {}},
    {0x605A, 0, T::I16, A::ReadWrite, P, 6, {}},
    {0x605B, 0, T::I16, A::ReadWrite, P, 0, {}},
    {0x605C, 0, T::I16, A::ReadWrite, P, 1, {}},
    {0x6060, 0, T::I8, A::ReadWrite, V, 1, {}},
    {0x6061, 0, T::I8, A::ReadOnly, V, 1, {}},
    {0x6064, 0, T::I32, A::ReadOnly, V, 0, {}},
    {0x606C, 0, T::I32, A::ReadOnly, V, 0, {}},
    {0x6071, 0, T::I16, A::ReadWrite, V, 0, {}},
    {0x607A, 0, T::I32, A::ReadWrite, V, 0, {}},
    {0x607F, 0, T::U32, A::ReadWrite, P, 25000, {}},
    {0x6081, 0, T::U32, A::ReadWrite, P, 1000, {}},
    {0x6083, 0, T::U32, A::ReadWrite, P, 10000, {}},
    {0x6084, 0, T::U32, A::ReadWrite, P, 10000, {}},
    {0x6085, 0, T::U32, A::ReadWrite, P, 50000, {}},
    {0x6098, 0, T::I8, A::ReadWrite, P, 37, {}},
    {0x6099, 0, T::U8, A::Const, V, 2, {}},
    {0x6099, 1, T::U32, A::ReadWrite, P, 100, {}},
    {0x6099, 2, T::U32, A::ReadWrite, P, 10, {}},
    {0x609A, 0, T::U32, A::ReadWrite, P, 1000, {}},
    {0x60FF, 0, T::I32, A::ReadWrite, V, 0, {}},
    {0x6502, 0, T::U32, A::Const, V, 0x000003A5, {}},  // pp, pv, hm, csp, csv, cst
    // Drive configuration: commutation, motor data, sensor settings, regulator gains, limits
    // and units. The main sensor's resolution has no entry of its own (0x3000/5): hosts derive
    // it from the sensor configuration.
    {0x3000, 3, T::U32, A::ReadWrite, P, 0x00000031, {}},  // sinusoidal commutation by sensor 1
    {0x3001, 2, T::U32, A::ReadWrite, P, 4000, {}},        // max output current, mA
    {0x3001, 4, T::U16, A::ReadWrite, P, 400, {}},         // thermal time constant
    {0x3012, 1, T::U16, A::ReadWrite, P, 1000, {}},        // SSI data rate
    {0x3012, 5, T::U16, A::ReadWrite, P, 30, {}},          // SSI timeout
    {0x3012, 8, T::U16, A::ReadWrite, P, 200, {}},         // SSI power-up time
    {0x301A, 1, T::U16, A::ReadWrite, P, 0, {}},           // Hall sensor configuration
    {0x30A0, 1, T::U32, A::ReadWrite, P, 1200000, {}},     // current regulator P, I
    {0x30A0, 2, T::U32, A::ReadWrite, P, 1400000, {}},
    {0x30A1, 1, T::U32, A::ReadWrite, P, 1500000, {}},  // position regulator P, I, D, feed forwards
    {0x30A1, 2, T::U32, A::ReadWrite, P, 780000, {}},
    {0x30A1, 3, T::U32, A::ReadWrite, P, 16000, {}},
    {0x30A1, 4, T::U32, A::ReadWrite, P, 0, {}},
    {0x30A1, 5, T::U32, A::ReadWrite, P, 0, {}},
    {0x30A2, 1, T::U32, A::ReadWrite, P, 20000, {}},  // velocity regulator P, I, feed forwards
    {0x30A2, 2, T::U32, A::ReadWrite, P, 500000, {}},
    {0x30A2, 3, T::U32, A::ReadWrite, P, 0, {}},
    {0x30A2, 4, T::U32, A::ReadWrite, P, 0, {}},
    {0x30A3, 1, T::U32, A::ReadWrite, P, 0, {}},  // velocity observer
    {0x30A3, 2, T::U32, A::ReadWrite, P, 0, {}},
    {0x30A3, 3, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x01, T::U32, A::ReadWrite, P, 0, {}},  // dual-loop regulation
    {0x30AE, 0x02, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x03, T::U16, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x10, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x11, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x12, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x13, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x14, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x20, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x21, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x22, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x23, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x30, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x31, T::U32, A::ReadWrite, P, 0, {}},
    {0x30AE, 0x32, T::U32, A::ReadWrite, P, 0, {}},
    {0x6065, 0, T::U32, A::ReadWrite, P, 2000, {}},        // following error window
    {0x60A9, 0, T::U32, A::ReadWrite, P, 0x00B44700, {}},  // SI unit velocity: rpm
    {0x60C5, 0, T::U32, A::ReadWrite, P, 100000, {}},      // max acceleration
    {0x6402, 0, T::U16, A::ReadWrite, P, 10, {}},          // motor type
    // Inputs and outputs: digital input pins, polarities and function codes (255: none),
    // output pins and polarities (their function codes are above), analog inputs in mV, analog
    // output configurations and set values, and the CiA 402 digital input and output words.
    {0x3141, 1, T::U16, A::ReadOnly, V, 0, {}},
    {0x3141, 2, T::U16, A::ReadWrite, P, 0, {}},
    {0x3142, 0, T::U8, A::Const, V, 8, {}},
    {0x3142, 1, T::U8, A::ReadWrite, P, 255, {}},
    {0x3142, 2, T::U8, A::ReadWrite, P, 255, {}},
    {0x3142, 3, T::U8, A::ReadWrite, P, 255, {}},
    {0x3142, 4, T::U8, A::ReadWrite, P, 255, {}},
    {0x3142, 5, T::U8, A::ReadWrite, P, 255, {}},
    {0x3142, 6, T::U8, A::ReadWrite, P, 255, {}},
    {0x3142, 7, T::U8, A::ReadWrite, P, 255, {}},
    {0x3142, 8, T::U8, A::ReadWrite, P, 255, {}},
    {0x3150, 1, T::U16, A::ReadOnly, V, 0, {}},
    {0x3150, 2, T::U16, A::ReadWrite, P, 0, {}},
    {0x3160, 0, T::U8, A::Const, V, 2, {}},
    {0x3160, 1, T::I16, A::ReadOnly, V, 0, {}},
    {0x3160, 2, T::I16, A::ReadOnly, V, 0, {}},
    {0x3181, 0, T::U8, A::Const, V, 2, {}},
    {0x3181, 1, T::U8, A::ReadWrite, P, 0, {}},
    {0x3181, 2, T::U8, A::ReadWrite, P, 1, {}},
    {0x3182, 1, T::I32, A::ReadWrite, V, 0, {}},
    {0x3182, 2, T::I32, A::ReadWrite, V, 0, {}},
    {0x60FD, 0, T::U32, A::ReadOnly, V, 0, {}},
    {0x60FE, 0, T::U8, A::Const, V, 2, {}},
    {0x60FE, 1, T::U32, A::ReadWrite, V, 0, {}},
    {0x60FE, 2, T::U32, A::ReadWrite, P, 0xFFFFFFFF, {}},
    // Data recorder: channel objects, sampling period (100 us ticks), trigger settings and
    // preceding samples, control and status, and the four sample buffers.
    {0x31E0, 0, T::U8, A::Const, V, 4, {}},
    {0x31E0, 1, T::U32, A::ReadWrite, V, 0, {}},
    {0x31E0, 2, T::U32, A::ReadWrite, V, 0, {}},
    {0x31E0, 3, T::U32, A::ReadWrite, V, 0, {}},
    {0x31E0, 4, T::U32, A::ReadWrite, V, 0, {}},
    {0x31E1, 1, T::U16, A::ReadWrite, V, 10, {}},
    {0x31E2, 0, T::U8, A::Const, V, 6, {}},
    {0x31E2, 1, T::U32, A::ReadWrite, V, 0, {}},
    {0x31E2, 2, T::U8, A::ReadWrite, V, 0, {}},
    {0x31E2, 3, T::U32, A::ReadWrite, V, 0, {}},
    {0x31E2, 4, T::U32, A::ReadWrite, V, 0, {}},
    {0x31E2, 5, T::U32, A::ReadWrite, V, 0, {}},
    {0x31E2, 6, T::U16, A::ReadWrite, V, 0, {}},
    {0x31E4, 1, T::U16, A::WriteOnly, V, 0, {}},
    {0x31E4, 2, T::U16, A::ReadOnly, V, 0, {}},
    {0x31E6, 1, T::Domain, A::ReadOnly, V, 0, {}, 2000},
    {0x31E7, 1, T::Domain, A::ReadOnly, V, 0, {}, 2000},
    {0x31E8, 1, T::Domain, A::ReadOnly, V, 0, {}, 2000},
    {0x31E9, 1, T::Domain, A::ReadOnly, V, 0, {}, 2000},
};

}  // namespace

std::span<const SObjectDefinition> Arvo4ObjectTable()
{
    return kTable;
}

}  // namespace arvosim
