// src/description/EddFileReferences.cpp
// After a whole description is read: every uniqueID text that an element stored is looked up
// (exact text, first match in list order) and what it names is installed as an owned copy.
#include "description/ApplicationProcess.h"
#include "description/Configuration.h"
#include "description/DeviceErrors.h"
#include "description/DeviceHardware.h"
#include "description/DeviceManager.h"
#include "description/EddFile.h"
#include "description/FindByUniqueID.h"
#include "description/InputsOutputs.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterCommError.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterFlags.h"
#include "description/ParameterGroup.h"
#include "description/ParameterMathFunction.h"
#include "description/ParameterRange.h"
#include "description/ParameterReference.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterUnit.h"
#include "description/ParameterUnits.h"
#include "description/ParameterUnitsList.h"
#include "description/ParameterValue.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterReferenceResolver.h"
#include "util/KeyedHash.h"

namespace arvo {

namespace {

// The data type of the structure member of that uniqueID in the entry's type, or none.
const CParameterDataType* StructMemberDataType(const CParameterEntry& entry, const std::string& member)
{
    const auto* structType = dynamic_cast<const CParameterStructDataType*>(entry.GetDataType());
    const CParameterStructVariable* variable = structType != nullptr ? structType->FindVariable(member) : nullptr;
    return variable != nullptr ? variable->m_dataType.get() : nullptr;
}

}  // namespace

bool ResolveArrayElementType(CParameterArrayDataType& arrayType, const CParameterDataTypes& dataTypes)
{
    if (arrayType.GetDataTypeIDRef().empty()) {
        return true;
    }
    const CParameterDataType* found = dataTypes.FindDataType(arrayType.GetDataTypeIDRef());
    return found != nullptr && arrayType.SetElementType(found);
}

bool ResolveStructMemberDataType(CParameterStructVariable& member, const CParameterDataTypes& dataTypes)
{
    if (member.m_dataTypeIDRef.empty()) {
        return true;
    }
    const CParameterDataType* found = dataTypes.FindDataType(member.m_dataTypeIDRef);
    return found != nullptr && member.SetDataType(found);
}

// Templates and units by uniqueID: every parameter names some, and a search through the lists
// per name dominated the resolution of large descriptions. The first of a uniqueID in list order
// is the one kept, as a search would find it.
template <typename Element>
class UniqueIDIndex {
public:
    void Add(Element* element)
    {
        if (element != nullptr) {
            m_elements.emplace(element->m_uniqueID, element);
        }
    }
    // An empty text names nothing.
    Element* Find(const std::string& uniqueID) const
    {
        if (uniqueID.empty()) {
            return nullptr;
        }
        const auto found = m_elements.find(uniqueID);
        return found != m_elements.end() ? found->second : nullptr;
    }

private:
    KeyedHashMap<std::string, Element*> m_elements;
};

struct CEddFile::ResolveContext {
    const CParameterDataTypes& dataTypes;
    const CParameterTemplates& templates;
    const std::list<std::unique_ptr<CParameterUnits>>& unitsList;
    const CParameterDictionary& dictionary;
    const std::list<std::unique_ptr<CParameterCommError>>& commErrors;
    UniqueIDIndex<CParameterAllowedValues> allowedValues;
    UniqueIDIndex<CParameterConditionalSupport> conditionalSupports;
    UniqueIDIndex<CParameterUnit> units;
    // The parameters by uniqueID: every configuration value names one.
    const CParameterReferenceResolver parameters{dictionary, true};

