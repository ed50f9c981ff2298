// tests/description/QorDragDropTest.cpp
// An object entry offers itself to a drag under "ObjectEntry" with a one-byte archive.

#include "dictionary/QorDragDrop.h"
#include "platform/UiHook.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(QorDragDrop, TheDragCarriesTheFormatAndOneByteAndAlwaysSucceeds)
{
    CQorDragDrop entry;
    EXPECT_TRUE(entry.StartDrag());  // nowhere to drop: ends at once
    std::string format;
    std::vector<uint8_t> data;
    const DragSourceHandler previous = SetDragSourceHandler([&](const std::string& f, const std::vector<uint8_t>& d) {
        format = f;
        data = d;
    });
    EXPECT_TRUE(entry.StartDrag());
    SetDragSourceHandler(previous);
    EXPECT_EQ(format, "ObjectEntry");
    EXPECT_EQ(data, std::vector<uint8_t>{1});
}

}  // namespace
}  // namespace arvo
