// src/gateways/vcs_dcs/common/ObjectValueFit.cpp
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Parameter.h"
#include "core/ParameterInfo.h"
#include "core/ParameterTypes.h"

#include <optional>

namespace arvo {

namespace {

bool IsSignedIntegerType(uint32_t typeCode)
{
    return typeCode == kTypeInt8 || typeCode == kTypeInt16 || typeCode == kTypeInt32 || typeCode == kTypeInt64;
}

bool IsUnsignedIntegerType(uint32_t typeCode)
{
    return typeCode == kTypeBool || typeCode == kTypeUInt8 || typeCode == kTypeUInt16 || typeCode == kTypeUInt32 ||
           typeCode == kTypeUInt64;
}

// The integer argument `index` read at its own type, sign-extended when signed; none for a
// missing argument or one of no integer type.
std::optional<int64_t> IntegerArgument(const CCommandRoot& command, int32_t index, uint32_t& type)
{
    const CParameter* parameter = command.GetParameterInfo().FindParameterOrNone(index);
    if (CParameterInfo::IsNone(parameter)) {
        return std::nullopt;
    }
    type = parameter->GetType();
    const uint32_t size = TypeSize(type);
    if (size == 0 || size > 8 || (!IsSignedIntegerType(type) && !IsUnsignedIntegerType(type))) {
        return std::nullopt;
    }
    uint64_t raw = 0;
    command.GetParameterData(index, &raw, size);
    if (IsUnsignedIntegerType(type)) {
        return static_cast<int64_t>(raw);
    }
    const unsigned unusedBits = 64 - 8 * size;
    return static_cast<int64_t>(raw << unusedBits) >> unusedBits;
}

}  // namespace

bool ArgumentFitsObject(const CCommandRoot& command, int32_t index, uint32_t width)
{
    uint32_t type = 0;
    const std::optional<int64_t> value = IntegerArgument(command, index, type);
    if (!value || TypeSize(type) <= width) {
        return true;
    }
    if (IsUnsignedIntegerType(type)) {
        return FitsUnsignedObject(static_cast<uint64_t>(*value), width);
    }
    return FitsSignedObject(*value, width);
}

bool ArgumentAddressesSubIndex(const CCommandRoot& command, int32_t index, int64_t offset)
{
    uint32_t type = 0;
    const std::optional<int64_t> value = IntegerArgument(command, index, type);
    // A UInt64 beyond the signed range wraps to a negative number here, which fails as it should.
    return !value || AddressesSubIndex(*value, offset);
}

bool AddressesEntry(const CGateway& gateway, const CCommandRoot& command, int32_t argument, int64_t offset,
                    CErrorInfo& errorInfo)
{
    if (ArgumentAddressesSubIndex(command, argument, offset)) {
        return true;
    }
    const CErrorHandling* handling = gateway.GetErrorHandling();
    errorInfo.SetError(k_Error_BadParameter, handling != nullptr ? handling->GetErrorProducer() : nullptr);
    return false;
}

}  // namespace arvo
