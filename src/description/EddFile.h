// src/description/EddFile.h
#pragma once

#include "description/ValueBytesBudget.h"
#include "util/XmlReader.h"

#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CApplicationProcess;
class CParameterAccess;
class CParameterAllowedValues;
class CParameterArrayDataType;
class CParameterDataTypes;
class CParameterDictionary;
class CParameterEntry;
class CParameterEntryBase;
class CParameterEnumDataType;
class CParameterFlags;
class CParameterGroup;
class CParameterGroups;
class CParameterPhysicalQuantity;
class CParameterRange;
class CParameterSelection;
class CParameterSimpleDataType;
class CParameterSpinnerMode;
class CParameterStructDataType;
class CParameterUnits;
class CParameterUnitsList;
class CStructuredParameterEntry;
class CConfiguration;
class CConfigurationValue;
class CDataRecorder;
class CDeviceHardware;
class CDeviceIdentity;
class CDeviceManager;
class CEddProgressWindow;
class CEdsDevice;
class CEsiDevice;
class CLabels;
class CParameterCondition;
class CParameterConditionalSupport;
class CParameterConditionalSupportCase;
class CParameterConfiguration;
class CParameterConfigurationSet;
class CParameterDefaultCondition;
class CParameterDefaultConfiguration;
class CParameterMathFunction;
class CParameterReference;
class CParameterTemplates;
class CParameterUnit;
class CParameterValue;
class CRecorderConfiguration;
class CRecorderChannel;
class CRecorderChannelSelection;
class CRecorderTemplates;
class CTrigger;
class CTriggerAttribute;
class CTriggerBase;
class CTriggerCondition;
class CTriggerConfiguration;
class CTriggerGroup;
class CTriggerMode;
class CUserMessage;
enum class EddProgressString : uint32_t;

class CCommErrors;
class CConnectors;
class CConnectorsList;
class CDataRecorderBase;
class CDeviceDiagnosis;
class CDeviceErrors;
class CEddDeviceError;
class CEddDeviceErrorBitfield;
class CEddDeviceErrorSolution;
class CInputsOutputsList;
class CAnalogInput;
class CAnalogOutput;
class CDigitalInputOutputDirection;
class CInputOutputBase;
class CInputsOutputs;
class CPotentiometerReference;
class CUserLevels;
class CParameterAllowedValues;
class CParameterArrayDataType;
class CParameterDataTypes;
class CParameterEntry;
class CParameterRange;
class CParameterStructVariable;

// The element type named by the array's data-type reference; true for an empty reference, false
// when no type has that uniqueID.
bool ResolveArrayElementType(CParameterArrayDataType& arrayType, const CParameterDataTypes& dataTypes);
// The same for a structure member's data type.
bool ResolveStructMemberDataType(CParameterStructVariable& member, const CParameterDataTypes& dataTypes);

// The parameter reference in the first child of that name of the reader's cursor element, or in
// the cursor element itself for an empty name: its "paramIDRef" and "varDeclarationIDRef" children
// with their "uniqueIDRef". False (target unchanged) when the named child is missing; false
// (target reset) when one of the two children lacks "uniqueIDRef". The cursor stays where it was.
bool ReadParameterReference(CXmlReader& reader, const std::string& elementName, CParameterReference& reference);

// Reads a device description ("DeviceDescription.xdd") into the caller's identity, device
// manager, hardware and application process. Parse the text (ParseText/Parse), BeginRead, read
// the parts, EndRead; the same object may read again after EndRead. Each element reader is
// entered with the cursor on the parent of what it reads and leaves it there; none logs or
// reports errors beyond its result. An optional progress window gets posted messages only.
class CEddFile : public CXmlReader {
public:
    CEddFile();
    CEddFile(const CEddFile&) = delete;
    CEddFile& operator=(const CEddFile&) = delete;
    ~CEddFile();

    // The reader's parses, which also size what the values of the text may hold (BeginRead).
    bool ParseText(const char* text, std::size_t length);
    bool Parse(const std::string& text);

