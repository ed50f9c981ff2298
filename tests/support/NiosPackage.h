// tests/support/NiosPackage.h
#pragma once

// Flash image packages of Nios images for tests and benchmarks: each image holds one record of
// data bytes and lies at its load address.

#include "firmware/flash/FlashFile.h"
#include "firmware/flash/LittleEndianBytes.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace arvo::test {

struct SNiosImage {
    uint32_t loadAddress;
    uint32_t number;
    std::vector<uint8_t> data;
};

inline std::vector<uint8_t> NiosPackage(const std::vector<SNiosImage>& images)
{
    constexpr uint32_t k_RecordHeadSize = 8;
    std::vector<uint8_t> package(CFlashFile::k_PackageHeaderSize, 0);
    PutU16(package.data(), static_cast<uint16_t>(CFlashFile::k_PackageFormat));
    PutU16(package.data() + 2, 1);
    PutU32(package.data() + 4, CFlashFile::k_PackageHeaderSize);
    PutU32(package.data() + 12, static_cast<uint32_t>(images.size()));
    for (const SNiosImage& image : images) {
        const uint32_t contentLength = k_RecordHeadSize + static_cast<uint32_t>(image.data.size());
        uint8_t header[CFlashImage::k_HeaderSize] = {};
        PutU32(header, contentLength);
        PutU32(header + 4, image.loadAddress);
        std::memcpy(header + CFlashImage::k_TagOffset, "NIOS", 4);
        PutU32(header + 12, image.number);
        PutU32(header + 24, contentLength);  // as the memory image carries it
        package.insert(package.end(), header, header + sizeof header);
        uint8_t head[k_RecordHeadSize];
        PutU32(head, static_cast<uint32_t>(image.data.size()));
        PutU32(head + 4, 0);
        package.insert(package.end(), head, head + sizeof head);
        package.insert(package.end(), image.data.begin(), image.data.end());
    }
    return package;
}

}  // namespace arvo::test
