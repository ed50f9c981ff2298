// tests/firmware/FlashFilePackageTest.cpp
#include "firmware/flash/FlashFile.h"

#include "firmware/FirmwareFixtures.h"
#include "platform/MemFile.h"
#include "support/NiosPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t k_FlashFilePackageKey[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                               0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};

bool FlashFilePackageLoadFixture(CFlashFile& file, const std::string& name, bool decipher = false)
{
    const Bytes bytes = test::ReadFixtureBytes(name);
    CMemFile stream(bytes.data(), bytes.size());
    return file.Load(&stream, decipher);
}

Bytes BytesAt(const CFlashFile& file, uint32_t address, uint32_t count)
{
    Bytes bytes(count);
    EXPECT_TRUE(file.GetSectionList().ReadBytes(address, bytes.data(), count));
    return bytes;
}

std::vector<uint32_t> RecordLengths(const CFlashImage& image)
{
    std::vector<uint32_t> lengths;
    for (const auto& record : dynamic_cast<const CFlashNiosImage&>(image).GetRecords()) {
        lengths.push_back(record->GetLength());
        EXPECT_EQ(record->GetData().size(), record->GetLength());
    }
    return lengths;
}

TEST(FlashFilePackage, MalformedPackagesFailAtOnce)
{
    // Empty QSD: its nested file stores as 8 bytes, not 0; unknown tag: the count no longer
    // matches; huge count or content: refused before anything is allocated.
    for (const char* name :
         {"bad_empty_qsd.qsd", "bad_unknown_tag.qsd", "bad_huge_count.qsd", "bad_huge_content.qsd"}) {
        CFlashFile file;
        EXPECT_FALSE(FlashFilePackageLoadFixture(file, name)) << name;
        EXPECT_EQ(file.GetSectionList().GetCount(), 0u) << name;
    }
    CFlashFile file;
    ASSERT_FALSE(FlashFilePackageLoadFixture(file, "bad_empty_qsd.qsd"));
    ASSERT_EQ(file.GetImages().size(), 1u);  // read, but not laid out
    CFlashFile* nested = nullptr;
    ASSERT_TRUE(file.FindQsdImage(1, nested));
    EXPECT_EQ(nested->GetSectionList().GetCount(), 0u);
}

TEST(FlashFilePackage, NestingIsBoundedSoThatNoStreamRecursesWithoutEnd)
{
    CFlashFile deep;
    ASSERT_TRUE(FlashFilePackageLoadFixture(deep, "nested_depth_4.qsd"));
    CMemFile stored;
    ASSERT_TRUE(deep.Store(&stored));
    EXPECT_EQ(stored.GetBytes(), test::ReadFixtureBytes("nested_depth_4.qsd"));
    CFlashFile deeper;
    EXPECT_FALSE(FlashFilePackageLoadFixture(deeper, "nested_depth_6.qsd"));
}

TEST(FlashFilePackage, NiosRecordsAndTheirTerminator)
{
    CFlashFile file;
    ASSERT_TRUE(FlashFilePackageLoadFixture(file, "nios_twelve.qsd"));
    ASSERT_EQ(file.GetImages().size(), 1u);
    EXPECT_EQ(RecordLengths(*file.GetImages()[0]), (std::vector<uint32_t>{12, 0}));

    // A record claiming 16 of the 12 bytes left is dropped, and the next image is still read
    // from where the Nios content ends.
    CFlashFile dropped;
    ASSERT_TRUE(FlashFilePackageLoadFixture(dropped, "nios_dropped.qsd"));
    ASSERT_EQ(dropped.GetImages().size(), 2u);
    EXPECT_EQ(RecordLengths(*dropped.GetImages()[0]), (std::vector<uint32_t>{0}));
    const auto& fpga = dynamic_cast<const CFlashFpgaImage&>(*dropped.GetImages()[1]);
    ASSERT_EQ(fpga.GetData().size(), 40u);
    EXPECT_EQ(fpga.GetData()[39], 39);
    EXPECT_EQ(BytesAt(dropped, 0x2000, 4), (Bytes{'F', 'P', 'G', 'A'}));
}

