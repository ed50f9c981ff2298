// src/paramexport/CANopenDeviceRecords.h
#pragma once

// The records of one CANopen device on their way from one parameter file to another: its object
// dictionary (internal objects shown) and the file, device, tool, commissioning and dummy-usage
// information that travel with it.

#include "dictionary/ObjectDictionary.h"
#include "paramfiles/CANopenFileRecords.h"

namespace arvo {

struct SCANopenDeviceRecords {
    SCANopenDeviceRecords() { dictionary.ShowInternalObjects(true); }

    CFileInfo fileInfo;
    CObjectDictionary dictionary;
    CDeviceInfo deviceInfo;
    CComments comments;
    CToolInfos toolInfos;
    CDeviceCommissioning commissioning;
    CDummyUsage dummyUsage;
};

}  // namespace arvo
