// src/description/ParameterRange.cpp
#include "description/ParameterRange.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDataType.h"
#include "description/ParameterValue.h"
#include "platform/Archive.h"

#include <cmath>
#include <optional>

namespace arvo {

namespace {

using ValueList = std::list<std::unique_ptr<CParameterValue>>;

// Smallest archive form of a value: its flags, counts, doubles and empty texts.
constexpr size_t kMinValueBytes = 40;

// Selects two things that belong together: the rounding direction in ToWholeStep and the
// comparison in FindLimit. A minimum goes with ceil and Greater, a maximum with floor and Less.
enum class Bound { Minimum, Maximum };

// The scaled limit y moved to the value the nearest whole raw number x = (y - c) / m reaches,
// up for a minimum and down for a maximum; none for a multiplier of 0. A limit of a floating-point
// parameter (its values carry the parameter's type) has no whole raw steps and stays as it is:
// moved to one, a range of 0.1 to 0.9 with the multiplier 1 would become 1 to 0, and refuse
// every value the parameter can hold.
std::optional<double> ToWholeStep(const CParameterValue& value, double y, double multiplier, double offset,
                                  Bound bound)
{
    // This comes before the type test, so a multiplier of 0 and an infinite or NaN limit give none
    // for floating-point parameters too.
    if (multiplier == 0.0 || !std::isfinite(y)) {
        return std::nullopt;
    }
    const CParameterDataType* type = value.GetDataType();
    // A value without a data type is treated like an integer one and moved to a whole step.
    if (type != nullptr && type->GetTypeCode() == kTypeFloat) {
        return y;
    }
    const double x = (y - offset) / multiplier;
    // With multiplier 0.5 and offset 10, a limit of 11.2 is raw 2.4: as a minimum it moves to raw
    // 3, which is 11.5, as a maximum to raw 2, which is 11.
    const double whole = bound == Bound::Minimum ? std::ceil(x) : std::floor(x);
    const double stepped = whole * multiplier + offset;
    // A finite limit can still overflow on the way: 1e300 divided by 1e-10 is infinite, and such a
    // limit counts as none.
    return std::isfinite(stepped) ? std::optional<double>(stepped) : std::nullopt;
}

// With the identity scaling every integer is already a whole step: it is taken as it is, so that
// 64-bit limits keep every digit.
bool IsIdentity(double multiplier, double offset)
{
    // The comparison is exact on purpose of precision: a double holds every integer only up to
    // 2^53, so 9007199254740993 would come back from the detour through ToWholeStep as
    // 9007199254740992.
    return multiplier == 1.0 && offset == 0.0;
}

std::optional<int64_t> ToInt64(double y)
{
    const double rounded = std::round(y);  // halves away from zero
    // The upper end is exclusive because 2^63 is a valid double but one more than int64_t can
    // hold, while -2^63 still fits. Converting a number outside would be undefined behaviour. The
    // negated form sends NaN to none as well.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(rounded);
}

std::optional<uint64_t> ToUInt64(double y)
{
    // Tested before the rounding, so -0.3 gives none instead of 0.
    if (y < 0.0) {
        return std::nullopt;
    }
    const double rounded = std::floor(y + 0.5);  // halves up
    // 2^64 is the first number that no longer fits; NaN fails the comparison too and gives none.
    if (!(rounded < 18446744073709551616.0)) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(rounded);
}

std::string MessageOf(const CParameterValue& value)
{
    std::string text;
    (void)value.GetUserMessageText(text);
    return text;
}

// The one algorithm of the six getters: Step converts a value into a candidate limit (none skips
// it); a candidate replaces the limit found so far only when Better says so, so the first value
// that reached the limit keeps its message.
template <typename Number, typename Step, typename Better>
bool FindLimit(const ValueList& values, Step step, Better better, Number& limit, std::string* message)
{
    // The limit and its message are gathered in locals, so a search without a candidate returns
    // before it touches the caller's variables.
    std::optional<Number> found;
    std::string foundMessage;
    for (const auto& value : values) {
        const std::optional<Number> candidate = step(*value);
        if (!candidate) {
            continue;
        }
        // For the minimums 3, 7, 7 the limit is 7 with the message of the second value: the third
        // is equal, not better. The candidates compared here are already moved to whole steps.
        if (!found || better(*candidate, *found)) {
            found = candidate;
            foundMessage = MessageOf(*value);
        }
    }
    if (!found) {
        return false;
    }
    limit = *found;
    // A found limit replaces the caller's text even when its own message is empty, so no older
    // message stays beside a new limit.
    if (message != nullptr) {
        *message = foundMessage;
    }
    return true;
}

// Both comparisons are strict, which is what lets the first of several equal values win in
// FindLimit. Greater serves the minimums, as the greatest minimum is the tightest, and Less the
// maximums.
template <typename Number>
bool Greater(Number a, Number b)
{
    return a > b;
}

template <typename Number>
bool Less(Number a, Number b)
{
    return a < b;
}

// Unlike the integer variants this one has no shortcut for the identity scaling: with multiplier 1
// and offset 0, a minimum of 2.3 becomes 3 unless the value's type is floating-point.
bool DoubleLimit(const ValueList& values, double m, double c, Bound bound, double& limit, std::string* message)
{
    const auto step = [&](const CParameterValue& value) -> std::optional<double> {
        double y = 0.0;
        if (!value.GetScaledValueWith(m, c, y)) {
            return std::nullopt;
        }
        return ToWholeStep(value, y, m, c, bound);
    };
    return bound == Bound::Minimum ? FindLimit<double>(values, step, Greater<double>, limit, message)
                                   : FindLimit<double>(values, step, Less<double>, limit, message);
}

bool Int64Limit(const ValueList& values, double m, double c, Bound bound, int64_t& limit)
{
    const auto step = [&](const CParameterValue& value) -> std::optional<int64_t> {
        int64_t y = 0;
        if (!value.GetScaledValueWithInt64(m, c, y)) {
            return std::nullopt;
        }
        if (IsIdentity(m, c)) {
            return y;
        }
        // With multiplier 4 and offset 0, a limit of 10 is raw 2.5 and becomes 12 as a minimum or
        // 8 as a maximum. A result that does not fit int64_t only drops this value; the others in
        // the list still count.
        const std::optional<double> stepped = ToWholeStep(value, static_cast<double>(y), m, c, bound);
        return stepped ? ToInt64(*stepped) : std::nullopt;
    };
    return bound == Bound::Minimum ? FindLimit<int64_t>(values, step, Greater<int64_t>, limit, nullptr)
                                   : FindLimit<int64_t>(values, step, Less<int64_t>, limit, nullptr);
}

bool UInt64Limit(const ValueList& values, double m, double c, Bound bound, uint64_t& limit, std::string* message)
{
    const auto step = [&](const CParameterValue& value) -> std::optional<uint64_t> {
        uint64_t y = 0;
        if (!value.GetScaledValueWithUInt64(m, c, y)) {
            return std::nullopt;
        }
        if (IsIdentity(m, c)) {
            return y;
        }
        // The step can lead below 0: with multiplier 10 and offset 5, a limit of 3 is raw -0.2. As
        // a minimum it becomes 5, as a maximum -5, which ToUInt64 turns into none, so the
        // remaining maximums decide.
        const std::optional<double> stepped = ToWholeStep(value, static_cast<double>(y), m, c, bound);
        return stepped ? ToUInt64(*stepped) : std::nullopt;
    };
    return bound == Bound::Minimum ? FindLimit<uint64_t>(values, step, Greater<uint64_t>, limit, message)
                                   : FindLimit<uint64_t>(values, step, Less<uint64_t>, limit, message);
}

// The target is emptied before the source is read, so the two must be different lists;
// CParameterRange::Copy sees to that with its self test.
void CopyValues(ValueList& target, const ValueList& source)
{
    target.clear();
    for (const auto& value : source) {
        target.push_back(CParameterValue::Clone(*value));
    }
}

// Handles both directions: the count comes first, then the values in list order. Loading replaces
// what the list held.
void SerializeValues(CArchive& archive, ValueList& values)
{
    if (archive.IsStoring()) {
        WriteListCount(archive, values.size());
        for (const auto& value : values) {
            value->Serialize(archive);
        }
        return;
    }
    values.clear();
    const uint32_t count = ReadListCount(archive, kMinValueBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto value = std::make_unique<CParameterValue>();
        value->Serialize(archive);
        values.push_back(std::move(value));
    }
}

}  // namespace

CParameterRange::CParameterRange() = default;

CParameterRange::~CParameterRange() = default;

CParameterRange& CParameterRange::Copy(const CParameterRange& other)
{
    if (&other == this) {
        return *this;
    }
    CopyValues(m_minValues, other.m_minValues);
    CopyValues(m_maxValues, other.m_maxValues);
    // The support is cloned because each range owns its own; a source without one removes the
    // support held here.
    m_conditionalSupport = other.m_conditionalSupport ? other.m_conditionalSupport->Clone() : nullptr;
    m_conditionalSupportRef = other.m_conditionalSupportRef;
    return *this;
}

void CParameterRange::Serialize(CArchive& archive)
{
    // The archive order is minimums, maximums, flag, optional support, reference text. Both
    // directions have to keep it, as nothing in the code marks where a part begins.
    SerializeValues(archive, m_minValues);
    SerializeValues(archive, m_maxValues);
    if (archive.IsStoring()) {
        WriteFlag(archive, m_conditionalSupport != nullptr);
        if (m_conditionalSupport) {
            m_conditionalSupport->Serialize(archive);
        }
        archive.WriteString(m_conditionalSupportRef);
        return;
    }
    // Dropped before the flag is read, so that loading a range without a support does not leave
    // the earlier one in place.
    m_conditionalSupport.reset();
    if (ReadFlag(archive)) {
        m_conditionalSupport = std::make_unique<CParameterConditionalSupport>();
        m_conditionalSupport->Serialize(archive);
    }
    m_conditionalSupportRef = archive.ReadString();
}

bool CParameterRange::IsActive() const
{
    // A range without a support applies unconditionally, and the reference text is not looked at.
    // The limit getters do not ask this method, so a caller who wants only applicable limits has
    // to ask it first.
    return !m_conditionalSupport || m_conditionalSupport->GetActive();
}

bool CParameterRange::GetMinimum(double multiplier, double offset, double& limit, std::string* message) const
{
    return DoubleLimit(m_minValues, multiplier, offset, Bound::Minimum, limit, message);
}

bool CParameterRange::GetMaximum(double multiplier, double offset, double& limit, std::string* message) const
{
    return DoubleLimit(m_maxValues, multiplier, offset, Bound::Maximum, limit, message);
}

bool CParameterRange::GetMinimumInt64(double multiplier, double offset, int64_t& limit) const
{
    return Int64Limit(m_minValues, multiplier, offset, Bound::Minimum, limit);
}

bool CParameterRange::GetMaximumInt64(double multiplier, double offset, int64_t& limit) const
{
    return Int64Limit(m_maxValues, multiplier, offset, Bound::Maximum, limit);
}

bool CParameterRange::GetMinimumUInt64(double multiplier, double offset, uint64_t& limit, std::string* message) const
{
    return UInt64Limit(m_minValues, multiplier, offset, Bound::Minimum, limit, message);
}

bool CParameterRange::GetMaximumUInt64(double multiplier, double offset, uint64_t& limit, std::string* message) const
{
    return UInt64Limit(m_maxValues, multiplier, offset, Bound::Maximum, limit, message);
}

bool CParameterRange::GetLimits(double multiplier, double offset, double& min, double& max, std::string* minMessage,
                                std::string* maxMessage) const
{
    // Both results are stored before they are combined, since && on the calls would skip the
    // maximum after a missing minimum. A range with only a minimum therefore still writes min,
    // although the return value is false.
    const bool hasMin = GetMinimum(multiplier, offset, min, minMessage);
    const bool hasMax = GetMaximum(multiplier, offset, max, maxMessage);
    return hasMin && hasMax;
}

bool CParameterRange::GetLimitsInt64(double multiplier, double offset, int64_t& min, int64_t& max) const
{
    const bool hasMin = GetMinimumInt64(multiplier, offset, min);
    const bool hasMax = GetMaximumInt64(multiplier, offset, max);
    return hasMin && hasMax;
}

bool CParameterRange::GetLimitsUInt64(double multiplier, double offset, uint64_t& min, uint64_t& max,
                                      std::string* minMessage, std::string* maxMessage) const
{
    const bool hasMin = GetMinimumUInt64(multiplier, offset, min, minMessage);
    const bool hasMax = GetMaximumUInt64(multiplier, offset, max, maxMessage);
    // True says only that both limits exist, not that min is at most max. With multiplier 2 and
    // offset 0, a minimum and a maximum of 3 become 4 and 2, and no value lies between them.
    return hasMin && hasMax;
}

}  // namespace arvo
