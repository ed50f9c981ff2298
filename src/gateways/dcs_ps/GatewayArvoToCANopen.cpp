// src/gateways/dcs_ps/GatewayArvoToCANopen.cpp
#include "gateways/dcs_ps/GatewayArvoToCANopen.h"

#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"

namespace arvo {

namespace {

using Base = CGatewayDCStoCANopen;
using Toggle = Base::EToggleError;

// ARVO and ARVO2 share the ARVO command set in their own groups; ARVO4 runs the VOSK handlers
// except for the segmented read's initiate, the segments and NMT.
const Base::SFamily k_Arvo{.className = "CGatewayArvoToCANopen",
                           .producerName = "GatewayArvoToCANopen",
                           .arvoLayout = true,
                           .readAnsweredSegmented = k_Error_Internal,
                           .sendCanFrameReturnsErrorCode = false,
                           .routes = Base::ArvoRoutes()};
const Base::SFamily k_Arvo2{.className = "CGatewayArvo2ToCANopen",
                            .producerName = "GatewayArvo2ToCANopen",
                            .arvoLayout = true,
                            .readAnsweredSegmented = k_Error_Internal,
                            .toggleError = Toggle::AbortAndReport,
                            .group = k_DcsGroup_Arvo2,
                            .routes = Base::ArvoRoutes()};
const Base::SFamily k_Arvo4{.className = "CGatewayArvo4ToCANopen",
                            .producerName = "GatewayArvo4ToCANopen",
                            .readAnsweredSegmented = k_Error_SegmentedTransferRequired,
                            .toggleError = Toggle::AbortAndReport,
                            .group = k_DcsGroup_Arvo4,
                            .routes = Base::DriveRoutes()};

}  // namespace

CGatewayArvoToCANopen::CGatewayArvoToCANopen() : CGatewayCloneOf(k_Arvo)
{}
CGatewayArvo2ToCANopen::CGatewayArvo2ToCANopen() : CGatewayCloneOf(k_Arvo2)
{}
CGatewayArvo4ToCANopen::CGatewayArvo4ToCANopen() : CGatewayCloneOf(k_Arvo4)
{}

}  // namespace arvo
