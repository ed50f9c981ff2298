// tests/description/DeviceIdentityTest.cpp
#include "DescriptionFixtures.h"
#include "description/DeviceIdentity.h"
#include "platform/UiHook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace arvo::test {
namespace {

// Counts the message dialogs shown while it lives (instead of the headless warning line).
class CDialogCounter {
public:
    // Installs a handler that captures this object and keeps the one it replaces. A dialog is
    // answered at once with its default button, so the code under test goes on without a user. As
    // the handler points to this object, the counter must stay where it was built for as long as
    // the handler is set.
    CDialogCounter()
        : m_previous(SetMessageDialogHandler([this](int kind, const MessageDialogText&) {
              ++m_shown;
              return DefaultMessageDialogButton(kind);
          }))
    {}
    // Puts the earlier handler back before the object ends; otherwise a later dialog would count
    // into a counter that no longer exists.
    ~CDialogCounter() { SetMessageDialogHandler(m_previous); }
    int Shown() const { return m_shown; }

private:
    // Declared before m_previous, whose initializer installs the handler: members are initialized
    // in this order, so the count is zero before a dialog can reach it.
    int m_shown = 0;
    MessageDialogHandler m_previous;
};

TEST(EddFileIdentity, ReadsEveryFieldOfTheFixture)
{
    CEddFile reader;
    CDeviceIdentity identity;
    ASSERT_TRUE(BeginOn(reader, ReadFixture("Full.xdd")));
    ASSERT_TRUE(reader.ReadDeviceIdentity(&identity));
    EXPECT_EQ(identity.m_vendorName, "Dravo Test Works");
    EXPECT_EQ(identity.m_deviceFamily.GetLabel(), "Positioning controller");
    EXPECT_EQ(identity.m_deviceFamily.FindLabel("en-TT"), "");  // trimmed: "en" shadows it
    // The text is split after the degree sign because a hexadecimal escape takes in all hex digits
    // that follow. Written in one piece, "\xB0C" would swallow the letter C.
    EXPECT_EQ(identity.m_deviceFamily.GetDescription(),
              "Range 20 \xC2\xB0"
              "C to 40 \xC2\xB0"
              "C");
    EXPECT_EQ(identity.m_productFamily, "ARVO4");
    EXPECT_EQ(identity.m_productName, "ARVO4 50/5");
    EXPECT_EQ(identity.m_productPicture, "pictures/arvo4.png");
    EXPECT_EQ(identity.m_productText.GetLabel(), "Controller with 5 A");
    EXPECT_EQ(identity.m_orderNumber, 16u);
    EXPECT_EQ(identity.m_softwareVersion, 0x0123u);
    EXPECT_EQ(identity.m_hardwareVersion, 2u);
    EXPECT_EQ(identity.m_applicationNumber, 3u);
    EXPECT_EQ(identity.m_applicationVersion, 4u);
    // The cursor is back on "ProfileBody".
    EXPECT_TRUE(reader.HasChild("DeviceManager"));
}

// One row: the XML inside "DeviceIdentity", the numbers expected after reading, and how many
// dialogs the reading may show. A zero means that the field was left at its empty value.
struct IdentityCase {
    const char* name;
    std::string children;
    uint32_t software;
    uint32_t hardware;
    uint32_t applicationNumber;
    uint32_t orderNumber;
    int dialogs;
};

TEST(EddFileIdentity, VersionsAndOrderNumberTable)
{
    // A version that does not read costs one dialog and stays 0, while an unknown or missing type
    // is passed over silently. In the row with five versions the fourth HW entry wins with 4 and
    // the fifth element is no longer looked at, so the application number stays 0. The order
    // number 99999999999 ends at the largest 32-bit value and does not wrap around.
    const IdentityCase cases[] = {
        {"hexadecimal version", R"(<version versionType="SW">0x0123</version>)", 0x0123, 0, 0, 0, 0},
        {"not a number", R"(<version versionType="SW">1.2</version>)", 0, 0, 0, 0, 1},
        {"too large", R"(<version versionType="SW">70000</version>)", 0, 0, 0, 0, 1},
        {"type is case-sensitive", R"(<version versionType="sw">5</version>)", 0, 0, 0, 0, 0},
        {"no type", "<version>5</version>", 0, 0, 0, 0, 0},
        {"later of a type wins", R"(<version versionType="HW">1</version><version versionType="HW">2</version>)", 0, 2,
         0, 0, 0},
        {"only the first four",
         R"(<version versionType="HW">1</version><version versionType="HW">2</version>)"
         R"(<version versionType="HW">3</version><version versionType="HW">4</version>)"
         R"(<version versionType="APPNB">9</version>)",
         0, 4, 0, 0, 0},
        {"#x order number", "<orderNumber>#x10</orderNumber>", 0, 0, 0, 16, 0},
        {"order number beyond 32 bits is cut", "<orderNumber>99999999999</orderNumber>", 0, 0, 0, 0xFFFFFFFFu, 0},
        {"empty identity", "", 0, 0, 0, 0, 0},
    };
    for (const IdentityCase& c : cases) {
        CEddFile reader;
        CDeviceIdentity identity;
        ASSERT_TRUE(BeginOn(reader, InProfileBody("<DeviceIdentity>" + c.children + "</DeviceIdentity>"))) << c.name;
        // Set up after parsing and BeginRead, so only dialogs from reading the identity are
        // counted.
        CDialogCounter dialogs;
        // The result is true in all rows: a bad version spoils its own field, not the identity.
        EXPECT_TRUE(reader.ReadDeviceIdentity(&identity)) << c.name;
        EXPECT_EQ(identity.m_softwareVersion, c.software) << c.name;
        EXPECT_EQ(identity.m_hardwareVersion, c.hardware) << c.name;
        EXPECT_EQ(identity.m_applicationNumber, c.applicationNumber) << c.name;
        EXPECT_EQ(identity.m_orderNumber, c.orderNumber) << c.name;
        EXPECT_EQ(dialogs.Shown(), c.dialogs) << c.name;
    }
}

TEST(EddFileIdentity, WithoutTheElementTheIdentityIsEmptiedAndFalse)
{
    CEddFile reader;
    CDeviceIdentity identity;
    // Filled beforehand with a text, a number and a label, so that the checks below show the old
    // contents being removed even though the element is absent.
    identity.m_vendorName = "before";
    identity.m_softwareVersion = 7;
    identity.m_deviceFamily.AddLabel("en", "before", false);
    ASSERT_TRUE(BeginOn(reader, ReadFixture("BareProfile.xdd")));
    EXPECT_FALSE(reader.ReadDeviceIdentity(&identity));
    EXPECT_EQ(identity.m_vendorName, "");
    EXPECT_EQ(identity.m_softwareVersion, 0u);
    EXPECT_TRUE(identity.m_deviceFamily.Labels().empty());
    EXPECT_FALSE(reader.ReadDeviceIdentity(nullptr));
}

TEST(EddFileIdentity, ABadLabelSetLeavesItsFieldEmpty)
{
    CEddFile reader;
    CDeviceIdentity identity;
    // The first label has no "lang" attribute, which makes its set fail. The product text after it
    // must still be read, and the identity as a whole still counts as read.
    ASSERT_TRUE(BeginOn(reader, InProfileBody(R"(<DeviceIdentity><deviceFamily><label>X</label></deviceFamily>)"
                                              R"(<productText><label lang="en">T</label></productText>)"
                                              "</DeviceIdentity>")));
    EXPECT_TRUE(reader.ReadDeviceIdentity(&identity));
    EXPECT_TRUE(identity.m_deviceFamily.Labels().empty());
    EXPECT_EQ(identity.m_productText.GetLabel(), "T");
}

struct PictureCase {
    const char* picture;
    const char* resolved;  // relative to the folder; null when refused
};

TEST(DeviceIdentity, TheProductPictureResolvesOnlyInsideTheDescriptionFolder)
{
    namespace fs = std::filesystem;
    const char* base = std::getenv("ARVO_TEST_TMP");
    // The folder from the environment is used only if it is set and not empty; otherwise the
    // system's temporary folder serves.
    fs::path parent = base != nullptr && *base != 0 ? base : fs::temp_directory_path();
    fs::create_directories(parent);
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and
    // afterwards the string holds the name of the created folder.
    std::string pattern = (parent / "arvo-description-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Links in the temporary path are resolved first, so the expected paths below hold whether or
    // not the resolver follows links.
    const fs::path folder = fs::canonical(pattern);
    fs::create_directories(folder / "pictures");
    // A link inside the folder that leads to the root. "outside/etc/passwd" looks like a path
    // below the folder and must be refused for where it ends up.
    fs::create_symlink("/", folder / "outside");

    // Backslashes count as separators, both in the accepted and in the refused rows.
    // "pictures/../../arvo4.png" goes one level down and two up, so it ends beside the folder. The
    // pictures themselves are not created: a path resolves without its file being there.
    const PictureCase cases[] = {
        {"pictures/arvo4.png", "pictures/arvo4.png"},
        {"pictures\\arvo4.png", "pictures/arvo4.png"},
        {"./arvo4.png", "arvo4.png"},
        {"", nullptr},
        {"/etc/passwd", nullptr},
        {"../arvo4.png", nullptr},
        {"pictures/../../arvo4.png", nullptr},
        {"..\\arvo4.png", nullptr},
        {"outside/etc/passwd", nullptr},
    };
    for (const PictureCase& c : cases) {
        CDeviceIdentity identity;
        identity.m_productPicture = c.picture;
        // On refusal the output must keep this text; it is written only on success.
        std::string path = "unchanged";
        EXPECT_EQ(identity.ResolveProductPicture(folder.string(), &path), c.resolved != nullptr) << c.picture;
        EXPECT_EQ(path, c.resolved != nullptr ? (folder / c.resolved).string() : "unchanged") << c.picture;
    }
    // remove_all deletes the link to the root as a link and does not follow it.
    fs::remove_all(folder);
}

}  // namespace
}  // namespace arvo::test
