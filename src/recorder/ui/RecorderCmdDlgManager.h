// src/recorder/ui/RecorderCmdDlgManager.h
#pragma once

// The door of the recorder dialog exports: shows a node's recording in the recorded-data dialog,
// or reads it through a dialog that is never shown and writes it to a file. Bound once to a
// recorder command manager and key handle; each call may also name its own.

#include <cstdint>

namespace arvo {

class CLayerParameterStack;
class CRecorderCmdManager;

class CRecorderCmdDlgManager {
public:
    CRecorderCmdDlgManager() = default;
    virtual ~CRecorderCmdDlgManager();
    CRecorderCmdDlgManager(const CRecorderCmdDlgManager&) = delete;
    CRecorderCmdDlgManager& operator=(const CRecorderCmdDlgManager&) = delete;

    /// The recorder command manager (not owned, may be null) and key handle of later calls.
    void Init(CRecorderCmdManager* manager, void* keyHandle);
    CRecorderCmdManager* GetRecorderCmdManager() const { return m_manager; }
    void* GetKeyHandle() const { return m_keyHandle; }

    /// Runs the dialog for the node (its "NodeId" in the stack). A first channel without a
    /// recordable type shows "No channel activated." Failure sets 0x1000002D over a code of 0.
    bool ShowChannelDataDlg(const CLayerParameterStack& nodeParameters, uint32_t* errorCode);
    /// Reads the recorder and writes the file the name's extension selects; a first channel
    /// without a recordable type or a failed read gives 0x1000002D, a failed write the file
    /// operation's code.
    bool ExportChannelDataToFile(const CLayerParameterStack& nodeParameters, const char* fileName,
                                 uint32_t* errorCode);

    /// The same on the given manager and key handle instead of the bound ones.
    static bool ShowChannelDataDlg(CRecorderCmdManager* manager, void* keyHandle,
                                   const CLayerParameterStack& nodeParameters, uint32_t* errorCode);
    static bool ExportChannelDataToFile(CRecorderCmdManager* manager, void* keyHandle,
                                        const CLayerParameterStack& nodeParameters, const char* fileName,
                                        uint32_t* errorCode);

private:
    CRecorderCmdManager* m_manager = nullptr;  // not owned
    void* m_keyHandle = nullptr;
};

}  // namespace arvo
