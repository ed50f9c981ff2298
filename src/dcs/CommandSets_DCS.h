// src/dcs/CommandSets_DCS.h
#pragma once

// The device-layer command sets of each family: object dictionary, network management, CAN
// frames, layer setting services and (BREL) device control. The classes of one kind differ only
// in the command class and the ids they build.

#include "dcs/CommandSetBase_DCS.h"

namespace arvo {

// Set names, as the command-info document shows them.
inline constexpr const char* k_SetName_ObjectDictionary = "Object Dictionary";
inline constexpr const char* k_SetName_NetworkManagement = "NetworkManagement";
inline constexpr const char* k_SetName_GeneralGateway = "CAN Commands";
inline constexpr const char* k_SetName_LayerSettingServices = "LayerSettingServices";
inline constexpr const char* k_SetName_DeviceControl = "Device Control";

// Object-dictionary sets: CreateCommands drops the commands held and builds them again.
class CCommandSetObjectDictionary_DCS_Arvo : public CCommandSetBase_DCS {
public:
    CCommandSetObjectDictionary_DCS_Arvo();
    bool CreateCommands();
};

class CCommandSetObjectDictionary_DCS_Arvo2 : public CCommandSetBase_DCS {
public:
    CCommandSetObjectDictionary_DCS_Arvo2();
    bool CreateCommands();
};

class CCommandSetObjectDictionary_DCS_Brel : public CCommandSetBase_DCS {
public:
    CCommandSetObjectDictionary_DCS_Brel();
    bool CreateCommands();
};

class CCommandSetObjectDictionary_DCS_Brel2 : public CCommandSetBase_DCS {
public:
    CCommandSetObjectDictionary_DCS_Brel2();
    bool CreateCommands();
};

class CCommandSetObjectDictionary_DCS_Zelta : public CCommandSetBase_DCS {
public:
    CCommandSetObjectDictionary_DCS_Zelta();
    bool CreateCommands();
};

class CCommandSetObjectDictionary_DCS_Pelira : public CCommandSetBase_DCS {
public:
    CCommandSetObjectDictionary_DCS_Pelira();
    bool CreateCommands();
};

// Network management: the one "SendNMTService" command.
class CCommandSetNetworkManagement_DCS_Arvo : public CCommandSetBase_DCS {
public:
    CCommandSetNetworkManagement_DCS_Arvo();
};

class CCommandSetNetworkManagement_DCS_Arvo2 : public CCommandSetBase_DCS {
public:
    CCommandSetNetworkManagement_DCS_Arvo2();
};

class CCommandSetNetworkManagement_DCS_Brel : public CCommandSetBase_DCS {
public:
    CCommandSetNetworkManagement_DCS_Brel();
};

class CCommandSetNetworkManagement_DCS_Brel2 : public CCommandSetBase_DCS {
public:
    CCommandSetNetworkManagement_DCS_Brel2();
};

// CAN frames: send, request, read.
class CCommandSetGeneralGateway_DCS_Arvo : public CCommandSetBase_DCS {
public:
    CCommandSetGeneralGateway_DCS_Arvo();
};

class CCommandSetGeneralGateway_DCS_Arvo2 : public CCommandSetBase_DCS {
public:
    CCommandSetGeneralGateway_DCS_Arvo2();
};

class CCommandSetGeneralGateway_DCS_Brel : public CCommandSetBase_DCS {
public:
    CCommandSetGeneralGateway_DCS_Brel();
};

class CCommandSetGeneralGateway_DCS_Brel2 : public CCommandSetBase_DCS {
public:
    CCommandSetGeneralGateway_DCS_Brel2();
};

// Layer setting services: send, read.
class CCommandSetLayerSettingServices_DCS_Arvo : public CCommandSetBase_DCS {
public:
    CCommandSetLayerSettingServices_DCS_Arvo();
};

class CCommandSetLayerSettingServices_DCS_Arvo2 : public CCommandSetBase_DCS {
public:
    CCommandSetLayerSettingServices_DCS_Arvo2();
};

class CCommandSetLayerSettingServices_DCS_Brel : public CCommandSetBase_DCS {
public:
    CCommandSetLayerSettingServices_DCS_Brel();
};

class CCommandSetLayerSettingServices_DCS_Brel2 : public CCommandSetBase_DCS {
public:
    CCommandSetLayerSettingServices_DCS_Brel2();
};

// BREL device control: "Login", "Logout", "SetState".
class CCommandSetDeviceControl_DCS_Brel : public CCommandSetBase_DCS {
public:
    CCommandSetDeviceControl_DCS_Brel();
};

}  // namespace arvo
