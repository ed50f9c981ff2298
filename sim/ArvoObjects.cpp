// sim/ArvoObjects.cpp
#include "sim/ArvoObjects.h"

namespace arvosim {

namespace {

using T = EDataType;
using A = EAccess;
constexpr bool ArvoObjectsP = true;   // persistent
constexpr bool ArvoObjectsV = false;  // volatile

// The 64-bit serial number 0x0001020304050607, little-endian.
constexpr std::string_view kArvoObjectsSerialNumber{"\x07\x06\x05\x04\x03\x02\x01\x00", 8};

// Defaults describe a small DC motor with a 500-line encoder, velocities in rpm.
constexpr SObjectDefinition kArvoObjectsTable[] = {
    // Communication objects.
    {0x1000, 0, T::U32, A::Const, ArvoObjectsV, 0x00010192, {}},
    {0x1001, 0, T::U8, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x1003, 0, T::U8, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x1003, 1, T::U32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x1003, 2, T::U32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x1003, 3, T::U32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x1003, 4, T::U32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x1008, 0, T::VisibleString, A::Const, ArvoObjectsV, 0, "ARVO 24/1", 32},
    {0x1010, 1, T::U32, A::ReadWrite, ArvoObjectsV, 1, {}},
    {0x1011, 1, T::U32, A::ReadWrite, ArvoObjectsV, 1, {}},
    {0x1018, 1, T::U32, A::ReadOnly, ArvoObjectsV, 0x00005A17, {}},
    {0x1018, 2, T::U32, A::ReadOnly, ArvoObjectsV, 0x20010000, {}},
    {0x1018, 3, T::U32, A::ReadOnly, ArvoObjectsV, 0x00020021, {}},
    {0x1018, 4, T::U32, A::ReadOnly, ArvoObjectsV, 0x00ABCDEF, {}},
    // Interface settings, versions and serial number.
    {0x2000, 0, T::U8, A::ReadWrite, ArvoObjectsP, gen1::kDefaultNodeId, {}},  // taken at the next reset
    {0x2001, 0, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x2002, 0, T::U16, A::ReadWrite, ArvoObjectsP, 5, {}},
    {0x2003, 1, T::U16, A::ReadOnly, ArvoObjectsV, 0x2021, {}},  // software version
    {0x2003, 2, T::U16, A::ReadOnly, ArvoObjectsV, 0x6010, {}},  // hardware version
    {0x2003, 3, T::U16, A::ReadOnly, ArvoObjectsV, 0x0000, {}},  // application number
    {0x2003, 4, T::U16, A::ReadOnly, ArvoObjectsV, 0x0000, {}},  // application version
    {0x2003, 5, T::U16, A::ReadOnly, ArvoObjectsV, 0x0104, {}},  // base sector version
    {0x2004, 0, T::Domain, A::ReadOnly, ArvoObjectsV, 0, kArvoObjectsSerialNumber, 8},
    {0x2005, 0, T::U16, A::ReadWrite, ArvoObjectsP, 500, {}},
    // Data recorder.
    {0x2010, 0, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2011, 0, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2012, 0, T::U16, A::ReadWrite, ArvoObjectsV, 1, {}},
    {0x2013, 0, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2014, 0, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2015, 1, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2015, 2, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2015, 3, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2015, 4, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2016, 1, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2016, 2, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2016, 3, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2016, 4, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2017, 0, T::U16, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x2018, 0, T::U16, A::ReadOnly, ArvoObjectsV, 16, {}},
    {0x2019, 0, T::U16, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x201A, 0, T::U16, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x201B, 0, T::VisibleString, A::ReadOnly, ArvoObjectsV, 0, {}, 256},  // as long as the recording
    // Actual values and set values of the maker's range.
    {0x2027, 0, T::I16, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x2028, 0, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x2030, 0, T::I16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2062, 0, T::I32, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x206B, 0, T::I32, A::ReadWrite, ArvoObjectsV, 0, {}},
    // Inputs, outputs and the position marker.
    {0x2070, 1, T::U16, A::ReadWrite, ArvoObjectsP, 15, {}},
    {0x2070, 2, T::U16, A::ReadWrite, ArvoObjectsP, 15, {}},
    {0x2070, 3, T::U16, A::ReadWrite, ArvoObjectsP, 15, {}},
    {0x2070, 4, T::U16, A::ReadWrite, ArvoObjectsP, 15, {}},
    {0x2071, 1, T::U16, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x2071, 2, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x2071, 3, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x2071, 4, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x2074, 1, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x2074, 2, T::U8, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x2074, 3, T::U8, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x2074, 4, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2074, 5, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x2074, 6, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x2078, 1, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x2078, 2, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x2078, 3, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x2079, 1, T::U16, A::ReadWrite, ArvoObjectsP, 15, {}},
    {0x2079, 2, T::U16, A::ReadWrite, ArvoObjectsP, 15, {}},
    {0x207C, 1, T::U16, A::ReadOnly, ArvoObjectsV, 0x0123, {}},
    {0x207C, 2, T::U16, A::ReadOnly, ArvoObjectsV, 0xFFFF, {}},
    // Homing objects of the maker's range.
    {0x2080, 0, T::U16, A::ReadWrite, ArvoObjectsP, 500, {}},
    {0x2081, 0, T::I32, A::ReadWrite, ArvoObjectsP, 0, {}},
    // Position sensor.
    {0x2210, 1, T::U32, A::ReadWrite, ArvoObjectsP, 500, {}},
    {0x2210, 2, T::U16, A::ReadWrite, ArvoObjectsP, 1, {}},
    {0x2210, 4, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    // Device control (CiA 402), limits, profiles, homing, regulators and motor.
    {0x6040, 0, T::U16, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x6041, 0, T::U16, A::ReadOnly, ArvoObjectsV, 0x0240, {}},
    {0x605A, 0, T::I16, A::ReadWrite, ArvoObjectsP, 2, {}},
    {0x6060, 0, T::I8, A::ReadWrite, ArvoObjectsV, 1, {}},
    {0x6061, 0, T::I8, A::ReadOnly, ArvoObjectsV, 1, {}},
    {0x6064, 0, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x6065, 0, T::U32, A::ReadWrite, ArvoObjectsP, 2000, {}},
    {0x6067, 0, T::U32, A::ReadWrite, ArvoObjectsP, 0xFFFFFFFF, {}},
    {0x6068, 0, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x606C, 0, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x6078, 0, T::I16, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x607A, 0, T::I32, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x607C, 0, T::I32, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x607F, 0, T::U32, A::ReadWrite, ArvoObjectsP, 25000, {}},
    {0x6081, 0, T::U32, A::ReadWrite, ArvoObjectsP, 1000, {}},
    {0x6083, 0, T::U32, A::ReadWrite, ArvoObjectsP, 10000, {}},
    {0x6084, 0, T::U32, A::ReadWrite, ArvoObjectsP, 10000, {}},
    {0x6085, 0, T::U32, A::ReadWrite, ArvoObjectsP, 50000, {}},
    {0x6098, 0, T::I8, A::ReadWrite, ArvoObjectsP, 7, {}},
    {0x6099, 1, T::U32, A::ReadWrite, ArvoObjectsP, 100, {}},
    {0x6099, 2, T::U32, A::ReadWrite, ArvoObjectsP, 10, {}},
    {0x609A, 0, T::U32, A::ReadWrite, ArvoObjectsP, 1000, {}},
    {0x60F6, 1, T::U16, A::ReadWrite, ArvoObjectsP, 800, {}},
    {0x60F6, 2, T::U16, A::ReadWrite, ArvoObjectsP, 200, {}},
    {0x60F9, 1, T::U16, A::ReadWrite, ArvoObjectsP, 1500, {}},
    {0x60F9, 2, T::U16, A::ReadWrite, ArvoObjectsP, 300, {}},
    {0x60FB, 1, T::U16, A::ReadWrite, ArvoObjectsP, 200, {}},
    {0x60FB, 2, T::U16, A::ReadWrite, ArvoObjectsP, 10, {}},
    {0x60FB, 3, T::U16, A::ReadWrite, ArvoObjectsP, 300, {}},
    {0x60FB, 4, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x60FB, 5, T::U16, A::ReadWrite, ArvoObjectsP, 0, {}},
    {0x60FF, 0, T::I32, A::ReadWrite, ArvoObjectsV, 0, {}},
    {0x6402, 0, T::U16, A::ReadWrite, ArvoObjectsP, 1, {}},
    {0x6410, 1, T::U16, A::ReadWrite, ArvoObjectsP, 2000, {}},
    {0x6410, 2, T::U16, A::ReadWrite, ArvoObjectsP, 4000, {}},
    {0x6410, 3, T::U8, A::ReadWrite, ArvoObjectsP, 1, {}},
    {0x6410, 5, T::U16, A::ReadWrite, ArvoObjectsP, 40, {}},
    // The drive model's own objects (mirrored by the device).
    {0x3010, 1, T::U32, A::ReadOnly, ArvoObjectsV, 500, {}},
    {0x30B0, 0, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x30B1, 0, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x30D1, 1, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x30D1, 2, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
    {0x30D3, 1, T::I32, A::ReadOnly, ArvoObjectsV, 0, {}},
};

}  // namespace

std::span<const SObjectDefinition> ArvoObjectTable()
{
    return kArvoObjectsTable;
}

}  // namespace arvosim
