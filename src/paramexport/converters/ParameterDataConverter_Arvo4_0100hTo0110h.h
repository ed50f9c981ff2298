// src/paramexport/converters/ParameterDataConverter_Arvo4_0100hTo0110h.h
#pragma once

// The two settings that moved from 0x324B to 0x3002 between ARVO4 versions 0x0100 and 0x0110,
// and the output codes the older version does not know.

#include "paramexport/converters/ParameterDataConverter.h"

namespace arvo {

class CParameterDataConverter_Arvo4_0100hTo0110h : public CParameterDataConverter {
public:
    CParameterDataConverter_Arvo4_0100hTo0110h();
    ~CParameterDataConverter_Arvo4_0100hTo0110h() override;

    bool ConvertObjectDictionary(CObjectDictionary& dictionary, int32_t direction) override;
};

}  // namespace arvo
