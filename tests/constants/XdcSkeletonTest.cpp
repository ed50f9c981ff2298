// tests/constants/XdcSkeletonTest.cpp
#include "constants/XdcSkeleton.h"

#include "support/XmlLint.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace arvo {
namespace {

using Node = rapidxml::xml_node<>;

// The skeleton parsed in place, as the XDC writer parses its own copy.
class ParsedSkeleton {
public:
    // Copies the constant because the parser writes into the text it reads.
    ParsedSkeleton() : m_text(k_XdcSkeleton.begin(), k_XdcSkeleton.end())
    {
        // rapidxml reads up to a zero character, and a string_view promises none. It has to be
        // added before the parse, since growing the vector afterwards could move the text away
        // from under the nodes.
        m_text.push_back('\0');
        m_document.parse<0>(m_text.data());
    }
    // Null if the root element has another name. Nodes point into this object, so it must outlive
    // every node pointer taken from it.
    const Node* Root() const { return m_document.first_node("ISO15745ProfileContainer"); }

private:
    // Names and values of the parsed nodes point into this buffer; it must not change after the
    // constructor.
    std::vector<char> m_text;
    rapidxml::xml_document<> m_document;
};

// A missing element gives "<missing>" instead of an empty text, so a test that expects "" fails
// when the element itself is gone.
std::string TextOf(const Node* node)
{
    return node == nullptr ? std::string("<missing>") : std::string(node->value(), node->value_size());
}

// Collects the profiles in document order; the tests rely on the device profile being at 0 and the
// communication profile at 1. The root must not be null.
std::vector<const Node*> Profiles(const Node* root)
{
    std::vector<const Node*> profiles;
    for (const Node* profile = root->first_node("ISO15745Profile"); profile != nullptr;
         profile = profile->next_sibling("ISO15745Profile")) {
        profiles.push_back(profile);
    }
    return profiles;
}

// Needs a ProfileHeader in the profile, as the chained lookup dereferences it; only a missing
// ProfileIdentification is turned into "<missing>".
std::string ProfileIdentification(const Node* profile)
{
    return TextOf(profile->first_node("ProfileHeader")->first_node("ProfileIdentification"));
}

TEST(XdcSkeleton, IsExactly4155CharactersOnOneLine)
{
    EXPECT_EQ(k_XdcSkeleton.size(), 4155u);
    EXPECT_EQ(k_XdcSkeleton.find('\n'), std::string_view::npos);
    // A zero inside the text would end the parse there and silently drop the rest.
    EXPECT_EQ(k_XdcSkeleton.find('\0'), std::string_view::npos);
}

TEST(XdcSkeleton, StartsWithTheDeclarationFollowedDirectlyByTheRoot)
{
    EXPECT_TRUE(k_XdcSkeleton.starts_with("<?xml version='1.0'?><ISO15745ProfileContainer xmlns="));
    EXPECT_TRUE(k_XdcSkeleton.ends_with("    </ISO15745Profile></ISO15745ProfileContainer>"));
}

TEST(XdcSkeleton, IsWellFormedXml)
{
    // Without the tool the test counts as skipped, not passed; GTEST_SKIP also returns, so the
    // check below is not reached.
    if (!testing::IsXmllintAvailable()) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    EXPECT_TRUE(testing::IsWellFormedXml(std::string(k_XdcSkeleton)));
}

TEST(XdcSkeleton, HoldsADeviceProfileAndASlaveCommunicationProfile)
{
    ParsedSkeleton skeleton;
    ASSERT_NE(skeleton.Root(), nullptr);
    const std::vector<const Node*> profiles = Profiles(skeleton.Root());
    // Asserted, not expected, because the lines below index both entries.
    ASSERT_EQ(profiles.size(), 2u);

    EXPECT_EQ(strcasecmp(ProfileIdentification(profiles[0]).c_str(), "CAN device profile"), 0);
    // The writer looks for "CAN Comm Net Profile" without regard to case.
    EXPECT_EQ(ProfileIdentification(profiles[1]), "CAN comm net profile");
    EXPECT_EQ(strcasecmp(ProfileIdentification(profiles[1]).c_str(), "CAN Comm Net Profile"), 0);
    const Node* layers = profiles[1]->first_node("ProfileBody")->first_node("ApplicationLayers");
    ASSERT_NE(layers, nullptr);
    // Looks for "slave" anywhere in the attribute, which may name further types. strstr needs a
    // terminated value, which parse<0> provides by writing a zero behind each one.
    EXPECT_NE(std::strstr(layers->first_attribute("communicationEntityType")->value(), "slave"), nullptr);
}

TEST(XdcSkeleton, LeavesThePlacesTheWriterFillsEmpty)
{
    ParsedSkeleton skeleton;
    const std::vector<const Node*> profiles = Profiles(skeleton.Root());
    ASSERT_EQ(profiles.size(), 2u);
    const Node* identity = profiles[0]->first_node("ProfileBody")->first_node("DeviceIdentity");
    ASSERT_NE(identity, nullptr);
    for (const char* name : {"vendorName", "vendorID", "productName", "productID", "orderNumber"}) {
        // An empty text is required, not a missing element: the writer needs the element there to
        // fill it.
        EXPECT_EQ(TextOf(identity->first_node(name)), "") << name;
    }
    EXPECT_EQ(TextOf(identity->first_node("specificationRevision")), "1.0");

    const Node* body = profiles[1]->first_node("ProfileBody");
    const Node* physical = body->first_node("TransportLayers")->first_node("PhysicalLayer");
    ASSERT_NE(physical->first_node("baudRate"), nullptr);
    // first_node() without a name finds a child of any kind, so null means that neither elements
    // nor text are inside.
    EXPECT_EQ(physical->first_node("baudRate")->first_node(), nullptr);
    const Node* objects = body->first_node("ApplicationLayers")->first_node("CANopenObjectList");
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->first_node(), nullptr);
    const Node* commissioning = body->first_node("NetworkManagement")->first_node("deviceCommissioning");
    ASSERT_NE(commissioning, nullptr);
    // An empty xmlns takes the element out of the default namespace that the root declares, so it
    // is part of the content and not a leftover blank.
    EXPECT_STREQ(commissioning->first_attribute("xmlns")->value(), "");
    EXPECT_STREQ(commissioning->first_attribute("CANopenManager")->value(), "FALSE");
}

TEST(XdcSkeleton, WritesTheVendorIdentifierAsEightUpperCaseHexDigits)
{
    ParsedSkeleton skeleton;
    const std::vector<const Node*> profiles = Profiles(skeleton.Root());
    ASSERT_EQ(profiles.size(), 2u);
    const std::string vendor = TextOf(profiles[1]
                                          ->first_node("ProfileBody")
                                          ->first_node("ApplicationLayers")
                                          ->first_node("identity")
                                          ->first_node("vendorID"));
    // Two characters for "0x" plus eight digits. The assert also keeps begin() + 2 below within
    // the text.
    ASSERT_EQ(vendor.size(), 10u);
    EXPECT_TRUE(vendor.starts_with("0x"));
    // Only upper-case letters pass: "0x0000001A" would, "0x0000001a" would not.
    EXPECT_TRUE(std::all_of(vendor.begin() + 2, vendor.end(),
                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }));
}

}  // namespace
}  // namespace arvo
