// tests/fuzz/ReaderInputs.h
#pragma once

// Parameter files and device descriptions in the shapes their readers' structures invite: long
// names that a reader copies or compares at every visit, records shared across levels, files
// whose parts come in the order opposite to the one they are looked up in, long runs of one
// element. The reader scaling checks read each at two sizes, the benchmarks at the reported ones.

#include "fuzz/GrowingInputs.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace arvo::fuzz {

namespace detail {

// The index of the i-th object of a manufacturer area list, as an XDC writes it.
inline std::string ObjectIndexText(int i)
{
    char index[16];
    std::snprintf(index, sizeof index, "%04X", 0x2000 + i);
    return index;
}

// A name of that many bytes that its number tells apart from the others at its end, so that a
// comparison of two of them runs over the whole of both.
inline std::string LongName(const std::string& prefix, int number, size_t bytes)
{
    std::string name = prefix;
    const std::string digits = std::to_string(number);
    name.append(bytes > prefix.size() + digits.size() ? bytes - prefix.size() - digits.size() : 0, 'n');
    name.append(digits);
    return name;
}

// Records of sixteen sub-items each, `levels` levels deep, every level's sub-items of the record
// below: the names of the leaves' sub-items, of the record types and the Info texts of the
// leaves each as long as given (0: short).
struct SSharedRecords {
    int levels = 4;
    size_t leafNameBytes = 0;
    size_t typeNameBytes = 0;
    size_t infoTextBytes = 0;
};

inline std::string LeafName(int number, const SSharedRecords& shape)
{
    return shape.leafNameBytes > 0 ? LongName("leaf-", number, shape.leafNameBytes) : ItemName(number, false);
}

inline std::string RecordTypeName(int level, const SSharedRecords& shape)
{
    return shape.typeNameBytes > 0 ? LongName("R", level, shape.typeNameBytes) : Named('R', level);
}

// The record types, innermost first; the outermost one's name in `outer`.
inline std::string SharedRecordTypes(const SSharedRecords& shape, std::string& outer)
{
    std::string types;
    std::string below = "UDINT";
    for (int level = 0; level < shape.levels; ++level) {
        const std::string name = RecordTypeName(level, shape);
        Append(types, {"<DataType><Name>", name, "</Name><BitSize>32</BitSize>"});
        for (int i = 0; i < 16; ++i)
            AppendEsiSubItem(types, i, level == 0 ? LeafName(i, shape) : ItemName(i, false), below);
        types.append("</DataType>");
        below = name;
    }
    outer = below;
    return types;
}

// An "Info" list giving each of the sixteen leaf names a limit of that many digits.
inline std::string LeafInfoList(const SSharedRecords& shape)
{
    std::string info = "<Info>";
    for (int i = 0; i < 16; ++i) {
        Append(info, {"<SubItem><Name>", LeafName(i, shape), "</Name><Info><MinValue>",
                      std::string(std::max<size_t>(shape.infoTextBytes, 1), '1'), "</MinValue></Info></SubItem>"});
    }
    info.append("</Info>");
    return info;
}

// The file of one object of the outermost record, with the leaves' Info list or without one.
inline std::string SharedRecordFile(const SSharedRecords& shape, bool withInfo)
{
    std::string outer;
    const std::string types = SharedRecordTypes(shape, outer);
    return EsiFile(types, outer, withInfo ? LeafInfoList(shape) : std::string());
}

// What flattening an object of shared records four levels of sixteen deep visits: the sub-items
// of every level, 16 + 256 + 4096 + 65536.
constexpr size_t k_VisitsOfFourLevels = 69904;

// The file with a comment in front of its root that makes it as long as the visits of its
// records' flattening take at least, two bytes each: records shared at the limit of the visits.
inline std::string PaidForVisits(std::string text, size_t visits)
{
    const std::string opening = "<!--";
    const std::string closing = "-->\n";
    const size_t wanted = 2 * visits;
    const size_t used = text.size() + opening.size() + closing.size();
    const size_t padding = wanted > used ? wanted - used : 0;
    text.insert(text.find("<EtherCATInfo>"), opening + std::string(padding, ' ') + closing);
    return text;
}

// The hash the INI index once keyed its names with, unkeyed: FNV-1a over the name's bytes, ASCII
// letters as lower case. A file could choose names that it sends to one bucket.
constexpr uint64_t k_FnvPrime = 1099511628211u;

inline uint64_t UnkeyedNameHash(std::string_view name, uint64_t hash = 14695981039346656037u)
{
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)) * k_FnvPrime;
    return hash;
}

