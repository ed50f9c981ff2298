// sim/PeliraObjects.cpp
#include "sim/PeliraObjects.h"

#include <vector>

namespace arvosim {

namespace {

using T = EDataType;
using A = EAccess;
constexpr bool P = true;   // persistent
constexpr bool V = false;  // volatile

// The serial number the maker programmed, 0x0123456789ABCDEF little-endian.
constexpr std::string_view kSerialNumber{"\xEF\xCD\xAB\x89\x67\x45\x23\x01", 8};

constexpr std::string_view kEightZeros{"\0\0\0\0\0\0\0\0", 8};
constexpr std::string_view kEmptyMessage{"\0\0\0\0\0\0\0\0\0\0", pelira::kMessageBytes};

constexpr SObjectDefinition kDriveTable[] = {
    // Communication objects.
    {0x1000, 0, T::U32, A::Const, V, 0x00020192, {}},
    {0x1001, 0, T::U8, A::ReadOnly, V, 0, {}},
    {0x1008, 0, T::VisibleString, A::Const, V, 0, "PELIRA", 32},
    {0x1018, 1, T::U32, A::ReadOnly, V, 0x00005A17, {}},
    {0x1018, 2, T::U32, A::ReadOnly, V, 0x52000002, {}},
    {0x1018, 3, T::U32, A::ReadOnly, V, 0x01300004, {}},
    {0x1018, 4, T::U32, A::ReadOnly, V, 0x00BEEF01, {}},
    // Set values of the current, velocity and position modes.
    {0x2030, 0, T::I16, A::ReadWrite, V, 0, {}},
    {0x2062, 0, T::I32, A::ReadWrite, V, 0, {}},
    {0x206B, 0, T::I32, A::ReadWrite, V, 0, {}},
    // Serial number, persistence and reset.
    {0x2100, 0, T::Domain, A::ReadOnly, V, 0, kSerialNumber, 8},
    // Persistence: subindex 1 every object, 2 the drive's own, 5 + n those of axis n.
    {0x2110, 1, T::U32, A::ReadWrite, V, 1, {}},
    {0x2110, 2, T::U32, A::ReadWrite, V, 1, {}},
    {0x2110, 6, T::U32, A::ReadWrite, V, 1, {}},
    {0x2110, 7, T::U32, A::ReadWrite, V, 1, {}},
    {0x2110, 8, T::U32, A::ReadWrite, V, 1, {}},
    {0x2110, 9, T::U32, A::ReadWrite, V, 1, {}},
    {0x2110, 10, T::U32, A::ReadWrite, V, 1, {}},
    {0x2110, 11, T::U32, A::ReadWrite, V, 1, {}},
    {0x2110, 12, T::U32, A::ReadWrite, V, 1, {}},
    {0x2110, 13, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 1, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 2, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 6, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 7, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 8, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 9, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 10, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 11, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 12, T::U32, A::ReadWrite, V, 1, {}},
    {0x2111, 13, T::U32, A::ReadWrite, V, 1, {}},
    {0x2F00, 0, T::U32, A::WriteOnly, V, 0, {}},
    // Hardware information the maker programs: control word, hardware version, serial number.
    {0x2EF0, 1, T::U32, A::ReadWrite, V, 0, {}},
    {0x2EF0, 5, T::U16, A::ReadWrite, V, 0, {}},
    {0x2EF0, 6, T::Domain, A::ReadWrite, V, 0, kEightZeros, 8},
    // Diagnosis history: highest subindex, maximum messages, newest, newest acknowledged.
    {0x10F3, 0, T::U8, A::Const, V, pelira::kLastMessageSubIndex, {}},
    {0x10F3, 1, T::U8, A::ReadOnly, V, pelira::kDefaultMaximumMessages, {}},
    {0x10F3, 2, T::U8, A::ReadOnly, V, 0, {}},
    {0x10F3, 3, T::U8, A::ReadWrite, V, 0, {}},
};

// Defaults describe a small brushless motor with a 500-line encoder (2000 increments a turn),
// velocities in rpm, accelerations in rpm/s.
constexpr SObjectDefinition kAxisTable[] = {
    // Axis objects of the drive.
    {0x3000, 1, T::U32, A::ReadWrite, P, 500, {}},
    {0x30B0, 0, T::I32, A::ReadWrite, P, 0, {}},
    {0x30B1, 0, T::I32, A::ReadWrite, P, 0, {}},
    {0x30B2, 0, T::U16, A::ReadWrite, P, 500, {}},
    // Motor data: nominal current (mA) and torque constant.
    {0x3001, 1, T::U16, A::ReadWrite, P, 3000, {}},
    {0x3001, 5, T::U32, A::ReadWrite, P, 0, {}},
    // Input and output configuration: the function each digital input (0x3142) and output
    // (0x3151) pin serves, 255 for none.
    {0x3142, 0, T::U8, A::Const, V, 4, {}},
    {0x3142, 1, T::U8, A::ReadWrite, P, 1, {}},
    {0x3142, 2, T::U8, A::ReadWrite, P, 2, {}},
    {0x3142, 3, T::U8, A::ReadWrite, P, 3, {}},
    {0x3142, 4, T::U8, A::ReadWrite, P, 255, {}},
    {0x3151, 0, T::U8, A::Const, V, 2, {}},
    {0x3151, 1, T::U8, A::ReadWrite, P, 1, {}},
    {0x3151, 2, T::U8, A::ReadWrite, P, 255, {}},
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
    {0x6071, 0, T::I16, A::ReadWrite, V, 0, {}},
    {0x6077, 0, T::I16, A::ReadOnly, V, 0, {}},
    {0x607A, 0, T::I32, A::ReadWrite, V, 0, {}},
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

}  // namespace

std::span<const SObjectDefinition> PeliraDriveObjectTable()
{
    // The fixed objects, then every message subindex the diagnosis history can have.
    static const std::vector<SObjectDefinition> table = [] {
        std::vector<SObjectDefinition> rows(std::begin(kDriveTable), std::end(kDriveTable));
        for (uint32_t sub = pelira::kFirstMessageSubIndex; sub <= pelira::kLastMessageSubIndex; ++sub) {
            rows.push_back({pelira::kDiagnosisHistory, static_cast<uint8_t>(sub), T::Domain, A::ReadOnly, V, 0,
                            kEmptyMessage, pelira::kMessageBytes});
        }
        return rows;
    }();
    return table;
}

std::span<const SObjectDefinition> PeliraAxisObjectTable()
{
    return kAxisTable;
}

}  // namespace arvosim
