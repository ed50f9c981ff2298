// src/dcs/DeviceFamilies.h
#pragma once

// The device-layer objects of the controller families beside the ARVO4: each picks its family
// table and keeps its own class identity through Clone.

#include "dcs/DeviceFamilyBase.h"

namespace arvo {

class CDevice_Arvo : public CDeviceFamilyBase {
public:
    CDevice_Arvo();
    CDevice_Arvo(const CDevice_Arvo& other) = default;
    std::unique_ptr<CDeviceBase> Clone() const override;
};

class CDevice_Arvo2 : public CDeviceFamilyBase {
public:
    CDevice_Arvo2();
    CDevice_Arvo2(const CDevice_Arvo2& other) = default;
    std::unique_ptr<CDeviceBase> Clone() const override;

    /// "DRAVO_RS232", "DRAVO SERIAL V2", "CANopen", appended in this order.
    static bool GetProtocolStackNames(std::vector<std::string>& names);
    /// The ARVO2 gateway of the stack; false and nothing stored for another stack.
    static bool CreateGateway(const std::string& protocolStackName, std::unique_ptr<CGateway>& gateway);
};

class CDevice_Arvo3 : public CDeviceFamilyBase {
public:
    CDevice_Arvo3();
    CDevice_Arvo3(const CDevice_Arvo3& other) = default;
    std::unique_ptr<CDeviceBase> Clone() const override;
};

// "ARVO P"
class CDevice_Brel : public CDeviceFamilyBase {
public:
    CDevice_Brel();
    CDevice_Brel(const CDevice_Brel& other) = default;
    std::unique_ptr<CDeviceBase> Clone() const override;
};

// "ARVO2 P"
class CDevice_Brel2 : public CDeviceFamilyBase {
public:
    CDevice_Brel2();
    CDevice_Brel2(const CDevice_Brel2& other) = default;
    std::unique_ptr<CDeviceBase> Clone() const override;
};

class CDevice_Zelta : public CDeviceFamilyBase {
public:
    CDevice_Zelta();
    CDevice_Zelta(const CDevice_Zelta& other) = default;
    std::unique_ptr<CDeviceBase> Clone() const override;
};

class CDevice_Pelira : public CDeviceFamilyBase {
public:
    CDevice_Pelira();
    CDevice_Pelira(const CDevice_Pelira& other) = default;
    std::unique_ptr<CDeviceBase> Clone() const override;
};

class CDevice_Vosk : public CDeviceFamilyBase {
public:
    CDevice_Vosk();
    CDevice_Vosk(const CDevice_Vosk& other) = default;
    std::unique_ptr<CDeviceBase> Clone() const override;
};

class CDevice_Yelvo : public CDeviceFamilyBase {
public:
    CDevice_Yelvo();
    CDevice_Yelvo(const CDevice_Yelvo& other) = default;
    std::unique_ptr<CDeviceBase> Clone() const override;
};

}  // namespace arvo
