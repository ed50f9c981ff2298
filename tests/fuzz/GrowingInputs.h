// tests/fuzz/GrowingInputs.h
#pragma once

// Files whose repeated structure grows with a count, in the shapes of hostile inputs once
// reported: the scaling checks read each at two counts, the benchmarks at the reported sizes.

#include "firmware/flash/FlashFile.h"
#include "firmware/flash/LittleEndianBytes.h"
#include "support/FirmwarePackage.h"
#include "support/NiosPackage.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace arvo::fuzz {

/// The bytes of a regular file (empty where it cannot be read), read at once: an unoptimised
/// sanitized build reads a stream's bytes one by one many times slower.
inline std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file.tellg();  // -1 where the file did not open
    if (size <= 0)
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

// Appends the parts in order: strings built by appending, not by adding literals to temporaries.
inline void Append(std::string& text, std::initializer_list<std::string_view> parts)
{
    for (const std::string_view part : parts)
        text.append(part);
}

/// A device description of that many STRING parameters, each declaring `bytes` bytes and a
/// default value, at indices of their own.
inline std::string DescriptionOfLargeStrings(int parameters, uint32_t bytes)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ProfileContainer><Profile><ProfileHeader/>"
        "<ProfileBody><DeviceIdentity/><DeviceManager/><DeviceHardware/><ApplicationProcess>"
        "<parameterList>";
    const std::string size = std::to_string(bytes);
    for (int i = 0; i < parameters; ++i) {
        char index[16];
        std::snprintf(index, sizeof index, "0x%04X", 0x2000 + i);
        Append(text, {"<parameter uniqueID=\"P", std::to_string(i), "\"><index>", index,
                      "</index><subIndex>0</subIndex><label lang=\"en\">P</label><dataType><type>STRING</type>"
                      "<size unit=\"byte\">",
                      size, "</size></dataType><access>rw</access><defaultValue>0</defaultValue></parameter>"});
    }
    text.append("</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>\n");
    return text;
}

namespace detail {

// "R3": a letter and a number.
inline std::string Named(char letter, int number)
{
    std::string name(1, letter);
    name.append(std::to_string(number));
    return name;
}

// A sub-item's name: "s12", or one longer than a string holds in place, so that a reader's every
// copy of one is an allocation, which the scaling checks count.
inline std::string ItemName(int number, bool longName)
{
    std::string name = longName ? "sub-item-number-" : "s";
    name.append(std::to_string(number));
    return name;
}

inline void AppendEsiSubItem(std::string& text, int subIndex, const std::string& name, const std::string& type)
{
    Append(text, {"<SubItem><SubIdx>", std::to_string(subIndex % 256), "</SubIdx><Name>", name, "</Name><Type>", type,
                  "</Type><Flags><Access>rw</Access></Flags></SubItem>"});
}

// An "Info" list of limits for the sub-items 0, 1, ... (names repeat past `distinctNames`).
inline std::string EsiInfoList(int items, int distinctNames, bool longNames)
{
    std::string info = "<Info>";
    for (int i = 0; i < items; ++i) {
        Append(info, {"<SubItem><Name>", ItemName(i % distinctNames, longNames), "</Name><Info><MinValue>",
                      std::to_string(i), "</MinValue></Info></SubItem>"});
    }
    info.append("</Info>");
    return info;
}

inline std::string EsiFile(const std::string& dataTypes, const std::string& objectType, const std::string& info)
{
    std::string text =
        "<?xml version=\"1.0\"?>\n<EtherCATInfo><Vendor><Id>#x1</Id><Name>V</Name></Vendor>"
        "<Descriptions><Devices><Device><Type ProductCode=\"#x1\" RevisionNo=\"#x1\">D</Type>"
        "<Profile><Dictionary><DataTypes><DataType><Name>UDINT</Name><BitSize>32</BitSize></DataType>";
    Append(text,
           {dataTypes, "</DataTypes><Objects><Object><Index>#x2000</Index><Name>O</Name><Type>", objectType, "</Type>",
            info, "</Object></Objects></Dictionary></Profile></Device></Devices></Descriptions></EtherCATInfo>\n"});
    return text;
}

}  // namespace detail

