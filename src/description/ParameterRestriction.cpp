/*
 * Turns a restriction text into a 0 or 1 flag kept beside its type text, and archives the two.
 */
#include "description/ParameterRestriction.h"

#include "platform/Archive.h"
#include "util/StdStr.h"

namespace arvo {

void CParameterRestriction::SetType(const std::string& type, const std::string& restrictions)
{
    m_type = type;
    static const std::string kNotAvailable = "NotAvailable";
    // StringCompareNoCase gets bare C strings, which end at the first null character; comparing
    // sizes first makes the whole text count.
    const bool matches = restrictions.size() == kNotAvailable.size() &&
                         StringCompareNoCase(restrictions.c_str(), kNotAvailable.c_str()) == 0;
    m_notAvailable = matches ? 1 : 0;
}

void CParameterRestriction::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteValue<int32_t>(m_notAvailable);
        archive.WriteString(m_type);
        return;
    }
    m_notAvailable = archive.ReadValue<int32_t>();
    m_type = archive.ReadString();
}

}  // namespace arvo