    // Finds "Profile" under the root element and puts the cursor on its "ProfileBody"; the
    // targets only size the progress range. False (nothing changed) without "Profile".
    bool BeginRead(const std::string& language, CEddProgressWindow* progressWindow, CDeviceIdentity* identity,
                   CDeviceManager* deviceManager, CDeviceHardware* deviceHardware,
                   CApplicationProcess* applicationProcess);
    // Posts the start messages and the range; false (and nothing done) without a window.
    bool StartProgress(CEddProgressWindow* progressWindow, CDeviceIdentity* identity, CDeviceManager* deviceManager,
                       CDeviceHardware* deviceHardware, CApplicationProcess* applicationProcess);
    // Resolves the cross references, links the parameter dictionary and every data recorder,
    // returns the cursor to the root and forgets the language. False when one step failed or a
    // target is missing.
    bool EndRead(CDeviceIdentity* identity, CDeviceManager* deviceManager, CDeviceHardware* deviceHardware,
                 CApplicationProcess* applicationProcess);
    bool ResolveReferences(CDeviceIdentity* identity, CDeviceManager* deviceManager, CDeviceHardware* deviceHardware,
                           CApplicationProcess* applicationProcess);

    // Part reads, cursor on "ProfileBody". False without target or without its element.
    bool ReadDeviceIdentity(CDeviceIdentity* identity);
    // Only the EtherCAT slave information of "DeviceManager"; the manager is cleared first.
    bool ReadDeviceManagerEsi(CDeviceManager* deviceManager);

    // Children of "DeviceManager", cursor on it.
    bool ReadCanOpenInformation(CEdsDevice& edsDevice);
    bool ReadEthercatSlaveInformation(CEsiDevice& esiDevice);

    // The progress estimate of each part (16-bit, wrapping); 0 without target or element.
    uint16_t CountDeviceManagerElements(CDeviceManager* deviceManager);
    uint16_t CountDeviceHardwareElements(CDeviceHardware* deviceHardware);
    uint16_t CountApplicationProcessElements(CApplicationProcess* applicationProcess);

    // The parameter reference in the first child of that name, or in the cursor element itself
    // for an empty name. False (target unchanged) when the named child is missing; false (target
    // reset) when a "paramIDRef" or "varDeclarationIDRef" child lacks "uniqueIDRef".
    bool ReadReference(const std::string& elementName, CParameterReference& reference);
    // The "label" and "description" children of the cursor element in the read's language and
    // its fallbacks; false when one of them had no "lang" (the others are kept).
    bool ReadLabels(CLabels& labels);
    // The text of the cursor element as a label, value or message shows it: as read, UTF-8.
    bool ReadDisplayText(std::string* text);

    // --- values (EddFileValues.cpp) ---
    // The value element of that name: "valueEntry", "minValue", "maxValue", "argument" (a value,
    // a reference or a math function, scaling and message), "value", "actualValue" (text and
    // encoding of the first child of that name) or "defaultValue" (enumeration entry, reference,
    // math function, conditional support or own text). With enter set, the first child of that
    // name is read instead of the cursor element. False (value reset) for any other name.
    bool ReadValue(CParameterValue& value, bool enter, const std::string& elementName);
    // The cursor element's text and "encoding" (empty when absent); true.
    bool ReadValueText(std::string& valueText, std::string& encodingText);
    // The same of the first child of that name; false without one.
    bool ReadChildValueText(const std::string& childName, std::string& valueText, std::string& encodingText);
    // The "mathFunction" child of the cursor element; true without one (function unchanged).
    bool ReadMathFunction(CParameterMathFunction& mathFunction);
    // The "argument" children of the "mathFunction" under the cursor, appended in order.
    bool ReadMathFunctionArguments(CParameterMathFunction& mathFunction);

