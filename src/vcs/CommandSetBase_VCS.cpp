#include "vcs/CommandSetBase_VCS.h"

namespace arvo {

CCommandSetBase_VCS::~CCommandSetBase_VCS() = default;

void CCommandSetBase_VCS::InitJournal(CCommandJournal* /*journal*/)
{}

void CCommandSetBase_VCS::ResetJournal()
{}

bool CCommandSetBase_VCS::InitGateway(CGateway* /*gateway*/)
{
    return false;
}

}  // namespace arvo
