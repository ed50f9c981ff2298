// src/paramexport/rules/AxisDataException.h
#pragma once

// The axis data objects (0x5280..0x529F, sub-index 1) of a controller with programmable logic:
// each is first written as 0, then with its file value, after the ordinary entries.

#include "paramexport/rules/ParameterException.h"

#include <vector>

namespace arvo {

class CAxisDataException : public CParameterException {
public:
    ~CAxisDataException() override;

    bool Reset() override;
    /// Counts two steps per entry, as each is written twice.
    bool TakeObject(CObjectEntry* entry) override;
    /// All zeros, then all values; a stop ends both and leaves the rest uncounted.
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
    static bool IsAxisData(uint16_t index, uint8_t subIndex);

private:
    std::vector<CObjectEntry*> m_entries;  // not owned
};

}  // namespace arvo