    // --- user messages (EddFileUserMessages.cpp) ---
    // The "userMessage" child of the value element under the cursor; false without one or when a
    // name part did not read. A "label" without "lang" is passed over, and a run of labels ends
    // at the first child of another name.
    bool ReadUserMessage(CUserMessage& message);
    // Cursor on "userMessage" for the next three. One text part from the run of "label" children that begins at the ordinal-th one; consumed
    // counts the labels the run took (also those passed over).
    bool ReadUserMessageLabel(int labelOrdinal, CUserMessage& message, int& consumed);
    // Adds the run's labels until a language comes again; true when a label of it had a language.
    bool ReadLabelRun(int labelOrdinal, CLabels& labels, int& consumed);
    // The ordinal-th "label" child; false without it or without its "lang".
    bool ReadIndexedLabel(int labelOrdinal, std::string& language, std::string& text);
    // A parameter or member name part from the "paramLabel"/"variableLabel" under the cursor;
    // false (nothing added) when its reference does not read.
    bool ReadParamLabel(CUserMessage& message);
    bool ReadVariableLabel(CUserMessage& message);

    // --- conditional supports and value configurations (EddFileConditionalSupport.cpp) ---
    // Each reads the element under the cursor (with enter set: its first "conditionalSupport"
    // child), keeps what of it read, and gives the target its uniqueID only when all of it read.
    bool ReadConditionalSupport(CParameterConditionalSupport& support, bool enter);
    bool ReadSupportCase(CParameterConditionalSupportCase& supportCase);
    bool ReadCondition(CParameterCondition& condition);
    bool ReadValueConfigurationSet(CParameterConfigurationSet& set);
    // Nested configurations deeper than the model keeps (kMaxConfigurationDepth) are refused.
    bool ReadValueConfiguration(CParameterConfiguration& configuration);
    bool ReadDefaultValueConfiguration(CParameterDefaultConfiguration& defaultConfiguration);
    bool ReadDefaultCondition(CParameterDefaultCondition& defaultCondition);
    // The "valueConfigurationSet" children of "templateList", one progress step each.
    bool ReadValueConfigurationSetList(CParameterTemplates& templates);

    // --- configurations (EddFileConfigurations.cpp) ---
    // The "recorderConfigurationList" child of "dataRecorder"; true without one.
    bool ReadRecorderConfigurations(CDataRecorder& dataRecorder);
    // The "recorderConfiguration" under the cursor into the record's own configuration.
    bool ReadRecorderConfiguration(CRecorderConfiguration& recorderConfiguration);
    // The "configuration" under the cursor; the configuration is emptied first.
    bool ReadConfiguration(CConfiguration& configuration);
    // A "valueEntry" decides before an "enumEntryIDRef", also when it does not read.
    bool ReadConfigurationValue(CConfigurationValue& configurationValue);

