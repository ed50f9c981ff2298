// src/paramexport/converters/ParameterDataConverter_Arvo4_0100hTo0110h.cpp
#include "paramexport/converters/ParameterDataConverter_Arvo4_0100hTo0110h.h"

#include "dictionary/ObjectEntry.h"

namespace arvo {

namespace {

// The rows of the object table, named after the objects they convert: its own namespace, as other
// converters name theirs after the same objects.
namespace rows_Arvo4_0100hTo0110h {
enum Object : size_t { k324B_4, k324B_5, k3002_1, k3002_2, k3151_1, k3151_2, k3151_3 };

const std::vector<std::pair<uint16_t, uint8_t>> k_Objects = {
    {0x324B, 4}, {0x324B, 5}, {0x3002, 1}, {0x3002, 2}, {0x3151, 1}, {0x3151, 2}, {0x3151, 3},
};

}  // namespace rows_Arvo4_0100hTo0110h

// The output codes 0 and 24 mean "none" to the older version, which writes it as 255.
uint8_t OlderOutputCode(uint8_t code)
{
    return code == 0 || code == 24 ? 255 : code;
}

CObjectEntry* Later(CObjectEntry* a, CObjectEntry* b)
{
    return b != nullptr ? b : a;
}

void Move(CObjectEntry* entry, uint16_t index, uint8_t subIndex)
{
    if (entry == nullptr)
        return;
    entry->m_index = index;
    entry->m_subIndex = subIndex;
}

}  // namespace

CParameterDataConverter_Arvo4_0100hTo0110h::CParameterDataConverter_Arvo4_0100hTo0110h()
    : CParameterDataConverter(0x0100, 0x0110, k_BothWays)
{
}

CParameterDataConverter_Arvo4_0100hTo0110h::~CParameterDataConverter_Arvo4_0100hTo0110h() = default;

bool CParameterDataConverter_Arvo4_0100hTo0110h::ConvertObjectDictionary(CObjectDictionary& dictionary,
                                                                         int32_t direction)
{
    using namespace rows_Arvo4_0100hTo0110h;
    const std::vector<CObjectEntry*> e = CollectEntries(dictionary, k_Objects);
    if (e[k324B_4] == nullptr && e[k3002_1] == nullptr)
        return false;
    if (direction != k_ConvertUpward && direction != k_ConvertDownward)
        return false;
    // Where the file holds a setting under both numbers, the newer number stands.
    CObjectEntry* first = Later(e[k324B_4], e[k3002_1]);
    CObjectEntry* second = Later(e[k324B_5], e[k3002_2]);
    if (direction == k_ConvertUpward) {
        Move(first, 0x3002, 1);
        Move(second, 0x3002, 2);
        return true;
    }
    Move(first, 0x324B, 4);
    Move(second, 0x324B, 5);
    bool result = true;
    for (CObjectEntry* output : {e[k3151_1], e[k3151_2], e[k3151_3]}) {
        uint8_t code = 0;
        if (output == nullptr || !output->GetValue(&code, 1))
            continue;
        CObjectEntry before;
        before.Copy(*output);
        const uint8_t older = OlderOutputCode(code);
        if (!output->SetValue(&older, 1)) {
            result = false;
            continue;
        }
        ReportConversion(false, before, *output);
    }
    return result;
}

}  // namespace arvo
