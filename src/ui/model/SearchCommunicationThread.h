// src/ui/model/SearchCommunicationThread.h
#pragma once

// The worker of the "Search Communication" dialog: tries the candidates in order until the probe
// command succeeds on one.

#include "ui/model/SearchPathThread.h"

namespace arvo {

class CSearchCommunicationThread final : public CSearchPathThread {
public:
    CSearchCommunicationThread();
    ~CSearchCommunicationThread() override;

    uint32_t Run() override;

private:
    /// True when the probe answered on a candidate (the dialog then has it).
    bool TryCandidates();
};

}  // namespace arvo
