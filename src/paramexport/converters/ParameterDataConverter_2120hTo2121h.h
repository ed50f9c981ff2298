// src/paramexport/converters/ParameterDataConverter_2120hTo2121h.h
#pragma once

// The position and feed-forward gains between software versions 0x2120 and 0x2121.

#include "paramexport/converters/ParameterDataConverter.h"

namespace arvo {

class CParameterDataConverter_2120hTo2121h : public CParameterDataConverter {
public:
    CParameterDataConverter_2120hTo2121h();
    ~CParameterDataConverter_2120hTo2121h() override;

    bool ConvertObjectDictionary(CObjectDictionary& dictionary, int32_t direction) override;
};

}  // namespace arvo
