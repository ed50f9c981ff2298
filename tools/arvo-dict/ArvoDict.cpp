// arvo-dict: a developer program that shows how the description model holds a value. Give it a
// type, a scaling and the raw bytes or a text; it prints the bytes, every text form and the
// archive form of the value.
//
//   arvo-dict value TYPE [--multiplier M] [--offset O] [--places N] [--bits N | --bytes N]
//             (--raw HEX | --text TEXT [--encoding E])

#include "description/ParameterSimpleDataType.h"
#include "description/ParameterValue.h"
#include "platform/Archive.h"
#include "util/QorDataConversion.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace arvo;

int Usage()
{
    std::cerr << "usage: arvo-dict value TYPE [--multiplier M] [--offset O] [--places N] [--bits N | --bytes N]\n"
                 "                 (--raw HEX | --text TEXT [--encoding E])\n";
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || std::strcmp(argv[1], "value") != 0) {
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
        return ShowValue(argv[2], options);
    } catch (const std::exception& error) {
        std::cerr << "arvo-dict: " << error.what() << "\n";
        return 1;
    }
}
