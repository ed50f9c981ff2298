// src/dcs/CommandGroupsStandard_DCS.h
#pragma once

// The "Standard" command group of each device family. The ARVO3, ARVO4 (and ORBIK), VOSK and
// YELVO groups hold the ARVO2 sets and differ from the ARVO2 group only in class identity.

#include "dcs/CommandGroupBase_DCS.h"

namespace arvo {

class CCommandGroupStandard_DCS_Arvo : public CCommandGroupStandard_DCS {
public:
    CCommandGroupStandard_DCS_Arvo();
    /// Builds the object-dictionary, network-management, CAN and LSS sets.
    bool CreateCommandSets();
};

// The four ARVO2 sets; base of the groups that share them.
class CCommandGroupStandard_DCS_Arvo2 : public CCommandGroupStandard_DCS {
public:
    CCommandGroupStandard_DCS_Arvo2();
};

class CCommandGroupStandard_DCS_Arvo3 : public CCommandGroupStandard_DCS_Arvo2 {};
class CCommandGroupStandard_DCS_Arvo4 : public CCommandGroupStandard_DCS_Arvo2 {};
class CCommandGroupStandard_DCS_Vosk : public CCommandGroupStandard_DCS_Arvo2 {};
class CCommandGroupStandard_DCS_Yelvo : public CCommandGroupStandard_DCS_Arvo2 {};

class CCommandGroupStandard_DCS_Brel : public CCommandGroupStandard_DCS {
public:
    CCommandGroupStandard_DCS_Brel();
    /// Builds the four sets and the device-control set.
    bool CreateCommandSets();
};

class CCommandGroupStandard_DCS_Brel2 : public CCommandGroupStandard_DCS {
public:
    CCommandGroupStandard_DCS_Brel2();
    bool CreateCommandSets();
};

class CCommandGroupStandard_DCS_Zelta : public CCommandGroupStandard_DCS {
public:
    CCommandGroupStandard_DCS_Zelta();
};

class CCommandGroupStandard_DCS_Pelira : public CCommandGroupStandard_DCS {
public:
    CCommandGroupStandard_DCS_Pelira();
};

}  // namespace arvo
