// tests/support/FakeExportImportWrapper.h
#pragma once

// A wrapper stand-in that keeps the device's objects in memory and journals each write, refused
// or not, for tests of the parameter device, its rules and its converters without a device.
// With `checksPdoRemapping` its PDOs change only as common CiA 301 stacks let them
// (support/Cia301PdoRules.h); without, it takes every write as the families' own devices do.

#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "support/Cia301PdoRules.h"
#include "support/ParameterDeviceFakes.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

// The device as a map of objects to bytes; every write lands in the journal, refused or not.
class CFakeExportImportWrapper : public CExportImportCommunicationWrapperBase {
public:
    using Key = std::pair<uint16_t, uint8_t>;

    bool GetDeviceName(std::string& name) override { return name = deviceName, true; }
    bool GetProtocolStackName(std::string& name) override { return name = stackName, true; }
    bool GetInterfaceName(std::string& name) override { return name = interfaceName, true; }
    bool GetNodeId(uint16_t& id) override { return id = nodeId, true; }
    bool GetRemoteNetworkId(uint32_t& id) override { return id = 0, true; }
    bool GetNetworkName(std::string& name) override { return name = "Network 0", true; }
    bool GetCanBitRate(uint16_t& rate) override { return rate = 500, true; }
    bool ReadSerialNumber(uint8_t (&serial)[4]) override
    {
        serial[0] = 0xEE, serial[1] = 0xFF, serial[2] = 0xC0, serial[3] = 0;
        return true;
    }
    bool SetLayerParameterStack(const CLayerParameterStack&) override { return ++stackSets, true; }
    bool ClearLayerParameterStack() override { return true; }
    bool ReadObjectEntry(CObjectEntry* entry, uint32_t* code) override
    {
        std::vector<uint8_t> bytes;
        if (!Read(entry->GetIndex(), entry->m_subIndex, bytes, code))
            return false;
        return entry->SetValue(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    bool WriteObjectEntry(CObjectEntry* entry, uint32_t* code) override
    {
        return Write(entry->GetIndex(), entry->m_subIndex, entry->GetValueBytes(), code);
    }
    bool ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t size, uint32_t* code) override
    {
        std::vector<uint8_t> bytes;
        if (!Read(index, subIndex, bytes, code))
            return false;
        bytes.resize(size);
        std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(buffer));
        return true;
    }
    bool WriteObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t size, uint32_t* code) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        return Write(index, subIndex, std::vector<uint8_t>(bytes, bytes + size), code);
    }
    bool ReadParameterEntry(CParameterEntry* entry, uint32_t* code) override
    {
        std::vector<uint8_t> bytes;
        return Read(entry->m_index, entry->m_subIndex, bytes, code) && entry->SetValue(bytes.data(), bytes.size());
    }
    bool WriteParameterEntry(CParameterEntry* entry, uint32_t* code) override
    {
        const uint8_t* data = nullptr;
        size_t length = 0;
        if (!entry->GetValueBuffer(data, length))
            return false;
        return Write(entry->m_index, entry->m_subIndex, std::vector<uint8_t>(data, data + length), code);
    }
    bool Restore(uint32_t*) override { return true; }
    bool Store(uint32_t*) override { return true; }
    bool ResetDevice(uint32_t*) override { return ++resets, true; }
    bool ClearDeviceErrors(uint32_t*) override { return true; }
    bool GotoSafeState(uint32_t*) override { return true; }
    bool GetVersion(uint16_t* software, uint16_t* hardware, uint16_t* number, uint16_t* version, uint32_t*) override
    {
        if (software != nullptr)
            *software = softwareVersion;
        if (hardware != nullptr)
            *hardware = 0x6600;
        if (number != nullptr)
            *number = 1;
        if (version != nullptr)
            *version = 5;
        return versionAnswers;
    }
    bool GetHardwareVersion(uint16_t* hardware, uint32_t*) override { return *hardware = 0x6600, true; }
    bool SearchCommunication(bool) override { return true; }
    bool GetErrorText(uint32_t code, std::string& text) override
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "Error 0x%.8X", code);
        return text = buffer, true;
    }

    bool Read(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes, uint32_t* code)
    {
        ++reads;
        readAddresses.emplace_back(index, subIndex);
        if (const auto refused = readRefusals.find({index, subIndex}); refused != readRefusals.end()) {
            if (code != nullptr)
                *code = refused->second;
            return false;
        }
        const auto found = objects.find({index, subIndex});
        if (found == objects.end()) {
            if (code != nullptr)
                *code = 0x06020000;
            return false;
        }
        bytes = found->second;
        return true;
    }
    bool Write(uint16_t index, uint8_t subIndex, const std::vector<uint8_t>& bytes, uint32_t* code)
    {
        if (journalWrites)
            writes.push_back(WriteText(index, subIndex, LittleEndian(bytes)));
        const auto refused = refusals.find({index, subIndex});
        if (refused != refusals.end()) {
            if (code != nullptr)
                *code = refused->second;
            return false;
        }
        if (const std::optional<uint32_t> refusal = PdoRefusal({index, subIndex}, bytes)) {
            if (code != nullptr)
                *code = *refusal;
            return false;
        }
        objects[{index, subIndex}] = bytes;
        return true;
    }

    /// Holds the PDO `mappingIndex` valid with the COB-ID, its mapping `count` entries long.
    void HoldValidPdo(uint16_t mappingIndex, uint32_t cobId, uint8_t count)
    {
        objects[{Cia301PdoCommunicationOf(mappingIndex), 1}] = {
            uint8_t(cobId), uint8_t(cobId >> 8), uint8_t(cobId >> 16), uint8_t(cobId >> 24)};
        objects[{mappingIndex, 0}] = {count};
    }

    std::map<Key, std::vector<uint8_t>> objects;
    std::map<Key, uint32_t> refusals;
    std::map<Key, uint32_t> readRefusals;  // reads answered with the code
    std::vector<std::string> writes;
    std::vector<Key> readAddresses;
    bool journalWrites = true;
    bool checksPdoRemapping = false;
    std::string deviceName = "ARVO4";
    std::string stackName = "DRAVO SERIAL V2";
    std::string interfaceName = "RS232";
    uint16_t nodeId = 1;
    uint16_t softwareVersion = 0x0123;
    bool versionAnswers = true;
    int resets = 0;
    int reads = 0;
    int stackSets = 0;

private:
    std::optional<uint32_t> PdoRefusal(Key key, const std::vector<uint8_t>& bytes) const
    {
        if (!checksPdoRemapping)
            return std::nullopt;
        return Cia301PdoRefusal(key, bytes, [this](uint16_t index, uint8_t subIndex) -> const std::vector<uint8_t>* {
            const auto found = objects.find({index, subIndex});
            return found == objects.end() ? nullptr : &found->second;
        });
    }
};

}  // namespace arvo::test
