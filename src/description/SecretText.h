// src/description/SecretText.h
#pragma once

#include <string>
#include <string_view>

namespace arvo {

// A password text as a device description gives it. It is copied only on purpose (Assign), shows
// itself as "***" wherever it is printed, and wipes its bytes before its storage is freed.
class CSecretText {
public:
    static constexpr const char* kMask = "***";

    CSecretText() = default;
    explicit CSecretText(std::string_view text) { Set(text); }
    CSecretText(const CSecretText&) = delete;
    CSecretText& operator=(const CSecretText&) = delete;
    ~CSecretText() { Wipe(); }

    // Replaces the text; the old bytes are wiped first.
    void Set(std::string_view text);
    // Takes a copy of the other's text (nothing happens for itself).
    void Assign(const CSecretText& other);
    // Wipes and empties.
    void Clear() { Wipe(); }

    bool IsEmpty() const { return m_text.empty(); }
    // The text itself, for the one caller that checks it; never for output.
    std::string_view Reveal() const { return m_text; }
    // Wipes and empties a plain text that held a secret on its way in.
    static void WipeString(std::string& text);
    // What printing shows: "***", also for an empty text.
    static const char* Masked() { return kMask; }

private:
    void Wipe();

    std::string m_text;
};

}  // namespace arvo
