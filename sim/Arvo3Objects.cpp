// sim/Arvo3Objects.cpp
#include "sim/Arvo3Objects.h"

namespace arvosim {

namespace {

using T = EDataType;
using A = EAccess;
// Holds the simulated device's object list as constant data and hands it out as one span. Each row
// gives index, subindex, data type, access, persistence flag, numeric default and byte default,
// with a size in bytes added for strings and domains. CArvo3Device builds its dictionary from the
// rows, and Arvo3SlaveInformation reads the identity at 0x1018 from the same ones, so an edit here
// shows in both. CheckValue does not run on defaults: 0x2F10 starts at 1, a value a host's write
// could not give it.
constexpr bool P = true;   // persistent
// The flag decides whether a value can be kept across CArvo3Device::Reset. The profile velocity
// 0x6081 is persistent with default 1000: written to 2000 and then reset, it is back at 1000, the
// set stored by the constructor, unless the save signature went to 0x2F10 in between, after which
// 2000 is reloaded. Commands, target values and measured values are volatile, such as 0x6040,
// 0x607A and 0x6064. Every persistent row in the table is also ReadWrite, so a host can change
// whatever is kept.
constexpr bool V = false;  // volatile

// The serial number the maker programmed, 0x0123456789ABCDEF little-endian.
constexpr std::string_view kSerialNumber{"\xEF\xCD\xAB\x89\x67\x45\x23\x01", 8};

// Defaults describe a small brushless motor with a 500-line encoder (2000 increments a turn),
// velocities in rpm, accelerations in rpm/s.
constexpr SObjectDefinition kTable[] = {
    // Communication objects.
    {0x1000, 0, T::U32, A::Const, V, 0x00020192, {}},
    {0x1001, 0, T::U8, A::ReadOnly, V, 0, {}},
    {0x1008, 0, T::VisibleString, A::Const, V, 0, "ARVO3", 32},
    {0x1018, 1, T::U32, A::ReadOnly, V, 0x00005A17, {}},
    {0x1018, 2, T::U32, A::ReadOnly, V, 0x33000003, {}},  // hardware 0x3300, application 3
    {0x1018, 3, T::U32, A::ReadOnly, V, 0x01210007, {}},  // software 0x0121, application version 7
    {0x1018, 4, T::U32, A::ReadOnly, V, 0x00C0FFEE, {}},
    {0x2003, 1, T::U16, A::ReadOnly, V, 0x0121, {}},  // software version
    {0x2003, 2, T::U16, A::ReadOnly, V, 0x3300, {}},  // hardware version
    {0x2003, 3, T::U16, A::ReadOnly, V, 0x0003, {}},  // application number
    {0x2003, 4, T::U16, A::ReadOnly, V, 0x0007, {}},  // application version
    {0x2003, 5, T::U16, A::ReadOnly, V, 0x0100, {}},  // base sector version
    {0x2004, 0, T::Domain, A::ReadOnly, V, 0, kSerialNumber, 8},
    {0x2006, 0, T::U16, A::ReadWrite, P, 500, {}},
    {0x2100, 0, T::Domain, A::ReadWrite, P, 0, {}, 300},
    // Data recorder.
    {0x2010, 0, T::U16, A::ReadWrite, V, 0, {}},
    {0x2011, 0, T::U16, A::ReadWrite, V, 0, {}},
    {0x2012, 0, T::U16, A::ReadWrite, P, 1, {}},
    {0x2013, 0, T::U16, A::ReadWrite, P, 0, {}},
    {0x2014, 0, T::U16, A::ReadWrite, V, 0, {}},
    {0x2015, 1, T::U16, A::ReadWrite, V, 0, {}},
    {0x2015, 2, T::U16, A::ReadWrite, V, 0, {}},
    {0x2015, 3, T::U16, A::ReadWrite, V, 0, {}},
    {0x2015, 4, T::U16, A::ReadWrite, V, 0, {}},
    {0x2016, 1, T::U16, A::ReadWrite, V, 0, {}},
    {0x2016, 2, T::U16, A::ReadWrite, V, 0, {}},
    {0x2016, 3, T::U16, A::ReadWrite, V, 0, {}},
    {0x2016, 4, T::U16, A::ReadWrite, V, 0, {}},
    {0x2017, 0, T::U16, A::ReadOnly, V, 0, {}},
    {0x2018, 0, T::U16, A::ReadOnly, V, 512, {}},
    {0x2019, 0, T::U16, A::ReadOnly, V, 0, {}},
    {0x201A, 0, T::U16, A::ReadOnly, V, 0, {}},
    {0x201B, 0, T::Domain, A::ReadOnly, V, 0, {}, 1024},
    // Position compare.
    {0x207A, 1, T::U16, A::ReadWrite, P, 0, {}},
    {0x207A, 2, T::I32, A::ReadWrite, V, 0, {}},
    {0x207A, 3, T::U16, A::ReadWrite, P, 0, {}},
    {0x207A, 4, T::U16, A::ReadWrite, P, 0, {}},
    {0x207A, 5, T::U16, A::ReadWrite, P, 0, {}},
    // Interpolated position buffer.
    {0x20C1, 0, T::Domain, A::WriteOnly, V, 0, {}, 8},
    {0x20C4, 1, T::U16, A::ReadOnly, V, 0, {}},
    {0x20C4, 2, T::U16, A::ReadWrite, P, 8, {}},
    {0x20C4, 3, T::U16, A::ReadWrite, P, 56, {}},
    {0x60C4, 1, T::U32, A::ReadOnly, V, 64, {}},
    {0x60C4, 2, T::U32, A::ReadOnly, V, 64, {}},
    {0x60C4, 6, T::U8, A::ReadWrite, V, 1, {}},
    // Master encoder and step/direction, velocity units.
    {0x2300, 2, T::U16, A::ReadWrite, P, 1, {}},
    {0x2300, 3, T::U16, A::ReadWrite, P, 1, {}},
    {0x2300, 4, T::U8, A::ReadWrite, P, 0, {}},
    {0x608B, 0, T::U8, A::ReadWrite, P, 0, {}},
    {0x608C, 0, T::U8, A::ReadWrite, P, 0xA4, {}},
    // Sensor configuration.
    {0x2210, 1, T::U32, A::ReadWrite, P, 500, {}},
    {0x2210, 2, T::U16, A::ReadWrite, P, 1, {}},
    {0x2210, 4, T::U16, A::ReadWrite, P, 0, {}},
    {0x2211, 1, T::U16, A::ReadWrite, P, 1000, {}},
    {0x2211, 2, T::U16, A::ReadWrite, P, 0x0C0D, {}},
    // Set values of the current, velocity and position modes.
    {0x2030, 0, T::I16, A::ReadWrite, V, 0, {}},
    {0x2062, 0, T::I32, A::ReadWrite, V, 0, {}},
    {0x206B, 0, T::I32, A::ReadWrite, V, 0, {}},
    // Digital inputs and outputs, analog inputs and output, position marker.
    {0x2070, 1, T::U16, A::ReadWrite, P, 0, {}},
    {0x2070, 2, T::U16, A::ReadWrite, P, 1, {}},
    {0x2070, 3, T::U16, A::ReadWrite, P, 2, {}},
    {0x2070, 4, T::U16, A::ReadWrite, P, 15, {}},
    {0x2071, 1, T::U16, A::ReadOnly, V, 0, {}},
    {0x2071, 2, T::U16, A::ReadWrite, P, 0, {}},
    {0x2071, 3, T::U16, A::ReadWrite, P, 0, {}},
    {0x2071, 4, T::U16, A::ReadWrite, P, 0, {}},
    {0x2074, 1, T::I32, A::ReadOnly, V, 0, {}},
    {0x2074, 2, T::U8, A::ReadWrite, P, 0, {}},
    {0x2074, 3, T::U8, A::ReadWrite, P, 0, {}},
    {0x2074, 4, T::U16, A::ReadWrite, V, 0, {}},
    {0x2074, 5, T::I32, A::ReadOnly, V, 0, {}},
    {0x2074, 6, T::I32, A::ReadOnly, V, 0, {}},
    {0x2078, 1, T::U16, A::ReadWrite, V, 0, {}},
    {0x2078, 2, T::U16, A::ReadWrite, P, 0, {}},
    {0x2078, 3, T::U16, A::ReadWrite, P, 0, {}},
    {0x2079, 1, T::U16, A::ReadWrite, P, 15, {}},
    {0x2079, 2, T::U16, A::ReadWrite, P, 15, {}},
    {0x207B, 1, T::U16, A::ReadWrite, P, 15, {}},
    {0x207B, 2, T::U16, A::ReadWrite, P, 15, {}},
    {0x207C, 1, T::U16, A::ReadOnly, V, 1234, {}},
    {0x207C, 2, T::U16, A::ReadOnly, V, 2345, {}},
    {0x207D, 0, T::U16, A::ReadWrite, V, 0, {}},
    {0x207E, 0, T::U16, A::ReadWrite, V, 0, {}},
    {0x2080, 0, T::U16, A::ReadWrite, P, 500, {}},
    {0x2081, 0, T::I32, A::ReadWrite, P, 0, {}},
    {0x2301, 1, T::U16, A::ReadWrite, P, 1, {}},
    {0x2301, 2, T::I16, A::ReadWrite, P, 0, {}},
    {0x2301, 3, T::I8, A::ReadWrite, P, 0, {}},
    {0x2302, 1, T::U16, A::ReadWrite, P, 1, {}},
    {0x2302, 2, T::I32, A::ReadWrite, P, 0, {}},
    {0x2302, 3, T::I8, A::ReadWrite, P, 0, {}},
    {0x2303, 1, T::U16, A::ReadWrite, P, 1, {}},
    {0x2303, 2, T::I32, A::ReadWrite, P, 0, {}},
    {0x2303, 3, T::I8, A::ReadWrite, P, 0, {}},
    // Reset, persistence and error history.
    {0x2F00, 0, T::U32, A::WriteOnly, V, 0, {}},
    {0x2F10, 1, T::U32, A::ReadWrite, V, 1, {}},
    {0x2F11, 1, T::U32, A::ReadWrite, V, 1, {}},
    {0x2F11, 4, T::U32, A::ReadWrite, V, 1, {}},
    {0x2F03, 0, T::U8, A::ReadWrite, V, 0, {}},
    {0x2F04, 1, T::U32, A::ReadOnly, V, 0, {}},
    {0x2F04, 2, T::U32, A::ReadOnly, V, 0, {}},
    {0x2F04, 3, T::U32, A::ReadOnly, V, 0, {}},
    {0x2F04, 4, T::U32, A::ReadOnly, V, 0, {}},
    {0x2F04, 5, T::U32, A::ReadOnly, V, 0, {}},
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
    {0x606D, 0, T::U32, A::ReadWrite, P, 0xFFFFFFFF, {}},
    {0x606E, 0, T::U16, A::ReadWrite, P, 0, {}},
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
    {0x60F6, 1, T::U16, A::ReadWrite, P, 600, {}},
    {0x60F6, 2, T::U16, A::ReadWrite, P, 300, {}},
    {0x60F9, 1, T::U16, A::ReadWrite, P, 800, {}},
    {0x60F9, 2, T::U16, A::ReadWrite, P, 90, {}},
    {0x60F9, 4, T::U16, A::ReadWrite, P, 0, {}},
    {0x60F9, 5, T::U16, A::ReadWrite, P, 0, {}},
    {0x60FB, 1, T::U16, A::ReadWrite, P, 300, {}},
    {0x60FB, 2, T::U16, A::ReadWrite, P, 2, {}},
    {0x60FB, 3, T::U16, A::ReadWrite, P, 500, {}},
    {0x60FB, 4, T::U16, A::ReadWrite, P, 0, {}},
    {0x60FB, 5, T::U16, A::ReadWrite, P, 0, {}},
    {0x60FF, 0, T::I32, A::ReadWrite, V, 0, {}},
    {0x6402, 0, T::U16, A::ReadWrite, P, 10, {}},
    {0x6410, 1, T::U16, A::ReadWrite, P, 1000, {}},
    {0x6410, 2, T::U16, A::ReadWrite, P, 2000, {}},
    {0x6410, 3, T::U8, A::ReadWrite, P, 1, {}},
    {0x6410, 5, T::U16, A::ReadWrite, P, 40, {}},
};

}  // namespace

// Several rows are tied to code elsewhere and must be changed with it. 0x2F04 needs subindexes 1
// to 5 because kErrorHistorySize is 5 and the device loops over them. 0x60C4 starts with size and
// free count both at 64, an empty buffer. The identity rows repeat the version rows: 0x1018
// subindex 2 has hardware version 0x3300 in the high half and application number 3 in the low
// half, giving 0x33000003, and subindex 3 joins 0x0121 and 7 into 0x01210007, so a new version
// means editing 0x2003 as well.
std::span<const SObjectDefinition> Arvo3ObjectTable()
{
    // The array has static storage, so the span stays valid after the return, and its length comes
    // from the array, so a new row needs no count to be updated. The size given in a row matters
    // to the request handlers: OnWriteObject refuses non-numeric objects of more than four bytes,
    // so the 8-byte 0x20C1 has to be written in segments. A full 1024-byte value of 0x201B would
    // take 17 segments to read, 16 of 63 bytes and one of 16.
    return kTable;
}

}  // namespace arvosim
