// src/drivers/HidReportDescriptor.cpp
#include "drivers/HidReportDescriptor.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace arvo {

namespace {

// Item types and tags of the short items that size the reports.
constexpr uint8_t k_TypeMain = 0;
constexpr uint8_t k_TypeGlobal = 1;
constexpr uint8_t k_TagInput = 8;
constexpr uint8_t k_TagOutput = 9;
constexpr uint8_t k_TagReportSize = 7;
constexpr uint8_t k_TagReportId = 8;
constexpr uint8_t k_TagReportCount = 9;
constexpr uint8_t k_TagPush = 10;
constexpr uint8_t k_TagPop = 11;
constexpr uint8_t k_LongItemPrefix = 0xFE;
constexpr size_t k_MaxPushDepth = 16;
constexpr uint64_t k_MaxReportBits = 8ull * 0xFFFE;  // the id byte has to fit as well

struct SGlobals {
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint32_t reportId = 0;
};

uint32_t ItemValue(std::span<const uint8_t> data)
{
    uint32_t value = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        value |= static_cast<uint32_t>(data[i]) << (8 * i);
    }
    return value;
}

uint16_t LongestInBytes(const std::map<uint32_t, uint64_t>& bitsById)
{
    uint64_t longest = 0;
    for (const auto& [id, bits] : bitsById) {
        longest = std::max(longest, bits);
    }
    return longest == 0 ? 0 : static_cast<uint16_t>((longest + 7) / 8 + 1);
}

}  // namespace

bool ParseHidReportDescriptor(std::span<const uint8_t> descriptor, SHidReportLengths& lengths)
{
    SGlobals globals;
    std::vector<SGlobals> stack;
    std::map<uint32_t, uint64_t> inputBits;
    std::map<uint32_t, uint64_t> outputBits;
    bool numbered = false;
    size_t position = 0;
    while (position < descriptor.size()) {
        const uint8_t prefix = descriptor[position];
        if (prefix == k_LongItemPrefix) {
            if (position + 1 >= descriptor.size()) {
                return false;
            }
            position += 3 + descriptor[position + 1];
            if (position > descriptor.size()) {
                return false;
            }
            continue;
        }
        static constexpr std::array<size_t, 4> k_DataSizes = {0, 1, 2, 4};
        const size_t size = k_DataSizes[prefix & 3];
        if (position + 1 + size > descriptor.size()) {
            return false;
        }
        const uint32_t value = ItemValue(descriptor.subspan(position + 1, size));
        const uint8_t type = (prefix >> 2) & 3;
        const uint8_t tag = prefix >> 4;
        position += 1 + size;
        if (type == k_TypeGlobal) {
            switch (tag) {
            case k_TagReportSize:
                globals.reportSize = value;
                break;
            case k_TagReportCount:
                globals.reportCount = value;
                break;
            case k_TagReportId:
                globals.reportId = value;
                numbered = true;
                break;
            case k_TagPush:
                if (stack.size() >= k_MaxPushDepth) {
                    return false;
                }
                stack.push_back(globals);
                break;
            case k_TagPop:
                if (stack.empty()) {
                    return false;
                }
                globals = stack.back();
                stack.pop_back();
                break;
            default:
                break;
            }
        } else if (type == k_TypeMain && (tag == k_TagInput || tag == k_TagOutput)) {
            uint64_t& bits = (tag == k_TagInput ? inputBits : outputBits)[globals.reportId];
            bits += static_cast<uint64_t>(globals.reportSize) * globals.reportCount;
            if (bits > k_MaxReportBits) {
                return false;
            }
        }
    }
    lengths.inputLength = LongestInBytes(inputBits);
    lengths.outputLength = LongestInBytes(outputBits);
    lengths.numbered = numbered;
    return true;
}

}  // namespace arvo
