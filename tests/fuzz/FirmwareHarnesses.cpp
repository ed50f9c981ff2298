// tests/fuzz/FirmwareHarnesses.cpp
// Harnesses of the firmware readers: COFF files, flash streams and image packages (read, merged
// and written back as a host that edits them would), firmware packages through every step a
// user's package takes, and the Summary.txt reader on its own.
#include "fuzz/FuzzHarness.h"

#include "firmware/coff/CoffFile.h"
#include "firmware/flash/FlashFile.h"
#include "firmware/package/FirmwareFile.h"
#include "firmware/package/FirmwareInfo.h"
#include "firmware/package/IniFile.h"
#include "firmware/ui/SelectFirmwareInfoDlg.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"

#include <list>
#include <set>

namespace arvo::fuzz {

EFuzzOutcome FuzzCoff(const uint8_t* data, size_t size)
{
    CCoffFile file;
    CMemFile bytes(data, size);
    return file.Load(&bytes) ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// Load, then the merges a bootloader makes (each nested image's file overlaid on the first one's,
// and the whole file overlaid on another copy of itself), then store, as a host that edits a
// package would.
EFuzzOutcome FuzzFlashStream(const uint8_t* data, size_t size)
{
    constexpr uint32_t k_OverlayMode = 3;
    CFlashFile file;
    CMemFile bytes(data, size);
    if (!file.Load(&bytes))
        return EFuzzOutcome::Refused;
    bool read = true;
    bool changed = false;
    CFlashFile* target = nullptr;
    for (const auto& image : file.GetImages()) {
        CFlashFile* nested = nullptr;
        if (!file.FindQsdImage(image->GetNumber(), nested))
            continue;
        if (target == nullptr)
            target = nested;
        else
            read = target->MergeFrom(nested, k_OverlayMode, changed) && read;
    }
    // Each store, the second load and its merge count in the driver's time bound.
    if (target != nullptr) {
        CMemFile stored;
        read = target->Store(&stored) && read;
        CountFurtherPass(stored.GetBytes().size());
    }
    CFlashFile copy;
    CMemFile again(data, size);
    CountFurtherPass(size);
    if (copy.Load(&again)) {
        CMemFile stored;
        CountFurtherPass(size);
        read = copy.MergeFrom(&file, k_OverlayMode, changed) && copy.Store(&stored) && read;
        CountFurtherPass(stored.GetBytes().size());
    }
    CMemFile stored;
    read = file.Store(&stored) && read;
    CountFurtherPass(stored.GetBytes().size());
    return read ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// Copies every file the summary lists that the entry holds out of the package.
bool ExtractListedFiles(const CFirmwareFile& file, const std::string& entry, const CFirmwareInfo& info)
{
    std::set<std::string> listed;
    for (const auto* files : {&info.binaryFiles, &info.parameterFiles, &info.docFiles, &info.variousFiles})
        listed.insert(files->begin(), files->end());
    std::list<std::string> streams;
    const CStructuredStorage storage = file.GetPackage().OpenStoragePath(entry);
    if (!file.GetPackage().FindStreams(storage, entry, "", streams, true))
        return false;
    const std::string target = WriteScratchFile("extracted", nullptr, 0);
    bool extracted = true;
    for (const std::string& stream : streams) {
        const std::string name = stream.substr(stream.rfind('\\') + 1);
        if (listed.count(name) != 0)
            extracted = file.StoreStream(CFirmwareFile::GetParentPath(stream), name, target) && extracted;
    }
    return extracted;
}

// Open, every entry's summary and listed files, then the choice of an entry (the selection
// dialog, when there are several, answers with the last).
EFuzzOutcome FuzzPackageAt(const std::string& path)
{
    CFirmwareFile file;
    if (!file.OpenPackage(path))
        return EFuzzOutcome::Refused;
    std::list<std::string> entries;
    bool read = file.ReadFirmwareInfos(entries);
    for (const std::string& entry : entries) {
        CFirmwareInfo info;
        read = file.ReadSummary(entry, &info) && ExtractListedFiles(file, entry, info) && read;
    }
    const auto previous = CSelectFirmwareInfoDlg::SetView([](CSelectFirmwareInfoDlg& dialog) {
        if (dialog.GetListEntries().empty())
            return kButtonCancel;
        dialog.SelectEntry(static_cast<int>(dialog.GetListEntries().size()) - 1);
        return kButtonOk;
    });
    std::string chosen;
    read = file.Open(chosen, false) && read;
    CSelectFirmwareInfoDlg::SetView(previous);
    file.ClosePackage();
    return read ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

EFuzzOutcome FuzzPackage(const uint8_t* data, size_t size)
{
    return FuzzPackageAt(WriteScratchFile("pkg", data, size));
}

// The keys and lists a firmware file reads of its summary, and a section that is not there.
EFuzzOutcome FuzzSummary(const uint8_t* data, size_t size)
{
    CMemFile bytes(data, size);
    CIniFile summary;
    summary.Attach(&bytes);
    CFirmwareInfo info;
    const bool read = CFirmwareFile::ReadSummaryKeys(summary, info);
    std::string text;
    static_cast<void>(summary.GetStringValue("Missing", "Key", text));
    return read ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

}  // namespace arvo::fuzz
