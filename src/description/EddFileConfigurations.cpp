// src/description/EddFileConfigurations.cpp
// Configurations (named parameter settings) of units and of the data recorder.
#include "description/EddFile.h"

#include "description/Configuration.h"
#include "description/DataRecorder.h"
#include "description/Labels.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterReference.h"
#include "description/ParameterValue.h"
#include "description/RecorderConfiguration.h"

#include <memory>
#include <string>

namespace arvo {

namespace {

// Single trigger is named; every other text is taken as continuous acquisition.
int32_t AcquisitionMode(const std::string& text)
{
    // The match is exact and case-sensitive: "singleTrigger" gives 0, while "SingleTrigger" or an
    // empty text gives 1. An unknown mode is therefore not an error here.
    return text == "singleTrigger" ? 0 : 1;
}

}  // namespace

// A recorder without a configuration list is accepted as it is. One bad configuration turns the
// result false but does not stop the loop, so the good ones around it are still appended.
bool CEddFile::ReadRecorderConfigurations(CDataRecorder& dataRecorder)
{
    if (!GotoChild("recorderConfigurationList")) {
        return true;
    }
    bool result = true;
    if (GotoChild("recorderConfiguration")) {
        do {
            // A new object for each element, so that nothing from a rejected configuration reaches
            // the next one.
            CRecorderConfiguration working;
            std::string modeText;
            const bool accepted = ReadRecorderConfiguration(working) && GetChildText("acquisitionMode", 0, &modeText);
            if (accepted) {
                auto recorderConfiguration = std::make_unique<CRecorderConfiguration>();
                recorderConfiguration->m_acquisitionMode = AcquisitionMode(modeText);
                // The pointer can be followed without a test because ReadRecorderConfiguration
                // returns true only after it has made sure that a configuration exists.
                recorderConfiguration->m_configuration = working.m_configuration->Clone();
                dataRecorder.m_recorderConfigurations.push_back(std::move(recorderConfiguration));
            } else {
                result = false;
            }
        } while (GotoNextSibling("recorderConfiguration"));
        GotoParent();
    }
    GotoParent();
    return result;
}

// Common part of both configuration readers. The ID and labels go to the caller's locals, to be
// applied once the whole body has read, while each value is handed to addValue straight away. A
// failure is remembered and the loop goes on, so later values are still added.
template <typename AddValue>
bool CEddFile::ReadConfigurationBody(std::string& uniqueID, CLabels& labels, AddValue addValue)
{
    bool result = GetAttribute("uniqueID", &uniqueID) && ReadLabels(labels);
    if (GotoChild("configurationValue")) {
        do {
            CConfigurationValue value;
            // addValue runs only for a value that read completely; its own refusal counts as a
            // failure too.
            if (!ReadConfigurationValue(value) || !addValue(value)) {
                result = false;
            }
        } while (GotoNextSibling("configurationValue"));
        GotoParent();
    }
    return result;
}

bool CEddFile::ReadRecorderConfiguration(CRecorderConfiguration& recorderConfiguration)
{
    recorderConfiguration.m_configuration.reset();
    std::string uniqueID;
    CLabels labels;
    const bool result = ReadConfigurationBody(uniqueID, labels, [&](const CConfigurationValue& value) {
        // Created on the first value. This keeps the pointer null until there is something to put
        // in it.
        if (!recorderConfiguration.m_configuration) {
            recorderConfiguration.CreateConfiguration();
        }
        return recorderConfiguration.m_configuration->AddConfigurationValue(value);
    });
    if (!result) {
        return false;
    }
    // An element without any configurationValue is valid: the callback did not run, so the empty
    // configuration is created here before the ID and labels are set.
    if (!recorderConfiguration.m_configuration) {
        recorderConfiguration.CreateConfiguration();
    }
    return recorderConfiguration.m_configuration->SetIdAndLabels(uniqueID, labels);
}

bool CEddFile::ReadConfiguration(CConfiguration& configuration)
{
    // Old content goes first, so a failed read does not leave the previous ID or labels behind.
    // Values added before the failure do stay, hence the caller has to look at the result.
    configuration.m_uniqueID.clear();
    configuration.m_active = 0;
    configuration.m_labels.Clear();
    configuration.m_values.clear();
    std::string uniqueID;
    CLabels labels;
    const bool result = ReadConfigurationBody(uniqueID, labels, [&](const CConfigurationValue& value) {
        return configuration.AddConfigurationValue(value);
    });
    return result && configuration.SetIdAndLabels(uniqueID, labels);
}

bool CEddFile::ReadConfigurationValue(CConfigurationValue& configurationValue)
{
    configurationValue.Reset();
    CParameterReference reference;
    if (!ReadReference(std::string(), reference)) {
        return false;
    }
    // Stored before the value is known: when the steps below fail, the object holds a reference
    // without a value.
    configurationValue.m_reference.Copy(reference);
    // A value decides before an enumeration entry, also when it does not read.
    if (GotoChild("valueEntry")) {
        CParameterValue value;
        // The result is kept in a local so that the cursor moves back up on success and on failure
        // alike.
        const bool read = ReadValue(value, false, "valueEntry") && configurationValue.SetValue(value);
        GotoParent();
        return read;
    }
    if (GotoChild("enumEntryIDRef")) {
        std::string uniqueIDRef;
        const bool read = GetAttribute("uniqueIDRef", &uniqueIDRef) && configurationValue.SetEnumEntryIDRef(uniqueIDRef);
        GotoParent();
        return read;
    }
    // A reference with neither kind of value does not make a configuration value.
    return false;
}

}  // namespace arvo
