// tests/support/Arvo4AxisConfiguration.h
// The small ARVO4 description fixture made whole for an import: every ARVO4 description holds
// the axis configuration 0x3000 sub 1-3, and the import writes motor objects (0x6081) only
// together with the main sensor's configuration.
#pragma once

#include <string>

namespace arvo::test {

// The description text with 0x3000 sub 1-3 added to its parameter list; empty when the text has none.
inline std::string WithArvo4AxisConfiguration(std::string description)
{
    std::string axis = R"(<structuredParameter uniqueID="P3000"><index>0x3000</index>)"
                       R"(<label lang="en">Axis configuration</label></structuredParameter>)";
    for (const char* sub : {"1", "2", "3"}) {
        axis += std::string(R"(<parameter uniqueID="P3000_)") + sub + R"("><index>0x3000</index><subIndex>)" + sub +
                R"(</subIndex><label lang="en">Axis configuration</label><dataType><type>UDINT</type></dataType>)"
                R"(<flagsIDRef uniqueIDRef="rw"/><actualValue>0</actualValue></parameter>)";
    }
    const size_t end = description.find("</parameterList>");
    return end == std::string::npos ? std::string() : description.insert(end, axis);
}

}  // namespace arvo::test