// The bucket count of a standard hash table that `count` distinct keys went into one by one: it
// follows from the count alone.
inline size_t BucketCountAfter(size_t count)
{
    std::unordered_set<size_t> table;
    for (size_t key = 0; key < count; ++key)
        table.insert(key);
    return table.bucket_count();
}

// The inverse of the number modulo the prime, by Fermat's little theorem.
inline uint64_t InverseModulo(uint64_t number, uint64_t prime)
{
    uint64_t inverse = 1;
    uint64_t power = number % prime;
    for (uint64_t exponent = prime - 2; exponent != 0; exponent >>= 1) {
        if ((exponent & 1) != 0)
            inverse = inverse * power % prime;
        power = power * power % prime;
    }
    return inverse;
}

// `count` names of the prefix, then hexadecimal digits and two lower-case letters or digits,
// whose unkeyed hashes all leave the remainder 0 by `buckets` (a prime below 2^32), so that a
// table of that many buckets keeps them all in one. The last letter is solved for, not searched:
// the byte it is XORed into changes the state by a small number u, and the hash then is
// (A + u * prime) mod 2^64 for a known A, which gives u modulo `buckets` (the sum wraps at most
// once); a name is kept when that u names a letter or digit.
inline std::vector<std::string> NamesSharingABucket(const std::string& prefix, size_t count, uint64_t buckets)
{
    static constexpr std::string_view k_Letters = "0123456789abcdefghijklmnopqrstuvwxyz";
    const uint64_t primeInverse = InverseModulo(k_FnvPrime % buckets, buckets);
    const uint64_t wrap = (UINT64_MAX % buckets + 1) % buckets;  // 2^64 mod buckets
    std::vector<std::string> names;
    char digits[24];
    for (unsigned number = 0; names.size() < count; ++number) {
        std::snprintf(digits, sizeof digits, "%x", number);
        const std::string stem = prefix + digits;
        const uint64_t state = UnkeyedNameHash(stem);
        for (const char first : k_Letters) {
            const uint64_t mixed = (state ^ static_cast<unsigned char>(first)) * k_FnvPrime;
            const uint64_t base = (mixed & ~uint64_t{0xFF}) * k_FnvPrime;
            for (const uint64_t wraps : {uint64_t{0}, uint64_t{1}}) {
                const uint64_t wanted = (buckets - base % buckets + wraps * wrap) % buckets;
                const uint64_t u = wanted * primeInverse % buckets;
                const auto last = static_cast<char>(u ^ (mixed & 0xFF));
                if (u > 0xFF || k_Letters.find(last) == std::string_view::npos)
                    continue;
                std::string name = stem + first + last;
                if (UnkeyedNameHash(name) % buckets == 0 && names.size() < count) {
                    names.push_back(std::move(name));
                    break;
                }
            }
        }
    }
    return names;
}

// The number of distinct section names in an INI text: those of the lines that begin with '['.
inline size_t SectionCountOf(const std::string& text)
{
    std::unordered_set<std::string> names;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (text[at] == '[')
            names.insert(text.substr(at + 1, text.find(']', at) - at - 1));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return names.size();
}

}  // namespace detail

/// An EtherCAT slave information file whose one object is a record of records sharing their
/// sub-records four levels of sixteen deep (65536 leaves), the sixteen leaf names each that long
/// and named in the object's "Info" list, the file as long as its visits: every leaf copies its
/// name.
inline std::string EsiOfLongLeafNames(size_t nameBytes)
{
    return detail::PaidForVisits(detail::SharedRecordFile({.leafNameBytes = nameBytes}, true),
                                 detail::k_VisitsOfFourLevels);
}

