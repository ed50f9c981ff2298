// src/paramexport/XslTransformer.h
#pragma once

// Applies an XSL style sheet to an XML document, both given as text, and gives the output as
// text. Neither document may reach the network or other files: the transformation runs with
// every read and write outside the two texts refused.

#include <string>

namespace arvo {

class CXslTransformer {
public:
    bool SetStyleSheetText(const std::string& text);
    bool SetXmlText(const std::string& text);
    /// The serialised result of the transformation; false when either text does not parse or
    /// the transformation fails.
    bool Transform(std::string& output) const;

private:
    std::string m_styleSheet;
    std::string m_xml;
};

}  // namespace arvo