    // --- data recorders (EddFileDataRecorders.cpp, EddFileRecorderTemplates.cpp,
    //     EddFileTriggerGroups.cpp) ---
    // Cursor on "dataRecorder" for the next four. Each reads its child of the recorder.
    bool ReadRecorderBuffer(CDataRecorder& dataRecorder);
    bool ReadRecorderParameters(CDataRecorder& dataRecorder);
    // Always true: a channel that does not read is left out; accepted ones are numbered 0, 1, ...
    bool ReadRecorderChannels(CDataRecorder& dataRecorder);
    // False without "recorderTemplateList" or when one template did not read (templates stay empty).
    bool ReadRecorderTemplates(CDataRecorder& dataRecorder);
    // Cursor on "channel": the last "channelBuffer" decides the buffer, every one adds sub-buffers.
    bool ReadChannelBuffers(CRecorderChannel& channel);
    bool ReadChannelParameterSelectionRefs(CRecorderChannel& channel);
    // Cursor on "channelBuffer", then on "channelSubBuffers".
    bool ReadChannelSubBuffers(CRecorderChannel& channel);
    bool ReadSubBufferReferences(CRecorderChannel& channel);
    // Cursor on "recorderTemplateList": every child of the name, appended in order.
    bool ReadChannelSelections(CRecorderTemplates& templates);
    bool ReadParameterSelections(CRecorderTemplates& templates);
    bool ReadTriggerAttributes(CRecorderTemplates& templates);
    bool ReadTriggerConditions(CRecorderTemplates& templates);
    // Cursor on the element read.
    bool ReadChannelReferences(CRecorderChannelSelection& selection);
    bool ReadSelectionParameterRefs(CParameterSelection& selection);
    bool ReadTriggerAttribute(CTriggerAttribute& attribute);
    // Stores only when the whole condition read (condition unchanged otherwise).
    bool ReadTriggerCondition(CTriggerCondition& condition);
    // Cursor on "dataRecorder": false without "triggerGroupSelection" or when a group did not read.
    bool ReadTriggerGroups(CDataRecorder& dataRecorder);
    // Cursor on "triggerGroup"; the group's triggers come from its "triggerSelection".
    bool ReadTriggerGroup(CTriggerGroup& group, const CRecorderTemplates& templates);
    bool ReadTriggerSelection(CTriggerGroup& group, const CRecorderTemplates& templates);
    // Cursor on "channelSelectionIDRef" / "parameterSelectionIDRef": one trigger per member of
    // the named selection; a name that names nothing adds none.
    bool ReadChannelTriggers(CTriggerGroup& group, const CRecorderTemplates& templates);
    bool ReadParameterTriggers(CTriggerGroup& group, const CRecorderTemplates& templates);
    // Starts on the first "trigger" and reads it and its "trigger" siblings.
    bool ReadTriggers(CTriggerGroup& group, const CRecorderTemplates& templates);
    bool ReadTrigger(CTrigger& trigger, const CRecorderTemplates& templates);
    // The "triggerModeSelection" child; false without one.
    bool ReadTriggerModes(CTriggerBase& trigger, const CRecorderTemplates& templates);
    bool ReadTriggerMode(CTriggerMode& mode, const CRecorderTemplates& templates);
    // Copies of every template condition, then the settings of each "triggerConditionIDRef" child.
    bool ReadTriggerConditionRefs(CTriggerConfiguration& configuration, const CRecorderTemplates& templates);
    // Cursor on "triggerConditionIDRef", for the condition copy it names.
    bool ReadTriggerConditionSettings(CTriggerCondition& condition);
    // A "paramIDRef" wins over the "selectedChannel" and "selectedParameter" markers.
    bool ReadTriggerConditionParamValue(CParameterReference& reference, int32_t& selectedChannel,
                                        int32_t& selectedParameter);
    bool ReadTriggerConditionModeValue(std::string& modeValue);
    // A "value" wins over a "triggerAttributeIDRef"; false without the element.
    bool ReadTriggerConditionValue(const std::string& elementName, std::string& valueText, std::string& encodingText,
                                   std::string& attributeIDRef);

    // --- units (EddFileUnits.cpp), cursor on "unit" ---
    bool ReadUnit(CParameterUnit& unit);

    // --- application process (EddFileApplicationProcess.cpp), cursor on "ProfileBody" ---
    // Empties the process, then reads data types, units, templates, parameters and groups into
    // it; true whenever "ApplicationProcess" exists (what failed to read is simply left out).
    bool ReadApplicationProcess(CApplicationProcess* applicationProcess);

    // --- data types (EddFileDataTypes.cpp) ---
    // Cursor on "ApplicationProcess"; the three lists are emptied first.
    bool ReadDataTypeList(CParameterDataTypes& dataTypes);
    // Cursor on "dataTypeList"; one progress step per element.
    bool ReadArrayDataTypes(CParameterDataTypes& dataTypes);
    bool ReadEnumDataTypes(CParameterDataTypes& dataTypes);
    bool ReadStructDataTypes(CParameterDataTypes& dataTypes);
    bool ReadEnumEntries(CParameterEnumDataType& enumType);
    bool ReadStructVariables(CParameterStructDataType& structType);
    // The "dataType" child of the cursor element; false (type reset) when it has no known type.
    bool ReadSimpleDataType(CParameterSimpleDataType& dataType);

