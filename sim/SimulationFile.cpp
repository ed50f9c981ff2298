// sim/SimulationFile.cpp
#include "sim/SimulationFile.h"

#include <cstdlib>
#include <fstream>

namespace arvosim {

namespace {

constexpr size_t kMaxLines = 1000;

// Dropping "\r" lets files with CRLF line ends parse, as getline leaves it on the line. Text of
// blanks alone gives an empty string.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ParseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "5x" leaves `end` on the "x" and is
    // refused.
    return !text.empty() && end != text.c_str() && *end == '\0';
}

bool ApplySetting(const std::string& key, const std::string& value, SSimulationSettings& settings)
{
    double number = 0;
    if (key == "node-id") {
        // The range is tested before the cast; the last comparison then refuses fractions: 1.5
        // casts to 1, which differs.
        if (!ParseNumber(value, number) || number < 1 || number > 127 || number != static_cast<long>(number)) {
            return false;
        }
        settings.nodeId = static_cast<long>(number);
    } else if (key == "time-scale") {
        if (!ParseNumber(value, number) || number <= 0 || number > 1e6) {
            return false;
        }
        settings.timeScale = number;
    } else if (key == "protocol") {
        if (value != "v2" && value != "v1" && value != "infoteam") {
            return false;
        }
        settings.protocol = value;
    } else if (key == "model") {
        if (value.empty()) {
            return false;
        }
        settings.model = value;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Settings are applied line by line: keys not in the file keep the caller's values, a repeated
// key's last value wins, and a failure leaves the earlier lines applied.
bool LoadSimulationFile(const std::string& path, SSimulationSettings& settings, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the simulation file " + path;
        return false;
    }
    std::string line;
    for (size_t number = 1; std::getline(file, line); ++number) {
        if (number > kMaxLines) {
            error = "the simulation file is too long";
            return false;
        }
        const std::string text = Trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        // Only the first "=" splits, so "model = a=b" gives the value "a=b".
        const size_t equals = text.find('=');
        if (equals == std::string::npos ||
            !ApplySetting(Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1)), settings)) {
            error = "bad line " + std::to_string(number) + " in the simulation file: " + text;
            return false;
        }
    }
    return true;
}

}  // namespace arvosim
