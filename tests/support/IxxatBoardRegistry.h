// tests/support/IxxatBoardRegistry.h
#pragma once

// Writes the machine hive that a VCI 2 installation leaves: one key per board below
// "SOFTWARE\IXXAT\HW", with the board text as default value and "ENABLED". The library only
// reads this hive, so the test writes the hive file itself into the registry store folder.

#include "platform/RegistryTree.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace arvo::test {

struct SIxxatBoardKey {
    std::string subkey;     // the board number as text
    std::string boardText;  // default value; empty: none
    bool enabledAsNumber;   // "ENABLED" as a 32-bit number, else as a text
    uint32_t enabled;
};

inline RegistryValue RegistryText(const std::string& text)
{
    return {RegistryValueType::String, std::vector<uint8_t>(text.begin(), text.end())};
}

inline RegistryValue RegistryNumber(uint32_t number)
{
    RegistryValue value{RegistryValueType::Dword, std::vector<uint8_t>(sizeof number)};
    std::memcpy(value.data.data(), &number, sizeof number);
    return value;
}

/// Replaces the machine hive in the store folder by the boards (none: a hive without the key).
inline void WriteIxxatBoardRegistry(const std::string& storeDir, const std::vector<SIxxatBoardKey>& boards)
{
    CRegistryNode root;
    if (!boards.empty()) {
        CRegistryNode& list = root.FindOrCreate({"SOFTWARE", "IXXAT", "HW"});
        for (const SIxxatBoardKey& board : boards) {
            CRegistryNode& key = list.FindOrCreate({board.subkey});
            if (!board.boardText.empty()) {
                key.SetValue("", RegistryText(board.boardText));
            }
            key.SetValue("ENABLED", board.enabledAsNumber ? RegistryNumber(board.enabled)
                                                          : RegistryText(std::to_string(board.enabled)));
        }
    }
    std::filesystem::create_directories(storeDir);
    std::ofstream(storeDir + "/local-machine.reg", std::ios::binary | std::ios::trunc) << root.Serialize();
}

}  // namespace arvo::test