/// The same records with short names, and an Info limit of that many digits for every leaf name:
/// every leaf copies its limit.
inline std::string EsiOfLongInfoTexts(size_t textBytes)
{
    return detail::SharedRecordFile({.levels = 3, .infoTextBytes = textBytes}, true);
}

/// Records sharing their sub-records seven levels deep whose type names are each that long and
/// differ only at their ends: the flattening looks a sub-item's type up at every visit.
inline std::string EsiOfLongTypeNames(size_t nameBytes)
{
    return detail::SharedRecordFile({.levels = 7, .typeNameBytes = nameBytes}, false);
}

/// That many objects of a record of shared records four levels deep (65536 short-named leaves
/// each), the file as long as their visits.
inline std::string EsiOfPaddedSharedRecords(int objects)
{
    const detail::SSharedRecords shape;
    const std::string outer = detail::RecordTypeName(shape.levels - 1, shape);
    std::string text = detail::SharedRecordFile(shape, false);
    // Each object after the first: the same record at the next index.
    std::string more;
    for (int i = 1; i < objects; ++i) {
        char index[16];
        std::snprintf(index, sizeof index, "#x%04X", 0x2000 + i);
        Append(more, {"<Object><Index>", index, "</Index><Name>O</Name><Type>", outer, "</Type></Object>"});
    }
    text.insert(text.find("</Objects>"), more);
    return detail::PaidForVisits(text, detail::k_VisitsOfFourLevels * static_cast<size_t>(objects));
}

/// An EtherCAT slave information file of that many objects of one array record: "SubIndex 000"
/// and an array sub-item of 255 elements, so that each object's few bytes ask for 256 leaves.
inline std::string EsiOfSharedArrayObjects(int objects)
{
    const std::string types =
        "<DataType><Name>USINT</Name><BitSize>8</BitSize></DataType>"
        "<DataType><Name>ARR</Name><BaseType>UDINT</BaseType><BitSize>8160</BitSize><ArrayInfo><LBound>1</LBound>"
        "<Elements>255</Elements></ArrayInfo></DataType>"
        "<DataType><Name>A</Name><BitSize>8176</BitSize><SubItem><SubIdx>0</SubIdx><Name>SubIndex 000</Name><Type>USINT"
        "</Type><Flags><Access>ro</Access></Flags></SubItem><SubItem><Name>Elements</Name><Type>ARR</Type><Flags><Access>"
        "rw</Access></Flags></SubItem></DataType>";
    std::string text = detail::EsiFile(types, "A", "");
    std::string more;
    for (int i = 1; i < objects; ++i) {
        char index[16];
        std::snprintf(index, sizeof index, "#x%04X", 0x2000 + i);
        Append(more, {"<Object><Index>", index, "</Index><Name>O</Name><Type>A</Type></Object>"});
    }
    text.insert(text.find("</Objects>"), more);
    return text;
}

namespace detail {

// "2000" for the first manufacturer object, in the form of a DCF's section names.
inline std::string DcfIndexText(int object)
{
    char index[16];
    std::snprintf(index, sizeof index, "%04X", 0x2000 + object);
    return std::string(index);
}

// A DCF's file info and object lists: that many manufacturer objects from 0x2000 on, listed in
// ascending order or in descending order of their keys.
inline std::string DcfHeadAndLists(int objects, bool listKeysDescending)
{
    std::string text =
        "[FileInfo]\r\nFileName=a.dcf\r\nFileVersion=1\r\nFileRevision=1\r\nEDSVersion=4.0\r\nDescription=d\r\n"
        "CreationTime=12:00AM\r\nCreationDate=01-01-2000\r\nCreatedBy=x\r\nModificationTime=12:00AM\r\n"
        "ModificationDate=01-01-2000\r\nModifiedBy=x\r\n\r\n"
        "[MandatoryObjects]\r\nSupportedObjects=0\r\n\r\n[OptionalObjects]\r\nSupportedObjects=0\r\n\r\n";
    Append(text, {"[ManufacturerObjects]\r\nSupportedObjects=", std::to_string(objects), "\r\n"});
    for (int k = 0; k < objects; ++k) {
        const int i = listKeysDescending ? objects - 1 - k : k;
        Append(text, {std::to_string(i + 1), "=0x", DcfIndexText(i), "\r\n"});
    }
    text.append("\r\n");
    return text;
}

}  // namespace detail

