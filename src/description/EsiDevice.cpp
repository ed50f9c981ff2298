// src/description/EsiDevice.cpp
#include "description/EsiDevice.h"

namespace arvo {

namespace {

constexpr const char* kSyncManagerNames[CEsiDevice::kSyncManagerCount] = {"MBoxOut", "MBoxIn", "Outputs", "Inputs"};

// The default FMMU of a process-data direction: 20 bytes from logical 0x00010000 bit 0 to bit 7
// onto the sync manager's buffer, activated.
struct FmmuDefault {
    const char* name;
    uint16_t physicalStart;
    uint8_t type;  // 1 read (inputs), 2 write (outputs)
};
constexpr FmmuDefault kFmmuDefaults[CEsiDevice::kFmmuCount] = {{"Outputs", 0x1800, 2}, {"Inputs", 0x1C00, 1}};
constexpr uint32_t kFmmuLogicalStart = 0x00010000;
constexpr uint16_t kFmmuLength = 20;
constexpr uint8_t kFmmuStopBit = 7;

template <std::size_t N>
void PutLittleEndian(CEsiDevice::FmmuImage& image, std::size_t offset, uint64_t value)
{
    for (std::size_t i = 0; i < N; ++i) {
        image[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

}  // namespace

void CEsiDevice::SetSyncManager(const std::string& name, uint16_t defaultSize, uint16_t startAddress,
                                uint8_t controlByte, uint8_t enable)
{
    for (int which = 0; which < kSyncManagerCount; ++which) {
        if (name == kSyncManagerNames[which]) {
            m_syncManagers[which] = uint64_t{startAddress} | uint64_t{defaultSize} << 16 | uint64_t{controlByte} << 32 |
                                    uint64_t{enable} << 48;
            return;
        }
    }
}

void CEsiDevice::SetDefaultFmmu(const std::string& name)
{
    for (int which = 0; which < kFmmuCount; ++which) {
        if (name != kFmmuDefaults[which].name) {
            continue;
        }
        FmmuImage& image = m_fmmus[which];
        image.fill(0);
        PutLittleEndian<4>(image, 0, kFmmuLogicalStart);
        PutLittleEndian<2>(image, 4, kFmmuLength);
        image[6] = 0;  // logical start bit
        image[7] = kFmmuStopBit;
        PutLittleEndian<2>(image, 8, kFmmuDefaults[which].physicalStart);
        image[10] = 0;  // physical start bit
        image[11] = kFmmuDefaults[which].type;
        image[12] = 1;  // activate
        return;
    }
}

CEsiDevice::SyncManagerBytes CEsiDevice::GetSyncManagerBytes(SyncManager which) const
{
    SyncManagerBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(m_syncManagers[which] >> (8 * i));
    }
    return bytes;
}

}  // namespace arvo
