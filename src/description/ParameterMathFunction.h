// src/description/ParameterMathFunction.h
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterValue;

// A number computed from argument values by one operation. Only the operation codes, the copy and
// the archive form live here so far: evaluating gives no number yet, so a value with an active
// function reads as failed.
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

    bool Evaluate(double multiplier, double offset, double& value) const;
    bool EvaluateInt64(double multiplier, double offset, int64_t& value) const;
    bool EvaluateUInt64(double multiplier, double offset, uint64_t& value) const;

    int32_t m_operation = 0;  // 0 none, 1 addition, 2 subtraction, 3 multiplication, 4 division, 5 exp2, 6 log2
    int32_t m_rounding = 0;   // 0 none, 1 round, 2 floor, 3 ceiling
    std::list<std::unique_ptr<CParameterValue>> m_arguments;
};

}  // namespace arvo