    void BuildIndexes()
    {
        for (const auto& element : templates.m_allowedValues) {
            allowedValues.Add(element.get());
        }
        for (const auto& element : templates.m_conditionalSupports) {
            conditionalSupports.Add(element.get());
        }
        for (const auto& set : unitsList) {
            for (const auto& quantity : set->m_quantities) {
                for (const auto& unit : quantity->m_units) {
                    units.Add(unit.get());
                }
            }
        }
    }
};

bool CEddFile::ResolveStructMember(CParameterReference& reference, const CParameterDataTypes& dataTypes)
{
    if (reference.m_varDeclarationIDRef.empty()) {
        return true;
    }
    reference.m_memberDeclaration.reset();
    const CParameterStructVariable* member = dataTypes.FindStructVariable(reference.m_varDeclarationIDRef);
    if (member == nullptr) {
        return false;
    }
    reference.m_memberDeclaration = member->Clone();
    return true;
}

bool CEddFile::ResolveValue(CParameterValue& value, const CParameterEntry* owner, const std::string& member,
                            const CParameterDataTypes& dataTypes)
{
    if (CParameterReference* reference = value.GetReference(); reference != nullptr && reference->IsPresent()) {
        return ResolveStructMember(*reference, dataTypes);
    }
    const CParameterMathFunction* mathFunction = value.GetMathFunction();
    if (mathFunction != nullptr && mathFunction->IsActive()) {
        bool result = true;
        for (const auto& argument : mathFunction->m_arguments) {
            result = ResolveValue(*argument, nullptr, std::string(), dataTypes) && result;
        }
        return result;
    }
    if (owner != nullptr) {
        const CParameterDataType* type = nullptr;
        if (!member.empty()) {
            type = StructMemberDataType(*owner, member);
        } else {
            type = owner->GetDataType() != nullptr ? owner->GetDataType() : dataTypes.FindDataType(owner->m_dataTypeIDRef);
        }
        return value.SetDataType(type);
    }
    CParameterSimpleDataType floatType;
    floatType.SetTypeName("FLOAT");
    return value.SetDataType(&floatType);
}

bool CEddFile::ResolveValues(std::list<std::unique_ptr<CParameterValue>>& values, const CParameterEntry* owner,
                             const std::string& member, const CParameterDataTypes& dataTypes)
{
    bool result = true;
    for (const auto& value : values) {
        result = ResolveValue(*value, owner, member, dataTypes) && result;
    }
    return result;
}

bool CEddFile::ResolveCondition(CParameterCondition* condition, const ResolveContext& context)
{
    if (condition == nullptr) {
        return true;
    }
    bool result = ResolveStructMember(condition->m_reference, context.dataTypes);
    if (result) {
        // The texts and their operators as read; the entries found get lists of their own.
        auto op = condition->m_textOperators.begin();
        for (const std::string& uniqueID : condition->m_enumEntryRefs) {
            if (op == condition->m_textOperators.end()) {
                break;
            }
            const CParameterEnumEntry* entry = context.dataTypes.FindEnumEntry(uniqueID);
            if (entry == nullptr) {
                result = false;
                break;
            }
            condition->AddEnumEntry(*op, *entry);
            ++op;
        }
    }
    return ResolveValues(condition->m_values, condition->m_reference.m_target, std::string(), context.dataTypes) &&
           result;
}

bool CEddFile::ResolveConditionalSupport(CParameterConditionalSupport* support, const ResolveContext& context)
{
    if (support == nullptr) {
        return false;
    }
    bool result = true;
    if (!support->m_communicationErrorRef.empty()) {
        const CParameterCommError* error = FindByUniqueID(context.commErrors, support->m_communicationErrorRef);
        if (error != nullptr) {
            support->m_communicationError = error->Clone();
        } else {
            result = false;
        }
    }
    for (const auto& supportCase : support->m_cases) {
        if (supportCase == nullptr) {
            result = false;
            continue;
        }
        for (const auto& condition : supportCase->m_conditions) {
            result = ResolveCondition(condition.get(), context) && result;
        }
    }
    return result;
}

// A conditional-support text of a holder: a found template replaces the holder's copy.
template <typename Holder>
static bool InstallConditionalSupport(Holder& holder, const std::string& uniqueID,
                                      const UniqueIDIndex<CParameterConditionalSupport>& supports)
{
    if (uniqueID.empty()) {
        return true;
    }
    const CParameterConditionalSupport* found = supports.Find(uniqueID);
    if (found == nullptr) {
        return false;
    }
    holder.m_conditionalSupport = found->Clone();
    return true;
}

bool CEddFile::ResolveRange(CParameterRange* range, const CParameterEntry* owner, const std::string& member,
                            const ResolveContext& context)
{
    if (range == nullptr) {
        return false;
    }
    // The limits only get their types; a limit that cannot be typed does not fail the range.
    ResolveValues(range->m_minValues, owner, member, context.dataTypes);
    ResolveValues(range->m_maxValues, owner, member, context.dataTypes);
    bool result = InstallConditionalSupport(*range, range->m_conditionalSupportRef, context.conditionalSupports);
    if (range->m_conditionalSupport != nullptr) {
        result = ResolveConditionalSupport(range->m_conditionalSupport.get(), context) && result;
    }
    return result;
}

bool CEddFile::ResolveDefaultCondition(CParameterDefaultCondition* defaultCondition,
                                       const CParameterDataTypes& dataTypes)
{
    if (defaultCondition == nullptr) {
        return true;
    }
    bool result = ResolveStructMember(defaultCondition->m_reference, dataTypes);
    if (defaultCondition->m_value != nullptr) {
        result = ResolveValue(*defaultCondition->m_value, defaultCondition->m_reference.m_target, std::string(),
                              dataTypes) &&
                 result;
    }
    if (!defaultCondition->m_enumEntryRef.empty()) {
        const CParameterEnumEntry* entry = dataTypes.FindEnumEntry(defaultCondition->m_enumEntryRef);
        if (entry != nullptr) {
            defaultCondition->m_enumEntry = entry->Clone();
        } else {
            result = false;
        }
    }
    return result;
}

bool CEddFile::ResolveConfiguration(CParameterConfiguration* configuration, const ResolveContext& context)
{
    if (configuration == nullptr) {
        return false;
    }
    bool result = true;
    for (const auto& condition : configuration->m_conditions) {
        result = ResolveCondition(condition.get(), context) && result;
    }
    // The reader bounds the nesting, so the recursion stays shallow.
    for (const auto& nested : configuration->m_configurations) {
        result = ResolveConfiguration(nested.get(), context) && result;
    }
    if (configuration->m_defaultConfiguration != nullptr) {
        for (const auto& defaultCondition : configuration->m_defaultConfiguration->m_defaultConditions) {
            result = ResolveDefaultCondition(defaultCondition.get(), context.dataTypes) && result;
        }
    }
    return result;
}

bool CEddFile::ResolveConfigurationValues(CConfiguration* configuration, const ResolveContext& context)
{
    const CParameterDataTypes& dataTypes = context.dataTypes;
    if (configuration == nullptr) {
        return false;
    }
    bool result = true;
    for (const auto& configurationValue : configuration->m_values) {
        if (configurationValue == nullptr) {
            continue;
        }
        result = ResolveStructMember(configurationValue->m_reference, dataTypes) && result;
        // A parameter that names nothing only leaves the value untyped.
        const CParameterReference& reference = configurationValue->m_reference;
        const CParameterEntryBase* found =
            reference.IsPresent() ? context.parameters.Find(reference.m_paramIDRef) : nullptr;
        const auto* entry = dynamic_cast<const CParameterEntry*>(found);
        if (entry != nullptr && configurationValue->m_value != nullptr) {
            result = ResolveValue(*configurationValue->m_value, entry, std::string(), dataTypes) && result;
        }
        if (!configurationValue->m_enumEntryRef.empty()) {
            const CParameterEnumEntry* enumEntry = dataTypes.FindEnumEntry(configurationValue->m_enumEntryRef);
            result = enumEntry != nullptr && configurationValue->SetEnumEntry(*enumEntry) && result;
        }
    }
    return result;
}

bool CEddFile::ResolveAllowedValues(CParameterAllowedValues* allowedValues, const CParameterEntry* owner,
                                    const ResolveContext& context)
{
    if (allowedValues == nullptr) {
        return true;
    }
    bool result = true;
    const std::string& member = allowedValues->m_varDeclarationIDRef;
    if (!member.empty()) {
        if (const CParameterStructVariable* variable = context.dataTypes.FindStructVariable(member)) {
            allowedValues->m_memberDeclaration = variable->Clone();
            allowedValues->SetDataType(variable->m_dataType.get());
        }
    }
    for (const auto& range : allowedValues->m_ranges) {
        result = ResolveRange(range.get(), owner, member, context) && result;
    }
    result = ResolveValues(allowedValues->m_values, owner, member, context.dataTypes) && result;
    for (const std::string& uniqueID : allowedValues->m_enumEntryRefs) {
        if (const CParameterEnumEntry* entry = context.dataTypes.FindEnumEntry(uniqueID)) {
            allowedValues->m_enumEntries.push_back(entry->Clone());
        } else {
            result = false;
        }
    }
    for (const std::string& uniqueID : allowedValues->m_configurationSetRefs) {
        if (const CParameterConfigurationSet* set = FindByUniqueID(context.templates.m_configurationSets, uniqueID)) {
            allowedValues->AddConfigurationSet(*set);
        } else {
            result = false;
        }
    }
    for (const auto& set : allowedValues->m_configurationSets) {
        if (set == nullptr) {
            result = false;
            continue;
        }
        for (const auto& configuration : set->m_configurations) {
            result = ResolveConfiguration(configuration.get(), context) && result;
        }
    }
    if (!allowedValues->m_conditionalSupportRef.empty()) {
        const CParameterConditionalSupport* found =
            context.conditionalSupports.Find(allowedValues->m_conditionalSupportRef);
        result = found != nullptr && allowedValues->SetConditionalSupport(found) && result;
    }
    if (allowedValues->m_conditionalSupport != nullptr) {
        result = ResolveConditionalSupport(allowedValues->m_conditionalSupport.get(), context) && result;
    }
    return result;
}

bool CEddFile::ResolveUnit(CParameterUnit* unit, const ResolveContext& context)
{
    if (unit == nullptr) {
        return false;
    }
    // Failures before the conditional support are kept, so that the result tells of every miss.
    bool result = true;
    if (unit->m_configuration != nullptr) {
        result = ResolveConfigurationValues(unit->m_configuration.get(), context);
    }
    result = InstallConditionalSupport(*unit, unit->m_conditionalSupportRef, context.conditionalSupports) && result;
    if (unit->m_conditionalSupport != nullptr) {
        result = ResolveConditionalSupport(unit->m_conditionalSupport.get(), context) && result;
    }
    return result;
}

bool CEddFile::ResolveParameterEntry(CParameterEntry& entry, const ResolveContext& context)
{
    bool result = true;
    if (!entry.m_dataTypeIDRef.empty()) {
        const CParameterDataType* type = context.dataTypes.FindDataType(entry.m_dataTypeIDRef);
        result = type != nullptr && entry.SetDataType(type);
    }
    if (!entry.m_flagsIDRef.empty()) {
        const CParameterFlags* flags = context.templates.FindFlags(entry.m_flagsIDRef);
        result = flags != nullptr && entry.SetFlags(*flags) && result;
    }
    for (const std::string& uniqueID : entry.m_allowedValuesIDRefs) {
        const CParameterAllowedValues* found = context.allowedValues.Find(uniqueID);
        result = found != nullptr && entry.AddAllowedValues(*found) && result;
    }
    for (const auto& allowedValues : entry.m_allowedValues) {
        result = ResolveAllowedValues(allowedValues.get(), &entry, context) && result;
    }
    for (const std::string& uniqueID : entry.m_unitIDRefs) {
        const CParameterUnit* unit = context.units.Find(uniqueID);
        result = unit != nullptr && entry.AddUnit(unit->Clone()) && result;
    }
    for (const std::string& uniqueID : entry.m_unitPhysicalQuantityIDRefs) {
        const CParameterPhysicalQuantity* quantity = CParameterUnitsList::FindPhysicalQuantity(context.unitsList, uniqueID);
        if (quantity == nullptr) {
            result = false;
            continue;
        }
        for (const auto& unit : quantity->m_units) {
            result = entry.AddUnit(unit->Clone()) && result;
        }
    }
    for (const auto& unit : entry.m_units) {
        result = ResolveUnit(unit.get(), context) && result;
    }
    result = ResolveValues(entry.m_defaultValues, &entry, std::string(), context.dataTypes) && result;
    // A conditional support that names nothing leaves the entry always supported: no failure.
    InstallConditionalSupport(entry, entry.m_conditionalSupportIDRef, context.conditionalSupports);
    if (entry.m_conditionalSupport != nullptr) {
        result = ResolveConditionalSupport(entry.m_conditionalSupport.get(), context) && result;
    }
    return result;
}

bool CEddFile::ResolveDescriptionReferences(CDeviceManager& deviceManager, CApplicationProcess& process)
{
    if (process.m_dataTypes == nullptr || process.m_templates == nullptr || process.m_parameterDictionary == nullptr ||
        process.m_parameterGroups == nullptr) {
        return false;
    }
    ResolveContext context{*process.m_dataTypes, *process.m_templates, process.m_unitsList,
                           *process.m_parameterDictionary, deviceManager.m_commErrors, {}, {}, {}};
    context.BuildIndexes();
    bool result = true;
    for (const auto& arrayType : process.m_dataTypes->m_arrayTypes) {
        result = ResolveArrayElementType(*arrayType, context.dataTypes) && result;
    }
    for (const auto& structType : process.m_dataTypes->m_structTypes) {
        if (structType == nullptr) {
            result = false;
            continue;
        }
        for (const auto& member : structType->m_members) {
            result = ResolveStructMemberDataType(*member, context.dataTypes) && result;
        }
    }
    const std::unique_ptr<CEntryIterator> entries = process.m_parameterDictionary->CreateIterator();
    for (bool more = entries->FirstParameterEntry(); more; more = entries->NextParameterEntry()) {
        if (CParameterEntry* entry = entries->GetCurrentParameterEntry()) {
            result = ResolveParameterEntry(*entry, context) && result;
        }
    }
    for (const auto& group : process.m_parameterGroups->m_groups) {
        group->BuildMemberList(*process.m_parameterDictionary);
    }
    for (const auto& units : process.m_unitsList) {
        for (const auto& quantity : units->m_quantities) {
            for (const auto& unit : quantity->m_units) {
                result = ResolveUnit(unit.get(), context) && result;
            }
        }
    }
    return result;
}

template <typename Digital>
void CEddFile::ResolveDigitalReferences(const std::list<std::unique_ptr<CInputOutputBase>>& elements,
                                        const CParameterDataTypes& dataTypes)
{
    for (const auto& item : elements) {
        if (auto* element = dynamic_cast<Digital*>(item.get())) {
            for (CParameterReference* reference : {&element->m_functionalitySelection, &element->m_functionalityState,
                                                   &element->m_polarity, &element->m_mask, &element->m_state}) {
                ResolveStructMember(*reference, dataTypes);
            }
        }
    }
}

bool CEddFile::ResolveInputsOutputs(CInputsOutputsList& inputsOutputs, const CParameterDataTypes& dataTypes,
                                    const CDeviceHardware& hardware)
{
    for (const auto& group : inputsOutputs.m_inputsOutputs) {
        for (const auto& item : group->m_digitalInputOutputs) {
            auto* io = dynamic_cast<CDigitalInputOutput*>(item.get());
            if (io == nullptr) {
                continue;
            }
            ResolveStructMember(io->m_mask, dataTypes);
            ResolveStructMember(io->m_polarity, dataTypes);
            ResolveStructMember(io->m_direction, dataTypes);
            for (CDigitalInputOutputDirection* direction : {&io->m_inputDirection, &io->m_outputDirection}) {
                if (const CParameterEnumEntry* entry = dataTypes.FindEnumEntry(direction->m_enumEntryIDRef)) {
                    direction->m_enumEntry = entry->Clone();
                }
                ResolveStructMember(direction->m_functionalitySelection, dataTypes);
            }
        }
        // Digital inputs and outputs and the analog functionality states get their member
        // declarations as well, so that every reference of a group reads its member alike.
        ResolveDigitalReferences<CDigitalInput>(group->m_digitalInputs, dataTypes);
        ResolveDigitalReferences<CDigitalOutput>(group->m_digitalOutputs, dataTypes);
        for (const auto& item : group->m_analogInputs) {
            auto* input = dynamic_cast<CAnalogInput*>(item.get());
            if (input == nullptr) {
                continue;
            }
            for (const auto& link : input->m_potentiometers) {
                if (const CPotentiometer* found = FindByUniqueID(hardware.m_potentiometers, link->m_potentiometerIDRef)) {
                    link->m_potentiometer = found->Clone();
                }
            }
            ResolveStructMember(input->m_functionalitySelection, dataTypes);
            ResolveStructMember(input->m_state, dataTypes);
            for (const auto& state : input->m_functionalityStates) {
                ResolveStructMember(*state->m_reference, dataTypes);
            }
        }
        for (const auto& item : group->m_analogOutputs) {
            if (auto* output = dynamic_cast<CAnalogOutput*>(item.get())) {
                ResolveStructMember(output->m_functionalitySelection, dataTypes);
                ResolveStructMember(output->m_state, dataTypes);
                for (const auto& state : output->m_functionalityStates) {
                    ResolveStructMember(*state->m_reference, dataTypes);
                }
            }
        }
    }
    return true;
}

bool CEddFile::ResolveReferences(CDeviceIdentity* identity, CDeviceManager* deviceManager,
                                 CDeviceHardware* deviceHardware, CApplicationProcess* applicationProcess)
{
    if (identity == nullptr || deviceManager == nullptr || deviceHardware == nullptr || applicationProcess == nullptr) {
        return true;
    }
    CApplicationProcess& process = *applicationProcess;
    const bool description = ResolveDescriptionReferences(*deviceManager, process);
    if (deviceManager->m_deviceErrors == nullptr || deviceManager->m_inputsOutputsList == nullptr ||
        process.m_parameterDictionary == nullptr || process.m_templates == nullptr || process.m_dataTypes == nullptr) {
        return false;
    }
    bool errors = true;
    for (const auto& bitfield : deviceManager->m_deviceErrors->m_bitfields) {
        errors = bitfield != nullptr && ResolveStructMember(bitfield->m_errorRegister, *process.m_dataTypes) &&
                 ResolveStructMember(bitfield->m_warningMask, *process.m_dataTypes) && errors;
    }
    ResolveInputsOutputs(*deviceManager->m_inputsOutputsList, *process.m_dataTypes, *deviceHardware);
    ResolveContext recorderContext{*process.m_dataTypes, *process.m_templates, process.m_unitsList,
                                   *process.m_parameterDictionary, deviceManager->m_commErrors, {}, {}, {}};
    recorderContext.BuildIndexes();
    const bool recorders = ResolveRecorders(deviceManager->m_dataRecorders, process, recorderContext);
    return description && errors && recorders;
}

}  // namespace arvo
