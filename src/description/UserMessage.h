// src/description/UserMessage.h
#pragma once

#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterReference;

// One part of a user message: a fixed text or the shown value of a parameter or variable.
class CUserMessageElement {
public:
    virtual ~CUserMessageElement() = default;
    virtual std::unique_ptr<CUserMessageElement> Clone() const = 0;
    virtual std::string GetText() const = 0;
    // Appends the references to other parameters the element shows.
    virtual void CollectReferences(std::list<CParameterReference*>& references) = 0;
};

// The user message of a value: its elements' texts joined in order. No element class exists yet,
// so an archive that lists elements cannot be loaded.
class CUserMessage {
public:
    CUserMessage();
    CUserMessage(const CUserMessage&) = delete;
    CUserMessage& operator=(const CUserMessage&) = delete;
    virtual ~CUserMessage();

    std::unique_ptr<CUserMessage> Clone() const;
    void Serialize(CArchive& archive);
    std::string GetText() const;
    void CollectReferences(std::list<CParameterReference*>& references);

    std::list<std::unique_ptr<CUserMessageElement>> m_elements;
};

}  // namespace arvo
