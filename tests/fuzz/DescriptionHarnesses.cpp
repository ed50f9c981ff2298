// tests/fuzz/DescriptionHarnesses.cpp
// Harnesses of the device description reader (every part, the cross references, then the object
// dictionary made of its parameters) and of the recorded-data files.
#include "fuzz/FuzzHarness.h"

#include "description/ApplicationProcess.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "description/EddFile.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterDictionaryConverter.h"
#include "recorder/RecordedData.h"
#include "recorder/RecordedDataFile.h"

namespace arvo::fuzz {

// Answers Read only if every part, the cross references and the conversion succeed. A failed part
// does not stop the later ones, so they still run on damaged input.
EFuzzOutcome FuzzDeviceDescription(const uint8_t* data, size_t size)
{
    CEddFile reader;
    CDeviceIdentity identity;
    CDeviceManager manager;
    CDeviceHardware hardware;
    CApplicationProcess process;
    // Built with an explicit size, so zero bytes in the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    // BeginRead runs only after Parse has succeeded, and nothing is read if either refuses.
    if (!reader.Parse(text) || !reader.BeginRead("en", nullptr, &identity, &manager, &hardware, &process))
        return EFuzzOutcome::Refused;
    bool read = reader.ReadDeviceIdentity(&identity);
    // The call stands before "&& read" on purpose: the other way round, one earlier failure would
    // skip it and the readers after it.
    read = reader.ReadDeviceManager(&manager) && read;
    read = reader.ReadDeviceHardware(&hardware) && read;
    read = reader.ReadApplicationProcess(&process) && read;
    read = reader.EndRead(&identity, &manager, &hardware, &process) && read;
    CParameterDictionaryConverter converter;
    // A plain pointer into process, which has to stay alive until the conversion is done.
    converter.m_templates = process.m_templates.get();
    CObjectDictionary objects;
    // The null check comes first because the dictionary is dereferenced in the call; an earlier
    // failure still does not skip the conversion.
    read = process.m_parameterDictionary && converter.ConvertDictionary(*process.m_parameterDictionary, objects) && read;
    return read ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

EFuzzOutcome FuzzRecordedDataAt(const std::string& path)
{
    CRecordedData recorded;
    const auto result = CRecordedDataFile::LoadRdaFile(recorded, path);
    // Every result other than Loaded counts as refused, whatever its reason.
    return result == CRecordedDataFile::LoadResult::Loaded ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

EFuzzOutcome FuzzRecordedData(const uint8_t* data, size_t size)
{
    // The loader takes a path, so the bytes go through a file first.
    return FuzzRecordedDataAt(WriteScratchFile("rda", data, size));
}

// Two channels of a few samples each, as the recorder stores them.
std::vector<Bytes> MakeRecordedDataSeeds()
{
    CRecordedData recorded;
    const int32_t words[] = {1, -2, 300000, 4, 5};
    const int16_t shorts[] = {7, 8, -9};
    const int first = recorded.AddChannel("Position actual value", 4, "ms", 1, 1, 0);
    const int second = recorded.AddChannel("Current", 3, "ms", 1, 1, 0);
    // The size is in bytes, not samples: five 4-byte values make 20 here, three 2-byte values make
    // 6 in the next call.
    static_cast<void>(recorded.AddSamples(first, words, sizeof words, 1));
    static_cast<void>(recorded.AddSamples(second, shorts, sizeof shorts, 2));
    // The writer itself produces the seed, so it follows changes to the format.
    const std::string bytes = CRecordedDataFile::RdaBytes(recorded);
    return {Bytes(bytes.begin(), bytes.end())};
}

}  // namespace arvo::fuzz
