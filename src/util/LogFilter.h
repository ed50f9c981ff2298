// src/util/LogFilter.h
#pragma once

// Which log entries pass: lists of included and excluded types and levels and of the processes and
// threads that may log, read once from the host program's filter key in the current user's registry.

#include "platform/Registry.h"
#include "util/Log.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

// Stands for any process or any thread in the id lists.
constexpr uint32_t kAnyLogId = 0xFFFFFFFF;

// The six filter lists and the tests over them; empty lists let nothing through.
class CLogFilter {
public:
    CLogFilter();
    CLogFilter(const CLogFilter&) = delete;
    CLogFilter& operator=(const CLogFilter&) = delete;
    virtual ~CLogFilter();

    // Debug entries never pass; otherwise process and thread, then the type lists.
    bool PassesType(LogMessageType type) const;
    // Process and thread, an included level, and no excluded name equal to the trimmed level name.
    bool PassesLevel(const CLogMessageLevel& level) const;
    // PassesType and PassesLevel together, the process and thread tested once.
    bool Passes(LogMessageType type, const CLogMessageLevel& level) const;
    // An included "*" level or one of exactly the same name.
    bool IsLevelIncluded(const CLogMessageLevel& level) const;
    // The id lists hold "any" or the given ids.
    bool PassesProcessAndThread(uint32_t processId, uint32_t threadId) const;
    // True when no entry can pass (an empty list of types, levels, processes or threads), as with
    // the filter a fresh registry holds.
    bool PassesNothing() const;
    // Bit n set when every entry of type n passes, whatever its level, process and thread (as
    // with a filter of "*" levels and ids): such a test needs no lists at all.
    uint32_t GetTypesPassingEverything() const;
    // Bit n set when no entry of type n passes, whatever its level (Debug, or a type the type
    // lists leave out).
    uint32_t GetTypesPassingNothing() const;

    // Parsers of the filter values; tokens are separated by blanks, commas and semicolons.
    bool ParseLevelMask(const std::string& text);
    bool ParseProcessIdMask(const std::string& text);
    bool ParseThreadIdMask(const std::string& text);
    // Succeeds when more types end up included than excluded.
    bool ParseTypeMask(const std::string& text);

protected:
    bool PassesTypeLists(LogMessageType type) const;
    bool PassesLevelLists(const CLogMessageLevel& level) const;
    bool PassesCurrentProcessAndThread() const;

    std::vector<LogMessageType> m_includedTypes;
    std::vector<LogMessageType> m_excludedTypes;
    std::vector<std::unique_ptr<CLogMessageLevel>> m_includedLevels;
    std::vector<std::string> m_excludedLevelNames;
    std::vector<uint32_t> m_threadIds;
    std::vector<uint32_t> m_processIds;

private:
    // The lists' answers for the usual entries, worked out once as the lists are parsed: a
    // filter test on every line then reads a few bits.
    struct SSummary {
        static constexpr uint32_t kTypeBits = 32;
        bool anyProcessAndThread = false;  // "any" in both id lists
        bool everyLevel = false;           // "*" included and no level excluded
        uint32_t passingTypes = 0;         // bit n: type n included and not excluded
    };
    void UpdateSummary();

    SSummary m_summary;
};

// The filter as the registry holds it. The first use writes a template key showing the usual
// choice, and fills missing filter values with defaults that let nothing through.
class CRegistryLogFilter : public CLogFilter {
public:
    // Reads the filter of this host program.
    CRegistryLogFilter();
    // Reads the filter from the given key paths below the current user's hive.
    CRegistryLogFilter(const std::string& filterKeyPath, const std::string& templateKeyPath);

private:
    void Load(const std::string& filterKeyPath, const std::string& templateKeyPath);
    static bool WriteFilterTemplate(const std::string& templateKeyPath, CRegistryKey& templateKey);
    bool ReadFilter(const std::string& filterKeyPath);
    bool ReadFilterValue(const CRegistryKey& key, const std::string& name, const std::string& defaultText,
                         bool (CLogFilter::*parser)(const std::string&));
};

// The text without white space at either end.
std::string TrimWhiteSpace(const std::string& text);

// Reads a value's data as text, up to its first zero. NotFound when the value does not exist.
RegistryStatus RegReadStringValue(const CRegistryKey& key, const std::string& name, std::string& text);
// Writes a string value; an empty text writes nothing and counts as success.
RegistryStatus RegWriteStringValue(const CRegistryKey& key, const std::string& name, const std::string& text);

}  // namespace arvo
