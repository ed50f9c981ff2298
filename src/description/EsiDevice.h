// src/description/EsiDevice.h
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace arvo {

// The EtherCAT slave data of a device description: identity, the four sync-manager register
// images, the two default FMMU register images and the boot-strap mailbox setting. The firmware
// update writes the images into the slave as they stand.
class CEsiDevice {
public:
    enum SyncManager : int { kMBoxOut = 0, kMBoxIn, kOutputs, kInputs, kSyncManagerCount };
    enum Fmmu : int { kFmmuOutputs = 0, kFmmuInputs, kFmmuCount };
    using SyncManagerBytes = std::array<uint8_t, 8>;
    using FmmuImage = std::array<uint8_t, 16>;

    virtual ~CEsiDevice() = default;

    // Stores the image of the sync manager named exactly "MBoxOut", "MBoxIn", "Outputs" or
    // "Inputs"; any other name is ignored.
    void SetSyncManager(const std::string& name, uint16_t defaultSize, uint16_t startAddress, uint8_t controlByte,
                        uint8_t enable);
    // Writes the fixed image of the FMMU named exactly "Outputs" or "Inputs"; others are ignored.
    void SetDefaultFmmu(const std::string& name);

    uint32_t GetProductCode() const { return m_productCode; }
    uint32_t GetRevisionNumber() const { return m_revisionNumber; }
    // Start address + length * 2^16 + control * 2^32 + enable * 2^48.
    uint64_t GetSyncManager(SyncManager which) const { return m_syncManagers[which]; }
    // The same as the eight register bytes, little-endian.
    SyncManagerBytes GetSyncManagerBytes(SyncManager which) const;
    const FmmuImage& GetFmmu(Fmmu which) const { return m_fmmus[which]; }
    uint64_t GetBootStrap() const { return m_bootStrap; }

    uint32_t m_productCode = 0;
    uint32_t m_revisionNumber = 0;
    std::array<uint64_t, kSyncManagerCount> m_syncManagers{};
    std::array<FmmuImage, kFmmuCount> m_fmmus{};
    uint64_t m_bootStrap = 0;
};

}  // namespace arvo
