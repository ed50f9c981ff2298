// src/dcs/CommandSets_DCS.cpp
#include "dcs/CommandSets_DCS.h"

#include "catalogue/Command_DCS_Arvo.h"
#include "catalogue/Command_DCS_Arvo2.h"
#include "catalogue/Command_DCS_Brel.h"
#include "catalogue/Command_DCS_Brel2.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "catalogue/Command_DCS_Zelta.h"
#include "core/DeviceCommandIds.h"

namespace arvo {

namespace {

template <class TCommand>
std::unique_ptr<CCommandRoot> MakeCommand(uint32_t id)
{
    return std::make_unique<TCommand>(id);
}

// PELIRA's object dictionary set is of the EtherCAT command set, built here from the ARVO set's ids.
static_assert(k_DcsEsc_WriteObject == k_DcsArvo_WriteObject && k_DcsEsc_ReadObject == k_DcsArvo_ReadObject &&
              k_DcsEsc_InitiateSegmentedWrite == k_DcsArvo_InitiateSegmentedWrite &&
              k_DcsEsc_InitiateSegmentedRead == k_DcsArvo_InitiateSegmentedRead &&
              k_DcsEsc_SegmentWrite == k_DcsArvo_SegmentWrite && k_DcsEsc_SegmentRead == k_DcsArvo_SegmentRead &&
              k_DcsEsc_AbortTransfer == k_DcsArvo_AbortSegmentedTransfer);

// Declared order: the three writes, the three reads, the abort; listed reads first.
std::vector<uint32_t> ObjectDictionaryIds(uint32_t group)
{
    return {group | k_DcsArvo_WriteObject,           group | k_DcsArvo_InitiateSegmentedWrite,
            group | k_DcsArvo_SegmentWrite,          group | k_DcsArvo_ReadObject,
            group | k_DcsArvo_InitiateSegmentedRead, group | k_DcsArvo_SegmentRead,
            group | k_DcsArvo_AbortSegmentedTransfer};
}

const std::vector<size_t>& ObjectDictionaryListing()
{
    static const std::vector<size_t> listing = {3, 0, 4, 5, 1, 2, 6};
    return listing;
}

std::vector<size_t> ListAll(size_t count)
{
    std::vector<size_t> listing(count);
    for (size_t i = 0; i < count; ++i) {
        listing[i] = i;
    }
    return listing;
}

}  // namespace

// The ARVO keeps its four OD-transfer commands (10 to 13) for journal and gateway but does not
// list them.
CCommandSetObjectDictionary_DCS_Arvo::CCommandSetObjectDictionary_DCS_Arvo()
    : CCommandSetBase_DCS(k_SetName_ObjectDictionary)
{
    CreateCommands();
}

bool CCommandSetObjectDictionary_DCS_Arvo::CreateCommands()
{
    CCommandSetBase_DCS::CreateCommands(
        &MakeCommand<CCommand_DCS_Arvo>,
        {k_DcsArvoV1_WriteODObject, k_DcsArvoV1_WriteODObjectNextSegment, k_DcsArvoV1_WriteObject,
         k_DcsArvoV1_InitiateSegmentedWrite, k_DcsArvoV1_SegmentWrite, k_DcsArvoV1_ReadODObject,
         k_DcsArvoV1_ReadODObjectNextSegment, k_DcsArvoV1_ReadObject, k_DcsArvoV1_InitiateSegmentedRead,
         k_DcsArvoV1_SegmentRead, k_DcsArvoV1_AbortSegmentedTransfer},
        {7, 2, 8, 9, 3, 4, 10});
    return true;
}

CCommandSetObjectDictionary_DCS_Arvo2::CCommandSetObjectDictionary_DCS_Arvo2()
    : CCommandSetBase_DCS(k_SetName_ObjectDictionary)
{
    CreateCommands();
}

bool CCommandSetObjectDictionary_DCS_Arvo2::CreateCommands()
{
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Arvo2>, ObjectDictionaryIds(k_DcsGroup_Arvo2),
                                        ObjectDictionaryListing());
    return true;
}

CCommandSetObjectDictionary_DCS_Brel::CCommandSetObjectDictionary_DCS_Brel()
    : CCommandSetBase_DCS(k_SetName_ObjectDictionary)
{
    CreateCommands();
}

bool CCommandSetObjectDictionary_DCS_Brel::CreateCommands()
{
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Brel>, ObjectDictionaryIds(k_DcsGroup_Brel),
                                        ObjectDictionaryListing());
    return true;
}

CCommandSetObjectDictionary_DCS_Brel2::CCommandSetObjectDictionary_DCS_Brel2()
    : CCommandSetBase_DCS(k_SetName_ObjectDictionary)
{
    CreateCommands();
}

bool CCommandSetObjectDictionary_DCS_Brel2::CreateCommands()
{
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Brel2>, ObjectDictionaryIds(k_DcsGroup_Brel2),
                                        ObjectDictionaryListing());
    return true;
}

CCommandSetObjectDictionary_DCS_Zelta::CCommandSetObjectDictionary_DCS_Zelta()
    : CCommandSetBase_DCS(k_SetName_ObjectDictionary)
{
    CreateCommands();
}

bool CCommandSetObjectDictionary_DCS_Zelta::CreateCommands()
{
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Zelta>, ObjectDictionaryIds(k_DcsGroup_Zelta),
                                        ObjectDictionaryListing());
    return true;
}

