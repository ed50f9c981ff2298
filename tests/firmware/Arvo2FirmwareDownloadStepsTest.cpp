// tests/firmware/Arvo2FirmwareDownloadStepsTest.cpp
// The ARVO2 download steps: range checksums against an independent CRC, and block transfers
// through every real layer to the simulated controller's download object.

#include "firmware/download/Arvo2FirmwareDownloadSteps.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "platform/MemFile.h"
#include "firmware/Arvo2FirmwareFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// CRC-16 of python's binascii over each stream of words, each word high byte first.
std::vector<uint16_t> ReferenceCrcs(const std::vector<std::vector<uint16_t>>& streams)
{
    // All streams go to one python run, which prints a decimal CRC per argument. The x before each
    // stream keeps an empty one present as an argument, and s[1:] takes it off again. The CRC
    // starts at 0.
    std::string command = "python3 -c 'import binascii,sys\nfor s in sys.argv[1:]: print(binascii.crc_hqx(bytes.fromhex(s[1:]), 0))'";
    char digits[8];
    for (const auto& words : streams) {
        command += " x";
        for (uint16_t word : words) {
            // Four digits a word, high byte first: 0x0201 becomes 0201. With the closing null that
            // takes five of the eight characters.
            std::snprintf(digits, sizeof digits, "%04x", word);
            command += digits;
        }
    }
    std::istringstream output(CommandOutput(command));
    std::vector<uint16_t> crcs;
    // Reads until no number follows. A failed command therefore yields too few values, which the
    // caller has to check.
    for (unsigned value = 0; output >> value;)
        crcs.push_back(static_cast<uint16_t>(value));
    return crcs;
}

