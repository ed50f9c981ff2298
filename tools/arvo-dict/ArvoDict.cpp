// arvo-dict: a developer program that shows how the description model holds a value. Give it a
// type, a scaling and the raw bytes or a text; it prints the bytes, every text form and the
// archive form of the value.
//
//   arvo-dict value TYPE [--multiplier M] [--offset O] [--places N] [--bits N | --bytes N]
//             (--raw HEX | --text TEXT [--encoding E])
//
// It also prints archived parameter entries: a file of a 32-bit count, then per entry its class
// name and its record. With --store OUT it writes the entries it loaded back in the same form.
//
//   arvo-dict entry FILE [--store OUT]
//
// It lists an object dictionary ("ObjectEntry" XML) in index order; with --device it reads every
// readable object from that controller and prints its value.
//
//   arvo-dict od FILE [--device DEVICE PROTOCOL INTERFACE PORT] [--node N] [--write OUT]
// (--write stores the sorted dictionary back as XML)
//
// It converts archived parameter entries (plain and structured, the file form of "entry") into an
// object dictionary: the entries' references are resolved and their defaults applied, each
// available entry becomes an object, and the sorted dictionary is written as XML (to OUT, else to
// the standard output).
//
//   arvo-dict convert FILE [--write OUT]
//
// It lists the configure-to-order configurations of a device description; passwords show as "***".
//
//   arvo-dict cto FILE
//
// It reads "recorderConfiguration" elements (the document's root, or the children of its root),
// resolves their values against archived parameter entries (the file form of "entry"), types them
// by their parameters and writes them back as a "recorderConfigurationList".
//
//   arvo-dict recorder-config IN.xml --entries FILE OUT.xml

#include "description/CtoConfiguration.h"
#include "description/DescriptionArchive.h"
#include "description/EddFile.h"
#include "description/ParameterSimpleDataType.h"
#include "description/RecorderConfiguration.h"
#include "description/ParameterValue.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterDictionaryConverter.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"
#include "ArvoCmd.h"
#include "platform/Archive.h"
#include "platform/RegularFile.h"
#include "util/QorDataConversion.h"
#include "util/XmlWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace arvo;

int Usage()
{
    std::cerr << "usage: arvo-dict value TYPE [--multiplier M] [--offset O] [--places N] [--bits N | --bytes N]\n"
                 "                 (--raw HEX | --text TEXT [--encoding E])\n"
                 "       arvo-dict entry FILE [--store OUT]\n"
                 "       arvo-dict od FILE [--device DEVICE PROTOCOL INTERFACE PORT] [--node N] [--write OUT]\n"
                 "       arvo-dict convert FILE [--write OUT]\n"
                 "       arvo-dict cto FILE\n"
                 "       arvo-dict recorder-config IN.xml --entries FILE OUT.xml\n";
    return 2;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char digits[3];
    for (const uint8_t byte : bytes) {
        std::snprintf(digits, sizeof(digits), "%02x", byte);
        text += digits;
    }
    return text;
}