/// A DCF of that many manufacturer objects (at most 16384) listed in ascending order, with the
/// objects' sections, or the list's keys, in descending order: each lookup starts where the last
/// one ended, so a reader that searches onwards from there walks the whole file every time.
inline std::string DcfAgainstTheGrain(int objects, bool listKeysDescending)
{
    std::string text = detail::DcfHeadAndLists(objects, listKeysDescending);
    const auto indexText = detail::DcfIndexText;
    for (int k = 0; k < objects; ++k) {
        const int i = listKeysDescending ? k : objects - 1 - k;
        Append(text, {"[", indexText(i),
                      "]\r\nParameterName=P\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=rw\r\n"
                      "DefaultValue=0\r\nPDOMapping=0\r\n\r\n"});
    }
    return text;
}

/// A DCF of one manufacturer object and that many more sections, or that many more keys in the
/// object's section, whose names an unkeyed hash of the index once sent to one bucket: building the
/// index and every lookup then walked them all.
inline std::string DcfOfNamesSharingABucket(int names, bool keys)
{
    std::string text = detail::DcfHeadAndLists(1, false);
    Append(text, {"[", detail::DcfIndexText(0),
                  "]\r\nParameterName=P\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=rw\r\n"
                  "DefaultValue=0\r\nPDOMapping=0\r\n"});
    constexpr size_t k_ObjectKeys = 6;
    const auto count = static_cast<size_t>(names);
    if (keys) {
        const size_t buckets = detail::BucketCountAfter(k_ObjectKeys + count);
        for (const std::string& key : detail::NamesSharingABucket("k", count, buckets))
            Append(text, {key, "=0\r\n"});
        return text;
    }
    const size_t sections = detail::SectionCountOf(text) + count;
    for (const std::string& section : detail::NamesSharingABucket("s", count, detail::BucketCountAfter(sections)))
        Append(text, {"\r\n[", section, "]\r\n"});
    return text;
}

/// A DCF of that many manufacturer objects (at most 16384), each a compact section of that many
/// sub-objects (1 to 255), the sections in ascending order of index or against it, each with a
/// comment below its keys: writing values into the file turns every compact section into an
/// object section and its sub-object sections at its place.
inline std::string DcfOfCompactObjects(int objects, int subObjects, bool descending)
{
    std::string text = detail::DcfHeadAndLists(objects, false);
    for (int k = 0; k < objects; ++k) {
        const int i = descending ? objects - 1 - k : k;
        Append(text, {"[", detail::DcfIndexText(i), "]\r\nParameterName=Compact ", std::to_string(i),
                      "\r\nObjectType=0x8\r\nCompactSubObj=", std::to_string(subObjects),
                      "\r\nDataType=0x0007\r\nAccessType=rw\r\nDefaultValue=0\r\nPDOMapping=0\r\n;kept\r\n\r\n"});
    }
    return text;
}

