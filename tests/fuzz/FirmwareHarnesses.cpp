// tests/fuzz/FirmwareHarnesses.cpp
// Harnesses of the firmware readers: COFF files, flash streams and image packages (read, then
// written back as a host that edits them would), firmware packages with their entries'
// Summary.txt, and the Summary.txt reader on its own.
#include "fuzz/FuzzHarness.h"

#include "firmware/coff/CoffFile.h"
#include "firmware/flash/FlashFile.h"
#include "firmware/package/FirmwareFile.h"
#include "firmware/package/FirmwareInfo.h"
#include "firmware/package/IniFile.h"
#include "platform/MemFile.h"

#include <list>

namespace arvo::fuzz {

EFuzzOutcome FuzzCoff(const uint8_t* data, size_t size)
{
    CCoffFile file;
    CMemFile bytes(data, size);
    return file.Load(&bytes) ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

EFuzzOutcome FuzzFlashStream(const uint8_t* data, size_t size)
{
    CFlashFile file;
    CMemFile bytes(data, size);
    if (!file.Load(&bytes))
        return EFuzzOutcome::Refused;
    CMemFile stored;
    return file.Store(&stored) ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

EFuzzOutcome FuzzPackageAt(const std::string& path)
{
    CFirmwareFile file;
    if (!file.OpenPackage(path))
        return EFuzzOutcome::Refused;
    std::list<std::string> entries;
    bool read = file.ReadFirmwareInfos(entries);
    for (const std::string& entry : entries) {
        CFirmwareInfo info;
        read = file.ReadSummary(entry, &info) && read;
    }
    file.ClosePackage();
    return read ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

EFuzzOutcome FuzzPackage(const uint8_t* data, size_t size)
{
    return FuzzPackageAt(WriteScratchFile("pkg", data, size));
}

// The lookups a firmware file makes of its summary, and one of a section that is not there.
EFuzzOutcome FuzzSummary(const uint8_t* data, size_t size)
{
    CMemFile bytes(data, size);
    CIniFile summary;
    summary.Attach(&bytes);
    std::string text;
    uint16_t number = 0;
    int64_t time = 0;
    bool read = summary.GetStringValue("Header", "Visum", text);
    read = summary.GetTimeValue("Header", "Date", time) && read;
    read = summary.GetHexValue("Version", "SoftwareVersion", number) && read;
    read = summary.GetHexValue("Version", "HardwareVersion", number) && read;
    read = summary.GetStringValue("Version", "SampleNumber", text) && read;
    static_cast<void>(summary.GetStringValue("Missing", "Key", text));
    return read ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

}  // namespace arvo::fuzz
