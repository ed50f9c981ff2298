// src/constants/ParameterFileTexts.h
#pragma once

// The message texts of the parameter files and of export and import, by their number: one
// compiled-in table, so that every reader and writer reports the same words.

#include <cstdint>
#include <string>

namespace arvo {

// Numbers of the texts.
enum ParameterFileTextId : uint32_t {
    kTextIniNewLine = 1090,             // "New Line detected. (Line %i/Column %i)"
    kTextIniCarriageReturn = 1091,      // "CarriageReturn detected. (Line %i/Column %i)"
    kTextIniEndOfFile = 1093,           // "End of file detected. (Line %i/Column %i)"
    kTextIniBadSymbol = 1094,           // "Bad Symbol detected. (Line %i/Column %i): '%s'"
    kTextIniRepeatedSection = 1095,     // "Section repeated. (Line %i/Column %i): '%s'"
    kTextFileFormatNotSupported = 9227, // "File format is not supported."
    kTextOldValue = 9228,               // "Old Value"
    kTextNewValue = 9229,               // "New Value"
    kTextConversionRunning = 9231,      // "Process is running.\nParameter conversion can not be started."
    kTextFailedStartingConversion = 9232,// "Failed starting parameter conversion."
    kTextFailedRestoringDefaults = 9234,// "Failed restoring default parameters."
    kTextReadingParameters = 9257,      // "Reading Parameters from Device"
    kTextWritingParameters = 9258,      // "Writing Parameters to Device"
    kTextLoadingFile = 9259,            // "Loading File"
    kTextStoringFile = 9260,            // "Storing File"
    kTextErrorSavingParameters = 9261,  // "Error Saving Parameters"
    kTextErrorRestoringParameters = 9262,// "Error Restoring Parameters"
    kTextErrorLoadingFile = 9263,       // "Error Loading File"
    kTextErrorStoringFile = 9264,       // "Error Storing File"
    kTextSoftwareVersion = 9265,        // "Software Version"
    kTextRemarks = 9266,                // "Remarks"
    kTextIndex = 9267,                  // "Index"
    kTextSub = 9268,                    // "Sub"
    kTextParameterName = 9269,          // "Parameter Name"
    kTextValue = 9270,                  // "Value"
    kTextErrorCode = 9271,              // "Error Code"
    kTextErrorDescription = 9272,       // "Error Description"
    kTextParameterValuesConverted = 9279,// "Parameter Values Converted"
    kTextErrorWritingToDevice = 9280,   // "Error Writing Values to Device"
    kTextErrorReadingFromDevice = 9281, // "Error Reading Values from Device"
    kTextErrorWritingToFile = 9282,     // "Error Writing Values to File"
    kTextErrorReadingFromFile = 9283,   // "Error Reading Values from File"
    kTextFailedOpeningFile = 9290,      // "Failed Opening File"
    kTextFailedCreatingFile = 9291,     // "Failed Creating File"
    kTextFailedParsingFile = 9292,      // "Failed Parsing File"
    kTextFailedReadingParameter = 9295, // "Failed Reading Parameter"
    kTextInternalError = 9296,          // "Internal Error"
    kTextFailedExtractingCompact = 9297,// "Failed Extracting Compact Objects!"
    kTextFailedConvertingParameters = 9298,// "Failed Converting Parameters!"
    kTextDefaultParametersRestored = 9306,// "Default Parameters Restored"
    kTextRestoringDefaultParameters = 9308,// "Restoring Default Parameters"
    kTextDoYouWantToContinue = 9310,    // "Do you want to continue?"
    kTextInputsWouldEnable = 9311,      // "Actual digital inputs states will cause the controller to enable."
    kTextSetInputsToDisable = 9312,     // "Set digital inputs to ensure disable state."
    kTextDigitalInput = 9313,           // "Digital Input"
    kTextParametersExported = 9314,     // "Parameters exported"
    kTextFailedExportingParameters = 9315,// "Failed exporting parameters"
    kTextParametersImported = 9316,     // "Parameters imported"
    kTextFailedImportingParameters = 9317,// "Failed importing parameters"
    kTextExistingFileOverwritten = 9318,// "The existing parameter file will be overwritten."
};

// The text of a number; empty for a number the table does not hold.
std::string GetParameterFileText(uint32_t id);

}  // namespace arvo