// Both first and count are in words, and bytes must hold at least 2 * (first + count) bytes. The
// low byte comes first, so the bytes 1, 2 make 0x0201.
std::vector<uint16_t> WordsOf(const std::vector<uint8_t>& bytes, size_t first, size_t count)
{
    std::vector<uint16_t> words;
    for (size_t i = first; i < first + count; ++i)
        words.push_back(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    return words;
}

bool LoadImage(CCoffFile& image, const std::vector<SCoffSection>& sections)
{
    const std::string bytes = BuildCoffImage(sections, {});
    // The file is given the string's own storage, so the string is kept in a variable until Load
    // has returned.
    CMemFile file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return image.Load(&file);
}

// The list only borrows the sections: it is valid as long as the image keeps them, and loading
// another image into it may end that.
CoffSectionRefs SectionsOf(const CCoffFile& image)
{
    CoffSectionRefs list;
    for (const auto& section : image.GetSections())
        list.push_back(section.get());
    return list;
}

TEST(Arvo2RangeChecksum, FeedsGapsAsErasedWordsAndStopsWithTheLastSectionsData)
{
    const std::vector<uint8_t> a = Pattern(8, 1);  // 4 words at 0x100
    const std::vector<uint8_t> b = Pattern(4, 9);  // 2 words at 0x107
    CCoffFile image;
    ASSERT_TRUE(LoadImage(image, {{"A", 0x100, a}, {"B", 0x107, b}}));
    const CoffSectionRefs list = SectionsOf(image);
    const std::vector<uint16_t> wa = WordsOf(a, 0, 4);
    const std::vector<uint16_t> wb = WordsOf(b, 0, 2);
    const auto join = [](std::initializer_list<std::vector<uint16_t>> parts) {
        std::vector<uint16_t> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // A covers 0x100 to 0x103 and B covers 0x107 and 0x108, which leaves the three words 0x104 to
    // 0x106 between them.
    const std::vector<uint16_t> gap3(3, 0xFFFF);
    // A range from 0x102 skips section A altogether, so the five words 0x102 to 0x106 all count as
    // erased.
    const std::vector<uint16_t> gap5(5, 0xFFFF);
    // The end address is exclusive: 0x100 to 0x104 is four words. A range ending at 0x200 gives
    // the same stream as one ending at 0x109, because nothing is fed after section B.
    const struct {
        const char* name;
        uint32_t start;
        uint32_t end;
        std::vector<uint16_t> stream;
    } cases[] = {
        {"one section", 0x100, 0x104, wa},
        {"part of a section", 0x100, 0x102, WordsOf(a, 0, 2)},
        {"starting before the first section", 0xFE, 0x104, join({{0xFFFF, 0xFFFF}, wa})},
        {"a gap between sections", 0x100, 0x109, join({wa, gap3, wb})},
        {"past the last section", 0x100, 0x200, join({wa, gap3, wb})},
        // A section that starts below the position adds nothing, not even its tail.
        {"starting inside a section", 0x102, 0x109, join({gap5, wb})},
    };
    std::vector<std::vector<uint16_t>> streams;
    for (const auto& c : cases)
        streams.push_back(c.stream);
    const std::vector<uint16_t> expected = ReferenceCrcs(streams);
    // The loop below indexes expected by case, so a python run that gave too few values has to
    // stop the test here.
    ASSERT_EQ(expected.size(), streams.size());
    for (size_t i = 0; i < streams.size(); ++i) {
        uint16_t checksum = 0;
        ASSERT_TRUE(CArvo2FirmwareDownloadSteps::RangeChecksum(list, cases[i].start, cases[i].end, checksum));
        EXPECT_EQ(checksum, expected[i]) << cases[i].name;
    }
    // Starts at 1 so that the 0 expected for an empty range is seen to be written. A range whose
    // end lies before its start also succeeds with 0.
    uint16_t checksum = 1;
    EXPECT_TRUE(CArvo2FirmwareDownloadSteps::RangeChecksum(list, 0x104, 0x104, checksum));
    EXPECT_EQ(checksum, 0);
    EXPECT_TRUE(CArvo2FirmwareDownloadSteps::RangeChecksum(list, 0x105, 0x100, checksum));
    EXPECT_EQ(checksum, 0);
}

// Drives the steps directly, without a manager: a plain method object collects the step results,
// and the fixture holds the flag that keeps a run going.
class Arvo2StepsOnSim : public CArvo2OnSim {
protected:
    void SetUp() override
    {
        CArvo2OnSim::SetUp();
        // The steps work on the fixture's own communication and method objects, which LastResult
        // and the tests then look at.
        m_steps.SetCommunication(&m_communication);
        m_steps.SetMethod(&m_method);
    }
    // Starts a download for firmware of the software version.
    void Start(uint16_t softwareVersion)
    {
        // The version has to be in place before the download mode is determined, because it
        // decides between counted blocks with retries and one block per section.
        Device([&](arvosim::CArvo2Device& d) {
            d.Dictionary().Set(0x2003, 1, softwareVersion);
            d.Firmware().Forget();
            return 0;
        });
        // A failed ASSERT leaves only this helper. The test that called it is marked as failed but
        // goes on.
        ASSERT_TRUE(m_steps.DetermineDownloadMode(false));
        ASSERT_TRUE(m_steps.InitializeDownload(false, true, true, &m_running));
    }
    // Loads a code image of program sections and sends them as the program block.
    bool SendProgram(const std::vector<SCoffSection>& sections, uint16_t* total = nullptr)
    {
        const std::string bytes = BuildCoffImage(sections, {});
        CMemFile file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (!m_steps.LoadCodeImage(&file))
            return false;
        // These pointers refer to the image inside m_steps, so they hold only until the next
        // LoadCodeImage.
        const CoffSectionRefs list = SectionsOf(*m_steps.GetCodeImage());
        uint16_t counter = 0;
        // Works out how many sub-sections the block needs and returns that in counter, which the
        // transfer below starts from.
        if (!m_steps.InitializeSubSections({}, false, list, {}, counter, &m_running))
            return false;
        // Stored before the transfer, so a caller learns the planned number even if sending fails.
        // It stays untouched when an earlier step fails.
        if (total != nullptr)
            *total = counter;
        return m_steps.DownloadProgramBlock(list, counter, &m_running);
    }
    std::vector<size_t> BlockSizes()
    {
        return Firmware([](arvosim::CArvo2FirmwareDownload& f) {
            std::vector<size_t> sizes;
            for (const auto& block : f.Blocks())
                sizes.push_back(block.bytes.size());
            return sizes;
        });
    }
    // Step results are numbered from 1, so the walk goes on until a key has none. The text is
    // copied on every success, so whatever the last, failing call does to it has no effect.
    std::string LastResult()
    {
        std::string text;
        std::string found;
        bool success = false;
        for (uint32_t key = 1; m_method.GetStepResult(key, text, success); ++key)
            found = text;
        return found;
    }

    CFirmwareDownloadMethod m_method;
    CArvo2FirmwareDownloadSteps m_steps;
    // Handed to the steps by address, so a test can stop a run by setting it to 0.
    int32_t m_running = 1;
};

TEST_F(Arvo2StepsOnSim, SectionsGoInBlocksOfTheBlockSizeAtTheirRunAddress)
{
    // Sizes are in bytes, with blocks of at most 0x4000. 0x4002 bytes go as 0x4000 and 2, and the
    // next section's 6 bytes get a block of their own, since no block spans two sections.
    const struct {
        const char* name;
        uint16_t software;
        std::vector<size_t> sections;
        std::vector<size_t> blocks;
    } cases[] = {
        {"exact multiple: no empty block", 0x2126, {0x8000}, {0x4000, 0x4000}},
        {"a partial last block", 0x2126, {0x4002, 6}, {0x4000, 2, 6}},
        {"old firmware: one block per section", 0x2101, {0x8002, 6}, {0x8002, 6}},
    };
    for (const auto& c : cases) {
        Start(c.software);
        std::vector<SCoffSection> sections;
        std::vector<uint8_t> expected;
        uint32_t address = 0x10000;
        for (size_t size : c.sections) {
            sections.push_back({"P_" + std::to_string(address), address, Pattern(size, static_cast<uint8_t>(address))});
            // The step is in words. The largest section, 0x8002 bytes, takes 0x4001 words, so
            // sections never overlap.
            address += 0x8000;
        }
        uint16_t total = 0;
        ASSERT_TRUE(SendProgram(sections, &total)) << c.name;
        EXPECT_EQ(total, c.blocks.size()) << c.name;
        EXPECT_EQ(BlockSizes(), c.blocks) << c.name;
        EXPECT_EQ(LastResult(), "Program Block Downloaded") << c.name;
        Firmware([&](arvosim::CArvo2FirmwareDownload& f) {
            EXPECT_EQ(f.Counter(), 0) << c.name;
            // 0x4000 bytes are 0x2000 words, so the second block of a split section starts at
            // 0x12000. When the first section goes whole, the second block is the next section at
            // 0x18000.
            EXPECT_EQ(f.Blocks()[1].wordAddress, c.software > 0x2101 && c.sections[0] > 0x4000 ? 0x12000u : 0x18000u)
                << c.name;
            for (const SCoffSection& section : sections)
                EXPECT_EQ(f.FlashWord(section.address + 1), section.data[2] | (section.data[3] << 8)) << c.name;
            // The counter is read after every block but the last: twice for three blocks, and
            // never with the old firmware.
            EXPECT_EQ(f.CounterReads(), c.software > 0x2101 ? c.blocks.size() - 1 : 0u) << c.name;
            return 0;
        });
    }
}

TEST_F(Arvo2StepsOnSim, ABlockTheCounterShowsLostIsSentAgainFiveTimesAtMost)
{
    // Two sections make two blocks. With four losses the first block takes five attempts and the
    // second one, six starts in all. With five losses the attempts run out and the second block is
    // never started. The old firmware's loss goes unnoticed: two starts and a success.
    const struct {
        const char* name;
        uint16_t software;
        uint32_t lost;
        bool result;
        uint32_t starts;
    } cases[] = {
        {"four lost", 0x2126, 4, true, 6},
        {"five lost", 0x2126, 5, false, 5},
        {"old firmware reads no counter", 0x2101, 1, true, 2},
    };
    for (const auto& c : cases) {
        Start(c.software);
        Firmware([&](arvosim::CArvo2FirmwareDownload& f) {
            f.LoseBlocks(c.lost);
            return 0;
        });
        // The second section is needed so that the lost block is not the last one, for which no
        // counter is read.
        const std::vector<SCoffSection> sections = {{"P_A", 0x10000, Pattern(100)}, {"P_B", 0x11000, Pattern(10)}};
        EXPECT_EQ(SendProgram(sections), c.result) << c.name;
        EXPECT_EQ(Firmware([](auto& f) { return f.BlockStarts(); }), c.starts) << c.name;
        EXPECT_EQ(LastResult(), c.result ? "Program Block Downloaded" : "Failed Downloading Program Block") << c.name;
    }
    // The last sub-section stands on the write's answer: the counter is not read.
    Start(0x2126);
    Firmware([](arvosim::CArvo2FirmwareDownload& f) {
        f.LoseBlocks(1);
        return 0;
    });
    // The only block is also the last, so the run reports success although the simulator dropped
    // it.
    EXPECT_TRUE(SendProgram({{"P_A", 0x10000, Pattern(100)}}));
    EXPECT_EQ(Firmware([](auto& f) { return f.CounterReads(); }), 0u);
}

TEST_F(Arvo2StepsOnSim, AShortConfirmShortensTheNextSegmentsAndNoneOrTooManyFail)
{
    // The first case adds up like this: 10 of 104 bytes are taken, 94 are left, and nine segments
    // of 10 and one of 4 carry them. In the last case the second segment offers 10 bytes and is
    // answered with 20.
    const struct {
        const char* name;
        std::initializer_list<uint8_t> confirms;
        bool result;
        std::vector<uint8_t> segments;
    } cases[] = {
        // 104 record bytes: 10 of the first 63 taken, then at most 10 a segment.
        {"short", {10}, true, {63, 10, 10, 10, 10, 10, 10, 10, 10, 10, 4}},
        {"none", {0}, false, {63}},
        {"more than offered", {10, 20}, false, {63, 10}},
    };
    for (const auto& c : cases) {
        Start(0x2101);  // a single attempt
        Firmware([&](arvosim::CArvo2FirmwareDownload& f) {
            f.ConfirmSegments(c.confirms);
            return 0;
        });
        EXPECT_EQ(SendProgram({{"P_A", 0x10000, Pattern(100)}}), c.result) << c.name;
        EXPECT_EQ(Firmware([](auto& f) { return f.SegmentSizes(); }), c.segments) << c.name;
    }
}

TEST_F(Arvo2StepsOnSim, AStoppedRunSendsNothingMore)
{
    Start(0x2126);
    // Cleared only after Start, so the download is initialized and it is the program block that
    // meets the stopped run.
    m_running = 0;
    EXPECT_FALSE(SendProgram({{"P_A", 0x10000, Pattern(100)}}));
    EXPECT_EQ(Firmware([](auto& f) { return f.BlockStarts(); }), 0u);
    EXPECT_EQ(LastResult(), "Download Initialized") << "no result for a step that found the run stopped";
}

TEST_F(Arvo2StepsOnSim, IdentityComesFromTheRunningFirmwareOrFromIdentityAndDownloadObject)
{
    // Both sources are given the same number and version. The identity object packs two values
    // into one entry: 0x62200003 is hardware 0x6220 with number 3, and 0x21260004 is software
    // 0x2126 with version 4.
    Device([](arvosim::CArvo2Device& d) {
        d.Dictionary().Set(0x1018, 2, 0x62200003);
        d.Dictionary().Set(0x1018, 3, 0x21260004);
        d.Dictionary().Set(0x2003, 3, 3);
        d.Dictionary().Set(0x2003, 4, 4);
        return 0;
    });
    // The same expectations hold for both ways of reading, so a caller need not know which source
    // answered.
    for (const bool recovery : {false, true}) {
        uint16_t software = 0, hardware = 0, number = 0, version = 0;
        ASSERT_TRUE(m_steps.ReadDeviceVersion(recovery, software, hardware, number, version)) << recovery;
        EXPECT_EQ(software, 0x2126) << recovery;
        EXPECT_EQ(hardware, 0x6220) << recovery;
        EXPECT_EQ(number, 3) << recovery;
        EXPECT_EQ(version, 4) << recovery;
        uint64_t serial = 0;
        ASSERT_TRUE(m_steps.ReadSerialNumber(recovery, serial)) << recovery;
        EXPECT_EQ(serial, 0x0807060504030201u) << recovery;
        EXPECT_FALSE(m_steps.SerialNumberDiffers(serial, recovery)) << recovery;
        EXPECT_TRUE(m_steps.SerialNumberDiffers(serial + 1, recovery)) << recovery;
    }
}

TEST_F(Arvo2StepsOnSim, TheProgramBlockNeedsTheBootCodeChecksumAndItsVersionSection)
{
    // Each call puts a new image into m_steps. Section lists built from the former image must not
    // be used after it.
    const auto load = [&](const std::vector<SCoffSection>& sections, const std::vector<SCoffSymbol>& symbols) {
        const std::string bytes = BuildCoffImage(sections, symbols);
        CMemFile file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return m_steps.LoadCodeImage(&file);
    };
    // Without a boot code file the boot block comes from the code image.
    const std::vector<SCoffSymbol> symbols = {{"_B_BootCode_Start", 0x8000}, {"_B_BootCode_End", 0x8004}};
    ASSERT_TRUE(load({{"B_BootCode", 0x8000, Pattern(8)}, {"B_BootCode_CRC", 0x8004, {0, 0}},
                      {"P_BootCode_Version", 0xF000, {0, 0}}, {"P_Code", 0x10000, Pattern(8)}},
                     symbols));
    CoffSectionRefs boot;
    CoffSectionRefs program;
    ASSERT_TRUE(m_steps.BuildBootBlock(boot));
    ASSERT_TRUE(m_steps.BuildProgramBlock(program));
    // The checks below take the checksum as boot[1] and the version as program[0], so both sizes
    // are made sure of first.
    ASSERT_EQ(boot.size(), 2u);
    ASSERT_EQ(program.size(), 2u);
    const uint8_t* crc = nullptr;
    const uint8_t* version = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(boot[1]->GetData(crc, length));
    ASSERT_TRUE(program[0]->GetData(version, length));
    uint16_t expected = 0;
    // The range ends before 0x8004, where the checksum itself is stored, so the word never enters
    // its own calculation.
    ASSERT_TRUE(CArvo2FirmwareDownloadSteps::RangeChecksum(boot, 0x8000, 0x8004, expected));
    EXPECT_EQ(crc[0] | (crc[1] << 8), expected);
    EXPECT_EQ(version[0] | (version[1] << 8), expected) << "the boot code version copies the checksum";
    Device([&](arvosim::CArvo2Device& d) {
        d.Dictionary().Set(0x2003, 5, expected);
        return 0;
    });
    EXPECT_TRUE(m_steps.IsBootCodeCurrent(false));
    Device([&](arvosim::CArvo2Device& d) {
        // Only the device's value changes between the two checks, so the different answer comes
        // from the 0 alone.
        d.Dictionary().Set(0x2003, 5, 0);
        return 0;
    });
    EXPECT_FALSE(m_steps.IsBootCodeCurrent(false)) << "a checksum of 0 always takes the boot block";

    // Each image lacks one of the two sections the version copy needs: the place to write to, or
    // the checksum to take.
    const struct {
        const char* name;
        std::vector<SCoffSection> sections;
    } failing[] = {
        {"no version section", {{"B_BootCode_CRC", 0x8004, {0, 0}}, {"P_Code", 0x10000, Pattern(8)}}},
        {"no boot code checksum", {{"P_BootCode_Version", 0xF000, {0, 0}}, {"P_Code", 0x10000, Pattern(8)}}},
    };
    for (const auto& c : failing) {
        ASSERT_TRUE(load(c.sections, symbols)) << c.name;
        CoffSectionRefs list;
        EXPECT_FALSE(m_steps.BuildProgramBlock(list)) << c.name;
        // A failed build hands back no sections, so a caller cannot send half a block.
        EXPECT_TRUE(list.empty()) << c.name;
        EXPECT_EQ(LastResult(), "Failed Processing Program Block") << c.name;
    }
    // A checksum whose range symbols are missing fails its block.
    ASSERT_TRUE(load({{"B_BootCode_CRC", 0x8004, {0, 0}}}, {}));
    CoffSectionRefs list;
    // The checksum section is present, but without the start and end symbols there is no range to
    // calculate it over.
    EXPECT_FALSE(m_steps.BuildBootBlock(list));
    EXPECT_EQ(LastResult(), "Failed processing Boot Block");
}

}  // namespace
}  // namespace arvo::test
