// src/ui/model/WebBrowserCtrl.h
#pragma once

// The HTML viewer's page, kept as its HTML text: the view library renders it in a locked-down
// browser view (no script, no network, no navigation away); without a display the text alone stands.

#include <string>

namespace arvo {

class CWebBrowserCtrl {
public:
    /// A control in the named window; false when there is no window to hold it.
    bool Create(const std::string& parentWindowText, bool parentExists);
    /// Shows the regular file at the address (its text up to a zero byte); false when none is there.
    bool Navigate(const std::string& address);
    /// Shows the text (up to a zero byte); there is nothing to wait for.
    bool LoadHtml(const std::string& text);

    bool HasWindow() const { return m_created; }
    const std::string& GetHtml() const { return m_html; }

private:
    bool m_created = false;
    std::string m_windowText;
    std::string m_html;
};

}  // namespace arvo
