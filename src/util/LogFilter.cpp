// src/util/LogFilter.cpp
#include "util/LogFilter.h"

#include "platform/ProcessInfo.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace arvo {

namespace {

struct TypeText {
    LogMessageType type;
    const char* text;
};

// The order in which a type token is searched for type texts.
constexpr TypeText kTypeSearchOrder[] = {
    {LogMessageType::Info, "Info"},   {LogMessageType::Error, "Error"},         {LogMessageType::Warning, "Warning"},
    {LogMessageType::Debug, "Debug"}, {LogMessageType::Exception, "Exception"},
};

constexpr const char* kTemplateValues[][2] = {
    {"ProcessId", "*"},
    {"ThreadId", "*"},
    {"Level", "*, +VCS, +DCS, +PS, +I, -Gateway, -UpdateValue, -UpdateValue_Cache, -ParameterConnection"},
    {"Type", "*, +Info, +Error, +Exception, +Warning, -Debug"},
};

std::vector<std::string> SplitFilterTokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == ';') {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool ParseIdMask(const std::string& text, std::vector<uint32_t>& ids)
{
    for (const std::string& token : SplitFilterTokens(text)) {
        if (token == "*") {
            ids.push_back(kAnyLogId);
        } else if (token[0] == '+') {
            ids.push_back(static_cast<uint32_t>(std::strtol(token.c_str(), nullptr, 10)));
        }
    }
    return true;
}

}  // namespace

