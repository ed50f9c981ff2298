// src/gateways/dcs_ps/GatewayArvoToCANopen.cpp
// A table laid out by hand.
// clang-format off
#include "gateways/dcs_ps/GatewayArvoToCANopen.h"

#include "core/ErrorCodes.h"

namespace arvo {

namespace {

using H = CGatewayDCStoCANopen::EHandler;
using Route = CGatewayDCStoCANopen::SRoute;
using Toggle = CGatewayDCStoCANopen::EToggleError;

constexpr Route k_ArvoRoutes[] = {
    {14, H::SendNMTService},         {16, H::ReadObject},        {17, H::WriteObject},
    {18, H::InitiateSegmentedRead},  {19, H::InitiateSegmentedWrite}, {20, H::SegmentRead},
    {21, H::SegmentWrite},           {22, H::AbortTransfer},     {32, H::SendCANFrame},
    {33, H::RequestCANFrame},        {34, H::ReadCANFrame},      {48, H::SendLSSFrame},
    {49, H::ReadLSSFrame},
};

constexpr Route k_Arvo2Routes[] = {
    {0x2000E, H::SendNMTService},        {0x20010, H::ReadObject},   {0x20011, H::WriteObject},
    {0x20012, H::InitiateSegmentedRead}, {0x20013, H::InitiateSegmentedWrite}, {0x20014, H::SegmentRead},
    {0x20015, H::SegmentWrite},          {0x20016, H::AbortTransfer}, {0x20020, H::SendCANFrame},
    {0x20021, H::RequestCANFrame},       {0x20022, H::ReadCANFrame}, {0x20030, H::SendLSSFrame},
    {0x20031, H::ReadLSSFrame},
};

constexpr Route k_Arvo4Routes[] = {
    {0x70010, H::ReadObject},     {0x70011, H::InitiateSegmentedRead}, {0x70012, H::SegmentRead},
    {0x70013, H::WriteObject},    {0x70014, H::InitiateSegmentedWrite}, {0x70015, H::SegmentWrite},
    {0x70016, H::AbortTransfer},  {0x70020, H::SendNMTService},        {0x70030, H::SendCANFrame},
    {0x70031, H::RequestCANFrame}, {0x70032, H::ReadCANFrame},         {0x70040, H::SendLSSFrame},
    {0x70041, H::ReadLSSFrame},
};

const CGatewayDCStoCANopen::SFamily k_Arvo{"CGatewayArvoToCANopen", "GatewayArvoToCANopen", true, true,
                                           k_Error_Internal, k_Error_Internal, Toggle::InternalError, false,
                                           k_ArvoRoutes};
const CGatewayDCStoCANopen::SFamily k_Arvo2{"CGatewayArvo2ToCANopen", "GatewayArvo2ToCANopen", true, true,
                                            k_Error_Internal, k_Error_Internal, Toggle::AbortAndReport, true,
                                            k_Arvo2Routes};
// ARVO4 runs the VOSK handlers except for the segmented read's initiate, the segments and NMT.
const CGatewayDCStoCANopen::SFamily k_Arvo4{"CGatewayArvo4ToCANopen", "GatewayArvo4ToCANopen", false, true,
                                            k_Error_SegmentedTransferRequired, 0x06010000, Toggle::AbortAndReport,
                                            true, k_Arvo4Routes};

}  // namespace

CGatewayArvoToCANopen::CGatewayArvoToCANopen() : CGatewayFamilyToCANopen(k_Arvo) {}
CGatewayArvo2ToCANopen::CGatewayArvo2ToCANopen() : CGatewayFamilyToCANopen(k_Arvo2) {}
CGatewayArvo4ToCANopen::CGatewayArvo4ToCANopen() : CGatewayFamilyToCANopen(k_Arvo4) {}

}  // namespace arvo
