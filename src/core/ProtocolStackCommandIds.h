// src/core/ProtocolStackCommandIds.h
#pragma once

// The ids of the protocol stacks' commands, named once: the stacks' catalogue, the stacks'
// gateways and the device gateways that build their commands use these names. A serial or the
// EtherCAT stack's ids share their high digit; the CANopen stack's are small numbers.

#include <cstdint>

namespace arvo {

// ---- Dravo Serial V1 ----
inline constexpr uint32_t k_Command_DravoSerialV1Protocol = 0x10001;
inline constexpr uint32_t k_Command_DravoSerialV1SendFrame = 0x10002;
inline constexpr uint32_t k_Command_DravoSerialV1AbortProtocol = 0x10003;
// Not of the catalogue: the refuse-answer command, as the serial V2 stack's.
inline constexpr uint32_t k_Command_DravoSerialV1RefuseAnswer = 0x10004;

// ---- Infoteam Serial ----
inline constexpr uint32_t k_Command_InfoteamSerialProtocol = 0x20001;
inline constexpr uint32_t k_Command_InfoteamSerialOpCodeProtocol = 0x20002;
inline constexpr uint32_t k_Command_InfoteamSerialAbortProtocol = 0x20003;
inline constexpr uint32_t k_Command_InfoteamSerialSendChunk = 0x20004;
inline constexpr uint32_t k_Command_InfoteamSerialReceiveData = 0x20005;
// Not of the catalogue: the refuse-answer command, as the serial V2 stack's.
inline constexpr uint32_t k_Command_InfoteamSerialRefuseAnswer = 0x20006;

// ---- Dravo Serial V2 ----
inline constexpr uint32_t k_Command_DravoSerialV2Protocol = 0x30001;
inline constexpr uint32_t k_Command_DravoSerialV2AbortProtocol = 0x30002;
// Not of the catalogue: with it a layer above tells the gateway that it refused the answer the
// last exchange took (not of the size or step asked: it may be another request's, late), so that
// the next exchange on the port reckons with a late answer. Never journalled.
inline constexpr uint32_t k_Command_DravoSerialV2RefuseAnswer = 0x30003;

// ---- CANopen ----
inline constexpr uint32_t k_Command_CANopenInitiateSdoDownload = 1;
inline constexpr uint32_t k_Command_CANopenDownloadSdoSegment = 2;
inline constexpr uint32_t k_Command_CANopenInitiateSdoUpload = 3;
inline constexpr uint32_t k_Command_CANopenUploadSdoSegment = 4;
inline constexpr uint32_t k_Command_CANopenAbortSdoTransfer = 5;
inline constexpr uint32_t k_Command_CANopenNetworkIndication = 6;
inline constexpr uint32_t k_Command_CANopenSendNmtService = 16;
inline constexpr uint32_t k_Command_CANopenSendCanFrame = 32;
inline constexpr uint32_t k_Command_CANopenRequestCanFrame = 33;
inline constexpr uint32_t k_Command_CANopenReadCanFrame = 34;
inline constexpr uint32_t k_Command_CANopenSendLssFrame = 48;
inline constexpr uint32_t k_Command_CANopenReadLssFrame = 49;
inline constexpr uint32_t k_Command_CANopenCleanupCommunication = 64;

// ---- EtherCAT ----
// The datagrams.
inline constexpr uint32_t k_Command_EtherCatAutoIncrementPhysicalRead = 0x40001;       // APRD
inline constexpr uint32_t k_Command_EtherCatAutoIncrementPhysicalWrite = 0x40002;      // APWR
inline constexpr uint32_t k_Command_EtherCatConfiguredAddressPhysicalRead = 0x40004;   // FPRD
inline constexpr uint32_t k_Command_EtherCatConfiguredAddressPhysicalWrite = 0x40005;  // FPWR
inline constexpr uint32_t k_Command_EtherCatBroadcastRead = 0x40007;                   // BRD
inline constexpr uint32_t k_Command_EtherCatBroadcastWrite = 0x40008;                  // BWR
inline constexpr uint32_t k_Command_EtherCatLogicalRead = 0x4000A;                     // LRD
inline constexpr uint32_t k_Command_EtherCatLogicalWrite = 0x4000B;                    // LWR
// The SDO services in the mailbox (their ids lie between the first and the last).
inline constexpr uint32_t k_Command_EtherCatSdoDownloadExpeditedRequest = 0x40010;
inline constexpr uint32_t k_Command_EtherCatSdoDownloadExpeditedResponse = 0x40011;
inline constexpr uint32_t k_Command_EtherCatSdoUploadExpeditedRequest = 0x40012;
inline constexpr uint32_t k_Command_EtherCatSdoUploadExpeditedResponse = 0x40013;
inline constexpr uint32_t k_Command_EtherCatSdoDownloadNormalRequest = 0x40015;
inline constexpr uint32_t k_Command_EtherCatSdoDownloadNormalResponse = 0x40016;
inline constexpr uint32_t k_Command_EtherCatSdoDownloadSegmentRequest = 0x40017;
inline constexpr uint32_t k_Command_EtherCatSdoDownloadSegmentResponse = 0x40018;
inline constexpr uint32_t k_Command_EtherCatSdoUploadNormalRequest = 0x40019;
inline constexpr uint32_t k_Command_EtherCatSdoUploadNormalResponse = 0x40020;
inline constexpr uint32_t k_Command_EtherCatSdoUploadSegmentRequest = 0x40021;
inline constexpr uint32_t k_Command_EtherCatSdoUploadSegmentResponse = 0x40022;
inline constexpr uint32_t k_Command_EtherCatAbortSdoTransferRequest = 0x40023;
inline constexpr uint32_t k_Command_EtherCatFirstSdo = k_Command_EtherCatSdoDownloadExpeditedRequest;
inline constexpr uint32_t k_Command_EtherCatLastSdo = k_Command_EtherCatAbortSdoTransferRequest;
// The file access services in the mailbox.
inline constexpr uint32_t k_Command_EtherCatFoeReadRequest = 0x40030;
inline constexpr uint32_t k_Command_EtherCatFoeWriteRequest = 0x40031;
inline constexpr uint32_t k_Command_EtherCatFoeDataRequest = 0x40032;
inline constexpr uint32_t k_Command_EtherCatFoeAckRequest = 0x40033;
inline constexpr uint32_t k_Command_EtherCatFoeErrorRequest = 0x40034;
inline constexpr uint32_t k_Command_EtherCatFoeBusyRequest = 0x40035;
// Releases the calling thread's mailbox lock.
inline constexpr uint32_t k_Command_EtherCatUnlockMailbox = 0x40100;
// Not of the catalogue: one mailbox transfer (the request, the polls of its answer and the unlock)
// run as one command.
inline constexpr uint32_t k_Command_EtherCatMailboxTransfer = 0x40101;

}  // namespace arvo
