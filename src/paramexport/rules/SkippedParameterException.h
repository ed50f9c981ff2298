// src/paramexport/rules/SkippedParameterException.h
#pragma once

// The objects an import never writes (error history, store and restore signatures, the device's
// own settings and the scaling objects), each taken out of the write pass and dropped.

#include "paramexport/rules/ParameterException.h"

namespace arvo {

class CSkippedParameterException : public CParameterException {
public:
    ~CSkippedParameterException() override;

    bool Reset() override;
    bool TakeObject(CObjectEntry* entry) override;
    /// Writes nothing; the progress grows by what was taken.
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
    static bool IsSkipped(uint16_t index, uint8_t subIndex);
};

}  // namespace arvo
