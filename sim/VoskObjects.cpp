// sim/VoskObjects.cpp
#include "sim/VoskObjects.h"

#include <iterator>
#include <vector>

namespace arvosim {

namespace {

using T = EDataType;
using A = EAccess;
constexpr bool P = true;   // persistent
constexpr bool V = false;  // volatile

// The serial number the maker programmed, 0xFEDCBA0987654321 little-endian.
constexpr std::string_view kSerialNumber{"\x21\x43\x65\x87\x09\xBA\xDC\xFE", 8};

// The objects both families have; the device name and the serial number follow per family.
constexpr SObjectDefinition kCommonObjects[] = {
    // Communication objects, persistence and program control.
    {0x1000, 0, T::U32, A::Const, V, 0x00020192, {}},
    {0x1001, 0, T::U8, A::ReadOnly, V, 0, {}},
    {0x1003, 0, T::U8, A::ReadWrite, V, 0, {}},
    {0x1003, 1, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 2, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 3, T::U32, A::ReadOnly, V, 0, {}},
    {0x1003, 4, T::U32, A::ReadOnly, V, 0, {}},
    {0x1010, 1, T::U32, A::ReadWrite, V, 1, {}},
    {0x1011, 1, T::U32, A::ReadWrite, V, 1, {}},
    {0x1011, 4, T::U32, A::ReadWrite, V, 1, {}},
    {0x1018, 1, T::U32, A::ReadOnly, V, 0x00005A17, {}},
    {0x1018, 2, T::U32, A::ReadOnly, V, 0x56000001, {}},
    {0x1018, 3, T::U32, A::ReadOnly, V, 0x01000002, {}},
    {0x1018, 4, T::U32, A::ReadOnly, V, 0x00BEEF01, {}},
    {0x1F51, 1, T::U32, A::WriteOnly, V, 0, {}},
    // The maker's objects: base sector, frame timeouts of the serial links, parameter sets.
    {0x2003, 5, T::U16, A::ReadOnly, V, 0x0100, {}},
    {0x2005, 0, T::U16, A::ReadWrite, P, 500, {}},
    {0x2006, 0, T::U16, A::ReadWrite, P, 500, {}},
    {0x2110, 1, T::U32, A::ReadWrite, V, 0, {}},
    {0x2110, 2, T::U32, A::ReadWrite, V, 0, {}},
    {0x2110, 3, T::U8, A::ReadWrite, V, 0, {}},
    {0x2200, 0, T::Domain, A::ReadWrite, P, 0, {}, 1024},
    // Set values and analog set points of the current, velocity and position modes.
    {0x2030, 0, T::I16, A::ReadWrite, V, 0, {}},
    {0x2062, 0, T::I32, A::ReadWrite, V, 0, {}},
    {0x206B, 0, T::I32, A::ReadWrite, V, 0, {}},
    {0x207D, 0, T::U16, A::ReadWrite, P, 0, {}},
    {0x2301, 1, T::U16, A::ReadWrite, P, 1, {}},
    {0x2301, 2, T::I16, A::ReadWrite, P, 0, {}},
    {0x2301, 3, T::I8, A::ReadWrite, P, 0, {}},
    {0x2302, 1, T::U16, A::ReadWrite, P, 1, {}},
    {0x2302, 2, T::I32, A::ReadWrite, P, 0, {}},
    {0x2302, 3, T::I8, A::ReadWrite, P, 0, {}},
    {0x2303, 1, T::U16, A::ReadWrite, P, 1, {}},
    {0x2303, 2, T::I32, A::ReadWrite, P, 0, {}},
    {0x2303, 3, T::I8, A::ReadWrite, P, 0, {}},
    // Homing current threshold and home position.
    {0x2080, 0, T::U16, A::ReadWrite, P, 500, {}},
    {0x2081, 0, T::I32, A::ReadWrite, P, 0, {}},
    // Sensor configuration: encoder counts, sensor type, polarity word; SSI data rate and bits.
    {0x2210, 1, T::U32, A::ReadWrite, P, 500, {}},
    {0x2210, 2, T::U16, A::ReadWrite, P, 1, {}},
    {0x2210, 4, T::U16, A::ReadWrite, P, 0, {}},
    {0x2211, 1, T::U16, A::ReadWrite, P, 1000, {}},
    {0x2211, 2, T::U16, A::ReadWrite, P, 0x0C0D, {}},
    // Digital inputs: state, mask, polarity, execution mask; configuration of inputs 1..4.
    {0x2071, 1, T::U16, A::ReadOnly, V, 0, {}},
    {0x2071, 2, T::U16, A::ReadWrite, P, 0x0000, {}},
    {0x2071, 3, T::U16, A::ReadWrite, P, 0x0000, {}},
    {0x2071, 4, T::U16, A::ReadWrite, P, 0x0000, {}},
    {0x3142, 1, T::U16, A::ReadWrite, P, 15, {}},
    {0x3142, 2, T::U16, A::ReadWrite, P, 15, {}},
    {0x3142, 3, T::U16, A::ReadWrite, P, 15, {}},
    {0x3142, 4, T::U16, A::ReadWrite, P, 15, {}},
    // Digital outputs: state, mask, polarity; configuration of outputs 1..4.
    {0x2078, 1, T::U16, A::ReadWrite, V, 0, {}},
    {0x2078, 2, T::U16, A::ReadWrite, P, 0, {}},
    {0x2078, 3, T::U16, A::ReadWrite, P, 0, {}},
    {0x3151, 1, T::U16, A::ReadWrite, P, 15, {}},
    {0x3151, 2, T::U16, A::ReadWrite, P, 15, {}},
    {0x3151, 3, T::U16, A::ReadWrite, P, 15, {}},
    {0x3151, 4, T::U16, A::ReadWrite, P, 15, {}},
    // Analog inputs 1 and 2: value and configuration; the analog output.
    {0x3160, 1, T::U16, A::ReadOnly, V, 0, {}},
    {0x3160, 2, T::U16, A::ReadOnly, V, 0, {}},
    {0x3161, 1, T::U16, A::ReadWrite, P, 15, {}},
    {0x3161, 2, T::U16, A::ReadWrite, P, 15, {}},
    {0x3170, 0, T::U16, A::ReadWrite, V, 0, {}},
    // Position marker: captured position, edge type, mode, counter, two history entries.
    {0x2074, 1, T::I32, A::ReadOnly, V, 0, {}},
    {0x2074, 2, T::U8, A::ReadWrite, P, 0, {}},
    {0x2074, 3, T::U8, A::ReadWrite, P, 0, {}},
    {0x2074, 4, T::U16, A::ReadWrite, V, 0, {}},
    {0x2074, 5, T::I32, A::ReadOnly, V, 0, {}},
    {0x2074, 6, T::I32, A::ReadOnly, V, 0, {}},
    // Position compare: configuration, reference position, interval width, repetitions, pulse width.
    {0x207A, 1, T::U16, A::ReadWrite, P, 0, {}},
    {0x207A, 2, T::I32, A::ReadWrite, P, 0, {}},
    {0x207A, 3, T::U16, A::ReadWrite, P, 0, {}},
    {0x207A, 4, T::U16, A::ReadWrite, P, 0, {}},
    {0x207A, 5, T::U16, A::ReadWrite, P, 0, {}},
    // Interpolated position mode: the PVT record, buffer status and warning limits.
    {0x20C1, 0, T::Domain, A::WriteOnly, V, 0, {}, 8},
    {0x20C4, 1, T::U16, A::ReadOnly, V, 0, {}},
    {0x20C4, 2, T::U16, A::ReadWrite, P, 0, {}},
    {0x20C4, 3, T::U16, A::ReadWrite, P, 0, {}},
    // Master encoder and step/direction scaling: numerator, denominator, polarity.
    {0x2300, 2, T::U16, A::ReadWrite, P, 1, {}},
    {0x2300, 3, T::U16, A::ReadWrite, P, 1, {}},
    {0x2300, 4, T::U8, A::ReadWrite, P, 0, {}},
    // CiA 402 device control and motion.
    {0x6040, 0, T::U16, A::ReadWrite, V, 0, {}},
    {0x6041, 0, T::U16, A::ReadOnly, V, 0, {}},
    {0x605A, 0, T::I16, A::ReadWrite, P, 2, {}},
    {0x6060, 0, T::I8, A::ReadWrite, V, 1, {}},
    {0x6061, 0, T::I8, A::ReadOnly, V, 1, {}},
    {0x6064, 0, T::I32, A::ReadOnly, V, 0, {}},
    {0x6065, 0, T::U32, A::ReadWrite, P, 2000, {}},
    {0x6067, 0, T::U32, A::ReadWrite, P, 0xFFFFFFFF, {}},
    {0x6068, 0, T::U16, A::ReadWrite, P, 0, {}},
    {0x606D, 0, T::U32, A::ReadWrite, P, 0xFFFFFFFF, {}},
    {0x606E, 0, T::U16, A::ReadWrite, P, 0, {}},
    {0x606C, 0, T::I32, A::ReadOnly, V, 0, {}},
    {0x6078, 0, T::I16, A::ReadOnly, V, 0, {}},
    {0x607A, 0, T::I32, A::ReadWrite, V, 0, {}},
    {0x607C, 0, T::I32, A::ReadWrite, P, 0, {}},
    {0x607F, 0, T::U32, A::ReadWrite, P, 12000, {}},
    {0x6081, 0, T::U32, A::ReadWrite, P, 1000, {}},
    {0x6083, 0, T::U32, A::ReadWrite, P, 10000, {}},
    {0x6084, 0, T::U32, A::ReadWrite, P, 10000, {}},
    {0x6085, 0, T::U32, A::ReadWrite, P, 20000, {}},
    {0x6098, 0, T::I8, A::ReadWrite, P, 7, {}},
    {0x6099, 1, T::U32, A::ReadWrite, P, 100, {}},
    {0x6099, 2, T::U32, A::ReadWrite, P, 10, {}},
    {0x609A, 0, T::U32, A::ReadWrite, P, 1000, {}},
    {0x60C4, 1, T::U32, A::ReadOnly, V, 64, {}},
    {0x60C4, 2, T::U32, A::ReadOnly, V, 64, {}},
    {0x60C4, 6, T::U8, A::ReadWrite, V, 1, {}},
    {0x60C5, 0, T::U32, A::ReadWrite, P, 20000, {}},
    // Regulator parameter sets: current P, I; velocity P, I, feed-forwards; position P, I, D, feed-forwards.
    {0x60F6, 1, T::U16, A::ReadWrite, P, 800, {}},
    {0x60F6, 2, T::U16, A::ReadWrite, P, 300, {}},
    {0x60F9, 1, T::U16, A::ReadWrite, P, 700, {}},
    {0x60F9, 2, T::U16, A::ReadWrite, P, 90, {}},
    {0x60F9, 4, T::U16, A::ReadWrite, P, 0, {}},
    {0x60F9, 5, T::U16, A::ReadWrite, P, 0, {}},
    {0x60FB, 1, T::U16, A::ReadWrite, P, 150, {}},
    {0x60FB, 2, T::U16, A::ReadWrite, P, 400, {}},
    {0x60FB, 3, T::U16, A::ReadWrite, P, 250, {}},
    {0x60FB, 4, T::U16, A::ReadWrite, P, 0, {}},
    {0x60FB, 5, T::U16, A::ReadWrite, P, 0, {}},
    {0x60FF, 0, T::I32, A::ReadWrite, V, 0, {}},
    // Motor type and motor data: nominal current, peak current, pole pairs, thermal time constant.
    {0x6402, 0, T::U16, A::ReadWrite, P, 10, {}},
    {0x6410, 1, T::U16, A::ReadWrite, P, 1000, {}},
    {0x6410, 2, T::U16, A::ReadWrite, P, 2000, {}},
    {0x6410, 3, T::U8, A::ReadWrite, P, 1, {}},
    {0x6410, 5, T::U16, A::ReadWrite, P, 40, {}},
};

std::vector<SObjectDefinition> FamilyTable(std::string_view deviceName, uint16_t serialIndex, uint8_t serialSubIndex)
{
    std::vector<SObjectDefinition> table(std::begin(kCommonObjects), std::end(kCommonObjects));
    table.push_back({0x1008, 0, T::VisibleString, A::Const, V, 0, deviceName, 32});
    table.push_back({serialIndex, serialSubIndex, T::Domain, A::ReadOnly, V, 0, kSerialNumber, 8});
    return table;
}

}  // namespace

std::span<const SObjectDefinition> VoskObjectTable()
{
    static const std::vector<SObjectDefinition> table = FamilyTable("VOSK", 0x2004, 0);
    return table;
}

std::span<const SObjectDefinition> YelvoObjectTable()
{
    static const std::vector<SObjectDefinition> table = FamilyTable("YELVO", 0x2100, 1);
    return table;
}

}  // namespace arvosim
