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
    {0x60C5, 0, T::U32, A::ReadWrite, P, 20000, {}},
    {0x60FF, 0, T::I32, A::ReadWrite, V, 0, {}},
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