    // --- templates (EddFileTemplates.cpp) ---
    // Cursor on "ApplicationProcess"; the four lists are emptied first.
    bool ReadTemplateList(CParameterTemplates& templates);
    // Cursor on "templateList"; one progress step per element.
    bool ReadAllowedValuesList(CParameterTemplates& templates);
    bool ReadConditionalSupportList(CParameterTemplates& templates);
    bool ReadFlagsList(CParameterTemplates& templates);
    // Cursor on "allowedValues".
    bool ReadAllowedValues(CParameterAllowedValues& allowedValues);
    bool ReadRanges(CParameterAllowedValues& allowedValues);
    bool ReadValueEntries(CParameterAllowedValues& allowedValues);
    bool ReadValueConfigurationSets(CParameterAllowedValues& allowedValues);
    bool ReadEnumEntryIDRefs(CParameterAllowedValues& allowedValues);
    bool ReadValueConfigurationSetIDRefs(CParameterAllowedValues& allowedValues);
    bool ReadUserLevelIDRefs(CParameterAllowedValues& allowedValues);
    // Cursor on "range".
    bool ReadRange(CParameterRange& range);
    bool ReadMinValues(CParameterRange& range);
    bool ReadMaxValues(CParameterRange& range);
    // Cursor on "flags".
    bool ReadFlags(CParameterFlags& flags);
    bool ReadFieldbusRestrictions(CParameterFlags& flags);
    // Only the first child whose name begins with "Controller" counts.
    bool ReadControllerRestriction(CParameterFlags& flags);
    // The "uniqueIDRef" of the first child of that name; false (text unchanged) without the
    // child or the attribute.
    bool ReadDataTypeIDRef(std::string& dataTypeIDRef);
    bool ReadConditionalSupportIDRef(std::string& conditionalSupportIDRef);

    // --- units list (EddFileUnitsList.cpp) ---
    // Cursor on "unitsList"; a set with one unreadable part is left out whole.
    bool ReadUnitsList(CParameterUnitsList& unitsList);
    bool ReadPhysicalQuantities(CParameterUnits& units);
    bool ReadQuantityUnits(CParameterPhysicalQuantity& quantity);

    // --- parameters (EddFileParameters.cpp), cursor on "parameterList" ---
    bool ReadStructuredParameters(CParameterDictionary& dictionary);
    bool ReadParameters(CParameterDictionary& dictionary);
    // Cursor on the element read.
    bool ReadStructuredParameter(CStructuredParameterEntry& entry);
    bool ReadParameter(CParameterEntry& entry);
    // True only when "minSubIndex" and "maxSubIndex" exist and the element read.
    bool ReadSubIndexRange(CParameterEntry& entry, uint8_t& firstSubIndex, uint8_t& lastSubIndex);
    // One entry per sub-index from first to last (at most 256); false when last < first.
    bool AddSubIndexEntries(CParameterDictionary& dictionary, const CParameterEntry& entry, uint8_t firstSubIndex,
                            uint8_t lastSubIndex);
    // Appends the entry, joins it to a structured entry of its index, or makes its index
    // structured when the index's entry has sub-index 0.
    bool AddParameterEntry(CParameterDictionary& dictionary, const CParameterEntryBase& entry);
    // Cursor on "parameter" for the rest.
    bool ReadDefaultValues(CParameterEntry& entry);
    bool ReadParameterAllowedValues(CParameterEntry& entry);
    bool ReadParameterUnits(CParameterEntry& entry);
    bool ReadUnitReferences(CParameterEntry& entry);
    bool ReadPhysicalQuantityReferences(CParameterEntry& entry);
    bool ReadParameterUserLevels(CParameterEntry& entry);
    bool ReadSelectionUserLevels(CParameterSelection& selection);
    bool ReadAccess(CParameterAccess& access);
    // Also for a structure member; false (mode unchanged) without "spinnerMode".
    bool ReadSpinnerMode(CParameterSpinnerMode& spinnerMode);

    // --- parameter groups (EddFileParameterGroups.cpp) ---
    // Cursor on "parameterGroupList".
    bool ReadParameterGroups(CParameterGroups& groups);
    // Cursor on "parameterGroup"; members are numbered by position in document order.
    bool ReadGroupMembers(CParameterGroup& group);
    bool ReadGroupParameterReference(CParameterGroup& group, int referenceNumber, int32_t position);
    bool ReadGroupRange(CParameterGroup& group, int rangeNumber, int32_t position);

