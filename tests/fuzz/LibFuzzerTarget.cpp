// tests/fuzz/LibFuzzerTarget.cpp
// The entry of a libFuzzer target: one reader's harness, chosen when the target is built. In the
// test binary (no ARVO_LIBFUZZER_READER) this file holds nothing.
#if defined(ARVO_LIBFUZZER_READER)

#include "fuzz/FuzzHarness.h"

#include "platform/UiHook.h"

#include <cstdio>
#include <cstdlib>

namespace {

const arvo::fuzz::SFuzzHarness& Harness()
{
    static const arvo::fuzz::SFuzzHarness* harness = arvo::fuzz::FindFuzzHarness(ARVO_LIBFUZZER_READER);
    if (harness == nullptr) {
        std::fprintf(stderr, "no fuzz harness named %s\n", ARVO_LIBFUZZER_READER);
        std::abort();
    }
    return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every message box answers at once, as without a display.
    arvo::SetMessageDialogHandler([](int, const arvo::MessageDialogText&) { return arvo::kButtonOk; });
    static_cast<void>(Harness());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static_cast<void>(Harness().run(data, size));
    return 0;
}

#endif
