// src/constants/ParameterFileTexts.cpp
#include "constants/ParameterFileTexts.h"

#include <algorithm>
#include <iterator>

namespace arvo {

namespace {

struct TextEntry {
    uint32_t id;
    const char* text;
};

// Sorted by number.
constexpr TextEntry k_Texts[] = {
    {kTextIniNewLine, "New Line detected. (Line %i/Column %i)"},
    {kTextIniCarriageReturn, "CarriageReturn detected. (Line %i/Column %i)"},
    {kTextIniEndOfFile, "End of file detected. (Line %i/Column %i)"},
    {kTextIniBadSymbol, "Bad Symbol detected. (Line %i/Column %i): '%s'"},
    {kTextIniRepeatedSection, "Section repeated. (Line %i/Column %i): '%s'"},
    {kTextFileFormatNotSupported, "File format is not supported."},
    {kTextOldValue, "Old Value"},
    {kTextNewValue, "New Value"},
    {kTextConversionRunning, "Process is running.\nParameter conversion can not be started."},
    {kTextFailedStartingConversion, "Failed starting parameter conversion."},
    {kTextFailedRestoringDefaults, "Failed restoring default parameters."},
    {kTextReadingParameters, "Reading Parameters from Device"},
    {kTextWritingParameters, "Writing Parameters to Device"},
    {kTextLoadingFile, "Loading File"},
    {kTextStoringFile, "Storing File"},
    {kTextErrorSavingParameters, "Error Saving Parameters"},
    {kTextErrorRestoringParameters, "Error Restoring Parameters"},
    {kTextErrorLoadingFile, "Error Loading File"},
    {kTextErrorStoringFile, "Error Storing File"},
    {kTextSoftwareVersion, "Software Version"},
    {kTextRemarks, "Remarks"},
    {kTextIndex, "Index"},
    {kTextSub, "Sub"},
    {kTextParameterName, "Parameter Name"},
    {kTextValue, "Value"},
    {kTextErrorCode, "Error Code"},
    {kTextErrorDescription, "Error Description"},
    {kTextParameterValuesConverted, "Parameter Values Converted"},
    {kTextErrorWritingToDevice, "Error Writing Values to Device"},
    {kTextErrorReadingFromDevice, "Error Reading Values from Device"},
    {kTextErrorWritingToFile, "Error Writing Values to File"},
    {kTextErrorReadingFromFile, "Error Reading Values from File"},
    {kTextFailedOpeningFile, "Failed Opening File"},
    {kTextFailedCreatingFile, "Failed Creating File"},
    {kTextFailedParsingFile, "Failed Parsing File"},
    {kTextFailedReadingParameter, "Failed Reading Parameter"},
    {kTextInternalError, "Internal Error"},
    {kTextFailedExtractingCompact, "Failed Extracting Compact Objects!"},
    {kTextFailedConvertingParameters, "Failed Converting Parameters!"},
    {kTextDefaultParametersRestored, "Default Parameters Restored"},
    {kTextRestoringDefaultParameters, "Restoring Default Parameters"},
    {kTextDoYouWantToContinue, "Do you want to continue?"},
    {kTextInputsWouldEnable, "Actual digital inputs states will cause the controller to enable."},
    {kTextSetInputsToDisable, "Set digital inputs to ensure disable state."},
    {kTextDigitalInput, "Digital Input"},
    {kTextParametersExported, "Parameters exported"},
    {kTextFailedExportingParameters, "Failed exporting parameters"},
    {kTextParametersImported, "Parameters imported"},
    {kTextFailedImportingParameters, "Failed importing parameters"},
    {kTextExistingFileOverwritten, "The existing parameter file will be overwritten."},
};

}  // namespace

std::string GetParameterFileText(uint32_t id)
{
    const auto found = std::lower_bound(std::begin(k_Texts), std::end(k_Texts), id,
                                         [](const TextEntry& entry, uint32_t key) { return entry.id < key; });
    return found != std::end(k_Texts) && found->id == id ? found->text : std::string();
}

}  // namespace arvo
