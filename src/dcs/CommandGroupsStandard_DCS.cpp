// src/dcs/CommandGroupsStandard_DCS.cpp
#include "dcs/CommandGroupsStandard_DCS.h"

#include "dcs/CommandSets_DCS.h"

namespace arvo {

CCommandGroupStandard_DCS_Arvo::CCommandGroupStandard_DCS_Arvo()
{
    CreateCommandSets();
}

bool CCommandGroupStandard_DCS_Arvo::CreateCommandSets()
{
    SetSet(kObjectDictionary, std::make_unique<CCommandSetObjectDictionary_DCS_Arvo>());
    SetSet(kNetworkManagement, std::make_unique<CCommandSetNetworkManagement_DCS_Arvo>());
    SetSet(kGeneralGateway, std::make_unique<CCommandSetGeneralGateway_DCS_Arvo>());
    SetSet(kLayerSettingServices, std::make_unique<CCommandSetLayerSettingServices_DCS_Arvo>());
    return true;
}

CCommandGroupStandard_DCS_Arvo2::CCommandGroupStandard_DCS_Arvo2()
{
    SetSet(kObjectDictionary, std::make_unique<CCommandSetObjectDictionary_DCS_Arvo2>());
    SetSet(kNetworkManagement, std::make_unique<CCommandSetNetworkManagement_DCS_Arvo2>());
    SetSet(kGeneralGateway, std::make_unique<CCommandSetGeneralGateway_DCS_Arvo2>());
    SetSet(kLayerSettingServices, std::make_unique<CCommandSetLayerSettingServices_DCS_Arvo2>());
}

CCommandGroupStandard_DCS_Brel::CCommandGroupStandard_DCS_Brel()
{
    CreateCommandSets();
}

bool CCommandGroupStandard_DCS_Brel::CreateCommandSets()
{
    SetSet(kObjectDictionary, std::make_unique<CCommandSetObjectDictionary_DCS_Brel>());
    SetSet(kNetworkManagement, std::make_unique<CCommandSetNetworkManagement_DCS_Brel>());
    SetSet(kGeneralGateway, std::make_unique<CCommandSetGeneralGateway_DCS_Brel>());
    SetSet(kLayerSettingServices, std::make_unique<CCommandSetLayerSettingServices_DCS_Brel>());
    SetSet(kDeviceControl, std::make_unique<CCommandSetDeviceControl_DCS_Brel>());
    return true;
}

CCommandGroupStandard_DCS_Brel2::CCommandGroupStandard_DCS_Brel2()
{
    CreateCommandSets();
}

bool CCommandGroupStandard_DCS_Brel2::CreateCommandSets()
{
    SetSet(kObjectDictionary, std::make_unique<CCommandSetObjectDictionary_DCS_Brel2>());
    SetSet(kNetworkManagement, std::make_unique<CCommandSetNetworkManagement_DCS_Brel2>());
    SetSet(kGeneralGateway, std::make_unique<CCommandSetGeneralGateway_DCS_Brel2>());
    SetSet(kLayerSettingServices, std::make_unique<CCommandSetLayerSettingServices_DCS_Brel2>());
    return true;
}

CCommandGroupStandard_DCS_Zelta::CCommandGroupStandard_DCS_Zelta()
{
    SetSet(kObjectDictionary, std::make_unique<CCommandSetObjectDictionary_DCS_Zelta>());
}

CCommandGroupStandard_DCS_Pelira::CCommandGroupStandard_DCS_Pelira()
{
    SetSet(kObjectDictionary, std::make_unique<CCommandSetObjectDictionary_DCS_Pelira>());
}

}  // namespace arvo