    // --- device manager (EddFileDeviceManager.cpp) ---
    // The first "DeviceManager": its nine branches in a fixed order, each into a temporary that
    // is then copied into the manager; every branch is read whatever the others gave. True when
    // the user level list and the configure-to-order list read and the manager holds both.
    bool ReadDeviceManager(CDeviceManager* deviceManager);
    // "userLevelList", or without it "userLevels": every "userLevel" with uniqueID, labels and
    // role is kept (password as a secret); false without the list or when a level was left out.
    bool ReadUserLevelList(CUserLevels& userLevels);
    // The "inputsOutputs" children of the cursor element (EddFileInputsOutputs.cpp): a group is
    // kept only when all its elements read; false when a group was left out.
    bool ReadInputsOutputs(CInputsOutputsList& inputsOutputs);
    // The "dataRecorder" children of the cursor element: each recorder that reads whole is appended
    // (linked), one progress step each; true when every one was.
    bool ReadDataRecorders(std::list<std::unique_ptr<CDataRecorderBase>>& dataRecorders);

    // --- device errors, diagnosis, communication errors (EddFileDeviceErrors.cpp) ---
    // Cursor on "DeviceManager"; the target is emptied first, a missing branch leaves it empty.
    bool ReadDeviceErrors(CDeviceErrors& deviceErrors);
    bool ReadDeviceDiagnosis(CDeviceDiagnosis& deviceDiagnosis);
    bool ReadCommunicationErrors(CCommErrors& commErrors);
    // Cursor on "deviceErrors".
    bool ReadDeviceErrorBitfields(CDeviceErrors& deviceErrors);
    bool ReadDeviceErrorHistories(CDeviceErrors& deviceErrors);
    // Cursor on "deviceErrorBitfield": false without "deviceError" or when one did not read.
    bool ReadDeviceErrorBits(CEddDeviceErrorBitfield& bitfield);
    // Cursor on "deviceError": 0 per "diagnostic", 1 per "tuning" wizard; others passed over.
    bool ReadDeviceErrorWizards(CEddDeviceError& error);
    // Cursor on the element holding "deviceErrorSolution" children; stops at the first that fails.
    bool ReadSolutions(std::list<std::unique_ptr<CEddDeviceErrorSolution>>& solutions);
    // Cursor on "deviceErrorSolution": its wizard (1 diagnosis, 2 tuning) and enumeration entries.
    bool ReadErrorSolution(CEddDeviceErrorSolution& solution);
    bool ReadSolutionEnumEntryRefs(CEddDeviceErrorSolution& solution);

    // --- inputs and outputs (EddFileInputsOutputs.cpp), cursor on "inputsOutputs" ---
    // Each kind into its list of the group; a rejected element is left out and makes the result
    // false; one progress step per element, accepted or not.
    bool ReadDigitalInputOutputs(CInputsOutputs& group);
    bool ReadDigitalInputs(CInputsOutputs& group);
    bool ReadDigitalOutputs(CInputsOutputs& group);
    bool ReadAnalogInputs(CInputsOutputs& group);
    bool ReadAnalogOutputs(CInputsOutputs& group);
    // Cursor on "direction": the first child of that name; true (record untouched) without one.
    bool ReadDigitalInputOutputDirection(const std::string& elementName, CDigitalInputOutputDirection& record);
    // Cursor on "potentiometerIDRef": its "uniqueIDRef", required.
    bool ReadPotentiometerReference(CPotentiometerReference& reference);
    // Cursor on the analog element: its first "functionalityStates"; true for none or without it.
    bool ReadAnalogInputFunctionalityStates(CAnalogInput* analogInput);
    bool ReadAnalogOutputFunctionalityStates(CAnalogOutput* analogOutput);

