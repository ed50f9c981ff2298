// src/dcs/CommandSetBase_DCS.h
#pragma once

// A device-layer command set: a named list of pre-built commands of one family that stand for
// what the device offers. They are never executed for work; the set only hands them the journal
// sink and the device's gateway and lists them in the command-info document.

#include "util/XXMLFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CCommandJournal;
class CCommandRoot;
class CGateway;

class CCommandSetBase_DCS {
public:
    explicit CCommandSetBase_DCS(std::string name);
    CCommandSetBase_DCS(const CCommandSetBase_DCS&) = delete;
    CCommandSetBase_DCS& operator=(const CCommandSetBase_DCS&) = delete;
    virtual ~CCommandSetBase_DCS();

    /// Stores the journal sink into every command of the set.
    virtual void InitJournal(CCommandJournal* journal);
    /// Clears the journal sink of every command.
    virtual void ResetJournal();
    /// Reserved slot; answers false.
    virtual bool ReservedHook();
    /// Plants the gateway into every command; true.
    virtual bool InitGateway(CGateway* gateway);

    /// Appends a "CommandSet" element named after the set with the listed commands below it;
    /// null without document or parent, or when a command cannot be written.
    CXXMLFile::CElement* WriteCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent) const;

    const std::string& GetName() const { return m_name; }
    /// The commands in their declared order (null entries allowed).
    const std::vector<std::unique_ptr<CCommandRoot>>& GetCommands() const { return m_commands; }

protected:
    using CommandMaker = std::function<std::unique_ptr<CCommandRoot>(uint32_t)>;

    /// Drops the commands held, then builds one per id in declared order; listingOrder gives the
    /// positions (into ids) written to the command-info document, in writing order.
    void CreateCommands(const CommandMaker& make, const std::vector<uint32_t>& ids, std::vector<size_t> listingOrder);

private:
    std::string m_name;
    std::vector<std::unique_ptr<CCommandRoot>> m_commands;
    std::vector<size_t> m_listingOrder;
};

}  // namespace arvo
