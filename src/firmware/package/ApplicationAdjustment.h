// src/firmware/package/ApplicationAdjustment.h
#pragma once

// Application adjustments: how the parameter export and import take a device's description files
// (object dictionary, slave information, device description) out of a firmware package. The base
// answers false everywhere; each family replaces what its packages hold.

#include "platform/File.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CApplicationAdjustment {
public:
    virtual ~CApplicationAdjustment() = default;

    /// Which description kinds are wanted: the object dictionary (first), the slave information (second).
    virtual void SetDescriptionKinds(int32_t firstValue, int32_t secondValue);
    virtual bool GetObjectDictionaryByVersion(uint16_t softwareVersion, uint16_t hardwareVersion,
                                              uint16_t applicationNumber, uint16_t applicationVersion, CFile& file);
    virtual bool GetObjectDictionary(const std::string& packagePath, CFile& file);
    virtual bool GetSlaveInformationByVersion(uint16_t softwareVersion, uint16_t hardwareVersion,
                                              uint16_t applicationNumber, uint16_t applicationVersion, CFile& file);
    virtual bool GetSlaveInformation(const std::string& packagePath, CFile& file);
    virtual bool GetDeviceDescriptionByVersion(uint16_t softwareVersion, uint16_t hardwareVersion,
                                               uint16_t applicationNumber, uint16_t applicationVersion, CFile& file);
    virtual bool GetDeviceDescription(const std::string& packagePath, CFile& file);
    /// Reserved lookups no family answers.
    virtual bool GetReservedByVersion(uint16_t softwareVersion, uint16_t hardwareVersion, uint16_t applicationNumber,
                                      uint16_t applicationVersion);
    virtual bool CheckReservedPackage(const std::string& packagePath);

protected:
    // Copies the stream of the chosen entry's "Parameter" storage into the emptied file; the
    // entry comes from the package (or the selection dialog when it holds several).
    template <class FirmwareFile>
    static bool CopyParameterStream(const std::string& packagePath, const char* streamName, CFile& file);
};

// The first-generation ARVO: the object dictionary of its package.
class CArvoApplicationAdjustment : public CApplicationAdjustment {
public:
    bool GetObjectDictionary(const std::string& packagePath, CFile& file) override;
};

// The ARVO2 family: the object dictionary of its package.
class CArvo2ApplicationAdjustment : public CApplicationAdjustment {
public:
    bool GetObjectDictionary(const std::string& packagePath, CFile& file) override;
};

// The ARVO4 family: which description kinds are wanted, both at first.
class CArvo4ApplicationAdjustment : public CApplicationAdjustment {
public:
    void SetDescriptionKinds(int32_t firstValue, int32_t secondValue) override;
    /// The entry's "ObjectDictionary.eds", while the object dictionary is wanted.
    bool GetObjectDictionary(const std::string& packagePath, CFile& file) override;
    /// The entry's "EthercatSlaveInformation.xml", while the slave information is wanted.
    bool GetSlaveInformation(const std::string& packagePath, CFile& file) override;
    /// The entry's "DeviceDescription.xdd".
    bool GetDeviceDescription(const std::string& packagePath, CFile& file) override;

    int32_t GetObjectDictionaryWanted() const { return m_objectDictionaryWanted; }
    int32_t GetSlaveInformationWanted() const { return m_slaveInformationWanted; }

private:
    int32_t m_objectDictionaryWanted = 1;
    int32_t m_slaveInformationWanted = 1;
};

/// The adjustment of a device: "ARVO4", "ARVO2" and "ARVO" have one, every other name none.
std::unique_ptr<CApplicationAdjustment> CreateApplicationAdjustment(const std::string& deviceName);

}  // namespace arvo
