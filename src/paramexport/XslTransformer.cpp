// src/paramexport/XslTransformer.cpp
#include "paramexport/XslTransformer.h"

#include "platform/RegularFile.h"
#include "util/StdStr.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <cstring>
#include <strings.h>
#include <vector>

namespace arvo {

namespace {

// No network, no DTD loading, no entity substitution (XML_PARSE_NOENT and XML_PARSE_DTDLOAD are
// left out on purpose), no diagnostics on the host's standard error.
constexpr int k_ParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
constexpr size_t k_MaxSourceBytes = 64u << 20;
constexpr const char* k_XslNamespace = "http://www.w3.org/1999/XSL/Transform";

struct SSecurityDeleter {
    void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
struct SContextDeleter {
    void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};

bool IsExternalEntity(const xmlNode* node)
{
    if (node->type != XML_ENTITY_DECL)
        return false;
    const auto etype = reinterpret_cast<const xmlEntity*>(node)->etype;
    return etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY || etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY ||
           etype == XML_EXTERNAL_PARAMETER_ENTITY;
}

// An external entity is never fetched (no substitution, no DTD loading); a document that declares
// one is refused rather than shown with the reference left in.
bool DeclaresExternalEntity(const xmlDoc& document)
{
    for (const xmlDtd* dtd : {document.intSubset, document.extSubset}) {
        if (dtd == nullptr)
            continue;
        for (const xmlNode* node = dtd->children; node != nullptr; node = node->next) {
            if (IsExternalEntity(node))
                return true;
        }
    }
    return false;
}

// Imported and included sheets would be read while compiling, outside the transformation's
// security settings: a sheet must be whole in itself.
bool ImportsOtherSheets(const xmlDoc& styleSheet)
{
    const xmlNode* root = xmlDocGetRootElement(&styleSheet);
    if (root == nullptr)
        return false;
    for (const xmlNode* node = root->children; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || node->ns == nullptr ||
            std::strcmp(reinterpret_cast<const char*>(node->ns->href), k_XslNamespace) != 0)
            continue;
        const auto* name = reinterpret_cast<const char*>(node->name);
        if (std::strcmp(name, "import") == 0 || std::strcmp(name, "include") == 0)
            return true;
    }
    return false;
}

bool IsUtf16(const char* encoding)
{
    return strncasecmp(encoding, "UTF-16", 6) == 0 || strncasecmp(encoding, "UTF16", 5) == 0;
}

// UTF-16 up to its first zero code unit; the order of bytes from the mark or, without one, from
// the encoding's name (little-endian unless it says BE).
std::string Utf16BytesToUtf8(const unsigned char* bytes, size_t length, bool bigEndian)
{
    std::vector<char16_t> units(length / 2 + 1, u'\0');
    for (size_t i = 0; i + 1 < length; i += 2) {
        units[i / 2] = bigEndian ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                                 : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]);
    }
    return Utf16ToUtf8(units.data());
}

bool ConvertToUtf8(const char* encoding, const std::string& bytes, std::string& utf8)
{
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(encoding);
    if (handler == nullptr)
        return false;
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> in(xmlBufferCreate(), xmlBufferFree);
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> out(xmlBufferCreate(), xmlBufferFree);
    const bool ok = in != nullptr && out != nullptr &&
                    xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar*>(bytes.data()),
                                 static_cast<int>(bytes.size())) == 0 &&
                    xmlCharEncInFunc(handler, out.get(), in.get()) >= 0 && xmlBufferLength(in.get()) == 0;
    xmlCharEncCloseFunc(handler);
    if (!ok)
        return false;
    utf8.assign(reinterpret_cast<const char*>(xmlBufferContent(out.get())),
                static_cast<size_t>(xmlBufferLength(out.get())));
    return true;
}

// The result in the sheet's output encoding as UTF-8, a byte-order mark skipped, up to its first
// zero character.
bool ResultToUtf8(const unsigned char* bytes, size_t length, const char* encoding, std::string& text)
{
    bool bigEndian = encoding != nullptr && strcasestr(encoding, "BE") != nullptr;
    size_t start = 0;
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        start = 3;
    } else if (length >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        bigEndian = bytes[0] == 0xFE;
        start = 2;
    }
    if (encoding != nullptr && IsUtf16(encoding)) {
        text = Utf16BytesToUtf8(bytes + start, length - start, bigEndian);
        return true;
    }
    std::string rest(reinterpret_cast<const char*>(bytes + start), length - start);
    rest.resize(std::strlen(rest.c_str()));
    if (encoding == nullptr || strcasecmp(encoding, "UTF-8") == 0 || strcasecmp(encoding, "UTF8") == 0) {
        text = std::move(rest);
        return true;
    }
    return ConvertToUtf8(encoding, rest, text);
}

