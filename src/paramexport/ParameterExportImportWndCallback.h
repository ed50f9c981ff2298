// src/paramexport/ParameterExportImportWndCallback.h
#pragma once

// The callback a progress window owns: every report of a process becomes one message posted to
// the window, so the worker never waits for it.

#include "paramexport/ParameterProcessBase.h"

#include <cstdint>
#include <functional>

namespace arvo {

// Window messages of parameter export and import.
enum ParameterProcessMessage : uint32_t {
    kMessageProcessStarted = 1224,
    kMessageProcessFinished = 1225,  // first value: success, second: stopped
    kMessageProgress = 1244,         // first value: per mille
    kMessageProgressText = 1245,     // first value: the text's key
    kMessageResultMessage = 1254,    // first value: the message's key
};

class CParameterExportImportWndCallback : public CParameterExportImportCallback {
public:
    // Posts a message with two values to the window; false when it could not be posted.
    using PostMessageFunction = std::function<bool(uint32_t message, uint64_t first, int64_t second)>;

    explicit CParameterExportImportWndCallback(PostMessageFunction post) : m_post(std::move(post)) {}

    bool OnStarted() override { return Post(kMessageProcessStarted, 0, 0); }
    bool OnFinished(bool success, bool stopped) override
    {
        return Post(kMessageProcessFinished, success ? 1 : 0, stopped ? 1 : 0);
    }
    bool OnProgressText(uint16_t key) override { return Post(kMessageProgressText, key, 0); }
    bool OnProgress(uint32_t perMille) override { return Post(kMessageProgress, perMille, 0); }
    bool OnResultMessage(uint32_t key) override { return Post(kMessageResultMessage, key, 0); }

private:
    bool Post(uint32_t message, uint64_t first, int64_t second) const
    {
        return m_post && m_post(message, first, second);
    }

    PostMessageFunction m_post;
};

}  // namespace arvo