CCommandSetObjectDictionary_DCS_Pelira::CCommandSetObjectDictionary_DCS_Pelira()
    : CCommandSetBase_DCS(k_SetName_ObjectDictionary)
{
    CreateCommands();
}

bool CCommandSetObjectDictionary_DCS_Pelira::CreateCommands()
{
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Pelira>, ObjectDictionaryIds(k_DcsGroup_Pelira),
                                        ObjectDictionaryListing());
    return true;
}

CCommandSetNetworkManagement_DCS_Arvo::CCommandSetNetworkManagement_DCS_Arvo()
    : CCommandSetBase_DCS(k_SetName_NetworkManagement)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo>, {k_DcsArvoV1_SendNMTService}, ListAll(1));
}

CCommandSetNetworkManagement_DCS_Arvo2::CCommandSetNetworkManagement_DCS_Arvo2()
    : CCommandSetBase_DCS(k_SetName_NetworkManagement)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo2>, {k_DcsGroup_Arvo2 | k_DcsArvo_SendNMTService}, ListAll(1));
}

CCommandSetNetworkManagement_DCS_Brel::CCommandSetNetworkManagement_DCS_Brel()
    : CCommandSetBase_DCS(k_SetName_NetworkManagement)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel>, {k_DcsGroup_Brel | k_DcsArvo_SendNMTService}, ListAll(1));
}

CCommandSetNetworkManagement_DCS_Brel2::CCommandSetNetworkManagement_DCS_Brel2()
    : CCommandSetBase_DCS(k_SetName_NetworkManagement)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel2>, {k_DcsGroup_Brel2 | k_DcsArvo_SendNMTService}, ListAll(1));
}

CCommandSetGeneralGateway_DCS_Arvo::CCommandSetGeneralGateway_DCS_Arvo() : CCommandSetBase_DCS(k_SetName_GeneralGateway)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo>,
                   {k_DcsArvoV1_SendCANFrame, k_DcsArvoV1_RequestCANFrame, k_DcsArvoV1_ReadCANFrame}, ListAll(3));
}

CCommandSetGeneralGateway_DCS_Arvo2::CCommandSetGeneralGateway_DCS_Arvo2()
    : CCommandSetBase_DCS(k_SetName_GeneralGateway)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo2>,
                   {k_DcsGroup_Arvo2 | k_DcsArvo_SendCANFrame, k_DcsGroup_Arvo2 | k_DcsArvo_RequestCANFrame,
                    k_DcsGroup_Arvo2 | k_DcsArvo_ReadCANFrame},
                   ListAll(3));
}

CCommandSetGeneralGateway_DCS_Brel::CCommandSetGeneralGateway_DCS_Brel() : CCommandSetBase_DCS(k_SetName_GeneralGateway)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel>,
                   {k_DcsGroup_Brel | k_DcsArvo_SendCANFrame, k_DcsGroup_Brel | k_DcsArvo_RequestCANFrame,
                    k_DcsGroup_Brel | k_DcsArvo_ReadCANFrame},
                   ListAll(3));
}

CCommandSetGeneralGateway_DCS_Brel2::CCommandSetGeneralGateway_DCS_Brel2()
    : CCommandSetBase_DCS(k_SetName_GeneralGateway)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel2>,
                   {k_DcsGroup_Brel2 | k_DcsArvo_SendCANFrame, k_DcsGroup_Brel2 | k_DcsArvo_RequestCANFrame,
                    k_DcsGroup_Brel2 | k_DcsArvo_ReadCANFrame},
                   ListAll(3));
}

CCommandSetLayerSettingServices_DCS_Arvo::CCommandSetLayerSettingServices_DCS_Arvo()
    : CCommandSetBase_DCS(k_SetName_LayerSettingServices)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo>, {k_DcsArvoV1_SendLSSFrame, k_DcsArvoV1_ReadLSSFrame}, ListAll(2));
}

CCommandSetLayerSettingServices_DCS_Arvo2::CCommandSetLayerSettingServices_DCS_Arvo2()
    : CCommandSetBase_DCS(k_SetName_LayerSettingServices)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo2>,
                   {k_DcsGroup_Arvo2 | k_DcsArvo_SendLSSFrame, k_DcsGroup_Arvo2 | k_DcsArvo_ReadLSSFrame}, ListAll(2));
}

CCommandSetLayerSettingServices_DCS_Brel::CCommandSetLayerSettingServices_DCS_Brel()
    : CCommandSetBase_DCS(k_SetName_LayerSettingServices)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel>,
                   {k_DcsGroup_Brel | k_DcsArvo_SendLSSFrame, k_DcsGroup_Brel | k_DcsArvo_ReadLSSFrame}, ListAll(2));
}

CCommandSetLayerSettingServices_DCS_Brel2::CCommandSetLayerSettingServices_DCS_Brel2()
    : CCommandSetBase_DCS(k_SetName_LayerSettingServices)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel2>,
                   {k_DcsGroup_Brel2 | k_DcsArvo_SendLSSFrame, k_DcsGroup_Brel2 | k_DcsArvo_ReadLSSFrame}, ListAll(2));
}

CCommandSetDeviceControl_DCS_Brel::CCommandSetDeviceControl_DCS_Brel() : CCommandSetBase_DCS(k_SetName_DeviceControl)
{
    CreateCommands(
        &MakeCommand<CCommand_DCS_Brel>,
        {k_DcsGroup_Brel | k_DcsArvo_Login, k_DcsGroup_Brel | k_DcsArvo_Logout, k_DcsGroup_Brel | k_DcsArvo_SetState},
        ListAll(3));
}

}  // namespace arvo
