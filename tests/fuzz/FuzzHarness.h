// tests/fuzz/FuzzHarness.h
#pragma once

// The fuzz harnesses of the library's file and frame readers: each hands one input to its reader
// the way a user's file or a device's frame reaches it and says whether the reader took it.
// The mutation driver (FuzzDriverTest.cpp) and the libFuzzer targets (LibFuzzerTarget.cpp) run
// the same functions.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace arvo::fuzz {

using Bytes = std::vector<uint8_t>;

/// What a reader made of one input; any other ending (a crash, a sanitizer report, a hang, an
/// oversized allocation) is a fault.
enum class EFuzzOutcome { Read, Refused };

/// Thrown by a harness when the reader took an input and then did what no input may make it do,
/// such as writing a file it reads back to other values; the driver reports the text as the fault.
class CFuzzFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using FuzzHarnessFunction = EFuzzOutcome (*)(const uint8_t* data, size_t size);
using FuzzPathFunction = EFuzzOutcome (*)(const std::string& path);
using FuzzSeedMaker = std::vector<Bytes> (*)();

struct SFuzzHarness {
    const char* reader;  // folder below regressions/ and seeds/, libFuzzer target suffix
    FuzzHarnessFunction run;
    std::vector<const char*> seedGlobs;    // fixture files below tests/, e.g. "paramexport/fixtures/*.eds"
    FuzzPathFunction runOnPath = nullptr;  // for readers that open a path: FIFOs, folders, devices
    FuzzSeedMaker makeSeeds = nullptr;     // seeds built in code, for files no fixture holds
};

/// Every harness, in a fixed order.
const std::vector<SFuzzHarness>& FuzzHarnesses();
/// The harness of the reader name; none for an unknown name.
const SFuzzHarness* FindFuzzHarness(std::string_view reader);

/// Counts bytes a harness's step goes through besides the input's one read (a second reader of the
/// same bytes, a store, a stored file read back): the driver's time bound of an input grows with
/// all the work its harness does, not with the first read alone. Per thread.
void CountFurtherPass(size_t bytes);
/// The bytes counted on this thread since the last call; counting starts again at 0.
size_t TakeFurtherPassBytes();

/// A scratch file of this process for the readers that take a path, written with the input.
std::string WriteScratchFile(const char* extension, const uint8_t* data, size_t size);

// The harnesses, one per reader (grouped in files by subsystem).
EFuzzOutcome FuzzDcf(const uint8_t* data, size_t size);
EFuzzOutcome FuzzXdc(const uint8_t* data, size_t size);
EFuzzOutcome FuzzXdd(const uint8_t* data, size_t size);
EFuzzOutcome FuzzEsi(const uint8_t* data, size_t size);
EFuzzOutcome FuzzApf(const uint8_t* data, size_t size);
EFuzzOutcome FuzzToolXml(const uint8_t* data, size_t size);
EFuzzOutcome FuzzDeviceDescription(const uint8_t* data, size_t size);
EFuzzOutcome FuzzCoff(const uint8_t* data, size_t size);
EFuzzOutcome FuzzFlashStream(const uint8_t* data, size_t size);
EFuzzOutcome FuzzPackage(const uint8_t* data, size_t size);
/// The package reader on a path, for the special files (FIFO, directory, device) that no bytes make.
EFuzzOutcome FuzzPackageAt(const std::string& path);
EFuzzOutcome FuzzSummary(const uint8_t* data, size_t size);
EFuzzOutcome FuzzRecordedData(const uint8_t* data, size_t size);
EFuzzOutcome FuzzRecordedDataAt(const std::string& path);
std::vector<Bytes> MakeRecordedDataSeeds();
EFuzzOutcome FuzzSerialV1(const uint8_t* data, size_t size);
EFuzzOutcome FuzzSerialV2(const uint8_t* data, size_t size);
EFuzzOutcome FuzzInfoteam(const uint8_t* data, size_t size);
EFuzzOutcome FuzzEtherCat(const uint8_t* data, size_t size);
EFuzzOutcome FuzzCanOpenSdo(const uint8_t* data, size_t size);

}  // namespace arvo::fuzz
