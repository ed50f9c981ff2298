// tests/fuzz/FirmwareGrowingInputs.h
#pragma once

// Flash packages, section streams and summaries whose repeated structure grows with a count, in
// the shapes that the firmware readers' data structures invite: images laid out against the grain
// of the memory image, records that one wide record or one long one spans, records stacked on
// one address, many sections and names, headers that many '[' open. The scaling checks read each
// at two counts, the benchmarks at the sizes once reported.

#include "firmware/flash/FlashFile.h"
#include "firmware/flash/FlashImage.h"
#include "firmware/flash/LittleEndianBytes.h"
#include "support/FirmwarePackage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace arvo::fuzz {

/// The order in which a package's images take their places in the memory image.
enum class EImageOrder {
    EachBeforeThePrevious,  // every image ends where the one before it starts
    OutsideIn,              // from the middle outwards, one side then the other
    HolesFilledBackwards,   // every other place first, then the holes between them from the top down
};

/// The bytes one image of PackageOfImages takes in the memory image: its header's laid-out part
/// and 8 bytes of content (a Nios image's record head, an FPGA image's data).
constexpr uint32_t k_LaidOutImageBytes = CFlashImage::k_LaidOutHeaderSize + 8;

/// A flash package of that many Nios (or FPGA) images placed side by side, without gaps, from
/// address 0x100000 on, read in the order given. A Nios image holds no record (the reader adds its
/// empty last record), an FPGA image 8 bytes: both take 56 bytes of the package and of the memory
/// image, 64 for an FPGA image in the package.
inline std::vector<uint8_t> PackageOfImages(int count, EImageOrder order, bool fpga = false)
{
    constexpr uint32_t k_Base = 0x100000;
    std::vector<uint32_t> places;  // place numbers, in the order the package lists them
    const auto n = static_cast<uint32_t>(count);
    switch (order) {
    case EImageOrder::EachBeforeThePrevious:
        for (uint32_t i = 0; i < n; ++i)
            places.push_back(n - 1 - i);
        break;
    case EImageOrder::OutsideIn:
        for (uint32_t i = 0; i < n; ++i)
            places.push_back(i % 2 == 0 ? n / 2 + i / 2 : n / 2 - 1 - i / 2);
        break;
    case EImageOrder::HolesFilledBackwards:
        for (uint32_t i = 0; i < n; i += 2)
            places.push_back(i);
        for (uint32_t i = (n % 2 == 0 ? n - 1 : n - 2); i < n; i -= 2)
            places.push_back(i);
        break;
    }
    std::vector<uint8_t> package(CFlashFile::k_PackageHeaderSize, 0);
    PutU16(package.data(), static_cast<uint16_t>(CFlashFile::k_PackageFormat));
    PutU16(package.data() + 2, 1);
    PutU32(package.data() + 4, CFlashFile::k_PackageHeaderSize);
    PutU32(package.data() + 12, static_cast<uint32_t>(places.size()));
    for (size_t i = 0; i < places.size(); ++i) {
        const uint32_t contentLength = fpga ? 8 : 0;
        uint8_t header[CFlashImage::k_HeaderSize] = {};
        PutU32(header, contentLength);
        PutU32(header + 4, k_Base + places[i] * k_LaidOutImageBytes);
        std::memcpy(header + CFlashImage::k_TagOffset, fpga ? "FPGA" : "NIOS", 4);
        PutU32(header + 12, static_cast<uint32_t>(i) + 1);
        PutU32(header + 24, contentLength);  // as the memory image carries it
        package.insert(package.end(), header, header + sizeof header);
        if (fpga)
            package.insert(package.end(), 8, static_cast<uint8_t>(i));
    }
    return package;
}

/// One record of a section stream.
struct SStreamRecord {
    std::string name;
    uint32_t address;
    uint32_t size;  // declared
    std::vector<uint8_t> data;
};

/// A format-2 section stream of the records (start address 0, header value 0).
inline std::vector<uint8_t> SectionStream(const std::vector<SStreamRecord>& records)
{
    std::vector<uint8_t> stream = {2, 0, 0, 0, 0, 0, 0, 0};
    for (const SStreamRecord& record : records) {
        uint8_t head[CFlashFile::k_RecordHeaderSize] = {};
        std::memcpy(head, record.name.data(), std::min<size_t>(record.name.size(), 63));
        PutU32(head + 132, static_cast<uint32_t>(record.data.size()));  // stored length
        PutU32(head + 136, record.address);
        PutU32(head + 140, record.size);
        stream.insert(stream.end(), head, head + sizeof head);
        stream.insert(stream.end(), record.data.begin(), record.data.end());
    }
    return stream;
}

