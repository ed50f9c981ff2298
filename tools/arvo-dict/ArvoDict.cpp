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

#include "description/DescriptionArchive.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterEntry.h"
#include "platform/Archive.h"
#include "util/QorDataConversion.h"

#include <cstdio>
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
                 "       arvo-dict entry FILE [--store OUT]\n";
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

int ShowEntries(const std::string& path, const std::map<std::string, std::string>& options)
{
    FileStatus failure{};
    std::optional<CArchive> archive = CArchive::LoadFromFile(path, &failure);
    if (!archive) {
        std::cerr << "arvo-dict: cannot read " << path << "\n";
        return 1;
    }
    // Every entry takes far more than these bytes, so a count beyond the file is refused up front.
    constexpr size_t kMinEntryBytes = 64;
    const uint32_t count = ReadListCount(*archive, kMinEntryBytes);
    std::vector<std::unique_ptr<CParameterEntry>> entries;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string className = archive->ReadString();
        if (!EqualsClassName(className, kParameterEntryClass)) {
            std::cerr << "arvo-dict: entry " << i << " is of class " << className << ", not held\n";
            return 1;
        }
        auto entry = std::make_unique<CParameterEntry>();
        entry->Serialize(*archive);
        entries.push_back(std::move(entry));
    }
    if (!archive->IsBufferEmpty()) {
        std::cerr << "arvo-dict: " << archive->GetRemaining() << " bytes after the last entry\n";
        return 1;
    }
    for (const auto& entry : entries) {
        PrintEntry(*entry);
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

}  // namespace

int main(int argc, char** argv)
{
    const bool entry = argc >= 3 && std::strcmp(argv[1], "entry") == 0;
    if (argc < 3 || (!entry && std::strcmp(argv[1], "value") != 0)) {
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
        return entry ? ShowEntries(argv[2], options) : ShowValue(argv[2], options);
    } catch (const std::exception& error) {
        std::cerr << "arvo-dict: " << error.what() << "\n";
        return 1;
    }
}
