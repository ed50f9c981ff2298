// tests/platform/RegistryTest.cpp
#include "platform/Registry.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace arvo;
namespace fs = std::filesystem;

namespace {

// Also serves to reopen a key: creating a path that exists keeps its values, which later tests
// rely on. It uses EXPECT because ASSERT needs a function returning void, so after a failure the
// caller still gets a key, and its own checks have to catch that.
CRegistryKey CreateUserKey(const std::string& path)
{
    CRegistryKey key;
    EXPECT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, path, key), RegistryStatus::Ok);
    return key;
}

// Binary mode keeps each byte, so results can be compared exactly. A file that cannot be opened
// reads as an empty string.
std::string RegistryReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t ModeOf(const std::string& path)
{
    // lstat describes a link itself and not its target. Zero-initialising makes the mode 0 if the
    // call fails.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

}  // namespace

TEST(Registry, EveryValueTypeRoundTripsThroughTheStore)
{
    test::CScopedTempRegistry registry;
    const CRegistryKey key = CreateUserKey("Software\\Test");
    ASSERT_EQ(key.SetString("Text", std::string("a\0b", 3)), RegistryStatus::Ok);
    ASSERT_EQ(key.SetDword("Number", 0x89ABCDEF), RegistryStatus::Ok);
    // 0x25 is the percent sign and 0x0A a line break, both of which mean something in the hive's
    // text form, so they must be escaped or encoded on the way to disk.
    ASSERT_EQ(key.SetBinary("Bytes", {0x00, 0xFF, 0x25, 0x0A}), RegistryStatus::Ok);
    ASSERT_EQ(key.SetString("", "default value"), RegistryStatus::Ok);

    CRegistryKey reopened;
    // Opened through a second key and in other letter case, so this tests the stored data and the
    // case-insensitive lookup together.
    ASSERT_EQ(CRegistryKey::Open(RegistryHive::CurrentUser, "software\\TEST", reopened), RegistryStatus::Ok);
    std::string text;
    uint32_t number = 0;
    RegistryValue bytes;
    EXPECT_EQ(reopened.GetString("text", text), RegistryStatus::Ok);
    EXPECT_EQ(text, std::string("a\0b", 3));
    EXPECT_EQ(reopened.GetDword("NUMBER", number), RegistryStatus::Ok);
    EXPECT_EQ(number, 0x89ABCDEFu);
    EXPECT_EQ(reopened.QueryValue("bytes", bytes), RegistryStatus::Ok);
    EXPECT_EQ(bytes.type, RegistryValueType::Binary);
    EXPECT_EQ(bytes.data, (std::vector<uint8_t>{0x00, 0xFF, 0x25, 0x0A}));
    EXPECT_EQ(reopened.GetString("", text), RegistryStatus::Ok);
    EXPECT_EQ(text, "default value");
}

TEST(Registry, NamesKeepTheirFirstSpellingAndListInCaseInsensitiveOrder)
{
    test::CScopedTempRegistry registry;
    const CRegistryKey key = CreateUserKey("Root");
    // "alpha" meets the existing "Alpha" and opens it, so four calls leave three keys and the
    // first spelling stays.
    for (const char* name : {"beta", "Alpha", "GAMMA", "alpha"}) {
        CRegistryKey sub;
        ASSERT_EQ(key.CreateSubKey(name, sub), RegistryStatus::Ok);
    }
    ASSERT_EQ(key.SetDword("Zed", 1), RegistryStatus::Ok);
    ASSERT_EQ(key.SetDword("ace", 2), RegistryStatus::Ok);
    // Replaces the number stored under "ace" but not the spelling of the name.
    ASSERT_EQ(key.SetDword("ACE", 3), RegistryStatus::Ok);

    std::vector<std::string> names;
    ASSERT_EQ(key.EnumSubKeys(names), RegistryStatus::Ok);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "GAMMA"}));
    ASSERT_EQ(key.EnumValues(names), RegistryStatus::Ok);
    // Plain byte order would put "Zed" first, since capitals sort before small letters.
    EXPECT_EQ(names, (std::vector<std::string>{"ace", "Zed"}));
    uint32_t number = 0;
    EXPECT_EQ(key.GetDword("Ace", number), RegistryStatus::Ok);
    EXPECT_EQ(number, 3u);
}

