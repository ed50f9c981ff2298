// src/paramexport/CANopenParameterImport.h
#pragma once

// The base of the CANopen-family imports (XDC, DCF, Apf): the CANopen parameter device the file
// is written into and the report of the run.

#include "paramexport/ParameterImport.h"
#include "paramexport/converters/ParameterDataConverter.h"

#include <cstdint>
#include <string>

namespace arvo {

class CExportImportCommunicationWrapperBase;
class CImportWritePlan;
class CObjectDictionary;
class CParameterFile;


class CCANopenParameterImport : public CParameterImport {
public:
    CCANopenParameterImport();
    ~CCANopenParameterImport() override;

    void InitClassName() override;
    /// Keeps a CANopen parameter device (not owned); anything else is refused.
    bool SetParameterDevice(CParameterDevice* device) override;
    /// The device's restore of its defaults; false without a device.
    bool RestoreDefaultParameters(bool showMessages) override;

    CParameterDevice* GetDevice() const { return m_device; }

protected:
    /// The report of this run for the file read from the source path.
    bool BeginReport(CParameterFile* sourceFile);
    CExportImportCommunicationWrapperBase* Wrapper() const;
    /// Gives the file's "$NODEID" values the device's node id, converts the dictionary to the
    /// device's version and writes it by its plan, then stores and resets; a stop resets only.
    /// A value that cannot be resolved, a failed conversion or a plan that fails its checks
    /// touches nothing; a refused write leaves the device neither stored nor reset.
    bool WriteIntoDevice(CObjectDictionary& dictionary, const SVersionRecord& versions);
    /// Makes the dictionary's write plan, checks it and writes it; the report says what stood in
    /// the way, or how much was written before a refusal. True when every write succeeded.
    bool WriteByPlan(CImportWritePlan& plan, CObjectDictionary& dictionary);
    bool WriteByPlan(CObjectDictionary& dictionary);
    /// Stores and resets while running, else resets only.
    bool StoreAndResetOrReset();

private:
    /// The one check of what the file's read kept without a value, before the first write: false,
    /// with the object and the reason in the report as a file that cannot be read, for an object
    /// the read left out (CObjectDictionary::GetUnreadObjects), or a kept value text that holds no
    /// value. Gives every value a file wrote with "$NODEID" and no node id of its own the value for
    /// the node id the device is addressed with; false, likewise, when the device has none (1 to
    /// 127) or a value does not fit its type.
    bool ResolveNodeIdValues(CObjectDictionary& dictionary);
    void ReportPlanProblems(const CImportWritePlan& plan) const;
    void ReportPartlyWritten(const CImportWritePlan& plan) const;

    CParameterDevice* m_device = nullptr;  // not owned
};

}  // namespace arvo
