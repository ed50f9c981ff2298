// src/dcs/CommandSets_DCS.cpp
#include "dcs/CommandSets_DCS.h"

#include "catalogue/Command_DCS_Arvo.h"
#include "catalogue/Command_DCS_Arvo2.h"
#include "catalogue/Command_DCS_Brel.h"
#include "catalogue/Command_DCS_Brel2.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "catalogue/Command_DCS_Zelta.h"

namespace arvo {

namespace {

// Id groups of the families whose ids carry one.
constexpr uint32_t k_Group_Brel = 0x10000;
constexpr uint32_t k_Group_Arvo2 = 0x20000;
constexpr uint32_t k_Group_Brel2 = 0x30000;
constexpr uint32_t k_Group_Zelta = 0x40000;
constexpr uint32_t k_Group_Pelira = 0x60000;

template <class TCommand>
std::unique_ptr<CCommandRoot> MakeCommand(uint32_t id)
{
    return std::make_unique<TCommand>(id);
}

// Declared order: the three writes, the three reads, the abort; listed reads first.
std::vector<uint32_t> ObjectDictionaryIds(uint32_t group)
{
    return {group | 0x11, group | 0x13, group | 0x15, group | 0x10, group | 0x12, group | 0x14, group | 0x16};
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
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Arvo>, {12, 13, 17, 19, 21, 10, 11, 16, 18, 20, 22},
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
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Arvo2>, ObjectDictionaryIds(k_Group_Arvo2),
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
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Brel>, ObjectDictionaryIds(k_Group_Brel),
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
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Brel2>, ObjectDictionaryIds(k_Group_Brel2),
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
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Zelta>, ObjectDictionaryIds(k_Group_Zelta),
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
    CCommandSetBase_DCS::CreateCommands(&MakeCommand<CCommand_DCS_Pelira>, ObjectDictionaryIds(k_Group_Pelira),
                                        ObjectDictionaryListing());
    return true;
}

CCommandSetNetworkManagement_DCS_Arvo::CCommandSetNetworkManagement_DCS_Arvo()
    : CCommandSetBase_DCS(k_SetName_NetworkManagement)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo>, {14}, ListAll(1));
}

CCommandSetNetworkManagement_DCS_Arvo2::CCommandSetNetworkManagement_DCS_Arvo2()
    : CCommandSetBase_DCS(k_SetName_NetworkManagement)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo2>, {k_Group_Arvo2 | 0x0E}, ListAll(1));
}

CCommandSetNetworkManagement_DCS_Brel::CCommandSetNetworkManagement_DCS_Brel()
    : CCommandSetBase_DCS(k_SetName_NetworkManagement)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel>, {k_Group_Brel | 0x0E}, ListAll(1));
}

CCommandSetNetworkManagement_DCS_Brel2::CCommandSetNetworkManagement_DCS_Brel2()
    : CCommandSetBase_DCS(k_SetName_NetworkManagement)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel2>, {k_Group_Brel2 | 0x0E}, ListAll(1));
}

CCommandSetGeneralGateway_DCS_Arvo::CCommandSetGeneralGateway_DCS_Arvo() : CCommandSetBase_DCS(k_SetName_GeneralGateway)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo>, {32, 33, 34}, ListAll(3));
}

CCommandSetGeneralGateway_DCS_Arvo2::CCommandSetGeneralGateway_DCS_Arvo2()
    : CCommandSetBase_DCS(k_SetName_GeneralGateway)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo2>, {k_Group_Arvo2 | 0x20, k_Group_Arvo2 | 0x21, k_Group_Arvo2 | 0x22},
                   ListAll(3));
}

CCommandSetGeneralGateway_DCS_Brel::CCommandSetGeneralGateway_DCS_Brel() : CCommandSetBase_DCS(k_SetName_GeneralGateway)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel>, {k_Group_Brel | 0x20, k_Group_Brel | 0x21, k_Group_Brel | 0x22},
                   ListAll(3));
}

CCommandSetGeneralGateway_DCS_Brel2::CCommandSetGeneralGateway_DCS_Brel2()
    : CCommandSetBase_DCS(k_SetName_GeneralGateway)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel2>, {k_Group_Brel2 | 0x20, k_Group_Brel2 | 0x21, k_Group_Brel2 | 0x22},
                   ListAll(3));
}

CCommandSetLayerSettingServices_DCS_Arvo::CCommandSetLayerSettingServices_DCS_Arvo()
    : CCommandSetBase_DCS(k_SetName_LayerSettingServices)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo>, {48, 49}, ListAll(2));
}

CCommandSetLayerSettingServices_DCS_Arvo2::CCommandSetLayerSettingServices_DCS_Arvo2()
    : CCommandSetBase_DCS(k_SetName_LayerSettingServices)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Arvo2>, {k_Group_Arvo2 | 0x30, k_Group_Arvo2 | 0x31}, ListAll(2));
}

CCommandSetLayerSettingServices_DCS_Brel::CCommandSetLayerSettingServices_DCS_Brel()
    : CCommandSetBase_DCS(k_SetName_LayerSettingServices)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel>, {k_Group_Brel | 0x30, k_Group_Brel | 0x31}, ListAll(2));
}

CCommandSetLayerSettingServices_DCS_Brel2::CCommandSetLayerSettingServices_DCS_Brel2()
    : CCommandSetBase_DCS(k_SetName_LayerSettingServices)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel2>, {k_Group_Brel2 | 0x30, k_Group_Brel2 | 0x31}, ListAll(2));
}

CCommandSetDeviceControl_DCS_Brel::CCommandSetDeviceControl_DCS_Brel() : CCommandSetBase_DCS(k_SetName_DeviceControl)
{
    CreateCommands(&MakeCommand<CCommand_DCS_Brel>, {k_Group_Brel | 0x40, k_Group_Brel | 0x41, k_Group_Brel | 0x42},
                   ListAll(3));
}

}  // namespace arvo
