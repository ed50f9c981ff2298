// src/paramexport/rules/ZeltaTuningOutputParameterException.h
#pragma once

// The tuning outputs of a servo controller (parameters 0x3302, 0x3303, 0x3304), written after
// every other parameter, as they follow from the settings written before them.

#include "paramexport/rules/ParameterException.h"

#include <vector>

namespace arvo {

class CZeltaTuningOutputParameterException : public CParameterException {
public:
    ~CZeltaTuningOutputParameterException() override;

    bool Reset() override;
    /// Takes them without counting: the progress grows as they are written.
    bool TakeParameter(CParameterEntry* entry) override;
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
    static bool IsTuningOutput(uint16_t index) { return index >= 0x3302 && index <= 0x3304; }

private:
    std::vector<CParameterEntry*> m_entries;  // not owned
};

}  // namespace arvo
