// src/paramexport/FamilyParameterDevices.cpp
#include "paramexport/FamilyParameterDevices.h"

#include "constants/CiaObjects.h"
#include "constants/FieldbusTexts.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/converters/ParameterDataConverter_2033hTo2100h.h"
#include "paramexport/converters/ParameterDataConverter_2101hTo2110h.h"
#include "paramexport/converters/ParameterDataConverter_2120hTo2121h.h"
#include "paramexport/converters/ParameterDataConverter_Arvo4_0100hTo0110h.h"
#include "paramexport/rules/AxisDataException.h"
#include "paramexport/rules/CommunicationParameterException.h"
#include "paramexport/rules/ConfigurationDateTimeException.h"
#include "paramexport/rules/InputOutputParameterException.h"
#include "paramexport/rules/MotorSensorParameterException.h"
#include "paramexport/rules/PdoParameterException.h"
#include "paramexport/rules/PeliraPdoParameterException.h"
#include "paramexport/rules/SkippedParameterException.h"
#include "paramexport/rules/ZeltaTuningOutputParameterException.h"
#include "util/StdStr.h"

#include <functional>

namespace arvo {

namespace {

// ARVO3 passes this index to its configuration date and time rule; the other families that add the
// rule pass k_Cia301_VerifyConfiguration.
constexpr uint16_t k_EtherCatConfigurationDateTime = 0x2F20;

// A family's constructor: class chain, then converters, then rules, as a fresh device needs.
template <typename Device>
void InitFamilyDevice(Device& device)
{
    // The Device:: prefix picks the family's own version, or the inherited one where it has none,
    // without virtual dispatch; ARVO3, for example, has no CreateDataConverters, so the inherited
    // one runs. A class derived from a family has to run InitFamilyDevice again in its own
    // constructor to get its own name, converters and rules.
    device.Device::InitClassName();
    device.Device::CreateDataConverters();
    device.Device::CreateImportRules();
}

// Reads sub-index 0. False comes from a missing wrapper, from a read that fails, or from a read
// that returns true with a nonzero error code; value may be used only after true.
bool ReadOneByte(CExportImportCommunicationWrapperBase* wrapper, uint16_t index, uint8_t& value)
{
    // Starts at 0 because a wrapper may leave the code untouched on success, and the test below
    // would then read an undefined value.
    uint32_t errorCode = 0;
    return wrapper != nullptr && wrapper->ReadObject(index, 0, &value, 1, &errorCode) && errorCode == 0;
}

}  // namespace

// --- ARVO -----------------------------------------------------------------------------------

CArvoParameterDevice::CArvoParameterDevice()
{
    // The base class constructors have finished by now, and anything they put into the lists is
    // still there. That is why the two Create methods begin by clearing the list or calling the
    // base class's method before they add the family's own entries.
    InitFamilyDevice(*this);
}

std::unique_ptr<CParameterDevice> CArvoParameterDevice::Clone() const
{
    // The clone is a newly constructed device of the same family. Nothing is taken over from this
    // object, neither its parameters nor its communication wrapper nor rules added later, so the
    // caller has to supply those again. The other Clone methods below work the same way.
    return std::make_unique<CArvoParameterDevice>();
}

void CArvoParameterDevice::InitClassName()
{
    PutClassName("CArvoParameterDevice");
}

bool CArvoParameterDevice::CreateImportRules()
{
    // The qualified call runs the CANopen rules first and does not come back to this override; the
    // family's rules are then added to them.
    CCANopenParameterDevice::CreateImportRules();
    AddImportRule(std::make_unique<CSkippedParameterException>());
    AddImportRule(std::make_unique<CArvoCommunicationParameterException>());
    AddImportRule(std::make_unique<CArvoInputOutputParameterException>());
    AddImportRule(std::make_unique<CBlockCommutationParameterException>());
    AddImportRule(std::make_unique<CConfigurationDateTimeException>(k_Cia301_VerifyConfiguration));
    return true;
}

bool CArvoParameterDevice::CreateDataConverters()
{
    // Emptying the list first keeps a second call from adding each converter twice.
    DeleteDataConverters();
    AddDataConverter(std::make_unique<CParameterDataConverter_2033hTo2100h>());
    AddDataConverter(std::make_unique<CParameterDataConverter_2101hTo2110h>());
    return true;
}

// --- ARVO P ---------------------------------------------------------------------------------

CBrelParameterDevice::CBrelParameterDevice()
{
    InitFamilyDevice(*this);
}

std::unique_ptr<CParameterDevice> CBrelParameterDevice::Clone() const
{
    return std::make_unique<CBrelParameterDevice>();
}

void CBrelParameterDevice::InitClassName()
{
    PutClassName("CBrelParameterDevice");
}

bool CBrelParameterDevice::CreateImportRules()
{
    CCANopenParameterDevice::CreateImportRules();
    // ARVO uses this rule class too, so a change in it reaches both families.
    AddImportRule(std::make_unique<CSkippedParameterException>());
    AddImportRule(std::make_unique<CBrelCommunicationParameterException>());
    return true;
}

bool CBrelParameterDevice::CreateDataConverters()
{
    // Nothing is cleared or added, yet the override has an effect: without it InitFamilyDevice
    // would run the inherited CreateDataConverters. True does not mean that a converter exists.
    return true;
}

// --- ARVO2 ----------------------------------------------------------------------------------

CArvo2ParameterDevice::CArvo2ParameterDevice()
{
    InitFamilyDevice(*this);
}

std::unique_ptr<CParameterDevice> CArvo2ParameterDevice::Clone() const
{
    return std::make_unique<CArvo2ParameterDevice>();
}

void CArvo2ParameterDevice::InitClassName()
{
    PutClassName("CArvo2ParameterDevice");
}

bool CArvo2ParameterDevice::CreateImportRules()
{
    CCANopenParameterDevice::CreateImportRules();
    AddImportRule(std::make_unique<CArvo2CommunicationParameterException>());
    // ARVO3 adds this rule and the next one as well, so a change made in them for ARVO2 also
    // changes the import of ARVO3.
    AddImportRule(std::make_unique<CArvo2RegAndSensorConfigurationException>());
    AddImportRule(std::make_unique<CArvo2InputOutputParameterException>());
    AddImportRule(std::make_unique<CConfigurationDateTimeException>(k_Cia301_VerifyConfiguration));
    return true;
}

bool CArvo2ParameterDevice::CreateDataConverters()
{
    DeleteDataConverters();
    AddDataConverter(std::make_unique<CParameterDataConverter_2033hTo2100h>());
    AddDataConverter(std::make_unique<CParameterDataConverter_2101hTo2110h>());
    // The two converters above are shared with ARVO; this one is used by ARVO2 alone among the
    // families here.
    AddDataConverter(std::make_unique<CParameterDataConverter_2120hTo2121h>());
    return true;
}

// --- ARVO3 ----------------------------------------------------------------------------------

CArvo3ParameterDevice::CArvo3ParameterDevice()
{
    InitFamilyDevice(*this);
}

std::unique_ptr<CParameterDevice> CArvo3ParameterDevice::Clone() const
{
    return std::make_unique<CArvo3ParameterDevice>();
}

void CArvo3ParameterDevice::InitClassName()
{
    PutClassName("CArvo3ParameterDevice");
}

bool CArvo3ParameterDevice::CreateImportRules()
{
    // Starts from an empty list instead of CCANopenParameterDevice::CreateImportRules, although
    // the class derives from CCANopenParameterDevice. Calling that method here would bring the
    // general CANopen rules into this family's import.
    DeleteImportRules();
    AddImportRule(std::make_unique<CArvo2RegAndSensorConfigurationException>());
    AddImportRule(std::make_unique<CArvo2InputOutputParameterException>());
    AddImportRule(std::make_unique<CConfigurationDateTimeException>(k_EtherCatConfigurationDateTime));
    AddImportRule(std::make_unique<CEtherCATSyncManagerException>());
    return true;
}

bool CArvo3ParameterDevice::GetNetworkName(std::string& name) const
{
    // The device is not asked. With true returned, the empty text counts as an answer and not as a
    // failed read; clearing is needed because the caller's string may still hold an earlier name.
    name.clear();
    return true;
}

// --- ARVO4 ----------------------------------------------------------------------------------

CArvo4ParameterDevice::CArvo4ParameterDevice()
{
    InitFamilyDevice(*this);
}

std::unique_ptr<CParameterDevice> CArvo4ParameterDevice::Clone() const
{
    return std::make_unique<CArvo4ParameterDevice>();
}

void CArvo4ParameterDevice::InitClassName()
{
    PutClassName("CArvo4ParameterDevice");
}

bool CArvo4ParameterDevice::CreateImportRules()
{
    CCANopenParameterDevice::CreateImportRules();
    AddImportRule(std::make_unique<CArvo4CommunicationParameterException>());
    AddImportRule(std::make_unique<CArvo4InputOutputParameterException>());
    AddImportRule(std::make_unique<CConfigurationDateTimeException>(k_Cia301_VerifyConfiguration));
    AddImportRule(std::make_unique<CArvo4MotorSensorParameterException>());
    return true;
}

bool CArvo4ParameterDevice::CreateDataConverters()
{
    DeleteDataConverters();
    AddDataConverter(std::make_unique<CParameterDataConverter_Arvo4_0100hTo0110h>());
    return true;
}

bool CArvo4ParameterDevice::GetFieldbus(std::string& fieldbus) const
{
    uint8_t code = 0;
    // The text is looked up only after the code was read. Without a wrapper or after a failed read
    // the string is left untouched, so the caller has to go by the result and not by the string.
    return ReadOneByte(GetCommunication(), k_FieldbusObjectIndex, code) && GetFieldbusText(code, fieldbus);
}

bool CArvo4ParameterDevice::GetControllerType(std::string& controllerType) const
{
    uint8_t code = 0;
    // Same path as GetFieldbus with another object and another text lookup. False does not tell
    // whether the read failed or the code has no text.
    return ReadOneByte(GetCommunication(), k_ControllerTypeObjectIndex, code) &&
           GetControllerTypeText(code, controllerType);
}

// --- ARVO2 P --------------------------------------------------------------------------------

CBrel2ParameterDevice::CBrel2ParameterDevice()
{
    InitFamilyDevice(*this);
}

void CBrel2ParameterDevice::InitClassName()
{
    PutClassName("CBrel2ParameterDevice");
}

bool CBrel2ParameterDevice::CreateImportRules()
{
    CCANopenParameterDevice::CreateImportRules();
    AddImportRule(std::make_unique<CAxisDataException>());
    AddImportRule(std::make_unique<CBrel2CommunicationParameterException>());
    return true;
}

bool CBrel2ParameterDevice::GetNetworkName(std::string& name) const
{
    CExportImportCommunicationWrapperBase* wrapper = GetCommunication();
    if (wrapper == nullptr)
        return false;
    uint32_t networkId = 0;
    // A failed query is not passed on: the caller gets true and the name for id 0. The id is set
    // again because the wrapper may have changed it before failing.
    if (!wrapper->GetRemoteNetworkId(networkId))
        networkId = 0;
    // The name is made from a signed number: ids up to 0x7FFFFFFF keep their value, a larger one
    // turns negative, so 0xFFFFFFFF becomes -1.
    name = GetPlcNetworkName(static_cast<int32_t>(networkId));
    return true;
}

// --- ZELTA ----------------------------------------------------------------------------------

CZeltaParameterDevice::CZeltaParameterDevice()
{
    InitFamilyDevice(*this);
}

std::unique_ptr<CParameterDevice> CZeltaParameterDevice::Clone() const
{
    return std::make_unique<CZeltaParameterDevice>();
}

void CZeltaParameterDevice::InitClassName()
{
    PutClassName("CZeltaParameterDevice");
}

bool CZeltaParameterDevice::CreateImportRules()
{
    // ZELTA derives directly from CParameterDevice, so there is no CANopen rule set to build on.
    // The emptied list then gets the family's single rule, however often the method runs.
    DeleteImportRules();
    AddImportRule(std::make_unique<CZeltaTuningOutputParameterException>());
    return true;
}

// --- PELIRA ---------------------------------------------------------------------------------

CPeliraParameterDevice::CPeliraParameterDevice()
{
    InitFamilyDevice(*this);
}

std::unique_ptr<CParameterDevice> CPeliraParameterDevice::Clone() const
{
    return std::make_unique<CPeliraParameterDevice>();
}

void CPeliraParameterDevice::InitClassName()
{
    PutClassName("CPeliraParameterDevice");
}

bool CPeliraParameterDevice::ResetDevice()
{
    uint32_t errorCode = 0;
    // Without a wrapper nothing is sent and the result is still true. With a CImportPlanRecorder
    // as wrapper the clearing is refused and noted as a problem in the plan, which this method
    // does not report either.
    if (GetCommunication() != nullptr)
        (void)GetCommunication()->ClearDeviceErrors(&errorCode);  // the drive resets itself; any answer will do
    return true;
}

bool CPeliraParameterDevice::CreateImportRules()
{
    // Like ZELTA, this family has no CANopen base class and fills an emptied list. For the sync
    // managers it adds a class of its own, not the one ARVO3 uses.
    DeleteImportRules();
    AddImportRule(std::make_unique<CPeliraPdoParameterException>());
    AddImportRule(std::make_unique<CPeliraEtherCATSyncManagerException>());
    AddImportRule(std::make_unique<CPeliraInputOutputParameterException>());
    AddImportRule(std::make_unique<CPeliraMotorSensorParameterException>());
    return true;
}

// --- VOSK -----------------------------------------------------------------------------------

CVoskParameterDevice::CVoskParameterDevice()
{
    InitFamilyDevice(*this);
}

std::unique_ptr<CParameterDevice> CVoskParameterDevice::Clone() const
{
    return std::make_unique<CVoskParameterDevice>();
}

void CVoskParameterDevice::InitClassName()
{
    PutClassName("CVoskParameterDevice");
}

bool CVoskParameterDevice::CreateImportRules()
{
    // VOSK, YELVO and ARVO4 follow one pattern: the CANopen rules, then communication, input and
    // output, configuration date and time, and motor and sensor rules. Only the date and time rule
    // is a class they share.
    CCANopenParameterDevice::CreateImportRules();
    AddImportRule(std::make_unique<CVoskCommunicationParameterException>());
    AddImportRule(std::make_unique<CVoskInputOutputParameterException>());
    AddImportRule(std::make_unique<CConfigurationDateTimeException>(k_Cia301_VerifyConfiguration));
    AddImportRule(std::make_unique<CVoskMotorSensorParameterException>());
    return true;
}

// --- YELVO ----------------------------------------------------------------------------------

CYelvoParameterDevice::CYelvoParameterDevice()
{
    InitFamilyDevice(*this);
}

std::unique_ptr<CParameterDevice> CYelvoParameterDevice::Clone() const
{
    return std::make_unique<CYelvoParameterDevice>();
}

void CYelvoParameterDevice::InitClassName()
{
    PutClassName("CYelvoParameterDevice");
}

bool CYelvoParameterDevice::CreateImportRules()
{
    CCANopenParameterDevice::CreateImportRules();
    AddImportRule(std::make_unique<CYelvoCommunicationParameterException>());
    AddImportRule(std::make_unique<CYelvoInputOutputParameterException>());
    AddImportRule(std::make_unique<CConfigurationDateTimeException>(k_Cia301_VerifyConfiguration));
    AddImportRule(std::make_unique<CYelvoMotorSensorParameterException>());
    return true;
}

// --- choice by device name ------------------------------------------------------------------

std::unique_ptr<CParameterDevice> CreateFamilyParameterDevice(const std::string& deviceName)
{
    using Maker = std::function<std::unique_ptr<CParameterDevice>()>;
    // Holding a function instead of a finished device means that only the matching family is
    // constructed and set up.
    struct SFamily {
        const char* name;
        Maker make;
    };
    // Built on the first call and kept for later ones. A new family needs a row here, or its name
    // ends at the plain CANopen device below. Class names do not follow the device names
    // throughout: "ARVO P" gives CBrelParameterDevice and "ARVO2 P" gives CBrel2ParameterDevice.
    static const SFamily k_Families[] = {
        {"ARVO", [] { return std::make_unique<CArvoParameterDevice>(); }},
        {"ARVO P", [] { return std::make_unique<CBrelParameterDevice>(); }},
        {"ARVO2", [] { return std::make_unique<CArvo2ParameterDevice>(); }},
        {"ARVO3", [] { return std::make_unique<CArvo3ParameterDevice>(); }},
        {"ARVO4", [] { return std::make_unique<CArvo4ParameterDevice>(); }},
        {"ARVO2 P", [] { return std::make_unique<CBrel2ParameterDevice>(); }},
        {"ZELTA", [] { return std::make_unique<CZeltaParameterDevice>(); }},
        {"PELIRA", [] { return std::make_unique<CPeliraParameterDevice>(); }},
        {"VOSK", [] { return std::make_unique<CVoskParameterDevice>(); }},
        {"YELVO", [] { return std::make_unique<CYelvoParameterDevice>(); }},
    };
    for (const SFamily& family : k_Families) {
        // The whole name has to match, so "ARVO2" passes the "ARVO" row and stops at its own, and
        // "arvo2 p" gives CBrel2ParameterDevice. No two rows share a name, so their order does not
        // affect the result.
        if (StringCompareNoCase(family.name, deviceName.c_str()) == 0)
            return family.make();
    }
    // An empty name ends here too. The result is never null, so a caller cannot tell from the
    // pointer alone that no family matched.
    return std::make_unique<CCANopenParameterDevice>();
}

}  // namespace arvo
