// src/vcs/CommandGroupStandard_VCS.h
#pragma once

// The "Standard" command group of each virtual-device kind, built from its row of the group
// table: the sets of its base group first, then its own, and the layout in which it writes its
// part of the command-info document (sections of sets, and sets straight in the group). A set
// that the layout does not name is built and planted like every other, but never written.

#include "util/XXMLFile.h"
#include "vcs/CommandGroupBase_VCS.h"
#include "vcs/CommandSet_VCS.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace arvo {

// One step of a group's layout: a "CommandGroupSets" section holding the entries of its sets,
// or, without section name, the entries of its sets straight in "CommandGroup".
struct CommandGroupLayoutItem_VCS {
    const char* section;
    std::initializer_list<const CommandSetDefinition_VCS*> sets;
};

struct CommandGroupDefinition_VCS {
    const char* className;                   // "CCommandGroupStandard_VCS_Drive2"
    const CommandGroupDefinition_VCS* base;  // whose sets come first; may be null
    std::initializer_list<const CommandSetDefinition_VCS*> ownSets;
    std::initializer_list<CommandGroupLayoutItem_VCS> layout;  // the whole layout of this class
};

class CCommandGroupStandard_VCS : public CCommandGroupBase_VCS {
public:
    ~CCommandGroupStandard_VCS() override;

    void InitJournal(CCommandJournal* journal) override;
    void ResetJournal() override;
    /// Plants the gateway into every command of every set; false at the first set that refuses.
    bool InitGateway(CGateway* gateway) override;

    /// Adds "CommandGroup" (named after the group) below parent with the layout's entries and
    /// returns it; null for a missing parent, or when a set's entry could not be written (the
    /// sets after it are then skipped, the remaining sections still added empty).
    CXXMLFile::CElement* WriteCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent) const;

    const CommandGroupDefinition_VCS& GetDefinition() const { return *m_definition; }
    /// The sets in walk order: those of the base groups first.
    const std::vector<std::unique_ptr<CCommandSet_VCS>>& GetCommandSets() const { return m_sets; }
    /// The group's set of that row; null when the group has none.
    CCommandSet_VCS* FindCommandSet(const CommandSetDefinition_VCS& definition) const;

protected:
    /// Named "Standard", with every set of the definition and of its bases.
    explicit CCommandGroupStandard_VCS(const CommandGroupDefinition_VCS& definition);

private:
    void InitCommandSets(const CommandGroupDefinition_VCS& definition);
    void DeleteCommandSets();
    /// Writes one set's entry unless an earlier one failed; false once the writing has failed.
    bool WriteSetEntry(const CommandSetDefinition_VCS* set, CXXMLFile* document, CXXMLFile::CElement* parent,
                       bool writingSucceeded) const;

    const CommandGroupDefinition_VCS* m_definition;
    std::vector<std::unique_ptr<CCommandSet_VCS>> m_sets;  // owned
};

// The eight group classes; "VAVAD 2" and "DRIVE 3" extend the "DRIVE" group, "PLC 2" the "PLC" group.
class CCommandGroupStandard_VCS_Drive : public CCommandGroupStandard_VCS {
public:
    CCommandGroupStandard_VCS_Drive();

protected:
    explicit CCommandGroupStandard_VCS_Drive(const CommandGroupDefinition_VCS& definition);
};

class CCommandGroupStandard_VCS_Drive2 : public CCommandGroupStandard_VCS_Drive {
public:
    CCommandGroupStandard_VCS_Drive2();

protected:
    explicit CCommandGroupStandard_VCS_Drive2(const CommandGroupDefinition_VCS& definition);
};

class CCommandGroupStandard_VCS_Drive3 final : public CCommandGroupStandard_VCS_Drive2 {
public:
    CCommandGroupStandard_VCS_Drive3();
};

class CCommandGroupStandard_VCS_Controller final : public CCommandGroupStandard_VCS {
public:
    CCommandGroupStandard_VCS_Controller();
};

class CCommandGroupStandard_VCS_Axis final : public CCommandGroupStandard_VCS {
public:
    CCommandGroupStandard_VCS_Axis();
};

class CCommandGroupStandard_VCS_Plc : public CCommandGroupStandard_VCS {
public:
    CCommandGroupStandard_VCS_Plc();

protected:
    explicit CCommandGroupStandard_VCS_Plc(const CommandGroupDefinition_VCS& definition);
};

class CCommandGroupStandard_VCS_Plc2 final : public CCommandGroupStandard_VCS_Plc {
public:
    CCommandGroupStandard_VCS_Plc2();
};

class CCommandGroupStandard_VCS_Servo final : public CCommandGroupStandard_VCS {
public:
    CCommandGroupStandard_VCS_Servo();
};

}  // namespace arvo