bool ParseHex(const std::string& text, std::vector<uint8_t>& bytes)
{
    if (text.size() % 2 != 0) {
        return false;
    }
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (end != pair.c_str() + 2) {
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

int ShowValue(const std::string& typeName, const std::map<std::string, std::string>& options)
{
    CParameterSimpleDataType type;
    if (!type.SetTypeName(typeName)) {
        std::cerr << "arvo-dict: unknown type " << typeName << "\n";
        return 1;
    }
    if (options.count("--bits") != 0) {
        type.SetSize("bit", static_cast<uint32_t>(std::stoul(options.at("--bits"))));
    } else if (options.count("--bytes") != 0) {
        type.SetSize("byte", static_cast<uint32_t>(std::stoul(options.at("--bytes"))));
    }
    const auto option = [&](const char* name, const char* fallback) {
        const auto found = options.find(name);
        return found == options.end() ? std::string(fallback) : found->second;
    };
    const std::string text = option("--text", "");
    CParameterValue value;
    value.SetValueEntry(text, option("--encoding", ""), nullptr, nullptr, option("--multiplier", "1"),
                        option("--offset", "0"));
    if (options.count("--places") != 0) {
        value.SetScaling(value.GetMultiplier(), value.GetOffset(),
                         static_cast<uint32_t>(std::stoul(options.at("--places"))));
    }
    const bool parsed = value.SetDataType(&type);
    if (options.count("--raw") != 0) {
        std::vector<uint8_t> bytes;
        if (!ParseHex(options.at("--raw"), bytes) || !value.SetData(bytes.data(), bytes.size())) {
            std::cerr << "arvo-dict: raw bytes must be " << value.Data().size() << " bytes of hex\n";
            return 1;
        }
    } else if (!parsed) {
        std::cerr << "arvo-dict: the text does not fit the type\n";
        return 1;
    }
    std::cout << "type: " << typeName << " code " << type.GetTypeCode() << " bits " << type.GetSize(kSizeUnitBit)
              << "\n";
    std::cout << "bytes: " << Hex(value.Data()) << "\n";
    double number = 0.0;
    if (value.GetScaledValue(number)) {
        std::string printed;
        CQorDataConversion().DoubleToDecString(number, 6, &printed);
        std::cout << "scaled: " << printed << "\n";
    }
    for (int32_t format = kTextFormatDecimal; format <= kTextFormatBase64; ++format) {
        std::string printed;
        std::cout << "text." << format << ": " << (value.GetValueText(printed, format) ? printed : "-") << "\n";
    }
    CArchive archive;
    value.Serialize(archive);
    std::cout << "archive: " << Hex(archive.GetBytes()) << "\n";
    return 0;
}

std::string Number(double number)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.15g", number);
    return text;
}

void PrintEntry(CParameterEntry& entry)
{
    std::string name;
    entry.GetName(name);
    char index[16];
    std::snprintf(index, sizeof(index), "0x%04X.%u", entry.m_index, entry.m_subIndex);
    std::cout << "entry: " << entry.m_uniqueID << " " << index << " \"" << name << "\"\n";
    const CParameterDataType* type = entry.GetDataType();
    std::cout << "  type: "
              << (type != nullptr ? type->GetClassName() + " code " + std::to_string(type->GetTypeCode()) + " bits " +
                                        std::to_string(type->GetSize(kSizeUnitBit))
                                  : std::string("-"))
              << "\n";
    std::cout << "  access: " << entry.m_access.m_code << "\n";
    std::string text;
    std::cout << "  value: " << Hex(entry.Value().Data()) << " "
              << (entry.Value().GetValueText(text, kTextFormatOwn) ? text : "-") << "\n";
    double min = 0.0;
    double max = 0.0;
    std::cout << "  range: " << (entry.GetValueRange(min, max) ? Number(min) + " .. " + Number(max) : "-") << "\n";
    std::list<std::string> texts;
    std::string list;
    if (entry.GetValueTexts(texts, kTextFormatOwn)) {
        for (const std::string& item : texts) {
            list += (list.empty() ? "" : ", ") + item;
        }
    }
    std::cout << "  values: " << (list.empty() ? "-" : list) << "\n";
    std::string unitText;
    std::cout << "  default: " << (entry.GetDefaultValueText(text, unitText, kTextFormatOwn) ? text : "-") << "\n";
}

// Reads a file of archived entries: a 32-bit count, then per entry its class name and its record.
// Structured entries are taken only where asked for. False (with the reason printed) on any fault.
bool LoadEntries(const std::string& path, bool structured, std::vector<std::unique_ptr<CParameterEntryBase>>& entries)
{
    FileStatus failure{};
    std::optional<CArchive> archive = CArchive::LoadFromFile(path, &failure);
    if (!archive) {
        std::cerr << "arvo-dict: cannot read " << path << "\n";
        return false;
    }
    // Every entry takes far more than these bytes, so a count beyond the file is refused up front.
    constexpr size_t kMinEntryBytes = 64;
    const uint32_t count = ReadListCount(*archive, kMinEntryBytes);
    for (uint32_t i = 0; i < count; ++i) {
        const std::string className = archive->ReadString();
        std::unique_ptr<CParameterEntryBase> entry;
        if (EqualsClassName(className, kParameterEntryClass)) {
            entry = std::make_unique<CParameterEntry>();
        } else if (structured && EqualsClassName(className, kStructuredParameterEntryClass)) {
            entry = std::make_unique<CStructuredParameterEntry>();
        } else {
            std::cerr << "arvo-dict: entry " << i << " is of class " << className << ", not held\n";
            return false;
        }
        entry->Serialize(*archive);
        entries.push_back(std::move(entry));
    }
    if (!archive->IsBufferEmpty()) {
        std::cerr << "arvo-dict: " << archive->GetRemaining() << " bytes after the last entry\n";
        return false;
    }
    return true;
}

int ShowEntries(const std::string& path, const std::map<std::string, std::string>& options)
{
    std::vector<std::unique_ptr<CParameterEntryBase>> entries;
    if (!LoadEntries(path, false, entries)) {
        return 1;
    }
    for (const auto& entry : entries) {
        PrintEntry(static_cast<CParameterEntry&>(*entry));
    }
    const auto store = options.find("--store");
    if (store != options.end()) {
        CArchive out;
        WriteListCount(out, entries.size());
        for (const auto& entry : entries) {
            out.WriteString(entry->m_className);
            entry->Serialize(out);
        }
        if (!out.SaveToFile(store->second)) {
            std::cerr << "arvo-dict: cannot write " << store->second << "\n";
            return 1;
        }
    }
    return 0;
}

// Writes the dictionary's XML to the file, or to the standard output for an empty path.
bool WriteDictionary(arvo::CObjectDictionary& dictionary, const std::string& path)
{
    std::string text;
    if (!dictionary.WriteEntries(text)) {
        return false;
    }
    if (path.empty()) {
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool saved = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return file != nullptr && std::fclose(file) == 0 && saved;
}

int ConvertEntries(const std::string& path, const std::map<std::string, std::string>& options)
{
    std::vector<std::unique_ptr<CParameterEntryBase>> entries;
    if (!LoadEntries(path, true, entries)) {
        return 1;
    }
    CParameterDictionary parameters;
    for (const auto& entry : entries) {
        (void)parameters.AddEntry(entry.get());
    }
    if (!parameters.ResolveReferences()) {
        std::cerr << "arvo-dict: warning: some references name no entry\n";
    }
    (void)parameters.ApplyDefaultValues();  // entries without a default keep their stored value
    CObjectDictionary objects;
    CParameterDictionaryConverter converter;
    const bool converted = converter.ConvertDictionary(parameters, objects);
    const auto out = options.find("--write");
    if (!WriteDictionary(objects, out == options.end() ? std::string() : out->second)) {
        std::cerr << "arvo-dict: cannot write the object dictionary\n";
        return 1;
    }
    if (!converted) {
        std::cerr << "arvo-dict: an entry cannot be converted (no access given); the objects before it are written\n";
        return 1;
    }
    return 0;
}

// Largest value read of a string or domain object.
constexpr uint32_t kMaxObjectValueBytes = 1024;

// Bytes to ask for when reading the object: the value size of numbers, a buffer for the rest.
uint32_t ReadSizeOf(const arvo::CObjectEntry& entry)
{
    if (entry.m_dataType == arvo::kObjBoolean) {
        return 2;
    }
    const uint32_t size = entry.GetDataTypeSize();
    return size != 0 ? size : kMaxObjectValueBytes;
}

// The value text of the object read from the controller, or why there is none.
std::string ReadObjectText(ArvoHandle handle, uint16_t node, arvo::CObjectEntry& entry)
{
    if (!entry.IsReadable()) {
        return "(not readable)";
    }
    std::vector<uint8_t> buffer(ReadSizeOf(entry));
    uint32_t read = 0;
    unsigned int code = 0;
    if (!VCS_GetObject(handle, node, entry.m_index, entry.m_subIndex, buffer.data(),
                       static_cast<uint32_t>(buffer.size()), &read, &code)) {
        if (code == 0x1000000E && entry.GetDataTypeSize() == 0) {
            // A string or domain longer than the listing shows: the read refuses to cut it.
            return "(more than " + std::to_string(kMaxObjectValueBytes) + " bytes)";
        }
        char text[32];
        std::snprintf(text, sizeof(text), "(error 0x%.8X)", code);
        return text;
    }
    std::string value;
    if (read == 0 || read > buffer.size() || !entry.SetValue(buffer.data(), read) || !entry.GetValueText(value)) {
        return "(no text form)";
    }
    return value;
}

int ShowObjectDictionary(int argc, char** argv)
{
    const std::string path = argv[2];
    std::vector<std::string> device;
    long node = 1;
    std::string written;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--device") == 0 && i + 4 < argc) {
            device.assign(argv + i + 1, argv + i + 5);
            i += 4;
        } else if (std::strcmp(argv[i], "--write") == 0 && i + 1 < argc) {
            written = argv[++i];
        } else if (std::strcmp(argv[i], "--node") == 0 && i + 1 < argc) {
            node = std::strtol(argv[++i], nullptr, 10);
            if (node < 1 || node > 127) {
                return Usage();
            }
        } else {
            return Usage();
        }
    }
    arvo::CObjectDictionary dictionary;
    if (!dictionary.LoadFile(path)) {
        std::cerr << "arvo-dict: cannot read the object dictionary " << path << "\n";
        return 1;
    }
    dictionary.SortEntries();
    if (!written.empty() && !WriteDictionary(dictionary, written)) {
        std::cerr << "arvo-dict: cannot write " << written << "\n";
        return 1;
    }
    ArvoHandle handle = nullptr;
    unsigned int code = 0;
    if (!device.empty()) {
        handle = VCS_OpenDevice(device[0].c_str(), device[1].c_str(), device[2].c_str(), device[3].c_str(), &code);
        if (handle == nullptr) {
            std::fprintf(stderr, "arvo-dict: cannot open the device (error 0x%.8X)\n", code);
            return 1;
        }
    }
    auto iterator = dictionary.CreateIterator();
    for (bool more = iterator->FirstObjectEntry(); more; more = iterator->NextObjectEntry()) {
        arvo::CObjectEntry* entry = iterator->GetCurrentObjectEntry();
        if (entry == nullptr) {
            break;
        }
        std::string access;
        entry->GetAccessTypeText(access, false);
        std::printf("0x%.4X 0x%.2X %s %s %s", entry->m_index, entry->m_subIndex, entry->GetDataTypeText().c_str(),
                    access.c_str(), entry->m_parameterName.c_str());
        if (handle != nullptr) {
            std::printf(" = %s", ReadObjectText(handle, static_cast<uint16_t>(node), *entry).c_str());
        }
        std::printf("\n");
    }
    if (handle != nullptr && !VCS_CloseDevice(handle, &code)) {
        std::fprintf(stderr, "arvo-dict: closing the device failed (error 0x%.8X)\n", code);
        return 1;
    }
    return 0;
}

