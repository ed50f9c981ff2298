// src/ps/GatewayCANopenToVendors.h
#pragma once

// The CANopen gateways of the four CAN interface kinds: each is the plain CANopen gateway whose
// errors name the interface kind as their producer.

#include "core/Layer.h"
#include "ps/GatewayCANopenToI.h"

#include <memory>

namespace arvo {

// What the four share: construction with their own producer, and clones of their own class.
template <class Self>
class CGatewayCANopenToVendor : public CGatewayCANopenToI {
public:
    CGatewayCANopenToVendor() { CGatewayCANopenToVendor::InitErrorHandling(); }

    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<Self>();
        clone->CopyLayersAndSettings(*this);
        return clone;
    }
    /// Names the producer after the class; false without error handling.
    bool InitErrorHandling() override { return InitErrorProducer(k_Layer_Protocol, Self::k_ProducerName); }
};

class CGatewayCANopenToNI final : public CGatewayCANopenToVendor<CGatewayCANopenToNI> {
public:
    static constexpr const char* k_ProducerName = "GatewayCANopenToNI";
};

class CGatewayCANopenToIXXAT final : public CGatewayCANopenToVendor<CGatewayCANopenToIXXAT> {
public:
    static constexpr const char* k_ProducerName = "GatewayCANopenToIXXAT";
};

class CGatewayCANopenToVector final : public CGatewayCANopenToVendor<CGatewayCANopenToVector> {
public:
    static constexpr const char* k_ProducerName = "GatewayCANopenToVector";
};

class CGatewayCANopenToKvaser final : public CGatewayCANopenToVendor<CGatewayCANopenToKvaser> {
public:
    static constexpr const char* k_ProducerName = "GatewayCANopenToKvaser";
};

}  // namespace arvo