TEST(Registry, AMissingValueIsToldApartFromOtherFailures)
{
    test::CScopedTempRegistry registry;
    const CRegistryKey key = CreateUserKey("Root\\Child");
    ASSERT_EQ(key.SetString("Text", "x"), RegistryStatus::Ok);
    std::string text;
    uint32_t number = 0;
    CRegistryKey missing;

    EXPECT_EQ(key.GetString("Absent", text), RegistryStatus::NotFound);
    // The value exists but holds a string, which must not look like a missing one.
    EXPECT_EQ(key.GetDword("Text", number), RegistryStatus::WrongType);
    EXPECT_EQ(CRegistryKey::Open(RegistryHive::CurrentUser, "Root\\Nothing", missing), RegistryStatus::NotFound);
    EXPECT_EQ(CRegistryKey().GetString("Text", text), RegistryStatus::NotOpen);

    const CRegistryKey root = CreateUserKey("Root");
    ASSERT_EQ(root.DeleteSubKey("Child", false), RegistryStatus::Ok);
    // The handle was opened before the deletion. It reports that its key is gone, not that a value
    // is missing, and the write after it must not bring the key back.
    EXPECT_EQ(key.GetString("Text", text), RegistryStatus::KeyDeleted);
    EXPECT_EQ(key.SetString("Text", "y"), RegistryStatus::KeyDeleted);
}

TEST(Registry, DeletingAKeyWithSubkeysIsRefusedUnlessRecursive)
{
    test::CScopedTempRegistry registry;
    const CRegistryKey root = CreateUserKey("Root");
    const CRegistryKey tree = CreateUserKey("Root\\Tree\\Level1\\Level2");
    // Shares the beginning of its name with "Tree", so a deletion that matched paths by their
    // leading characters would take it along.
    const CRegistryKey sibling = CreateUserKey("Root\\TreeSibling");
    ASSERT_EQ(CreateUserKey("Root\\Tree").SetDword("Kept", 7), RegistryStatus::Ok);
    ASSERT_EQ(sibling.SetDword("Value", 1), RegistryStatus::Ok);

    EXPECT_EQ(root.DeleteSubKey("Tree", false), RegistryStatus::HasSubKeys);
    uint32_t number = 0;
    // The refused deletion must have removed nothing, neither the value in the key nor the levels
    // below it.
    EXPECT_EQ(CreateUserKey("Root\\Tree").GetDword("Kept", number), RegistryStatus::Ok);
    EXPECT_EQ(tree.SetDword("Still", 1), RegistryStatus::Ok);

    EXPECT_EQ(root.DeleteSubKey("tree", true), RegistryStatus::Ok);
    std::vector<std::string> names;
    ASSERT_EQ(root.EnumSubKeys(names), RegistryStatus::Ok);
    EXPECT_EQ(names, std::vector<std::string>{"TreeSibling"});
    EXPECT_EQ(sibling.GetDword("Value", number), RegistryStatus::Ok);
    EXPECT_EQ(root.DeleteSubKey("Tree", true), RegistryStatus::NotFound);
}

TEST(Registry, NamesFromOutsideNeverLeaveTheStore)
{
    test::CScopedTempRegistry registry;
    const std::vector<std::string> hostile = {"..\\..\\..\\etc", "../../escape", ".", "..", "/abs/path", "a b%20c\nd"};
    for (const std::string& name : hostile) {
        CRegistryKey key;
        // Each name serves here as part of a key path, where a backslash separates levels, and
        // below as the name of a value, where it is kept whole.
        ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, "Software\\" + name, key), RegistryStatus::Ok)
            << name;
        ASSERT_EQ(key.SetString(name, "stored"), RegistryStatus::Ok) << name;
        std::string text;
        EXPECT_EQ(key.GetString(name, text), RegistryStatus::Ok) << name;
        EXPECT_EQ(text, "stored");
    }
    // The folder holds the store and nothing else; the store holds only the hive's own files.
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(registry.Folder())) {
        entries.push_back(fs::relative(entry.path(), registry.Folder()).string());
    }
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"store", "store/current-user.reg", "store/current-user.reg.lock"}));
    // "." and ".." are plain names: "Software\.." is a key of its own, not Software's parent.
    std::vector<std::string> names;
    ASSERT_EQ(CreateUserKey("Software").EnumSubKeys(names), RegistryStatus::Ok);
    EXPECT_NE(std::find(names.begin(), names.end(), ".."), names.end());
}

TEST(Registry, StoreIsPrivateToItsOwner)
{
    test::CScopedTempRegistry registry;
    ASSERT_EQ(CreateUserKey("Key").SetDword("Value", 1), RegistryStatus::Ok);
    EXPECT_EQ(ModeOf(registry.StoreDir()), 0700u);
    EXPECT_EQ(ModeOf(registry.StoreDir() + "/current-user.reg"), 0600u);
}