std::string TrimWhiteSpace(const std::string& text)
{
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

CLogFilter::CLogFilter() = default;

CLogFilter::~CLogFilter() = default;

bool CLogFilter::PassesProcessAndThread(uint32_t processId, uint32_t threadId) const
{
    const bool processPasses = Contains(m_processIds, kAnyLogId) || Contains(m_processIds, processId);
    const bool threadPasses = Contains(m_threadIds, kAnyLogId) || Contains(m_threadIds, threadId);
    return processPasses && threadPasses;
}

bool CLogFilter::PassesNothing() const
{
    return m_includedTypes.empty() || m_includedLevels.empty() || m_processIds.empty() || m_threadIds.empty();
}

uint32_t CLogFilter::GetTypesPassingEverything() const
{
    if (!m_summary.anyProcessAndThread || !m_summary.everyLevel)
        return 0;
    return m_summary.passingTypes & ~(uint32_t{1} << static_cast<uint32_t>(LogMessageType::Debug));
}

uint32_t CLogFilter::GetTypesPassingNothing() const
{
    return ~m_summary.passingTypes | uint32_t{1} << static_cast<uint32_t>(LogMessageType::Debug);
}

bool CLogFilter::PassesType(LogMessageType type) const
{
    if (type == LogMessageType::Debug)
        return false;
    if (!PassesCurrentProcessAndThread())
        return false;
    return PassesTypeLists(type);
}

bool CLogFilter::PassesCurrentProcessAndThread() const
{
    // The usual filter lets any process and thread log: no ids to look up then.
    return m_summary.anyProcessAndThread || PassesProcessAndThread(GetCurrentProcessId(), GetCurrentThreadId());
}

bool CLogFilter::PassesTypeLists(LogMessageType type) const
{
    const auto bit = static_cast<uint32_t>(type);
    if (bit < SSummary::kTypeBits)
        return (m_summary.passingTypes >> bit & 1U) != 0;
    return Contains(m_includedTypes, type) && !Contains(m_excludedTypes, type);
}

bool CLogFilter::Passes(LogMessageType type, const CLogMessageLevel& level) const
{
    if (type == LogMessageType::Debug)
        return false;
    if (!PassesCurrentProcessAndThread())
        return false;
    return PassesTypeLists(type) && PassesLevelLists(level);
}

void CLogFilter::UpdateSummary()
{
    SSummary summary;
    summary.anyProcessAndThread = Contains(m_processIds, kAnyLogId) && Contains(m_threadIds, kAnyLogId);
    for (uint32_t bit = 0; bit < SSummary::kTypeBits; ++bit) {
        const auto type = static_cast<LogMessageType>(bit);
        if (Contains(m_includedTypes, type) && !Contains(m_excludedTypes, type))
            summary.passingTypes |= uint32_t{1} << bit;
    }
    summary.everyLevel =
        m_excludedLevelNames.empty() && std::any_of(m_includedLevels.begin(), m_includedLevels.end(),
                                                    [](const auto& included) { return included->MatchesEveryLevel(); });
    m_summary = summary;
}

bool CLogFilter::IsLevelIncluded(const CLogMessageLevel& level) const
{
    return std::any_of(m_includedLevels.begin(), m_includedLevels.end(), [&](const auto& included) {
        return included->MatchesEveryLevel() || included->GetName() == level.GetName();
    });
}

bool CLogFilter::PassesLevel(const CLogMessageLevel& level) const
{
    if (!PassesCurrentProcessAndThread())
        return false;
    return PassesLevelLists(level);
}

bool CLogFilter::PassesLevelLists(const CLogMessageLevel& level) const
{
    if (m_summary.everyLevel)
        return true;  // "*" and nothing excluded: no names to compare
    if (!IsLevelIncluded(level))
        return false;
    if (m_excludedLevelNames.empty())
        return true;
    // The trimmed name in place, without a copy.
    const std::string_view blanks = " \t\r\n\f\v";
    std::string_view name = level.GetName();
    const size_t first = name.find_first_not_of(blanks);
    name = first == std::string_view::npos ? std::string_view()
                                           : name.substr(first, name.find_last_not_of(blanks) - first + 1);
    return std::none_of(m_excludedLevelNames.begin(), m_excludedLevelNames.end(),
                        [name](const std::string& excluded) { return excluded == name; });
}

bool CLogFilter::ParseLevelMask(const std::string& text)
{
    for (const std::string& token : SplitFilterTokens(text)) {
        if (token == "*") {
            m_includedLevels.push_back(std::make_unique<CAllMessageLevel>());
        } else if (token[0] == '+') {
            m_includedLevels.push_back(CreateMessageLevel(TrimWhiteSpace(token.substr(1))));
        } else if (token[0] == '-') {
            m_excludedLevelNames.push_back(TrimWhiteSpace(token.substr(1)));
        } else {
            m_includedLevels.push_back(CreateMessageLevel(token));
        }
    }
    UpdateSummary();
    return true;
}

bool CLogFilter::ParseProcessIdMask(const std::string& text)
{
    const bool parsed = ParseIdMask(text, m_processIds);
    UpdateSummary();
    return parsed;
}

bool CLogFilter::ParseThreadIdMask(const std::string& text)
{
    const bool parsed = ParseIdMask(text, m_threadIds);
    UpdateSummary();
    return parsed;
}

bool CLogFilter::ParseTypeMask(const std::string& text)
{
    for (const std::string& token : SplitFilterTokens(text)) {
        if (token == "*") {
            for (const TypeText& entry : kTypeSearchOrder)
                m_includedTypes.push_back(entry.type);
            continue;
        }
        for (const TypeText& entry : kTypeSearchOrder) {
            const size_t position = token.find(entry.text);
            if (position == std::string::npos)
                continue;
            const bool excluded = position == 1 && token[0] == '-';
            (excluded ? m_excludedTypes : m_includedTypes).push_back(entry.type);
            break;
        }
    }
    UpdateSummary();
    return m_includedTypes.size() > m_excludedTypes.size();
}

CRegistryLogFilter::CRegistryLogFilter()
{
    Load(GetLogFilterKeyPath(), GetLogFilterTemplateKeyPath());
}

CRegistryLogFilter::CRegistryLogFilter(const std::string& filterKeyPath, const std::string& templateKeyPath)
{
    Load(filterKeyPath, templateKeyPath);
}

void CRegistryLogFilter::Load(const std::string& filterKeyPath, const std::string& templateKeyPath)
{
    // The template is only ever written: it shows the user a useful choice of values.
    CRegistryKey templateKey;
    const bool haveTemplate =
        CRegistryKey::Open(RegistryHive::CurrentUser, templateKeyPath, templateKey) == RegistryStatus::Ok ||
        WriteFilterTemplate(templateKeyPath, templateKey);
    if (haveTemplate)
        ReadFilter(filterKeyPath);
}

bool CRegistryLogFilter::WriteFilterTemplate(const std::string& templateKeyPath, CRegistryKey& templateKey)
{
    if (CRegistryKey::Create(RegistryHive::CurrentUser, templateKeyPath, templateKey) != RegistryStatus::Ok) {
        return false;
    }
    for (const auto& [name, text] : kTemplateValues) {
        if (RegWriteStringValue(templateKey, name, text) != RegistryStatus::Ok)
            break;
    }
    return true;
}

bool CRegistryLogFilter::ReadFilter(const std::string& filterKeyPath)
{
    CRegistryKey key;
    if (CRegistryKey::Create(RegistryHive::CurrentUser, filterKeyPath, key) != RegistryStatus::Ok)
        return false;
    return ReadFilterValue(key, "Level", "-", &CLogFilter::ParseLevelMask) &&
           ReadFilterValue(key, "ProcessId", "*", &CLogFilter::ParseProcessIdMask) &&
           ReadFilterValue(key, "ThreadId", "*", &CLogFilter::ParseThreadIdMask) &&
           ReadFilterValue(key, "Type", "+Error, +Exception", &CLogFilter::ParseTypeMask);
}

bool CRegistryLogFilter::ReadFilterValue(const CRegistryKey& key, const std::string& name,
                                         const std::string& defaultText, bool (CLogFilter::*parser)(const std::string&))
{
    std::string text;
    const RegistryStatus status = RegReadStringValue(key, name, text);
    if (status == RegistryStatus::Ok)
        return (this->*parser)(text);
    if (status != RegistryStatus::NotFound)
        return false;
    if (RegWriteStringValue(key, name, defaultText) != RegistryStatus::Ok)
        return false;
    return (this->*parser)(defaultText);
}

RegistryStatus RegReadStringValue(const CRegistryKey& key, const std::string& name, std::string& text)
{
    RegistryValue value;
    const RegistryStatus status = key.QueryValue(name, value);
    if (status != RegistryStatus::Ok)
        return status;
    const auto end = std::find(value.data.begin(), value.data.end(), uint8_t{0});
    text.assign(value.data.begin(), end);
    return RegistryStatus::Ok;
}

RegistryStatus RegWriteStringValue(const CRegistryKey& key, const std::string& name, const std::string& text)
{
    if (text.empty())
        return RegistryStatus::Ok;
    return key.SetString(name, text);
}

}  // namespace arvo
