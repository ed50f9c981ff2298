// src/gateways/vcs_dcs/arvo2/Arvo2ObjectLists.cpp
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"

#include <algorithm>
#include <iterator>

namespace arvo::arvo2 {

namespace {

// clang-format off
const SFieldsRow kGetters[] = {
    // Regulators, limits, motor and sensor.
    {0x20002, {{{0x60FB, 1, 2}, {0x60FB, 2, 2}, {0x60FB, 3, 2}}}, 3},  // position regulator P, I, D
    {0x20004, {{{0x60FB, 4, 2}, {0x60FB, 5, 2}}}, 2},                  // its feed forwards
    {0x20012, {{{0x60F9, 1, 2}, {0x60F9, 2, 2}}}, 2},                  // velocity regulator P, I
    {0x20014, {{{0x60F9, 4, 2}, {0x60F9, 5, 2}}}, 2},
    {0x20022, {{{0x60F6, 1, 2}, {0x60F6, 2, 2}}}, 2},                  // current regulator P, I
    {0x20032, {{{0x6065, 0, 4}}}, 1},
    {0x20034, {{{0x607F, 0, 4}}}, 1},
    {0x20036, {{{0x60C5, 0, 4}}}, 1},
    {0x20052, {{{0x6402, 0, 2}, {0x6410, 1, 2}, {0x6410, 2, 2}, {0x6410, 3, 1}, {0x6410, 5, 2}}}, 5},
    {0x20054, {{{0x6402, 0, 2}}}, 1},
    {0x20056, {{{0x6410, 1, 2}, {0x6410, 2, 2}, {0x6410, 5, 2}}}, 3},
    {0x20058, {{{0x6410, 1, 2}, {0x6410, 2, 2}, {0x6410, 5, 2}, {0x6410, 3, 1}}}, 4},
    {0x20062, {{{0x2210, 1, 2}, {0x2210, 2, 2}}}, 2},                  // counts, sensor type
    {0x20064, {{{0x2210, 2, 2}}}, 1},
    // Identity, errors, inputs and outputs.
    {0x40001, {{{0x2003, 2, 2}, {0x2003, 1, 2}, {0x2003, 3, 2}, {0x2003, 4, 2}}}, 4},  // hardware first
    {0x40002, {{{0x1000, 0, 4}}}, 1},  // device type
    {0xD0002, {{{0x1000, 0, 4}}}, 1},
    {0x50012, {{{0x1003, 0, 1}}}, 1},  // number of device errors
    {0x80005, {{{0x2071, 1, 2}}}, 1},
    {0x80006, {{{0x2078, 1, 2}}}, 1},
    {0x80012, {{{0x2074, 2, 1}, {0x2074, 3, 1}}}, 2},  // position marker edge type, mode
    {0x80015, {{{0x2074, 4, 2}}}, 1},
    {0x70001, {{{0x2003, 5, 2}}}, 1},  // base-sector version
    {0xD0001, {{{0x1018, 1, 4}}}, 1},  // identity: vendor id
    {0xD0004, {{{0x1018, 2, 4}}}, 1},  // product code
    {0xD0005, {{{0x1018, 3, 4}}}, 1},  // revision number
    {0xD0006, {{{0x1018, 4, 4}}}, 1},  // serial number
    {0xD0011, {{{0x2000, 0, 1}}}, 1},  // node id
    // Motion information, set values and profiles.
    {0x90002, {{{0x6078, 0, 2}}}, 1},  // current actual value
    {0x90003, {{{0x2027, 0, 2}}}, 1},  // averaged current
    {0x90004, {{{0x6064, 0, 4}}}, 1},  // position actual value
    {0x90005, {{{0x606C, 0, 4}}}, 1},  // velocity actual value
    {0x90006, {{{0x2028, 0, 4}}}, 1},  // averaged velocity
    {0xA0002, {{{0x6061, 0, 1}}}, 1},  // modes of operation display
    {0xA0011, {{{0x2030, 0, 2}}}, 1},
    {0xA0031, {{{0x206B, 0, 4}}}, 1},
    {0xA0051, {{{0x2062, 0, 4}}}, 1},
    {0xA0091, {{{0x6081, 0, 4}, {0x6083, 0, 4}, {0x6084, 0, 4}}}, 3},
    {0xA0092, {{{0x607A, 0, 4}}}, 1},
    {0xA00A1, {{{0x60FF, 0, 4}}}, 1},
    {0xA00A2, {{{0x6083, 0, 4}, {0x6084, 0, 4}}}, 2},
    // The "VAVAD 2" gateway: velocity units, data recorder, IPM buffer, master encoder.
    {0x20042, {{{0x608C, 0, 1}, {0x608B, 0, 1}}}, 2},
    {0x30002, {{{0x2012, 0, 2}, {0x2013, 0, 2}}}, 2},  // sampling period, preceding samples
    {0x30009, {{{0x2018, 0, 2}}}, 1},
    {0x3000A, {{{0x2019, 0, 2}}}, 1},
    {0x3000C, {{{0x2013, 0, 2}}}, 1},
    {0x3000D, {{{0x2014, 0, 2}}}, 1},
    {0x3000E, {{{0x2012, 0, 2}}}, 1},
    {0x30016, {{{0x2017, 0, 2}}}, 1},
    {0x30018, {{{0x2011, 0, 2}}}, 1},
    {0x30021, {{{0x2018, 0, 2}}}, 1},  // the vector size is the maximum number of samples
    {0x30023, {{{0x201A, 0, 2}}}, 1},
    {0xA00B2, {{{0x20C4, 2, 2}, {0x20C4, 3, 2}, {0x60C4, 1, 4}}}, 3},
    {0xA00B4, {{{0x60C4, 2, 4}}}, 1},
    {0xA00C2, {{{0x2300, 2, 2}, {0x2300, 3, 2}, {0x2300, 4, 1}, {0x607F, 0, 4}, {0x60C5, 0, 4}}}, 5},
    {0xA00D2, {{{0x2300, 2, 2}, {0x2300, 3, 2}, {0x2300, 4, 1}, {0x607F, 0, 4}, {0x60C5, 0, 4}}}, 5},
};

const SFieldsRow kSetters[] = {
    // Regulators, limits, motor and sensor.
    {0x20001, {{{0x60FB, 1, 2}, {0x60FB, 2, 2}, {0x60FB, 3, 2}}}, 3},
    {0x20003, {{{0x60FB, 4, 2}, {0x60FB, 5, 2}}}, 2},
    {0x20011, {{{0x60F9, 1, 2}, {0x60F9, 2, 2}}}, 2},
    {0x20013, {{{0x60F9, 4, 2}, {0x60F9, 5, 2}}}, 2},
    {0x20021, {{{0x60F6, 1, 2}, {0x60F6, 2, 2}}}, 2},
    {0x20031, {{{0x6065, 0, 4}}}, 1},
    {0x20033, {{{0x607F, 0, 4}}}, 1},
    {0x20035, {{{0x60C5, 0, 4}}}, 1},
    {0x20051, {{{0x6402, 0, 2}, {0x6410, 1, 2}, {0x6410, 2, 2}, {0x6410, 3, 1}, {0x6410, 5, 2}}}, 5},
    {0x20053, {{{0x6402, 0, 2}}}, 1},
    {0x20055, {{{0x6410, 1, 2}, {0x6410, 2, 2}, {0x6410, 5, 2}}}, 3},
    {0x20057, {{{0x6410, 1, 2}, {0x6410, 2, 2}, {0x6410, 5, 2}, {0x6410, 3, 1}}}, 4},
    {0x20061, {{{0x2210, 1, 2}, {0x2210, 2, 2}}}, 2},  // two bytes of the resolution here
    // Outputs and the position marker.
    {0x8000A, {{{0x2078, 1, 2}}}, 1},
    {0x80011, {{{0x2074, 2, 1}, {0x2074, 3, 1}}}, 2},  // the export puts edge type and mode first
    // Node settings, set values, homing and profiles.
    {0xD0012, {{{0x2000, 0, 1}}}, 1},  // node id, refused beyond one byte
    {0xA0001, {{{0x6060, 0, 1}}}, 1},  // modes of operation
    {0xA0012, {{{0x2030, 0, 2}}}, 1},
    {0xA0032, {{{0x206B, 0, 4}}}, 1},
    {0xA0052, {{{0x2062, 0, 4}}}, 1},
    {0xA0083,
     {{{0x609A, 0, 4}, {0x6099, 1, 4}, {0x6099, 2, 4}, {0x607C, 0, 4}, {0x2080, 0, 2}, {0x2081, 0, 4}}},
     6},
    {0xA0085, {{{0x2081, 0, 4}}}, 1},  // home position
    {0xA0095, {{{0x6081, 0, 4}, {0x6083, 0, 4}, {0x6084, 0, 4}}}, 3},
    {0xA0096, {{{0x6067, 0, 4}, {0x6068, 0, 2}}}, 2},
    {0xA00A5, {{{0x6083, 0, 4}, {0x6084, 0, 4}}}, 2},
    {0xA00A6, {{{0x606D, 0, 4}, {0x606E, 0, 2}}}, 2},
    // The "VAVAD 2" gateway.
    {0x20041, {{{0x608C, 0, 1}, {0x608B, 0, 1}}}, 2},  // dimension, notation
    {0x30001, {{{0x2012, 0, 2}, {0x2013, 0, 2}}}, 2},
    {0x3000B, {{{0x2013, 0, 2}}}, 1},
    {0x30017, {{{0x2011, 0, 2}}}, 1},
    {0x80027, {{{0x207A, 2, 4}}}, 1},  // position compare reference position
    {0xA00B1, {{{0x20C4, 2, 2}, {0x20C4, 3, 2}}}, 2},
    {0xA00C1, {{{0x2300, 2, 2}, {0x2300, 3, 2}, {0x2300, 4, 1}, {0x607F, 0, 4}, {0x60C5, 0, 4}}}, 5},
    {0xA00D1, {{{0x2300, 2, 2}, {0x2300, 3, 2}, {0x2300, 4, 1}, {0x607F, 0, 4}, {0x60C5, 0, 4}}}, 5},
};
// clang-format on

template <size_t N>
const SFieldsRow* FindIn(const SFieldsRow (&rows)[N], uint32_t id)
{
    const auto* found = std::find_if(std::begin(rows), std::end(rows), [id](const SFieldsRow& r) { return r.id == id; });
    return found != std::end(rows) ? found : nullptr;
}

}  // namespace

const SFieldsRow* FindGetterRow(uint32_t commandId)
{
    return FindIn(kGetters, commandId);
}

const SFieldsRow* FindSetterRow(uint32_t commandId)
{
    return FindIn(kSetters, commandId);
}

}  // namespace arvo::arvo2