TEST(Registry, MachineHiveIsReadOnly)
{
    test::CScopedTempRegistry registry;
    CRegistryKey key;
    // The failure is NotFound and not AccessDenied, and key stays closed.
    EXPECT_EQ(CRegistryKey::Create(RegistryHive::LocalMachine, "Software\\Test", key), RegistryStatus::NotFound);
    EXPECT_FALSE(key.IsOpen());
    // The root itself can be opened, which gives the test a valid key on which a write is refused.
    ASSERT_EQ(CRegistryKey::Open(RegistryHive::LocalMachine, "", key), RegistryStatus::Ok);
    EXPECT_EQ(key.SetDword("Value", 1), RegistryStatus::AccessDenied);
    EXPECT_FALSE(fs::exists(registry.StoreDir() + "/local-machine.reg"));
}

TEST(Registry, AMalformedHiveIsReportedAndLeftAsItIs)
{
    test::CScopedTempRegistry registry;
    ASSERT_EQ(CreateUserKey("Key").SetDword("Value", 1), RegistryStatus::Ok);
    const std::string hivePath = registry.StoreDir() + "/current-user.reg";
    // Each text breaks the form at another place: the first line, a value line, an escape that is
    // not hexadecimal, and a line of unknown kind.
    for (const std::string& broken :
         {std::string("NotARegistry 9\n"), std::string("ArvoRegistry 1\nK \\=a\\\nV =x 4 =0\n"),
          std::string("ArvoRegistry 1\nK \\=a%zz\\\n"), std::string("ArvoRegistry 1\nQ\n")}) {
        {
            // The temporary stream closes at the end of the statement, so the whole text is in the
            // file before the hive is opened.
            std::ofstream(hivePath, std::ios::trunc) << broken;
        }
        CRegistryKey key;
        EXPECT_EQ(CRegistryKey::Open(RegistryHive::CurrentUser, "Key", key), RegistryStatus::Corrupt) << broken;
        EXPECT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, "Other", key), RegistryStatus::Corrupt) << broken;
        // Create must fail as well and leave the bytes alone; starting over with an empty hive
        // would destroy what might still be recovered by hand.
        EXPECT_EQ(RegistryReadFile(hivePath), broken);
    }
}

TEST(Registry, AHiveNestedTooDeeplyIsReportedAndLeftAsItIs)
{
    test::CScopedTempRegistry registry;
    ASSERT_EQ(CreateUserKey("Key").SetDword("Value", 1), RegistryStatus::Ok);
    const std::string hivePath = registry.StoreDir() + "/current-user.reg";
    std::string keyLine = "K \\";
    // Deep enough that walking the tree one call per level would overflow the stack.
    for (int level = 0; level < 200000; ++level)
        keyLine += "=a\\";
    // The first line is a valid one, so the depth is the only reason for the refusal.
    const std::string deep = "ArvoRegistry 1\n" + keyLine + "\n";
    {
        std::ofstream(hivePath, std::ios::trunc) << deep;
    }

    CRegistryKey key;
    EXPECT_EQ(CRegistryKey::Open(RegistryHive::CurrentUser, "Key", key), RegistryStatus::Corrupt);
    EXPECT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, "Other", key), RegistryStatus::Corrupt);
    EXPECT_EQ(RegistryReadFile(hivePath), deep);
}

TEST(Registry, KeysNestDownToTheDepthLimitAndNoDeeper)
{
    test::CScopedTempRegistry registry;
    std::string path = "Top";
    // Starts at 1 because "Top" is already the first level: a limit of 4 would give Top\k\k\k.
    for (size_t level = 1; level < CRegistryNode::kMaxKeyDepth; ++level)
        path += "\\k";
    const CRegistryKey deepest = CreateUserKey(path);
    ASSERT_EQ(deepest.SetDword("Value", 7), RegistryStatus::Ok);
    // Taken after the last successful write, to be compared once both attempts to go deeper have
    // failed.
    const std::string stored = RegistryReadFile(registry.StoreDir() + "/current-user.reg");

    CRegistryKey reopened;
    ASSERT_EQ(CRegistryKey::Open(RegistryHive::CurrentUser, path, reopened), RegistryStatus::Ok);
    uint32_t number = 0;
    EXPECT_EQ(reopened.GetDword("Value", number), RegistryStatus::Ok);
    EXPECT_EQ(number, 7u);
    CRegistryKey tooDeep;
    EXPECT_EQ(deepest.CreateSubKey("one more", tooDeep), RegistryStatus::InvalidName);
    // The limit applies to the full path as well as to a step from an open key; neither way may
    // store a part of the path.
    EXPECT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, path + "\\one more", tooDeep),
              RegistryStatus::InvalidName);
    EXPECT_FALSE(tooDeep.IsOpen());
    EXPECT_EQ(RegistryReadFile(registry.StoreDir() + "/current-user.reg"), stored);
}

