// tests/fuzz/GrowingInputs.h
#pragma once

// Files whose repeated structure grows with a count, in the shapes of hostile inputs once
// reported: the scaling checks read each at two counts, the benchmarks at the reported sizes.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace arvo::fuzz {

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
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ProfileContainer><Profile><ProfileHeader/>"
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
    std::string text = "<?xml version=\"1.0\"?>\n<EtherCATInfo><Vendor><Id>#x1</Id><Name>V</Name></Vendor>"
                       "<Descriptions><Devices><Device><Type ProductCode=\"#x1\" RevisionNo=\"#x1\">D</Type>"
                       "<Profile><Dictionary><DataTypes><DataType><Name>UDINT</Name><BitSize>32</BitSize></DataType>";
    Append(text, {dataTypes, "</DataTypes><Objects><Object><Index>#x2000</Index><Name>O</Name><Type>", objectType,
                  "</Type>", info,
                  "</Object></Objects></Dictionary></Profile></Device></Devices></Descriptions></EtherCATInfo>\n"});
    return text;
}

}  // namespace detail

/// An EtherCAT slave information file whose one object is a record of records that share their
/// sub-records seven levels of sixteen deep (more leaves than the file pays for, so the read runs
/// until its budget of sub-item visits is spent), with an "Info" list of that many entries.
inline std::string EsiOfSharedRecords(int infoItems, bool longNames = false)
{
    std::string types;
    std::string below = "UDINT";
    for (int level = 0; level < 7; ++level) {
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

}  // namespace arvo::fuzz
