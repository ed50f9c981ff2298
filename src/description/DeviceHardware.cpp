// src/description/DeviceHardware.cpp
#include "description/DeviceHardware.h"

namespace arvo {

// The copy constructor is deleted, so the duplicate starts out default-made and Copy fills in its
// two texts; a derived class must override this to keep members of its own.
std::unique_ptr<CPotentiometer> CPotentiometer::Clone() const
{
    auto copy = std::make_unique<CPotentiometer>();
    copy->Copy(*this);
    return copy;
}

void CPotentiometer::Copy(const CPotentiometer& other)
{
    if (&other == this) {
        return;
    }
    m_uniqueID = other.m_uniqueID;
    m_id = other.m_id;
}

CDeviceHardware::CDeviceHardware() : m_connectorsList(std::make_unique<CConnectorsList>())
{}

CDeviceHardware::~CDeviceHardware() = default;

}  // namespace arvo
