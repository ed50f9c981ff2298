// src/gateways/dcs_ps/GatewayClone.h
#pragma once

// The clone of a device-to-protocol gateway: a new one of its class with the same layers and
// settings. A family's class derives from CGatewayCloneOf<itself, its base> and clones itself.

#include "core/Gateway.h"

#include <memory>

namespace arvo {

template <class Self, class Base>
class CGatewayCloneOf : public Base {
public:
    using Base::Base;

    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<Self>();
        clone->CopyLayersAndSettings(*this);
        return clone;
    }
};

}  // namespace arvo
