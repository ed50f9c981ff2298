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
    /// Gives every value the file wrote with "$NODEID" and no node id of its own the value for the
    /// device's node id; false, with the object in the report, when the device has none (1 to 127)
    /// or a value does not fit its type.
    bool ResolveNodeIdValues(CObjectDictionary& dictionary);

    std::unique_ptr<CDcfParameterFile> m_file;
};

}  // namespace arvo
