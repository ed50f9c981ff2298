// src/vcs/CommandSetBase_VCS.h
#pragma once

// Base of the application-layer command sets: a named, fixed collection of prebuilt layer-4
// commands. The commands only describe what a virtual device offers; a set hands them the
// journal sink and the gateway and lists them in the command-info document.

#include <string>
#include <utility>

namespace arvo {

class CCommandJournal;
class CGateway;

class CCommandSetBase_VCS {
public:
    CCommandSetBase_VCS() = default;
    CCommandSetBase_VCS(const CCommandSetBase_VCS&) = delete;
    CCommandSetBase_VCS& operator=(const CCommandSetBase_VCS&) = delete;
    virtual ~CCommandSetBase_VCS();

    /// Nothing here; a set gives the sink (not owned) to each of its commands.
    virtual void InitJournal(CCommandJournal* journal);
    /// Nothing here; a set clears the sink of each of its commands.
    virtual void ResetJournal();
    /// False here; a set plants the gateway (not owned) into each of its commands and answers true.
    virtual bool InitGateway(CGateway* gateway);

    /// The display name; not unique ("Scanning" names two sets).
    const std::string& GetName() const { return m_name; }

protected:
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};

}  // namespace arvo
