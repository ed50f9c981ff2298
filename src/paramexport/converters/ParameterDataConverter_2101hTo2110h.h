// src/paramexport/converters/ParameterDataConverter_2101hTo2110h.h
#pragma once

// The regulator gains between software versions 0x2101 and 0x2110, which turned them into
// units that depend on the sensor's resolution per motor revolution.

#include "paramexport/converters/ParameterDataConverter.h"

namespace arvo {

class CParameterDataConverter_2101hTo2110h : public CParameterDataConverter {
public:
    CParameterDataConverter_2101hTo2110h();
    ~CParameterDataConverter_2101hTo2110h() override;

    bool ConvertObjectDictionary(CObjectDictionary& dictionary, int32_t direction) override;
    /// The sensor's increments per motor revolution from the sensor type, pulse number and pole
    /// pairs of the file, the device asked where the file cannot tell; false when unknown.
    bool GetResolution(const CObjectEntry* pulses, const CObjectEntry* sensorType, const CObjectEntry* polePairs,
                       uint32_t& resolution) const;
};

}  // namespace arvo
