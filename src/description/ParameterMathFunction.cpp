#include "description/ParameterMathFunction.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterValue.h"
#include "platform/Archive.h"

#include <array>

namespace arvo {

namespace {

constexpr std::array<const char*, 6> kOperations{"addition", "subtraction", "multiplication", "division", "exp2",
                                                 "log2"};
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
    m_operation = archive.ReadValue<int32_t>();
    m_rounding = archive.ReadValue<int32_t>();
    m_arguments.clear();
    const uint32_t count = ReadListCount(archive, kMinArgumentBytes);
    for (uint32_t i = 0; i < count; ++i) {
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
    m_operation = CodeOf(kOperations, text);
    return true;
}

bool CParameterMathFunction::Evaluate(double, double, double&) const { return false; }
bool CParameterMathFunction::EvaluateInt64(double, double, int64_t&) const { return false; }
bool CParameterMathFunction::EvaluateUInt64(double, double, uint64_t&) const { return false; }

}  // namespace arvo