// Largest device description read.
constexpr size_t kMaxDescriptionBytes = 64u * 1024u * 1024u;

int ShowCtoConfigurations(const std::string& path)
{
    std::string text;
    CEddFile reader;
    if (CRegularFile::Read(path, kMaxDescriptionBytes, text) != FileStatus::Ok || !reader.Parse(text) ||
        !reader.BeginRead("en", nullptr, nullptr, nullptr, nullptr, nullptr) || !reader.GotoChild("DeviceManager")) {
        std::cerr << "arvo-dict: cannot read a device description with a DeviceManager from " << path << "\n";
        return 1;
    }
    CCtoConfigurationList list;
    const bool complete = list.Read(&reader);
    for (const auto& configuration : list.m_configurations) {
        std::cout << "configuration: " << configuration->m_uniqueID << "\n";
        std::cout << "  password: " << (configuration->m_password ? CSecretText::Masked() : "none") << "\n";
        for (const auto& parameter : configuration->m_parameters) {
            std::cout << "  parameter: " << parameter->m_reference.m_paramIDRef;
            if (!parameter->m_reference.m_varDeclarationIDRef.empty()) {
                std::cout << "." << parameter->m_reference.m_varDeclarationIDRef;
            }
            std::cout << " enum \"" << parameter->m_enumName << "\" value " << parameter->m_enumValue << "\n";
        }
    }
    if (!complete) {
        std::cerr << "arvo-dict: a configuration is incomplete; those before it are listed\n";
        return 1;
    }
    return 0;
}

