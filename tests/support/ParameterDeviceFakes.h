// tests/support/ParameterDeviceFakes.h
#pragma once

// What the parameter device tests share: a progress observer that can stop the run at a chosen
// position, the journal's text of a write, and a device whose rule and converter lists a test
// chooses, and the dictionary of a parameter file written as a table of entries.

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/ParameterProcessBase.h"
#include "paramexport/converters/ParameterDataConverter.h"
#include "paramexport/rules/ParameterException.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

// Keeps every progress position; calls the hook with each.
class CRecordingProgress : public CParameterExportImportCallback {
public:
    bool OnStarted() override { return true; }
    bool OnFinished(bool, bool) override { return true; }
    bool OnProgressText(uint16_t) override { return true; }
    bool OnProgress(uint32_t perMille) override
    {
        positions.push_back(perMille);
        if (onProgress)
            onProgress(perMille);
        return true;
    }
    bool OnResultMessage(uint32_t) override { return true; }
    uint32_t Last() const { return positions.empty() ? 0 : positions.back(); }

    std::vector<uint32_t> positions;
    std::function<void(uint32_t)> onProgress;
};

// A process that only carries progress for the device's passes.
struct SDeviceProcess {
    SDeviceProcess() { process.SetProgressCallback(&progress); }
    CRecordingProgress progress;
    CParameterProcessBase process;
};

// "index.sub=value" in hexadecimal, the form the journals below use.
inline std::string WriteText(uint16_t index, uint8_t subIndex, uint64_t value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4X.%u=%llX", index, subIndex, static_cast<unsigned long long>(value));
    return text;
}

// One object of a parameter file in a test's table: the value as the file writes it.
struct SFileEntry {
    uint16_t index;
    uint8_t subIndex;
    uint32_t dataType;
    const char* value;
};

// Adds each entry read-write, named after its index, with the description's `defaultValue`; a
// value its type cannot take fails the test.
inline void AddFileEntries(CObjectDictionary& dictionary, const std::vector<SFileEntry>& entries,
                           const char* defaultValue = "")
{
    for (const SFileEntry& e : entries) {
        CObjectEntry entry;
        entry.m_index = e.index;
        entry.m_subIndex = e.subIndex;
        entry.m_dataType = e.dataType;
        entry.m_accessType = kObjAccessRW;
        entry.m_defaultValue = defaultValue;
        entry.m_parameterName = "Object " + WriteText(e.index, e.subIndex, 0);
        EXPECT_TRUE(entry.SetValueText(e.value)) << e.value;
        dictionary.AddEntry(&entry);
    }
}

// The file's dictionary of the entries (see AddFileEntries).
inline std::unique_ptr<CObjectDictionary> FileDictionary(const std::vector<SFileEntry>& entries,
                                                         const char* defaultValue = "")
{
    auto dictionary = std::make_unique<CObjectDictionary>();
    AddFileEntries(*dictionary, entries, defaultValue);
    return dictionary;
}

inline uint64_t LittleEndian(const std::vector<uint8_t>& bytes)
{
    uint64_t value = 0;
    for (size_t i = 0; i < bytes.size() && i < 8; ++i)
        value |= uint64_t(bytes[i]) << (8 * i);
    return value;
}

// A CANopen device whose rules after the PDO mapping rule, and whose converters, a test lists.
class CTestParameterDevice : public CCANopenParameterDevice {
public:
    using RuleMaker = std::function<std::unique_ptr<CParameterException>()>;
    using ConverterMaker = std::function<std::unique_ptr<CParameterDataConverter>()>;

    explicit CTestParameterDevice(std::vector<RuleMaker> rules = {}, std::vector<ConverterMaker> converters = {})
        : m_rules(std::move(rules)), m_converters(std::move(converters))
    {
        CTestParameterDevice::CreateImportRules();
        CTestParameterDevice::CreateDataConverters();
        SetPause({});  // the passes run without their pauses
    }
    bool CreateImportRules() override
    {
        CCANopenParameterDevice::CreateImportRules();
        for (const RuleMaker& make : m_rules)
            AddImportRule(make());
        return true;
    }
    bool CreateDataConverters() override
    {
        DeleteDataConverters();
        for (const ConverterMaker& make : m_converters)
            AddDataConverter(make());
        return true;
    }

private:
    std::vector<RuleMaker> m_rules;
    std::vector<ConverterMaker> m_converters;
};

template <typename Rule, typename... Args>
CTestParameterDevice::RuleMaker MakeRule(Args... args)
{
    return [=] { return std::make_unique<Rule>(args...); };
}

template <typename Converter>
CTestParameterDevice::ConverterMaker MakeConverter()
{
    return [] { return std::make_unique<Converter>(); };
}

}  // namespace arvo::test
