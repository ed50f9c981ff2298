// src/paramexport/XslTransformer.h
#pragma once

// Applies an XSL style sheet to an XML document with libxslt and gives the result as UTF-8 text.
// Each input is the path of a file or the document text itself. Neither document reaches the
// network, an external entity, an imported sheet or any file other than the two sources, and the
// transformation writes nothing and creates no folder.

#include <libxml/tree.h>
#include <libxslt/xsltInternals.h>

#include <memory>
#include <string>

namespace arvo {

class CXslTransformer {
public:
    CXslTransformer();
    ~CXslTransformer();
    CXslTransformer(const CXslTransformer&) = delete;
    CXslTransformer& operator=(const CXslTransformer&) = delete;

    /// Each source is loaded from the file of that name when one can be opened for reading,
    /// otherwise taken as the document text.
    void SetSources(const std::string& styleSheetSource, const std::string& xmlSource);
    /// The two documents as texts, never read from a file, whatever they hold.
    void SetSourceTexts(const std::string& styleSheetText, const std::string& xmlText);
    /// Parses both documents and compiles the style sheet; true when the sheet is ready to run.
    bool Prepare();
    /// Runs the sheet on the document; the output is replaced by the result, and left as it was
    /// when the result is empty. False when the transformation did not complete.
    bool Transform(std::string& output);

private:
    struct SDocDeleter {
        void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
    };
    struct SStyleDeleter {
        void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
    };
    using DocPtr = std::unique_ptr<xmlDoc, SDocDeleter>;

    DocPtr Load(const std::string& source) const;
    void Release();

    std::unique_ptr<xsltStylesheet, SStyleDeleter> m_styleSheet;  // owns its document
    DocPtr m_xmlDocument;
    std::string m_styleSheetSource;  // a file path or the document text
    std::string m_xmlSource;
    bool m_sourcesAreTexts = false;  // never look for a file of the source's name
};

}  // namespace arvo
