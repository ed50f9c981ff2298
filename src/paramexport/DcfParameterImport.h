// src/paramexport/DcfParameterImport.h
#pragma once

// Imports a DCF into a CANopen-family controller: its objects, converted from the version its
// comment lines name to the controller's, written, stored and the controller reset.

#include "paramexport/CANopenParameterImport.h"

#include <memory>
#include <string>

namespace arvo {

class CDcfParameterFile;
class CObjectDictionary;

class CDcfParameterImport : public CCANopenParameterImport {
public:
    CDcfParameterImport();
    ~CDcfParameterImport() override;

    void InitClassName() override;
    /// An import of a DCF needs no description: true.
    bool LoadDeviceDescription() override { return true; }
    bool GetFileKind(std::string& description, std::string& extension) const override;

protected:
    bool CanRun() override;
    bool RunSteps() override;
    std::string GetResultText(bool success) const override;

private:
    /// Loads the file and reads its dictionary and the versions its comment lines name; a
    /// refusal is the report's file error, with the reader's reason or the step that failed.
    bool ReadSourceFile(CObjectDictionary& dictionary, SVersionRecord& versions);

    std::unique_ptr<CDcfParameterFile> m_file;
};

}  // namespace arvo
