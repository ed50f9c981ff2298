#include "vcs/CommandGroupBase_VCS.h"

namespace arvo {

std::string CCommandGroupBase_VCS::GetName(std::string& name) const
{
    name = m_name;
    return name;
}

CCommandGroupBase_VCS::~CCommandGroupBase_VCS() = default;

void CCommandGroupBase_VCS::InitJournal(CCommandJournal* /*journal*/)
{}

void CCommandGroupBase_VCS::ResetJournal()
{}

bool CCommandGroupBase_VCS::InitGateway(CGateway* /*gateway*/)
{
    return true;
}

}  // namespace arvo
