// src/dcs/CommandSetBase_DCS.cpp
#include "dcs/CommandSetBase_DCS.h"

#include "core/CommandRoot.h"

namespace arvo {

CCommandSetBase_DCS::CCommandSetBase_DCS(std::string name) : m_name(std::move(name))
{}

CCommandSetBase_DCS::~CCommandSetBase_DCS() = default;

void CCommandSetBase_DCS::InitJournal(CCommandJournal* journal)
{
    for (const auto& command : m_commands) {
        if (command) {
            command->SetJournal(journal);
        }
    }
}

void CCommandSetBase_DCS::ResetJournal()
{
    InitJournal(nullptr);
}

bool CCommandSetBase_DCS::ReservedHook()
{
    return false;
}

bool CCommandSetBase_DCS::InitGateway(CGateway* gateway)
{
    for (const auto& command : m_commands) {
        if (command) {
            command->SetGateway(gateway);
        }
    }
    return true;
}

CXXMLFile::CElement* CCommandSetBase_DCS::WriteCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent) const
{
    if (document == nullptr || parent == nullptr) {
        return nullptr;
    }
    CXXMLFile::CElement* setElement = document->AddElement(parent);
    if (setElement == nullptr) {
        return nullptr;
    }
    setElement->SetName("CommandSet");
    setElement->SetAttribute("Name", m_name);
    for (size_t position : m_listingOrder) {
        const CCommandRoot* command = position < m_commands.size() ? m_commands[position].get() : nullptr;
        if (command == nullptr) {
            continue;
        }
        if (command->WriteXml(document, setElement, false) == nullptr) {
            return nullptr;
        }
    }
    return setElement;
}

void CCommandSetBase_DCS::CreateCommands(const CommandMaker& make, const std::vector<uint32_t>& ids,
                                         std::vector<size_t> listingOrder)
{
    m_commands.clear();
    m_commands.reserve(ids.size());
    for (uint32_t id : ids) {
        m_commands.push_back(make(id));
    }
    m_listingOrder = std::move(listingOrder);
}

}  // namespace arvo