/// An EtherCAT slave information file whose one object is a record of records that share their
/// sub-records `levels` levels of sixteen deep, with an "Info" list of that many entries. Seven
/// levels make more leaves than the file pays for (its read is refused when its budget of
/// sub-item visits or of the bytes its leaves hold is spent); three make 4096, which any file pays
/// for.
inline std::string EsiOfSharedRecords(int infoItems, bool longNames = false, int levels = 7)
{
    std::string types;
    std::string below = "UDINT";
    for (int level = 0; level < levels; ++level) {
        const std::string name = detail::Named('R', level);
        Append(types, {"<DataType><Name>", name, "</Name><BitSize>32</BitSize>"});
        for (int i = 0; i < 16; ++i)
            detail::AppendEsiSubItem(types, i, detail::ItemName(i, longNames), below);
        types.append("</DataType>");
        below = name;
    }
    return detail::EsiFile(types, below, detail::EsiInfoList(infoItems, 16, longNames));
}

/// An EtherCAT slave information file whose one object is a record of that many sub-items, with
/// an "Info" entry for each.
inline std::string EsiOfOneLongRecord(int subItems, bool longNames = false)
{
    std::string type = "<DataType><Name>R</Name><BitSize>32</BitSize>";
    for (int i = 0; i < subItems; ++i)
        detail::AppendEsiSubItem(type, i, detail::ItemName(i, longNames), "UDINT");
    type.append("</DataType>");
    return detail::EsiFile(type, "R", detail::EsiInfoList(subItems, subItems, longNames));
}

/// A flash package of that many Nios images (at least two) of one record each, spread over the
/// largest memory image a package may lay out: two make 180 bytes.
inline std::vector<uint8_t> FarApartNiosImages(int count)
{
    std::vector<test::SNiosImage> images;
    const uint32_t step = 0x0FFFFF00 / static_cast<uint32_t>(count - 1);
    for (int i = 0; i < count; ++i) {
        const auto number = static_cast<uint32_t>(i);
        images.push_back({0x10 + number * step, number + 1, std::vector<uint8_t>(18, 0x5A)});
    }
    return test::NiosPackage(images);
}

/// A flash section stream of that many records lying one after the other, each of 16 bytes.
inline std::vector<uint8_t> SectionRecords(int count)
{
    constexpr uint32_t k_RecordBytes = 16;
    std::vector<uint8_t> stream = {2, 0, 0, 0, 0, 0, 0, 0};  // format 2, start address 0, header value 0
    for (int i = 0; i < count; ++i) {
        uint8_t head[CFlashFile::k_RecordHeaderSize] = {'P', '_', 'C', 'o', 'd', 'e'};
        PutU32(head + 132, k_RecordBytes);  // stored length
        PutU32(head + 136, static_cast<uint32_t>(i) * k_RecordBytes);
        PutU32(head + 140, k_RecordBytes);
        stream.insert(stream.end(), head, head + sizeof head);
        stream.insert(stream.end(), k_RecordBytes, static_cast<uint8_t>(i));
    }
    return stream;
}

/// A package entry's "Summary.txt" listing that many documents.
inline std::string SummaryOfDocuments(int documents)
{
    std::vector<std::string> lines;
    for (int index = 0; index < documents; ++index)
        lines.push_back("DocFile" + std::to_string(index) + "=ReadMe.txt");
    return test::ValidSummary("0x2121", "0x6010", {{"DocFiles", lines}});
}

/// A package made in the folder, of one entry, "Entry1", whose summary lists that many
/// documents: its path.
inline std::string PackageOfDocuments(const test::CTempPackageFolder& folder, int documents)
{
    return folder.MakePackage("documents.pkg", {{"Entry1/Summary.txt", SummaryOfDocuments(documents)}});
}

}  // namespace arvo::fuzz
