/*
 * Checks how CLabels chooses a text for the selected language, which texts it stores or drops, and
 * what survives an archive. The tests fill a fresh object through AddLabel and read it back
 * through GetLabel, FindLabel or the Labels map. SetLanguage comes before the lookups and before
 * filtered adds, because both depend on the selected language.
 */
#include "description/Labels.h"
#include "platform/Archive.h"
#include "description/ValueTestSupport.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

// The row with an empty text for "de" expects "Speed", so an empty text is passed over like an
// absent one. The last row selects the empty language, whose key is looked up like any other.
struct LookupCase {
    const char* selected;
    std::vector<std::pair<const char*, const char*>> labels;
    const char* expected;
};

TEST(Labels, LookupFallsBackToEnglishThenDefault)
{
    const LookupCase cases[] = {
        {"de", {}, ""},
        {"de", {{"en", "Speed"}, {"de", ""}}, "Speed"},
        {"fr", {{"en-TT", "Tech"}}, "Tech"},
        {"de", {{"de", "Drehzahl"}, {"en", "Speed"}}, "Drehzahl"},
        {"", {{"", "empty key"}}, "empty key"},
    };
    for (const LookupCase& c : cases) {
        CLabels labels;
        labels.SetLanguage(c.selected);
        for (const auto& [language, text] : c.labels) {
            labels.AddLabel(language, text, false);
        }
        EXPECT_EQ(labels.GetLabel(), c.expected) << c.selected;
        EXPECT_EQ(labels.GetDescription(), "");
    }
}

TEST(Labels, OnlyKnownLanguagesAreKept)
{
    CLabels labels;
    labels.SetLanguage("fr");
    // With true as last argument a language outside the selected one and its fallbacks is dropped,
    // yet the call still answers true. The result therefore does not tell whether the text was
    // stored.
    EXPECT_TRUE(labels.AddLabel("de", "Drehzahl", true));
    EXPECT_EQ(labels.FindLabel("de"), "");
    EXPECT_TRUE(labels.AddLabel("de", "Drehzahl", false));
    EXPECT_EQ(labels.FindLabel("de"), "Drehzahl");
}

struct FallbackCase {
    const char* language;
    std::vector<const char*> present;
    bool result;
    std::vector<const char*> kept;
};

TEST(Labels, RemoveFallbacksDropsOnlyShadowedTexts)
{
    const FallbackCase cases[] = {
        {"de", {"de", "en", "en-TT"}, true, {"de"}},     {"en", {"en", "en-TT"}, true, {"en"}},
        {"en-TT", {"en", "en-TT"}, true, {"en-TT"}},     {"en-TT", {"en-TT"}, true, {"en-TT"}},
        {"fr", {"de", "en-TT"}, false, {"de", "en-TT"}},
    };
    for (const FallbackCase& c : cases) {
        CLabels labels;
        for (const char* language : c.present) {
            labels.AddLabel(language, language, false);
        }
        EXPECT_EQ(labels.RemoveFallbacks(c.language), c.result) << c.language;
        // The map yields its keys in sorted order, so the expected lists must be sorted as well.
        std::vector<std::string> kept;
        for (const auto& entry : labels.Labels()) {
            kept.push_back(entry.first);
        }
        EXPECT_EQ(kept, std::vector<std::string>(c.kept.begin(), c.kept.end())) << c.language;
    }
}

TEST(Labels, ArchiveKeepsKnownLanguagesInKeyOrder)
{
    CLabels labels;
    labels.SetLanguage("de");
    labels.AddLabel("fr", "Vitesse", false);
    labels.AddLabel("en", "Speed", false);
    labels.AddLabel("de", "Drehzahl", false);
    labels.AddDescription("en", "Motor speed", false);
    labels.AppendToLabels(" [1]");
    CArchive store;
    // 02 is the length of the language, 64 65 are its letters and 03 00 00 00 is the label count,
    // low byte first.
    labels.Serialize(store);
    // "de", 3 labels in key order (de, en, fr), 1 description.
    EXPECT_EQ(test::Hex(store.GetBytes()).substr(0, 14), "02646503000000");
    CArchive load(store.GetBytes());
    CLabels loaded;
    // The language comes from the archive, as SetLanguage is not called on the loaded object. "fr"
    // is in the bytes but is left out on loading.
    loaded.Serialize(load);
    EXPECT_EQ(loaded.GetLabel(), "Drehzahl [1]");
    EXPECT_EQ(loaded.FindLabel("fr"), "");
    EXPECT_EQ(loaded.GetDescription(), "Motor speed");
    std::vector<uint8_t> bytes = store.GetBytes();
    // One missing byte at the end must raise an exception rather than load a shortened text.
    bytes.pop_back();
    CArchive truncated(bytes);
    EXPECT_THROW(loaded.Serialize(truncated), CArchiveException);
}

}  // namespace
}  // namespace arvo
