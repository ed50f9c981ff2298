// src/description/ParameterRange.h
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterConditionalSupport;
class CParameterValue;

// One range of an "allowedValues" definition: lists of minimum and maximum values (the greatest
// minimum and the least maximum hold) and an optional conditional support saying when it applies.
// The limits come in the caller's scaling, moved to the nearest value a whole raw number reaches.
class CParameterRange {
public:
    CParameterRange();
    CParameterRange(const CParameterRange&) = delete;
    CParameterRange& operator=(const CParameterRange&) = delete;
    virtual ~CParameterRange();

    CParameterRange& Copy(const CParameterRange& other);
    void Serialize(CArchive& archive);
    bool IsActive() const;

    // Each: true when a limit was found, which is then written (with the message of the first
    // value that reached it, when asked for); otherwise the outputs keep their content. A
    // multiplier of 0 or a limit outside the result's range gives no limit.
    bool GetMinimum(double multiplier, double offset, double& limit, std::string* message = nullptr) const;
    bool GetMaximum(double multiplier, double offset, double& limit, std::string* message = nullptr) const;
    bool GetMinimumInt64(double multiplier, double offset, int64_t& limit) const;
    bool GetMaximumInt64(double multiplier, double offset, int64_t& limit) const;
    bool GetMinimumUInt64(double multiplier, double offset, uint64_t& limit, std::string* message = nullptr) const;
    bool GetMaximumUInt64(double multiplier, double offset, uint64_t& limit, std::string* message = nullptr) const;
    // Both getters always run; true when both found a limit.
    bool GetLimits(double multiplier, double offset, double& min, double& max, std::string* minMessage = nullptr,
                   std::string* maxMessage = nullptr) const;
    bool GetLimitsInt64(double multiplier, double offset, int64_t& min, int64_t& max) const;
    bool GetLimitsUInt64(double multiplier, double offset, uint64_t& min, uint64_t& max,
                         std::string* minMessage = nullptr, std::string* maxMessage = nullptr) const;

    std::list<std::unique_ptr<CParameterValue>> m_minValues;
    std::list<std::unique_ptr<CParameterValue>> m_maxValues;
    std::unique_ptr<CParameterConditionalSupport> m_conditionalSupport;
    std::string m_conditionalSupportRef;  // "conditionalSupportIDRef"
};

}  // namespace arvo
