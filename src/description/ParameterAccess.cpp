#include "description/ParameterAccess.h"

#include "platform/Archive.h"

#include <array>
#include <utility>

namespace arvo {

namespace {
constexpr std::array<std::pair<const char*, int32_t>, 8> kAccessTexts{{
    {"const", 1},
    {"read", 2},
    {"write", 3},
    {"readWrite", 4},
    {"noAccess", 5},
    {"ro", 2},
    {"wo", 3},
    {"rw", 4},
}};
}  // namespace

bool CParameterAccess::SetAccessText(const std::string& text)
{
    for (const auto& [name, code] : kAccessTexts) {
        if (text == name) {
            m_code = code;
            return true;
        }
    }
    m_code = 0;
    return false;
}

void CParameterAccess::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteValue<int32_t>(m_code);
    } else {
        m_code = archive.ReadValue<int32_t>();
    }
}

}  // namespace arvo
