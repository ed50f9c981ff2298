// src/paramexport/rules/ConfigurationDateTimeException.h
#pragma once

// The configuration date (sub-index 1) and time (sub-index 2) of an object, written after
// everything else so that they date the configuration just written.

#include "paramexport/rules/ParameterException.h"

#include <cstdint>

namespace arvo {

class CConfigurationDateTimeException : public CParameterException {
public:
    explicit CConfigurationDateTimeException(uint16_t index);
    ~CConfigurationDateTimeException() override;

    bool Reset() override;
    /// A later entry at the same address replaces the earlier one.
    bool TakeObject(CObjectEntry* entry) override;
    /// The date, then the time, each while running; both are forgotten afterwards.
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;

private:
    uint16_t m_index = 0;
    CObjectEntry* m_date = nullptr;  // not owned
    CObjectEntry* m_time = nullptr;  // not owned
};

}  // namespace arvo
