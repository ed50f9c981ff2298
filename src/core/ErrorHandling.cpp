// src/core/ErrorHandling.cpp
#include "core/ErrorHandling.h"

namespace arvo {

CErrorHandling::~CErrorHandling() = default;

void CErrorHandling::InitErrorProducer(int32_t layer, std::string producerName)
{
    auto producer = std::make_unique<CErrorProducer>();
    producer->Init(layer, std::move(producerName));
    m_producer = std::move(producer);
}

}  // namespace arvo
