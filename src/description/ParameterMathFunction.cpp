/*
 * Computes a number from a list of argument values with one operation and an optional rounding.
 * Evaluate reads each argument with the caller's multiplier and offset, passes the numbers to
 * Compute with a gap for each argument that gave none, and then applies the rounding. The two
 * integer variants run Evaluate and convert its double. SetFunction turns texts into the codes
 * that choose operation and rounding, and Clone and Serialize carry these codes together with the
 * argument list.
 */
#include "description/ParameterMathFunction.h"

#include "description/DescriptionArchive.h"
#include "description/LinkDepthGuard.h"
#include "description/ParameterValue.h"
#include "description/ValueBits.h"
#include "platform/Archive.h"

#include <array>
#include <cmath>

namespace arvo {

namespace {

// The place in this table plus 1 is the MathOperation code, so the order has to follow that enum.
// The codes are also what Serialize writes, so another order would change which text stands for an
// archived number.
constexpr std::array<const char*, 6> kOperations{"addition", "subtraction", "multiplication",
                                                 "division", "exp2",        "log2"};
// What a division by a divisor not above 0 gives: the largest single-precision number.
constexpr double kDivisionByNonPositive = 3.4028234663852886e38;
// Tied to MathRounding in the same way: "floor" at place 1 gives code 2.
constexpr std::array<const char*, 3> kRoundings{"round", "floor", "ceiling"};
// An archived argument value holds at least its flags, numbers and texts.
constexpr size_t kMinArgumentBytes = 40;

template <typename Table>
int32_t CodeOf(const Table& table, const std::string& text)
{
    for (size_t i = 0; i < table.size(); ++i) {
        if (text == table[i]) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    // Codes start at 1 so that 0 is free to mean that no text matched.
    return 0;
}

}  // namespace

CParameterMathFunction::CParameterMathFunction() = default;

CParameterMathFunction::~CParameterMathFunction() = default;

std::unique_ptr<CParameterMathFunction> CParameterMathFunction::Clone() const
{
    auto copy = std::make_unique<CParameterMathFunction>();
    copy->m_operation = m_operation;
    copy->m_rounding = m_rounding;
    // The list owns its values through unique_ptr and cannot be copied as a whole, so each
    // argument is cloned in order.
    for (const auto& argument : m_arguments) {
        copy->m_arguments.push_back(CParameterValue::Clone(*argument));
    }
    return copy;
}

void CParameterMathFunction::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteValue<int32_t>(m_operation);
        archive.WriteValue<int32_t>(m_rounding);
        WriteListCount(archive, m_arguments.size());
        for (const auto& argument : m_arguments) {
            argument->Serialize(archive);
        }
        return;
    }
    // Reading has to follow the order of the storing branch: operation, rounding, count,
    // arguments.
    m_operation = archive.ReadValue<int32_t>();
    m_rounding = archive.ReadValue<int32_t>();
    m_arguments.clear();
    const uint32_t count = ReadListCount(archive, kMinArgumentBytes);
    for (uint32_t i = 0; i < count; ++i) {
        // The guard lives for the load of one argument, which can come back to this method through
        // a nested function.
        CArchiveNestingGuard guard;
        auto argument = std::make_unique<CParameterValue>();
        argument->Serialize(archive);
        m_arguments.push_back(std::move(argument));
    }
}

bool CParameterMathFunction::SetFunction(const std::string& operationText, const std::string& roundingText)
{
    ParseOperation(operationText);
    m_rounding = CodeOf(kRoundings, roundingText);
    return true;
}

bool CParameterMathFunction::ParseOperation(const std::string& text)
{
    // An unknown text is no error here: it sets code 0, which makes IsActive false and lets
    // Evaluate fail through the default case of Compute.
    m_operation = CodeOf(kOperations, text);
    return true;
}

bool CParameterMathFunction::Evaluate(double multiplier, double offset, double& value) const
{
    // An argument may read the function's own holder: nesting ends at the link depth.
    const CLinkDepthGuard guard;
    // The test for an empty list also protects Compute, which takes the front of the numbers
    // without checking.
    if (!guard.Allowed() || m_arguments.empty()) {
        return false;
    }
    std::vector<std::optional<double>> numbers;
    // An argument without a number leaves a gap instead of being dropped, because subtraction and
    // division treat the first place differently from the later ones.
    for (const auto& argument : m_arguments) {
        double number = 0.0;
        numbers.push_back(argument->GetScaledValueWith(multiplier, offset, number) ? std::optional(number)
                                                                                   : std::nullopt);
    }
    std::optional<double> result = Compute(numbers);
    if (!result) {
        return false;
    }
    if (m_rounding == kRoundingFloor) {
        *result = std::floor(*result);
    } else if (m_rounding == kRoundingCeiling) {
        *result = std::ceil(*result);
    }
    value = *result;
    return true;
}

std::optional<double> CParameterMathFunction::Compute(const std::vector<std::optional<double>>& numbers) const
{
    const std::optional<double>& first = numbers.front();
    std::optional<double> result;
    switch (m_operation) {
    case kOperationAddition:
    case kOperationMultiplication: {
        const bool adding = m_operation == kOperationAddition;
        // Gaps are skipped: 2, none, 5 gives 7 as a sum and 10 as a product. The result stays
        // empty until a number turns up, so a list of gaps gives no result rather than 0 or 1.
        for (const auto& number : numbers) {
            if (number) {
                result = adding ? result.value_or(0.0) + *number : result.value_or(1.0) * *number;
            }
        }
        return result;
    }
    case kOperationSubtraction:
    case kOperationDivision: {
        const bool dividing = m_operation == kOperationDivision;
        bool later = false;
        double running = first.value_or(0.0);
        for (size_t i = 1; i < numbers.size(); ++i) {
            if (!numbers[i]) {
                continue;
            }
            // This ends the whole division: for 10, 0, 5 the constant is returned and the 5 is not
            // used. Written as "not greater", the test also catches a NaN divisor.
            if (dividing && !(*numbers[i] > 0.0)) {
                return kDivisionByNonPositive;
            }
            running = dividing ? running / *numbers[i] : running - *numbers[i];
            later = true;
        }
        // The first number and at least one later number are needed: 10, none, 4 gives 6 or 2.5,
        // but 10 alone gives no result.
        return first && later ? std::optional(running) : std::nullopt;
    }
    case kOperationExp2:
        // exp2 and log2 use the first argument only and ignore further ones: 3 gives 8 here, and 8
        // gives 3 below.
        return first ? std::optional(std::exp2(*first)) : std::nullopt;
    case kOperationLog2:
        return first ? std::optional(std::log(*first) / std::log(2.0)) : std::nullopt;
    default:
        return std::nullopt;
    }
}

bool CParameterMathFunction::EvaluateInt64(double multiplier, double offset, int64_t& value) const
{
    double number = 0.0;
    if (!Evaluate(multiplier, offset, number)) {
        return false;
    }
    value = RoundToInt64(number);
    return true;
}

bool CParameterMathFunction::EvaluateUInt64(double multiplier, double offset, uint64_t& value) const
{
    double number = 0.0;
    if (!Evaluate(multiplier, offset, number)) {
        return false;
    }
    // A negative result is no failure but becomes 0, so -3.2 succeeds with 0. For other numbers
    // RoundToUInt64 decides about success.
    if (number < 0.0) {
        value = 0;
        return true;
    }
    return RoundToUInt64(number, value);
}

}  // namespace arvo
