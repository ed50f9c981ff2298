// src/core/ErrorHandling.h
#pragma once

#include "core/ErrorInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

// The error producer of one owner (gateway, layer manager, handle registry, device, protocol
// stack, interface, port): handlers pass it to CErrorInfo::SetError so that every error the
// owner raises names the owner's layer and class.
class CErrorHandling {
public:
    CErrorHandling() = default;
    virtual ~CErrorHandling();

    // Replaces the producer by a new one of this layer and name (command name empty).
    void InitErrorProducer(int32_t layer, std::string producerName);
    // The owner's producer; null until InitErrorProducer ran.
    const CErrorProducer* GetErrorProducer() const { return m_producer.get(); }

private:
    std::unique_ptr<CErrorProducer> m_producer;
};

}  // namespace arvo
