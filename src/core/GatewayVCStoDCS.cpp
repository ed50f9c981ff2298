// src/core/GatewayVCStoDCS.cpp
#include "core/GatewayVCStoDCS.h"

#include "core/CommandRoot.h"
#include "core/LayerManagerBase.h"
#include "core/LayerParameterStack.h"
#include "util/Log.h"

#include <span>

namespace arvo {

namespace {

constexpr int32_t kApplicationLayer = 4;
constexpr int32_t kDeviceLayer = 3;

uint16_t WordsForSize(uint8_t size)
{
    switch (size) {
    case 1:
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

CRecorderChannelObject::~CRecorderChannelObject() = default;

CRecorderChannelObjects::CRecorderChannelObjects()
{
    for (uint16_t i = 0; i < m_numberOfChannels; ++i)
        m_channels.push_back(std::make_unique<CRecorderChannelObject>());
}

CRecorderChannelObjects::~CRecorderChannelObjects() = default;

const CRecorderChannelObject* CRecorderChannelObjects::FindChannel(uint32_t channel) const
{
    return channel < m_channels.size() ? m_channels[channel].get() : nullptr;
}

bool CRecorderChannelObjects::SetChannel(uint32_t channel, uint16_t objectIndex, uint8_t subIndex, uint8_t objectSize)
{
    if (!FindChannel(channel))
        return false;
    CRecorderChannelObject& object = *m_channels[channel];
    object.m_objectIndex = objectIndex;
    object.m_subIndex = subIndex;
    object.m_objectSize = objectSize;
    return true;
}

bool CRecorderChannelObjects::IsChannelObject(uint32_t channel, uint16_t objectIndex, uint8_t subIndex) const
{
    const CRecorderChannelObject* object = FindChannel(channel);
    return object && object->m_objectIndex == objectIndex && object->m_subIndex == subIndex;
}

uint16_t CRecorderChannelObjects::GetChannelSizeInWords(uint32_t channel) const
{
    const CRecorderChannelObject* object = FindChannel(channel);
    return object ? WordsForSize(object->m_objectSize) : 0;
}

uint16_t CRecorderChannelObjects::GetTotalSizeInWords() const
{
    uint16_t total = 0;
    for (const auto& object : m_channels)
        total = static_cast<uint16_t>(total + WordsForSize(object->m_objectSize));
    return total;
}

uint16_t CRecorderChannelObjects::GetNumberOfChannels() const
{
    uint16_t count = 0;
    for (const auto& object : m_channels) {
        if (WordsForSize(object->m_objectSize) > 0)
            ++count;
    }
    return count;
}

CGatewayVCStoDCS::CGatewayVCStoDCS()
{
    SetLayers(kApplicationLayer, kDeviceLayer);
}

CGatewayVCStoDCS::~CGatewayVCStoDCS()
{
    m_recorderChannels.reset();
}

std::unique_ptr<CGateway> CGatewayVCStoDCS::Clone() const
{
    return nullptr;
}

bool CGatewayVCStoDCS::ProcessCommand(CCommandRoot* /*command*/, CLayerManagerBase* /*lowerManager*/,
                                      uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return false;
}

bool CGatewayVCStoDCS::InitLayerParameterStack(CCommandRoot* /*command*/)
{
    return true;
}

bool CGatewayVCStoDCS::UpdateFrameTimeout(CLayerManagerBase* /*lowerManager*/, uint64_t /*lowerHandle*/,
                                          uint64_t /*transactionHandle*/, uint32_t /*timeoutMs*/)
{
    return false;
}

namespace {

// Which value of the handle's setting a lookup accepts.
enum class ESettingValue { CurrentOnly, CurrentOrInitial };

bool GetDeviceLayerByte(std::string_view name, ESettingValue accepted, const CCommandRoot* command,
                        CLayerManagerBase* lowerManager, uint64_t lowerHandle, uint8_t* value, CErrorInfo* errorInfo)
{
    if (value == nullptr) {
        return false;
    }
    if (command != nullptr && command->GetLayerParameter(kDeviceLayer, name, value, 1, errorInfo)) {
        return true;
    }
    if (lowerManager == nullptr) {
        return false;
    }
    return accepted == ESettingValue::CurrentOrInitial
               ? lowerManager->GetParameterDataOrInitial(kDeviceLayer, lowerHandle, std::string(name), value, 1,
                                                         errorInfo)
               : lowerManager->GetParameterData(kDeviceLayer, lowerHandle, std::string(name), value, 1, errorInfo);
}

}  // namespace

bool CGatewayVCStoDCS::GetNodeId(const CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                 uint8_t* nodeId, CErrorInfo* errorInfo)
{
    return GetDeviceLayerByte("NodeId", ESettingValue::CurrentOnly, command, lowerManager, lowerHandle, nodeId,
                              errorInfo);
}

bool CGatewayVCStoDCS::GetPortNumber(const CCommandRoot* command, CLayerManagerBase* lowerManager,
                                     uint64_t lowerHandle, uint8_t* portNumber, CErrorInfo* errorInfo)
{
    // The family defines the setting with the port its nodes sit on; a handle nobody gave another
    // one uses that port.
    return GetDeviceLayerByte("PortNumber", ESettingValue::CurrentOrInitial, command, lowerManager, lowerHandle,
                              portNumber, errorInfo);
}

void CGatewayVCStoDCS::DeleteObjectCommands()
{
    m_objectCommands = SObjectCommands{};
    m_handDown.Forget();
}

void CGatewayVCStoDCS::DeleteCanFrameCommands()
{
    m_canFrameCommands = SCanFrameCommands{};
    m_handDown.Forget();
}

bool CGatewayVCStoDCS::HandDownLayerParameters(const CCommandRoot* command,
                                               std::initializer_list<CCommandRoot*> further)
{
    if (command == nullptr) {
        return false;
    }
    const CLayerParameterStack& stack = command->GetLayerParameterStack();
    const std::span<CCommandRoot* const> furtherCommands(further.begin(), further.size());
    if (!m_handDown.IsDue(stack, kApplicationLayer, furtherCommands)) {
        return true;  // the owned and further commands hold these already
    }
    CCommandRoot* const owned[] = {m_objectCommands.writeObject.get(),
                                   m_objectCommands.readObject.get(),
                                   m_objectCommands.initiateSegmentedWrite.get(),
                                   m_objectCommands.initiateSegmentedRead.get(),
                                   m_objectCommands.segmentWrite.get(),
                                   m_objectCommands.segmentRead.get(),
                                   m_objectCommands.abortSegmentedTransfer.get(),
                                   m_canFrameCommands.sendCanFrame.get(),
                                   m_canFrameCommands.requestCanFrame.get(),
                                   m_canFrameCommands.readCanFrame.get()};
    for (CCommandRoot* lower : owned) {
        if (lower != nullptr) {
            lower->SetLowerLayerParameterStack(stack, kApplicationLayer);
        }
    }
    for (CCommandRoot* lower : further) {
        if (lower != nullptr) {
            lower->SetLowerLayerParameterStack(stack, kApplicationLayer);
        }
    }
    m_handDown.HandedDown();
    return true;
}

void CGatewayVCStoDCS::InitRecorderChannels()
{
    m_recorderChannels = std::make_unique<CRecorderChannelObjects>();
}

uint16_t SetBitInWord(uint32_t bitNumber, uint16_t word, int32_t flag)
{
    if (bitNumber >= 16)
        return word;
    const uint16_t mask = static_cast<uint16_t>(1u << bitNumber);
    return flag != 0 ? static_cast<uint16_t>(word | mask) : static_cast<uint16_t>(word & ~mask);
}

bool BytesToText(const void* data, uint32_t length, std::string* text)
{
    if (!data || !text)
        return false;
    text->assign(static_cast<const char*>(data), length);
    return true;
}

}  // namespace arvo
