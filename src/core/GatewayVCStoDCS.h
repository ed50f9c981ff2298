// src/core/GatewayVCStoDCS.h
#pragma once

// Base of every gateway from the application layer to the device layer: the layer numbers of that
// joint, the data-recorder channel layout some drives keep, the device's frame timeout hook, and
// the "IN"/"OUT" trace lines that each command gets once however many gateway classes it passes.

#include "core/Gateway.h"

#include "core/CommandRoot.h"
#include "core/LayerParameterHandDown.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CLayerManagerBase;

// One recorder channel: the device object recorded on it; size 0 marks an empty channel.
class CRecorderChannelObject {
public:
    virtual ~CRecorderChannelObject();

    uint16_t m_objectIndex = 0;
    uint8_t m_subIndex = 0;
    uint8_t m_objectSize = 0;  // bytes
};

// The four recorder channels, channel n at position n, and the trigger type last configured
// (0 none). Channel numbers come from the device, so one outside the layout is answered with
// false or 0.
class CRecorderChannelObjects {
public:
    CRecorderChannelObjects();
    virtual ~CRecorderChannelObjects();

    bool SetChannel(uint32_t channel, uint16_t objectIndex, uint8_t subIndex, uint8_t objectSize);
    bool IsChannelObject(uint32_t channel, uint16_t objectIndex, uint8_t subIndex) const;
    // 16-bit words per sample: sizes 1 and 2 give 1, 4 gives 2, 8 gives 4, anything else 0.
    uint16_t GetChannelSizeInWords(uint32_t channel) const;
    uint16_t GetTotalSizeInWords() const;
    // Channels whose size is 1, 2, 4 or 8.
    uint16_t GetNumberOfChannels() const;

    uint8_t GetConfiguration() const { return m_configuration; }
    void SetConfiguration(uint8_t triggerType) { m_configuration = triggerType; }

private:
    const CRecorderChannelObject* FindChannel(uint32_t channel) const;

    std::vector<std::unique_ptr<CRecorderChannelObject>> m_channels;
    uint16_t m_numberOfChannels = 4;
    uint8_t m_configuration = 0;
};

class CGatewayVCStoDCS : public CGateway {
public:
    CGatewayVCStoDCS();
    ~CGatewayVCStoDCS() override;

    /// Null here; each concrete gateway clones itself.
    std::unique_ptr<CGateway> Clone() const override;
    /// False here; each concrete gateway dispatches.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitLayerParameterStack(CCommandRoot* command) override;
    /// Writes a new frame timeout into the device where a drive supports it; false here.
    virtual bool UpdateFrameTimeout(CLayerManagerBase* lowerManager, uint64_t lowerHandle, uint64_t transactionHandle,
                                    uint32_t timeoutMs);

    /// Replaces the recorder channels by four empty ones.
    void InitRecorderChannels();
    /// Null for gateways that keep no recorder layout.
    CRecorderChannelObjects* GetRecorderChannels() const { return m_recorderChannels.get(); }

    /// The one-byte device-layer parameter "NodeId" of the command's layer-3 set, else (with a
    /// manager) of the handle's settings; false when neither holds it, with the reason in the
    /// error info.
    static bool GetNodeId(const CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                          uint8_t* nodeId, CErrorInfo* errorInfo);
    /// The one-byte "PortNumber", looked up as GetNodeId looks up "NodeId", except that a handle
    /// setting that holds no value yet answers its initial value.
    static bool GetPortNumber(const CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                              uint8_t* portNumber, CErrorInfo* errorInfo);

protected:
    // The seven object-dictionary commands a family base keeps on the device layer.
    struct SObjectCommands {
        std::unique_ptr<CCommandRoot> writeObject;
        std::unique_ptr<CCommandRoot> readObject;
        std::unique_ptr<CCommandRoot> initiateSegmentedWrite;
        std::unique_ptr<CCommandRoot> initiateSegmentedRead;
        std::unique_ptr<CCommandRoot> segmentWrite;
        std::unique_ptr<CCommandRoot> segmentRead;
        std::unique_ptr<CCommandRoot> abortSegmentedTransfer;
    };
    // The three CAN-frame commands a family base keeps on the device layer.
    struct SCanFrameCommands {
        std::unique_ptr<CCommandRoot> sendCanFrame;
        std::unique_ptr<CCommandRoot> requestCanFrame;
        std::unique_ptr<CCommandRoot> readCanFrame;
    };

    /// Frees the object-dictionary commands; missing ones are skipped.
    void DeleteObjectCommands();
    /// Frees the CAN-frame commands; missing ones are skipped.
    void DeleteCanFrameCommands();
    /// Gives the object and CAN-frame commands, and the family's further ones, the command's
    /// layer parameters less a front set of the application layer; false without a command.
    bool HandDownLayerParameters(const CCommandRoot* command, std::initializer_list<CCommandRoot*> further);
    /// The next hand-down gives every lower command the parameters again, also when they did
    /// not change (for a handler that set a lower command's stack itself).
    void ForgetLayerParameterHandDown() { m_handDown.Forget(); }

    SObjectCommands m_objectCommands;
    SCanFrameCommands m_canFrameCommands;

private:
    std::unique_ptr<CRecorderChannelObjects> m_recorderChannels;
    CLayerParameterHandDown m_handDown;
};

/// Writes the command's "IN" line when the saved trace flag is set and "VCS" info lines are enabled,
/// then clears the command's flag so that base classes it is handed to write nothing. False only
/// without a command.
/// Inline, as TraceCommandEnd: a closed log costs each command one load and a branch per line.
/// Both write at the application layer's level (0 in the logger's numbering).
inline bool TraceCommandBegin(CCommandRoot* command, bool traceFlag, const std::string& className)
{
    if (!command)
        return false;
    if (traceFlag && command->WriteTrace(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(0),
                                         className, false)) {
        command->SetTraceFlag(false);
    }
    return true;
}
/// Sets the command's flag again and writes its "OUT" line under the same conditions; true when written.
inline bool TraceCommandEnd(CCommandRoot* command, bool traceFlag, const std::string& className)
{
    // The flag is not part of the line: it may be set once the line is written.
    if (!command || !traceFlag ||
        !command->WriteTrace(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(0),
                             className, true))
        return false;
    command->SetTraceFlag(true);
    return true;
}

/// The word with the bit set (flag nonzero) or cleared; unchanged for bit numbers from 16 on.
uint16_t SetBitInWord(uint32_t bitNumber, uint16_t word, int32_t flag);
/// The text becomes the bytes, one character per byte, zeros included; false without data or text.
bool BytesToText(const void* data, uint32_t length, std::string* text);

}  // namespace arvo
