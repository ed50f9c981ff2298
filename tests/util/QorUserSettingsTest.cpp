// tests/util/QorUserSettingsTest.cpp
#include "support/ScopedTempRegistry.h"
#include "util/QorUserSettings.h"

#include <gtest/gtest.h>

using namespace arvo;

TEST(QorUserSettings, EveryTypeRoundTrips)
{
    // Declared first in each of these tests, so it outlives the settings objects that work on it.
    test::CScopedTempRegistry registry;
    CQorUserSettings settings("Software\\Dravo\\Devices", true);
    ASSERT_TRUE(settings.IsOpen());
    EXPECT_TRUE(settings.SetDword("Count", 42));
    EXPECT_TRUE(settings.SetString("Name", "Drive A"));
    EXPECT_TRUE(settings.SetString("Empty", ""));

    // Opened without creating, and with other letter case in the path and the value names: lookups
    // ignore case, while the enumeration below gives the names as they were first written.
    CQorUserSettings reopened("software\\dravo\\devices", false);
    EXPECT_EQ(reopened.GetDword("count"), 42u);
    EXPECT_EQ(reopened.GetString("NAME"), "Drive A");
    EXPECT_EQ(reopened.GetString("Empty"), "");
    std::vector<std::string> names;
    ASSERT_EQ(reopened.GetKey().EnumValues(names), RegistryStatus::Ok);
    // Sorted by name, not in the order of writing, which was Count, Name, Empty. An empty string
    // is still a stored value and is listed.
    EXPECT_EQ(names, (std::vector<std::string>{"Count", "Empty", "Name"}));
}

TEST(QorUserSettings, FailedReadsGiveTheirNothingValues)
{
    test::CScopedTempRegistry registry;
    CQorUserSettings settings("Key", true);
    ASSERT_TRUE(settings.SetDword("AllOnes", 0xFFFFFFFF));
    ASSERT_TRUE(settings.SetDword("Number", 5));
    ASSERT_TRUE(settings.SetString("Text", "5"));
    // A stored 0xFFFFFFFF cannot be told from a missing value, so a caller that must know the
    // difference cannot rely on GetDword alone.
    EXPECT_EQ(settings.GetDword("AllOnes"), settings.GetDword("Missing"));
    // Types are not converted: the text "5" does not read as the number 5, nor the number as text.
    EXPECT_EQ(settings.GetDword("Text"), 0xFFFFFFFFu);
    EXPECT_EQ(settings.GetString("Number"), "");
    EXPECT_EQ(settings.GetString("Missing"), "");
}

TEST(QorUserSettings, MissingKeyWithoutCreateStaysClosedAndCreatesNothing)
{
    test::CScopedTempRegistry registry;
    CQorUserSettings settings("Absent\\Key", false);
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_FALSE(settings.SetDword("Value", 1));
    EXPECT_FALSE(settings.SetString("Value", "x"));
    EXPECT_FALSE(settings.DeleteSubKey("Any", true));
    EXPECT_TRUE(settings.EnumSubKeys().empty());
    // Asking for creation does not help when the parent is closed or null; the child stays closed
    // as well.
    CQorUserSettings child(&settings, "Child", true);
    EXPECT_FALSE(child.IsOpen());
    CQorUserSettings orphan(nullptr, "Child", true);
    EXPECT_FALSE(orphan.IsOpen());
    CRegistryKey key;
    // Opens the first part of the path, which shows that the failed open did not leave half of
    // "Absent\\Key" behind.
    EXPECT_EQ(CRegistryKey::Open(RegistryHive::CurrentUser, "Absent", key), RegistryStatus::NotFound);
}

