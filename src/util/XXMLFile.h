// src/util/XXMLFile.h
#pragma once

// A small write-only XML tree, used to describe the commands a key handle offers: elements with
// attributes below an invisible root "?root?", written as text with one blank of indentation
// per level. Whatever the tree holds, the written text is well-formed XML or nothing at all.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CXXMLFile {
public:
    // Base of the parts of the tree: an element, a text or a comment.
    class CElementPart {
    public:
        enum Kind : int32_t { kElement = 0, kText = 1, kComment = 2 };

        explicit CElementPart(Kind kind, std::string name = {});
        virtual ~CElementPart();
        CElementPart(const CElementPart&) = delete;
        CElementPart& operator=(const CElementPart&) = delete;

        /// An element's name, or the content of a text or a comment.
        void SetName(std::string name) { m_name = std::move(name); }
        const std::string& GetName() const { return m_name; }
        Kind GetKind() const { return m_kind; }

    private:
        std::string m_name;
        Kind m_kind;
    };

    // An element: ordered children and attributes ordered by name.
    class CElement : public CElementPart {
    public:
        explicit CElement(std::string name = {});
        ~CElement() override;

        /// Inserts the attribute, or replaces the value of the one of that name.
        void SetAttribute(const std::string& name, std::string value);
        /// The value, or null when the element has no such attribute.
        const std::string* FindAttribute(const std::string& name) const;
        const std::map<std::string, std::string>& GetAttributes() const { return m_attributes; }
        const std::vector<std::unique_ptr<CElementPart>>& GetChildren() const { return m_children; }

    private:
        friend class CXXMLFile;
        std::vector<std::unique_ptr<CElementPart>> m_children;
        std::map<std::string, std::string> m_attributes;
    };

    CXXMLFile();
    virtual ~CXXMLFile();
    CXXMLFile(const CXXMLFile&) = delete;
    CXXMLFile& operator=(const CXXMLFile&) = delete;

    /// Drops the tree and the tables and starts again with an empty root "?root?".
    void Clear();
    /// Restores the initial entity table and empty-tag set.
    void InitEntities();

    /// The root, created as "?root?" when there is none.
    CElementPart* GetRoot();
    /// The root when it is an element (the only form the writers write below), else null.
    CElement* GetRootElement();
    /// Replaces the root (null drops it); for callers that build a tree of their own.
    void SetRoot(std::unique_ptr<CElementPart> root) { m_root = std::move(root); }

    /// Appends a new nameless element to `parent`; null when parent is no element.
    CElement* AddElement(CElementPart* parent);
    /// Appends a text part (written escaped); null when parent is no element.
    CElementPart* AddText(CElementPart* parent, std::string text);
    /// Appends a comment part; null when parent is no element.
    CElementPart* AddComment(CElementPart* parent, std::string text);
    /// Deletes `child` from `element`; false when either is missing or child is not its child.
    bool RemoveChild(CElementPart* element, CElementPart* child);

    /// Writes the document below the root into `text`; false (text unchanged, message in the
    /// error list) for a missing, non-element or misnamed root and for a tree that could not
    /// be written as well-formed XML (an invalid element or attribute name, "--" in a comment).
    bool WriteToString(std::string* text);
    const std::list<std::string>& GetErrors() const { return m_errors; }

    /// Sets one entity of the table. Only entities that a parser knows without a document type
    /// are taken: the five predefined ones for their own character, and character references
    /// ("&#65;", "&#x41;") for the one character they stand for; false for anything else.
    bool AddEntity(const std::string& entity, const std::string& characters);
    /// Replaces, in place, what the entity table stands for by its entity, and characters that
    /// XML cannot carry as they are by character references (see the writer).
    void EscapeText(std::string& text) const;

private:
    void AppendEscaped(std::string& out, std::string_view text, bool attribute) const;
    bool WriteElement(const CElementPart& part, std::string& text, int depth, bool inlineChild);
    bool WriteElementNode(const CElement& element, std::string& text, int depth);
    static void AppendLineStart(std::string& text, int depth);
    bool Fail(std::string message);

    std::list<std::string> m_errors;
    std::unique_ptr<CElementPart> m_root;
    std::map<std::string, std::string> m_entities;  // entity -> the characters it stands for
    std::set<std::string> m_emptyTags;              // lower-case names written with an empty end tag
};

}  // namespace arvo
