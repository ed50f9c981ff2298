// src/description/ParameterMathFunction.h
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

class CArchive;
class CParameterValue;

// Operations and roundings of a math function.
enum MathOperation : int32_t {
    kOperationNone = 0,
    kOperationAddition = 1,
    kOperationSubtraction = 2,
    kOperationMultiplication = 3,
    kOperationDivision = 4,
    kOperationExp2 = 5,
    kOperationLog2 = 6,
};
enum MathRounding : int32_t { kRoundingNone = 0, kRoundingRound = 1, kRoundingFloor = 2, kRoundingCeiling = 3 };

// A number computed from argument values (constants, references, nested functions) by one
// operation, then rounded. Arguments that give no number are skipped as each operation says.
class CParameterMathFunction {
public:
    CParameterMathFunction();
    CParameterMathFunction(const CParameterMathFunction&) = delete;
    CParameterMathFunction& operator=(const CParameterMathFunction&) = delete;
    virtual ~CParameterMathFunction();
    virtual std::unique_ptr<CParameterMathFunction> Clone() const;

    void Serialize(CArchive& archive);
    // Operation by ParseOperation, rounding "round" 1, "floor" 2, "ceiling" 3, else 0; true.
    bool SetFunction(const std::string& operationText, const std::string& roundingText);
    // "addition" 1 … "log2" 6, any other text 0; true.
    bool ParseOperation(const std::string& text);
    // Active when the operation is not 0.
    bool IsActive() const { return m_operation != 0; }

    // Every argument read with the outer pair, then the operation and the rounding; the value is
    // written only on success.
    bool Evaluate(double multiplier, double offset, double& value) const;
    bool EvaluateInt64(double multiplier, double offset, int64_t& value) const;
    bool EvaluateUInt64(double multiplier, double offset, uint64_t& value) const;

    int32_t m_operation = 0;  // 0 none, 1 addition, 2 subtraction, 3 multiplication, 4 division, 5 exp2, 6 log2
    int32_t m_rounding = 0;   // 0 none, 1 round, 2 floor, 3 ceiling
    std::list<std::unique_ptr<CParameterValue>> m_arguments;

private:
    // The operation over the argument numbers (none where an argument gave no number).
    std::optional<double> Compute(const std::vector<std::optional<double>>& numbers) const;
};

}  // namespace arvo
