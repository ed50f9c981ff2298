// src/gateways/vcs_dcs/arvo/ArvoValueCommands.cpp
#include "gateways/vcs_dcs/arvo/ArvoValueCommands.h"

#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr bool kGet = true;
constexpr bool kSet = false;
constexpr bool kSigned = true;
constexpr int8_t C = k_ArvoConstant;

// Configuration, set values, motion information, profiles, I/O words, version and identity.
// clang-format off
const SArvoValueCommand kDriveValueCommands[] = {
    // Regulator gains and feed forward.
    {0x20001, kSet, 3, {{{0x60FB, 1, 2, 0}, {0x60FB, 2, 2, 1}, {0x60FB, 3, 2, 2}}}},
    {0x20002, kGet, 3, {{{0x60FB, 1, 2, 0}, {0x60FB, 2, 2, 1}, {0x60FB, 3, 2, 2}}}},
    {0x20003, kSet, 2, {{{0x60FB, 4, 2, 0}, {0x60FB, 5, 2, 1}}}},
    {0x20004, kGet, 2, {{{0x60FB, 4, 2, 0}, {0x60FB, 5, 2, 1}}}},
    {0x20011, kSet, 2, {{{0x60F9, 1, 2, 0}, {0x60F9, 2, 2, 1}}}},
    {0x20012, kGet, 2, {{{0x60F9, 1, 2, 0}, {0x60F9, 2, 2, 1}}}},
    {0x20021, kSet, 2, {{{0x60F6, 1, 2, 0}, {0x60F6, 2, 2, 1}}}},
    {0x20022, kGet, 2, {{{0x60F6, 1, 2, 0}, {0x60F6, 2, 2, 1}}}},
    // Limits.
    {0x20031, kSet, 1, {{{0x6065, 0, 4, 0}}}},
    {0x20032, kGet, 1, {{{0x6065, 0, 4, 0}}}},
    {0x20033, kSet, 1, {{{0x607F, 0, 4, 0}}}},
    {0x20034, kGet, 1, {{{0x607F, 0, 4, 0}}}},
    // Motor.
    {0x20051, kSet, 5, {{{0x6402, 0, 2, 0}, {0x6410, 1, 2, 1}, {0x6410, 2, 2, 2}, {0x6410, 3, 1, 3}, {0x6410, 5, 2, 4}}}},
    {0x20052, kGet, 5, {{{0x6402, 0, 2, 0}, {0x6410, 1, 2, 1}, {0x6410, 2, 2, 2}, {0x6410, 3, 1, 3}, {0x6410, 5, 2, 4}}}},
    {0x20053, kSet, 1, {{{0x6402, 0, 2, 0}}}},
    {0x20054, kGet, 1, {{{0x6402, 0, 2, 0}}}},
    {0x20055, kSet, 3, {{{0x6410, 1, 2, 0}, {0x6410, 2, 2, 1}, {0x6410, 5, 2, 2}}}},
    {0x20056, kGet, 3, {{{0x6410, 1, 2, 0}, {0x6410, 2, 2, 1}, {0x6410, 5, 2, 2}}}},
    {0x20057, kSet, 4, {{{0x6410, 1, 2, 0}, {0x6410, 2, 2, 1}, {0x6410, 5, 2, 2}, {0x6410, 3, 1, 3}}}},
    {0x20058, kGet, 4, {{{0x6410, 1, 2, 0}, {0x6410, 2, 2, 1}, {0x6410, 5, 2, 2}, {0x6410, 3, 1, 3}}}},
    // Position sensor.
    {0x20061, kSet, 2, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}},
    {0x20062, kGet, 2, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}},
    {0x20063, kSet, 1, {{{0x2210, 2, 2, 0}}}},
    {0x20064, kGet, 1, {{{0x2210, 2, 2, 0}}}},
    // Version and device type, device errors.
    {0x40001, kGet, 4, {{{0x2003, 2, 2, 0}, {0x2003, 1, 2, 1}, {0x2003, 3, 2, 2}, {0x2003, 4, 2, 3}}}},
    {0x40002, kGet, 1, {{{0x1000, 0, 4, 0}}}},
    {0x50011, kSet, 1, {{{0x6040, 0, 2, C, false, 0x0080}}}},
    {0xE0002, kSet, 1, {{{0x6040, 0, 2, C, false, 0x0080}}}},
    {0x50012, kGet, 1, {{{0x1003, 0, 1, 0}}}},
    // Firmware information and identity.
    {0x70001, kGet, 1, {{{0x2003, 5, 2, 0}}}},
    {0x70002, kGet, 1, {{{0x2004, 0, 8, 0}}}},
    {0xD0001, kGet, 1, {{{0x1018, 1, 4, 0}}}},
    {0xD0002, kGet, 1, {{{0x1000, 0, 4, 0}}}},
    {0xD0004, kGet, 1, {{{0x1018, 2, 4, 0}}}},
    {0xD0005, kGet, 1, {{{0x1018, 3, 4, 0}}}},
    {0xD0006, kGet, 1, {{{0x1018, 4, 4, 0}}}},
    {0xD0011, kGet, 1, {{{0x2000, 0, 1, 0}}}},
    {0xD0012, kSet, 1, {{{0x2000, 0, 1, 0}}}},
    // Inputs, outputs and position marker words.
    {0x80005, kGet, 1, {{{0x2071, 1, 2, 0}}}},
    {0x80006, kGet, 1, {{{0x2078, 1, 2, 0}}}},
    {0x8000A, kSet, 1, {{{0x2078, 1, 2, 0}}}},
    {0x80011, kSet, 2, {{{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}}}},
    {0x80012, kGet, 2, {{{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}}}},
    {0x80015, kGet, 1, {{{0x2074, 4, 2, 0}}}},
    {0x80017, kSet, 1, {{{0x2074, 4, 2, C, false, 0}}}},
    // Motion information.
    {0x90002, kGet, 1, {{{0x6078, 0, 2, 0}}}},
    {0x90003, kGet, 1, {{{0x2027, 0, 2, 0}}}},
    {0x90004, kGet, 1, {{{0x6064, 0, 4, 0}}}},
    {0x90005, kGet, 1, {{{0x606C, 0, 4, 0}}}},
    {0x90006, kGet, 1, {{{0x2028, 0, 4, 0}}}},
    // Operation mode and set values.
    {0xA0001, kSet, 1, {{{0x6060, 0, 1, 0, kSigned}}}},
    {0xA0002, kGet, 1, {{{0x6061, 0, 1, 0}}}},
    {0xA0011, kGet, 1, {{{0x2030, 0, 2, 0}}}},
    {0xA0012, kSet, 1, {{{0x2030, 0, 2, 0, kSigned}}}},
    {0xA0031, kGet, 1, {{{0x206B, 0, 4, 0}}}},
    {0xA0032, kSet, 1, {{{0x206B, 0, 4, 0, kSigned}}}},
    {0xA0051, kGet, 1, {{{0x2062, 0, 4, 0}}}},
    {0xA0052, kSet, 1, {{{0x2062, 0, 4, 0, kSigned}}}},
    // Homing stop, profile position and profile velocity.
    {0xA0084, kSet, 2, {{{0x6040, 0, 2, C, false, 0x001F}, {0x6040, 0, 2, C, false, 0x000F}}}},
    {0xA0091, kGet, 3, {{{0x6081, 0, 4, 0}, {0x6083, 0, 4, 1}, {0x6084, 0, 4, 2}}}},
    {0xA0092, kGet, 1, {{{0x607A, 0, 4, 0}}}},
    {0xA0093, kSet, 1, {{{0x6040, 0, 2, C, false, 0x010F}}}},
    {0xA0095, kSet, 3, {{{0x6081, 0, 4, 0}, {0x6083, 0, 4, 1}, {0x6084, 0, 4, 2}}}},
    {0xA0096, kSet, 2, {{{0x6067, 0, 4, 0}, {0x6068, 0, 2, 1}}}},
    {0xA0097, kSet, 2, {{{0x6067, 0, 4, C, false, 0xFFFFFFFF}, {0x6068, 0, 2, C, false, 0}}}},
    {0xA00A1, kGet, 1, {{{0x60FF, 0, 4, 0}}}},
    {0xA00A2, kGet, 2, {{{0x6083, 0, 4, 0}, {0x6084, 0, 4, 1}}}},
    {0xA00A3, kSet, 1, {{{0x6040, 0, 2, C, false, 0x010F}}}},
    {0xA00A4, kSet, 2, {{{0x60FF, 0, 4, 0, kSigned}, {0x6040, 0, 2, C, false, 0x000F}}}},
    {0xA00A5, kSet, 2, {{{0x6083, 0, 4, 0}, {0x6084, 0, 4, 1}}}},
};
// clang-format on

}  // namespace

const SArvoValueCommand* FindArvoValueCommand(std::span<const SArvoValueCommand> table, uint32_t commandId)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [commandId](const SArvoValueCommand& row) { return row.id == commandId; });
    return found != table.end() ? &*found : nullptr;
}

bool ArgumentsFitRow(const CCommandRoot& command, const SArvoValueCommand& row)
{
    const auto fields = std::span(row.fields).first(row.count);
    return std::all_of(fields.begin(), fields.end(), [&command](const SArvoValueField& field) {
        return field.parameter == k_ArvoConstant || ArgumentFitsObject(command, field.parameter, field.size);
    });
}

std::span<const SArvoValueCommand> ArvoDriveValueCommands()
{
    return kDriveValueCommands;
}

}  // namespace arvo