TEST(FlashFilePackage, ImagesAreLaidOutAtTheirAddresses)
{
    CFlashFile file;
    ASSERT_TRUE(FlashFilePackageLoadFixture(file, "nios_layout.qsd"));
    EXPECT_EQ(file.GetSectionList().GetStartAddress(), 0x1000u);
    EXPECT_EQ(file.GetSectionList().GetLength(), 48u + 8 + 4 + 8);
    ASSERT_EQ(file.GetSectionList().GetCount(), 1u);
    const CFlashSection& memory = *file.GetSectionList().GetAt(0);
    EXPECT_EQ(memory.GetName(), "GapSection");
    EXPECT_EQ(memory.GetGapFlag(), 1u);
    EXPECT_EQ(BytesAt(file, 0x1000, 4), (Bytes{'N', 'I', 'O', 'S'}));
    EXPECT_EQ(BytesAt(file, 0x1030, 8), (Bytes{4, 0, 0, 0, 0x20, 0, 0, 0}));
    EXPECT_EQ(BytesAt(file, 0x1038, 4), (Bytes{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(BytesAt(file, 0x103C, 8), Bytes(8, 0));

    // QSD images go at the memory image's length: the first at 0, the next right behind it.
    CFlashFile package;
    ASSERT_TRUE(FlashFilePackageLoadFixture(package, "package_crc16.qsd"));
    const uint32_t firstLength = package.GetImages()[0]->GetContentLength();
    EXPECT_EQ(package.GetSectionList().GetStartAddress(), 0u);
    EXPECT_EQ(BytesAt(package, 0, 4), (Bytes{'Q', 'S', 'D', ' '}));
    EXPECT_EQ(BytesAt(package, 48, 2), (Bytes{5, 0}));  // the nested stream's format
    EXPECT_EQ(BytesAt(package, 48 + firstLength, 4), (Bytes{'Q', 'S', 'D', 'C'}));
    EXPECT_EQ(BytesAt(package, 96 + firstLength, 2), (Bytes{2, 0}));
}

// A load address far from the others leaves a hole that costs no memory: the section keeps only
// the bytes of its images until someone reads the erased ones, and the package stores back as read.
TEST(FlashFilePackage, FarApartImagesKeepTheirSectionSparse)
{
    Bytes bytes = test::ReadFixtureBytes("package_crc16.qsd");
    const auto tag = std::search(bytes.begin(), bytes.end(), std::begin("FPGA"), std::end("FPGA") - 1);
    ASSERT_NE(tag, bytes.end());
    const size_t loadField = static_cast<size_t>(tag - bytes.begin()) - 4;
    const uint32_t farAddress = 0x0FFFFF00;
    for (size_t i = 0; i < 4; ++i)
        bytes[loadField + i] = static_cast<uint8_t>(farAddress >> (8 * i));
    CMemFile stream(bytes.data(), bytes.size());
    CFlashFile file;
    ASSERT_TRUE(file.Load(&stream));
    ASSERT_EQ(file.GetSectionList().GetCount(), 1u);
    const CFlashSection& memory = *file.GetSectionList().GetAt(0);
    EXPECT_TRUE(memory.IsSparse());
    EXPECT_EQ(memory.GetDataLength(), farAddress + 48 + 33);
    size_t held = 0;
    for (const auto& [offset, run] : memory.GetDataRuns().GetRuns())
        held += run.size();
    EXPECT_LT(held, bytes.size());
    ASSERT_FALSE(memory.GetDataRuns().IsEmpty());
    const auto& [lastOffset, last] = *memory.GetDataRuns().GetRuns().rbegin();
    EXPECT_EQ(lastOffset, farAddress);
    EXPECT_EQ(Bytes(last.begin(), last.begin() + 4), (Bytes{'F', 'P', 'G', 'A'}));

    CMemFile stored;
    ASSERT_TRUE(file.Store(&stored));
    EXPECT_TRUE(file.GetSectionList().GetAt(0)->IsSparse()) << "storing reads no erased byte";
    CFlashFile again;
    CMemFile storedStream(stored.GetBytes().data(), stored.GetBytes().size());
    ASSERT_TRUE(again.Load(&storedStream));
    CMemFile storedAgain;
    ASSERT_TRUE(again.Store(&storedAgain));
    EXPECT_EQ(storedAgain.GetBytes(), stored.GetBytes());
}

// Overlaying one package of far-apart images on another, as a bootloader merges nested images,
// copies the runs and erases the holes without filling them: the merged file stays sparse and
// stores as the overlaid package does.
TEST(FlashFilePackage, FarApartImagesMergeAndStoreOnTheirRuns)
{
    const auto load = [](CFlashFile& file, const Bytes& bytes) {
        CMemFile stream(bytes.data(), bytes.size());
        return file.Load(&stream);
    };
    const Bytes mergedInto = test::NiosPackage({{0x10, 1, Bytes(18, 0xA1)}, {0x0FFFFF00, 2, Bytes(18, 0xA2)}});
    const Bytes overlay = test::NiosPackage({{0x10, 1, Bytes(18, 0xB1)}, {0x0FFFFF00, 2, Bytes(18, 0xB2)}});
    CFlashFile target;
    CFlashFile source;
    ASSERT_TRUE(load(target, mergedInto));
    ASSERT_TRUE(load(source, overlay));
    bool changed = false;
    ASSERT_TRUE(target.MergeFrom(&source, 3, changed));
    EXPECT_TRUE(changed);
    ASSERT_EQ(target.GetSectionList().GetCount(), 1u);
    EXPECT_TRUE(target.GetSectionList().GetAt(0)->IsSparse());
    EXPECT_TRUE(source.GetSectionList().GetAt(0)->IsSparse());
    EXPECT_EQ(BytesAt(target, 0x0FFFFF00 + 56, 4), Bytes(4, 0xB2));
    CMemFile stored;
    ASSERT_TRUE(target.Store(&stored));
    EXPECT_TRUE(target.GetSectionList().GetAt(0)->IsSparse());
    CMemFile storedOverlay;
    ASSERT_TRUE(source.Store(&storedOverlay));
    EXPECT_EQ(stored.GetBytes(), storedOverlay.GetBytes());
    EXPECT_EQ(stored.GetLength(), overlay.size());
}

TEST(FlashFilePackage, FindQsdImageTakesTheFirstImageOfTheNumber)
{
    CFlashFile file;
    ASSERT_TRUE(FlashFilePackageLoadFixture(file, "package_crc16.qsd"));
    CFlashFile* nested = nullptr;
    ASSERT_TRUE(file.FindQsdImage(0x10101, nested));
    EXPECT_EQ(nested->GetApplicationValue1(), 1u);
    EXPECT_EQ(nested->GetSectionList().GetCount(), 2u);
    ASSERT_TRUE(file.FindQsdImage(0x10201, nested));
    EXPECT_EQ(nested->GetSectionList().GetAt(0)->GetName(), "B_Boot");
    EXPECT_FALSE(file.FindQsdImage(0x20001, nested));  // a Nios image
    EXPECT_FALSE(file.FindQsdImage(0x99, nested));

    CFlashFile shadowed;
    ASSERT_TRUE(FlashFilePackageLoadFixture(shadowed, "first_match.qsd"));
    ASSERT_EQ(shadowed.GetImages().size(), 2u);
    EXPECT_FALSE(shadowed.FindQsdImage(5, nested));  // the FPGA image of number 5 comes first
}

TEST(FlashFilePackage, NiosRecordsAreCipheredOnlyToTheirOwnLength)
{
    CFlashFile file;
    ASSERT_TRUE(FlashFilePackageLoadFixture(file, "nios_sixteen.qsd"));
    file.SetKey(k_FlashFilePackageKey);
    CMemFile enciphered;
    ASSERT_TRUE(file.Store(&enciphered, false, false, true));
    file.SetKey(nullptr);
    const Bytes plain = test::ReadFixtureBytes("nios_sixteen.qsd");
    ASSERT_EQ(enciphered.GetBytes().size(), plain.size());
    EXPECT_NE(enciphered.GetBytes(), plain);

    CFlashFile keyed;
    keyed.SetKey(k_FlashFilePackageKey);
    ASSERT_TRUE(keyed.Load(&enciphered, true));
    keyed.SetKey(nullptr);
    CMemFile stored;
    ASSERT_TRUE(keyed.Store(&stored));
    EXPECT_EQ(stored.GetBytes(), plain);

    // Twelve bytes cannot be enciphered to twelve: the write fails rather than sending them plain,
    // and ciphering answers for every image, not only the last one.
    CFlashFile mixed;
    ASSERT_TRUE(FlashFilePackageLoadFixture(mixed, "nios_twelve_then_sixteen.qsd"));
    mixed.SetKey(k_FlashFilePackageKey);
    CMemFile refused;
    EXPECT_FALSE(mixed.Store(&refused, false, false, true));
    EXPECT_FALSE(mixed.CipherNiosImages(0));
    mixed.SetKey(nullptr);
    CFlashFile keyless;
    EXPECT_FALSE(FlashFilePackageLoadFixture(keyless, "nios_sixteen.qsd", true));
}

TEST(FlashFilePackage, CrcFieldsFollowTheSectionListsCrcKind)
{
    // The fixtures carry the CRCs of Python's crc_hqx and crc32: loaded with the other kind,
    // the recomputed fields differ from the stored ones, with the right kind they match.
    const Bytes crc16 = test::ReadFixtureBytes("package_crc16.qsd");
    const Bytes crc32 = test::ReadFixtureBytes("package_crc32.qsd");
    CFlashFile file;
    file.GetSectionList().SetCrcKind(1);
    file.GetSectionList().SelectCrc();
    ASSERT_TRUE(FlashFilePackageLoadFixture(file, "package_crc16.qsd"));
    CMemFile stored;
    ASSERT_TRUE(file.Store(&stored));
    EXPECT_EQ(stored.GetBytes(), crc32);
    EXPECT_NE(crc16, crc32);
}

TEST(FlashFilePackage, DumpWritesEachImageIntoTheFolder)
{
    CFlashFile file;
    ASSERT_TRUE(FlashFilePackageLoadFixture(file, "nios_dropped.qsd"));
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "flash-dump";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& image : file.GetImages())
        EXPECT_TRUE(image->Dump(folder.string()));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].rfind("FlashImage-Fpga-", 0), 0u);
    EXPECT_NE(names[0].find("-0x00002000-0x00000028.bin"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(folder / names[0]), 56u + 40);
    EXPECT_NE(names[2].find("-0x00001000-0x00000014.bin"), std::string::npos);
    EXPECT_NE(names[1].find("-0x00001000-0x00000014-Section-0x00000000-0x00000000.bin"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace arvo
