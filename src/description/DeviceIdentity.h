// src/description/DeviceIdentity.h
#pragma once

#include "description/Labels.h"

#include <cstdint>
#include <string>

namespace arvo {

// Who and what a device description describes: vendor, family, product, picture, order number
// and the four version numbers.
class CDeviceIdentity {
public:
    CDeviceIdentity() { Reset(); }
    virtual ~CDeviceIdentity() = default;

    // Empties the texts and label sets and sets the numbers to 0.
    void Reset();

    // The picture file inside the description's folder; false (path unchanged) when the picture
    // name is empty, absolute, climbs out of the folder with ".." or leads out of it through a
    // symbolic link. The description is outside input, so the name never steers a file open.
    bool ResolveProductPicture(const std::string& descriptionFolder, std::string* path) const;

    std::string m_vendorName;
    CLabels m_deviceFamily;
    std::string m_productFamily;
    std::string m_productName;
    std::string m_productPicture;  // as the description names it; see ResolveProductPicture
    CLabels m_productText;
    uint32_t m_orderNumber = 0;
    uint32_t m_softwareVersion = 0;  // each version holds a 16-bit number
    uint32_t m_hardwareVersion = 0;
    uint32_t m_applicationNumber = 0;
    uint32_t m_applicationVersion = 0;
};

}  // namespace arvo
