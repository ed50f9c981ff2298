#include "vcs/CommandSet_VCS.h"

#include "core/CommandRoot.h"

namespace arvo {

CCommandSet_VCS::CCommandSet_VCS(const CommandSetDefinition_VCS& definition) : m_definition(&definition)
{
    SetName(definition.name);
    InitCommands();
}

CCommandSet_VCS::~CCommandSet_VCS()
{
    DeleteCommands();
}

void CCommandSet_VCS::InitJournal(CCommandJournal* journal)
{
    for (const auto& command : m_commands) {
        command->SetJournal(journal);
    }
}

void CCommandSet_VCS::ResetJournal()
{
    InitJournal(nullptr);
}

bool CCommandSet_VCS::InitGateway(CGateway* gateway)
{
    for (const auto& command : m_commands) {
        command->SetGateway(gateway);
    }
    return true;
}

void CCommandSet_VCS::InitCommands()
{
    DeleteCommands();
    m_commands.reserve(m_definition->commands.size());
    for (const CommandSetEntry_VCS& entry : m_definition->commands) {
        m_commands.push_back(m_definition->createCommand(entry.id));
    }
}

void CCommandSet_VCS::DeleteCommands()
{
    m_commands.clear();
}

CXXMLFile::CElement* CCommandSet_VCS::GetCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent) const
{
    if (document == nullptr || parent == nullptr) {
        return nullptr;
    }
    switch (m_definition->form) {
    case CommandInfoForm_VCS::OwnElement: {
        CXXMLFile::CElement* element = document->AddElement(parent);
        if (element == nullptr) {
            return nullptr;
        }
        element->SetName("CommandSet");
        element->SetAttribute("Name", GetName());
        WriteCommands(document, element);
        return element;
    }
    case CommandInfoForm_VCS::UnderParent:
        WriteCommands(document, parent);
        return parent;
    case CommandInfoForm_VCS::NotListed:
        break;
    }
    return nullptr;
}

void CCommandSet_VCS::WriteCommands(CXXMLFile* document, CXXMLFile::CElement* parent) const
{
    auto entry = m_definition->commands.begin();
    for (const auto& command : m_commands) {
        const CommandListing_VCS listing = (entry++)->listing;
        // A command's own outcome does not change the set's: an unsupported command is simply absent.
        if (listing != CommandListing_VCS::Never) {
            command->WriteCommandInfo(document, parent, listing == CommandListing_VCS::SupportTest);
        }
    }
}

}  // namespace arvo