int RoundTripRecorderConfigurations(const std::string& inPath, const std::string& entriesPath,
                                    const std::string& outPath)
{
    std::string text;
    CXmlReader reader;
    if (CRegularFile::Read(inPath, kMaxDescriptionBytes, text) != FileStatus::Ok || !reader.Parse(text) ||
        !reader.GotoRoot()) {
        std::cerr << "arvo-dict: cannot read XML from " << inPath << "\n";
        return 1;
    }
    std::vector<std::unique_ptr<CParameterEntryBase>> entries;
    if (!LoadEntries(entriesPath, true, entries)) {
        return 1;
    }
    CParameterDictionary parameters;
    for (const auto& entry : entries) {
        (void)parameters.AddEntry(entry.get());
    }
    bool complete = true;
    std::list<std::unique_ptr<CRecorderConfiguration>> records;
    // The root itself is the one record unless it holds records.
    const bool rootIsRecord = !reader.HasChild("recorderConfiguration");
    for (int index = 0; rootIsRecord ? index == 0 : reader.GotoChild("recorderConfiguration", index); ++index) {
        auto record = std::make_unique<CRecorderConfiguration>();
        (void)record->CreateConfiguration();
        complete = record->ReadXml(reader) && complete;  // leaves the cursor on the parent
        if (!record->ResolveReferences(parameters)) {
            std::cerr << "arvo-dict: " << record->GetUniqueID() << ": no value resolved\n";
        }
        records.push_back(std::move(record));
    }
    CXmlWriter writer;
    bool written = writer.NewDocument() && writer.AddElement("recorderConfigurationList");
    for (const auto& record : records) {
        written = written && record->WriteXml(writer);
    }
    std::string out;
    written = written && writer.GetParser()->SaveToString(&out);
    FILE* file = written ? std::fopen(outPath.c_str(), "wb") : nullptr;
    const bool saved = file != nullptr && std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (file == nullptr || std::fclose(file) != 0 || !saved) {
        std::cerr << "arvo-dict: cannot write " << outPath << "\n";
        return 1;
    }
    if (!complete) {
        std::cerr << "arvo-dict: a configuration value could not be read; the others are written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "recorder-config") == 0 && std::strcmp(argv[3], "--entries") == 0) {
        return RoundTripRecorderConfigurations(argv[2], argv[4], argv[5]);
    }
    if (argc == 3 && std::strcmp(argv[1], "cto") == 0) {
        return ShowCtoConfigurations(argv[2]);
    }
    if (argc >= 3 && std::strcmp(argv[1], "od") == 0) {
        return ShowObjectDictionary(argc, argv);
    }
    const std::string command = argc >= 3 ? argv[1] : "";
    if (command != "entry" && command != "value" && command != "convert") {
        return Usage();
    }
    std::map<std::string, std::string> options;
    for (int i = 3; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) != 0 || i + 1 >= argc) {
            return Usage();
        }
        options[argv[i]] = argv[i + 1];
        ++i;
    }
    try {
        if (command == "convert") {
            return ConvertEntries(argv[2], options);
        }
        return command == "entry" ? ShowEntries(argv[2], options) : ShowValue(argv[2], options);
    } catch (const std::exception& error) {
        std::cerr << "arvo-dict: " << error.what() << "\n";
        return 1;
    }
}
