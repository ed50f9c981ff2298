#include "description/LinkDepthGuard.h"

namespace arvo {

namespace {
thread_local int t_linkDepth = 0;  // steps held on this thread
}  // namespace

CLinkDepthGuard::CLinkDepthGuard() : m_allowed(t_linkDepth < kMaxLinkDepth)
{
    if (m_allowed) {
        ++t_linkDepth;
    }
}

CLinkDepthGuard::~CLinkDepthGuard()
{
    if (m_allowed) {
        --t_linkDepth;
    }
}

}  // namespace arvo