TEST(Registry, SomethingOtherThanAFileAtTheHiveNameIsRefusedWithoutWaitingOrWritingThroughIt)
{
    // Each plant would catch another mistake: opening a pipe can wait for a writer, /dev/zero
    // never reaches an end, and a link to a real file would let a write through to it.
    const std::function<void(const std::string&, const std::string&)> plants[] = {
        [](const std::string& hive, const std::string&) { ASSERT_EQ(::mkfifo(hive.c_str(), 0600), 0); },
        [](const std::string& hive, const std::string&) { ASSERT_EQ(::symlink("/dev/zero", hive.c_str()), 0); },
        [](const std::string& hive, const std::string& victim) {
            {
                std::ofstream(victim) << "untouched";
            }
            ASSERT_EQ(::symlink(victim.c_str(), hive.c_str()), 0);
        },
    };
    for (const auto& plant : plants) {
        test::CScopedTempRegistry registry;
        // Made while the hive is still a normal file. This creates the store folder and leaves an
        // open key for trying a write later.
        const CRegistryKey key = CreateUserKey("Key");
        const std::string hive = registry.StoreDir() + "/current-user.reg";
        const std::string victim = registry.Folder() + "/victim";
        // The name must be free, as neither mkfifo nor symlink replaces an existing file.
        ASSERT_EQ(::unlink(hive.c_str()), 0);
        plant(hive, victim);

        CRegistryKey opened;
        EXPECT_EQ(CRegistryKey::Open(RegistryHive::CurrentUser, "Key", opened), RegistryStatus::IoError);
        EXPECT_EQ(key.SetDword("Value", 5), RegistryStatus::IoError);
        // The planted object must still be there: a write that swapped a new file into its place
        // would fail here.
        EXPECT_TRUE(fs::is_symlink(hive) || fs::is_fifo(hive));
        // Only the last plant creates the victim, so the other rounds skip this check.
        if (fs::exists(victim)) {
            EXPECT_EQ(RegistryReadFile(victim), "untouched");
        }
    }
}

TEST(Registry, TwoProcessesWritingOneKeyLoseNothing)
{
    test::CScopedTempRegistry registry;
    const CRegistryKey key = CreateUserKey("Shared\\Key");
    constexpr int kWritesPerProcess = 40;
    // Forked after the key was opened, so both processes write through their own copy of one
    // handle.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The prefixes keep the names apart, so a write missing at the end was lost and not replaced
    // by the other process. That would happen if both read the hive, changed it and stored it
    // without taking turns.
    const std::string prefix = child == 0 ? "child" : "parent";
    bool allWritten = true;
    for (int i = 0; i < kWritesPerProcess; ++i) {
        // The compound assignment does not short-circuit, so the remaining writes are still made
        // after one has failed.
        allWritten &= key.SetDword(prefix + std::to_string(i), static_cast<uint32_t>(i)) == RegistryStatus::Ok;
    }
    // The child must leave here without running destructors, since registry is a copy of an object
    // the parent still uses.
    if (child == 0)
        ::_exit(allWritten ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(allWritten);

    std::vector<std::string> names;
    ASSERT_EQ(key.EnumValues(names), RegistryStatus::Ok);
    // 40 writes from each process under distinct names make 80.
    EXPECT_EQ(names.size(), 2u * kWritesPerProcess);
    uint32_t number = 0;
    EXPECT_EQ(key.GetDword("child39", number), RegistryStatus::Ok);
    EXPECT_EQ(number, 39u);
}

TEST(RegistryTree, TextFormRoundTripsAwkwardNamesAndData)
{
    CRegistryNode root;
    // The path is given as separate parts, so a part may itself be a backslash, which a path
    // string would split. The percent sign, the line break and the backslash all have a meaning in
    // the text form.
    CRegistryNode& key = root.FindOrCreate({"with space", "100%", "line\nbreak", "\\"});
    key.SetValue("", RegistryValue{RegistryValueType::String, {}});
    key.SetValue("=%", RegistryValue{RegistryValueType::Binary, {0, 1, 2, 255}});
    CRegistryNode parsed;
    ASSERT_TRUE(parsed.Parse(root.Serialize()));
    // Comparing the two texts covers the whole tree, including parts the lookups below do not
    // touch.
    EXPECT_EQ(parsed.Serialize(), root.Serialize());
    const CRegistryNode* found = parsed.Find({"WITH SPACE", "100%", "line\nbreak", "\\"});
    ASSERT_NE(found, nullptr);
    // Stops the test before the next line would dereference a null pointer.
    ASSERT_NE(found->FindValue("=%"), nullptr);
    EXPECT_EQ(found->FindValue("=%")->data, (std::vector<uint8_t>{0, 1, 2, 255}));
}
