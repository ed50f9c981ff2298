// src/description/DeviceIdentity.cpp
#include "description/DeviceIdentity.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace arvo {

void CDeviceIdentity::Reset()
{
    m_vendorName.clear();
    m_deviceFamily.Clear();
    m_productFamily.clear();
    m_productName.clear();
    m_productPicture.clear();
    m_productText.Clear();
    m_orderNumber = 0;
    m_softwareVersion = 0;
    m_hardwareVersion = 0;
    m_applicationNumber = 0;
    m_applicationVersion = 0;
}

bool CDeviceIdentity::ResolveProductPicture(const std::string& descriptionFolder, std::string* path) const
{
    namespace fs = std::filesystem;
    // A std::string can hold a NUL character, but a C-style file call ends the name there, so the
    // checks below and a later open could see different names.
    if (path == nullptr || descriptionFolder.empty() || m_productPicture.empty() ||
        m_productPicture.find('\0') != std::string::npos) {
        return false;
    }
    // Descriptions written on other systems separate folders with a backslash.
    std::string name = m_productPicture;
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    const fs::path relative(name);
    // Joining a folder with an absolute path drops the folder, so such names must be refused
    // before the join below.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return false;
    }
    // Whole parts are compared: "a..b.png" passes, while "pics/../x.png" is refused although it
    // would stay inside the folder.
    for (const fs::path& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::path(descriptionFolder), error);
    if (error) {
        return false;
    }
    // weakly_canonical accepts a path whose tail does not exist, so a true result does not mean
    // that the picture is there.
    const fs::path resolved = fs::weakly_canonical(folder / relative, error);
    if (error) {
        return false;
    }
    // A link inside the folder may still point out of it.
    const auto [folderEnd, unused] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
    (void)unused;
    // The comparison goes part by part, not by characters: for the folder /data/dev, the path
    // /data/dev2/x.png stops at "dev" and is refused.
    if (folderEnd != folder.end()) {
        return false;
    }
    *path = resolved.string();
    return true;
}

}  // namespace arvo
