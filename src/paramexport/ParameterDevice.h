// src/paramexport/ParameterDevice.h
#pragma once

// The controller as a parameter export or import sees it: it reads an object dictionary from the
// device value by value, writes one back through its import rules, writes parameter dictionaries,
// converts a file's dictionary to the controller's firmware version with the shortest chain of
// its data converters, stores, restores and resets, addresses a device behind a gateway and gives
// the device texts of the report. Every device access goes through the communication wrapper.

#include "paramexport/converters/ParameterDataConverter.h"
#include "paramfiles/ParameterFile.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CExportImportCommunicationWrapperBase;
class CLayerParameterStack;
class CObjectDictionary;
class CObjectEntry;
class CParameterDictionary;
class CParameterEntry;
class CParameterException;
class CParameterExportImportReportHandling;
class CParameterProcessBase;

// How the device waits between entries and before a reset; tests shorten it.
using ParameterDevicePause = std::function<void(std::chrono::milliseconds)>;

// The pause that really waits.
void WaitParameterDevicePause(std::chrono::milliseconds duration);

class CParameterDevice {
public:
    using ImportRules = std::vector<std::unique_ptr<CParameterException>>;
    using DataConverters = std::vector<std::unique_ptr<CParameterDataConverter>>;

    static constexpr int k_DeviceErrorSaving = 1;
    static constexpr int k_DeviceErrorRestoring = 2;
    static constexpr int k_ObjectErrorWrite = 1;
    static constexpr int k_ObjectErrorRead = 2;
    static constexpr int k_ObjectErrorProcess = 4;
    static constexpr std::chrono::milliseconds k_EntryPause{1};
    static constexpr std::chrono::milliseconds k_ResetPause{333};
    /// The highest device number of a gateway's network: sub-index n + 1 of 0x1F2C stays within
    /// 1..254, as sub-index 0 holds the count and 255 the object's structure.
    static constexpr uint32_t k_MaxNetworkDevice = 253;

    CParameterDevice();
    virtual ~CParameterDevice();
    CParameterDevice(const CParameterDevice&) = delete;
    CParameterDevice& operator=(const CParameterDevice&) = delete;

    /// A device of the same class with this one's wrapper and report handler, without rules and converters.
    virtual std::unique_ptr<CParameterDevice> Clone() const;
    virtual void InitClassName();
    virtual bool RestoreDefaultParameters(CParameterProcessBase* process, bool showMessages);
    virtual bool ResetDevice();
    /// Rebuilds the import rules; the base keeps none.
    virtual bool CreateImportRules();
    /// Rebuilds the data converters; the base keeps none.
    virtual bool CreateDataConverters();

    /// Hands the wrapper to the device, its rules and its converters (none is owned).
    bool SetCommunication(CExportImportCommunicationWrapperBase* wrapper);
    bool SetReportHandling(CParameterExportImportReportHandling* report);
    CExportImportCommunicationWrapperBase* GetCommunication() const { return m_communication; }
    CParameterExportImportReportHandling* GetReportHandling() const { return m_reportHandling; }
    bool DeleteImportRules();
    bool DeleteDataConverters();
    /// Every rule's Reset, in list order; true when each succeeded.
    bool ResetImportRules();
    /// Appends a rule or a converter and hands it the device's wrapper and report handler.
    void AddImportRule(std::unique_ptr<CParameterException> rule);
    void AddDataConverter(std::unique_ptr<CParameterDataConverter> converter);
    const ImportRules& GetImportRules() const { return m_importRules; }
    const DataConverters& GetDataConverters() const { return m_dataConverters; }

    /// Reads every readable entry from the device; a refused one is reported and the walk goes on.
    bool ReadObjectDictionary(CParameterProcessBase* process, CObjectDictionary& dictionary, const RunningFlag* running);
    /// Writes every writable entry, those the rules take after the others in the rules' order.
    bool WriteObjectDictionary(CParameterProcessBase* process, CObjectDictionary& dictionary,
                               const RunningFlag* running);
    /// Converts the file's dictionary to the controller's software version; true when no chain is
    /// needed. A version the device does not answer is reported as a read from the device with its
    /// code; a converter that fails as the run's error "Failed Converting Parameters!" with both
    /// versions, a file the device cannot take.
    bool ConvertObjectDictionary(CObjectDictionary& dictionary, SVersionRecord fileVersion);
    /// One converter's step on the file's dictionary in the chain's direction; false when it fails.
    using ConverterStep = std::function<bool(CParameterDataConverter& converter, int32_t direction)>;
    /// The conversion of every kind of dictionary: reads the device's version, finds the shortest
    /// chain from the file's, files both versions in the report and runs `convert` for each of its
    /// converters, reporting failures as ConvertObjectDictionary says.
    bool ConvertByChain(const SVersionRecord& fileVersion, const ConverterStep& convert);
    /// The chain with the fewest converters (the first on a tie); false when none exists.
    bool FindConverterQueue(const SVersionRecord& start, const SVersionRecord& target,
                            CParameterDataConverterQueue& queue) const;
    bool BuildConverterQueues(const SVersionRecord& start, const SVersionRecord& target,
                              std::vector<std::unique_ptr<CParameterDataConverterQueue>>& queues) const;

