// src/paramexport/converters/ParameterDataConverter_2120hTo2121h.cpp
#include "paramexport/converters/ParameterDataConverter_2120hTo2121h.h"

#include "constants/CiaObjects.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ParameterExportImportReportHandling.h"

#include <algorithm>

namespace arvo {

namespace {

// The rows of the object table, named after the objects they convert: its own namespace, as other
// converters name theirs after the same objects.
namespace rows_2120hTo2121h {
// Converts gains of a parameter file between software versions 0x2120 and 0x2121, in both
// directions. The wanted entries are collected from the dictionary by a fixed table, then two
// groups are converted independently: the position gains, if the mode word is nonzero, and the
// four feed-forward gains, if the file holds them together. A group that does not apply counts as
// done, so false means a failed conversion or a file with none of the objects.
enum Object : size_t { k2220, k60FB_1, k60FB_2, k60FB_3, k60FB_4, k60FB_5, k60F9_4, k60F9_5 };

// The enum above indexes the entries collected from this table, so both must keep the same order
// and length.
const std::vector<std::pair<uint16_t, uint8_t>> k_Objects = {
    {0x2220, 0},
    {k_Cia402_PositionControlParameters, 1},
    {k_Cia402_PositionControlParameters, 2},
    {k_Cia402_PositionControlParameters, 3},
    {k_Cia402_PositionControlParameters, 4},
    {k_Cia402_PositionControlParameters, 5},
    {k_Cia402_VelocityControlParameters, 4},
    {k_Cia402_VelocityControlParameters, 5},
};

}  // namespace rows_2120hTo2121h

constexpr const char* k_Remark =
    "Regulation gains have been converted. It is highly recommended to tune the system anyway!";

}  // namespace

CParameterDataConverter_2120hTo2121h::CParameterDataConverter_2120hTo2121h()
    : CParameterDataConverter(0x2120, 0x2121, k_BothWays)
{
}

CParameterDataConverter_2120hTo2121h::~CParameterDataConverter_2120hTo2121h() = default;

bool CParameterDataConverter_2120hTo2121h::ConvertObjectDictionary(CObjectDictionary& dictionary, int32_t direction)
{
    using namespace rows_2120hTo2121h;
    const std::vector<CObjectEntry*> e = CollectEntries(dictionary, k_Objects);
    if (std::all_of(e.begin(), e.end(), [](const CObjectEntry* entry) { return entry == nullptr; }))
        return false;
    const bool up = direction == k_ConvertUpward;  // every other direction goes down
    bool positionDone = true;
    uint16_t mode = 0;
    // A file without a readable mode word, or with mode 0, keeps its position gains unchanged.
    if (GetWord(e[k2220], mode) && mode != 0)
        positionDone = ScaleGroup(up, {e[k60FB_1], e[k60FB_2], e[k60FB_3]}, std::vector(3, 3.0), up);
    bool feedForwardDone = true;
    const std::vector<CObjectEntry*> feedForward = {e[k60FB_4], e[k60FB_5], e[k60F9_4], e[k60F9_5]};
    uint16_t word = 0;
    const bool allThere = std::none_of(feedForward.begin(), feedForward.end(), [](auto* entry) { return !entry; });
    if (allThere && GetWord(e[k60F9_5], word)) {
        // 0.015625 is 1/64, so the directions undo each other: 10 becomes 640 upward and 640
        // becomes 10 downward, while 100 downward gives 1.5625 before rounding.
        const double factor = up ? 64.0 : 0.015625;
        for (CObjectEntry* entry : feedForward) {
            uint16_t value = 0;
            GetWord(entry, value);  // one without a two-byte value counts as 0
            if (!StoreWord(up, *entry, RoundGain(double(value) * factor)))
                feedForwardDone = false;
        }
    }
    if (positionDone && feedForwardDone && ReportHandling() != nullptr)
        ReportHandling()->GetCurrentNetwork()->AddRemark(k_Remark);
    return positionDone && feedForwardDone;
}

}  // namespace arvo
