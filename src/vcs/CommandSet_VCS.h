// src/vcs/CommandSet_VCS.h
#pragma once

// An application-layer command set built from its row of the set table: every set class of the
// virtual devices is one row (class name, display name, command class, commands in the order of
// the command info, form of its command-info entry), and one object of this class carries it.

#include "util/XXMLFile.h"
#include "vcs/CommandSetBase_VCS.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace arvo {

class CCommandRoot;

// Where a set's commands go in the command-info document.
enum class CommandInfoForm_VCS : uint8_t {
    OwnElement,   // a "CommandSet" element named after the set, below the given parent
    UnderParent,  // straight below the given parent (the group gives a section of its own)
    NotListed,    // never part of the document
};

// How one command of a set is listed.
enum class CommandListing_VCS : uint8_t {
    SupportTest,  // only when the planted gateway handles it
    Always,       // whatever the gateway says
    Never,        // built and planted, never written
};

struct CommandSetEntry_VCS {
    uint32_t id;
    CommandListing_VCS listing = CommandListing_VCS::SupportTest;
};

// Builds a command of the set's catalogue group, defined from its id.
using CommandCreator_VCS = std::unique_ptr<CCommandRoot> (*)(uint32_t id);

struct CommandSetDefinition_VCS {
    const char* className;  // "CCommandSetGeneralGateway_VCS_CanOpen"
    const char* name;       // "CAN Commands"
    CommandCreator_VCS createCommand;
    CommandInfoForm_VCS form;
    std::initializer_list<CommandSetEntry_VCS> commands;  // in the order of the command info
};

class CCommandSet_VCS : public CCommandSetBase_VCS {
public:
    /// Names the set and builds its commands; the definition must outlive the set.
    explicit CCommandSet_VCS(const CommandSetDefinition_VCS& definition);
    ~CCommandSet_VCS() override;

    void InitJournal(CCommandJournal* journal) override;
    void ResetJournal() override;
    /// Plants the gateway into every command; always true.
    bool InitGateway(CGateway* gateway) override;

    /// Builds every command afresh from its id, replacing the ones built before.
    void InitCommands();
    void DeleteCommands();

    /// Writes the set's entry below parent and returns the element it wrote into: its own
    /// "CommandSet" element, or parent itself for a set written under its parent. Null, nothing
    /// written, for a missing document or parent and for a set that is never listed.
    CXXMLFile::CElement* GetCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent) const;

    const CommandSetDefinition_VCS& GetDefinition() const { return *m_definition; }
    /// The commands in the order of the definition.
    const std::vector<std::unique_ptr<CCommandRoot>>& GetCommands() const { return m_commands; }

private:
    void WriteCommands(CXXMLFile* document, CXXMLFile::CElement* parent) const;

    const CommandSetDefinition_VCS* m_definition;
    std::vector<std::unique_ptr<CCommandRoot>> m_commands;  // owned, one per definition entry
};

}  // namespace arvo
