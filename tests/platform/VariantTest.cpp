// The variant's archive form: type code, then the value in its own width, both ways.
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <vector>

namespace arvo {
namespace {

TEST(Variant, ArchivesTypeCodeThenValueInItsOwnWidth)
{
    // Values are little-endian: Int32 -10 is 0xFFFFFFF6 and is stored as F6 FF FF FF after the
    // code 03 00. True takes two bytes with all bits set, not a single 1, and text puts its length
    // in front, here 02 for "mA".
    const struct {
        CVariant value;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {CVariant(), {0x00, 0x00}},
        {CVariant::FromInt8(-1), {0x10, 0x00, 0xFF}},
        {CVariant::FromUInt8(0x80), {0x11, 0x00, 0x80}},
        {CVariant::FromInt16(-2), {0x02, 0x00, 0xFE, 0xFF}},
        {CVariant::FromUInt16(0xBEEF), {0x12, 0x00, 0xEF, 0xBE}},
        {CVariant::FromInt32(-10), {0x03, 0x00, 0xF6, 0xFF, 0xFF, 0xFF}},
        {CVariant::FromUInt32(0x01020304), {0x13, 0x00, 0x04, 0x03, 0x02, 0x01}},
        {CVariant::FromBool(true), {0x0B, 0x00, 0xFF, 0xFF}},
        {CVariant::FromFloat(1.0f), {0x04, 0x00, 0x00, 0x00, 0x80, 0x3F}},
        {CVariant::FromDouble(-2.0), {0x05, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
        {CVariant::FromInt64(-1), {0x14, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {CVariant::FromText("mA"), {0x08, 0x00, 0x02, 'm', 'A'}},
    };
    for (const auto& c : cases) {
        CArchive store;
        c.value.Store(store);
        EXPECT_EQ(store.GetBytes(), c.bytes) << c.value.GetType();
        CArchive load(store.GetBytes());
        EXPECT_EQ(CVariant::Load(load), c.value) << c.value.GetType();
        // An empty buffer shows that Load took exactly the bytes Store wrote; leftovers would
        // shift whatever follows in a longer archive.
        EXPECT_TRUE(load.IsBufferEmpty());
    }
}

TEST(Variant, LoadRefusesAnUnknownTypeAndATruncatedValue)
{
    CArchive unknown(std::vector<uint8_t>{0x0C, 0x00});
    EXPECT_THROW(CVariant::Load(unknown), CArchiveException);
    // The code 05 00 announces a double, which needs eight bytes, but one follows. Load must throw
    // and not return a value made from part of the data.
    CArchive truncated(std::vector<uint8_t>{0x05, 0x00, 0x01});
    EXPECT_THROW(CVariant::Load(truncated), CArchiveException);
}

}  // namespace
}  // namespace arvo
