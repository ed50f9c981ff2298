// src/paramexport/XslTransformer.cpp
#include "paramexport/XslTransformer.h"

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

namespace arvo {

namespace {

struct SDocDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct SStyleDeleter {
    void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};
struct SSecurityDeleter {
    void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
using DocPtr = std::unique_ptr<xmlDoc, SDocDeleter>;

// No network, no external entities, no DTD loading.
constexpr int k_ParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

DocPtr ParseText(const std::string& text)
{
    if (text.empty())
        return nullptr;
    return DocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), "memory.xml", nullptr, k_ParseOptions));
}

}  // namespace

bool CXslTransformer::SetStyleSheetText(const std::string& text)
{
    m_styleSheet = text;
    return !text.empty();
}

bool CXslTransformer::SetXmlText(const std::string& text)
{
    m_xml = text;
    return !text.empty();
}

bool CXslTransformer::Transform(std::string& output) const
{
    DocPtr styleDocument = ParseText(m_styleSheet);
    DocPtr document = ParseText(m_xml);
    if (styleDocument == nullptr || document == nullptr)
        return false;
    // A compiled style sheet owns its document.
    std::unique_ptr<xsltStylesheet, SStyleDeleter> style(xsltParseStylesheetDoc(styleDocument.get()));
    if (style == nullptr)
        return false;
    styleDocument.release();
    std::unique_ptr<xsltSecurityPrefs, SSecurityDeleter> security(xsltNewSecurityPrefs());
    if (security == nullptr)
        return false;
    for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(security.get(), option, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, void (*)(xsltTransformContextPtr)> context(
        xsltNewTransformContext(style.get(), document.get()), xsltFreeTransformContext);
    if (context == nullptr || xsltSetCtxtSecurityPrefs(security.get(), context.get()) != 0)
        return false;
    DocPtr result(xsltApplyStylesheetUser(style.get(), document.get(), nullptr, nullptr, nullptr, context.get()));
    if (result == nullptr || context->state != XSLT_STATE_OK)
        return false;
    xmlChar* bytes = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&bytes, &length, result.get(), style.get()) != 0)
        return false;
    output.assign(bytes != nullptr ? reinterpret_cast<const char*>(bytes) : "", static_cast<size_t>(length));
    xmlFree(bytes);
    return true;
}

}  // namespace arvo