void IgnoreError(void*, const char*, ...) {}

std::unique_ptr<xsltSecurityPrefs, SSecurityDeleter> NewForbiddingPrefs()
{
    std::unique_ptr<xsltSecurityPrefs, SSecurityDeleter> prefs(xsltNewSecurityPrefs());
    if (prefs == nullptr)
        return prefs;
    for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK}) {
        if (xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid) != 0)
            return nullptr;
    }
    return prefs;
}

}  // namespace

CXslTransformer::CXslTransformer() = default;

CXslTransformer::~CXslTransformer()
{
    Release();
}

void CXslTransformer::SetSources(const std::string& styleSheetSource, const std::string& xmlSource)
{
    m_styleSheetSource = styleSheetSource;
    m_xmlSource = xmlSource;
    m_sourcesAreTexts = false;
}

void CXslTransformer::SetSourceTexts(const std::string& styleSheetText, const std::string& xmlText)
{
    SetSources(styleSheetText, xmlText);
    m_sourcesAreTexts = true;
}

void CXslTransformer::Release()
{
    m_styleSheet.reset();
    m_xmlDocument.reset();
}

CXslTransformer::DocPtr CXslTransformer::Load(const std::string& source) const
{
    std::string fileText;
    const bool fromFile = !m_sourcesAreTexts && !source.empty() && source.find('\0') == std::string::npos &&
                          CRegularFile::Read(source, k_MaxSourceBytes, fileText) == FileStatus::Ok;
    const std::string& text = fromFile ? fileText : source;
    if (text.empty())
        return nullptr;
    // A file keeps its path as base address, so that its own relative references resolve (and
    // are then refused like any other).
    DocPtr document(xmlReadMemory(text.data(), static_cast<int>(text.size()),
                                  fromFile ? source.c_str() : "memory.xml", nullptr, k_ParseOptions));
    if (document != nullptr && DeclaresExternalEntity(*document))
        return nullptr;
    return document;
}

bool CXslTransformer::Prepare()
{
    Release();
    if (m_styleSheetSource.size() > k_MaxSourceBytes || m_xmlSource.size() > k_MaxSourceBytes)
        return false;
    DocPtr styleDocument = Load(m_styleSheetSource);
    if (styleDocument == nullptr || ImportsOtherSheets(*styleDocument))
        return false;
    m_xmlDocument = Load(m_xmlSource);
    if (m_xmlDocument == nullptr)
        return false;
    m_styleSheet.reset(xsltParseStylesheetDoc(styleDocument.get()));
    if (m_styleSheet == nullptr)
        return false;  // a sheet that does not compile is freed with its document below
    styleDocument.release();
    return true;
}

bool CXslTransformer::Transform(std::string& output)
{
    if (m_styleSheet == nullptr || m_xmlDocument == nullptr)
        return false;
    const auto prefs = NewForbiddingPrefs();
    if (prefs == nullptr)
        return false;
    std::unique_ptr<xsltTransformContext, SContextDeleter> context(
        xsltNewTransformContext(m_styleSheet.get(), m_xmlDocument.get()));
    if (context == nullptr || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0)
        return false;
    // A refused access fails the run through the context's state; its text is of no use here.
    xsltSetTransformErrorFunc(context.get(), nullptr, IgnoreError);
    DocPtr result(
        xsltApplyStylesheetUser(m_styleSheet.get(), m_xmlDocument.get(), nullptr, nullptr, nullptr, context.get()));
    if (result == nullptr || context->state != XSLT_STATE_OK)
        return false;
    xmlChar* bytes = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&bytes, &length, result.get(), m_styleSheet.get()) != 0)
        return false;
    std::unique_ptr<xmlChar, void (*)(void*)> owned(bytes, xmlFree);
    if (bytes == nullptr || length <= 0)
        return true;  // nothing written: the caller's text stays
    const xmlChar* encoding = nullptr;
    XSLT_GET_IMPORT_PTR(encoding, m_styleSheet.get(), encoding)
    return ResultToUtf8(bytes, static_cast<size_t>(length), reinterpret_cast<const char*>(encoding), output);
}

}  // namespace arvo
