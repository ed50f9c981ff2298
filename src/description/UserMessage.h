// src/description/UserMessage.h
#pragma once

#include "description/Labels.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace arvo {

class CArchive;
class CParameterReference;

// Class-name texts of the message parts, stored in archives to recreate the parts.
inline constexpr std::string_view kUserMessageLabelClass = "CUserMessageLabel";
inline constexpr std::string_view kUserMessageParamLabelClass = "CUserMessageParamLabel";
inline constexpr std::string_view kUserMessageVariableLabelClass = "CUserMessageVariableLabel";

// One part of a user message: a fixed text, a parameter's name or a structure member's name.
class CUserMessageElement {
public:
    CUserMessageElement() = default;
    CUserMessageElement(const CUserMessageElement&) = delete;
    CUserMessageElement& operator=(const CUserMessageElement&) = delete;
    virtual ~CUserMessageElement() = default;

    virtual void Reset() {}
    virtual void Serialize(CArchive&) {}
    virtual std::unique_ptr<CUserMessageElement> Clone() const { return nullptr; }
    // Takes the contents of a part of the same kind; a part of another kind changes nothing.
    virtual void CopyFrom(const CUserMessageElement&) {}
    virtual std::string GetText() const { return {}; }
    // Appends the address of each reference the part holds, so that a resolver can set its target.
    virtual void CollectReferences(std::list<CParameterReference*>&) {}

    const std::string& GetClassName() const { return m_className; }

protected:
    std::string m_className;
};

// A fixed text in several languages.
class CUserMessageLabel : public CUserMessageElement {
public:
    CUserMessageLabel();
    void Reset() override;
    void Serialize(CArchive& archive) override;
    std::unique_ptr<CUserMessageElement> Clone() const override;
    void CopyFrom(const CUserMessageElement& source) override;
    // The label in the selected language, else "en", else "en-TT", else empty.
    std::string GetText() const override;

    CLabels m_labels;
};

// What parameter and variable parts share: an optional reference to a parameter (and member).
class CUserMessageReferencePart : public CUserMessageElement {
public:
    ~CUserMessageReferencePart() override;
    void Reset() override;
    void Serialize(CArchive& archive) override;
    void CollectReferences(std::list<CParameterReference*>& references) override;
    // Replaces the reference by a copy of the given one (none removes it).
    void SetReference(const CParameterReference* reference);
    const CParameterReference* GetReference() const { return m_reference.get(); }

protected:
    // The member the reference names in its resolved entry's structure, and that entry's name.
    bool FindNames(std::string& entryName, std::string& memberName, bool& hasMember) const;
    void CopyReferenceFrom(const CUserMessageElement& source);

    std::unique_ptr<CParameterReference> m_reference;
};

// A parameter's name, followed by " - " and a member's name when the reference names one.
class CUserMessageParamLabel : public CUserMessageReferencePart {
public:
    CUserMessageParamLabel();
    std::unique_ptr<CUserMessageElement> Clone() const override;
    void CopyFrom(const CUserMessageElement& source) override;
    std::string GetText() const override;
};

// A structure member's name; empty without such a member.
class CUserMessageVariableLabel : public CUserMessageReferencePart {
public:
    CUserMessageVariableLabel();
    std::unique_ptr<CUserMessageElement> Clone() const override;
    void CopyFrom(const CUserMessageElement& source) override;
    std::string GetText() const override;
};

// A new empty part of the named kind (exact, with case); none for any other text.
std::unique_ptr<CUserMessageElement> CreateUserMessageElement(const std::string& className);

// A short text for the user that explains a value, built from its parts in order.
class CUserMessage {
public:
    CUserMessage();
    CUserMessage(const CUserMessage&) = delete;
    CUserMessage& operator=(const CUserMessage&) = delete;
    virtual ~CUserMessage();

    std::unique_ptr<CUserMessage> Clone() const;
    // The part count, then each part's class name and own form. Loading a part of an unknown
    // kind raises CArchiveException: its length is not stored, so it cannot be skipped.
    void Serialize(CArchive& archive);
    // The parts' texts joined with nothing between them.
    std::string GetText() const;
    void CollectReferences(std::list<CParameterReference*>& references);
    // Appends the part; false for none.
    bool AddElement(std::unique_ptr<CUserMessageElement> element);

    std::list<std::unique_ptr<CUserMessageElement>> m_elements;
};

}  // namespace arvo
