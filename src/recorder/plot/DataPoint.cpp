// src/recorder/plot/DataPoint.cpp
#include "recorder/plot/DataPoint.h"

namespace arvo {

CDataPoint::~CDataPoint() = default;

void CDataPoint::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteValue(time);
        value.Store(archive);
        archive.WriteValue(marked);
        return;
    }
    const auto loadedTime = archive.ReadValue<uint32_t>();
    CVariant loadedValue = CVariant::Load(archive);
    const auto loadedMark = archive.ReadValue<int32_t>();
    time = loadedTime;
    value = std::move(loadedValue);
    marked = loadedMark;
}

}  // namespace arvo
