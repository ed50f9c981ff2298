// src/gateways/vcs_dcs/common/ObjectValueFit.cpp
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include "core/CommandRoot.h"
#include "core/Parameter.h"
#include "core/ParameterInfo.h"
#include "core/ParameterTypes.h"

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

}  // namespace

bool ArgumentFitsObject(const CCommandRoot& command, int32_t index, uint32_t width)
{
    const CParameter* parameter = command.GetParameterInfo().FindParameterOrNone(index);
    if (CParameterInfo::IsNone(parameter)) {
        return true;
    }
    const uint32_t type = parameter->GetType();
    const uint32_t size = TypeSize(type);
    if (size <= width || (!IsSignedIntegerType(type) && !IsUnsignedIntegerType(type))) {
        return true;
    }
    uint64_t raw = 0;
    command.GetParameterData(index, &raw, size);
    if (IsUnsignedIntegerType(type)) {
        return FitsUnsignedObject(raw, width);
    }
    const unsigned unusedBits = 64 - 8 * size;
    return FitsSignedObject(static_cast<int64_t>(raw << unusedBits) >> unusedBits, width);
}

}  // namespace arvo
