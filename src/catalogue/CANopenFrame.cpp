#include "catalogue/CANopenFrame.h"

#include <algorithm>
#include <cstring>

namespace arvo {

CCANopenFrame::~CCANopenFrame() = default;

bool CCANopenFrame::SetFrame(uint32_t cobId, const void* data, uint32_t length)
{
    if (data == nullptr) {
        Clear();
        return false;
    }
    m_cobId = cobId;
    m_rtr = 0;
    m_dlc = static_cast<uint16_t>(std::min(length, kMaxDataLength));
    if (m_dlc == kMaxDataLength) {
        std::memcpy(m_data.data(), data, kMaxDataLength);  // the common full frame: one word, no call
    } else {
        m_data.fill(0);
        std::memcpy(m_data.data(), data, m_dlc);
    }
    return true;
}

void CCANopenFrame::Clear()
{
    m_cobId = 0;
    m_rtr = 0;
    m_dlc = 0;
    m_data.fill(0);
}

}  // namespace arvo