/// A DCF of that many manufacturer objects (at most 16384), each a compact section of eight
/// sub-objects with a value section (values in decimal, signed and "$NODEID" forms) and a name
/// section beside it: the read gives every sub-object its value and name, the write-back makes
/// them keys of the explicit sections and removes the sections beside.
inline std::string DcfOfCompactObjectsWithSections(int objects)
{
    std::string text = detail::DcfHeadAndLists(objects, false);
    text.append("[DeviceComissioning]\r\nNodeID=3\r\n\r\n");
    for (int i = 0; i < objects; ++i) {
        const std::string index = detail::DcfIndexText(i);
        Append(text, {"[", index, "]\r\nParameterName=Compact ", std::to_string(i),
                      "\r\nObjectType=0x8\r\nCompactSubObj=8\r\nDataType=0x0004\r\nAccessType=rw\r\n"
                      "DefaultValue=0\r\n\r\n[",
                      index, "Value]\r\nNrOfEntries=3\r\n1=", std::to_string(i), "\r\n2=-0x", std::to_string(i + 1),
                      "\r\n8=$NODEID+0x180\r\n\r\n[", index, "Name]\r\nNrOfEntries=1\r\n2=Named ",
                      std::to_string(i), "\r\n\r\n"});
    }
    return text;
}

/// A tool file's application process of that many objects (at most 16384) given as two backup
/// parameters each, of sub-index 0 and then of sub-index 1: the second turns the first into a
/// record.
inline std::string ProfileOfRecordPairs(int pairs)
{
    std::string text = "<ProfileContainer><Profile><ProfileBody><ApplicationProcess><dataTypeList/><templateList>"
                       "<flags uniqueID=\"F\"><Access>rw</Access><Backup>1</Backup></flags></templateList>"
                       "<parameterList>";
    for (int i = 0; i < pairs; ++i) {
        const std::string index = std::to_string(0x2000 + i);
        for (const char* subIndex : {"0", "1"}) {
            const std::string uniqueID = detail::Named('P', i) + "_" + subIndex;
            Append(text, {"<parameter uniqueID=\"", uniqueID, "\"><index>", index, "</index><subIndex>", subIndex,
                          "</subIndex><label lang=\"en\">", uniqueID,
                          "</label><dataType><type>UDINT</type></dataType><flagsIDRef uniqueIDRef=\"F\"/></parameter>"});
        }
    }
    text.append("</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>");
    return text;
}

/// A device description of that many objects (at most 16384) given as two parameters each, of
/// sub-index 0 and then of sub-index 1: the second makes the object a record named by the first.
inline std::string DescriptionOfRecordPairs(int pairs)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ProfileContainer><Profile><ProfileHeader/>"
        "<ProfileBody><DeviceIdentity/><DeviceManager/><DeviceHardware/><ApplicationProcess>"
        "<parameterList>";
    for (int i = 0; i < pairs; ++i) {
        char index[16];
        std::snprintf(index, sizeof index, "0x%04X", 0x2000 + i);
        for (const char* subIndex : {"0", "1"}) {
            Append(text, {"<parameter uniqueID=\"", detail::Named('P', i), "_", subIndex, "\"><index>", index,
                          "</index><subIndex>", subIndex,
                          "</subIndex><label lang=\"en\">P</label><dataType><type>UDINT</type></dataType>"
                          "<access>rw</access><defaultValue>0</defaultValue></parameter>"});
        }
    }
    text.append("</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>\n");
    return text;
}

/// An XDC of a slave profile whose object list holds that many objects (at most 16384) in
/// descending order of index, each with a value.
inline std::string XdcOfDescendingObjects(int objects)
{
    std::string text =
        "<?xml version='1.0'?><ISO15745ProfileContainer><ISO15745Profile><ProfileHeader><ProfileIdentification>"
        "CAN comm net profile</ProfileIdentification></ProfileHeader><ProfileBody><ApplicationLayers "
        "communicationEntityType='slave'><CANopenObjectList>";
    for (int i = objects - 1; i >= 0; --i) {
        Append(text, {"<CANopenObject index='", detail::ObjectIndexText(i),
                      "' name='P' objectType='7' dataType='0007' accessType='rw' actualValue='1'/>"});
    }
    text.append("</CANopenObjectList></ApplicationLayers></ProfileBody></ISO15745Profile></ISO15745ProfileContainer>");
    return text;
}

