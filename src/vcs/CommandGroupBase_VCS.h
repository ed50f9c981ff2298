// src/vcs/CommandGroupBase_VCS.h
#pragma once

// Base of the application-layer command groups: a virtual device's single entry to all its
// command sets, through which the journal sink and the gateway reach every prebuilt command.

#include <string>
#include <utility>

namespace arvo {

class CCommandJournal;
class CGateway;

class CCommandGroupBase_VCS {
public:
    CCommandGroupBase_VCS() = default;
    CCommandGroupBase_VCS(const CCommandGroupBase_VCS&) = delete;
    CCommandGroupBase_VCS& operator=(const CCommandGroupBase_VCS&) = delete;

    /// Copies the name into the caller's text and returns it.
    virtual std::string GetName(std::string& name) const;
    virtual ~CCommandGroupBase_VCS();
    /// Nothing here.
    virtual void InitJournal(CCommandJournal* journal);
    /// Nothing here.
    virtual void ResetJournal();
    /// True here; a group plants the gateway (not owned) into every command of its sets.
    virtual bool InitGateway(CGateway* gateway);

protected:
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};

}  // namespace arvo