    /// Writes the persistent entries of a parameter dictionary through the rules.
    bool WriteParameterDictionary(CParameterProcessBase* process, CParameterDictionary& dictionary,
                                  const RunningFlag* running);
    /// Writes the persistent entries of the file whose description grants write access.
    bool WriteWritableParameters(CParameterProcessBase* process, CParameterDictionary& fileDictionary,
                                 const CParameterDictionary& descriptionDictionary, const RunningFlag* running);
    bool ReadParameter(CParameterEntry& entry);
    /// Offers the entry to every rule; writes it unless one took it.
    bool WriteParameter(CParameterEntry& entry, bool& taken);
    /// Writes the entry to the controller now, past the import rules; a refusal is reported.
    bool WriteParameterNow(CParameterEntry& entry);

    bool StoreParameters();
    bool StoreAndResetDevice();
    /// Addresses device n of the gateway's network (0x1F2C sub-index n + 1); n above 253 is refused.
    bool SelectNetworkDevice(uint32_t deviceNumber);

    /// The wrapper's preset text, else the device name with " [Node %i]" for a node id other than 0.
    bool GetReportDeviceText(std::string& text) const;
    /// The device name; answers false always, as the XML processes expect.
    bool GetDeviceNameText(std::string& text) const;

    bool ReportDeviceError(int kind, uint32_t errorCode) const;
    bool ReportObjectError(int kind, const CObjectEntry* entry, uint32_t errorCode) const;
    bool ReportParameterError(int kind, CParameterEntry* entry, uint32_t errorCode) const;
    /// An error of the run itself (kind 4, no object, no code), such as a failed conversion.
    bool ReportProcessError(const std::string& description) const;
    /// The device's version read failed: a read from the device (kind 2) with the device's code.
    bool ReportVersionReadError(uint32_t errorCode) const;

    /// True when the class chain holds the name between dashes.
    bool IsKindOf(const std::string& className) const;
    const std::string& GetClassChain() const { return m_classChain; }
    void SetPause(ParameterDevicePause pause) { m_pause = std::move(pause); }
    const ParameterDevicePause& GetPause() const { return m_pause; }

protected:
    void PutClassName(const std::string& className);
    /// Copies wrapper, report handler and pause into a clone.
    void CopyConnectionsTo(CParameterDevice& device) const;
    void Pause(std::chrono::milliseconds duration) const;

private:
    // After a write pass: the held entries of every rule while running, then the rules emptied.
    bool WriteHeldEntries(CParameterProcessBase* process, int32_t& counter, const RunningFlag* running);
    bool OfferObjectToRules(CObjectEntry& entry);
    bool OfferParameterToRules(CParameterEntry& entry, bool stopAtFirst);
    // Reset, wait for the reboot, then the safe state and cleared errors whatever they answer.
    bool ResetAndRecover(uint32_t& errorCode);

    std::string m_classChain = "-";
    CExportImportCommunicationWrapperBase* m_communication = nullptr;  // not owned
    ImportRules m_importRules;
    DataConverters m_dataConverters;
    CParameterExportImportReportHandling* m_reportHandling = nullptr;  // not owned
    ParameterDevicePause m_pause = WaitParameterDevicePause;
};

/// Range and base of the process to 0, then the range to the number of entries the pass handles.
bool CountDictionaryEntries(CParameterProcessBase* process, const CObjectDictionary& dictionary, bool forWriting,
                            int32_t& count);
/// The same for the persistent entries of a parameter dictionary.
bool CountPersistentParameters(CParameterProcessBase* process, const CParameterDictionary& dictionary,
                               int32_t& count);
bool PostDeviceProgress(CParameterProcessBase* process, const std::string& text);
/// Posts the position n, then waits one entry pause.
bool StepDeviceProgress(CParameterProcessBase* process, int32_t n, const ParameterDevicePause& pause);
/// Posts the position n without waiting; false without a process.
bool SetDeviceProgressPosition(CParameterProcessBase* process, int32_t n);
/// A device-layer set of "NodeId", "RemoteNetworkId" and "RemoteNodeId", appended to the stack.
bool BuildNetworkDeviceParameters(uint8_t nodeId, uint32_t routing, CLayerParameterStack& stack);

}  // namespace arvo