TEST(QorUserSettings, RecursiveDeleteRemovesATreeAndNothingOutsideIt)
{
    test::CScopedTempRegistry registry;
    CQorUserSettings root("Root", true);
    CQorUserSettings tree(&root, "Tree", true);
    CQorUserSettings level1(&tree, "Level1", true);
    CQorUserSettings level2(&level1, "Level2", true);
    // The name begins with "Tree", so a delete that matched by prefix would take this key too.
    CQorUserSettings sibling(&root, "Tree2", true);
    ASSERT_TRUE(level2.SetDword("Deep", 3));
    ASSERT_TRUE(tree.SetString("Top", "t"));
    ASSERT_TRUE(sibling.SetDword("Kept", 1));
    ASSERT_TRUE(root.SetDword("RootValue", 2));

    EXPECT_TRUE(root.DeleteSubKey("Tree", true));
    EXPECT_EQ(root.EnumSubKeys(), std::vector<std::string>{"Tree2"});
    EXPECT_EQ(sibling.GetDword("Kept"), 1u);
    EXPECT_EQ(root.GetDword("RootValue"), 2u);
    // level2 still refers to a key that is gone; reading through it gives the failure value.
    EXPECT_EQ(level2.GetDword("Deep"), 0xFFFFFFFFu);
    // The key no longer exists, so a second delete reports failure.
    EXPECT_FALSE(root.DeleteSubKey("Tree", true));
}

TEST(QorUserSettings, RefusedDeleteLeavesKeySubkeysAndValues)
{
    test::CScopedTempRegistry registry;
    CQorUserSettings root("Root", true);
    CQorUserSettings tree(&root, "Tree", true);
    CQorUserSettings leaf(&tree, "Leaf", true);
    ASSERT_TRUE(tree.SetDword("Value", 9));
    // Without the recursive flag a key that has subkeys is refused, and the refusal must come
    // before anything is removed. Leaf has no subkeys, so the same flag is enough for it below.
    EXPECT_FALSE(root.DeleteSubKey("Tree", false));
    EXPECT_EQ(tree.GetDword("Value"), 9u);
    EXPECT_EQ(tree.EnumSubKeys(), std::vector<std::string>{"Leaf"});
    EXPECT_TRUE(tree.DeleteSubKey("Leaf", false));
    EXPECT_TRUE(tree.EnumSubKeys().empty());
}

TEST(QorUserSettings, SubKeySettingsOpenEachSubkey)
{
    test::CScopedTempRegistry registry;
    CQorUserSettings root("Devices", true);
    EXPECT_TRUE(root.GetSubKeySettings().empty());
    for (const char* serial : {"B-2", "a-1"}) {
        CQorUserSettings device(&root, serial, true);
        ASSERT_TRUE(device.SetString("Serial", serial));
    }
    // The devices were closed at the end of their loop rounds, so these are newly opened settings
    // that read from the store.
    const auto devices = root.GetSubKeySettings();
    ASSERT_EQ(devices.size(), 2u);
    // Created second but listed first: the order ignores case. By plain character codes "B-2"
    // would come before "a-1".
    EXPECT_EQ(devices[0]->GetString("Serial"), "a-1");
    EXPECT_EQ(devices[1]->GetString("Serial"), "B-2");
}

TEST(QorUserSettings, KeyNamesWithDotsStayInsideTheStore)
{
    test::CScopedTempRegistry registry;
    CQorUserSettings root("Root", true);
    // The backslash separates keys and the slash does not, so this makes three nested keys named
    // "..", ".." and "../outside". Dots are ordinary characters of a name and do not lead to a
    // parent.
    CQorUserSettings dotted(&root, "..\\..\\../outside", true);
    ASSERT_TRUE(dotted.IsOpen());
    ASSERT_TRUE(dotted.SetDword("Value", 1));
    EXPECT_EQ(dotted.GetKey().GetPath(), "Root\\..\\..\\../outside");
    // Deleting the outermost ".." takes the two keys below it along and leaves Root itself in
    // place.
    EXPECT_TRUE(root.DeleteSubKey("..", true));
    EXPECT_TRUE(root.EnumSubKeys().empty());
    EXPECT_EQ(std::filesystem::directory_iterator(registry.Folder())->path().filename(), "store");
}
