// sim/Arvo3SlaveInformation.cpp
#include "sim/Arvo3SlaveInformation.h"

#include "sim/Arvo3Objects.h"
#include "sim/ObjectDictionary.h"

#include <string>

namespace arvosim {

namespace {

// Builds a 256-byte EtherCAT slave information image from the object table's identity and two
// fixed strings. Arvo3SlaveInformation fills a zeroed CImage through little-endian writes at word
// positions, places each category where the one before it ended, and closes the list with an end
// mark. The content must fit in the image's 128 words.
constexpr size_t kArvo3SlaveInformationImageBytes = 256;
// The field counts units of 128 bytes less one, so 256 bytes give 1.
constexpr uint16_t kSizeField = kArvo3SlaveInformationImageBytes / 128 - 1;
constexpr size_t kIdentityWord = 0x08;  // vendor id, product code, revision, serial: two words each
constexpr size_t kSizeWord = 0x3E;
constexpr size_t kFirstCategoryWord = 0x40;
constexpr uint16_t kStringsCategory = 10;
constexpr uint16_t kGeneralCategory = 30;
constexpr uint16_t kGeneralWords = 16;
constexpr uint16_t kEndMark = 0xFFFF;

class CImage {
public:
    CImage() : m_bytes(kArvo3SlaveInformationImageBytes, 0) {}
    void Word(size_t word, uint16_t value)
    {
        m_bytes[word * 2] = static_cast<uint8_t>(value);
        m_bytes[word * 2 + 1] = static_cast<uint8_t>(value >> 8);
    }
    void Long(size_t word, uint32_t value)
    {
        Word(word, static_cast<uint16_t>(value));
        Word(word + 1, static_cast<uint16_t>(value >> 16));
    }
    // Appends a category at the word and returns the word after it.
    size_t Category(size_t word, uint16_t type, const std::vector<uint8_t>& data)
    {
        // The length is counted in words, so an odd byte count is rounded up; the pad byte is
        // already 0 from the constructor.
        const size_t words = (data.size() + 1) / 2;
        Word(word, type);
        Word(word + 1, static_cast<uint16_t>(words));
        std::copy(data.begin(), data.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>((word + 2) * 2));
        return word + 2 + words;
    }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace

std::vector<uint8_t> Arvo3SlaveInformation()
{
    const CObjectDictionary objects(Arvo3ObjectTable());
    CImage image;
    for (uint8_t entry = 1; entry <= 4; ++entry) {
        image.Long(kIdentityWord + 2 * (entry - 1), static_cast<uint32_t>(objects.Get(0x1018, entry)));
    }
    image.Word(kSizeWord, kSizeField);
    const std::string strings[] = {"ARVO3 EtherCAT", "ARVO3"};
    std::vector<uint8_t> table{static_cast<uint8_t>(std::size(strings))};
    for (const std::string& text : strings) {
        table.push_back(static_cast<uint8_t>(text.size()));
        table.insert(table.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> general(kGeneralWords * 2, 0);
    general[2] = 2;  // the order index: the device's name is string 2
    // The table takes 22 bytes, a count plus strings of 14 and 5 with a length byte each, so 11
    // words. With two header words per category, the strings start at 0x40, the general category
    // at 0x4D, and the end mark falls at 0x5F.
    size_t word = image.Category(kFirstCategoryWord, kStringsCategory, table);
    word = image.Category(word, kGeneralCategory, general);
    image.Word(word, kEndMark);
    return image.Take();
}

}  // namespace arvosim