/// An XDC whose slave profile's objects (at most 16384) each leave type, access and default to a
/// parameter of the device profile, the parameters listed in the order opposite to the objects'.
inline std::string XdcOfObjectsNamingParameters(int objects)
{
    std::string text =
        "<?xml version='1.0'?><ISO15745ProfileContainer><ISO15745Profile><ProfileHeader><ProfileIdentification>"
        "CAN device profile</ProfileIdentification></ProfileHeader><ProfileBody><ApplicationProcess><parameterList>";
    for (int i = objects - 1; i >= 0; --i) {
        Append(text, {"<parameter uniqueID='UID_PARAM_", detail::ObjectIndexText(i),
                      "' access='readWrite'><label lang='en'>P</label><UDINT/><defaultValue value='1'/></parameter>"});
    }
    text.append(
        "</parameterList></ApplicationProcess></ProfileBody></ISO15745Profile><ISO15745Profile><ProfileHeader>"
        "<ProfileIdentification>CAN comm net profile</ProfileIdentification></ProfileHeader><ProfileBody>"
        "<ApplicationLayers communicationEntityType='slave'><CANopenObjectList>");
    for (int i = 0; i < objects; ++i) {
        const std::string index = detail::ObjectIndexText(i);
        Append(text, {"<CANopenObject index='", index, "' name='P' objectType='7' uniqueIDRef='UID_PARAM_", index,
                      "' actualValue='2'/>"});
    }
    text.append("</CANopenObjectList></ApplicationLayers></ProfileBody></ISO15745Profile></ISO15745ProfileContainer>");
    return text;
}

/// A device description of that many parameters and a data recorder's configuration of four
/// times as many values, each naming the parameter listed last.
inline std::string DescriptionOfConfigurationValues(int count)
{
    std::string recorder =
        "<DeviceManager><dataRecorderList><dataRecorder><recorderTemplateList/><triggerGroupSelection/>"
        "<recorderConfigurationList>"
        "<recorderConfiguration uniqueID=\"C\"><label lang=\"en\">C</label>";
    const std::string last = detail::Named('P', count - 1);
    for (int i = 0; i < 4 * count; ++i) {
        Append(recorder, {"<configurationValue><paramIDRef uniqueIDRef=\"", last,
                          "\"/><valueEntry><value>1</value></valueEntry></configurationValue>"});
    }
    recorder.append(
        "<acquisitionMode>singleTrigger</acquisitionMode></recorderConfiguration></recorderConfigurationList>"
        "</dataRecorder></dataRecorderList></DeviceManager>");
    std::string text = DescriptionOfLargeStrings(count, 4);
    const std::string empty = "<DeviceManager/>";
    text.replace(text.find(empty), empty.size(), recorder);
    return text;
}

/// A device description whose EtherCAT slave information names that many FMMUs and sync
/// managers.
inline std::string DescriptionOfSyncManagers(int count)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ProfileContainer><Profile><ProfileHeader/>"
        "<ProfileBody><DeviceIdentity/><DeviceManager><ethercatSlaveInformation><esiDevice>"
        "<Type ProductCode=\"#x1\" RevisionNo=\"#x1\">D</Type>";
    for (int i = 0; i < count; ++i)
        text.append("<Fmmu>Outputs</Fmmu>");
    for (int i = 0; i < count; ++i)
        text.append("<Sm DefaultSize=\"128\" StartAddress=\"#x1000\" ControlByte=\"#x26\" Enable=\"1\">MBoxOut</Sm>");
    text.append(
        "</esiDevice></ethercatSlaveInformation></DeviceManager><DeviceHardware/><ApplicationProcess>"
        "<parameterList/></ApplicationProcess></ProfileBody></Profile></ProfileContainer>\n");
    return text;
}

/// A program's variable-information file of that many variables, each with its selection address.
inline std::string VariableInfoOfVariables(int count)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Project>\n";
    for (int i = 0; i < count; ++i) {
        Append(text, {"  <Variable Name=\"", detail::Named('V', i), "\" Type=\"INT\" SelectionAddress=\"",
                      std::to_string(0x10000 + i), "\"/>\n"});
    }
    text.append("</Project>\n");
    return text;
}

}  // namespace arvo::fuzz