/// "P_Code12", or "P_Code" for every record.
inline std::string RecordName(int number, bool distinct)
{
    return distinct ? "P_Code" + std::to_string(number) : std::string("P_Code");
}

/// That many one-byte records at the addresses 1, 2, ... behind one record at 0 whose first byte
/// is all it holds and whose declared size is the whole address space.
inline std::vector<uint8_t> WideRecordAmongOneByteRecords(int count)
{
    std::vector<SStreamRecord> records = {{"P_Wide", 0, 0xFFFFFFFF, {0x11}}};
    for (int i = 1; i <= count; ++i)
        records.push_back({RecordName(i, true), static_cast<uint32_t>(i), 1, {static_cast<uint8_t>(i)}});
    return SectionStream(records);
}

/// That many one-byte records at the addresses 0, 1, ... inside one record that holds them all.
inline std::vector<uint8_t> LongRecordOverOneByteRecords(int count)
{
    const auto n = static_cast<uint32_t>(count);
    std::vector<SStreamRecord> records = {{"P_Long", 0, n, std::vector<uint8_t>(n, 0x22)}};
    for (uint32_t i = 0; i < n; ++i)
        records.push_back({RecordName(static_cast<int>(i), true), i, 1, {static_cast<uint8_t>(i)}});
    return SectionStream(records);
}

/// That many two-byte records, all at address 0x100 (they overlap counted in words too, so that
/// their addresses count bytes).
inline std::vector<uint8_t> RecordsAtOneAddress(int count)
{
    std::vector<SStreamRecord> records;
    for (int i = 0; i < count; ++i) {
        const auto byte = static_cast<uint8_t>(i);
        records.push_back({RecordName(i, true), 0x100, 2, {byte, byte}});
    }
    return SectionStream(records);
}

/// That many 16-byte records lying one after the other, listed from the highest address down,
/// distinctly named or all of one name.
inline std::vector<uint8_t> RecordsFromTheTopDown(int count, bool distinctNames)
{
    std::vector<SStreamRecord> records;
    for (int i = count - 1; i >= 0; --i) {
        records.push_back({RecordName(i, distinctNames), static_cast<uint32_t>(i) * 16, 16,
                           std::vector<uint8_t>(16, static_cast<uint8_t>(i))});
    }
    return SectionStream(records);
}

/// That many '[' and then one ']', which closes them all.
inline std::string SummaryOfBracketsThenOneClose(int count)
{
    return std::string(static_cast<size_t>(count), '[') + "]";
}

/// "[Header" that many times and then one ']' and CR LF.
inline std::string SummaryOfOpenHeadersThenOneClose(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text.append("[Header");
    text.append("]\r\n");
    return text;
}

/// That many '[' in front of a valid summary's first header: "[[[...[Header]".
inline std::string SummaryWithBracketsBeforeItsHeader(int count, const std::string& summary)
{
    return std::string(static_cast<size_t>(count), '[') + summary;
}

/// That many sections of one line each, "[Sn]" and "Kn=v", none of them a summary's.
inline std::string SummaryOfManySections(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        text.append("[S").append(number).append("]\r\nK").append(number).append("=v\r\n");
    }
    return text;
}

/// A header whose name is that many letters long, and a key line as long.
inline std::string SummaryOfOneLongName(int letters)
{
    const std::string name(static_cast<size_t>(letters), 'H');
    return "[" + name + "]\r\n" + name + "=" + name + "\r\n";
}

/// A package made in the folder of that many entries, each with a valid summary: its path.
inline std::string PackageOfEntries(const test::CTempPackageFolder& folder, int entries)
{
    std::vector<test::PackageTreeFile> files;
    for (int i = 0; i < entries; ++i)
        files.push_back({"Entry" + std::to_string(i) + "/Summary.txt", test::ValidSummary()});
    return folder.MakePackage("entries.pkg", files);
}

/// A package made in the folder of one entry whose summary lists that many documents, each of
/// which the entry holds: its path.
inline std::string PackageOfListedDocuments(const test::CTempPackageFolder& folder, int documents)
{
    std::vector<std::string> lines;
    std::vector<test::PackageTreeFile> files;
    for (int i = 0; i < documents; ++i) {
        const std::string name = "Doc" + std::to_string(i) + ".txt";
        lines.push_back("DocFile" + std::to_string(i) + "=" + name);
        files.push_back({"Entry1/" + name, "d"});
    }
    files.push_back({"Entry1/Summary.txt", test::ValidSummary("0x2121", "0x6010", {{"DocFiles", lines}})});
    return folder.MakePackage("documents.pkg", files);
}

}  // namespace arvo::fuzz