    // --- device hardware (EddFileDeviceHardware.cpp) ---
    // The first "DeviceHardware": potentiometers and connector groups. Both lists are emptied
    // first; false without the element, a connectors list object, or when an element was left out.
    bool ReadDeviceHardware(CDeviceHardware* deviceHardware);
    // Cursor on "DeviceHardware"; appends the accepted "potentiometer" elements.
    bool ReadPotentiometers(CDeviceHardware& deviceHardware);
    // Cursor on "connectorsList" / "connectors": appends one group / connector per accepted element.
    bool ReadConnectorsList(CConnectorsList& connectorsList);
    bool ReadConnectors(CConnectors& connectors);

    // --- references (EddFileReferences.cpp) ---
    // The member declaration named by the reference's member text: true for an empty text; the
    // old copy is dropped first, false when no structure has such a member.
    bool ResolveStructMember(CParameterReference& reference, const CParameterDataTypes& dataTypes);
    // Gives the value its data type: a reference only gets its member, a math function's
    // arguments are typed, else the owner's type (or its member's), else "FLOAT" without owner.
    bool ResolveValue(CParameterValue& value, const CParameterEntry* owner, const std::string& member,
                      const CParameterDataTypes& dataTypes);
    bool ResolveValues(std::list<std::unique_ptr<CParameterValue>>& values, const CParameterEntry* owner,
                       const std::string& member, const CParameterDataTypes& dataTypes);

    const std::string& GetLanguage() const { return m_language; }

private:
    using Adder = bool (CLabels::*)(const std::string&, const std::string&, bool);
    bool ReadLanguageTexts(const char* elementName, CLabels& labels, Adder add);
    void ReadIdentityLabels(const char* elementName, CLabels& target);
    void ReadIdentityVersion(int index, CDeviceIdentity& identity);
    void ReadBaudrateFlag(int position, CEdsDevice& edsDevice, bool& positionRead);
    bool ReadEdsFeatures(CEdsDevice& edsDevice);
    // The sync manager under the cursor.
    void ReadSyncManager(CEsiDevice& esiDevice);
    // Sums the children of the names under the first child of parentName of the cursor.
    uint16_t CountUnder(const char* parentName, std::initializer_list<const char*> childNames);

    // With a window: detail text := the string, then message 1126.
    void PostDetailText(EddProgressString text);
    // With a window: message 1128 with the position, then the position advances.
    void PostProgressStep();

    bool ReadValueEntryForm(CParameterValue& value, bool enter, const std::string& elementName);
    bool ReadPlainValueForm(CParameterValue& value, const std::string& elementName);
    bool ReadDefaultValueForm(CParameterValue& value, bool enter);
    // The last alternative of a default: the element's own text with what the earlier steps read.
    bool ReadDefaultValueText(CParameterValue& value, const CParameterReference& reference,
                              const CParameterMathFunction& mathFunction);
    bool ReadOperator(CParameterCondition& condition);
    template <typename Part>
    bool ReadReferencePart(CUserMessage& message);
    // The run and label readers on a "label" node among the cursor's children; the cursor stays.
    bool ReadUserMessageLabelAt(XmlNode* firstLabel, CUserMessage& message, int& consumed);
    bool ReadLabelRunAt(XmlNode* firstLabel, CLabels& labels, int& consumed);
    bool ReadLabelAt(XmlNode* label, std::string& language, std::string& text);
    XmlNode* LabelChild(int labelOrdinal);
    // The configuration's identity and values, shared by the recorder and plain configurations.
    template <typename AddValue>
    bool ReadConfigurationBody(std::string& uniqueID, CLabels& labels, AddValue addValue);

    // The "parameterRange" under the cursor into the group at that position.
    bool ReadGroupRangeHere(CParameterGroup& group, int32_t position);
    // The "uniqueIDRef" texts of every child of that name, appended; false when one lacks it.
    bool ReadIDRefTexts(const char* childName, std::vector<std::string>& texts);
    bool ReadParameterIdentity(CParameterEntry& entry, std::string& uniqueID, std::string& persistentText,
                               std::string& debugOnlyText, uint16_t& index, uint8_t& subIndex, CLabels& labels);
    bool ReadParameterLists(CParameterEntry& entry);
    // Inputs and outputs (EddFileInputsOutputs.cpp): uniqueID and id required, labels never decide.
    bool ReadInputOutputIdentity(std::string& uniqueID, std::string& id, CLabels& labels);
    template <typename Digital>
    bool ReadDigitalElements(const char* elementName, std::list<std::unique_ptr<CInputOutputBase>>& list);
    template <typename State>
    bool ReadFunctionalityStates(std::list<std::unique_ptr<State>>& states);

