#include "catalogue/CatalogueTestSupport.h"

#include "core/ParameterTypes.h"

#include <regex>

namespace arvo::test {
namespace {

std::string Marks(const CParameterBase& parameter, bool isReturnValue)
{
    std::string marks;
    if (isReturnValue) {
        if (!parameter.IsVisible()) {
            marks += " hidden";
        }
    } else if (!parameter.IsVisible() && !parameter.IsEditable()) {
        marks += " hidden";
    } else if (!parameter.IsVisible()) {
        marks += " not-visible";
    } else if (!parameter.IsEditable()) {
        marks += " read-only";
    }
    if (parameter.IsSensitive()) {
        marks += " secret";
    }
    return marks;
}

std::string ValueText(const CParameterBase& parameter)
{
    const uint32_t length = parameter.GetValueLength();
    if (IsVariableLengthType(parameter.GetType())) {
        return length == 0 ? "" : " =<" + std::to_string(length) + " bytes>";
    }
    const uint32_t expected = TypeSize(parameter.GetType()) * parameter.GetElementCount();
    if (length != expected) {
        return " !len=" + std::to_string(length);
    }
    uint64_t value = 0;
    const uint8_t* bytes = parameter.GetValueData();
    for (uint32_t i = 0; i < length && i < 8; ++i) {
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    return value == 0 ? "" : " =" + std::to_string(value);
}

template <class List>
std::string ListText(const List& parameters, bool isReturnValue, int32_t firstIndex)
{
    std::string text;
    for (const CParameterBase& parameter : parameters) {
        if (parameter.GetIndex() < firstIndex) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text.append(std::to_string(parameter.GetIndex()))
            .append(" ")
            .append(parameter.GetName())
            .append(" ")
            .append(GetTypeName(parameter.GetType()));
        if (parameter.GetElementCount() > 1) {
            text.append("[").append(std::to_string(parameter.GetElementCount())).append("]");
        }
        text.append(Marks(parameter, isReturnValue)).append(ValueText(parameter));
    }
    return text;
}

}  // namespace

std::string Signature(const CCommandRoot& command, int32_t firstIndex)
{
    const CParameterInfo& info = command.GetParameterInfo();
    return command.GetName() + " | " + ListText(info.GetParameters(), false, firstIndex) + " | " +
           ListText(info.GetReturnParameters(), true, firstIndex);
}

std::string ListedSignature(const CCommandRoot& command)
{
    static const std::regex kBeyondTheList(R"( =(<[^>]*>|[^,| ]*)| secret|\[[0-9]+\])");
    return std::regex_replace(Signature(command), kBeyondTheList, "");
}

std::vector<uint32_t> DefinedIds(CommandBuilder build, uint32_t first, uint32_t last)
{
    std::vector<uint32_t> ids;
    for (uint32_t id = first; id <= last; ++id) {
        const std::unique_ptr<CCommandRoot> command = build(id);
        if (command->GetCommandId() == id && !command->GetName().empty()) {
            ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace arvo::test
