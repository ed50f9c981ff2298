// src/description/LinkDepthGuard.h
#pragma once

namespace arvo {

// Steps through references and math functions that may nest inside each other on one thread.
inline constexpr int kMaxLinkDepth = 16;

// Held for one step along a reference or into a math function. Descriptions may link values in a
// circle (a reference to an entry that refers back, a function whose argument reads the function's
// own holder); past kMaxLinkDepth nested steps the guard refuses, and the step fails instead of
// recursing without end.
class CLinkDepthGuard {
public:
    CLinkDepthGuard();
    ~CLinkDepthGuard();
    CLinkDepthGuard(const CLinkDepthGuard&) = delete;
    CLinkDepthGuard& operator=(const CLinkDepthGuard&) = delete;

    // False when this step would go deeper than kMaxLinkDepth.
    bool Allowed() const { return m_allowed; }

private:
    bool m_allowed;
};

}  // namespace arvo
