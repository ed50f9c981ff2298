// src/paramexport/converters/ParameterDataConverter_2033hTo2100h.h
#pragma once

// The gains and the sensor-type numbering between software versions 0x2033 and 0x2100.

#include "paramexport/converters/ParameterDataConverter.h"

namespace arvo {

class CParameterDataConverter_2033hTo2100h : public CParameterDataConverter {
public:
    CParameterDataConverter_2033hTo2100h();
    ~CParameterDataConverter_2033hTo2100h() override;

    bool ConvertObjectDictionary(CObjectDictionary& dictionary, int32_t direction) override;
};

}  // namespace arvo
