// tests/fuzz/FuzzHarnesses.cpp
// The table of harnesses with their seed fixtures, and the scratch file of the path readers.
#include "fuzz/FuzzHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace arvo::fuzz {

// The table is built on the first call and handed out by reference, so the pointers
// FindFuzzHarness takes into it stay valid until the program exits.
const std::vector<SFuzzHarness>& FuzzHarnesses()
{
    // Every harness also takes tests/fuzz/seeds/<reader>/ and tests/fuzz/regressions/<reader>/.
    static const std::vector<SFuzzHarness> k_Harnesses = {
        {"dcf", FuzzDcf, {"paramexport/fixtures/*.eds"}},
        {"xdc", FuzzXdc, {"paramexport/fixtures/*.xdc"}},
        {"xdd", FuzzXdd, {"paramfiles/fixtures/*.xdd", "paramexport/fixtures/*.xdd"}},
        {"esi", FuzzEsi, {}},
        {"apf", FuzzApf, {}},
        {"tool-xml",
         FuzzToolXml,
         {"description/fixtures/Parameters.xdd", "paramexport/fixtures/*.xdd", "paramfiles/fixtures/*.xdd"}},
        {"device-description", FuzzDeviceDescription, {"description/fixtures/*.xdd"}},
        {"coff", FuzzCoff, {"firmware/fixtures/*.out"}},
        {"flash-stream", FuzzFlashStream, {"firmware/fixtures/*.qsd"}},
        {"package", FuzzPackage, {}, FuzzPackageAt},
        {"summary", FuzzSummary, {}},
        {"recorded-data", FuzzRecordedData, {}, FuzzRecordedDataAt, MakeRecordedDataSeeds},
        {"serial-v1", FuzzSerialV1, {}},
        {"serial-v2", FuzzSerialV2, {}},
        {"infoteam", FuzzInfoteam, {}},
        {"ethercat", FuzzEtherCat, {}},
        {"canopen-sdo", FuzzCanOpenSdo, {}},
    };
    return k_Harnesses;
}

// The match is exact and case-sensitive. An unknown name gives nullptr, which the caller must
// check before use, as the libFuzzer entry does by aborting.
const SFuzzHarness* FindFuzzHarness(std::string_view reader)
{
    for (const SFuzzHarness& harness : FuzzHarnesses()) {
        if (reader == harness.reader)
            return &harness;
    }
    return nullptr;
}

namespace {

// One count per thread: what a harness adds is seen only by a take on the same thread.
thread_local size_t t_furtherPassBytes = 0;

}  // namespace

// Calls add up within one input: FuzzToolXml on 100 bytes counts 200 at once, then 100 or more for
// each tool kind whose read succeeds.
void CountFurtherPass(size_t bytes)
{
    t_furtherPassBytes += bytes;
}

// Reading also clears, so the next input on this thread starts from zero instead of inheriting
// this one's bytes.
size_t TakeFurtherPassBytes()
{
    const size_t bytes = t_furtherPassBytes;
    t_furtherPassBytes = 0;
    return bytes;
}

// The name depends only on the process and the extension, so the next call with the same extension
// overwrites the file. A returned path holds its input only until then.
std::string WriteScratchFile(const char* extension, const uint8_t* data, size_t size)
{
    const char* base = std::getenv("ARVO_TEST_TMP");
    const std::filesystem::path folder = std::filesystem::path(base != nullptr && *base != '\0' ? base : "/tmp") /
                                         ("arvo-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (std::string("input.") + extension);
    // The stream is a temporary, closed at the end of this statement, so the bytes are flushed
    // before a reader opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

}  // namespace arvo::fuzz
