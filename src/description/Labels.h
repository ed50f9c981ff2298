// src/description/Labels.h
#pragma once

#include <map>
#include <string>

namespace arvo {

class CArchive;

// The label and description of one described thing per language, looked up in the selected
// language with "en" and then "en-TT" as fallbacks.
class CLabels {
public:
    CLabels();
    virtual ~CLabels();
    CLabels(const CLabels& other);
    CLabels& operator=(const CLabels& other);

    // Empties the selected language and both maps; the fallback languages stay.
    void Clear();
    bool SetLanguage(const std::string& language);
    const std::string& GetLanguage() const { return m_selectedLanguage; }

    // With onlyKnownLanguages set, a text in a language other than the selected one and the two
    // fallbacks is ignored; true in every case.
    bool AddLabel(const std::string& language, const std::string& text, bool onlyKnownLanguages);
    bool AddDescription(const std::string& language, const std::string& text, bool onlyKnownLanguages);

    // The text in the selected language, else "en", else "en-TT"; an empty text counts as missing.
    std::string GetLabel() const;
    std::string GetDescription() const;
    // The text stored for exactly that language, or an empty text.
    std::string FindLabel(const std::string& language) const;
    std::string FindDescription(const std::string& language) const;

    // Drops the fallback texts the given language shadows; true when a removal step ran.
    bool RemoveFallbacks(const std::string& language);
    // Appends the suffix to every label (descriptions stay); true.
    bool AppendToLabels(const std::string& suffix);

    void Copy(const CLabels& other);
    void Serialize(CArchive& archive);

    const std::map<std::string, std::string>& Labels() const { return m_labels; }
    const std::map<std::string, std::string>& Descriptions() const { return m_descriptions; }

private:
    using TextMap = std::map<std::string, std::string>;

    bool IsKnownLanguage(const std::string& language) const;
    std::string Lookup(const TextMap& map) const;
    bool RemoveFallbacksFrom(TextMap& map, const std::string& language) const;
    void LoadMap(CArchive& archive, TextMap& map);
    static void StoreMap(CArchive& archive, const TextMap& map);

    TextMap m_labels;
    TextMap m_descriptions;
    std::string m_selectedLanguage;
    std::string m_secondLanguage;   // "en"
    std::string m_defaultLanguage;  // "en-TT"
};

}  // namespace arvo
