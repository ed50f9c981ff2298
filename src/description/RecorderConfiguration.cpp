/*
 * Reads, writes and resolves a recorder configuration: an acquisition mode plus a CConfiguration
 * that holds the ID, labels and parameter values. CreateConfiguration has to come before ReadXml,
 * which fills the existing object and fails without one. Values are read as text and references,
 * and ResolveReferences then finds their targets in the dictionary and gives the values their data
 * types. WriteXml works before or after that step, since an untyped value is written with the text
 * it was read with.
 */
#include "description/RecorderConfiguration.h"

#include "description/EddFile.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterDataType.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterEntry.h"
#include "util/XmlReader.h"
#include "util/XmlWriter.h"

namespace arvo {

CRecorderConfiguration::CRecorderConfiguration() = default;

CRecorderConfiguration::~CRecorderConfiguration() = default;

// Replaces an existing configuration, so values already read are lost and pointers into the old
// object become invalid.
bool CRecorderConfiguration::CreateConfiguration()
{
    m_configuration = std::make_unique<CConfiguration>();
    return true;
}

CRecorderConfiguration& CRecorderConfiguration::Copy(const CRecorderConfiguration& source)
{
    if (&source == this) {
        return *this;
    }
    m_acquisitionMode = source.m_acquisitionMode;
    // A source without a configuration removes the one held here as well.
    m_configuration = source.m_configuration ? source.m_configuration->Clone() : nullptr;
    return *this;
}

std::unique_ptr<CRecorderConfiguration> CRecorderConfiguration::Clone() const
{
    auto copy = std::make_unique<CRecorderConfiguration>();
    (void)copy->CreateConfiguration();
    copy->Copy(*this);
    return copy;
}

// Any mode other than 0 counts as continuous. ReadXml fits this: only the exact text
// "singleTrigger" gives 0, while a missing or unknown mode gives 1.
std::string CRecorderConfiguration::GetAcquisitionModeText() const
{
    return m_acquisitionMode != 0 ? "continuous" : "singleTrigger";
}

std::string CRecorderConfiguration::GetUniqueID() const
{
    return m_configuration ? m_configuration->m_uniqueID : std::string();
}

// The name is the label; WriteXml writes it as the "name" element.
std::string CRecorderConfiguration::GetName() const
{
    return GetLabel();
}

std::string CRecorderConfiguration::GetLabel() const
{
    return m_configuration ? m_configuration->m_labels.GetLabel() : std::string();
}

std::string CRecorderConfiguration::GetDescription() const
{
    return m_configuration ? m_configuration->m_labels.GetDescription() : std::string();
}

// --- reading ---

bool CRecorderConfiguration::ReadXml(CXmlReader& reader)
{
    // Expects the reader to stand on the configuration's element. This early return leaves the
    // reader where it is, whereas the normal end steps up to the parent, after success and failure
    // alike.
    if (reader.GetParser() == nullptr || !m_configuration) {
        return false;
    }
    std::string uniqueID;
    // A missing ID makes the result false, yet the values are still read and added.
    bool result = reader.GetAttribute("uniqueID", &uniqueID);
    // Sibling to sibling: reaching each value by its number would walk every one before it again.
    if (reader.GotoChild("configurationValue")) {
        do {
            CConfigurationValue value;
            // A value that cannot be read is left out; the others still count.
            if (ReadValue(reader, value)) {
                // The call stands left of the &&, so a value is still added after an earlier one
                // has failed.
                result = m_configuration->AddConfigurationValue(value) && result;
            } else {
                result = false;
            }
        } while (reader.GotoNextSibling("configurationValue"));
        // One step up is enough however many values were read, because siblings share the same
        // level.
        reader.GotoParent();
    }
    // After any failure the acquisition mode and the ID keep their former contents, although the
    // values read so far stay in the configuration.
    if (result) {
        std::string modeText;
        const bool hasMode = reader.GotoChild("acquisitionMode");
        if (hasMode) {
            (void)reader.GetText(&modeText);
            reader.GotoParent();
        }
        m_acquisitionMode = modeText == "singleTrigger" ? 0 : 1;
        result = m_configuration->SetIdLabelAndDescription(uniqueID, GetName(), GetDescription());
    }
    reader.GotoParent();
    return result;
}

// Reads the parameter reference, then a "valueEntry" or, failing that, an "enumEntryIDRef". If
// both are present the value entry wins, and with neither the value is rejected.
bool CRecorderConfiguration::ReadValue(CXmlReader& reader, CConfigurationValue& value)
{
    // An empty reference is kept: it is written as an empty "paramIDRef", and so it reads back.
    // Such a value names no parameter, and resolution and applying pass it over.
    if (!ReadParameterReference(reader, std::string(), value.m_reference)) {
        return false;
    }
    if (reader.GotoChild("valueEntry")) {
        CParameterValue entryValue;
        // The outcome is kept until the reader has stepped back up. Returning at once on failure
        // would leave it a level too deep, and the caller's move to the next sibling would start
        // from the wrong element.
        const bool read = ReadValueEntry(reader, entryValue);
        reader.GotoParent();
        return read && value.SetValue(entryValue);
    }
    if (reader.GotoChild("enumEntryIDRef")) {
        std::string uniqueIDRef;
        const bool read = reader.GetAttribute("uniqueIDRef", &uniqueIDRef);
        reader.GotoParent();
        return read && value.SetEnumEntryIDRef(uniqueIDRef);
    }
    return false;
}

bool CRecorderConfiguration::ReadValueEntry(CXmlReader& reader, CParameterValue& value)
{
    (void)value.Reset();
    std::string valueText;
    std::string encodingText;
    CParameterReference reference;
    if (reader.GotoChild("value")) {
        // The encoding is optional; without the attribute it is passed on as empty text.
        if (!reader.GetAttribute("encoding", &encodingText)) {
            encodingText.clear();
        }
        (void)reader.GetText(&valueText);
        reader.GotoParent();
    } else if (!ReadParameterReference(reader, std::string(), reference) || !reference.IsPresent()) {
        // Neither a value nor a parameter to take it from.
        return false;
    }
    // Missing elements stand for no scaling: multiplier 1 and offset 0. They stay text here, and
    // SetValueEntry receives them as such.
    std::string multiplierText;
    std::string offsetText;
    if (!reader.GetChildText("multiplier", 0, &multiplierText)) {
        multiplierText = "1";
    }
    if (!reader.GetChildText("offset", 0, &offsetText)) {
        offsetText = "0";
    }
    return value.SetValueEntry(valueText, encodingText, &reference, nullptr, multiplierText, offsetText);
}

// --- writing ---

bool CRecorderConfiguration::WriteXml(CXmlWriter& writer) const
{
    // Nothing is written unless there is both a parser and a configuration, so a false at this
    // point leaves the document as it was.
    if (writer.GetParser() == nullptr || !m_configuration) {
        return false;
    }
    if (!writer.AddElement("recorderConfiguration")) {
        return false;
    }
    bool result = writer.SetAttribute("uniqueID", m_configuration->m_uniqueID) &&
                  writer.AddTextElement("name", GetLabel()) &&
                  writer.AddTextElement("description", GetDescription());
    // A value that cannot be written ends the output, but the element opened above is closed first
    // so that the writer returns to the caller's level.
    for (const auto& value : m_configuration->m_values) {
        if (!WriteValue(writer, *value)) {
            (void)writer.CloseElement();
            return false;
        }
    }
    if (result) {
        result = writer.AddTextElement("acquisitionMode", GetAcquisitionModeText());
    }
    // CloseElement stands first so that it runs even when result is already false. The other
    // writing methods end the same way.
    return writer.CloseElement() && result;
}

// Writes the reference first and then one of the two forms ReadValue accepts: a value entry if
// there is a value, else the reference to an enum entry.
bool CRecorderConfiguration::WriteValue(CXmlWriter& writer, const CConfigurationValue& value)
{
    if (!writer.AddElement("configurationValue")) {
        return false;
    }
    bool result = WriteReference(writer, value.m_reference);
    if (value.m_value) {
        result = WriteValueEntry(writer, *value.m_value) && result;
    } else {
        result = writer.AddElement("enumEntryIDRef") && writer.SetAttribute("uniqueIDRef", value.m_enumEntryRef) &&
                 writer.CloseElement() && result;
    }
    return writer.CloseElement() && result;
}

bool CRecorderConfiguration::WriteReference(CXmlWriter& writer, const CParameterReference& reference)
{
    bool result = writer.AddElement("paramIDRef") && writer.SetAttribute("uniqueIDRef", reference.m_paramIDRef) &&
                  writer.CloseElement();
    // The variable reference is left out when empty, while "paramIDRef" is written even then.
    if (result && !reference.m_varDeclarationIDRef.empty()) {
        result = writer.AddElement("varDeclarationIDRef") &&
                 writer.SetAttribute("uniqueIDRef", reference.m_varDeclarationIDRef) && writer.CloseElement();
    }
    return result;
}

bool CRecorderConfiguration::WriteValueEntry(CXmlWriter& writer, const CParameterValue& value)
{
    if (!writer.AddElement("valueEntry")) {
        return false;
    }
    bool result = true;
    const CParameterReference* reference = value.GetReference();
    // A value taken from another parameter is written as that reference and not as the text it has
    // at the moment, so the link survives a round trip.
    if (reference != nullptr && reference->IsPresent()) {
        result = WriteReference(writer, *reference);
    } else {
        // A typed value prints itself; one not typed yet keeps the text it was read with.
        std::string text;
        // The stored text also steps in when a typed value cannot be printed, for example because
        // its enum number has no entry in symbolic format.
        if (value.GetDataType() == nullptr || !value.GetValueText(text, value.GetTextFormat())) {
            text = value.GetValueTextField();
        }
        result = writer.AddElement("value") && writer.SetText(text);
        if (result && !value.GetEncodingText().empty()) {
            result = writer.SetAttribute("encoding", value.GetEncodingText());
        }
        result = writer.CloseElement() && result;
    }
    return writer.CloseElement() && result;
}

// --- resolution ---

bool CRecorderConfiguration::ResolveReferences(CParameterDictionary& dictionary)
{
    // With no values there is nothing to resolve, which counts as false just like finding no
    // target.
    if (!m_configuration || m_configuration->m_values.empty()) {
        return false;
    }
    bool anyResolved = false;
    for (const auto& value : m_configuration->m_values) {
        // Both targets are cleared before the search. If the dictionary lacks a parameter, the
        // value must not keep pointing to an entry from an earlier one.
        value->m_reference.m_target = nullptr;
        CParameterReference* own = value->m_value ? value->m_value->GetReference() : nullptr;
        if (own != nullptr) {
            own->m_target = nullptr;
        }
        (void)value->ResolveReferences(dictionary);
        CParameterEntry* target = value->m_reference.m_target;
        // Values without a target or without a value object are passed over and do not count as
        // resolved.
        if (!value->m_value || target == nullptr) {
            continue;
        }
        // The type comes from the target parameter. Once set, it lets WriteValueEntry print the
        // value instead of falling back on the text it was read with.
        const CParameterDataType* dataType = target->GetDataType();
        (void)value->m_value->SetDataType(dataType);
        // The class check has to come before the static_cast, which does no check of its own at
        // run time.
        if (dataType != nullptr && dataType->IsClass("CParameterEnumDataType")) {
            const auto* enumType = static_cast<const CParameterEnumDataType*>(dataType);
            if (const CParameterEnumEntry* entry = enumType->FindEnumEntry(value->m_enumEntryRef)) {
                (void)value->SetEnumEntry(*entry);
            }
        }
        // One resolved value is enough for true, so the result does not say that the others have
        // targets.
        anyResolved = true;
    }
    return anyResolved;
}

}  // namespace arvo
