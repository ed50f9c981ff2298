// tests/catalogue/LowerLayerCommandSignatures.h
#pragma once

// Every device-layer command of every controller family, and every command of the CANopen and
// serial protocol stacks, as the command reference lists it, written out here by hand so that
// the catalogue is checked against data it was not built from: "name | inputs | returns", each
// parameter as "index name Type", marked "hidden", "not-visible" or "read-only" as listed
// (initial values and secrecy are checked beside it, row by row).

#include "catalogue/CatalogueTestSupport.h"
#include "catalogue/Command_DCS_Arvo.h"
#include "catalogue/Command_DCS_Arvo2.h"
#include "catalogue/Command_DCS_Arvo3.h"
#include "catalogue/Command_DCS_Arvo4.h"
#include "catalogue/Command_DCS_Brel.h"
#include "catalogue/Command_DCS_Brel2.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "catalogue/Command_DCS_Vosk.h"
#include "catalogue/Command_DCS_Zelta.h"
#include "catalogue/Command_PS_CANopen.h"
#include "catalogue/Command_PS_DravoSerialV1.h"
#include "catalogue/Command_PS_DravoSerialV2.h"
#include "catalogue/Command_PS_InfoteamSerial.h"

namespace arvo::test {

// clang-format off
inline const CatalogueRow k_DeviceCommandSignatures[] = {
    {Build<CCommand_DCS_Arvo4>, 0x70010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70011,
     "InitiateSegmentedRead | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden | 0 errorCode UInt32, "
     "1 completeSize UInt32, 2 dataRead UInt32, 3 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70012,
     "SegmentedRead | 0 controlByte UInt8, 1 dataSize UInt32 | 0 errorCode UInt32, 1 controlByte UInt8, "
     "2 dataRead UInt32, 3 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70013,
     "WriteObject | 0 index UInt16, 1 subIndex UInt8, 2 data Void, 3 dataSize UInt32 hidden | 0 errorCode UInt32, "
     "1 dataSize UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70014,
     "InitiateSegmentedWrite | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70015,
     "SegmentedWrite | 0 controlByte UInt8, 1 data Void | 0 errorCode UInt32, 1 controlByte UInt8, "
     "2 dataWritten UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70016,
     "AbortTransfer | 0 index UInt16, 1 subIndex UInt8, 2 abortCode UInt32 | "},
    {Build<CCommand_DCS_Arvo4>, 0x70020,
     "SendNMTService | 0 nodeIdentifier UInt16, 1 commandSpecifier UInt16 | "},
    {Build<CCommand_DCS_Arvo4>, 0x70030,
     "SendCANFrame | 0 cobId UInt16, 1 length UInt16, 2 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70031,
     "RequestCANFrame | 0 cobId UInt16, 1 length UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70032,
     "ReadCANFrame | 0 cobId UInt16, 1 length UInt16, 2 timeout UInt32 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70040,
     "SendLSSFrame | 0 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70041,
     "ReadLSSFrame | 0 timeout UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70050,
     "ReadRegister | 0 address UInt16, 1 length UInt16 | 0 errorCode UInt32, 1 lengthRead UInt16, 2 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70051,
     "WriteRegister | 0 address UInt16, 1 length UInt16, 2 data Void | 0 errorCode UInt32, 1 lengthWritten UInt16"},
    {Build<CCommand_DCS_Arvo4>, 0x70060,
     "Init ESM | 0 vendorId UInt32, 1 productCode UInt32, 2 revisionNo UInt32, 3 sm MBoxOut UInt64, "
     "4 sm MBoxIn UInt64, 5 sm Outputs UInt64, 6 sm Inputs UInt64, 7 fmmu 0 Void, 8 fmmu 1 Void, "
     "9 eeprom BootStrap UInt64 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70061,
     "Change ESM State | 0 state UInt16 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70062,
     "Get ESM State |  | 0 state UInt16, 1 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70070,
     "ReadFile | 0 password UInt32, 1 filename Void | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70071,
     "WriteFile | 0 password UInt32, 1 filename Void, 2 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70072,
     "InitiateSegmentedWriteFile | 0 password UInt32, 1 filename Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70073,
     "InitiateSegmentedReadFile | 0 password UInt32, 1 filename Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70074,
     "SegmentWriteFile | 0 segmentNumber UInt32, 1 moreSegments Bool, 2 data Void | 0 errorCode UInt32, "
     "1 dataWritten UInt32, 2 isBusy Bool, 3 progressInPermille UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70075,
     "SegmentReadFile | 0 segmentNumber UInt32 | 0 errorCode UInt32, 1 moreSegments Bool, 2 data Void"},
    {Build<CCommand_DCS_Arvo3>, 0x50010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo3>, 0x50011,
     "WriteObject | 0 index UInt16, 1 subIndex UInt8, 2 data Void, 3 dataSize UInt32 hidden | 0 errorCode UInt32, "
     "1 dataSize UInt32"},
    {Build<CCommand_DCS_Arvo3>, 0x50012,
     "InitiateSegmentedRead | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 | 0 errorCode UInt32, "
     "1 completeSize UInt32, 2 dataRead UInt32, 3 data Void"},
    {Build<CCommand_DCS_Arvo3>, 0x50013,
     "InitiateSegmentedWrite | 0 index UInt16, 1 subIndex UInt8, 2 completeSize UInt32, 3 dataSize UInt32, "
     "4 data Void | 0 errorCode UInt32, 1 dataSizeMax UInt32, 2 dataWritten UInt32"},
    {Build<CCommand_DCS_Arvo3>, 0x50014,
     "SegmentRead | 0 toggle Bool, 1 dataSize UInt32 | 0 errorCode UInt32, 1 moreSegments Bool, 2 dataRead UInt32, "
     "3 data Void"},
    {Build<CCommand_DCS_Arvo3>, 0x50015,
     "SegmentWrite | 0 toggle Bool, 1 moreSegments Bool, 2 dataSize UInt32, 3 data Void | 0 errorCode UInt32, "
     "1 dataWritten UInt32, 2 dataSizeMax UInt32"},
    {Build<CCommand_DCS_Arvo3>, 0x50016,
     "AbortTransfer | 0 index UInt16, 1 subIndex UInt8, 2 abortCode UInt32 | "},
    {Build<CCommand_DCS_Arvo3>, 0x50020,
     "ReadRegister | 0 address UInt16, 1 length UInt16 | 0 errorCode UInt32, 1 lengthRead UInt16, 2 data Void"},
    {Build<CCommand_DCS_Arvo3>, 0x50021,
     "WriteRegister | 0 address UInt16, 1 length UInt16, 2 data Void | 0 errorCode UInt32, 1 lengthWritten UInt16"},
    {Build<CCommand_DCS_Arvo3>, 0x50030,
     "Init ESM | 0 vendorId UInt32, 1 productCode UInt32, 2 revisionNo UInt32, 3 sm MBoxOut UInt64, "
     "4 sm MBoxIn UInt64, 5 sm Outputs UInt64, 6 sm Inputs UInt64, 7 fmmu 0 Void, 8 fmmu 1 Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo3>, 0x50031,
     "Change ESM State | 0 state UInt16 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden, "
     "3 completeAccess Bool hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Pelira>, 0x60011,
     "WriteObject | 0 index UInt16, 1 subIndex UInt8, 2 data Void, 3 dataSize UInt32 hidden | 0 errorCode UInt32, "
     "1 dataSize UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60012,
     "InitiateSegmentedRead | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32, "
     "3 completeAccess Bool hidden | 0 errorCode UInt32, 1 completeSize UInt32, 2 dataRead UInt32, 3 data Void"},
    {Build<CCommand_DCS_Pelira>, 0x60013,
     "InitiateSegmentedWrite | 0 index UInt16, 1 subIndex UInt8, 2 completeSize UInt32, 3 dataSize UInt32, "
     "4 data Void | 0 errorCode UInt32, 1 dataSizeMax UInt32, 2 dataWritten UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60014,
     "SegmentRead | 0 toggle Bool, 1 dataSize UInt32 | 0 errorCode UInt32, 1 moreSegments Bool, 2 dataRead UInt32, "
     "3 data Void"},
    {Build<CCommand_DCS_Pelira>, 0x60015,
     "SegmentWrite | 0 toggle Bool, 1 moreSegments Bool, 2 dataSize UInt32, 3 data Void | 0 errorCode UInt32, "
     "1 dataWritten UInt32, 2 dataSizeMax UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60016,
     "AbortTransfer | 0 index UInt16, 1 subIndex UInt8, 2 abortCode UInt32 | "},
    {Build<CCommand_DCS_Pelira>, 0x60020,
     "ReadRegister | 0 address UInt16, 1 length UInt16 | 0 errorCode UInt32, 1 lengthRead UInt16, 2 data Void"},
    {Build<CCommand_DCS_Pelira>, 0x60021,
     "WriteRegister | 0 address UInt16, 1 length UInt16, 2 data Void | 0 errorCode UInt32, 1 lengthWritten UInt16"},
    {Build<CCommand_DCS_Pelira>, 0x60030,
     "Init ESM | 0 vendorId UInt32, 1 productCode UInt32, 2 revisionNo UInt32, 3 sm MBoxOut UInt64, "
     "4 sm MBoxIn UInt64, 5 sm Outputs UInt64, 6 sm Inputs UInt64, 7 fmmu 0 Void, 8 fmmu 1 Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60031,
     "Change ESM State | 0 state UInt16 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60040,
     "ReadFile | 0 password UInt32, 1 filename Void | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Pelira>, 0x60041,
     "WriteFile | 0 password UInt32, 1 filename Void, 2 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60042,
     "InitiateSegmentedWriteFile | 0 password UInt32, 1 filename Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60043,
     "InitiateSegmentedReadFile | 0 password UInt32, 1 filename Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60044,
     "SegmentWriteFile | 0 segmentNumber UInt32, 1 moreSegments Bool, 2 data Void | 0 errorCode UInt32, "
     "1 dataWritten UInt32, 2 isBusy Bool, 3 progressInPermille UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60045,
     "SegmentReadFile | 0 segmentNumber UInt32 | 0 errorCode UInt32, 1 moreSegments Bool, 2 data Void"},
    {Build<CCommand_DCS_Arvo>, 10,
     "ReadODObject | 0 nodeId UInt16, 1 index UInt16, 2 subIndex UInt16, "
     "3 nbOfBytesToRead UInt16 hidden | 0 errorCode UInt16, 1 segmentedRead UInt16, 2 nbOfBytesRead UInt16, "
     "3 data Void"},
    {Build<CCommand_DCS_Arvo>, 11,
     "ReadODObjectNextSegment | 0 nodeId UInt16 hidden, 1 nbOfBytesToRead UInt16 hidden | 0 errorCode UInt16, "
     "1 segmentedRead UInt16, 2 nbOfBytesRead UInt16, 3 data Void"},
    {Build<CCommand_DCS_Arvo>, 12,
     "WriteODObject | 0 nodeId UInt16, 1 index UInt16, 2 subIndex UInt16, 3 nbOfBytesToWrite UInt16, "
     "4 segmentByteLength UInt16, 5 data Void, 6 signedDataType Int32 hidden | 0 errorCode UInt16, "
     "1 segmentedWrite UInt16, 2 nbOfBytesWritten UInt16"},
    {Build<CCommand_DCS_Arvo>, 13,
     "WriteODObjectNextSegment | 0 nodeId UInt16 hidden, 1 nbOfBytesToWrite UInt16, 2 data Void, "
     "3 signedDataType Int32 hidden | 0 errorCode UInt16, 1 segmentedWrite UInt16, 2 nbOfBytesWritten UInt16"},
    {Build<CCommand_DCS_Arvo>, 16,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8, "
     "3 objectLength UInt32 hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo>, 17,
     "WriteObject | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8, 3 data Void, "
     "4 objectLength UInt32 hidden | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo>, 18,
     "InitiateSegmentedRead | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo>, 19,
     "InitiateSegmentedWrite | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8, "
     "3 objectLength UInt32 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo>, 20,
     "SegmentRead | 0 nodeId UInt16 hidden, 1 controlByte UInt8, 2 dummyByte UInt8 | 0 errorCode UInt32, "
     "1 controlByte UInt8, 2 data Void"},
    {Build<CCommand_DCS_Arvo>, 21,
     "SegmentWrite | 0 nodeId UInt16 hidden, 1 controlByte UInt8, 2 data Void | 0 errorCode UInt32, "
     "1 controlByte UInt8, 2 dummyByte UInt8"},
    {Build<CCommand_DCS_Arvo>, 22,
     "AbortSegmentedTransfer | 0 nodeId UInt16 hidden, 1 index UInt16, 2 subIndex UInt8, 3 abortCode UInt32 | "},
    {Build<CCommand_DCS_Arvo>, 14,
     "SendNMTService | 0 nodeIdentifier UInt16, 1 commandSpecifier UInt16 | "},
    {Build<CCommand_DCS_Arvo>, 32,
     "SendCANFrame | 0 cobId UInt16, 1 length UInt16, 2 data Void | "},
    {Build<CCommand_DCS_Arvo>, 33,
     "RequestCANFrame | 0 cobId UInt16, 1 length UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo>, 34,
     "ReadCANFrame | 0 cobId UInt16, 1 length UInt16, 2 timeout UInt32 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo>, 48,
     "SendLSSFrame | 0 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo>, 49,
     "ReadLSSFrame | 0 timeout UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Brel>, 0x10010,
     "ReadObject | 0 portNumber UInt8, 1 index UInt16, 2 subIndex UInt8, 3 nodeId UInt8 | 0 errorCode UInt32, "
     "1 data Void"},
    {Build<CCommand_DCS_Brel>, 0x10011,
     "WriteObject | 0 portNumber UInt8, 1 index UInt16, 2 subIndex UInt8, 3 nodeId UInt8, "
     "4 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel>, 0x10012,
     "InitiateSegmentedRead | 0 portNumber UInt8, 1 index UInt16, 2 subIndex UInt8, "
     "3 nodeId UInt8 | 0 errorCode UInt32, 1 objectLength UInt32"},
    {Build<CCommand_DCS_Brel>, 0x10013,
     "InitiateSegmentedWrite | 0 portNumber UInt8, 1 index UInt16, 2 subIndex UInt8, 3 nodeId UInt8, "
     "4 objectLength UInt32 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel>, 0x10014,
     "SegmentRead | 0 portNumber UInt8 | 0 errorCode UInt32, 1 controlByte UInt8, 2 data Void"},
    {Build<CCommand_DCS_Brel>, 0x10015,
     "SegmentWrite | 0 portNumber UInt8, 1 controlByte UInt8, 2 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel>, 0x10016,
     "AbortSegmentedTransfer | 0 nodeId UInt16 hidden, 1 index UInt16, 2 subIndex UInt8, 3 abortCode UInt32 | "},
    {Build<CCommand_DCS_Brel>, 0x1000E,
     "SendNMTService | 0 portNumber UInt8, 1 nodeIdentifier UInt16, 2 commandSpecifier UInt16 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel>, 0x10020,
     "SendCANFrame | 0 portNumber UInt8, 1 cobId UInt16, 2 length UInt16, 3 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel>, 0x10021,
     "RequestCANFrame | 0 portNumber UInt8, 1 cobId UInt16, 2 length UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Brel>, 0x10022,
     "ReadCANFrame | 0 portNumber UInt8, 1 cobId UInt16, 2 length UInt16, 3 timeout UInt32 | 0 errorCode UInt32, "
     "1 data Void"},
    {Build<CCommand_DCS_Brel>, 0x10030,
     "SendLSSFrame | 0 portNumber UInt8, 1 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel>, 0x10031,
     "ReadLSSFrame | 0 portNumber UInt8, 1 timeout UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Brel>, 0x10040,
     "Login | 0 maxReceiveSize UInt16 | 0 errorCode UInt8"},
    {Build<CCommand_DCS_Brel>, 0x10041,
     "Logout |  | 0 errorCode UInt8"},
    {Build<CCommand_DCS_Brel>, 0x10042,
     "SetState | 0 runCommand UInt8 | 0 errorCode UInt8"},
    {Build<CCommand_DCS_Brel2>, 0x30010,
     "ReadObject | 0 networkId UInt16, 1 nodeId UInt8, 2 index UInt16, 3 subIndex UInt8 | 0 errorCode UInt32, "
     "1 data Void"},
    {Build<CCommand_DCS_Brel2>, 0x30011,
     "WriteObject | 0 networkId UInt16, 1 nodeId UInt8, 2 index UInt16, 3 subIndex UInt8, "
     "4 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel2>, 0x30012,
     "InitiateSegmentedRead | 0 networkId UInt16, 1 nodeId UInt8, 2 index UInt16, "
     "3 subIndex UInt8 | 0 errorCode UInt32, 1 objectLength UInt32"},
    {Build<CCommand_DCS_Brel2>, 0x30013,
     "InitiateSegmentedWrite | 0 networkId UInt16, 1 nodeId UInt8, 2 index UInt16, 3 subIndex UInt8, "
     "4 objectLength UInt32 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel2>, 0x30014,
     "SegmentRead | 0 controlByte UInt8, 1 dummyByte UInt8 hidden | 0 errorCode UInt32, 1 length UInt8, "
     "2 controlByte UInt8, 3 data Void"},
    {Build<CCommand_DCS_Brel2>, 0x30015,
     "SegmentWrite | 0 length UInt8, 1 controlByte UInt8, 2 data Void | 0 errorCode UInt32, 1 lengthWritten UInt8, "
     "2 controlByte UInt8"},
    {Build<CCommand_DCS_Brel2>, 0x30016,
     "AbortSegmentedTransfer | 0 networkId UInt16, 1 nodeId UInt8, 2 index UInt16, 3 subIndex UInt8, "
     "4 abortCode UInt32 | "},
    {Build<CCommand_DCS_Brel2>, 0x3000E,
     "SendNMTService | 0 networkId UInt16, 1 nodeIdentifier UInt8, 2 commandSpecifier UInt8 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel2>, 0x30020,
     "SendCANFrame | 0 networkId UInt16, 1 cobId UInt16, 2 length UInt16, 3 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel2>, 0x30021,
     "RequestCANFrame | 0 networkId UInt16, 1 cobId UInt16, 2 length UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Brel2>, 0x30022,
     "ReadCANFrame | 0 networkId UInt16, 1 cobId UInt16, 2 length UInt16, 3 timeout UInt32 | 0 errorCode UInt32, "
     "1 data Void"},
    {Build<CCommand_DCS_Brel2>, 0x30030,
     "SendLSSFrame | 0 networkId UInt16, 1 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel2>, 0x30031,
     "ReadLSSFrame | 0 networkId UInt16, 1 timeout UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Brel2>, 0x30040,
     "OpcsHistGetRange | 0 nbOfHistElements UInt16, 1 elementIds Void | 0 errorCode UInt32, 1 sizeOfHistData UInt32"},
    {Build<CCommand_DCS_Brel2>, 0x30041,
     "OpcsHistGetRangeResult | 0 histDataOffset UInt32, 1 sizeOfHistData UInt16, 2 done UInt8 | 0 errorCode UInt32, "
     "1 histData Void"},
    {Build<CCommand_DCS_Arvo2>, 0x20010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8, "
     "3 objectLength UInt32 hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo2>, 0x20011,
     "WriteObject | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8, 3 data Void, "
     "4 objectLength UInt32 hidden | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo2>, 0x20012,
     "InitiateSegmentedRead | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo2>, 0x20013,
     "InitiateSegmentedWrite | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8, "
     "3 objectLength UInt32 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo2>, 0x20014,
     "SegmentRead | 0 nodeId UInt16 hidden, 1 controlByte UInt8, 2 dummyByte UInt8 | 0 errorCode UInt32, "
     "1 controlByte UInt8, 2 data Void"},
    {Build<CCommand_DCS_Arvo2>, 0x20015,
     "SegmentWrite | 0 nodeId UInt16 hidden, 1 controlByte UInt8, 2 data Void | 0 errorCode UInt32, "
     "1 controlByte UInt8, 2 dummyByte UInt8"},
    {Build<CCommand_DCS_Arvo2>, 0x20016,
     "AbortSegmentedTransfer | 0 nodeId UInt16 hidden, 1 index UInt16, 2 subIndex UInt8, 3 abortCode UInt32 | "},
    {Build<CCommand_DCS_Arvo2>, 0x2000E,
     "SendNMTService | 0 nodeIdentifier UInt16, 1 commandSpecifier UInt16 | "},
    {Build<CCommand_DCS_Arvo2>, 0x20020,
     "SendCANFrame | 0 cobId UInt16, 1 length UInt16, 2 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo2>, 0x20021,
     "RequestCANFrame | 0 cobId UInt16, 1 length UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo2>, 0x20022,
     "ReadCANFrame | 0 cobId UInt16, 1 length UInt16, 2 timeout UInt32 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo2>, 0x20030,
     "SendLSSFrame | 0 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo2>, 0x20031,
     "ReadLSSFrame | 0 timeout UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Vosk>, 0x80010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Vosk>, 0x80011,
     "InitiateSegmentedRead | 0 index UInt16, 1 subIndex UInt8 | 0 errorCode UInt32, 1 completeSize UInt32, "
     "2 dataRead UInt32, 3 data Void"},
    {Build<CCommand_DCS_Vosk>, 0x80012,
     "SegmentedRead | 0 controlByte UInt8, 1 dataSize UInt32 | 0 errorCode UInt32, 1 controlByte UInt8, "
     "2 dataRead UInt32, 3 data Void"},
    {Build<CCommand_DCS_Vosk>, 0x80013,
     "WriteObject | 0 index UInt16, 1 subIndex UInt8, 2 data Void, 3 dataSize UInt32 hidden | 0 errorCode UInt32, "
     "1 dataSize UInt32"},
    {Build<CCommand_DCS_Vosk>, 0x80014,
     "InitiateSegmentedWrite | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Vosk>, 0x80015,
     "SegmentedWrite | 0 controlByte UInt8, 1 data Void | 0 errorCode UInt32, 1 controlByte UInt8, "
     "2 dataWritten UInt32"},
    {Build<CCommand_DCS_Vosk>, 0x80016,
     "AbortTransfer | 0 index UInt16, 1 subIndex UInt8, 2 abortCode UInt32 | "},
    {Build<CCommand_DCS_Vosk>, 0x80020,
     "SendNMTService | 0 commandSpecifier UInt16 | "},
    {Build<CCommand_DCS_Vosk>, 0x80030,
     "SendCANFrame | 0 cobId UInt16, 1 length UInt16, 2 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Vosk>, 0x80031,
     "RequestCANFrame | 0 cobId UInt16, 1 length UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Vosk>, 0x80032,
     "ReadCANFrame | 0 cobId UInt16, 1 length UInt16, 2 timeout UInt32 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Vosk>, 0x80040,
     "SendLSSFrame | 0 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Vosk>, 0x80041,
     "ReadLSSFrame | 0 timeout UInt16 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Zelta>, 0x40010,
     "ReadObject | 0 nodeId UInt8, 1 index UInt16, 2 subIndex UInt8, "
     "3 objectLength UInt32 hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Zelta>, 0x40011,
     "WriteObject | 0 nodeId UInt8, 1 index UInt16, 2 subIndex UInt8, 3 data Void, "
     "4 objectLength UInt32 hidden | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Zelta>, 0x40012,
     "InitiateSegmentedRead | 0 nodeId UInt8, 1 index UInt16, 2 subIndex UInt8 | 0 errorCode UInt32, "
     "1 objectDataLength UInt32"},
    {Build<CCommand_DCS_Zelta>, 0x40013,
     "InitiateSegmentedWrite | 0 nodeId UInt8, 1 index UInt16, 2 subIndex UInt8, "
     "3 objectLength UInt32 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Zelta>, 0x40014,
     "SegmentRead | 0 controlByte UInt8, 1 dummyByte UInt8 | 0 errorCode UInt32, 1 length UInt8, "
     "2 controlByte UInt8, 3 data Void, 4 dummyByte UInt8"},
    {Build<CCommand_DCS_Zelta>, 0x40015,
     "SegmentWrite | 0 length UInt8, 1 controlByte UInt8, 2 data Void, 3 dummyByte UInt8 | 0 errorCode UInt32, "
     "1 lengthWritten UInt8, 2 controlByte UInt8"},
    {Build<CCommand_DCS_Zelta>, 0x40016,
     "AbortSegmentedTransfer | 0 nodeId UInt8 hidden, 1 index UInt16, 2 subIndex UInt8, 3 abortCode UInt32 | "},
};

// Covers CANopen, both Dravo serial versions and Infoteam; EtherCAT commands are not in this list
// and are checked by rows in Command_PSTest.cpp. The test there compares each row with
// ListedSignature, so types stand without "=1" or "[4]", and adding either here would break the
// match. Names must be spelled exactly as the catalogue has them, including "cob-Id" in the
// returns of command 4, where the neighbouring commands have "cobId". Being inline, the array can
// be included by several test sources and is still one object. A new command needs a row here and
// its id in the scan lists.
inline const CatalogueRow k_ProtocolCommandSignatures[] = {
    {Build<CCommand_PS_CANopen>, 1,
     "Initiate SDO Download | 0 cobId Client->Server UInt32, 1 cobId Server->Client UInt32 not-visible, "
     "2 expeditedTransfer Bool, 3 sizeIndicated Bool, 4 nonValidNbOfBytes UInt8, 5 index UInt16, 6 subIndex UInt8, "
     "7 data Void | 0 cobId Server->Client UInt32, 1 index UInt16 hidden, 2 subIndex UInt8 hidden, "
     "3 abortCode UInt32"},
    {Build<CCommand_PS_CANopen>, 2,
     "Download SDO Segment | 0 cobId Client->Server UInt32, 1 cobId Server->Client UInt32 not-visible, "
     "2 toggle Bool, 3 nonValidNbOfBytes UInt8, 4 noMoreSegments Bool, "
     "5 segData Void | 0 cobId Server->Client UInt32, 1 toggle Bool, 2 abortCode UInt32"},
    {Build<CCommand_PS_CANopen>, 3,
     "Initiate SDO Upload | 0 cobId Client->Server UInt32, 1 cobId Server->Client UInt32 not-visible, "
     "2 index UInt16, 3 subIndex UInt8 | 0 cobId Server->Client UInt32, 1 expeditedTransfer Bool, "
     "2 sizeIndicated Bool, 3 nonValidNbOfBytes UInt8, 4 index UInt16 hidden, 5 subIndex UInt8 hidden, 6 data Void, "
     "7 abortCode UInt32"},
    {Build<CCommand_PS_CANopen>, 4,
     "Upload SDO Segment | 0 cobId Client->Server UInt32, 1 cobId Server->Client UInt32 not-visible, "
     "2 toggle Bool | 0 cob-Id Server->Client UInt32, 1 toggle Bool, 2 nonValidNbOfBytes UInt8, "
     "3 noMoreSegments Bool, 4 segData Void, 5 abortCode UInt32"},
    {Build<CCommand_PS_CANopen>, 5,
     "Abort SDO Transfer | 0 cobId Client->Server UInt32, 1 index UInt16, 2 subIndex UInt8, 3 abortCode UInt32 | "},
    {Build<CCommand_PS_CANopen>, 6,
     "Network Indication | 0 cobId Client->Server UInt32, 1 cobId Server->Client UInt32 not-visible, "
     "2 targetNetworkId UInt16, 3 targetNodeId UInt8 | 0 cobId Server->Client UInt32, 1 targetNetworkId UInt16, "
     "2 targetNodeId UInt8, 3 abortCode UInt32"},
    {Build<CCommand_PS_CANopen>, 16,
     "Send NMT Service | 0 commandSpecifier UInt8, 1 nodeId UInt8 | "},
    {Build<CCommand_PS_CANopen>, 32,
     "Send CAN Frame | 0 cobId UInt32, 1 length UInt8, 2 data Void | "},
    {Build<CCommand_PS_CANopen>, 33,
     "Request CAN Frame | 0 cobId UInt32, 1 length UInt8 | 0 data Void"},
    {Build<CCommand_PS_CANopen>, 34,
     "Read CAN Frame | 0 cobId UInt32, 1 length UInt8, 2 timeout UInt32 | 0 data Void"},
    {Build<CCommand_PS_CANopen>, 48,
     "Send LSS Frame | 0 data Void | "},
    {Build<CCommand_PS_CANopen>, 49,
     "Read LSS Frame | 0 timeout UInt16 | 0 data Void"},
    {Build<CCommand_PS_CANopen>, 64,
     "Cleanup Communication | 0 cleanupCanPassive Bool | "},
    {Build<CCommand_PS_DravoSerialV1>, 0x10001,
     "Dravo Serial V1 Protocol | 0 OpCode UInt8, 1 Len-1 UInt8, 2 Data Void, 3 Crc UInt16 read-only, "
     "4 KeepLock UInt8 hidden | 0 OpCode UInt8, 1 Len-1 UInt8, 2 Data Void, 3 Crc UInt16"},
    {Build<CCommand_PS_DravoSerialV1>, 0x10002,
     "Dravo Serial V1 SendFrame | 0 OpCode UInt8, 1 Len-1 UInt8, 2 Data Void, 3 Crc UInt16 read-only | "},
    {Build<CCommand_PS_DravoSerialV1>, 0x10003,
     "Dravo Serial V1 Abort Protocol |  | "},
    {Build<CCommand_PS_DravoSerialV2>, 0x30001,
     "Dravo Serial V2 Protocol | 0 OpCode UInt8, 1 Len UInt8, 2 Data Void, 3 Crc UInt16 read-only, "
     "4 KeepLock UInt8 hidden | 0 OpCode UInt8, 1 Len UInt8, 2 Data Void, 3 Crc UInt16"},
    {Build<CCommand_PS_DravoSerialV2>, 0x30002,
     "Dravo Serial V2 Abort Protocol |  | "},
    {Build<CCommand_PS_InfoteamSerial>, 0x20001,
     "Infoteam Serial Protocol | 0 PackageSize UInt32, 1 ChunkSize UInt16, 2 LastChunkFlag UInt8, "
     "3 Checksum UInt32, 4 Data Void | 0 PackageSize UInt32, 1 Checksum UInt32, 2 Data Void"},
    {Build<CCommand_PS_InfoteamSerial>, 0x20002,
     "Infoteam Serial Protocol | 0 PackageSize UInt32, 1 ChunkSize UInt16, 2 LastChunkFlag UInt8, "
     "3 Checksum UInt32, 4 PackageType UInt8, 5 OpCode UInt8, 6 Data Void, "
     "7 KeepLock UInt8 hidden | 0 PackageSize UInt32, 1 Checksum UInt32, 2 PackageType UInt8, 3 Data Void"},
    {Build<CCommand_PS_InfoteamSerial>, 0x20003,
     "Infoteam Serial Abort Protocol |  | "},
    {Build<CCommand_PS_InfoteamSerial>, 0x20004,
     "Infoteam Serial Protocol SendChunk | 0 PackageSize UInt32, 1 ChunkSize UInt16, 2 LastChunkFlag UInt8, "
     "3 Checksum UInt32, 4 Data Void | "},
    {Build<CCommand_PS_InfoteamSerial>, 0x20005,
     "Infoteam Serial Protocol ReceiveData |  | 0 PackageSize UInt32, 1 Checksum UInt32, 2 Data Void"},
};
// clang-format on

}  // namespace arvo::test