    // What the resolution looks names up among.
    struct ResolveContext;
    // Configurations, their values and default conditions (EddFileReferences.cpp).
    bool ResolveConfigurationValues(CConfiguration* configuration, const ResolveContext& context);
    bool ResolveConfiguration(CParameterConfiguration* configuration, const ResolveContext& context);
    bool ResolveDefaultCondition(CParameterDefaultCondition* defaultCondition, const CParameterDataTypes& dataTypes);
    // The five references of each digital input (or output) of the list get their members.
    template <typename Digital>
    void ResolveDigitalReferences(const std::list<std::unique_ptr<CInputOutputBase>>& elements,
                                  const CParameterDataTypes& dataTypes);
    bool ResolveDescriptionReferences(CDeviceManager& deviceManager, CApplicationProcess& process);
    bool ResolveParameterEntry(CParameterEntry& entry, const ResolveContext& context);
    bool ResolveAllowedValues(CParameterAllowedValues* allowedValues, const CParameterEntry* owner,
                              const ResolveContext& context);
    bool ResolveRange(CParameterRange* range, const CParameterEntry* owner, const std::string& member,
                      const ResolveContext& context);
    bool ResolveUnit(CParameterUnit* unit, const ResolveContext& context);
    bool ResolveConditionalSupport(CParameterConditionalSupport* support, const ResolveContext& context);
    bool ResolveCondition(CParameterCondition* condition, const ResolveContext& context);
    bool ResolveInputsOutputs(CInputsOutputsList& inputsOutputs, const CParameterDataTypes& dataTypes,
                              const CDeviceHardware& hardware);

    // --- data recorder resolution (EddFileRecorderResolution.cpp) ---
    // Channel parameter selections, triggers and recorder configurations of every recorder.
    bool ResolveRecorders(std::list<std::unique_ptr<CDataRecorderBase>>& dataRecorders, CApplicationProcess& process,
                          const ResolveContext& context);
    bool ResolveTrigger(CTriggerBase* trigger, const CRecorderTemplates& templates, CApplicationProcess& process,
                        const ResolveContext& context);
    bool ResolveTriggerConfiguration(CTriggerConfiguration& configuration, const CRecorderTemplates& templates,
                                     const CParameterDataTypes& dataTypes);
    bool ResolveRecorderConfiguration(CRecorderConfiguration& recorderConfiguration, const ResolveContext& context);
    // Channel and parameter triggers multiply the template conditions; a recorder whose triggers
    // would hold more copies than this is refused, so that a small file cannot exhaust memory.
    static constexpr uint64_t kMaxConditionCopiesPerRecorder = 100000;
    // Counts copies for the recorder being read; false (nothing counted) past the bound.
    bool ReserveConditionCopies(uint64_t copies);
    // One clone of the selection trigger per member of the selection, given its member first.
    template <typename Trigger, typename Member, typename Give>
    bool AddSelectionTriggers(CTriggerGroup& group, Trigger& trigger, const std::list<std::unique_ptr<Member>>* members,
                              Give give);
    uint64_t m_conditionCopies = 0;

    std::string m_language;
    size_t m_parsedBytes = 0;        // of the text parsed last
    CValueBytesBudget m_valueBytes;  // sized from it, lent to every part read
    CEddProgressWindow* m_progressWindow = nullptr;  // the caller's, not owned
    int32_t m_position = 0;
    int m_configurationDepth = 0;  // value configurations being read, outermost 1
    const CParameterDictionary* m_unresolvedDictionary = nullptr;  // the application process read's own
};

}  // namespace arvo
