// tests/description/LabelFallbackOrderTest.cpp
//
// The order in which a described thing's texts stand in for each other: the selected language
// first, then "en", then "en-TT", an empty text counting as missing, labels and descriptions each
// on their own; and which fallback texts a language shadows when the reader drops them.

#include "description/Labels.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace arvo {
namespace {

using LanguageTexts = std::vector<std::pair<const char*, const char*>>;

struct SFallbackLookupRow {
    const char* selected;
    LanguageTexts texts;
    const char* expected;
};

// clang-format off
const SFallbackLookupRow kFallbackLookupRows[] = {
    {"de", {}, ""},
    {"de", {{"de", "de"}}, "de"},
    {"de", {{"en", "en"}}, "en"},
    {"de", {{"en-TT", "en-TT"}}, "en-TT"},
    {"de", {{"de", "de"}, {"en", "en"}}, "de"},
    {"de", {{"de", "de"}, {"en-TT", "en-TT"}}, "de"},
    {"de", {{"en", "en"}, {"en-TT", "en-TT"}}, "en"},
    {"de", {{"de", "de"}, {"en", "en"}, {"en-TT", "en-TT"}}, "de"},
    {"de", {{"de", ""}, {"en", "en"}, {"en-TT", "en-TT"}}, "en"},
    {"de", {{"de", ""}, {"en", ""}, {"en-TT", "en-TT"}}, "en-TT"},
    {"de", {{"de", ""}, {"en", ""}, {"en-TT", ""}}, ""},
    {"de", {{"fr", "fr"}, {"en-TT", "en-TT"}}, "en-TT"},
    {"de", {{"fr", "fr"}}, ""},
    {"en-TT", {{"en", "en"}, {"en-TT", "en-TT"}}, "en-TT"},
    {"en-TT", {{"en", "en"}}, "en"},
    {"en", {{"en", "en"}, {"en-TT", "en-TT"}}, "en"},
};
// clang-format on

TEST(LabelFallbackOrder, SelectedLanguageThenEnThenEnTtEachMapOnItsOwn)
{
    for (const SFallbackLookupRow& row : kFallbackLookupRows) {
        std::string shown;
        for (const auto& [language, text] : row.texts) {
            shown += std::string(language) + "=" + text + " ";
        }
        SCOPED_TRACE(std::string("selected ") + row.selected + ": " + shown);
        CLabels labels;
        labels.SetLanguage(row.selected);
        for (const auto& [language, text] : row.texts) {
            labels.AddLabel(language, text, false);
        }
        EXPECT_EQ(labels.GetLabel(), row.expected);
        EXPECT_EQ(labels.GetDescription(), "");
        // The descriptions take the same order, whatever the labels hold.
        CLabels descriptions;
        descriptions.SetLanguage(row.selected);
        descriptions.AddLabel("en-TT", "label", false);
        for (const auto& [language, text] : row.texts) {
            descriptions.AddDescription(language, text, false);
        }
        EXPECT_EQ(descriptions.GetDescription(), row.expected);
        EXPECT_EQ(descriptions.GetLabel(), "label");
    }
}

struct SShadowRow {
    const char* language;
    std::vector<const char*> labels;
    std::vector<const char*> descriptions;
    bool result;
    std::vector<const char*> keptLabels;
    std::vector<const char*> keptDescriptions;
};

// clang-format off
const SShadowRow kShadowRows[] = {
    {"de", {"de", "en", "en-TT"}, {}, true, {"de"}, {}},
    {"de", {"de", "en-TT"}, {}, true, {"de"}, {}},
    {"de", {"de", "en"}, {}, true, {"de"}, {}},
    {"de", {"en", "en-TT"}, {}, true, {"en"}, {}},
    {"de", {"en-TT"}, {}, false, {"en-TT"}, {}},
    {"de", {"fr", "en-TT"}, {}, false, {"en-TT", "fr"}, {}},
    {"en", {"en", "en-TT"}, {}, true, {"en"}, {}},
    {"en", {"en-TT"}, {}, false, {"en-TT"}, {}},
    {"en-TT", {"en", "en-TT"}, {}, true, {"en-TT"}, {}},
    {"en-TT", {"en-TT"}, {}, true, {"en-TT"}, {}},
    // Each map on its own: the label in the language shadows its fallbacks, the descriptions keep
    // their "en" over "en-TT".
    {"de", {"de", "en", "en-TT"}, {"en", "en-TT"}, true, {"de"}, {"en"}},
    {"de", {"en-TT"}, {"de", "en"}, true, {"en-TT"}, {"de"}},
};
// clang-format on

std::vector<std::string> Keys(const std::map<std::string, std::string>& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

TEST(LabelFallbackOrder, ALanguageDropsOnlyTheFallbacksItShadows)
{
    for (const SShadowRow& row : kShadowRows) {
        SCOPED_TRACE(row.language);
        CLabels labels;
        for (const char* language : row.labels) {
            labels.AddLabel(language, language, false);
        }
        for (const char* language : row.descriptions) {
            labels.AddDescription(language, language, false);
        }
        EXPECT_EQ(labels.RemoveFallbacks(row.language), row.result);
        EXPECT_EQ(Keys(labels.Labels()), std::vector<std::string>(row.keptLabels.begin(), row.keptLabels.end()));
        EXPECT_EQ(Keys(labels.Descriptions()),
                  std::vector<std::string>(row.keptDescriptions.begin(), row.keptDescriptions.end()));
    }
}

}  // namespace
}  // namespace arvo
